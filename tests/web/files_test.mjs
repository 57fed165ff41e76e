// The page's files in headless Chromium, from the site's own server (web/serve.py): opening and
// saving real files through the file chooser and downloads (browsers without the File System
// Access API) and through file handles (with it), dropping a file, the examples by link and by
// the list, the caption, the leave-page prompt, the service worker offline, and the manifest.
//
//     node files_test.mjs SITE CHROMIUM
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test as nodeTest } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { launchArgs, openPage as openSitePage, serve, siteSession } from './site.mjs';

const [site, executablePath] = process.argv.slice(2);
const examples = JSON.parse(await readFile(`${site}/examples/index.json`, 'utf8'));
const title = 'Микропрограммный автомат — учебный стенд';

// A test that hangs (a prompt that never comes, a worker never ready) fails alone.
const test = (name, body) => nodeTest(name, { timeout: 60000 }, body);

const session = siteSession(site, executablePath, { own: true });
let folder;

before(async () => {
    folder = await mkdtemp(path.join(tmpdir(), 'workbench-files-'));
});

after(async () => {
    await rm(folder, { recursive: true, force: true });
});

// A page in a context of its own; withoutPickers: as a browser without the File System Access
// API, which opens through <input type=file> and saves by downloading.
async function openPage({ hash = '', withoutPickers = false } = {}) {
    const context = await session.browser.newContext({ acceptDownloads: true });
    if (withoutPickers) {
        await context.addInitScript(() => {
            delete window.showOpenFilePicker;
            delete window.showSaveFilePicker;
        });
    }
    const { page, errors } = await openSitePage(context, session.origin,
        { path: hash, consoleErrors: false });
    return { context, page, errors };
}

// The panel without its story: the history of steps is the session's, not the work's, as is
// how often the task's text was shown.
const panelText = (page) => page.evaluate(() => {
    const { story, ...panel } = window.workbench.panelState();
    delete panel.windows.TForm10.openCount;
    return JSON.stringify(panel);
});
// An edit as the student makes it: the constant RG A.
const edit = (page, entry, text) => page.evaluate(([e, t]) => {
    window.workbench.userEdit(e, t);
    window.render();
}, [entry, text]);
const messageText = (page) => page.locator('[data-name="fileMessage"] pre').textContent();

// Opens a file through the page's chooser: act (a key or a click) must show it. The driver is
// asked to catch the chooser and the page is reached once before act, so that the request is
// in place when the chooser shows; on a loaded machine a key can still miss a page that does
// not yet have the keyboard, so act is tried once more before the test fails.
async function choose(page, act, file) {
    for (let attempt = 0; ; ++attempt) {
        const chosen = page.waitForEvent('filechooser', { timeout: 10000 });
        await page.evaluate(() => 0);
        await act();
        try {
            await (await chosen).setFiles(file);
            return;
        } catch (error) {
            if (attempt > 0 || error.name !== 'TimeoutError') {
                throw error;
            }
        }
    }
}

