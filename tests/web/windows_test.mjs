// The page's windows and keys in headless Chromium: every control at its layout table's place
// with the desktop's name, typing, clicking, every menu key and its second binding, each window
// opening and closing, the designer, both error windows, the listing and the reference list,
// the contrast of every text, and a picture of every window (into SHOTS).
//
// With DESKTOP, the desktop's pictures of the same windows (saved by the window tests, as the
// fixture ui.desktop_pictures_* and scripts/screenshots run them), each page picture is held
// against the desktop's pixel by pixel.
//
//     node windows_test.mjs SITE CHROMIUM SHOTS [DESKTOP]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { test } from 'node:test';
import { badCommandWork, openPage as openSitePage, openWorkText, siteSession } from './site.mjs';

const [site, executablePath, shots, desktop] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const session = siteSession(site, executablePath);
const openPage = () => openSitePage(session.browser, session.origin,
    { viewport: { width: 1000, height: 720 } });

const panel = (page) => page.evaluate(() => window.workbench.panelState());
const openWindows = async (page) => Object.entries((await panel(page)).windows)
    .filter(([, window]) => window.open).map(([name]) => name);
const shown = (page, name) => page.$eval(`[data-window="${name}"]`, (element) => !element.hidden);

test('every control stands at its table\'s place, named as on the desktop', async () => {
    const { page, errors } = await openPage();
    // Every window open at once, each with its own table.
    // Measures the windows open now.
    const measure = () => page.evaluate(() => {
        const workbench = window.workbench;
        const measured = [];
        const misplaced = [];
        const missing = [];
        const rectOf = (element, client) => {
            const r = element.getBoundingClientRect();
            const c = client.getBoundingClientRect();
            return [r.left - c.left, r.top - c.top, r.width, r.height].map(Math.round);
        };
        const drawn = Object.keys(workbench.panelState().windows).concat('TForm1');
        for (const layout of workbench.layout().windows) {
            const windowElement = document.querySelector(`[data-window="${layout.name}"]`);
            if (!drawn.includes(layout.name)) {
                continue; // a window the page does not draw yet: its state is not the core's
            }
            if (windowElement.hidden) {
                continue;
            }
            measured.push(layout.name);
            if (layout.resizable && layout.name !== 'TForm1') {
                // A resizable window at its table's size (the trace opens smaller on a small
                // page).
                windowElement.style.width = `${layout.width}px`;
                windowElement.style.height = `${layout.height + 22}px`;
            }
            const client = windowElement.querySelector('.client');
            if (rectOf(client, client)[2] !== layout.width || rectOf(client, client)[3] !== layout.height) {
                misplaced.push(`${layout.name} ${rectOf(client, client)}`);
            }
            const check = (name, place) => {
                const elements = windowElement.querySelectorAll(`[data-name="${name}"]`);
                if (elements.length !== 1) {
                    missing.push(`${layout.name} ${name} ×${elements.length}`);
                    return;
                }
                if (elements[0].hidden) {
                    return; // a field hidden with its group
                }
                const got = rectOf(elements[0], client);
                const want = [place.left, place.top, place.width, place.height];
                if (got.join() !== want.join()) {
                    misplaced.push(`${layout.name} ${name} ${got} instead of ${want}`);
                }
            };
            for (const row of layout.controls) {
                if (row.name) {
                    check(row.name, row.place);
                }
            }
            if (layout.lines) {
                const grid = layout.lines;
                workbench.pageFacts().reference.forEach((line, i) => check(`${grid.namePrefix}${i + 1}`, {
                    left: grid.first.left + grid.columnStep * line.column,
                    top: grid.first.top + grid.rowStep * line.row,
                    width: grid.first.width, height: grid.first.height }));
            }
            if (layout.boxes) {
                const grid = layout.boxes;
                for (let c = 0; c < 3; ++c) {
                    workbench.pageFacts().designerRows.forEach((row, r) => {
                        for (let bit = 0; bit < row.cells; ++bit) {
                            check(`X${c + 1}_${row.boxName}_${bit}`, {
                                left: grid.groupLeft[c] + grid.bitStep * bit,
                                top: grid.firstRowTop + grid.rowStep * r,
                                width: grid.boxSize, height: grid.boxSize });
                        }
                    });
                }
            }
        }
        return { measured, misplaced, missing, windows: document.querySelectorAll('[data-window]').length,
            boxes: document.querySelectorAll('[data-window="TForm4"] input').length };
    });
    const click = async (...controls) => {
        for (const control of controls) {
            await page.click(`[data-name="${control}"]`);
        }
    };
    // Every window but the error windows open at once (through the bridge: they cover the
    // main window's buttons), then each error window.
    await page.evaluate(() => {
        // The trace and "Схема" first: the designer holds the main window, which opens them.
        window.workbench.openTrace();
        window.workbench.openDiagram();
        // "Проверка" first: F9 acts only while the main window is enabled.
        window.workbench.selfCheck();
        window.workbench.showTask();
        for (const control of ['SpeedButton1', 'SpeedButton2', 'SpeedButton4', 'SpeedButton3']) {
            window.workbench.userClick(control);
        }
        window.render();
    });
    const found = await measure();
    await page.evaluate(() => {
        for (const name of ['TForm4', 'TForm2', 'TForm3', 'TForm7', 'TForm8', 'TForm9', 'TForm10',
            'TForm11']) {
            window.workbench.windowButtonClick(name);
        }
        window.render();
    });
    await click('vjp', 'auto');
    const endless = await measure();
    await page.keyboard.press('Escape');
    await openWorkText(page, badCommandWork, 'bad.mpw');
    await click('vjp', 'auto');
    const invalid = await measure();
    await page.keyboard.press('Escape');
    // The save question, over the main window, before changed work is replaced.
    await page.evaluate(() => {
        window.workbench.userEdit('Edit25', '1');
        window.workbench.askBeforeReplacing();
        window.render();
    });
    const question = await measure();
    for (const other of [endless, invalid, question]) {
        found.misplaced.push(...other.misplaced);
        found.missing.push(...other.missing);
        found.measured.push(...other.measured);
    }
    assert.deepEqual([...new Set(found.measured)].sort(),
        ['SaveQuestion', 'TForm1', 'TForm10', 'TForm11', 'TForm2', 'TForm3', 'TForm4', 'TForm5',
            'TForm6', 'TForm7', 'TForm8', 'TForm9']);
    assert.deepEqual(found.missing, []);
    assert.deepEqual(found.misplaced, []);
    assert.equal(found.windows, 12);
    assert.equal(found.boxes, 132);
    assert.deepEqual(errors, []);
    await page.close();
});

