// The story of the run on the page: undo and redo, the trace window ("Журнал выполнения",
// TForm8, drawn by render.js from its table like the other windows) and the marks on the views
// the last step changed. The core keeps all of it (web/bridge.h); the page shows what it says.

import { fixedPitch } from './elements.js';

// Where the page keeps the choice of marking between sessions, as the desktop keeps its own.
const markingChoice = 'workbench.markChanges';

function storedMarking() {
    try {
        return localStorage.getItem(markingChoice) !== 'false';
    } catch {
        return true; // no storage for this page: marked, as at first
    }
}

function storeMarking(on) {
    try {
        localStorage.setItem(markingChoice, on ? 'true' : 'false');
    } catch {
        // kept for this session only
    }
}

// Returns {commands, refresh(panel)}: the key table's story commands for keys.js, and what
// shows the story after every drawing of the panel.
export function connectStory(page, workbench) {
    workbench.setMarking(storedMarking());
    const list = page.lists.get('TForm8');
    list.setAttribute('role', 'listbox');
    list.classList.add('rows');
    const rowHeight = Number(list.dataset.lineHeight);
    // The rows in sight over a spacer of the whole trace's height and of the widest row's width,
    // so that the list scrolls as if every row were there: a million rows cost a screenful.
    const spacer = document.createElement('div');
    spacer.className = 'trace-spacer';
    spacer.setAttribute('aria-hidden', 'true');
    list.append(spacer);
    // What the list shows: the span of the story's lines it was filled from, as the desktop's.
    let shown = { start: -1, end: 0, rows: 0 };
    let rows = 0;
    let rowWidth = '0px';
    let current = -1;

    // The rows drawn, by their index; kept while the rows stay the same, so that a click's
    // second half lands on the element its first half did.
    let drawn = new Map();
    const draw = () => {
        const first = Math.max(0, Math.floor(list.scrollTop / rowHeight));
        const end = Math.min(rows, Math.ceil((list.scrollTop + list.clientHeight) / rowHeight) + 1);
        const kept = new Map();
        const missing = [];
        for (let row = first; row < end; ++row) {
            if (drawn.has(row)) {
                kept.set(row, drawn.get(row));
            } else {
                missing.push(row);
            }
        }
        // The rows not yet drawn come in one call, from the first of them.
        if (missing.length > 0) {
            const from = missing[0];
            const texts = workbench.traceRows(from, missing[missing.length - 1] - from + 1);
            for (const row of missing) {
                const line = document.createElement('div');
                line.className = 'trace-line';
                line.id = `trace-line-${row}`;
                line.dataset.row = String(row);
                line.setAttribute('role', 'option');
                line.setAttribute('aria-setsize', String(rows));
                line.setAttribute('aria-posinset', String(row + 1));
                line.style.top = `${row * rowHeight}px`;
                line.style.width = rowWidth;
                line.style.height = `${rowHeight}px`;
                line.style.lineHeight = `${rowHeight}px`;
                line.textContent = texts[row - from];
                kept.set(row, line);
            }
        }
        for (const [row, line] of drawn) {
            if (!kept.has(row)) {
                line.remove();
            }
        }
        // In row order after the spacer; a row already there stays where it is.
        let previous = spacer;
        for (let row = first; row < end; ++row) {
            const line = kept.get(row);
            line.classList.toggle('current', row === current);
            line.setAttribute('aria-selected', row === current ? 'true' : 'false');
            if (line.previousSibling !== previous) {
                previous.after(line);
            }
            previous = line;
        }
        drawn = kept;
        if (kept.has(current)) {
            list.setAttribute('aria-activedescendant', `trace-line-${current}`);
        } else {
            list.removeAttribute('aria-activedescendant');
        }
    };
    list.addEventListener('scroll', draw);

    const select = (index) => {
        if (index < 0 || index >= rows) {
            return;
        }
        current = index;
        const top = index * rowHeight;
        if (top < list.scrollTop) {
            list.scrollTop = top;
        } else if (top + rowHeight > list.scrollTop + list.clientHeight) {
            list.scrollTop = top + rowHeight - list.clientHeight;
        }
        draw();
    };
    // A line the student selects shows its step in "Схема", without returning to it.
    const choose = (index) => {
        select(index);
        if (index === current && workbench.viewRow(index)) {
            page.render();
        }
    };
    const returnTo = (index) => {
        if (index >= 0) {
            workbench.returnToRow(index);
            page.render();
        }
    };
    const indexOf = (target) => {
        const line = target.closest?.('.trace-line');
        return line ? Number(line.dataset.row) : -1;
    };

    list.addEventListener('pointerdown', (event) => choose(indexOf(event.target)));
    list.addEventListener('dblclick', (event) => returnTo(indexOf(event.target)));
    list.addEventListener('keydown', (event) => {
        const screen = Math.max(1, Math.floor(list.clientHeight / rowHeight) - 1);
        const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -screen, PageDown: screen };
        if (event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
            event.preventDefault();
            returnTo(current);
        } else if (event.key in moves) {
            event.preventDefault();
            const at = current < 0 ? 0 : current + moves[event.key];
            choose(Math.max(0, Math.min(rows - 1, at)));
        } else if (event.key === 'Home' || event.key === 'End') {
            event.preventDefault();
            choose(event.key === 'Home' ? 0 : rows - 1);
        }
    });

    // Drawn again only when the story's rows changed; a new step is selected and scrolled to.
    const refreshTrace = (trace) => {
        if (trace.start === shown.start && trace.end === shown.end && trace.rows === shown.rows) {
            return;
        }
        rows = trace.rows;
        spacer.style.height = `${rows * rowHeight}px`;
        // A row's text and its padding of 2 pixels either side.
        rowWidth = `${trace.widest * fixedPitch}px`;
        spacer.style.width = `${trace.widest * fixedPitch + 4}px`;
        if (current >= rows || trace.start !== shown.start) {
            current = -1;
        }
        if (rows > 0 && trace.end > shown.end) {
            current = rows - 1;
            list.scrollTop = list.scrollHeight;
        }
        shown = { start: trace.start, end: trace.end, rows: trace.rows };
        for (const line of drawn.values()) {
            line.remove();
        }
        drawn = new Map();
        draw();
    };

    const refresh = (panel) => {
        const marked = new Set(panel.story.marked);
        for (const [name, input] of page.entries) {
            input.classList.toggle('marked', marked.has(name));
        }
        if (panel.windows.TForm8.open) {
            refreshTrace(panel.story.trace);
        }
    };

    const commands = {
        undo: () => workbench.undo(),
        redo: () => workbench.redo(),
        trace: () => workbench.openTrace(),
        marking: () => {
            const on = !workbench.panelState().story.marking;
            workbench.setMarking(on);
            storeMarking(on);
        },
    };
    return { commands, refresh };
}