test('without file handles: a file opened through the chooser, changed, saved as a download', async () => {
    const { context, page, errors } = await openPage({ withoutPickers: true });
    assert.equal(await page.title(), `${title}`);
    const original = await readFile(`${site}/examples/sum.mpw`);
    const file = path.join(folder, 'mine.mpw');
    await writeFile(file, original);

    await choose(page, () => page.keyboard.press('Control+O'), file);
    await page.waitForFunction((t) => document.title === `mine.mpw — ${t}`, title);

    await edit(page, 'Edit25', '00000111');
    assert.equal(await page.title(), `mine.mpw* — ${title}`);

    const downloaded = page.waitForEvent('download');
    await page.keyboard.press('Control+S');
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), 'mine.mpw');
    const saved = await readFile(await download.path());
    assert.equal(saved.toString(), await page.evaluate(() => window.workbench.takeWork()));
    assert.match(saved.toString(), /^constant A 00000111/m);
    // What the author wrote is kept: only the changed statement's line differs.
    const lines = (text) => text.toString().split('\n').filter((line) => !line.startsWith('constant A'));
    assert.deepEqual(lines(saved), lines(original));
    assert.equal(await page.title(), `mine.mpw — ${title}`);

    // The saved file opened in a fresh page gives the same panel.
    const panel = await panelText(page);
    const again = await openPage({ withoutPickers: true });
    await writeFile(path.join(folder, 'saved.mpw'), saved);
    await choose(again.page, () => again.page.click('[data-name="open"]'),
        path.join(folder, 'saved.mpw'));
    await again.page.waitForFunction((t) => document.title === `saved.mpw — ${t}`, title);
    await again.page.evaluate(() => window.workbench.userEdit('Edit25', '00000111'));
    assert.equal(await panelText(again.page), panel);
    assert.deepEqual(errors, []);
    await again.context.close();
    await context.close();
});

test('a file whose comment holds a NUL byte is saved whole', async () => {
    const { context, page, errors } = await openPage({ withoutPickers: true });
    const text = '# before\0after\nformat microprogram-workbench 1\nconstant A 00000101\n' +
        'word 0 0 111111 000 00000000 00000000   # (СТОП)\n';
    const file = path.join(folder, 'nul.mpw');
    await writeFile(file, text);
    await choose(page, () => page.keyboard.press('Control+O'), file);
    await page.waitForFunction((t) => document.title === `nul.mpw — ${t}`, title);
    await edit(page, 'Edit25', '00000111');
    assert.equal(await page.title(), `nul.mpw* — ${title}`);

    const downloaded = page.waitForEvent('download');
    await page.keyboard.press('Control+S');
    const saved = await readFile(await (await downloaded).path(), 'utf8');
    assert.equal(saved, text.replace('constant A 00000101', 'constant A 00000111'));
    assert.equal(await page.title(), `nul.mpw — ${title}`);
    assert.deepEqual(errors, []);
    await context.close();
});

// A file of one byte over the core's 1 MiB is refused whole: cut to 1 MiB it would open.
const largeWork = (() => {
    const size = 1024 * 1024 + 1;
    let text = 'format microprogram-workbench 1\nword 0 0 000001 000 00000001 00000000\n';
    const line = '# a comment line to make the file larger than the core takes\n';
    while (text.length + line.length <= size) {
        text += line;
    }
    return text + '#'.repeat(size - text.length - 1) + '\n';
})();

test('a broken file, and one over 1 MiB, are refused with the desktop\'s message; the work and caption stay', async () => {
    for (const [name, text, reason] of [
        ['broken.mpw', 'format microprogram-workbench 1\nword 0 2\n', /^broken\.mpw:2: \S/],
        ['large.mpw', largeWork, /^large\.mpw: файл больше 1 МБ$/],
    ]) {
        const { context, page } = await openPage({ withoutPickers: true });
        const file = path.join(folder, name);
        await writeFile(file, text);
        const before = await panelText(page);
        await choose(page, () => page.keyboard.press('Control+O'), file);
        await page.waitForSelector('[data-name="fileMessage"][open]');
        const [head, because] = (await messageText(page)).split('\n\n');
        assert.equal(head, `Файл «${name}» не открыт, работа не изменилась.`);
        assert.match(because, reason);
        assert.equal(await panelText(page), before, name);
        assert.equal(await page.title(), title, name);
        await context.close();
    }
});

// File handles from the origin's private file system: real handles, as the pickers give them,
// the pickers answered by the test.
async function withHandles(page) {
    await page.evaluate(async () => {
        const root = await navigator.storage.getDirectory();
        window.pickerCalls = [];
        window.showOpenFilePicker = async () => [await root.getFileHandle('held.mpw')];
        window.showSaveFilePicker = async (options) => {
            window.pickerCalls.push(options.suggestedName);
            return root.getFileHandle('other.mpw', { create: true });
        };
    });
}
const privateFile = (page, name) => page.evaluate(async (n) => {
    const root = await navigator.storage.getDirectory();
    return (await (await root.getFileHandle(n)).getFile()).text();
}, name);