test('typing forwards the whole text and shows the core\'s, the caret kept', async () => {
    const { page } = await openPage();
    const mo = page.locator('[data-name="Edit24"]');
    await mo.click();
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('1');
    assert.equal((await panel(page)).entries.Edit24.text, await mo.inputValue());
    // The core keeps to six digits: a seventh typed in the middle is refused there.
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.type('1');
    const text = await mo.inputValue();
    assert.equal(Array.from(text).length, 6);
    assert.equal(text, (await panel(page)).entries.Edit24.text);
    assert.equal(await mo.evaluate((input) => input.selectionStart), 1);
    // A read-only view takes no typing.
    const view = page.locator('[data-name="Edit25"]');
    const before = await view.inputValue();
    await view.click();
    await page.keyboard.type('1');
    assert.equal(await view.inputValue(), before);
    assert.equal((await panel(page)).entries.Edit25.text, before);
    // "Данные" is filtered by the core: what it refuses does not stay in the entry.
    const data = page.locator('[data-name="Edit30"]');
    await data.fill('');
    await data.pressSequentially('1a2');
    assert.equal(await data.inputValue(), (await panel(page)).entries.Edit30.text);
    await page.close();
});

test('clicks tick boxes, select options and press buttons as the core says', async () => {
    const { page } = await openPage();
    await page.click('[data-name="vjp"]');
    let state = await panel(page);
    assert.equal(state.controls.vjp.ticked, true);
    assert.equal(await page.isChecked('[data-name="vjp"] input'), true);
    // A click on the selected option leaves it selected.
    await page.click('[data-name="est"]');
    assert.equal(await page.isChecked('[data-name="est"] input'), (await panel(page)).controls.est.ticked);
    await page.click('[data-name="prinud"]');
    state = await panel(page);
    assert.equal(state.controls.prinud.ticked, true);
    assert.equal(await page.isDisabled('[data-name="one"] input'), !state.controls.one.enabled);
    // A disabled button does nothing.
    const disabled = Object.entries(state.controls).find(([, view]) => !view.enabled)?.[0];
    if (disabled) {
        await page.click(`[data-name="${disabled}"]`, { force: true });
        assert.equal(JSON.stringify(await panel(page)), JSON.stringify(state));
    }
    await page.close();
});

