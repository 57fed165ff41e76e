// "Схема" (TForm11, F8) on the page in headless Chromium: every microoperation and every
// next-address case lights its row by name, the drawing follows undo and redo, the line is a
// live region saying what the desktop says, a tick with the diagram open stays within a frame,
// and the window scales when resized. Three steps of the multiplication are saved as pictures.
//
//     node diagram_test.mjs SITE CHROMIUM [SHOTS [DESKTOP]]
//
// With DESKTOP, the desktop's picture of the same step (diagram_ui_test) is held against the
// page's, as the other windows' are.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { test as nodeTest } from 'node:test';
import { openPage, openWorkText, siteSession } from './site.mjs';

const [site, executablePath, shots = process.env.WORKBENCH_DIAGRAM_SHOTS, desktop] =
    process.argv.slice(2);
const test = (name, body) => nodeTest(name, { timeout: 90000 }, body);
const session = siteSession(site, executablePath);

const diagram = '[data-window="TForm11"]';
// Room for the diagram beside the main window, as on a student's wide screen.
const wide = { width: 2000, height: 1000 };
const lit = (page) => page.$$eval(`${diagram} [data-lit="true"]`,
    (elements) => elements.map((e) => e.dataset.name).sort());
const line = (page) => page.$eval(`${diagram} [data-name="DiagramLine"]`, (e) => e.textContent);
// Waits until the line says the step that begins so.
const lineStartsWith = (page, start) => page.waitForFunction((text) =>
    document.querySelector('[data-window="TForm11"] [data-name="DiagramLine"]')
        .textContent.startsWith(text), start);

// A work of one word at address 0, run from there: "Выполнение", "МК", one tick.
const oneWord = (word, extra = '') =>
    `format microprogram-workbench 1\n${extra}word 0 ${word}\n`;
async function tickOne(page, text) {
    await openWorkText(page, text, 'word.mpw');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="mk0"]');
    await page.click('[data-name="takt"]');
}

async function openDiagram(page) {
    await page.keyboard.press('F8');
    await page.waitForSelector(`${diagram}:not([hidden])`);
}

// What each microoperation lights in the operational unit: its ways, from the registers it reads
// through its function to what it writes. Every block on a way is lit, and every wire from a
// block of one stage to a block of the next ("RgA-Adder"); blocks of one stage stand side by
// side, ways apart after a comma.
const ways = {
    1: 'ConstA → RgA',
    2: 'ConstB → RgB',
    3: 'ConstC → RgC',
    4: 'ConstCt1 → Ct1',
    5: 'ConstCt2 → Ct2',
    6: 'RgA → Copy → RgB',
    7: 'Ct1 → Counter → Ct1',
    8: 'RgA → ShiftA → RgA',
    9: 'RgB → IncDec → RgB',
    10: 'RgA RgB → Logic → RgA',
    11: 'Ct1 → Aop → MainMemory, RgA → RgOp → MainMemory',
    12: 'RgA → IncDec → RgA',
    13: 'RgA RgB → Merge → RgB',
    14: 'RgA RgB → Adder → RgA',
    15: 'Clear → RgA',
    16: 'RgA RgC → Adder → RgA',
    17: 'RgA → ShiftA → RgA',
    18: 'RgA RgC → Logic → RgA',
    19: 'RgB → ShiftB → RgB',
    20: 'RgA RgB → Logic → RgB',
    21: 'RgB → ShiftB → RgB',
    22: 'RgA → Copy → RgC',
    23: 'Clear → Ct2',
    24: 'Ct2 → Counter → Ct2',
    25: 'Clear → Ct1',
    26: 'Ct1 → Counter → Ct1',
    27: 'Ct2 → Aop → MainMemory → RgOp → RgB',
    63: '',
    0: '',
};
const litOnWays = (text) => text.split(', ').filter(Boolean).flatMap((way) => {
    const stages = way.split(' → ').map((stage) => stage.split(' '));
    return stages.flatMap((blocks, i) => [...blocks,
        ...(i === 0 ? [] : stages[i - 1].flatMap((from) => blocks.map((to) => `${from}-${to}`)))]);
});