test('with file handles: Ctrl+S writes back to the opened file, Save as to the one named', async () => {
    const { context, page, errors } = await openPage();
    const original = (await readFile(`${site}/examples/copy.mpw`)).toString();
    await page.evaluate(async (text) => {
        const root = await navigator.storage.getDirectory();
        const stream = await (await root.getFileHandle('held.mpw', { create: true })).createWritable();
        await stream.write(text);
        await stream.close();
    }, original);
    await withHandles(page);

    await page.keyboard.press('Control+O');
    await page.waitForFunction((t) => document.title === `held.mpw — ${t}`, title);
    await edit(page, 'Edit25', '00001000');
    assert.equal(await page.title(), `held.mpw* — ${title}`);
    await page.keyboard.press('Control+S');
    await page.waitForFunction((t) => document.title === `held.mpw — ${t}`, title);
    const written = await privateFile(page, 'held.mpw');
    assert.match(written, /^constant A 00001000/m);
    assert.equal(written, await page.evaluate(() => window.workbench.takeWork()));
    assert.deepEqual(await page.evaluate(() => window.pickerCalls), []); // no name was asked

    await edit(page, 'Edit25', '00001001');
    await page.keyboard.press('Control+Shift+S');
    await page.waitForFunction((t) => document.title === `other.mpw — ${t}`, title);
    assert.deepEqual(await page.evaluate(() => window.pickerCalls), ['held.mpw']);
    assert.match(await privateFile(page, 'other.mpw'), /^constant A 00001001/m);
    assert.match(await privateFile(page, 'held.mpw'), /^constant A 00001000/m);
    assert.deepEqual(errors, []);
    await context.close();
});

test('each example opens by link and by the list as new work, and the first save asks a name', async () => {
    const { context, page, errors } = await openPage();
    const worked = ['copy', 'larger', 'multiply', 'ones', 'sum', 'swap'];
    // The assignments after them, by their folder, named without it as the desktop names them.
    assert.deepEqual(examples, [...worked, ...worked.map((name) => `tasks/${name}`)]);
    const caption = (name) => `Новая работа по примеру ${name.replace('tasks/', '')}.mpw — ${title}`;
    for (const name of examples) {
        // The panel an example gives, opened straight through the core in a fresh page.
        const fresh = await openPage();
        await fresh.page.evaluate(async (n) => {
            const bytes = new Uint8Array(await (await fetch(`examples/${n}.mpw`)).arrayBuffer());
            window.workbench.openWork(bytes, `${n.replace('tasks/', '')}.mpw`);
        }, name);
        const expected = await panelText(fresh.page);
        await fresh.context.close();

        const linked = await openPage({ hash: `#example=${name}` });
        await linked.page.waitForFunction((c) => document.title === c, caption(name));
        assert.equal(await panelText(linked.page), expected, name);
        await linked.context.close();

        await page.click(`[data-name="example-${name}"]`);
        await page.waitForFunction((c) => document.title === c, caption(name));
        assert.equal(await panelText(page), expected, name);
    }
    // A link followed within the page opens its example too.
    await page.evaluate(() => { window.location.hash = '#example=sum'; });
    await page.waitForFunction((c) => document.title === c, caption('sum'));

    await withHandles(page);
    await edit(page, 'Edit25', '00000001');
    assert.equal(await page.title(), `Новая работа по примеру sum.mpw* — ${title}`);
    await page.keyboard.press('Control+S');
    await page.waitForFunction((t) => document.title === `other.mpw — ${t}`, title);
    assert.deepEqual(await page.evaluate(() => window.pickerCalls), ['sum.mpw']);
    // The example on the site is as it was.
    assert.equal(await page.evaluate(async () => (await fetch('examples/sum.mpw')).text()),
        (await readFile(`${site}/examples/sum.mpw`)).toString());

    const unknown = await openPage({ hash: '#example=nothing' });
    await unknown.page.waitForSelector('[data-name="fileMessage"][open]');
    assert.equal(await messageText(unknown.page),
        'Файл «nothing.mpw» не открыт, работа не изменилась.\n\nтакого примера нет');
    assert.equal(await unknown.page.title(), title);
    await unknown.context.close();
    assert.deepEqual(errors, []);
    await context.close();
});