test('a render touches only what the panel state changed', async () => {
    const { page } = await openPage();
    // Hidden windows and entries, disabled buttons, a window open: each kept as it stands.
    await page.click('[data-name="prinud"]');
    await page.keyboard.press('F1');
    const touched = () => page.evaluate(async () => {
        const records = [];
        const observer = new MutationObserver((list) => records.push(...list));
        observer.observe(document.body, { attributes: true, childList: true, characterData: true,
            subtree: true });
        window.page.render();
        await new Promise((resolve) => setTimeout(resolve, 0));
        observer.disconnect();
        return records.map((record) => `${record.target.dataset?.name ?? record.target.dataset?.window ??
            record.target.nodeName} ${record.type} ${record.attributeName ?? ''}`);
    });
    assert.deepEqual(await touched(), [], 'a render after no event');
    // The window closed by the core: it alone is hidden.
    const [opened] = await openWindows(page);
    assert.ok(opened, 'F1 opens a window');
    await page.evaluate((name) => window.workbench.windowCloseRequest(name), opened);
    assert.deepEqual(await touched(), [`${opened} attributes hidden`], 'a render after an event');
    assert.deepEqual(await touched(), [], 'the render after it');
    await page.close();
});

// The page takes each key the core knows, and the second binding alike; each leaves the panel
// the bridge leaves when handed the key directly. A menu key never reaches the entry.
test('every menu key and every second binding the page receives acts as on the desktop', async () => {
    const { page } = await openPage();
    const keys = await page.evaluate(() => window.workbench.pageFacts().keys);
    const presses = [];
    for (const key of keys.filter((k) => k.command === 'shortcut')) {
        presses.push([key.key, key.key]);
        if (key.second) {
            presses.push([key.second, key.key]);
        }
    }
    for (const [pressed, meant] of presses) {
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        // From an entry, where Ctrl+A would select and Ctrl+U, Ctrl+D edit by themselves.
        await page.click('[data-name="Edit24"]');
        const expected = await page.evaluate((key) => {
            const twin = new window.workbench.constructor(window.workbench.module);
            twin.pressShortcut(key);
            const text = twin.panelStateText();
            twin.dispose();
            return text;
        }, meant);
        await page.keyboard.press(pressed.replace('Ctrl', 'Control'));
        const got = await page.evaluate(() => window.workbench.panelStateText());
        assert.equal(got, expected, `${pressed} as ${meant}`);
        const selected = await page.$eval('[data-name="Edit24"]',
            (input) => input.selectionEnd - input.selectionStart);
        assert.equal(selected, 0, `${pressed} reached the entry`);
    }
    // The file keys are handed to the page's file handling.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const commands = await page.evaluate(() => {
        window.fileCommands = [];
        document.addEventListener('workbench-file', (event) => window.fileCommands.push(event.detail.command));
    });
    for (const key of ['Control+O', 'Control+S', 'Control+Shift+S']) {
        await page.keyboard.press(key);
    }
    assert.deepEqual(await page.evaluate(() => window.fileCommands), ['open', 'save', 'saveAs']);
    assert.equal(commands, undefined);
    await page.close();
});

// How each secondary window opens, and the ways it closes.
const openers = [
    { window: 'TForm2', click: 'SpeedButton1', key: 'F1', closes: ['button', 'close', 'Escape', 'Enter'] },
    { window: 'TForm3', click: 'SpeedButton2', key: 'Control+M', closes: ['button', 'close', 'Escape', 'Enter'] },
    { window: 'TForm4', click: 'SpeedButton3', key: 'Control+L', closes: ['button', 'Enter'] },
    { window: 'TForm7', click: 'SpeedButton4', key: null, closes: ['button', 'Escape', 'Enter'] },
];

