// "Проверить" (F9) on the page in headless Chromium, from the site's own server: an assignment
// opened from the list and by link, checked empty and solved, the lines "Проверка" (TForm9)
// shows, the workbench left as it was, the window modeless, and the ways it closes.
//
//     node check_test.mjs SITE CHROMIUM
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test as nodeTest } from 'node:test';
import { openPage as openSitePage, openWorkText, siteSession } from './site.mjs';

const [site, executablePath] = process.argv.slice(2);
const title = 'Микропрограммный автомат — учебный стенд';
const test = (name, body) => nodeTest(name, { timeout: 60000 }, body);

const session = siteSession(site, executablePath, { own: true });

async function openPage(hash = '') {
    const context = await session.browser.newContext();
    const { page, errors } = await openSitePage(context, session.origin,
        { path: hash, consoleErrors: false });
    return { context, page, errors };
}

const checkWindow = '[data-window="TForm9"]';
// The lines as the window draws them.
// Drags "Проверка", centred over the main window, by its title bar to the right of it, as a
// student would to reach the main window's controls under it.
async function moveAside(page) {
    const main = await page.locator('[data-window="TForm1"]').boundingBox();
    const bar = await page.locator(`${checkWindow} .titlebar .title`).boundingBox();
    await page.mouse.move(bar.x + 5, bar.y + 5);
    await page.mouse.down();
    await page.mouse.move(main.x + main.width + 20, bar.y + 5, { steps: 4 });
    await page.mouse.up();
}

const shownLines = (page) => page.$$eval(`${checkWindow} [data-name="ListBox1"] > div`,
    (lines) => lines.map((line) => line.textContent));
// The panel without the check window's own state, which F9 alone changes.
const panelWithoutCheck = (page) => page.evaluate(() => {
    const panel = window.workbench.panelState();
    delete panel.windows.TForm9;
    return JSON.stringify(panel);
});
const taskText = (name) => readFile(`${site}/examples/tasks/${name}.mpw`, 'utf8');
// A task's checks as F9 counts them: the task's own in every case, then each case's.
const taskChecks = async (name) => {
    const lines = (await taskText(name)).split('\n');
    const firstCase = lines.findIndex((line) => line.startsWith('case '));
    const own = lines.slice(0, firstCase).filter((line) => line.startsWith('check ')).length;
    const cases = lines.filter((line) => line.startsWith('case ')).length;
    const ofCases = lines.slice(firstCase).filter((line) => line.startsWith('check ')).length;
    return { total: own * cases + ofCases, cases };
};

test('an assignment opened from the list fails its checks, and the workbench stays as it was', async () => {
    const { context, page, errors } = await openPage();
    // The assignments stand in the files bar after the examples, under a label of their own.
    assert.equal(await page.$eval('[data-name="example-tasks/sum"]',
        (b) => `${b.parentElement.firstChild.textContent} ${b.textContent}`), 'Задания: sum.mpw');
    await page.click('[data-name="example-tasks/sum"]');
    await page.waitForFunction((t) => document.title === `Новая работа по примеру sum.mpw — ${t}`, title);
    assert.equal(await page.locator(checkWindow).isHidden(), true);
    const before = await panelWithoutCheck(page);
    const work = await page.evaluate(() => window.workbench.takeWork());

    await page.keyboard.press('F9');
    await page.waitForSelector(`${checkWindow}:not([hidden])`);
    const lines = await shownLines(page);
    const checks = await taskChecks('sum');
    assert.deepEqual(lines, await page.evaluate(() => window.workbench.checkLines()));
    // Each visible case: its name, its checks, its outcome; then the count.
    assert.equal(lines.length, checks.total + 2 * checks.cases + 1, lines.join('\n'));
    assert.equal(lines.at(-1), `Проверок пройдено: 0 из ${checks.total}`);
    assert.equal(lines[0], 'Набор «1»:');
    assert.equal(lines.filter((line) => line.startsWith('✗ ')).length, checks.total, lines.join('\n'));
    assert.ok(lines.includes('✗ RG A (3 + 5 + 7 + 11 + 13): нужно 39, получено 0'), lines.join('\n'));
    assert.match(lines.at(-2), /^Исход: «/);
    assert.equal(await page.$eval(`${checkWindow} .title`, (t) => t.textContent), 'Проверка');
    // The student's workbench is as it was, and so is the work.
    assert.equal(await panelWithoutCheck(page), before);
    assert.equal(await page.evaluate(() => window.workbench.takeWork()), work);
    // The focus is in the window, and the window holds nothing: the main window still takes
    // a click.
    assert.equal(await page.evaluate(() => document.activeElement.closest('.window').dataset.window),
        'TForm9');
    assert.equal(await page.evaluate(() => window.workbench.windowHoldingMain()), null);
    assert.equal(await page.$eval('[data-window="TForm1"]', (main) => main.inert), false);
    await moveAside(page);
    await page.click('[data-name="vjp"]');
    assert.equal(await page.evaluate(() => window.workbench.viewOf('vjp').ticked), true);
    assert.notEqual(await panelWithoutCheck(page), before);
    assert.equal(await page.locator(checkWindow).isVisible(), true);
    assert.deepEqual(errors, []);
    await context.close();
});