test('a file dropped on the page opens; two at once do not', async () => {
    const { context, page } = await openPage();
    const text = (await readFile(`${site}/examples/swap.mpw`)).toString();
    const drop = (names) => page.evaluate(([t, n]) => {
        const transfer = new DataTransfer();
        for (const name of n) {
            transfer.items.add(new File([t], name));
        }
        document.body.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, [text, names]);
    // Every title the page shows from here on: the one file dropped after the two opens, and
    // by then the two would have opened had they been taken, as drops are taken in turn.
    await page.evaluate(() => {
        window.titlesShown = [];
        new MutationObserver(() => window.titlesShown.push(document.title)).observe(
            document.querySelector('title'), { childList: true, characterData: true, subtree: true });
    });
    await drop(['one.mpw', 'two.mpw']);
    await drop(['dropped.mpw']);
    await page.waitForFunction((t) => document.title === `dropped.mpw — ${t}`, title);
    const shown = await page.evaluate(() => window.titlesShown);
    assert.deepEqual(shown.filter((t) => /^(one|two)\.mpw/.test(t)), []);
    await context.close();
});

// Changed work is replaced only after "Сохранить изменения в …?" (SaveQuestion): an example's
// button, a link, a dropped file and Ctrl+O alike, answered by keys and by a click.
test('changed work is replaced only after the save question', async () => {
    const { context, page, errors } = await openPage({ hash: '#example=sum', withoutPickers: true });
    await page.waitForFunction(() => document.title.startsWith('Новая работа по примеру sum.mpw'));
    const question = '[data-window="SaveQuestion"]';
    const asked = async (text) => {
        await page.waitForSelector(`${question}:not([hidden])`);
        assert.equal(await page.locator(`${question} [data-name="Label1"]`).textContent(), text);
        assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Save');
    };
    const gone = () => page.waitForSelector(`${question}[hidden]`, { state: 'attached' });
    const focused = () => page.evaluate(() => document.activeElement.dataset.name);

    // The work is its example's: replaced at once.
    await page.click('[data-name="example-swap"]');
    await page.waitForFunction(() => document.title.startsWith('Новая работа по примеру swap.mpw'));
    // Changed: the example's button asks, and Escape ("Отмена") keeps everything as it was.
    await edit(page, 'Edit25', '00000001');
    const entries = () => page.evaluate(() => JSON.stringify(window.workbench.panelState().entries));
    const before = await entries();
    await page.click('[data-name="example-sum"]');
    await asked('Сохранить изменения в новой работе по примеру swap.mpw?');
    await page.keyboard.press('Escape');
    await gone();
    assert.equal(await entries(), before);
    assert.equal(await page.title(), `Новая работа по примеру swap.mpw* — ${title}`);
    // A link that changes the address asks; Tab to "Не сохранять", Enter: replaced.
    await page.evaluate(() => { window.location.hash = '#example=tasks/sum'; });
    await asked('Сохранить изменения в новой работе по примеру swap.mpw?');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'DontSave');
    await page.keyboard.press('Enter');
    await page.waitForFunction((t) => document.title === `Новая работа по примеру sum.mpw — ${t}`, title);
    // A dropped file asks; Enter: "Сохранить" saves first (a new name, here a download), then
    // the file opens.
    await edit(page, 'Edit25', '00000011');
    await page.evaluate((t) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([t], 'dropped.mpw'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, (await readFile(`${site}/examples/swap.mpw`)).toString());
    await asked('Сохранить изменения в новой работе по примеру sum.mpw?');
    const downloaded = page.waitForEvent('download');
    await page.keyboard.press('Enter');
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), 'sum.mpw');
    assert.match(await readFile(await download.path(), 'utf8'), /^constant A 00000011/m);
    await page.waitForFunction((t) => document.title === `dropped.mpw — ${t}`, title);
    // Ctrl+O: the file chosen, then asked; a click on "Отмена" keeps the work.
    await edit(page, 'Edit25', '00000111');
    const file = path.join(folder, 'chosen.mpw');
    await writeFile(file, await readFile(`${site}/examples/copy.mpw`));
    await choose(page, () => page.keyboard.press('Control+O'), file);
    await asked('Сохранить изменения в dropped.mpw?');
    await page.click(`${question} [data-name="Cancel"]`);
    await gone();
    assert.equal(await page.title(), `dropped.mpw* — ${title}`);
    assert.equal(await page.evaluate(() => window.workbench.panelState().entries.Edit25.text), '00000111');
    assert.deepEqual(errors, []);
    await context.close();
});

