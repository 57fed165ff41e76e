// A long session in the browser edition, in headless Chromium: a loop of four words ticked
// N times through the bridge (no drawing between), then, each to the end of the next painted
// frame from the input event's time stamp:
//   - Ctrl+J, which opens the trace window on N lines;
//   - a click on "Такт" with the trace open (median of 15);
//   - Home (and Down past the row of dropped lines, where the trace has one) and Enter in the
//     trace's list: back to the state after its first line.
// The WebAssembly memory is read after the ticks. The baseline is the same page after 100
// ticks, in the same run. "The end of a frame" is a message posted from the frame's
// requestAnimationFrame callback: it runs once the frame has been painted.
//
//     node long_session_bench.mjs SITE CHROMIUM [N...]     (N: 100000 1000000 by default)
import { loopWork } from '../tests/web/loop_work.mjs';
import { launch, serve } from '../tests/web/site.mjs';

const [site, executablePath, ...counts] = process.argv.slice(2);
const sizes = [100, ...(counts.length > 0 ? counts.map(Number) : [100_000, 1_000_000])];
const ticks = 15;

// Runs in the page before its scripts: the end of the frame after each key and click.
function probe() {
    window.benchTimes = [];
    const afterPaint = (event) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.benchTimes.push(performance.now() - event.timeStamp);
        channel.port2.postMessage(0);
    });
    for (const type of ['click', 'keydown']) {
        window.addEventListener(type, afterPaint, true);
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => value.toFixed(1);

async function timed(page, act) {
    await page.evaluate(() => { window.benchTimes = []; });
    await act();
    await page.waitForFunction(() => window.benchTimes.length > 0, null, { timeout: 600_000 });
    return page.evaluate(() => window.benchTimes[0]);
}

async function session(browser, origin, n) {
    const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
    await context.addInitScript(probe);
    const page = await context.newPage();
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    const before = await page.evaluate(() => window.workbench.module.HEAPU8.length);
    await page.evaluate(({ text, n }) => {
        const workbench = window.workbench;
        workbench.openWork(new TextEncoder().encode(text), 'loop.mpw');
        workbench.userClick('vjp');
        workbench.userClick('mk0');
        for (let i = 0; i < n; ++i) {
            workbench.pressShortcut('Ctrl+T');
        }
        window.render();
    }, { text: loopWork, n });
    const after = await page.evaluate(() => window.workbench.module.HEAPU8.length);
    const open = await timed(page, () => page.keyboard.press('Control+KeyJ'));
    const tick = [];
    for (let i = 0; i < ticks; ++i) {
        tick.push(await timed(page, () => page.click('[data-name="takt"]')));
    }
    await page.focus('[data-window="TForm8"] [data-name="ListBox1"]');
    await page.keyboard.press('Home');
    // Past the row that says how many lines the story dropped, where it has one.
    const trace = await page.evaluate(() => window.workbench.panelState().story.trace);
    if (trace.rows > trace.lines) {
        await page.keyboard.press('ArrowDown');
    }
    const back = await timed(page, () => page.keyboard.press('Enter'));
    const state = await page.evaluate(() => window.workbench.panelState().story.trace);
    await context.close();
    return { open, tick: median(tick), back, before, after, lines: state.lines };
}

const server = await serve(site, { own: true });
const browser = await launch(executablePath);
try {
    console.log(`== long session, browser edition: headless Chromium ${browser.version()}, 1920×1080;` +
        ' each time to the end of the next painted frame');
    for (const n of sizes) {
        const r = await session(browser, server.origin, n);
        const name = n === sizes[0] ? `${n} ticks (baseline)` : `${n} ticks`;
        console.log(`  ${name}: Ctrl+J ${ms(r.open)} ms, "Такт" with the trace open ${ms(r.tick)} ms` +
            ` (median of ${ticks}), back to line 1 ${ms(r.back)} ms; WebAssembly memory` +
            ` ${ms(r.before / 2 ** 20)} → ${ms(r.after / 2 ** 20)} MB; the trace shows ${r.lines} lines` +
            ' after the return');
    }
} finally {
    await browser.close();
    server.close();
}