// A Mac's Command key is Ctrl there and nowhere else: Command+M opens the listing on a Mac, and
// does nothing elsewhere.
test('on a Mac the Command key stands for Ctrl', async () => {
    for (const platform of ['MacIntel', 'Linux x86_64']) {
        const context = await session.browser.newContext();
        await context.addInitScript((p) => {
            Object.defineProperty(Navigator.prototype, 'platform', { get: () => p });
        }, platform);
        const { page, errors } = await openSitePage(context, session.origin);
        await page.keyboard.press('Meta+M');
        assert.deepEqual(await openWindows(page), platform === 'MacIntel' ? ['TForm3'] : [],
            platform);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Control+M');
        assert.deepEqual(await openWindows(page), ['TForm3'], `${platform}: Ctrl+M`);
        assert.deepEqual(errors, []);
        await context.close();
    }
});

test('each window opens from its button and key, and closes by its button, box and keys', async () => {
    const { page, errors } = await openPage();
    for (const { window, click, key, closes } of openers) {
        for (const how of closes) {
            for (const open of key ? ['click', 'key'] : ['click']) {
                if (open === 'click') {
                    await page.click(`[data-name="${click}"]`);
                } else {
                    await page.keyboard.press(key);
                }
                assert.deepEqual(await openWindows(page), [window], `${window} by ${open}`);
                assert.equal(await shown(page, window), true);
                const element = `[data-window="${window}"]`;
                if (how === 'button') {
                    await page.click(`${element} .client button`);
                } else if (how === 'close') {
                    await page.click(`${element} [data-close]`);
                } else {
                    await page.keyboard.press(how);
                }
                assert.deepEqual(await openWindows(page), [], `${window} closed by ${how}`);
                assert.equal(await shown(page, window), false);
            }
        }
    }
    // A bare window has no close box; a window is moved by its title bar and stays moved.
    assert.equal(await page.locator('[data-window="TForm4"] [data-close]').count(), 0);
    await page.click('[data-name="SpeedButton1"]');
    const bar = page.locator('[data-window="TForm2"] .titlebar');
    const from = await bar.boundingBox();
    await page.mouse.move(from.x + 40, from.y + 10);
    await page.mouse.down();
    await page.mouse.move(from.x + 10, from.y + 60, { steps: 4 });
    await page.mouse.up();
    const moved = await bar.boundingBox();
    assert.deepEqual([moved.x - from.x, moved.y - from.y], [-30, 50]);
    await page.keyboard.press('Escape');
    await page.click('[data-name="SpeedButton1"]');
    assert.deepEqual(await bar.boundingBox(), moved);
    assert.deepEqual(errors, []);
    await page.close();
});

// A window opened again while open comes to the front, whichever window it is (the renderer's
// rule); a centred window stands over the middle of the main window, not of the page.
test('a window opened again comes to the front; centred windows stand over the main window', async () => {
    const { page, errors } = await openSitePage(session.browser, session.origin,
        { viewport: { width: 1920, height: 1080 } });
    const front = () => page.evaluate(() => {
        let best = null;
        for (const element of document.querySelectorAll('.window:not([hidden])')) {
            if (best === null || Number(element.style.zIndex) > Number(best.style.zIndex)) {
                best = element;
            }
        }
        return best.dataset.window;
    });
    for (const [key, name] of [['F1', 'TForm2'], ['Control+KeyM', 'TForm3'], ['Control+KeyI', 'TForm7'],
        ['F8', 'TForm11']]) {
        await page.keyboard.press(key);
        assert.equal(await front(), name);
        // Behind the trace, then its key again.
        await page.keyboard.press('Control+KeyJ');
        assert.equal(await front(), 'TForm8');
        await page.keyboard.press(key);
        assert.equal(await front(), name, `${key} left ${name} behind the trace`);
    }
    const centre = (name) => page.$eval(`[data-window="${name}"]`, (element) => {
        const r = element.getBoundingClientRect();
        return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
    });
    const main = await centre('TForm1');
    for (const name of ['TForm2', 'TForm3', 'TForm7']) {
        const [x, y] = await centre(name);
        assert.ok(Math.abs(x - main[0]) <= 2 && Math.abs(y - main[1]) <= 2,
            `${name} centred at ${x}, ${y}, the main window at ${main}`);
    }
    assert.deepEqual(errors, []);
    await page.context().close();
});

