// "Проверить" (F9): the work held against its file's checks, as the grader holds it, and the
// results in "Проверка" (TForm9), modeless beside the main window. The core runs the check and
// keeps the window's state and lines; render.js draws the window from its layout table and shows or hides
// it; here its list gets the lines after each check.

import { fillLines } from './elements.js';

export function installCheck(page, workbench) {
    let shownCount = 0;
    const window = () => page.windows.get('TForm9');

    function refresh(panel = workbench.panelState()) {
        const { openCount } = panel.windows.TForm9;
        if (openCount === shownCount) {
            return;
        }
        shownCount = openCount;
        fillLines(window().list, workbench.checkLines());
    }

    // F9 comes from the key table (keys.js) as a page command, wherever the focus is.
    document.addEventListener('workbench-file', (event) => {
        if (event.detail.command !== 'check' || !workbench.selfCheck()) {
            return;
        }
        // Checked again while open, it comes to the front (render.js), as on the desktop.
        page.render();
    });

    return { refresh };
}
