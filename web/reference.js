// The reference (TForm4): its lines from the core where the table's line grid puts them, and
// gathered into one list for a screen reader; the window itself is drawn from its table as every
// window is (render.js).

import { alignText, applyFont, fontOf, make, place } from './elements.js';

// The reference list's lines, from the core, where the table's line grid puts them.
export function buildLines(page, window) {
    const grid = window.layout.lines;
    page.facts.reference.forEach((line, index) => {
        const element = make('div', `label align-${grid.align}`, line.text);
        element.dataset.name = `${grid.namePrefix}${index + 1}`;
        place(element, {
            left: grid.first.left + grid.columnStep * line.column,
            top: grid.first.top + grid.rowStep * line.row,
            width: grid.first.width,
            height: grid.first.height,
        });
        applyFont(element, grid.font, window.layout.font, page.letterSpacing);
        alignText(element, grid.align, grid.first.height, fontOf(grid.font, window.layout.font));
        window.client.append(element);
    });
}

// The reference list's lines into one list; the wrapper takes no place, so that each line
// keeps its own.
export function gatherLines(window, control) {
    const prefix = window.layout.lines.namePrefix;
    const list = make('div', 'lines');
    list.setAttribute('role', 'list');
    list.setAttribute('aria-label', control.accessibleName);
    const lines = [...window.client.children].filter((child) =>
        child.dataset.name?.startsWith(prefix) && /^\d+$/.test(child.dataset.name.slice(prefix.length)));
    for (const line of lines) {
        line.setAttribute('role', 'listitem');
    }
    lines[0]?.before(list);
    list.append(...lines);
}