test('every microoperation lights its row, by name, and says it in the line', async () => {
    const { page, errors } = await openPage(session.browser, session.origin, { viewport: wide });
    await openDiagram(page);
    assert.equal(await page.$eval(diagram, (w) => w.dataset.look), 'quiet');
    for (const [mo, text] of Object.entries(ways)) {
        const bits = Number(mo).toString(2).padStart(6, '0');
        await tickOne(page, oneWord(`0 ${bits} 000 00000000 00000000`));
        const shown = await lit(page);
        for (const name of [...litOnWays(text), 'MicroMemory', 'MicroMemory-Mo', 'Decoder',
            'NextPlus1', 'NextPlus1-MicroAddress', 'MicroAddress']) {
            assert.ok(shown.includes(name), `MO ${mo}: ${name} not lit in ${shown}`);
        }
        // The page lights what the core says, nothing more.
        const said = await page.evaluate(() => window.workbench.diagramState().lit.map(([n]) => n));
        assert.deepEqual(shown, said.sort(), `MO ${mo}`);
        assert.equal(await page.$eval(diagram, (w) => w.dataset.lit.split(',').sort().join()),
            said.join(), `MO ${mo}: the window's list`);
    }
    await tickOne(page, oneWord('0 001110 000 00000000 00000000'));
    assert.deepEqual(await lit(page), ['Adder', 'Adder-RgA', 'Addressing', 'Addressing-NextPlus1',
        'Decoder', 'MicroAddress', 'MicroAddress-MicroMemory', 'MicroAddress-NextPlus1',
        'MicroMemory', 'MicroMemory-Mo', 'Mo', 'Mo-Decoder', 'NextPlus1', 'NextPlus1-MicroAddress',
        'RgA', 'RgA-Adder', 'RgB', 'RgB-Adder', 'Signals']);
    assert.equal(await line(page), 'RG A + RG B → RG A; → 001 (естественная: следующее слово)');
    assert.equal(await page.$eval(`${diagram} [data-name="RgA"]`, (e) => e.dataset.role), 'written');
    assert.equal(await page.$eval(`${diagram} [data-name="RgB"]`, (e) => e.dataset.role), 'read');
    // "(СТОП)", "NOP" and an invalid word look their own.
    for (const [word, look] of [['0 111111 000 00000000 00000000', 'stop'],
        ['0 000000 000 00000000 00000000', 'nop'], ['0 101000 000 00000000 00000000', 'invalid']]) {
        await tickOne(page, oneWord(word));
        assert.equal(await page.$eval(diagram, (w) => w.dataset.look), look, word);
        if (look === 'invalid') {
            await page.keyboard.press('Enter'); // the error window's "OK"
        }
    }
    assert.deepEqual(errors, []);
});

test('every next-address case lights its choice', async () => {
    const { page, errors } = await openPage(session.browser, session.origin, { viewport: wide });
    await openDiagram(page);
    const cases = [
        ['natural: the next word', 'natural', '0 000000 000 00000000 00000000', 'NextPlus1',
            '001'],
        ['natural, a control word: Адрес 1', 'natural', '1 000000 000 00001001 00000000',
            'NextA1', '009'],
        ['two addresses, X1 holds: Адрес 2', 'forced two', '0 000000 001 00001001 00010100',
            'NextA2', '020'],
        ['one address, X1 holds: Адрес 1 + 1', 'forced one', '0 000000 001 00001001 00000000',
            'NextA1Plus1', '010'],
        ['one address, X1 fails: Адрес 1', 'forced one', '0 000000 010 00001001 00000000',
            'NextA1', '009'],
    ];
    for (const [name, addressing, word, choice, address] of cases) {
        // X1 holds when CT1's bit 0 is 0, as it is at the start; X2 is empty and fails.
        await tickOne(page, oneWord(word, `addressing ${addressing}\ncondition X1 неCT1[0]\n`));
        const shown = await lit(page);
        assert.ok(shown.includes(choice), `${name}: ${shown}`);
        for (const other of ['NextPlus1', 'NextA1', 'NextA2', 'NextA1Plus1']) {
            assert.equal(shown.includes(other), other === choice, `${name}: ${other}`);
        }
        assert.equal(await page.$eval(`${diagram} [data-name="MicroAddress"]`,
            (e) => e.getAttribute('aria-label')), `Адрес микрокоманды: ${address}`, name);
    }
    assert.deepEqual(errors, []);
});