// Tab into an entry selects its text, as on the desktop: the digits typed next replace it
// rather than being refused by its length.
test('Tab into an entry selects its text, and typing replaces it', async () => {
    const { page, errors } = await openPage();
    await page.click('[data-name="Edit34"]');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Edit24');
    await page.keyboard.type('001111');
    assert.equal(await page.inputValue('[data-name="Edit24"]'), '001111');
    assert.equal((await panel(page)).entries.Edit24.text, '001111');
    assert.deepEqual(errors, []);
    await page.context().close();
});

// "Выход" closes the workbench: the page says so and starts it again on request.
test('Выход leaves the word that the workbench was closed and a button to start it again', async () => {
    const { page, errors } = await openPage();
    await page.click('[data-name="Button1"]');
    const closed = page.locator('[data-name="closed"]');
    assert.equal(await closed.isVisible(), true);
    assert.match(await closed.textContent(), /Стенд закрыт/);
    assert.equal(await page.locator('[data-window="TForm1"]').isVisible(), false);
    assert.equal(await page.locator('nav.files').isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'startAgain');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ready === 'true' &&
        !window.workbench.panelState().exitRequested);
    assert.equal(await page.locator('[data-window="TForm1"]').isVisible(), true);
    assert.equal(await closed.isVisible(), false);
    assert.deepEqual(errors, []);
    await page.context().close();
});

test('the reference list shows the core\'s lines; the listing the core\'s, from its top', async () => {
    const { page } = await openPage();
    await page.keyboard.press('F1');
    const reference = await page.evaluate(() => ({
        facts: window.workbench.pageFacts().reference.map((line) => line.text),
        drawn: window.workbench.pageFacts().reference.map((line, i) =>
            document.querySelector(`[data-window="TForm2"] [data-name="Line${i + 1}"]`).textContent),
    }));
    assert.ok(reference.facts.length > 20);
    assert.deepEqual(reference.drawn, reference.facts);
    await page.keyboard.press('Escape');

    await page.keyboard.press('Control+M');
    const listing = page.locator('[data-window="TForm3"] .list');
    const lines = await listing.evaluate((list) => [...list.children].map((line) => line.textContent));
    assert.deepEqual(lines, (await panel(page)).listing);
    assert.ok(lines.length > 10);
    await listing.evaluate((list) => { list.scrollTop = 200; });
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+M');
    assert.equal(await listing.evaluate((list) => list.scrollTop), 0);
    await page.close();
});

test('the designer holds the main window inert, and its boxes write the condition', async () => {
    const { page } = await openPage();
    await page.keyboard.press('Control+L');
    const main = page.locator('[data-window="TForm1"]');
    assert.equal(await main.evaluate((element) => element.inert), true);
    assert.equal((await panel(page)).windowHoldingMain, 'TForm4');
    // The main window takes neither a click nor a menu key meanwhile: a click on "Выход" at the
    // corner the designer, centred over the main window, leaves in sight.
    const before = await page.evaluate(() => window.workbench.panelStateText());
    await page.mouse.click(...await main.locator('[data-name="Button1"]').boundingBox()
        .then((box) => [box.x + box.width - 4, box.y + box.height - 4]));
    await page.keyboard.press('Control+T');
    assert.equal(await page.evaluate(() => window.workbench.panelStateText()), before);
    // The click brought the designer to the front, over a window opened before it.
    const front = await page.evaluate(() => window.page.activeWindow());
    assert.equal(front, 'TForm4');

    await page.click('[data-name="X1_RGA_0"]');
    await page.click('[data-name="X3_notCT2_4"]');
    let state = await panel(page);
    assert.equal(state.designer[0][0], true);
    assert.equal(state.designer[2][43], true);
    assert.equal(await page.isChecked('[data-name="X3_notCT2_4"] input'), true);
    // Tab walks the boxes condition by condition; Space ticks the focused one.
    await page.focus('[data-name="X1_RGA_0"] input');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    state = await panel(page);
    assert.equal(state.designer[0][1], true);
    await page.keyboard.press('Enter');
    state = await panel(page);
    assert.equal(state.windows.TForm4.open, false);
    assert.equal(await main.evaluate((element) => element.inert), false);
    assert.match(state.entries.Edit14.text, /A\[0\]&A\[1\]/);
    assert.equal(await page.inputValue('[data-name="Edit14"]'), state.entries.Edit14.text);
    await page.close();
});

