// "Схема" (TForm11, F8): the diagram of the operational and the control unit, turned into SVG
// from the layout's table (page.layout.diagram), as the desktop paints it. After every drawing of
// the panel the core says what it shows (workbench.diagramState()): the blocks' values, what is
// lit and how, the line in words; the page applies what changed. Every block and wire carries
// data-name, a lit one data-lit="true" and its part in data-role; the line is a live region.

const svgNamespace = 'http://www.w3.org/2000/svg';

function svg(tag, attributes = {}) {
    const element = document.createElementNS(svgNamespace, tag);
    for (const [name, value] of Object.entries(attributes)) {
        element.setAttribute(name, String(value));
    }
    return element;
}

// The arrow at a wire's end, along its last segment.
function arrowHead(points, size) {
    const n = points.length;
    const [x1, y1, x2, y2] = [points[n - 4], points[n - 3], points[n - 2], points[n - 1]];
    const length = Math.hypot(x2 - x1, y2 - y1) || 1;
    const [ax, ay] = [(x2 - x1) / length, (y2 - y1) / length];
    const [cx, cy] = [-ay, ax];
    return [
        [x2, y2],
        [x2 - ax * size + cx * size / 2, y2 - ay * size + cy * size / 2],
        [x2 - ax * size - cx * size / 2, y2 - ay * size - cy * size / 2],
    ].map((p) => p.join(',')).join(' ');
}

function pairs(flat) {
    const out = [];
    for (let i = 0; i < flat.length; i += 2) {
        out.push(`${flat[i]},${flat[i + 1]}`);
    }
    return out.join(' ');
}

// Fits a text into width, cut with "…" as the desktop elides it.
function fit(text, width) {
    const full = text.textContent;
    if (text.getComputedTextLength() <= width) {
        return;
    }
    let keep = full.length;
    while (keep > 0) {
        text.textContent = `${full.slice(0, --keep)}…`;
        if (text.getComputedTextLength() <= width) {
            return;
        }
    }
}

