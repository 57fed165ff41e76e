// Which of the workbench's keys a browser hands to a page in a normal tab: each browser run
// headed on the X display, each key pressed through the X server (xdotool) as a keyboard
// presses it, the page writing what it received into its title, read back from the window.
// A driver's keys would not do: they are given to the page directly, past the browser's own
// shortcuts. The keys a browser keeps must be exactly those the key table gives a second
// binding for, and every second binding must arrive.
//
//     node browser_keys_test.mjs SITE BROWSER…   (under scripts/xvfb; BROWSER: chromium, firefox-esr)
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

// Waits until what() gives a value other than undefined, asking every 50 ms, and gives it; gives
// undefined after `limit` ms. The limit is for a browser that never answers, not a pace.
async function until(what, limit) {
    const end = Date.now() + limit;
    for (;;) {
        const value = what();
        if (value !== undefined || Date.now() > end) {
            return value;
        }
        await sleep(50);
    }
}

const [site, ...browsers] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), 'workbench-keys-'));

// The page's own key names (web/keys.js); every key it knows is taken from the browser.
cpSync(`${site}/keys.js`, `${folder}/keys.js`);
// The title says what the page knows: "probe:" and its state (ready, focused once a click has
// reached its content, blurred once it lost the keyboard, reloaded), then the keys it received,
// then "|", after which a browser may add its own name.
writeFileSync(`${folder}/index.html`, `<!doctype html><meta charset="utf-8"><title>probe:</title>
<body style="height:100vh"><script type="module">
import { keyName } from './keys.js';
const got = [];
let state = sessionStorage.getItem('loaded') ? 'reloaded' : 'ready';
sessionStorage.setItem('loaded', 'yes');
const show = () => { document.title = 'probe:' + [state, ...got].join(' ') + '|'; };
document.addEventListener('keydown', (event) => {
    const name = keyName(event);
    if (name && !['Tab', 'Enter', 'Escape'].includes(name)) {
        event.preventDefault();
        got.push(name);
        show();
    }
}, true);
document.addEventListener('mousedown', () => {
    if (state !== 'reloaded' && document.hasFocus()) {
        state = 'focused';
        show();
    }
}, true);
window.addEventListener('blur', () => {
    state = 'blurred';
    show();
});
show();
</script>`);

let server;
let origin;
let windowManager;

before(async () => {
    origin = await new Promise((resolve, reject) => {
        server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
            '--directory', folder], { stdio: ['ignore', 'pipe', 'ignore'] });
        server.on('error', reject);
        server.stdout.on('data', (chunk) => {
            const port = /port (\d+)/.exec(chunk.toString())?.[1];
            if (port) {
                resolve(`http://127.0.0.1:${port}`);
            }
        });
    });
    // A window manager, so that the browser's window takes the keyboard as on a desktop; it is
    // there once it names its check window on the root window.
    windowManager = spawn('openbox', [], { stdio: 'ignore' });
    const managed = await until(() => {
        try {
            return execFileSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { encoding: 'utf8' })
                .includes('window id') || undefined;
        } catch {
            return undefined;
        }
    }, 30000);
    assert.ok(managed, 'openbox did not start');
});

after(async () => {
    for (const probe of probes.values()) {
        await probe.close();
    }
    server?.kill();
    windowManager?.kill();
    rmSync(folder, { recursive: true, force: true });
});

