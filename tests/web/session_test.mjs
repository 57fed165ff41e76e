// Random sessions in the page, in headless Chromium: the events of the differential test
// (random_events.mjs) through the page's bridge, the page drawn after each, and after each the
// page's own elements held against the panel state the core returns (page_view.mjs): every
// window, entry, control, box, mark and list shows what the panel says.
//
//     node session_test.mjs SITE CHROMIUM
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { openPage, siteSession } from './site.mjs';

const [site, executablePath] = process.argv.slice(2);
const seeds = [1, 2, 3, 4, 5, 6, 7, 8];
const eventsPerSeed = 500;

const session = siteSession(site, executablePath);

// The test's own modules, served beside the site under /test/.
async function serveTestModules(page) {
    await page.route('**/test/*.mjs', async (route) => {
        const name = new URL(route.request().url()).pathname.split('/').pop();
        await route.fulfill({ contentType: 'text/javascript',
            body: await readFile(new URL(name, import.meta.url), 'utf8') });
    });
}

test('after every event of a random session the page shows what the panel state says', async (t) => {
    for (const seed of seeds) {
        await t.test(`seed ${seed}`, async () => {
            // Without the service worker, whose answers the driver's routes do not see.
            const context = await session.browser.newContext({ serviceWorkers: 'block' });
            const { page, errors } = await openPage(context, session.origin);
            await serveTestModules(page);
            const found = await page.evaluate(async ([seed, count]) => {
                const { exampleNames, mulberry32, randomEvent } = await import('/test/random_events.mjs');
                const { viewDifferences } = await import('/test/page_view.mjs');
                const examples = await Promise.all(exampleNames.map(async (name) => ({ name,
                    bytes: new Uint8Array(await (await fetch(`examples/${name}.mpw`)).arrayBuffer()) })));
                const wb = window.workbench;
                const random = mulberry32(seed);
                const before = viewDifferences(wb);
                if (before.length > 0) {
                    return { event: 0, command: 'the page as it opened', differences: before };
                }
                let state = wb.panelState();
                for (let i = 1; i <= count; ++i) {
                    const [command, apply] = randomEvent(random, state, examples);
                    apply(wb);
                    state = window.page.render();
                    const differences = viewDifferences(wb, state);
                    if (differences.length > 0) {
                        return { event: i, command: command.slice(0, 80), differences };
                    }
                }
                return null;
            }, [seed, eventsPerSeed]);
            assert.equal(found, null, found &&
                `seed ${seed}, event ${found.event} (${found.command}):\n  ${found.differences.join('\n  ')}`);
            assert.deepEqual(errors, []);
            await context.close();
        });
    }
});