test('closing the tab asks through the browser\'s prompt only while the work differs', async () => {
    const { context, page } = await openPage({ hash: '#example=sum' });
    await page.waitForFunction(() => document.title.startsWith('Новая работа'));
    await page.mouse.click(5, 5); // the prompt needs the student to have touched the page
    const prompts = [];
    page.on('dialog', (dialog) => {
        prompts.push(dialog.type());
        dialog.dismiss(); // stay on the page
    });
    // The tab closes, or the prompt comes first and keeps it open.
    const closedOrAsked = new Promise((resolve) => {
        page.once('close', resolve);
        page.once('dialog', resolve);
    });
    await page.close({ runBeforeUnload: true });
    await closedOrAsked;
    assert.deepEqual(prompts, []);
    assert.equal(page.isClosed(), true);

    const changed = await context.newPage();
    await changed.goto(`${session.origin}/#example=sum`);
    await changed.waitForFunction(() => document.title.startsWith('Новая работа'));
    await changed.mouse.click(5, 5);
    await edit(changed, 'Edit25', '00000001');
    const asked = new Promise((resolve) => changed.once('dialog', (dialog) => {
        resolve(dialog.type());
        dialog.dismiss();
    }));
    await changed.close({ runBeforeUnload: true });
    assert.equal(await asked, 'beforeunload');
    assert.equal(changed.isClosed(), false); // dismissed: the work is still there
    assert.equal(await changed.title(), `Новая работа по примеру sum.mpw* — ${title}`);
    await context.close();
});

test('after one visit the page opens and works without a network', async () => {
    const { context, page } = await openPage();
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) =>
                navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
    await context.setOffline(true);
    const offline = await context.newPage();
    const errors = [];
    offline.on('pageerror', (error) => errors.push(error.message));
    const failed = [];
    offline.on('requestfailed', (request) => failed.push(request.url()));
    await offline.goto(`${session.origin}/?from=home#example=sum`);
    await offline.waitForSelector('body[data-ready="true"]');
    await offline.waitForFunction(() => document.title.startsWith('Новая работа по примеру sum.mpw'));
    const registers = await offline.evaluate(() => {
        for (const control of ['vjp', 'mk0', 'auto']) {
            window.workbench.userClick(control);
        }
        return window.workbench.panelState().entries.Edit2.text;
    });
    assert.equal(registers, '39');
    // Every file of the site came from the worker's cache.
    const cached = await offline.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((name) => name.startsWith('workbench-')));
        return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    for (const file of ['/index.html', '/main.js', '/bridge.js', '/files.js', '/workbench.js',
        '/workbench.wasm', '/manifest.webmanifest', '/icons/workbench-192.png', '/examples/sum.mpw']) {
        assert.ok(cached.includes(file), file);
    }
    assert.deepEqual(failed, []);
    assert.deepEqual(errors, []);
    await context.close();
});

