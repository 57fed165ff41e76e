// The keyboard: the desktop's menu keys, each also under its second binding where a browser keeps
// the first for itself (the core's key table, BridgePageFacts), the keys that press a secondary
// window's button, and Tab within a window. A menu key never reaches a control (Ctrl+A in an
// entry is "Автомат", not select-all), as on the desktop; whether it acts is the core's answer.

// A key event as the key table writes it: 'Ctrl+T', 'Shift+F2', 'Alt+T', 'Ctrl+Shift+S'.
// Letters by their place on the keyboard, so that a Cyrillic layout gives the same keys. On a
// Mac the Command key stands for Ctrl, as it does in the Mac's own programs; Ctrl works there too.
export function keyName(event) {
    const commandIsCtrl = /^(Mac|iPhone|iPad)/.test(globalThis.navigator?.platform ?? '');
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
    if (event.ctrlKey || (commandIsCtrl && event.metaKey)) {
        held.push('Ctrl');
    }
    if (event.altKey) {
        held.push('Alt');
    }
    if (event.shiftKey) {
        held.push('Shift');
    }
    if (event.metaKey && !commandIsCtrl) {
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

    // What a key of the table does: the same for the key and for its item in the command menu.
    const act = (binding, repeat = false) => {
        const command = Object.hasOwn(commands, binding.command) ? commands[binding.command] : null;
        if (repeat && binding.command !== 'shortcut' && command === null) {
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
    };
    connectCommandMenu(page, workbench, act);

    document.addEventListener('keydown', (event) => {
        const name = keyName(event);
        if (name === null || event.isComposing) {
            return;
        }
        const binding = bindings.get(name);
        if (binding) {
            event.preventDefault();
            event.stopPropagation();
            act(binding, event.repeat);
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
        if (window === 'TForm1' && name === 'Enter' && event.target.tagName === 'BUTTON' &&
            event.target.closest('[data-window="TForm1"]')) {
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
    // An entry reached by Tab has its text selected, as on the desktop: what is typed next
    // replaces it.
    if (order[next].matches('input.entry')) {
        order[next].select();
    }
}

// A right-click on the main window's background (outside the entries) lists every command of the
// key table with its keys, as the desktop's context menu does; choosing one does what its key does.
function connectCommandMenu(page, workbench, act) {
    const items = [];
    for (const key of workbench.pageFacts().keys) {
        const same = items.find((item) => item.binding.caption === key.caption &&
            item.binding.command === key.command);
        const keys = [key.key, key.second].filter((k) => k);
        if (same) {
            same.keys.push(...keys);
        } else {
            items.push({ binding: key, keys });
        }
    }
    const menu = document.createElement('div');
    menu.className = 'command-menu';
    menu.dataset.name = 'commandMenu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    for (const { binding, keys } of items) {
        const item = document.createElement('div');
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.dataset.command = binding.caption;
        const caption = document.createElement('span');
        caption.textContent = binding.caption;
        const shortcut = document.createElement('span');
        shortcut.className = 'keys';
        shortcut.textContent = keys.join(', ');
        item.append(caption, shortcut);
        item.addEventListener('click', () => {
            close();
            act(binding);
        });
        menu.append(item);
    }
    document.body.append(menu);
    const close = () => {
        menu.hidden = true;
    };
    const main = () => document.querySelector('[data-window="TForm1"]');
    document.addEventListener('contextmenu', (event) => {
        const window = main();
        if (window === null || !window.contains(event.target) || event.target.closest('input') ||
            window.inert) {
            return;
        }
        event.preventDefault();
        menu.hidden = false;
        // Inside the page's visible part, as a desktop menu stays on its screen: above or left
        // of the pointer where there is no room below or right of it.
        const room = document.documentElement;
        const left = event.clientX + menu.offsetWidth > room.clientWidth
            ? Math.max(0, event.clientX - menu.offsetWidth) : event.clientX;
        const top = event.clientY + menu.offsetHeight > room.clientHeight
            ? Math.max(0, event.clientY - menu.offsetHeight) : event.clientY;
        menu.style.left = `${left + scrollX}px`;
        menu.style.top = `${top + scrollY}px`;
        menu.firstElementChild?.focus();
    });
    document.addEventListener('pointerdown', (event) => {
        if (!menu.hidden && !menu.contains(event.target)) {
            close();
        }
    }, true);
    menu.addEventListener('keydown', (event) => {
        const items = [...menu.children];
        const at = items.indexOf(document.activeElement);
        if (event.key === 'Escape') {
            close();
        } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
            items[(at + step) % items.length].focus();
        } else if (event.key === 'Enter' && at >= 0) {
            items[at].click();
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
    });
}
