// What the page's tests share: the built site served on 127.0.0.1, headless Chromium started
// alike for all of them, and a page of the site loaded up to its ready mark with the errors it
// reports.
import { spawn } from 'node:child_process';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

// Python's plain file server, or with own the site's own (web/serve.py: the module's type, gzip
// copies); resolves once the server names its port.
export function serve(site, { own = false } = {}) {
    const command = own
        ? [new URL('../../web/serve.py', import.meta.url).pathname, site, '0']
        : ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site];
    return new Promise((resolve, reject) => {
        const server = spawn('python3', command,
            { stdio: ['ignore', 'pipe', own ? 'inherit' : 'ignore'] });
        server.on('error', reject);
        server.stdout.on('data', (chunk) => {
            const port = /port (\d+)/.exec(chunk.toString())?.[1];
            if (port) {
                resolve({ origin: `http://127.0.0.1:${port}`, close: () => server.kill() });
            }
        });
    });
}

// Playwright gives the browser a fresh profile (--user-data-dir) and adds --no-sandbox, which a
// browser run as root needs; its own browser download is not used.
export const launchArgs = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const launch = (executablePath) =>
    chromium.launch({ executablePath, headless: true, args: launchArgs });

// One server and one browser for a whole test file: the returned object's origin and browser
// are set before its first test and closed after its last.
export function siteSession(site, executablePath, options = {}) {
    const session = { origin: null, browser: null };
    let server = null;
    before(async () => {
        server = await serve(site, options);
        session.origin = server.origin;
        session.browser = await launch(executablePath);
    });
    after(async () => {
        await session.browser?.close();
        server?.close();
    });
    return session;
}

// A fresh page of the site at path, from target (a browser or a browser context), once the page
// says it is ready. errors collects the page's uncaught errors and, with consoleErrors, what it
// logs as errors.
export async function openPage(target, origin,
    { path = '', viewport = undefined, consoleErrors = true } = {}) {
    const page = await target.newPage(viewport ? { viewport } : {});
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    if (consoleErrors) {
        page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    }
    await page.goto(`${origin}/${path}`);
    await page.waitForSelector('body[data-ready="true"]');
    return { page, errors };
}

// A work's text opened into the page as a file of that name is opened, and drawn; the bridge's
// answer.
export const openWorkText = (page, text, name) => page.evaluate(([t, n]) => {
    const opened = window.workbench.openWork(t, n);
    window.render();
    return opened;
}, [text, name]);

// A work whose first word has MO 30, which names no microoperation: "Автомат" stops on it.
export const badCommandWork = 'format microprogram-workbench 1\nword 0 0 011110 000 00000001 00000000\n';