test('both error windows hold the main window until answered', async () => {
    const { page } = await openPage();
    // All-zero memory runs without end.
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    assert.deepEqual(await openWindows(page), ['TForm5']);
    assert.equal(await page.locator('[data-window="TForm1"]').evaluate((e) => e.inert), true);
    await page.screenshot({ path: `${shots}/error-in-front-of-main.png` });
    await page.keyboard.press('Escape');
    assert.deepEqual(await openWindows(page), []);

    const opened = await openWorkText(page, badCommandWork, 'bad.mpw');
    assert.deepEqual(opened, { opened: true });
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    assert.deepEqual(await openWindows(page), ['TForm6']);
    assert.equal(await page.locator('[data-window="TForm1"]').evaluate((e) => e.inert), true);
    await page.click('[data-window="TForm6"] .client button');
    assert.deepEqual(await openWindows(page), []);
    assert.equal(await page.locator('[data-window="TForm1"]').evaluate((e) => e.inert), false);
    await page.close();
});

// The About window keeps its size and four lines; the keys a browser keeps for itself are named
// with their second bindings by the command menu, where every key is.
test('the About window keeps four lines; the command menu names the second bindings', async () => {
    const { page } = await openPage();
    await page.click('[data-name="SpeedButton4"]');
    const about = page.locator('[data-window="TForm7"]');
    const client = await about.locator('.client').boundingBox();
    assert.deepEqual([client.width, client.height], [335, 141]);
    assert.equal(await about.locator('.client > .label').count(), 4);
    const button = await about.locator('[data-name="SpeedButton1"]').boundingBox();
    assert.deepEqual([button.x - client.x, button.y - client.y], [64, 112]);
    await page.click('[data-name="SpeedButton1"]');
    const main = await page.locator('[data-window="TForm1"]').boundingBox();
    await page.mouse.click(main.x + 3, main.y + main.height - 30, { button: 'right' });
    const items = await page.locator('[data-name="commandMenu"] [role="menuitem"]').allTextContents();
    const keys = await page.evaluate(() => window.workbench.pageFacts().keys);
    for (const key of keys.filter((k) => k.second)) {
        assert.ok(items.some((item) => item.startsWith(key.caption) && item.includes(key.second)),
            `the menu has no ${key.caption} with ${key.second}`);
    }
    await page.close();
});

// WCAG's contrast of two sRGB colours.
function contrast(a, b) {
    const luminance = ([r, g, b]) => {
        const channel = (c) => {
            const s = c / 255;
            return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        };
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
}

// Each text's colour and the face it stands on, from the computed styles: the nearest
// background colour up the tree (a button's gradient counts as its lighter end's neighbour,
// the window's face).
async function textColours(page) {
    return page.evaluate(() => {
        const parse = (colour) => (colour.match(/[\d.]+/g) ?? []).map(Number);
        const out = [];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const element = node.parentElement;
            if (!node.textContent.trim() || element.closest('[hidden]') || element.offsetParent === null) {
                continue;
            }
            const inWindow = element.closest('.window');
            if (!inWindow || inWindow.hidden) {
                continue;
            }
            let back = null;
            for (let at = element; at; at = at.parentElement) {
                const style = getComputedStyle(at);
                const colour = parse(style.backgroundColor);
                if (colour.length === 3 || (colour.length === 4 && colour[3] > 0.5)) {
                    back = colour.slice(0, 3);
                    break;
                }
                if (style.backgroundImage.includes('gradient')) {
                    back = parse(style.backgroundImage).slice(4, 7); // the gradient's lower end
                    break;
                }
            }
            const control = element.closest('[data-name]');
            const greyed = element.closest('button:disabled, .check.disabled') !== null ||
                (element.closest('.held') !== null && element.closest('button, .check') !== null);
            out.push({ text: node.textContent.trim().slice(0, 30), name: control?.dataset.name ?? '',
                window: inWindow.dataset.window, fore: parse(getComputedStyle(element).color).slice(0, 3),
                back, kept: element.closest('[data-kept-colours]') !== null, greyed });
        }
        // Entries: their value on their own face.
        for (const input of document.querySelectorAll('.window:not([hidden]) input.entry')) {
            if (input.hidden || input.value === '') {
                continue;
            }
            const style = getComputedStyle(input);
            out.push({ text: input.value.slice(0, 30), name: input.dataset.name,
                window: input.closest('.window').dataset.window, fore: parse(style.color).slice(0, 3),
                back: parse(style.backgroundColor).slice(0, 3), kept: input.dataset.keptColours === 'true',
                greyed: false });
        }
        return out;
    });
}

