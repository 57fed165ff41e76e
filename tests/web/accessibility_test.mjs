// The page as a screen reader meets it, in headless Chromium: every window opened in turn by
// its key, axe-core run over the page with each (no violation of impact "serious" or
// "critical"), and the table of expected names (BridgeAccessibleNames, the table the desktop's
// accessibility test holds its windows to) held against Chromium's own accessibility tree, read
// through the DevTools protocol: each control's role, name and description, the read-only
// entries, the lists' lines, the error windows as alerts named by their text. Then the
// designer's grid crossed by the arrow keys and ticked with Space.
//
//     node accessibility_test.mjs SITE CHROMIUM
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { badCommandWork, openPage as openSitePage, openWorkText, siteSession } from './site.mjs';

const [site, executablePath] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const session = siteSession(site, executablePath);
const openPage = () => openSitePage(session.browser, session.origin,
    { viewport: { width: 1000, height: 720 } });

const panel = (page) => page.evaluate(() => window.workbench.panelState());
const openWindows = async (page) => Object.entries((await panel(page)).windows)
    .filter(([, window]) => window.open).map(([name]) => name);

// axe over the whole page: the serious and critical violations, as "rule: target". The texts
// in the workbench's kept colours (the error windows' captions, as on the desktop) are below
// the usual contrast on purpose; they are counted in kept.
async function axeViolations(page, kept) {
    if (!(await page.evaluate(() => 'axe' in window))) {
        await page.addScriptTag({ content: axeSource });
    }
    const found = await page.evaluate(async () => {
        const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
        return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .flatMap((v) => v.nodes.map((node) => ({ rule: `${v.id} (${v.impact})`,
                target: node.target.join(' '), kept: v.id === 'color-contrast' &&
                    document.querySelector(node.target[0])?.closest('[data-kept-colours]') != null })));
    });
    kept.push(...found.filter((v) => v.kept).map((v) => v.target));
    return found.filter((v) => !v.kept).map((v) => `${v.rule}: ${v.target}`);
}

// Chromium's accessibility node for a selector, or null where nothing matches.
async function axNode(cdp, root, selector) {
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root, selector });
    if (!nodeId) {
        return null;
    }
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    return nodes[0];
}

const valueOf = (field) => field?.value ?? '';
const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;

// The texts of a list's items as Chromium reads them: each item's name, else its text's.
async function itemTexts(cdp, list) {
    const { nodes } = await cdp.send('Accessibility.queryAXTree',
        { backendNodeId: list.backendDOMNodeId, role: 'listitem' });
    const texts = [];
    for (const item of nodes) {
        if (valueOf(item.name) !== '') {
            texts.push(valueOf(item.name));
            continue;
        }
        const { nodes: parts } = await cdp.send('Accessibility.queryAXTree',
            { backendNodeId: item.backendDOMNodeId, role: 'StaticText' });
        texts.push(parts.map((part) => valueOf(part.name)).join(''));
    }
    return texts;
}

const roles = { entry: 'textbox', pushButton: 'button', toolButton: 'button', checkBox: 'checkbox',
    radioButton: 'radio', list: 'list', lines: 'list' };

