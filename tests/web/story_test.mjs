// The story of the run in the page, in headless Chromium: a tick undone by Ctrl+Z and redone by
// Ctrl+Shift+Z and Ctrl+Y, also from an entry; the trace window opened by Ctrl+J following the
// ticks and returning to a line by a double click and by Enter; the views a step changed marked
// on the screen in the desktop's colour, and F6 turning the marking off for the next session.
//
//     node story_test.mjs SITE CHROMIUM SHOTS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { test } from 'node:test';
import { loopWork } from './loop_work.mjs';
import { openPage, siteSession } from './site.mjs';

const [site, executablePath, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const session = siteSession(site, executablePath);

async function openSum(context) {
    const { page, errors } = await openPage(context, session.origin,
        { viewport: { width: 1000, height: 1300 } });
    await page.evaluate(async () => {
        const bytes = new Uint8Array(await (await fetch('examples/sum.mpw')).arrayBuffer());
        window.workbench.openWork(bytes, 'sum.mpw');
        window.render();
    });
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="mk0"]');
    return { page, errors };
}

// What undo restores: the whole workbench but its open windows.
const work = (page) => page.evaluate(() => {
    const { entries, controls, designer, workDiffers } = window.workbench.panelState();
    return { entries, controls, designer, workDiffers };
});
const drawnTexts = (page) => page.evaluate(() =>
    Object.fromEntries([...document.querySelectorAll('[data-window="TForm1"] input.entry')]
        .map((input) => [input.dataset.name, input.value])));
const markedOnPage = (page) => page.evaluate(() =>
    [...document.querySelectorAll('[data-window="TForm1"] input.entry.marked')]
        .map((input) => input.dataset.name).sort());
const traceLines = (page) => page.$$eval('[data-window="TForm8"] .trace-line', (lines) =>
    lines.map((line) => ({ text: line.textContent, current: line.classList.contains('current') })));

test('Ctrl+Z undoes a tick, Ctrl+Shift+Z and Ctrl+Y redo it, from an entry too', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openSum(context);
    const before = await work(page);
    await page.click('[data-name="takt"]');
    const ticked = await work(page);
    assert.notDeepEqual(ticked.entries, before.entries, 'the tick changed nothing');
    await page.keyboard.press('Control+Z');
    assert.deepEqual(await work(page), before);
    const drawn = await drawnTexts(page);
    assert.deepEqual(drawn, Object.fromEntries(Object.keys(drawn)
        .map((name) => [name, before.entries[name].text])));
    await page.keyboard.press('Control+Shift+Z');
    assert.deepEqual(await work(page), ticked);
    await page.keyboard.press('Control+Z');
    await page.keyboard.press('Control+Y');
    assert.deepEqual(await work(page), ticked);

    // Typing is a step of work; Ctrl+Z in the entry is the workbench's, not the entry's own.
    const entry = page.locator('[data-name="Edit24"]');
    const typedFrom = await entry.inputValue();
    await entry.click();
    await entry.press('End');
    await entry.press('Backspace');
    assert.equal(await entry.inputValue(), typedFrom.slice(0, -1));
    await entry.press('Control+Z');
    assert.equal(await entry.inputValue(), typedFrom);
    assert.deepEqual(await work(page), ticked);
    await entry.press('Control+Z');
    assert.deepEqual(await work(page), before);
    assert.deepEqual(errors, []);
    await context.close();
});