export function installDiagram(page, workbench) {
    const window = page.windows.get('TForm11');
    const diagram = page.layout.diagram;
    const { client } = window;
    client.classList.add('diagram-client');
    const drawing = svg('svg', {
        viewBox: `0 0 ${diagram.width} ${diagram.height}`,
        preserveAspectRatio: 'xMidYMid meet',
        role: 'group',
        'aria-label': 'Схема операционного и управляющего автоматов',
    });
    drawing.classList.add('diagram');
    drawing.dataset.name = 'Diagram';
    drawing.style.bottom = `${diagram.lineHeight}px`;
    for (const [name, colour] of Object.entries(diagram.colours)) {
        drawing.style.setProperty(`--diagram-${name}`, colour);
    }
    drawing.append(svg('rect', { x: 0, y: 0, width: diagram.width, height: diagram.height,
        class: 'paper' }));
    for (const [name, caption, [x, y, width, height]] of diagram.units) {
        const unit = svg('g', { 'data-name': name, class: 'unit' });
        unit.append(svg('rect', { x, y, width, height }));
        const title = svg('text', { x: x + 10, y: y + 11, class: 'start' });
        title.textContent = caption;
        unit.append(title);
        drawing.append(unit);
    }
    // The unlit wires lie under the lit ones, as on the desktop.
    const wires = svg('g', { class: 'wires' });
    const litWires = svg('g', { class: 'wires lit' });
    const elements = new Map(); // name → {group, value?, width?}
    for (const [name, from, to, points, spoken] of diagram.wires) {
        const group = svg('g', { 'data-name': name, 'data-from': from, 'data-to': to,
            class: 'wire', role: 'img', 'aria-label': spoken });
        group.append(svg('polyline', { points: pairs(points) }));
        group.append(svg('polygon', { points: arrowHead(points, 5), class: 'head' }));
        group.append(svg('polygon', { points: arrowHead(points, 7), class: 'lit-head' }));
        wires.append(group);
        elements.set(name, { group, wire: true });
    }
    drawing.append(wires, litWires);
    const captionFont = diagram.captionFont.pixels;
    const valueFont = diagram.valueFont.pixels;
    for (const [name, caption, [x, y, width, height], kind, showsValue] of diagram.blocks) {
        const group = svg('g', { 'data-name': name, 'data-kind': kind, class: 'block',
            role: 'img' });
        group.style.setProperty('--caption', `${captionFont}px`);
        group.append(svg('rect', { x, y, width, height }));
        const entry = { group, wire: false };
        const lines = caption.split('\n');
        if (!showsValue) {
            const lineHeight = captionFont + 2;
            const top = y + height / 2 - (lineHeight * lines.length) / 2;
            lines.forEach((line, i) => {
                const text = svg('text', { x: x + width / 2, y: top + lineHeight * (i + 0.5),
                    class: i === 0 || kind === 'choice' ? 'caption' : 'caption plain' });
                text.textContent = line;
                group.append(text);
            });
        } else if (height < 40) {
            // A condition: its name, then its value beside it.
            const text = svg('text', { x: x + 5, y: y + height / 2, class: 'caption start' });
            text.textContent = caption;
            const value = svg('text', { y: y + height / 2, class: 'value start' });
            value.style.fontSize = `${valueFont}px`;
            group.append(text, value);
            entry.value = value;
            entry.place = { x, width, caption: text };
        } else {
            const text = svg('text', { x: x + width / 2, y: y + 2 + (height - 4) / 4,
                class: 'caption' });
            text.textContent = caption;
            const value = svg('text', { x: x + width / 2, y: y + 2 + (height - 4) * 3 / 4,
                class: 'value' });
            value.style.fontSize = `${valueFont}px`;
            group.append(text, value);
            entry.value = value;
            entry.place = { x, width };
        }
        drawing.append(group);
        elements.set(name, entry);
    }
    for (const [role, caption, [x, y, width, height]] of diagram.legend) {
        const key = svg('g', { class: 'legend', 'data-role': role });
        key.append(svg('rect', { x, y, width, height }));
        const text = svg('text', { x: x + width + 6, y: y + height / 2 });
        text.textContent = caption;
        key.append(text);
        drawing.append(key);
    }
    const line = document.createElement('div');
    line.className = 'diagram-line';
    line.dataset.name = 'DiagramLine';
    line.setAttribute('role', 'status');
    line.setAttribute('aria-live', 'polite');
    line.style.height = `${diagram.lineHeight}px`;
    client.append(drawing, line);

    let shown = null;

    // Applies what changed between the state shown and the next one.
    const show = (next) => {
        const litBefore = new Map((shown?.lit ?? []).map(([name, role]) => [name, role]));
        const litNow = new Map(next.lit.map(([name, role, words]) => [name, { role, words }]));
        for (const [name, entry] of elements) {
            const now = litNow.get(name);
            const before = litBefore.get(name);
            if (shown === null || (now?.role ?? null) !== (before ?? null)) {
                if (now) {
                    entry.group.dataset.lit = 'true';
                    entry.group.dataset.role = now.role;
                    entry.group.setAttribute('aria-description', now.words);
                } else {
                    delete entry.group.dataset.lit;
                    delete entry.group.dataset.role;
                    entry.group.removeAttribute('aria-description');
                }
                if (entry.wire) {
                    (now ? litWires : wires).append(entry.group);
                }
            }
            if (!entry.wire && (shown === null || next.names[name] !== shown.names[name])) {
                entry.group.setAttribute('aria-label', next.names[name]);
                if (entry.value) {
                    entry.value.textContent = next.values[name];
                    const { x, width, caption } = entry.place;
                    if (caption) {
                        const left = x + 5 + caption.getComputedTextLength() + 8;
                        entry.value.setAttribute('x', left);
                        fit(entry.value, x + width - 5 - left);
                    } else {
                        fit(entry.value, width - 10);
                    }
                }
            }
        }
        if (shown === null || next.look !== shown.look) {
            drawing.dataset.look = next.look;
            window.element.dataset.look = next.look;
        }
        if (shown === null || next.line !== shown.line) {
            line.textContent = next.line;
            window.element.setAttribute('aria-description', next.line);
        }
        window.element.dataset.lit = next.lit.map(([name]) => name).join(',');
        shown = next;
    };

    const refresh = (panel) => {
        const state = panel.windows.TForm11;
        // F8 on the open window brings it to the front again: render.js's rule for every window.
        if (state.open) {
            show(workbench.diagramState());
        }
    };
    const commands = {
        diagram: () => workbench.openDiagram(),
    };
    return { commands, refresh };
}