// Holds one open window against its table; returns what differs, and counts what it checked.
async function namesDiffering(page, cdp, names, counts) {
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const facts = await page.evaluate(() => window.workbench.pageFacts());
    const state = await panel(page);
    const wrong = [];
    const within = `[data-window="${names.name}"]`;
    const windowNode = await axNode(cdp, root.nodeId, within);
    const windowRole = names.alert ? 'alertdialog' : names.name === 'TForm1' ? 'main' : 'dialog';
    if (valueOf(windowNode.role) !== windowRole || valueOf(windowNode.name) !== names.accessibleName) {
        wrong.push(`${names.name}: ${valueOf(windowNode.role)} "${valueOf(windowNode.name)}"`);
    }
    for (const control of names.controls) {
        const drawn = control.kind === 'lines' ? `${within} [role="list"]` : `${within} [data-name="${control.name}"]`;
        const shown = await page.evaluate((selector) => {
            const element = document.querySelector(selector);
            return element !== null && element.offsetParent !== null;
        }, drawn);
        if (!shown) {
            // A field hidden with its group (the forced addressing's second address).
            assert.ok(control.kind === 'entry', `${names.name} ${control.name} not drawn`);
            ++counts.hidden;
            continue;
        }
        const check = control.kind === 'checkBox' || control.kind === 'radioButton';
        const node = await axNode(cdp, root.nodeId, check ? `${drawn} input` : drawn);
        const got = `${valueOf(node.role)} "${valueOf(node.name)}" "${valueOf(node.description)}"`;
        // The trace's lines are chosen from (Enter returns to one): a list box.
        const role = names.name === 'TForm8' ? 'listbox' : roles[control.kind];
        const want = `${role} "${control.accessibleName}" "${control.accessibleDescription}"`;
        if (got !== want) {
            wrong.push(`${names.name} ${control.name}: ${got} instead of ${want}`);
        }
        if (control.kind === 'entry' && property(node, 'disabled') !== true) {
            // A greyed entry (the microinstruction's address) is read as unavailable instead.
            const readOnly = property(node, 'readonly') === true;
            if (readOnly === facts.entries[control.name].editable) {
                wrong.push(`${names.name} ${control.name}: read-only ${readOnly}`);
            }
            counts.readOnly += readOnly ? 1 : 0;
        }
        if (control.kind === 'lines' || control.kind === 'list') {
            const items = await itemTexts(cdp, node);
            const want = control.kind === 'lines' ? control.items
                : names.name === 'TForm8' ? await page.evaluate(() => window.workbench.traceRows())
                    : names.name === 'TForm9' ? await page.evaluate(() => window.workbench.checkLines())
                        : names.name === 'TForm10' ? await page.evaluate(() => window.workbench.taskLines())
                            : state.listing;
            if (JSON.stringify(items) !== JSON.stringify(want)) {
                wrong.push(`${names.name} ${control.name}: ${items.length} items ${JSON.stringify(items.slice(0, 3))}`);
            }
            counts.items += items.length;
        }
        ++counts.controls;
    }
    return wrong;
}

test('every window passes axe and names its controls as the table does', async () => {
    const { page, errors } = await openPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Accessibility.enable');
    const table = await page.evaluate(() => window.workbench.accessibleNames());
    const tableOf = (name) => table.windows.find((w) => w.name === name);
    const counts = { controls: 0, hidden: 0, readOnly: 0, items: 0 };
    const violations = [];
    const kept = [];
    const wrong = [];
    const checked = [];
    const hold = async (name) => {
        violations.push(...(await axeViolations(page, kept)).map((v) => `${name}: ${v}`));
        wrong.push(...await namesDiffering(page, cdp, tableOf(name), counts));
        if (name !== 'TForm1') {
            // Opened, it holds the focus, which a screen reader reads with the window.
            assert.equal(await page.evaluate(() => document.activeElement.closest('[data-window]')
                ?.dataset.window), name);
        }
        checked.push(name);
    };
    await page.focus('[data-name="Edit24"]');
    await hold('TForm1');
    // The secondary windows by their keys, the About window by its own; the trace window closes
    // by Escape, since Enter there returns to a line.
    for (const [key, name, close] of [['F1', 'TForm2', 'Enter'], ['Control+m', 'TForm3', 'Enter'],
        ['Control+l', 'TForm4', 'Enter'], ['Control+i', 'TForm7', 'Enter'],
        ['Control+j', 'TForm8', 'Escape'], ['F9', 'TForm9', 'Enter'], ['F4', 'TForm10', 'Enter'],
        ['F8', 'TForm11', 'Escape']]) {
        await page.keyboard.press(key);
        assert.deepEqual(await openWindows(page), [name], key);
        await hold(name);
        await page.keyboard.press(close);
        assert.deepEqual(await openWindows(page), [], `${close} in ${name}`);
    }
    // Both error windows, alerts named by their lines: the start-up work runs on for ever.
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    assert.deepEqual(await openWindows(page), ['TForm5']);
    await hold('TForm5');
    await page.keyboard.press('Escape');
    // The listing of a stored program, its lines read as items; the same program stops on its
    // first word.
    await openWorkText(page, badCommandWork, 'bad.mpw');
    await page.keyboard.press('Control+m');
    await hold('TForm3');
    await page.keyboard.press('Escape');
    await page.click('[data-name="vjp"]');
    await page.click('[data-name="auto"]');
    assert.deepEqual(await openWindows(page), ['TForm6']);
    await hold('TForm6');
    await page.keyboard.press('Escape');
    // The question before changed work is replaced by an example; Escape is "Отмена".
    await page.evaluate(() => {
        window.workbench.userEdit('Edit25', '1');
        window.render();
    });
    await page.click('[data-name="example-sum"]');
    await page.waitForSelector('[data-window="SaveQuestion"]:not([hidden])');
    await hold('SaveQuestion');
    await page.keyboard.press('Escape');
    assert.deepEqual(await openWindows(page), []);

    const drawn = await page.evaluate(() => [...document.querySelectorAll('[data-window]')]
        .map((element) => element.dataset.window));
    assert.deepEqual([...new Set(checked)].sort(), [...drawn].sort());
    assert.deepEqual(violations, []);
    assert.ok(kept.length <= 2, `kept colours: ${kept}`);
    assert.deepEqual(wrong, []);
    console.log(`checked ${counts.controls} controls in ${drawn.length} windows (${counts.hidden} ` +
        `hidden entries skipped), ${counts.readOnly} read-only entries, ${counts.items} list items, ${kept.length} texts in kept colours`);
    // The designer's 132 boxes, the reference list's lines and the formulas X1–X3 among them.
    assert.ok(counts.controls > 132 + 40, `${counts.controls} controls`);
    assert.ok(counts.readOnly >= 3);
    assert.deepEqual(errors, []);
    await page.close();
});

