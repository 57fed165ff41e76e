// The command menu of a right-click on the main window's background: every command of the key
// table with its keys, and an item does what its key does.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { test } from 'node:test';
import { chromium } from 'playwright-core';

const [site, executable] = process.argv.slice(2);

// The site on a free port of the loopback, as the other page tests serve it.
async function serve(directory) {
    let server;
    const origin = await new Promise((resolve, reject) => {
        server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
            '--directory', directory], { stdio: ['ignore', 'pipe', 'ignore'] });
        server.on('error', reject);
        server.stdout.on('data', (chunk) => {
            const port = /port (\d+)/.exec(chunk.toString())?.[1];
            if (port) {
                resolve(`http://127.0.0.1:${port}`);
            }
        });
    });
    return { origin, close: async () => server.kill() };
}

test('a right-click on the main window lists every command and an item acts as its key', async () => {
    const server = await serve(site);
    const browser = await chromium.launch({ executablePath: executable, headless: true,
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'] });
    try {
        const page = await browser.newPage();
        await page.goto(`${server.origin}/`);
        await page.waitForSelector('body[data-ready="true"]');
        const box = await page.locator('[data-window="TForm1"]').boundingBox();
        // A place of the main window's background: its bottom left corner, clear of any entry.
        await page.mouse.click(box.x + 3, box.y + box.height - 30, { button: 'right' });
        const menu = page.locator('[data-name="commandMenu"]');
        assert.equal(await menu.isVisible(), true);
        const items = await menu.locator('[role="menuitem"]').allTextContents();
        const captions = await page.evaluate(() =>
            [...new Set(window.workbench.pageFacts().keys.map((k) => k.caption))]);
        for (const caption of captions) {
            assert.ok(items.some((item) => item.startsWith(caption)), `no item ${caption}`);
        }
        assert.ok(items.some((item) => item.includes('Ctrl+Shift+Z, Ctrl+Y')), 'redo with both keys');
        // "Журнал выполнения" opens the trace window, as Ctrl+J does.
        const trace = captions.find((c) => c === 'Журнал выполнения');
        await menu.locator(`[data-command="${trace}"]`).click();
        assert.equal(await menu.isVisible(), false);
        assert.equal(await page.evaluate(() => window.workbench.panelState().windows.TForm8.open), true);
        // Escape closes the menu without acting.
        await page.mouse.click(box.x + 3, box.y + box.height - 30, { button: 'right' });
        await page.keyboard.press('Escape');
        assert.equal(await menu.isVisible(), false);
    } finally {
        await browser.close();
        await server.close();
    }
});