// Each window's picture, and every text in it at 4.5 : 1 at least, but the controls greyed as
// doing nothing (as on the desktop) and the colours kept as the workbench has always shown them.
test('every window drawn: pictures saved, every text at 4.5 : 1', async () => {
    const { page } = await openPage();
    const low = [];
    const measure = async (what) => {
        for (const text of await textColours(page)) {
            if (text.kept || text.greyed || text.back === null) {
                continue;
            }
            const ratio = contrast(text.fore, text.back);
            if (ratio < 4.5) {
                low.push(`${what}: ${text.window} ${text.name} "${text.text}" ${ratio.toFixed(2)}`);
            }
        }
    };
    const shoot = async (window, file) => {
        await page.locator(`[data-window="${window}"] .client`).screenshot({ path: `${shots}/${file}.png` });
    };
    await shoot('TForm1', 'main-start-up');
    await measure('start-up');
    for (const [window, opener, file] of [['TForm2', 'F1', 'reference'], ['TForm3', 'Control+M', 'listing'],
        ['TForm4', 'Control+L', 'designer']]) {
        await page.keyboard.press(opener);
        await shoot(window, file);
        await measure(file);
        if (window === 'TForm4') {
            await shoot('TForm1', 'main-disabled');
            await page.keyboard.press('Enter');
        } else {
            await page.keyboard.press('Escape');
        }
    }
    await page.click('[data-name="SpeedButton4"]');
    await shoot('TForm7', 'about');
    await measure('about');
    await page.keyboard.press('Escape');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    await shoot('TForm5', 'error-endless-loop');
    await measure('endless loop');
    await page.keyboard.press('Escape');
    await openWorkText(page, badCommandWork, 'bad.mpw');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    await shoot('TForm6', 'error-invalid-command');
    await measure('invalid command');
    await page.keyboard.press('Escape');
    await page.click('[data-name="prinud"]');
    await shoot('TForm1', 'main-forced-addressing');
    await measure('forced addressing');
    assert.deepEqual(low, []);
    await page.close();
});

// The windows whose desktop pictures show the same state as the page's: at most 1 % of the
// pixels may differ by more than a quarter of the range, for the two rasterisers' glyph edges.
test('each window\'s picture matches the desktop\'s at the same places', {
    skip: desktop && existsSync(`${desktop}/main-start-up.png`) ? false
        : 'no desktop pictures: a build with the windows makes them (ui.desktop_pictures_*)',
}, () => {
    for (const name of ['main-start-up', 'main-forced-addressing', 'reference', 'error-endless-loop',
        'error-invalid-command']) {
        let differing;
        try {
            differing = execFileSync('compare', ['-metric', 'AE', '-fuzz', '25%', `${shots}/${name}.png`,
                `${desktop}/${name}.png`, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
        } catch (error) {
            // compare answers 1 for pictures that differ at all, 2 for a fault.
            assert.equal(error.status, 1, `${name}: ${error.stderr}`);
            differing = error.stderr;
        }
        const size = execFileSync('identify', ['-format', '%[fx:w*h]', `${desktop}/${name}.png`],
            { encoding: 'utf8' });
        assert.ok(Number(differing) <= Number(size) * 0.01, `${name}: ${differing} of ${size} pixels differ`);
    }
});
