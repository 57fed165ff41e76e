// The seven windows drawn from the layout tables the core hands over, and render(panel), which
// shows the panel state after every event. Each control stands at its table's place with its
// caption, face and colours; each element standing for a widget carries data-name, the
// desktop's objectName, and each window data-window. What a control does is the core's: a click
// or an edit goes to the bridge, and the page shows what comes back.

import { buildBoxes, connectBoxArrows, renderDesigner } from './designer.js';
import { alignText, applyFont, blockTitle, fixedLetterSpacing, fontOf, make, makeCheck, place,
    titleBarHeight, update } from './elements.js';
import { renderListing } from './listing.js';
import { buildLines, gatherLines } from './reference.js';

const kindClass = {
    pushButton: 'push-button',
    toolButton: 'tool-button',
};

export class Page {
    // workbench: the bridge (bridge.js); root: where the windows go.
    constructor(workbench, root) {
        this.workbench = workbench;
        this.root = root;
        this.layout = workbench.layout();
        this.facts = workbench.pageFacts();
        this.windows = new Map(); // name → {element, client, layout, shownBefore}
        this.entries = new Map(); // entry name → input
        this.controls = new Map(); // control name → {element, input}
        this.decorations = []; // {element, with}
        this.boxes = [[], [], []]; // the designer's inputs, by condition and position
        this.listing = null;
        this.lists = new Map(); // window name → its list (the listing's, the trace's)
        this.shownListing = null;
        this.shownListingOpenCount = -1;
        this.zTop = 10;
        this.focusBeforeHold = null;
        this.wasHeld = false;
        this.shownOpen = new Set();
        this.seenOpenCount = new Map();
        this.letterSpacing = fixedLetterSpacing();
        // The windows whose state the panel holds, the trace (TForm8) and the self-check (TForm9)
        // among them.
        const kept = workbench.panelState().windows;
        for (const window of this.layout.windows) {
            if (window.name === 'TForm1' || window.name in kept) {
                this.#buildWindow(window);
            }
        }
        this.#nameForAssistiveTools();
        connectBoxArrows(this);
        // A click on the held main window brings the window holding it to the front, as the
        // desktop does; the inert window itself takes no event, the page beneath it does.
        document.addEventListener('pointerdown', (event) => {
            const holding = this.workbench.windowHoldingMain();
            const main = this.windows.get('TForm1').element.getBoundingClientRect();
            if (holding !== null && event.clientX >= main.left && event.clientX < main.right &&
                event.clientY >= main.top && event.clientY < main.bottom &&
                !event.target.closest?.('.window:not([data-window="TForm1"])')) {
                this.raise(holding);
                this.windows.get(holding).element.focus({ preventScroll: true });
            }
        });
    }

    // After every event: the bridge's panel state onto the windows, each element touched only
    // where it differs (update, elements.js); returns it.
    render(panel = this.workbench.panelState()) {
        for (const [name, input] of this.entries) {
            const entry = panel.entries[name];
            if (input.value !== entry.text) {
                // Keeps the caret where the user left it, as the desktop does.
                const focused = document.activeElement === input;
                const caret = input.selectionStart ?? entry.text.length;
                input.value = entry.text;
                if (focused) {
                    const at = Math.min(caret, entry.text.length);
                    input.setSelectionRange(at, at);
                }
            }
            update(input, 'hidden', !entry.shown);
        }
        for (const { element, with: entry } of this.decorations) {
            update(element, 'hidden', !panel.entries[entry].shown);
        }
        for (const [name, { element, input }] of this.controls) {
            const view = panel.controls[name];
            if (!view.enabled && document.activeElement === (input ?? element)) {
                // As on the desktop: the focus goes to the window, not on to the next control.
                this.windows.get('TForm1').element.focus();
            }
            if (input) {
                update(input, 'disabled', !view.enabled);
                update(input, 'checked', view.ticked);
                element.classList.toggle('disabled', !view.enabled);
            } else {
                update(element, 'disabled', !view.enabled);
            }
        }
        renderDesigner(this, panel);
        this.#renderWindows(panel);
        // Once the window is shown: a hidden list keeps its scrolling.
        renderListing(this, panel);
        update(document.body.dataset, 'exited', panel.exitRequested ? 'true' : 'false');
        return panel;
    }

    // The window a key goes to: the one holding the focus, else the one in front.
    activeWindow() {
        const focused = document.activeElement?.closest?.('.window');
        if (focused && !focused.hidden) {
            return focused.dataset.window;
        }
        let front = null;
        for (const [name, window] of this.windows) {
            if (!window.element.hidden && !window.element.inert &&
                (front === null || Number(window.element.style.zIndex) >
                    Number(this.windows.get(front).element.style.zIndex))) {
                front = name;
            }
        }
        return front;
    }

