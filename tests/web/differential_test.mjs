// The same random event sequences (random_events.mjs) driven through the WebAssembly module
// (in node, through web/bridge.js as the page uses it) and through the bridge built natively
// (web_bridge_twin) leave the same panel state (the story's part included), and each function
// the same answer, after every event; undo, redo, the trace and its lines among the events.
// Texts both ways carry NUL bytes now and then (a file's comment, a title), which must cross
// whole.
//
//     node differential_test.mjs TWIN SITE
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { exampleNames, mulberry32, randomEvent } from './random_events.mjs';

const [twin, site] = process.argv.slice(2);
const examples = fileURLToPath(new URL('../../examples/', import.meta.url));
const { Workbench } = await import(pathToFileURL(`${site}/bridge.js`));
const wasmBinary = await readFile(`${site}/workbench.wasm`);

const seeds = [1, 2, 3, 4, 5, 6, 7, 8];
const eventsPerSeed = 500;
const exampleFiles = await Promise.all(exampleNames.map(async (name) =>
    ({ name, bytes: await readFile(`${examples}/${name}.mpw`) })));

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
                const [command, apply] = randomEvent(random, state, exampleFiles);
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