const xdotool = (...args) => execFileSync('xdotool', args,
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();

function launch(browser, profile) {
    if (browser === 'chromium') {
        return spawn('chromium', [`--user-data-dir=${profile}`, '--no-first-run', '--no-sandbox',
            '--disable-gpu', '--no-default-browser-check', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--password-store=basic',
            '--window-size=800,600', `${origin}/`], { stdio: 'ignore' });
    }
    // A fresh profile without the first-run pages.
    writeFileSync(`${profile}/user.js`, [
        'browser.startup.homepage_override.mstone', 'browser.aboutwelcome.enabled',
        'datareporting.policy.dataSubmissionEnabled', 'toolkit.telemetry.reportingpolicy.firstRun',
        'browser.shell.checkDefaultBrowser', 'app.update.enabled', 'browser.tabs.warnOnClose',
        'browser.warnOnQuit', 'browser.warnOnQuitShortcut',
    ].map((pref, i) => `user_pref("${pref}", ${i === 0 ? '"ignore"' : 'false'});`).join('\n'));
    return spawn(browser, ['--no-remote', '--profile', profile, '--width', '800', '--height',
        '600', `${origin}/`], { stdio: 'ignore' });
}

// The page's title in a window, as [state, ...keys]; undefined once the window is gone or
// shows another page (a browser's new tab).
function pageState(id) {
    try {
        const title = xdotool('getwindowname', id);
        const page = /^probe:([^|]*)\|/.exec(title);
        return page ? page[1].split(' ') : undefined;
    } catch {
        return undefined;
    }
}

async function probeWindow() {
    const id = await until(() => {
        try {
            return xdotool('search', '--onlyvisible', '--name', '^probe:ready[|]').split('\n')[0] ||
                undefined;
        } catch {
            return undefined; // not there yet
        }
    }, 60000);
    if (id === undefined) {
        throw new Error('the browser showed no page');
    }
    return id;
}

// The key pressed after the one tried: a plain letter, which every browser hands the page. Keys
// reach the page in the order they were pressed, so once it is there, the key tried is there
// too unless the browser kept it.
const sentinel = 'Q';

// A browser showing the probe page with the keyboard in its content; undefined when the page
// never said a click reached it.
async function openProbe(browser) {
    const profile = mkdtempSync(join(folder, 'profile-'));
    const child = launch(browser, profile);
    const ended = new Promise((resolve) => child.once('exit', resolve));
    const close = async () => {
        child.kill('SIGKILL');
        await ended;
    };
    try {
        const id = await probeWindow();
        xdotool('windowactivate', '--sync', id);
        // The page's content takes the keyboard, not the address bar: clicked until the page
        // says the click reached it with the keyboard.
        let focused;
        for (let click = 0; click < 10 && !focused; ++click) {
            xdotool('mousemove', '--window', id, '400', '400', 'click', '1');
            focused = await until(() => (pageState(id)?.[0] === 'focused' ? true : undefined), 3000);
        }
        if (!focused) {
            await close();
            return undefined;
        }
        return { id, close };
    } catch (error) {
        await close();
        throw error;
    }
}

// Presses one key, then the sentinel, in the probe page. Gives the keys the page received
// meanwhile and whether it still has the keyboard; undefined when neither could be told (the
// browser never answered).
async function press(probe, key) {
    const before = pageState(probe.id) ?? [];
    const count = (state) => state.filter((name) => name === sentinel).length;
    // 'Ctrl+Shift+S' as xdotool writes it: 'ctrl+shift+s'; 'F1' stays.
    xdotool('key', '--clearmodifiers', key.split('+')
        .map((part) => (/^F\d+$/.test(part) ? part : part.toLowerCase())).join('+'),
    sentinel.toLowerCase());
    return until(() => {
        const state = pageState(probe.id);
        if (state === undefined) {
            return { got: [], usable: false }; // another tab shows, or the browser quit
        }
        if (state[0] !== 'focused') {
            // A window or a dialog of the browser's took the keyboard, or the page reloaded.
            return { got: state.slice(before.length), usable: false };
        }
        return count(state) > count(before) ? { got: state.slice(before.length), usable: true }
            : undefined;
    }, 20000);
}

// One browser takes key after key while its page keeps the keyboard; a key that takes the page
// away (a new tab, a quit, a dialog) leaves it, and the next key goes to a fresh browser. A key
// whose fate could not be told is tried once more in a fresh browser; twice untold counts as
// kept.
const probes = new Map();
async function reaches(browser, key) {
    for (let attempt = 0; attempt < 2; ++attempt) {
        let probe = probes.get(browser);
        if (probe === undefined) {
            probe = await openProbe(browser);
            if (probe === undefined) {
                continue;
            }
            probes.set(browser, probe);
        }
        const outcome = await press(probe, key);
        if (outcome === undefined || !outcome.usable) {
            probes.delete(browser);
            await probe.close();
        }
        if (outcome !== undefined) {
            return outcome.got.includes(key);
        }
    }
    return false;
}

const facts = JSON.parse(execFileSync(process.execPath, ['--input-type=module', '-e', `
    import { readFile } from 'node:fs/promises';
    const { Workbench } = await import('${site}/bridge.js');
    const workbench = await Workbench.create({ wasmBinary: await readFile('${site}/workbench.wasm') });
    process.stdout.write(JSON.stringify(workbench.pageFacts()));
`], { encoding: 'utf8' }));

for (const browser of browsers) {
    test(`${browser} hands the page every key but those with a second binding`, async () => {
        const kept = [];
        const missed = [];
        for (const key of facts.keys) {
            if (!(await reaches(browser, key.key))) {
                kept.push(key.key);
            }
            if (key.second && !(await reaches(browser, key.second))) {
                missed.push(key.second);
            }
        }
        await probes.get(browser)?.close();
        probes.delete(browser);
        console.log(`# ${browser} keeps: ${kept.join(', ') || 'none'}`);
        const withSecond = facts.keys.filter((key) => key.second).map((key) => key.key);
        assert.deepEqual(missed, []);
        // A key kept without a second binding is a key the page lacks.
        assert.deepEqual(kept.filter((key) => !withSecond.includes(key)), []);
        return kept;
    });
}
