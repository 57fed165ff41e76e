// The same random event sequences driven through the WebAssembly module (in node, through
// web/bridge.js as the page uses it) and through the bridge built natively (web_bridge_twin)
// leave the same panel state (the story's part included), and each function the same answer,
// after every event; undo, redo, the trace and its lines among the events. Texts both ways carry
// NUL bytes now and then (a file's comment, a title), which must cross whole.
//
//     node differential_test.mjs TWIN SITE
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [twin, site] = process.argv.slice(2);
const examples = fileURLToPath(new URL('../../examples/', import.meta.url));
const { Workbench } = await import(pathToFileURL(`${site}/bridge.js`));
const wasmBinary = await readFile(`${site}/workbench.wasm`);

const seeds = [1, 2, 3, 4, 5, 6, 7, 8];
const eventsPerSeed = 500;
const exampleNames = ['copy', 'larger', 'multiply', 'ones', 'sum', 'swap', 'tasks/sum',
    'tasks/ones'];
const exampleBytes = await Promise.all(
    exampleNames.map((name) => readFile(`${examples}/${name}.mpw`)));

const windows = ['TForm2', 'TForm3', 'TForm4', 'TForm5', 'TForm6', 'TForm7', 'TForm9'];
const keys = ['Ctrl+T', 'Ctrl+U', 'Ctrl+D', 'Ctrl+A', 'Ctrl+R', 'F1', 'Ctrl+M', 'Ctrl+L',
    'Shift+F1', 'Shift+F2', 'Shift+F3', 'Shift+F4', 'Ctrl+Q'];
// What students type, and what they should not: Cyrillic, a tab, an emoji, a lone surrogate
// (the page's text encoder makes it U+FFFD, on both sides alike).
const pieces = ['0', '1', '0', '1', '1', '0', '7', '9', '2', 'A', 'a', 'б', 'не', '[', ']', '&',
    ' ', '\t', '😀', '\ud800', '-', '+'];

function mulberry32(seed) {
    return () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const hex = (bytes) => (bytes.length === 0 ? '-' : Buffer.from(bytes).toString('hex'));
const utf8 = (text) => new TextEncoder().encode(text);

// One event: how the module takes it, and the twin's line for it.
function randomEvent(random, state) {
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
        const which = Math.floor(random() * exampleNames.length);
        let bytes = Uint8Array.from(exampleBytes[which]);
        if (random() < 0.4) {
            bytes[Math.floor(random() * bytes.length)] = Math.floor(random() * 256);
        } else if (random() < 0.5) {
            // A NUL in the head comment: the file opens, and the saved text keeps what follows.
            bytes = Uint8Array.from([...bytes.subarray(0, 1), 0, ...bytes.subarray(1)]);
        }
        const name = random() < 0.2 ? `${exampleNames[which]}\0.mpw` : `${exampleNames[which]}.mpw`;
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
    const lines = state.story.trace.lines;
    if (roll < 0.9) {
        // Now and then a line past the end, which must change nothing.
        const index = Math.floor(random() * (lines + 2)) - (random() < 0.1 ? 1 : 0);
        return [`line ${index}`, (wb) => (wb.returnToLine(index) ? '1' : '0')];
    }
    if (roll < 0.95) {
        const on = random() < 0.7 ? 1 : 0;
        return [`marking ${on}`, (wb) => wb.setMarking(on === 1)];
    }
    const from = Math.floor(random() * (lines + 1));
    return [`lines ${from}`, (wb) => JSON.stringify(wb.traceLines(from))];
}

// The module's answer in the twin's form: what the function returned ("1" for a name it knew).
function answerOf(result) {
    return result === undefined ? '1' : result;
}

test('the module and the native bridge agree after every event', async (t) => {
    for (const seed of seeds) {
        await t.test(`seed ${seed}`, async () => {
            const random = mulberry32(seed);
            const wb = await Workbench.create({ wasmBinary });
            const commands = [];
            const lines = [];
            let state = wb.panelState();
            for (let i = 0; i < eventsPerSeed; ++i) {
                const [command, apply] = randomEvent(random, state);
                const answer = answerOf(apply(wb));
                const stateText = wb.panelStateText();
                commands.push(command);
                lines.push(`${answer}\t${stateText}`);
                state = JSON.parse(stateText);
            }
            const native = spawnSync(twin, { input: commands.join('\n') + '\n', encoding: 'utf8',
                maxBuffer: 1 << 30 });
            assert.equal(native.status, 0, native.stderr);
            const nativeLines = native.stdout.split('\n').slice(0, -1);
            assert.equal(nativeLines.length, commands.length);
            for (let i = 0; i < commands.length; ++i) {
                if (nativeLines[i] !== lines[i]) {
                    // Parsed, so that the failure shows which member differs.
                    const [nativeAnswer, nativeState] = nativeLines[i].split('\t');
                    const [answer, moduleState] = lines[i].split('\t');
                    assert.deepEqual({ answer, state: JSON.parse(moduleState) },
                        { answer: nativeAnswer, state: JSON.parse(nativeState) },
                        `seed ${seed}, event ${i + 1}: ${commands[i].slice(0, 80)}`);
                }
            }
            wb.dispose();
        });
    }
});

// A NUL is a byte like the others: a work whose comments hold one is saved whole, and a name
// or title holding one is neither cut nor lost.
test('texts with a NUL byte cross the bridge whole, both ways', async () => {
    const wb = await Workbench.create({ wasmBinary });
    const text = '# before\0after\nformat microprogram-workbench 1\nconstant A 00000101 # five\0\n' +
        'word 0 0 111111 000 00000000 00000000   # (СТОП)\n';
    assert.deepEqual(wb.openWork(text, 'a\0b.mpw'), { opened: true });
    assert.equal(wb.takeWork(), text);
    assert.equal(wb.caption('T\0T'), 'a\\x00b.mpw — T\0T');
    wb.userEdit('Edit25', '00000111');
    assert.equal(wb.caption('T'), 'a\\x00b.mpw* — T');
    assert.equal(wb.takeWork(), text.replace('constant A 00000101 # five\0', 'constant A 00000111'));
    wb.workSavedAs('c\0d.mpw');
    assert.equal(wb.caption('T'), 'c\\x00d.mpw — T');
    assert.equal(wb.openRefusal('e\0f.mpw'), 'Файл «e\\x00f.mpw» не открыт, работа не изменилась.');
    wb.dispose();
});
