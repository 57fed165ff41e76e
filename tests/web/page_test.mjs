// The page in headless Chromium from a local server: the module loads as a page loads it, and a
// student's first session gives what microprogram-run gives for the same file.
//
//     node page_test.mjs SITE CHROMIUM RUNNER
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { test } from 'node:test';
import { openPage as openSitePage, serve, siteSession } from './site.mjs';

const [site, executablePath, runner] = process.argv.slice(2);
const examples = ['copy', 'larger', 'multiply', 'ones', 'sum', 'swap'];

const session = siteSession(site, executablePath);
const openPage = () => openSitePage(session.browser, session.origin);

test('the server sends the module as application/wasm', async () => {
    const response = await fetch(`${session.origin}/workbench.wasm`);
    assert.equal(response.headers.get('content-type'), 'application/wasm');
    assert.match((await fetch(`${session.origin}/bridge.js`)).headers.get('content-type'),
        /^text\/javascript/);
});

test('sum.mpw opened through the bridge and run automatically leaves RG A at 39', async () => {
    const { page, errors } = await openPage();
    const result = await page.evaluate(async () => {
        const bytes = new Uint8Array(await (await fetch('examples/sum.mpw')).arrayBuffer());
        const opened = window.workbench.openWork(bytes, 'sum.mpw');
        for (const control of ['vjp', 'mk0', 'auto']) {
            window.workbench.userClick(control);
        }
        window.render();
        return { opened, panel: window.workbench.panelState() };
    });
    assert.deepEqual(result.opened, { opened: true });
    assert.equal(result.panel.controls.vjp.ticked, true);
    assert.equal(result.panel.controls.mk0.ticked, true);
    assert.equal(result.panel.entries.Edit2.text, '39');
    // The main window shows what the core said.
    assert.equal(await page.inputValue('[data-name="Edit2"]'), '39');
    assert.deepEqual(errors, []);
    await page.close();
});

// The registers' decimal views after "Автомат", from the page and from the grader's report.
const views = { A: 'Edit2', B: 'Edit3', C: 'Edit4', CT1: 'Edit5', CT2: 'Edit6' };

function runnerRegisters(example) {
    // An example carries no checks, which the grader counts as a failure (status 1); its report
    // of the run is whole either way.
    const ran = spawnSync(runner, [`${site}/examples/${example}.mpw`], { encoding: 'utf8' });
    assert.ok(ran.status === 0 || ran.status === 1, ran.stderr);
    const report = ran.stdout;
    return Object.fromEntries(Object.keys(views).map((register) =>
        [register, new RegExp(`^  ${register} +[01]+ +(\\d+)$`, 'm').exec(report)[1]]));
}

test('each example run in the page leaves the registers microprogram-run reports', async () => {
    const { page } = await openPage();
    for (const example of examples) {
        const panel = await page.evaluate(async (name) => {
            const workbench = window.workbench;
            const bytes = new Uint8Array(await (await fetch(`examples/${name}.mpw`)).arrayBuffer());
            workbench.openWork(bytes, `${name}.mpw`);
            workbench.userClick('vjp');
            workbench.userClick('mk0');
            workbench.userClick('auto');
            return workbench.panelState();
        }, example);
        const registers = Object.fromEntries(Object.entries(views).map(([register, entry]) =>
            [register, panel.entries[entry].text]));
        assert.deepEqual(registers, runnerRegisters(example), example);
    }
    await page.close();
});

test('a broken file is refused with its line, and the panel stays as it was', async () => {
    const { page } = await openPage();
    const result = await page.evaluate(() => {
        const before = window.workbench.panelStateText();
        const opened = window.workbench.openWork('format microprogram-workbench 1\nword 0 2\n',
            'broken.mpw');
        return { opened, same: window.workbench.panelStateText() === before };
    });
    assert.equal(result.opened.opened, false);
    assert.match(result.opened.reason, /^broken\.mpw:2: /);
    assert.equal(result.same, true);
    await page.close();
});

// What a page that cannot start shows instead of an empty desktop.
async function unloadedMessage(page) {
    const message = page.locator('#unloaded');
    await message.waitFor({ state: 'visible' });
    return { text: await message.textContent(), ready: await page.evaluate(() => document.body.dataset.ready) };
}

function assertUnloaded({ text, ready }, what) {
    assert.match(text, /^Стенд не загрузился: /, what);
    assert.match(text, /file:\/\//, what);
    assert.match(text, /cp -rL/, what);
    assert.equal(ready, undefined, what);
}

test('a site missing its module, a face or a script says in Russian that the page did not load', async () => {
    // A copied folder that lost a file, as `cp -r` of the installed folder loses the faces.
    const missing = [
        ['the module', 'workbench.wasm'],
        ["the module's script", 'workbench.js'],
        ['a face', 'fonts/LiberationMono-Regular.ttf'],
        ['a script of the page', 'render.js'],
    ];
    for (const [what, file] of missing) {
        const copy = mkdtempSync(join(tmpdir(), 'workbench-unloaded-'));
        cpSync(site, copy, { recursive: true });
        rmSync(join(copy, file));
        const server = await serve(copy);
        const context = await session.browser.newContext();
        const page = await context.newPage();
        await page.goto(`${server.origin}/`);
        assertUnloaded(await unloadedMessage(page), what);
        await context.close();
        server.close();
        rmSync(copy, { recursive: true });
    }
});

test('the page opened as a file says so too', async () => {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    await page.goto(`file://${site}/index.html`);
    assertUnloaded(await unloadedMessage(page), 'file://');
    await context.close();
});

test('the module sent under another type than application/wasm still starts, compiled from its bytes', async () => {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
    const server = createServer((request, response) => {
        const name = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
        try {
            const body = readFileSync(join(site, name));
            response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const context = await session.browser.newContext();
    const page = await context.newPage();
    const warnings = [];
    page.on('console', (message) => warnings.push(message.text()));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-ready="true"]');
    assert.ok(warnings.some((text) => text.includes('falling back to ArrayBuffer instantiation')),
        warnings.join('\n'));
    assert.equal(await page.isVisible('#unloaded'), false);
    await context.close();
    server.close();
});