test('the multiplication step by step: the way lit, undo and redo followed, within a frame', async () => {
    const { page, errors } = await openPage(session.browser, session.origin,
        { viewport: wide });
    await page.click('[data-name="example-multiply"]');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="mk0"]');
    await openDiagram(page);
    // The line is a live region: a screen reader hears each step.
    assert.equal(await page.$eval(`${diagram} [data-name="DiagramLine"]`,
        (e) => `${e.getAttribute('role')} ${e.getAttribute('aria-live')}`), 'status polite');
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
    const lines = [];
    const steps = [];
    for (let i = 0; i < 5; ++i) {
        await page.click('[data-name="takt"]');
        lines.push(await line(page));
        steps.push(await lit(page));
        if (shots && [0, 3, 4].includes(i)) {
            await page.locator(`${diagram} .client`).screenshot({ path: `${shots}/page-step-${i + 1}.png` });
        }
        if (shots && i === 4) {
            // The drawing alone, for the desktop's picture of the same step.
            await page.locator(`${diagram} svg.diagram`).screenshot({ path: `${shots}/page-diagram-add-c.png` });
        }
    }
    assert.deepEqual(lines, [
        '0 → RG A; → 001 (естественная: следующее слово)',
        'константа RG C → RG C; → 002 (естественная: следующее слово)',
        'константа CT1 → CT1; → 003 (естественная: следующее слово)',
        'NOP: ничего не меняется; X1 = 0 → 004 (естественная: следующее слово)',
        'RG A + RG C → RG A; → 005 (естественная: следующее слово)',
    ]);
    assert.equal(await page.$eval(`${diagram} [data-name="X1"]`, (e) => e.getAttribute('aria-label')),
        'X1 = 0: неCT1[0]&неCT1[1]&неCT1[2]&неCT1[3]&неCT1[4]');
    await page.keyboard.press('Control+z');
    await lineStartsWith(page, 'NOP');
    assert.deepEqual(await lit(page), steps[3]);
    await page.keyboard.press('Control+Shift+z');
    await lineStartsWith(page, 'RG A + RG C');
    assert.deepEqual(await lit(page), steps[4]);
    // A line selected in the trace shows its step, the workbench left where it is.
    await page.keyboard.press('Control+j');
    await page.waitForSelector('[data-window="TForm8"]:not([hidden])');
    const address = await page.evaluate(() => window.workbench.panelState().entries.Edit1.text);
    await page.click('[data-window="TForm8"] .trace-line >> nth=0');
    await lineStartsWith(page, '0 → RG A');
    assert.deepEqual(await lit(page), steps[0]);
    assert.equal(await page.evaluate(() => window.workbench.panelState().entries.Edit1.text), address);
    await page.keyboard.press('End');
    await lineStartsWith(page, 'RG A + RG C');
    await page.keyboard.press('Escape');
    // A tick through the bridge and the drawing of its state, within one frame: the middle of
    // 21 ticks, since a machine busy with other work stretches a few of them.
    const times = await page.evaluate(async () => {
        const taken = [];
        for (let i = 0; i < 21; ++i) {
            const start = performance.now();
            window.workbench.pressShortcut('Ctrl+T');
            window.render();
            taken.push(performance.now() - start);
            await new Promise((done) => requestAnimationFrame(done));
        }
        return taken.sort((a, b) => a - b);
    });
    console.log(`# a tick with the diagram open: ${times[10].toFixed(2)} ms in the middle, ` +
        `${times[20].toFixed(2)} ms at most`);
    assert.ok(times[10] < 16, `${times[10]} ms`);
    assert.deepEqual(errors, []);
});

test('the drawing scales with its window', async () => {
    const { page } = await openPage(session.browser, session.origin,
        { viewport: { width: 1600, height: 1000 } });
    await openDiagram(page);
    const width = () => page.$eval(`${diagram} [data-name="RgA"] rect`,
        (r) => r.getBoundingClientRect().width);
    const before = await width();
    await page.$eval(diagram, (w) => {
        w.style.width = `${w.offsetWidth * 1.4}px`;
        w.style.height = `${w.offsetHeight * 1.4}px`;
    });
    const after = await width();
    assert.ok(after > before * 1.3, `${before} → ${after}`);
});

// The drawings of the fifth step of the multiplication ("A:=A+C"): at most 2 % of the pixels may
// differ by more than a quarter of the range, for the two rasterisers' glyph and line edges.
nodeTest('the page\'s drawing matches the desktop\'s', {
    skip: shots && desktop && existsSync(`${desktop}/diagram-drawing-add-c.png`) ? false
        : 'no desktop picture: the window tests make it (ui.desktop_pictures_diagram)',
}, () => {
    const page = `${shots}/page-diagram-add-c.png`;
    const own = `${desktop}/diagram-drawing-add-c.png`;
    let differing;
    try {
        differing = execFileSync('compare', ['-metric', 'AE', '-fuzz', '25%', page, own, 'null:'],
            { encoding: 'utf8', stdio: 'pipe' });
    } catch (error) {
        assert.equal(error.status, 1, error.stderr);
        differing = error.stderr;
    }
    const size = execFileSync('identify', ['-format', '%[fx:w*h]', own], { encoding: 'utf8' });
    console.log(`# ${differing} of ${size} pixels differ`);
    assert.ok(Number(differing) <= Number(size) * 0.02, `${differing} of ${size} pixels differ`);
});
