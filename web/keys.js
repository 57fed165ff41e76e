// The keyboard: the desktop's menu keys, each also under its second binding where a browser keeps
// the first for itself (the core's key table, BridgePageFacts), the keys that press a secondary
// window's button, and Tab within a window. A menu key never reaches a control (Ctrl+A in an
// entry is "Автомат", not select-all), as on the desktop; whether it acts is the core's answer.

// A key event as the key table writes it: 'Ctrl+T', 'Shift+F2', 'Alt+T', 'Ctrl+Shift+S'.
// Letters by their place on the keyboard, so that a Cyrillic layout gives the same keys.
export function keyName(event) {
    let key;
    if (/^Key[A-Z]$/.test(event.code)) {
        key = event.code.slice(3);
    } else if (/^F\d{1,2}$/.test(event.key)) {
        key = event.key;
    } else if (event.key === 'Enter' || event.key === 'Escape' || event.key === 'Tab') {
        key = event.key;
    } else {
        return null;
    }
    const held = [];
    if (event.ctrlKey) {
        held.push('Ctrl');
    }
    if (event.altKey) {
        held.push('Alt');
    }
    if (event.shiftKey) {
        held.push('Shift');
    }
    if (event.metaKey) {
        held.push('Meta');
    }
    return [...held, key].join('+');
}

// page: the drawn windows (render.js). File commands go out as a 'workbench-file' event with
// detail.command 'open', 'save' or 'saveAs', for the page's file handling to carry out.
// commands: the key table's other commands by name, each a function (the story's, story.js);
// held down, they repeat as the core's shortcuts do.
export function connectKeys(page, workbench, commands = {}) {
    const bindings = new Map();
    for (const key of workbench.pageFacts().keys) {
        bindings.set(key.key, key);
        if (key.second) {
            bindings.set(key.second, key);
        }
    }
    const windowKeys = workbench.pageFacts().windowKeys;

    document.addEventListener('keydown', (event) => {
        const name = keyName(event);
        if (name === null || event.isComposing) {
            return;
        }
        const binding = bindings.get(name);
        if (binding) {
            event.preventDefault();
            event.stopPropagation();
            const command = Object.hasOwn(commands, binding.command) ? commands[binding.command] : null;
            if (event.repeat && binding.command !== 'shortcut' && command === null) {
                return;
            }
            if (binding.command === 'shortcut') {
                workbench.pressShortcut(binding.key);
                page.render();
            } else if (binding.command === 'click') {
                // A control's own key (the About window's strip): a click on it, if the core lets it.
                workbench.userClick(binding.control);
                page.render();
            } else if (command !== null) {
                command();
                page.render();
            } else {
                document.dispatchEvent(new CustomEvent('workbench-file',
                    { detail: { command: binding.command } }));
            }
            return;
        }
        const window = page.activeWindow();
        if (window === null) {
            return;
        }
        if (name === 'Tab' || name === 'Shift+Tab') {
            event.preventDefault();
            moveFocus(page, window, name === 'Tab' ? 1 : -1);
            return;
        }
        if (window !== 'TForm1' && (windowKeys[window] ?? []).includes(name)) {
            event.preventDefault();
            workbench.windowButtonClick(window);
            page.render();
            return;
        }
        if (window === 'TForm1' && name === 'Enter' && event.target.tagName === 'BUTTON') {
            // The main window's buttons answer Space; Enter presses none of them.
            event.preventDefault();
        }
    }, true);
}

function moveFocus(page, window, step) {
    const order = page.tabOrder(window);
    if (order.length === 0) {
        return;
    }
    const at = order.indexOf(document.activeElement);
    const next = at < 0 ? (step > 0 ? 0 : order.length - 1)
        : (at + step + order.length) % order.length;
    order[next].focus();
}
