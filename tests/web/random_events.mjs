// Random events of a student's session, as the bridge takes them (web/bridge.js), each with the
// native twin's line for it (tests/web/bridge_twin.cpp): for the node test that holds the module
// against the twin and for the page's own session in the browser. Plain ES module, no node API.

export const exampleNames = ['copy', 'larger', 'multiply', 'ones', 'sum', 'swap', 'tasks/sum',
    'tasks/ones'];

const windows = ['TForm2', 'TForm3', 'TForm4', 'TForm5', 'TForm6', 'TForm7', 'TForm8', 'TForm9'];
const keys = ['Ctrl+T', 'Ctrl+U', 'Ctrl+D', 'Ctrl+A', 'Ctrl+R', 'F1', 'Ctrl+M', 'Ctrl+L',
    'Shift+F1', 'Shift+F2', 'Shift+F3', 'Shift+F4', 'Ctrl+Q'];
// What students type, and what they should not: Cyrillic, a tab, an emoji, a lone surrogate
// (the page's text encoder makes it U+FFFD, on both sides alike).
const pieces = ['0', '1', '0', '1', '1', '0', '7', '9', '2', 'A', 'a', 'б', 'не', '[', ']', '&',
    ' ', '\t', '😀', '\ud800', '-', '+'];

export function mulberry32(seed) {
    return () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const hex = (bytes) => (bytes.length === 0 ? '-'
    : Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join(''));
const utf8 = (text) => new TextEncoder().encode(text);

// One event: how the module takes it, and the twin's line for it.
export function randomEvent(random, state, examples) {
    const pick = (list) => list[Math.floor(random() * list.length)];
    // The designer and the error windows hold the main window: answer them now and then, or
    // most events would be refused.
    const holding = state.windowHoldingMain;
    if (holding !== null && random() < 0.25) {
        return random() < 0.7 ? [`button ${holding}`, (wb) => wb.windowButtonClick(holding)]
            : [`close ${holding}`, (wb) => wb.windowCloseRequest(holding)];
    }
    // The story: steps back and forth (often several in a row), the trace and a return to one
    // of its lines, the marking turned off and on, the trace's texts.
    if (random() < 0.15) {
        return storyEvent(random, state);
    }
    const roll = random();
    if (roll < 0.3) {
        const entry = pick(Object.keys(state.entries));
        const old = state.entries[entry].text;
        // Mostly an edit of what is there, as typing is; sometimes a text of its own.
        let text;
        if (old.length > 0 && random() < 0.6) {
            const at = Math.floor(random() * old.length);
            text = old.slice(0, at) + (random() < 0.3 ? '' : pick(pieces)) + old.slice(at + 1);
        } else {
            text = Array.from({ length: Math.floor(random() * 10) }, () => pick(pieces)).join('');
        }
        return [`edit ${entry} ${hex(utf8(text))}`, (wb) => wb.userEdit(entry, text)];
    }
    if (roll < 0.6) {
        const control = pick(Object.keys(state.controls));
        return [`click ${control}`, (wb) => wb.userClick(control)];
    }
    if (roll < 0.68) {
        const key = pick(keys);
        return [`key ${key}`, (wb) => wb.pressShortcut(key)];
    }
    if (roll < 0.8) {
        const condition = Math.floor(random() * 3);
        const position = Math.floor(random() * 44);
        return [`box ${condition} ${position}`, (wb) => wb.designerBoxClick(condition, position)];
    }
    if (roll < 0.86) {
        const window = pick(windows);
        return [`button ${window}`, (wb) => wb.windowButtonClick(window)];
    }
    if (roll < 0.9) {
        const window = pick(windows);
        return [`close ${window}`, (wb) => wb.windowCloseRequest(window)];
    }
    if (roll < 0.91) {
        return ['closemain', (wb) => wb.mainWindowCloseRequest()];
    }
    if (roll < 0.94) {
        // An example, or one with a byte changed: the broken file must change nothing.
        const which = Math.floor(random() * examples.length);
        let bytes = Uint8Array.from(examples[which].bytes);
        if (random() < 0.4) {
            bytes[Math.floor(random() * bytes.length)] = Math.floor(random() * 256);
        } else if (random() < 0.5) {
            // A NUL in the head comment: the file opens, and the saved text keeps what follows.
            bytes = Uint8Array.from([...bytes.subarray(0, 1), 0, ...bytes.subarray(1)]);
        }
        const name = random() < 0.2 ? `${examples[which].name}\0.mpw` : `${examples[which].name}.mpw`;
        return [`open ${hex(utf8(name))} ${hex(bytes)}`, (wb) => JSON.stringify(wb.openWork(bytes, name))];
    }
    if (roll < 0.96) {
        return ['take', (wb) => JSON.stringify(wb.takeWork())];
    }
    if (roll < 0.965) {
        return ['saved', (wb) => wb.workSaved()];
    }
    if (roll < 0.97) {
        const title = pick(['стенд', 'a\0b', '']);
        return [`caption ${hex(utf8(title))}`, (wb) => JSON.stringify(wb.caption(title))];
    }
    if (roll < 0.98) {
        return ['holding', (wb) => wb.windowHoldingMain() ?? ''];
    }
    if (roll < 0.985) {
        return ['check', (wb) => String(wb.selfCheck() ? 1 : 0) + wb.checkLinesText()];
    }
    if (roll < 0.99) {
        const control = pick(Object.keys(state.controls));
        return [`view ${control}`, (wb) => {
            const view = wb.viewOf(control);
            return String((view.enabled ? 1 : 0) | (view.ticked ? 2 : 0));
        }];
    }
    const entry = pick(Object.keys(state.entries));
    return [`shown ${entry}`, (wb) => (wb.entryShown(entry) ? '1' : '0')];
}

function storyEvent(random, state) {
    const roll = random();
    if (roll < 0.45) {
        return ['undo', (wb) => (wb.undo() ? '1' : '0')];
    }
    if (roll < 0.75) {
        return ['redo', (wb) => (wb.redo() ? '1' : '0')];
    }
    if (roll < 0.8) {
        return ['trace', (wb) => wb.openTrace()];
    }
    const rows = state.story.trace.rows;
    if (roll < 0.9) {
        // Now and then a row past the end, which must change nothing.
        const index = Math.floor(random() * (rows + 2)) - (random() < 0.1 ? 1 : 0);
        return [`row ${index}`, (wb) => (wb.returnToRow(index) ? '1' : '0')];
    }
    if (roll < 0.95) {
        const on = random() < 0.7 ? 1 : 0;
        return [`marking ${on}`, (wb) => wb.setMarking(on === 1)];
    }
    const from = Math.floor(random() * (rows + 1));
    const count = Math.floor(random() * 4);
    return [`rows ${from} ${count}`, (wb) => JSON.stringify(wb.traceRows(from, count))];
}
