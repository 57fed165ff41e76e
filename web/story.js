// The story of the run on the page: undo and redo, the trace window ("Журнал выполнения",
// TForm8, drawn by render.js from its table like the other windows) and the marks on the views
// the last step changed. The core keeps all of it (web/bridge.h); the page shows what it says.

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
    const lineHeight = `${list.dataset.lineHeight}px`;
    // What the list shows: the span of the story's lines it was filled from, as the desktop's.
    let shown = { start: -1, end: 0 };
    let current = -1;
    let seenOpenCount = workbench.panelState().windows.TForm8.openCount;

    const lines = () => list.children;
    const select = (index) => {
        if (index < 0 || index >= lines().length) {
            return;
        }
        lines()[current]?.classList.remove('current');
        lines()[current]?.setAttribute('aria-selected', 'false');
        current = index;
        const line = lines()[index];
        line.classList.add('current');
        line.setAttribute('aria-selected', 'true');
        list.setAttribute('aria-activedescendant', line.id);
        if (line.offsetTop < list.scrollTop) {
            list.scrollTop = line.offsetTop;
        } else if (line.offsetTop + line.offsetHeight > list.scrollTop + list.clientHeight) {
            list.scrollTop = line.offsetTop + line.offsetHeight - list.clientHeight;
        }
    };
    // A line the student selects shows its step in "Схема", without returning to it.
    const choose = (index) => {
        select(index);
        if (index === current && workbench.viewLine(index)) {
            page.render();
        }
    };
    const returnTo = (index) => {
        if (index >= 0) {
            workbench.returnToLine(index);
            page.render();
        }
    };
    const indexOf = (target) => {
        const line = target.closest?.('.trace-line');
        return line ? Array.prototype.indexOf.call(lines(), line) : -1;
    };

    list.addEventListener('pointerdown', (event) => choose(indexOf(event.target)));
    list.addEventListener('dblclick', (event) => returnTo(indexOf(event.target)));
    list.addEventListener('keydown', (event) => {
        const screen = Math.max(1, Math.floor(list.clientHeight / list.dataset.lineHeight) - 1);
        const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -screen, PageDown: screen };
        if (event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
            event.preventDefault();
            returnTo(current);
        } else if (event.key in moves) {
            event.preventDefault();
            const at = current < 0 ? 0 : current + moves[event.key];
            choose(Math.max(0, Math.min(lines().length - 1, at)));
        } else if (event.key === 'Home' || event.key === 'End') {
            event.preventDefault();
            choose(event.key === 'Home' ? 0 : lines().length - 1);
        }
    });

    // The lines shown stay, so that a long trace is not rebuilt at every tick; a new step is
    // selected and scrolled to.
    const refreshTrace = (trace) => {
        const keep = trace.start === shown.start ? Math.min(lines().length, trace.lines) : 0;
        while (lines().length > keep) {
            list.lastChild.remove();
        }
        if (current >= keep) {
            current = -1;
        }
        if (trace.lines > keep) {
            const texts = workbench.traceLines(keep);
            list.append(...texts.map((text, i) => {
                const line = document.createElement('div');
                line.className = 'trace-line';
                line.id = `trace-line-${keep + i}`;
                line.setAttribute('role', 'option');
                line.setAttribute('aria-selected', 'false');
                line.style.height = lineHeight;
                line.style.lineHeight = lineHeight;
                line.textContent = text;
                return line;
            }));
        }
        if (lines().length > 0 && trace.end > shown.end) {
            select(lines().length - 1);
            list.scrollTop = list.scrollHeight;
        }
        shown = { start: trace.start, end: trace.end };
    };

    const refresh = (panel) => {
        const marked = new Set(panel.story.marked);
        for (const [name, input] of page.entries) {
            input.classList.toggle('marked', marked.has(name));
        }
        const window = panel.windows.TForm8;
        if (window.open) {
            refreshTrace(panel.story.trace);
            // Ctrl+J on the open window brings it to the front again.
            if (window.openCount !== seenOpenCount) {
                page.raise('TForm8');
                list.focus({ preventScroll: true });
            }
        }
        seenOpenCount = window.openCount;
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
