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

const [site, ...browsers] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), 'workbench-keys-'));

// The page's own key names (web/keys.js); every key it knows is taken from the browser.
cpSync(`${site}/keys.js`, `${folder}/keys.js`);
writeFileSync(`${folder}/index.html`, `<!doctype html><meta charset="utf-8"><title>probe:</title>
<body style="height:100vh"><script type="module">
import { keyName } from './keys.js';
const got = [];
document.addEventListener('keydown', (event) => {
    const name = keyName(event);
    if (name && !['Tab', 'Enter', 'Escape'].includes(name)) {
        event.preventDefault();
        got.push(name);
        document.title = 'probe:' + got.join(' ');
    }
}, true);
document.title = 'probe:ready';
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
    // A window manager, so that the browser's window takes the keyboard as on a desktop.
    windowManager = spawn('openbox', [], { stdio: 'ignore' });
    await sleep(500);
});

after(() => {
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

async function probeWindow() {
    for (let i = 0; i < 100; ++i) {
        try {
            const ids = xdotool('search', '--onlyvisible', '--name', '^probe:').split('\n');
            const id = ids.find((w) => xdotool('getwindowname', w).startsWith('probe:ready'));
            if (id) {
                return id;
            }
        } catch {
            // not there yet
        }
        await sleep(200);
    }
    throw new Error('the browser showed no page');
}

// Presses one key in a fresh browser, so that a key the browser takes (a new tab, a quit)
// leaves no trace on the next.
async function received(browser, key) {
    const profile = mkdtempSync(join(folder, 'profile-'));
    const process = launch(browser, profile);
    try {
        const id = await probeWindow();
        xdotool('windowactivate', '--sync', id);
        // The page's content takes the keyboard, not the address bar.
        xdotool('mousemove', '--window', id, '400', '400', 'click', '1');
        await sleep(300);
        // 'Ctrl+Shift+S' as xdotool writes it: 'ctrl+shift+s'; 'F1' stays.
        xdotool('key', '--clearmodifiers', key.split('+')
            .map((part) => (/^F\d+$/.test(part) ? part : part.toLowerCase())).join('+'));
        await sleep(700);
        let title = '';
        try {
            title = xdotool('getwindowname', id);
        } catch {
            // the window went away: the browser quit
        }
        return title.replace(/^probe:(ready)?/, '').split(' ').filter(Boolean);
    } finally {
        process.kill('SIGKILL');
        await sleep(200);
    }
}

const facts = JSON.parse(execFileSync(process.execPath, ['--input-type=module', '-e', `
    import { readFile } from 'node:fs/promises';
    const { Workbench } = await import('${site}/bridge.js');
    const workbench = await Workbench.create({ wasmBinary: await readFile('${site}/workbench.wasm') });
    process.stdout.write(JSON.stringify(workbench.pageFacts()));
`], { encoding: 'utf8' }));

// A key the page did not get is tried once more in a fresh browser: on a loaded machine a new
// window may not yet have the keyboard when the key goes, which is no browser keeping it.
async function reaches(browser, key) {
    return (await received(browser, key)).includes(key) ||
        (await received(browser, key)).includes(key);
}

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
        console.log(`# ${browser} keeps: ${kept.join(', ') || 'none'}`);
        const withSecond = facts.keys.filter((key) => key.second).map((key) => key.key);
        assert.deepEqual(missed, []);
        // A key kept without a second binding is a key the page lacks.
        assert.deepEqual(kept.filter((key) => !withSecond.includes(key)), []);
        return kept;
    });
}
