// "Проверить" (F9): the work held against its file's checks, as the grader holds it, and the
// results in "Проверка" (TForm9), modeless beside the main window. The core runs the check and
// keeps the window's state and lines; render.js draws the window from its layout table and shows or hides
// it; here its list gets the lines after each check.

export function installCheck(page, workbench) {
    let shownCount = 0;
    const window = () => page.windows.get('TForm9');

    function refresh(panel = workbench.panelState()) {
        const { openCount } = panel.windows.TForm9;
        if (openCount === shownCount) {
            return;
        }
        shownCount = openCount;
        const { list } = window();
        const height = `${list.dataset.lineHeight}px`;
        list.replaceChildren(...workbench.checkLines().map((text) => {
            const line = document.createElement('div');
            line.setAttribute('role', 'listitem');
            const span = document.createElement('span');
            span.className = 't';
            span.textContent = text;
            line.append(span);
            line.style.height = height;
            line.style.lineHeight = height;
            return line;
        }));
        list.scrollTop = 0;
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
