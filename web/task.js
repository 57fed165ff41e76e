// "Задание" (F4): the task's text, the head comment of the work's file, in TForm10, modeless
// beside the main window. A task opened shows it by itself. The core keeps the window's state
// and lines; render.js draws and places the window from its layout table; here its list gets the
// lines whenever they or the window's openings change.

import { fillLines } from './elements.js';

export function installTask(page, workbench) {
    let shown = null;
    const window = () => page.windows.get('TForm10');

    function refresh(panel = workbench.panelState()) {
        const lines = workbench.taskLines();
        const key = `${panel.windows.TForm10.openCount}\n${JSON.stringify(lines)}`;
        if (key === shown) {
            return;
        }
        shown = key;
        fillLines(window().list, lines);
    }

    // F4 comes from the key table (keys.js) as a page command, wherever the focus is.
    document.addEventListener('workbench-file', (event) => {
        if (event.detail.command !== 'task' || !workbench.showTask()) {
            return;
        }
        page.render();
        // Asked for again while open: the window comes to the front, as on the desktop.
        page.raise('TForm10');
        window().list.focus({ preventScroll: true });
    });

    return { refresh };
}