// A new build put on the server while a student's browser keeps the old one: the next visit
// shows the new build, not the one after it.
test('the visit after a new build shows the new build', async () => {
    const copy = await mkdtemp(path.join(tmpdir(), 'workbench-site-'));
    await cp(site, copy, { recursive: true });
    const server = await serve(copy, { own: true });
    const context = await session.browser.newContext();
    try {
        const { page } = await openSitePage(context, server.origin);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((resolve) =>
                    navigator.serviceWorker.addEventListener('controllerchange', resolve));
            }
        });
        // The new build: another page and so another version of the worker.
        const index = path.join(copy, 'index.html');
        await writeFile(index, (await readFile(index, 'utf8'))
            .replace('<head>', '<head><meta name="build" content="next">'));
        await rm(`${index}.gz`, { force: true });
        const worker = path.join(copy, 'sw.js');
        await writeFile(worker, (await readFile(worker, 'utf8'))
            .replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
        await rm(`${worker}.gz`, { force: true });
        // Later than the copy by more than the second a server's dates count in.
        const later = new Date(Date.now() + 10000);
        await utimes(index, later, later);
        await utimes(worker, later, later);
        const { page: next } = await openSitePage(context, server.origin);
        assert.equal(await next.locator('meta[name="build"]').count(), 1);
    } finally {
        await context.close();
        server.close();
        await rm(copy, { recursive: true, force: true });
    }
});

// A PNG's width and height, from its header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

test('the manifest is valid, its icons are the sizes it says, and the page is installable', async () => {
    const manifest = JSON.parse(await readFile(`${site}/manifest.webmanifest`, 'utf8'));
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.lang, 'ru');
    for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
        const [width, height] = pngSize(await readFile(`${site}/${icon.src}`));
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));

    // Chromium's own reading of it, in a profile of its own (a private window is never
    // installable).
    const profile = await mkdtemp(path.join(tmpdir(), 'workbench-profile-'));
    const context = await chromium.launchPersistentContext(profile,
        { executablePath, headless: true, args: launchArgs });
    try {
        const page = await context.newPage();
        await page.goto(`${session.origin}/`);
        await page.waitForSelector('body[data-ready="true"]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        const read = await cdp.send('Page.getAppManifest');
        assert.deepEqual(read.errors, []);
        assert.equal(read.url, `${session.origin}/manifest.webmanifest`);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
    } finally {
        await context.close();
        await rm(profile, { recursive: true, force: true });
    }
});

test('the server sends the module as application/wasm, and gzip copies where accepted', async () => {
    const plain = await readFile(`${site}/workbench.wasm`);
    for (const [file, type] of [['workbench.wasm', 'application/wasm'],
        ['manifest.webmanifest', 'application/manifest+json'], ['main.js', 'text/javascript']]) {
        const response = await fetch(`${session.origin}/${file}`);
        assert.equal(response.headers.get('content-type'), type, file);
    }
    // node's fetch asks for gzip and unpacks it; the bytes sent are the .gz copy.
    const raw = await new Promise((resolve, reject) => {
        import('node:http').then(({ get }) => get(`${session.origin}/workbench.wasm`,
            { headers: { 'Accept-Encoding': 'gzip, br' } }, (response) => {
                const chunks = [];
                response.on('data', (chunk) => chunks.push(chunk));
                response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
            }).on('error', reject));
    });
    assert.equal(raw.headers['content-encoding'], 'gzip');
    assert.ok(raw.body.length < plain.length / 2);
    assert.deepEqual(gunzipSync(raw.body), plain);
});
