// The browser edition's size and speed, in headless Chromium from a local server (web/serve.py,
// which sends the gzip copies the build makes), every load in a fresh context: a cold cache.
//
//   - everything the page loads: the bytes sent (headers and gzip bodies) and unpacked, with the
//     service worker kept out; and with it, once it has copied the whole site;
//   - load to the first drawn main window: from the start of the navigation to the end of the
//     first frame painted after the page says it is ready (body[data-ready], set after its first
//     render), beside an empty page's start to the end of its first frame, on the same server;
//   - a click on "Такт" and on "Автомат" (after "Сброс", so that each runs the whole sample) to
//     the end of the next painted frame, from the input event's time stamp.
// "The end of a frame" is a message posted from the frame's requestAnimationFrame callback: it
// runs once the frame has been painted.
//
//     node web_bench.mjs SITE CHROMIUM
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve } from '../tests/web/site.mjs';

const [site, executablePath] = process.argv.slice(2);
const loads = 15;
const clicks = 31;

// Runs in the page before its scripts: the end of the first frame after `ready`, and of the
// frame after each click.
function probe() {
    const afterPaint = (then) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => then(performance.now());
        channel.port2.postMessage(0);
    });
    window.benchClicks = [];
    window.addEventListener('click', (event) => {
        afterPaint((end) => window.benchClicks.push(end - event.timeStamp));
    }, true);
    window.benchDrawn = new Promise((resolve) => {
        const ready = () => document.body?.dataset.ready === 'true' ||
            (document.body?.dataset.empty === 'true' && document.readyState !== 'loading');
        const check = () => {
            if (ready()) {
                observer.disconnect();
                afterPaint(resolve);
                return true;
            }
            return false;
        };
        const observer = new MutationObserver(check);
        observer.observe(document, { subtree: true, attributes: true, childList: true });
        document.addEventListener('DOMContentLoaded', check);
    });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const least = (values) => Math.min(...values);
const most = (values) => Math.max(...values);
const ms = (value) => value.toFixed(2);
const kb = (bytes) => (bytes / 1024).toFixed(1);

// Resolves once the service worker has copied the whole site, every request of its copying has
// been reported here as finished, and no request is in flight: the worker is active once its
// cache is full, but the requests' ends reach this side on their own.
async function workerCopied(page, traffic) {
    const copied = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const name = (await caches.keys()).find((key) => key.startsWith('workbench-'));
        return (await (await caches.open(name)).keys()).map((request) => request.url);
    });
    const reported = () => {
        const urls = new Set(traffic.finished.filter((r) => r.serviceWorker() !== null)
            .map((r) => r.url()));
        return traffic.pending === 0 && copied.every((url) => urls.has(url));
    };
    await new Promise((resolve, reject) => {
        const timer = setTimeout(() =>
            reject(new Error('the service worker\'s copying was not reported within a minute')), 60_000);
        traffic.changed = () => {
            if (reported()) {
                clearTimeout(timer);
                resolve();
            }
        };
        traffic.changed();
    });
}

async function load(browser, url, options = {}) {
    const context = await browser.newContext({ serviceWorkers: options.worker ? 'allow' : 'block' });
    await context.addInitScript(probe);
    const page = await context.newPage();
    // The requests finished and those in flight; changed is called after each change.
    const traffic = { finished: [], pending: 0, changed: () => {} };
    context.on('request', () => ++traffic.pending);
    context.on('requestfinished', (request) => {
        --traffic.pending;
        traffic.finished.push(request);
        traffic.changed();
    });
    context.on('requestfailed', () => {
        --traffic.pending;
        traffic.changed();
    });
    await page.goto(url);
    const drawn = await page.evaluate(() => window.benchDrawn);
    if (options.worker) {
        await workerCopied(page, traffic);
    }
    const requests = traffic.finished;
    let sent = 0;
    let unpacked = 0;
    for (const request of requests) {
        const sizes = await request.sizes();
        sent += sizes.responseHeadersSize + sizes.responseBodySize;
        unpacked += (await (await request.response())?.body())?.length ?? 0;
    }
    return { context, page, drawn, files: requests.length, sent, unpacked };
}

const work = await mkdtemp(path.join(tmpdir(), 'workbench-web-bench-'));
await writeFile(path.join(work, 'index.html'),
    '<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>-</title></head>' +
    '<body data-empty="true"></body></html>\n');