// Where no corner leaves the main window's controls in view, the trace opens smaller beside it:
// every control of the main window stays in sight and takes clicks, and the trace stays inside
// the page.
test('at 1024 × 700 the trace opens below the main window, inside the page', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openPage(context, session.origin,
        { viewport: { width: 1024, height: 700 } });
    await page.keyboard.press('Control+J');
    const trace = await page.locator('[data-window="TForm8"]').boundingBox();
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    assert.ok(trace.x >= 0 && trace.x + trace.width <= width, `the trace spans ${trace.x}..${trace.x + trace.width} of ${width}`);
    const covered = await page.evaluate(() => {
        const box = document.querySelector('[data-window="TForm8"]').getBoundingClientRect();
        return [...document.querySelectorAll('[data-window="TForm1"] [data-name]')].filter((e) => {
            const r = e.getBoundingClientRect();
            return r.width > 0 && r.left < box.right && box.left < r.right && r.top < box.bottom &&
                box.top < r.bottom;
        }).map((e) => e.dataset.name);
    });
    assert.deepEqual(covered, []);
    // The list scrolls; the line under it keeps to the window's bottom.
    const list = await page.locator('[data-window="TForm8"] [data-name="ListBox1"]').boundingBox();
    assert.ok(list.y + list.height <= trace.y + trace.height - 20, 'the list runs under the line');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="mk0"]');
    await page.click('[data-name="takt"]');
    assert.equal(await page.evaluate(() => window.workbench.panelState().story.trace.lines), 1);
    assert.deepEqual(errors, []);
    await context.close();
});

// A long trace: the list draws the rows in sight over a spacer of the whole height, scrolls to
// the end of every line, and returns to its first line.
test('a trace of 20,000 lines draws a screenful, reads each line whole and returns', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openPage(context, session.origin,
        { viewport: { width: 1280, height: 900 } });
    await page.evaluate((text) => {
        window.workbench.openWork(new TextEncoder().encode(text), 'loop.mpw');
        window.workbench.userClick('vjp');
        window.workbench.userClick('mk0');
        window.render();
    }, loopWork);
    await page.click('[data-name="takt"]');
    const afterFirst = await work(page);
    await page.evaluate(() => {
        for (let i = 1; i < 20_000; ++i) {
            window.workbench.pressShortcut('Ctrl+T');
        }
        window.render();
    });
    await page.keyboard.press('Control+J');
    const list = page.locator('[data-window="TForm8"] [data-name="ListBox1"]');
    const drawn = () => page.$$eval('[data-window="TForm8"] .trace-line', (lines) =>
        lines.map((line) => line.textContent));
    const inSight = await drawn();
    assert.ok(inSight.length > 10 && inSight.length < 60, `${inSight.length} rows drawn`);
    assert.equal(await list.evaluate((e) => e.scrollHeight), 20_000 * 14);
    // The last line, selected and in sight.
    const last = await page.evaluate(() => window.workbench.traceRows(19_999, 1)[0]);
    assert.equal(await page.$eval('[data-window="TForm8"] .trace-line.current',
        (e) => e.textContent), last);
    assert.equal(inSight.at(-1), last);
    // Every line ends inside its row, and the list scrolls to the end of the row.
    const cut = await list.evaluate((e) => [...e.querySelectorAll('.trace-line')]
        .filter((line) => line.scrollWidth > line.clientWidth ||
            line.offsetLeft + line.offsetWidth > e.scrollWidth)
        .map((line) => line.textContent));
    assert.deepEqual(cut, []);
    assert.ok(await list.evaluate((e) => e.scrollWidth > e.clientWidth), 'no scrolling sideways');
    // Home and Enter: back to the state after the first tick, the first rows drawn.
    await page.keyboard.press('Home');
    assert.equal((await drawn())[0], await page.evaluate(() => window.workbench.traceRows(0, 1)[0]));
    await page.keyboard.press('Enter');
    assert.deepEqual(await work(page), afterFirst);
    assert.equal((await drawn()).length, 1);
    assert.deepEqual(errors, []);
    await context.close();
});

