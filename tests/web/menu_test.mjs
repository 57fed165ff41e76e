// The command menu of a right-click on the main window's background: every command of the key
// table with its keys, and an item does what its key does.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launch, openPage, serve } from './site.mjs';

const [site, executable] = process.argv.slice(2);

test('a right-click on the main window lists every command and an item acts as its key', async () => {
    const server = await serve(site);
    const browser = await launch(executable);
    try {
        const { page } = await openPage(browser, server.origin);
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
        // The keys the About window leaves out: the second bindings of the keys a browser
        // keeps are listed here.
        assert.ok(items.some((item) => item.startsWith('Такт') && item.includes('Alt+T')), 'Такт, Alt+T');
        assert.ok(items.some((item) => item.startsWith('Выход') && item.includes('Alt+Q')), 'Выход, Alt+Q');
    } finally {
        await browser.close();
        await server.close();
    }
});

// At 1024 × 700 a right-click low on the main window opens the menu above the pointer: every
// item is inside the page.
test('the command menu stays inside the page', async () => {
    const server = await serve(site);
    const browser = await launch(executable);
    try {
        const { page } = await openPage(browser, server.origin, { viewport: { width: 1024, height: 700 } });
        const box = await page.locator('[data-window="TForm1"]').boundingBox();
        await page.mouse.click(box.x + 3, box.y + box.height - 30, { button: 'right' });
        const menu = await page.locator('[data-name="commandMenu"]').boundingBox();
        assert.ok(menu.y >= 0 && menu.y + menu.height <= 700, `the menu spans ${menu.y}..${menu.y + menu.height}`);
        assert.ok(menu.x >= 0 && menu.x + menu.width <= 1024, `the menu spans ${menu.x}..${menu.x + menu.width}`);
    } finally {
        await browser.close();
        await server.close();
    }
});
