// What every window's drawing shares: an element with its text, a check box, a place, a face,
// the toolkit's placing of a text and a block's title.

// The desktop's fixed-pitch face stands over columns 7 pixels apart (ui/look.cpp).
export const fixedPitch = 7;
// A secondary window's title bar (style.css).
export const titleBarHeight = 22;

export function fontOf(font, windowFont) {
    const used = font.face === 'window' ? windowFont : font;
    if (used.face === 'fixed') {
        return { family: "'Liberation Mono', monospace", pixels: 11, bold: false, fixed: true };
    }
    return { family: "'Liberation Sans', sans-serif", pixels: used.pixels, bold: used.bold };
}

export function applyFont(element, font, windowFont, letterSpacing) {
    const face = fontOf(font, windowFont);
    element.style.fontFamily = face.family;
    element.style.fontSize = `${face.pixels}px`;
    element.style.fontWeight = face.bold ? 'bold' : 'normal';
    if (face.fixed) {
        element.style.letterSpacing = `${letterSpacing}px`;
    }
}

export function place(element, rect) {
    element.style.left = `${rect.left}px`;
    element.style.top = `${rect.top}px`;
    element.style.width = `${rect.width}px`;
    element.style.height = `${rect.height}px`;
}

export function make(tag, className, text) {
    const element = document.createElement(tag);
    if (className) {
        element.className = className;
    }
    if (text !== undefined && text !== '') {
        // In a span of its own: the toolkit's text stands a pixel higher than CSS centres it.
        const span = document.createElement('span');
        span.className = 't';
        span.textContent = text;
        element.append(span);
    }
    return element;
}

// A check or radio box: the input for the keyboard and the assistive tools, a drawn indicator.
export function makeCheck(radio, caption) {
    const box = make('label', radio ? 'check radio' : 'check');
    const input = make('input');
    input.type = radio ? 'radio' : 'checkbox';
    box.append(input, make('span', 'indicator'));
    if (caption) {
        box.append(make('span', 'caption', caption));
    }
    return { box, input };
}

// A render touches an element only where the panel state says other than the element shows:
// the one rule for what counts as a change (core/user_events.h), for every property the panel
// state sets. The page asks the element itself and keeps no copy of what it applied: the
// browser changes an input's value or a box's tick itself as the user types or clicks, before
// the core has heard of it.
export function update(target, key, value) {
    if (target[key] !== value) {
        target[key] = value;
    }
}

// The fixed face's letter spacing that sets its columns the pitch apart.
export function fixedLetterSpacing() {
    const context = document.createElement('canvas').getContext('2d');
    context.font = "11px 'Liberation Mono'";
    return fixedPitch - context.measureText('0').width;
}

// The toolkit sets a centred text's top at half the spare height rounded up, CSS a pixel
// lower where the spare height is even. A text at the top and the fixed face stand where
// CSS puts them.
export function alignText(element, align, height, face) {
    const fontHeight = Math.ceil(face.pixels * 0.905) + Math.ceil(face.pixels * 0.212);
    const top = !face.fixed && !align.startsWith('top') && (height - fontHeight) % 2 === 0 ? -1 : 0;
    for (const span of element.querySelectorAll('.t')) {
        span.style.top = `${top}px`;
    }
}

// The title of a block breaks its top edge (ui/layout_render.cpp).
export function blockTitle(row, layout, letterSpacing) {
    const title = make('div', 'block-title', row.caption);
    applyFont(title, layout.font, layout.font, letterSpacing);
    const context = document.createElement('canvas').getContext('2d');
    const face = fontOf(layout.font, layout.font);
    context.font = `${face.bold ? 'bold ' : ''}${face.pixels}px ${face.family}`;
    const width = Math.round(context.measureText(row.caption).width) + 8;
    const centre = row.place.left + Math.floor((row.place.width - 1) / 2);
    place(title, { left: centre - Math.floor(width / 2), top: row.place.top - 6, width, height: 13 });
    title.style.background = layout.background ?? 'var(--face)';
    return title;
}

// A list window's plain lines (the check's results, the task's text): one item a line, its text
// in a span as the faces' rules expect, the list back at its first line.
export function fillLines(list, lines) {
    const height = `${list.dataset.lineHeight}px`;
    list.replaceChildren(...lines.map((text) => {
        const line = document.createElement('div');
        line.setAttribute('role', 'listitem');
        const span = document.createElement('span');
        span.className = 't';
        span.textContent = text;
        line.append(span);
        line.style.height = height;
        line.style.lineHeight = height;
        return line;
    }));
    list.scrollTop = 0;
}