test('Ctrl+J shows the trace, which follows the ticks and returns to a line', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openSum(context);
    await page.click('[data-name="takt"]');
    const afterFirst = await work(page);
    await page.keyboard.press('Control+J');
    assert.equal(await page.$eval('[data-window="TForm8"]', (e) => e.hidden), false);
    // The list has the keyboard, and the main window still takes clicks.
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'ListBox1');
    // It opens beside the main window, over less than a quarter of it.
    const main = await page.locator('[data-window="TForm1"]').boundingBox();
    const opened = await page.locator('[data-window="TForm8"]').boundingBox();
    const overlap = (a, b) => Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) *
        Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));
    assert.ok(overlap(opened, main) * 4 < main.width * main.height,
        `the trace covers ${overlap(opened, main)} of the main window's ${main.width * main.height}`);
    // Moved by its title bar off the main window's buttons.
    const bar = await page.locator('[data-window="TForm8"] .titlebar .title').boundingBox();
    await page.mouse.move(bar.x + 5, bar.y + 5);
    await page.mouse.down();
    await page.mouse.move(bar.x + 5, main.y + main.height + 20, { steps: 4 });
    await page.mouse.up();
    const expected = await page.evaluate(() => window.workbench.traceRows());
    assert.equal(expected.length, 1);
    assert.deepEqual(await traceLines(page), [{ text: expected[0], current: true }]);
    await page.click('[data-window="TForm8"] .trace-line >> nth=0');
    await page.click('[data-name="takt"]');
    await page.click('[data-name="takt"]');
    const afterThird = await work(page);
    const three = await page.evaluate(() => window.workbench.traceRows());
    assert.equal(three.length, 3);
    assert.deepEqual(await traceLines(page), three.map((text, i) => ({ text, current: i === 2 })));

    // A double click on the first line: the workbench right after its step; the later steps
    // stay redoable.
    await page.dblclick('[data-window="TForm8"] .trace-line >> nth=0');
    assert.deepEqual(await work(page), afterFirst);
    assert.deepEqual((await traceLines(page)).map((line) => line.text), three.slice(0, 1));
    await page.keyboard.press('Control+Shift+Z');
    await page.keyboard.press('Control+Shift+Z');
    assert.deepEqual(await work(page), afterThird);
    assert.deepEqual((await traceLines(page)).map((line) => line.text), three);
    // Enter on the line chosen with the arrows.
    await page.click('[data-window="TForm8"] .trace-line >> nth=2');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    assert.deepEqual((await traceLines(page)).map((line) => line.current), [true, false, false]);
    await page.keyboard.press('Enter');
    assert.deepEqual(await work(page), afterFirst);
    await page.locator('[data-window="TForm8"] .client').screenshot({ path: `${shots}/trace.png` });

    // Ctrl+J brings the open window to the front again; Escape closes it; a reset clears it.
    await page.click('[data-name="Edit24"]');
    await page.keyboard.press('Control+J');
    assert.equal(await page.evaluate(() => window.page.activeWindow()), 'TForm8');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('[data-window="TForm8"]', (e) => e.hidden), true);
    await page.click('[data-name="sb"]');
    await page.keyboard.press('Control+J');
    assert.deepEqual(await traceLines(page), []);
    assert.deepEqual(errors, []);
    await context.close();
});