test('the worked example with the assignment\'s checks passes them all', async () => {
    const { context, page, errors } = await openPage();
    for (const name of ['sum', 'ones']) {
        const checks = await taskChecks(name);
        // The example's work with the task's checks and cases, as a student's saved solution.
        const task = await taskText(name);
        const solved = (await readFile(`${site}/examples/${name}.mpw`, 'utf8')) +
            task.slice(task.indexOf('\ncheck ') + 1);
        assert.deepEqual(await openWorkText(page, solved, `${name}.mpw`), { opened: true });
        await page.keyboard.press('F9');
        await page.waitForFunction(
            (n) => document.querySelector('[data-window="TForm9"] [data-name="ListBox1"]')
                ?.lastElementChild?.textContent === `Проверок пройдено: ${n} из ${n}`, checks.total);
        const lines = await shownLines(page);
        assert.equal(lines.filter((line) => line.startsWith('✓ ')).length, checks.total, lines.join('\n'));
    }
    assert.deepEqual(errors, []);
    await context.close();
});

test('work without checks says how they are written; F9 waits while a window holds the main one', async () => {
    const { context, page, errors } = await openPage();
    await page.keyboard.press('F9');
    await page.waitForSelector(`${checkWindow}:not([hidden])`);
    const lines = await shownLines(page);
    assert.equal(lines[0], 'В работе нет проверок.');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator(checkWindow).isHidden(), true);
    // The designer holds the main window: F9 does nothing, as on the desktop.
    await page.keyboard.press('Control+L');
    assert.equal(await page.evaluate(() => window.workbench.windowHoldingMain()), 'TForm4');
    const count = await page.evaluate(() => window.workbench.panelState().windows.TForm9.openCount);
    await page.keyboard.press('F9');
    assert.equal(await page.evaluate(() => window.workbench.panelState().windows.TForm9.openCount), count);
    assert.equal(await page.locator(checkWindow).isHidden(), true);
    assert.deepEqual(errors, []);
    await context.close();
});

test('the window closes by its button, its close box, Escape and Enter, and comes back by F9', async () => {
    const { context, page, errors } = await openPage('#example=tasks/ones');
    await page.waitForFunction((t) => document.title === `Новая работа по примеру ones.mpw — ${t}`, title);
    for (const how of ['button', 'close', 'Escape', 'Enter']) {
        await page.keyboard.press('F9');
        await page.waitForSelector(`${checkWindow}:not([hidden])`);
        assert.equal((await shownLines(page)).at(-1), 'Проверок пройдено: 0 из 4');
        if (how === 'button') {
            await page.click(`${checkWindow} [data-name="SpeedButton1"]`);
        } else if (how === 'close') {
            await page.click(`${checkWindow} [data-close="TForm9"]`);
        } else {
            await page.keyboard.press(how);
        }
        assert.equal(await page.locator(checkWindow).isHidden(), true, how);
    }
    // F9 while the window is open refreshes it and brings it to the front.
    await page.keyboard.press('F9');
    await moveAside(page);
    await page.click('[data-name="Edit24"]');
    await page.keyboard.press('F9');
    assert.equal(await page.evaluate(() => document.activeElement.closest('.window').dataset.window),
        'TForm9');
    assert.equal(await page.evaluate(() => window.page.activeWindow()), 'TForm9');
    assert.deepEqual(errors, []);
    await context.close();
});

// "Задание" (TForm10): a task opened from the list shows its head comment beside the main
// window, which stays usable; Escape closes it and F4 brings it back; a plain example closes it.
test('a task shows its text in "Задание", modeless, reopened by F4', async () => {
    const { context, page, errors } = await openPage();
    const taskWindow = '[data-window="TForm10"]';
    const text = await readFile(`${site}/examples/tasks/sum.mpw`, 'utf8');
    const head = text.slice(0, text.indexOf('\nformat ')).split('\n')
        .map((line) => line.replace(/^# ?/, '')).join('\n').trim().split('\n');
    const shown = () => page.$$eval(`${taskWindow} [data-name="ListBox1"] > div`,
        (lines) => lines.map((line) => line.textContent));
    await page.click('[data-name="example-tasks/sum"]');
    await page.waitForSelector(`${taskWindow}:not([hidden])`);
    assert.equal(await page.$eval(`${taskWindow} .titlebar .title`, (e) => e.textContent), 'Задание');
    assert.deepEqual(await shown(), head);
    assert.equal(await page.evaluate(() => window.workbench.panelState().mainEnabled), true);
    await page.keyboard.press('Escape');
    await page.waitForSelector(`${taskWindow}[hidden]`, { state: 'attached' });
    await page.keyboard.press('F4');
    await page.waitForSelector(`${taskWindow}:not([hidden])`);
    assert.deepEqual(await shown(), head);
    await page.click('[data-name="example-sum"]');
    await page.waitForSelector(`${taskWindow}[hidden]`, { state: 'attached' });
    assert.deepEqual(errors, []);
    await context.close();
});