test('the arrow keys cross the designer\'s grids and Space ticks a box', async () => {
    const { page, errors } = await openPage();
    await page.keyboard.press('Control+l');
    const focused = () => page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name);
    const first = await page.evaluate(() => window.workbench.pageFacts().designerRows[0]);
    await page.focus(`[data-name="X1_${first.boxName}_0"] input`);
    // Along the first row, on into the second condition's group; back; up at the top stays.
    for (let bit = 1; bit < first.cells; ++bit) {
        await page.keyboard.press('ArrowRight');
    }
    assert.equal(await focused(), `X1_${first.boxName}_${first.cells - 1}`);
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(), `X2_${first.boxName}_0`);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(), `X1_${first.boxName}_${first.cells - 1}`);
    await page.keyboard.press('ArrowUp');
    assert.equal(await focused(), `X1_${first.boxName}_${first.cells - 1}`);
    // Down to the next row, at the same bit or its last, as the layout's rule says.
    await page.keyboard.press('ArrowDown');
    const below = await page.evaluate(({ boxName, cells }) => {
        const to = window.workbench.designerBoxBeside(0, cells - 1, 'down');
        const rows = window.workbench.pageFacts().designerRows;
        let position = to.position;
        let r = 0;
        while (position >= rows[r].cells) {
            position -= rows[r++].cells;
        }
        return `X${to.condition + 1}_${rows[r].boxName}_${position}`;
    }, first);
    assert.notEqual(below, `X1_${first.boxName}_${first.cells - 1}`);
    assert.equal(await focused(), below);
    const before = (await panel(page)).designer.flat().filter(Boolean).length;
    await page.keyboard.press('Space');
    assert.equal((await panel(page)).designer.flat().filter(Boolean).length, before + 1);
    assert.equal(await page.evaluate(() => document.activeElement.matches(':focus-visible')), true);
    assert.deepEqual(errors, []);
    await page.close();
});

// What a screen reader hears beyond the windows' tables: the files bar as a named landmark, an
// example and an assignment of the same file name told apart, the close boxes as "Закрыть", and a
// refused file as an alert named by its caption.
test('the files bar, its buttons, the close boxes and a refused file are named', async () => {
    const { page, errors } = await openPage();
    assert.equal(await page.getByRole('navigation', { name: 'Файлы, примеры и задания' }).count(), 1);
    await page.waitForSelector('[data-name="example-tasks/sum"]');
    assert.equal(await page.getByRole('button', { name: 'Пример sum.mpw', exact: true }).count(), 1);
    assert.equal(await page.getByRole('button', { name: 'Задание sum.mpw', exact: true }).count(), 1);
    await page.keyboard.press('F1');
    const reference = page.locator('[data-window="TForm2"]');
    assert.equal(await reference.getByRole('button', { name: 'Закрыть', exact: true }).count(), 1);
    await page.keyboard.press('Escape');
    await page.setInputFiles('nav.files input[type="file"]',
        { name: 'bad.mpw', mimeType: 'application/octet-stream', buffer: Buffer.from('not a work\n') });
    const alert = page.getByRole('alertdialog', { name: 'Файл микропрограммы' });
    await alert.waitFor();
    assert.match(await alert.locator('pre').textContent(), /bad\.mpw/);
    assert.deepEqual(errors, []);
    await page.context().close();
});