const page = await serve(site, { own: true });
const empty = await serve(work, { own: true });
const browser = await launch(executablePath);
try {
    const version = browser.version();
    // Loads of the page and of the empty page, in turn.
    const pageTimes = [];
    const emptyTimes = [];
    let sizes;
    for (let i = 0; i < loads; ++i) {
        const loaded = await load(browser, `${page.origin}/`);
        pageTimes.push(loaded.drawn);
        sizes ??= loaded;
        await loaded.context.close();
        const bare = await load(browser, `${empty.origin}/`);
        emptyTimes.push(bare.drawn);
        await bare.context.close();
    }
    const withWorker = await load(browser, `${page.origin}/`, { worker: true });
    await withWorker.context.close();

    // Clicks, through the page's own button where it draws one.
    const clicked = await load(browser, `${page.origin}/`);
    const p = clicked.page;
    const drawnButtons = await p.evaluate(() => document.querySelector('[data-name="takt"]') !== null);
    await p.evaluate(async () => {
        const bytes = new Uint8Array(await (await fetch('examples/sum.mpw')).arrayBuffer());
        window.workbench.openWork(bytes, 'sum.mpw');
        window.workbench.userClick('vjp');
        window.workbench.userClick('mk0');
        window.render();
        if (document.querySelector('[data-name="takt"]') === null) {
            // The placeholder page draws no buttons: stand-ins that do what a drawn one does.
            for (const name of ['takt', 'auto', 'sb']) {
                const button = document.createElement('button');
                button.dataset.name = name;
                button.textContent = name;
                button.onclick = () => { window.workbench.userClick(name); window.render(); };
                document.body.prepend(button);
            }
        }
    });
    const timeClicks = async (name, before) => {
        const times = [];
        for (let i = 0; i < clicks; ++i) {
            if (before) {
                await p.click(`[data-name="${before}"]`);
            }
            await p.evaluate(() => { window.benchClicks = []; });
            await p.click(`[data-name="${name}"]`);
            await p.waitForFunction(() => window.benchClicks.length > 0);
            times.push(await p.evaluate(() => window.benchClicks[0]));
        }
        return times;
    };
    // After "Сброс" too, so that every tick performs the sample's first word.
    const takt = await timeClicks('takt', 'sb');
    const auto = await timeClicks('auto', 'sb');
    const rg = await p.evaluate(() => window.workbench.panelState().entries.Edit2.text);
    await clicked.context.close();
    if (rg !== '39') {
        throw new Error(`"Автомат" left RG A at ${rg}, not 39`);
    }

    const pageLoad = median(pageTimes);
    const emptyLoad = median(emptyTimes);
    console.log(`== browser edition: headless Chromium ${version}, web/serve.py on 127.0.0.1` +
        ' (gzip -9 copies), a fresh context for every load (cold cache)');
    console.log(`everything the page loads: ${sizes.files} files, ${kb(sizes.sent)} KB sent` +
        ` (gzip bodies and headers), ${kb(sizes.unpacked)} KB unpacked (limit 1024 KB sent)`);
    console.log(`with the service worker's copy of the whole site: ${withWorker.files} requests,` +
        ` ${kb(withWorker.sent)} KB sent, ${kb(withWorker.unpacked)} KB unpacked`);
    console.log(`load to the first drawn main window, median of ${loads} (least, greatest):` +
        ` ${ms(pageLoad)} ms (${ms(least(pageTimes))}, ${ms(most(pageTimes))}) (limit 500 ms)`);
    console.log(`  an empty page on the same server: ${ms(emptyLoad)} ms` +
        ` (${ms(least(emptyTimes))}, ${ms(most(emptyTimes))}); the page ${(pageLoad / emptyLoad).toFixed(2)} times it`);
    const through = drawnButtons ? 'the page\'s button' : 'a stand-in button calling the bridge and render()';
    console.log(`click to the next painted frame, through ${through}, median of ${clicks}` +
        ' (least, greatest; limit 16 ms):');
    console.log(`  "Такт"              ${ms(median(takt))} ms (${ms(least(takt))}, ${ms(most(takt))})`);
    console.log(`  "Автомат" (the sample, after "Сброс") ${ms(median(auto))} ms (${ms(least(auto))}, ${ms(most(auto))})`);
} finally {
    await browser.close();
    page.close();
    empty.close();
    await rm(work, { recursive: true, force: true });
}