// The trace window shows the span of lines of the state it is shown on, also where that span
// began elsewhere while the window was closed: after a reset, and after undoing back across it.
test('the trace shown again after a reset, or an undo back across one, shows only its own lines', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openSum(context);
    const texts = async () => (await traceLines(page)).map((line) => line.text);
    const ticks = async (count) => {
        for (let i = 0; i < count; ++i) {
            await page.click('[data-name="takt"]');
        }
    };
    const trace = () => page.evaluate(() => {
        const { start, end, lines } = window.workbench.panelState().story.trace;
        return { start, end, lines };
    });
    const showTrace = async () => {
        await page.keyboard.press('Control+J');
        await page.waitForSelector('[data-window="TForm8"]:not([hidden])');
    };
    const closeTrace = async () => {
        await page.click('[data-close="TForm8"]');
        await page.waitForSelector('[data-window="TForm8"][hidden]', { state: 'attached' });
    };
    await showTrace();
    await ticks(3);
    const before = await page.evaluate(() => window.workbench.traceRows());
    assert.equal(before.length, 3);
    assert.deepEqual(await texts(), before);
    await closeTrace();

    // A reset, CT1's constant 3 in place of 8, three ticks again: the third line differs.
    await page.click('[data-name="sb"]');
    await page.fill('[data-name="Edit28"]', '00011');
    await ticks(3);
    assert.deepEqual(await trace(), { start: 3, end: 6, lines: 3 });
    const after = await page.evaluate(() => window.workbench.traceRows());
    assert.notEqual(after[2], before[2]);
    await showTrace();
    assert.deepEqual(await texts(), after);
    await closeTrace();

    await page.click('[data-name="Edit24"]');
    for (let undone = 0; (await trace()).start !== 0; ++undone) {
        assert.ok(undone < 10, 'ten undos did not reach back across the reset');
        await page.keyboard.press('Control+Z');
    }
    await showTrace();
    assert.deepEqual(await texts(), before);
    assert.deepEqual(errors, []);
    await context.close();
});

// How many pixels of a picture are within a few steps of the colour (ImageMagick).
function pixelsOf(file, colour) {
    return Number(execFileSync('convert', [file, '-fuzz', '3%', '-fill', 'black', '+opaque', colour,
        '-fill', 'white', '-opaque', colour, '-format', '%[fx:round(mean*w*h)]', 'info:'],
    { encoding: 'utf8' }));
}

test('the views a step changed are marked on the screen until the next, and F6 turns it off', async () => {
    const context = await session.browser.newContext();
    const { page, errors } = await openSum(context);
    assert.deepEqual(await markedOnPage(page), []);
    // The first tick of sum.mpw changes only the word shown; the second the address and CT2.
    await page.click('[data-name="takt"]');
    await page.click('[data-name="takt"]');
    const marked = (await page.evaluate(() => window.workbench.panelState().story.marked)).sort();
    assert.ok(marked.includes('Edit1'), `the address is not marked: ${marked}`);
    assert.deepEqual(await markedOnPage(page), marked);
    // The desktop's mark, read back from the screen: the ground and black text on it.
    const shot = `${shots}/main-marked.png`;
    await page.locator('[data-window="TForm1"] .client').screenshot({ path: shot });
    const pictureOf = async (name) => {
        const file = `${shots}/marked-${name}.png`;
        await page.locator(`[data-name="${name}"]`).screenshot({ path: file });
        return file;
    };
    const edit1 = await pictureOf('Edit1');
    assert.ok(pixelsOf(edit1, '#FFEB7A') > 0.5 * (await page.locator('[data-name="Edit1"]')
        .evaluate((e) => e.offsetWidth * e.offsetHeight)), 'Edit1 is not on the mark\'s ground');
    assert.ok(pixelsOf(edit1, '#000000') > 0, 'no black text on the mark');
    const unmarked = (await page.evaluate(() => Object.keys(window.workbench.panelState().entries)))
        .find((name) => ['Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit13']
            .includes(name) && !marked.includes(name));
    if (unmarked) {
        assert.equal(pixelsOf(await pictureOf(unmarked), '#FFEB7A'), 0, `${unmarked} is marked`);
    }
    // Undo marks what it changed back.
    await page.keyboard.press('Control+Z');
    assert.deepEqual(await markedOnPage(page), marked);

    // F6: off, and off in the next session of this browser; on again.
    await page.keyboard.press('F6');
    assert.deepEqual(await markedOnPage(page), []);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.evaluate(() => window.workbench.panelState().story.marking), false);
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="mk0"]');
    await page.click('[data-name="takt"]');
    await page.click('[data-name="takt"]');
    assert.deepEqual(await markedOnPage(page), []);
    await page.keyboard.press('F6');
    assert.ok((await markedOnPage(page)).length > 0);
    assert.deepEqual(errors, []);
    await context.close();
});
