// What the page shows against the panel state, read from the page's own elements (by data-name
// and data-window) and not from the renderer's objects: each window shown or hidden, each entry
// shown, hidden and filled, each control enabled and ticked, each designer box ticked, the
// decorations shown with their entries, the marks, the listing's, the trace's and the check's
// lines. Runs in the page; viewDifferences returns one line per difference, none when the page
// shows what the panel says.

const seen = (element) => !element.hidden && getComputedStyle(element).display !== 'none';

export function viewDifferences(workbench, panel = workbench.panelState()) {
    const differences = [];
    const differ = (what, shown, said) => {
        if (shown !== said) {
            differences.push(`${what}: the page shows ${JSON.stringify(shown)}, the panel says ` +
                JSON.stringify(said));
        }
    };
    const one = (selector) => {
        const found = document.querySelectorAll(selector);
        if (found.length !== 1) {
            differences.push(`${selector}: ${found.length} elements`);
            return null;
        }
        return found[0];
    };

    // After the exit the page shows no window, as the desktop's would all be gone.
    const main = one('[data-window="TForm1"]');
    if (main) {
        differ('TForm1 inert', main.inert, !panel.mainEnabled);
        differ('TForm1 shown', seen(main), !panel.exitRequested);
    }
    for (const [name, window] of Object.entries(panel.windows)) {
        const element = one(`[data-window="${name}"]`);
        if (element) {
            differ(`${name} shown`, seen(element), window.open && !panel.exitRequested);
        }
    }

    const marked = new Set(panel.story.marked);
    for (const [name, entry] of Object.entries(panel.entries)) {
        const input = one(`[data-name="${name}"]`);
        if (input) {
            differ(`${name} text`, input.value, entry.text);
            differ(`${name} shown`, seen(input), entry.shown);
            differ(`${name} marked`, input.classList.contains('marked'), marked.has(name));
        }
    }
    // The bevels and captions that stand with an entry, as many as the layout table has.
    for (const window of workbench.layout().windows) {
        const withEntry = window.controls.filter((control) => control.shownWith);
        const counts = new Map();
        for (const row of withEntry) {
            counts.set(row.shownWith, (counts.get(row.shownWith) ?? 0) + 1);
        }
        for (const [entry, count] of counts) {
            const drawn = document.querySelectorAll(
                `[data-window="${window.name}"] [data-shown-with="${entry}"]`);
            differ(`the decorations of ${entry}`, drawn.length, count);
            drawn.forEach((element, i) =>
                differ(`decoration ${i} of ${entry} shown`, seen(element), panel.entries[entry].shown));
        }
    }

    for (const [name, view] of Object.entries(panel.controls)) {
        const element = one(`[data-window="TForm1"] [data-name="${name}"]`);
        if (!element) {
            continue;
        }
        const input = element.matches('label.check') ? element.querySelector('input') : element;
        differ(`${name} enabled`, !input.disabled, view.enabled);
        if (input !== element) {
            differ(`${name} ticked`, input.checked, view.ticked);
        }
    }

    const rows = workbench.pageFacts().designerRows;
    panel.designer.forEach((grid, condition) => {
        let position = 0;
        for (const row of rows) {
            for (let bit = 0; bit < row.cells; ++bit, ++position) {
                const name = `X${condition + 1}_${row.boxName}_${bit}`;
                const box = one(`[data-name="${name}"] input`);
                if (box) {
                    differ(`${name} ticked`, box.checked, grid[position]);
                }
            }
        }
    });

    const lines = (window, selector) => [...document.querySelectorAll(
        `[data-window="${window}"] ${selector}`)].map((line) => line.textContent);
    differ('the listing', JSON.stringify(lines('TForm3', '.list > div')),
        JSON.stringify(panel.listing));
    if (panel.windows.TForm8.open) {
        // The rows in sight alone are drawn, in order, each the core's row of its number.
        const drawn = [...document.querySelectorAll('[data-window="TForm8"] .trace-line')];
        const first = drawn.length > 0 ? Number(drawn[0].dataset.row) : 0;
        differ('the trace', JSON.stringify(drawn.map((line) => line.textContent)),
            JSON.stringify(workbench.traceRows(first, drawn.length)));
        differ('the trace\'s rows', drawn.map((line) => Number(line.dataset.row)).join(),
            drawn.map((_, i) => first + i).join());
    }
    if (panel.windows.TForm9.open) {
        differ('the check', JSON.stringify(lines('TForm9', '.list > div')),
            JSON.stringify(workbench.checkLines()));
    }
    differ('exited', document.body.dataset.exited, panel.exitRequested ? 'true' : 'false');
    return differences;
}