    // The controls Tab passes through in a window, in its order.
    tabOrder(windowName) {
        const window = this.windows.get(windowName);
        return window.tabOrder.filter((element) => {
            const control = element.closest('.check') ?? element;
            return !element.disabled && !control.hidden && control.offsetParent !== null;
        });
    }

    raise(name) {
        const window = this.windows.get(name);
        window.element.style.zIndex = String(++this.zTop);
        for (const [other, { element }] of this.windows) {
            element.classList.toggle('inactive', other !== name);
        }
    }

    #afterEvent() {
        this.render();
    }

    #buildWindow(layout) {
        const element = make('section', 'window');
        element.dataset.window = layout.name;
        element.tabIndex = -1;
        element.setAttribute('role', layout.name === 'TForm1' ? 'main' : 'dialog');
        element.setAttribute('aria-label', layout.title);
        const main = layout.name === 'TForm1';
        if (!main) {
            element.append(this.#titleBar(layout, element));
            element.hidden = true;
        }
        const client = make('div', 'client');
        place(client, { left: 0, top: 0, width: layout.width, height: layout.height });
        client.style.position = 'relative';
        if (!main && layout.resizable) {
            // Its frame may be made smaller, down to its least size, and larger; the client
            // fills it under the title bar.
            element.classList.add('resizable');
            element.style.width = `${layout.width}px`;
            element.style.height = `${layout.height + titleBarHeight}px`;
            element.style.minWidth = `${layout.leastWidth}px`;
            element.style.minHeight = `${layout.leastHeight + titleBarHeight}px`;
            client.style.width = '100%';
            client.style.height = `calc(100% - ${titleBarHeight}px)`;
        }
        applyFont(client, layout.font, layout.font, this.letterSpacing);
        if (layout.background) {
            client.style.background = layout.background;
            client.style.setProperty('--window-face', layout.background);
        }
        element.append(client);
        const window = { element, client, layout, tabOrder: [], positioned: main };
        this.windows.set(layout.name, window);

        const ordered = [];
        for (const row of layout.controls) {
            const built = this.#buildControl(window, row);
            if (row.tab > 0) {
                ordered.push({ tab: row.tab, elements: built });
            }
        }
        ordered.sort((a, b) => a.tab - b.tab);
        window.tabOrder = ordered.flatMap((entry) => entry.elements);
        element.addEventListener('pointerdown', () => this.raise(layout.name), true);
        element.addEventListener('focusin', () => this.raise(layout.name));
        this.root.append(element);
    }

    #titleBar(layout, element) {
        const bar = make('div', 'titlebar');
        bar.append(make('span', 'title', layout.title));
        if (layout.titleBar !== 'bare') {
            const close = make('button', 'close', '×');
            close.type = 'button';
            close.tabIndex = -1;
            close.dataset.close = layout.name;
            close.title = 'Закрыть';
            close.setAttribute('aria-label', 'Закрыть');
            close.addEventListener('click', () => {
                this.workbench.windowCloseRequest(layout.name);
                this.#afterEvent();
            });
            bar.append(close);
        }
        // A panel inside the page, moved by its title bar as a window by its frame.
        bar.addEventListener('pointerdown', (event) => {
            if (event.target.closest('button')) {
                return;
            }
            const startX = event.clientX - element.offsetLeft;
            const startY = event.clientY - element.offsetTop;
            bar.setPointerCapture(event.pointerId);
            const move = (moved) => {
                element.style.left = `${Math.max(0, moved.clientX - startX)}px`;
                element.style.top = `${Math.max(0, moved.clientY - startY)}px`;
            };
            const stop = () => {
                bar.removeEventListener('pointermove', move);
                bar.removeEventListener('pointerup', stop);
            };
            bar.addEventListener('pointermove', move);
            bar.addEventListener('pointerup', stop);
        });
        return bar;
    }

    // Builds one row; returns the elements it adds to the Tab order.
    #buildControl(window, row) {
        const { client, layout } = window;
        if (row.kind === 'lines') {
            buildLines(this, window);
            return [];
        }
        if (row.kind === 'boxes') {
            return buildBoxes(this, window);
        }
        let element;
        let focusable = null;
        switch (row.kind) {
        case 'label':
        case 'bevel':
        case 'block':
            element = make('div', `label align-${row.align}`, row.kind === 'label' ? row.caption : '');
            if (row.frame !== 'none') {
                element.classList.add(`frame-${row.frame}`);
            }
            break;
        case 'groupBox':
            element = make('div', 'group-box');
            element.append(make('span', 'group-title', row.caption));
            break;
        case 'entry': {
            element = make('input', 'entry');
            element.type = 'text';
            element.spellcheck = false;
            element.autocomplete = 'off';
            const facts = this.facts.entries[row.name];
            element.readOnly = !facts.editable;
            if (row.background) {
                element.style.background = row.background;
            }
            this.#connectEntry(element, row.name, facts.maxLength);
            focusable = element;
            break;
        }
        case 'pushButton':
        case 'toolButton':
            element = make('button', kindClass[row.kind], row.caption);
            element.type = 'button';
            element.classList.toggle('flat', row.flat);
            element.classList.toggle('default', row.defaultButton);
            if (layout.name === 'TForm1') {
                element.addEventListener('click', () => {
                    this.workbench.userClick(row.name);
                    this.#afterEvent();
                });
                this.controls.set(row.name, { element, input: null });
            } else if (layout.controls.filter((c) => c.kind === 'pushButton').length > 1) {
                // A window of several buttons (SaveQuestion): the module that opened it takes
                // the answer.
                element.addEventListener('click', () => document.dispatchEvent(new CustomEvent(
                    'workbench-answer', { detail: { window: layout.name, button: row.name } })));
            } else {
                // A secondary window's single button.
                element.addEventListener('click', () => {
                    this.workbench.windowButtonClick(layout.name);
                    this.#afterEvent();
                });
            }
            focusable = element;
            break;
        case 'checkBox':
        case 'radioButton': {
            const { box, input } = makeCheck(row.kind === 'radioButton', row.caption);
            element = box;
            input.addEventListener('click', () => {
                this.workbench.userClick(row.name);
                this.#afterEvent();
            });
            this.controls.set(row.name, { element, input });
            focusable = input;
            break;
        }
        case 'list':
            element = make('div', 'list');
            element.dataset.lineHeight = String(row.lineHeight);
            element.tabIndex = -1;
            this.lists.set(layout.name, element);
            window.list = element;
            if (layout.name === 'TForm3') {
                this.listing = element;
            }
            focusable = element;
            break;
        default:
            throw new Error(`no way to draw a ${row.kind}`);
        }
        if (row.name) {
            element.dataset.name = row.name;
        }
        place(element, row.place);
        if (layout.resizable && layout.name !== 'TForm1') {
            this.#followWindowSize(element, row, layout);
        }
        if (row.font.face !== 'window') {
            applyFont(element, row.font, layout.font, this.letterSpacing);
        }
        if (row.foreground) {
            element.style.color = row.foreground;
        }
        if (row.keptColours) {
            element.dataset.keptColours = 'true';
        }
        if (row.tip) {
            element.title = row.tip;
        }
        if (row.disabled && focusable) {
            focusable.disabled = true;
        }
        if (focusable) {
            focusable.tabIndex = row.tab > 0 || row.clickFocus ? 0 : -1;
            if (row.tab === 0 && !row.clickFocus && row.kind !== 'list') {
                // Tab passes over it and a click does not focus it either.
                focusable.addEventListener('mousedown', (event) => event.preventDefault());
            }
        }
        alignText(element, row.align, row.place.height, fontOf(row.font, layout.font));
        if (row.shownWith) {
            this.decorations.push({ element, with: row.shownWith });
            element.dataset.shownWith = row.shownWith;
        }
        client.append(element);
        if (row.kind === 'block') {
            client.append(blockTitle(row, layout, this.letterSpacing));
        }
        return row.tab > 0 && focusable ? [focusable] : [];
    }

    // A resizable window's control as its row's resize says: it stays, grows with the client, or
    // keeps its distance from the bottom edge growing in width (ui/layout_render.cpp).
    #followWindowSize(element, row, layout) {
        const wider = `calc(100% - ${layout.width - row.place.width}px)`;
        switch (row.resize) {
        case 'stays':
            return;
        case 'grows':
            element.style.width = wider;
            element.style.height = `calc(100% - ${layout.height - row.place.height}px)`;
            return;
        case 'followsBottom':
            element.style.width = wider;
            element.style.top = '';
            element.style.bottom = `${layout.height - row.place.top - row.place.height}px`;
            return;
        default:
            throw new Error(`no way to resize by ${row.resize}`);
        }
    }

    // Forwards the whole text after each change, as the desktop's textEdited does; too long a
    // text loses the characters just typed before the caret, as the desktop's entry refuses them.
    #connectEntry(input, name, maxLength) {
        input.addEventListener('input', () => {
            if (maxLength > 0) {
                const chars = Array.from(input.value);
                if (chars.length > maxLength) {
                    const caret = Array.from(input.value.slice(0, input.selectionStart ?? 0)).length;
                    const excess = chars.length - maxLength;
                    const from = Math.max(0, caret - excess);
                    chars.splice(from, caret - from);
                    const rest = chars.length - maxLength;
                    if (rest > 0) {
                        chars.splice(chars.length - rest, rest);
                    }
                    input.value = chars.join('');
                    const at = chars.slice(0, from).join('').length;
                    input.setSelectionRange(at, at);
                }
            }
            this.workbench.userEdit(name, input.value);
            this.#afterEvent();
        });
        this.entries.set(name, input);
    }

    // What a screen reader meets, from the table both editions name their controls from
    // (BridgeAccessibleNames): each control's name and description, the lists as lists of their
    // lines, the error windows as alerts named by their text, read out as they appear.
    #nameForAssistiveTools() {
        for (const names of this.workbench.accessibleNames().windows) {
            const window = this.windows.get(names.name);
            if (!window) {
                continue;
            }
            const { element } = window;
            element.setAttribute('aria-label', names.accessibleName);
            if (names.alert) {
                element.setAttribute('role', 'alertdialog');
                element.setAttribute('aria-modal', 'true');
            }
            for (const control of names.controls) {
                if (control.kind === 'lines') {
                    gatherLines(window, control);
                    continue;
                }
                const drawn = element.querySelector(`[data-name="${control.name}"]`);
                if (!drawn) {
                    continue;
                }
                const target = drawn.matches('label.check') ? drawn.querySelector('input') : drawn;
                target.setAttribute('aria-label', control.accessibleName);
                if (control.kind === 'list') {
                    target.setAttribute('role', 'list');
                }
                if (control.accessibleDescription) {
                    const description = make('span', 'description');
                    description.id = `description-${names.name}-${control.name}`;
                    description.textContent = control.accessibleDescription;
                    description.hidden = true;
                    window.client.append(description);
                    target.setAttribute('aria-describedby', description.id);
                }
            }
        }
    }

    #renderWindows(panel) {
        const main = this.windows.get('TForm1').element;
        const held = !panel.mainEnabled;
        if (held && !this.wasHeld) {
            this.focusBeforeHold = document.activeElement;
        }
        update(main, 'inert', held);
        main.classList.toggle('held', held);
        for (const [name, window] of this.windows) {
            if (name === 'TForm1') {
                continue;
            }
            const { open, openCount } = panel.windows[name];
            update(window.element, 'hidden', !open);
            // A window opened again while open (its key, its button, F9 again) comes to the
            // front as one shown anew does: the rule for every window alike.
            const reopened = openCount !== this.seenOpenCount.get(name);
            this.seenOpenCount.set(name, openCount);
            if (open && (!this.shownOpen.has(name) || reopened)) {
                this.shownOpen.add(name);
                this.#show(window);
            } else if (!open) {
                this.shownOpen.delete(name);
            }
        }
        if (!held && this.wasHeld) {
            const back = this.focusBeforeHold;
            if (back && main.contains(back) && !back.disabled && back.offsetParent !== null) {
                back.focus();
            } else {
                main.focus();
            }
        }
        if (held) {
            this.raise(panel.windowHoldingMain);
        }
        this.wasHeld = held;
    }

    // A window shown comes to the front with the focus on its first control; the first time it
    // stands over the middle of the main window, as the desktop centres it on the screen, or,
    // read beside the main window (the trace), where it leaves the main window in view.
    #show(window) {
        const { element, layout } = window;
        if (!window.positioned) {
            window.positioned = true;
            const main = this.windows.get('TForm1').element;
            // The page's own width, its scroll bar left out.
            const area = { width: Math.max(main.offsetWidth + 16, document.documentElement.clientWidth),
                height: Math.max(main.offsetHeight + 16, document.documentElement.clientHeight) };
            // The frame: the client, the title bar and a pixel of border either side.
            const frame = (width, height) => ({ width: width + 2, height: height + titleBarHeight + 2 });
            const size = frame(layout.width, layout.height);
            // Beside the main window, the files bar under the windows stays clear too.
            const bar = document.querySelector('nav.files');
            const above = bar && bar.offsetTop >= main.offsetTop + main.offsetHeight
                ? { ...area, height: Math.min(area.height, bar.offsetTop) } : area;
            const at = layout.besideMain
                ? this.workbench.clearCorner(above, size, { left: main.offsetLeft,
                    top: main.offsetTop, width: main.offsetWidth, height: main.offsetHeight },
                frame(layout.leastWidth, layout.leastHeight))
                : { left: Math.round(main.offsetLeft + (main.offsetWidth - size.width) / 2),
                    top: Math.round(main.offsetTop + (main.offsetHeight - size.height) / 2), ...size };
            element.style.left = `${Math.max(0, at.left)}px`;
            element.style.top = `${Math.max(0, at.top)}px`;
            if (layout.resizable && (at.width !== size.width || at.height !== size.height)) {
                element.style.width = `${at.width - 2}px`;
                element.style.height = `${at.height - 2}px`;
            }
        }
        this.raise(layout.name);
        const first = this.tabOrder(layout.name)[0];
        (first ?? element).focus({ preventScroll: true });
    }
}
