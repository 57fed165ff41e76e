// The page: starts the core, draws the windows from their layout tables, and connects the keys.
// Tests reach the bridge through window.workbench and the drawn windows through window.page.
import { Workbench } from './bridge.js';
import { installCheck } from './check.js';
import { installDiagram } from './diagram.js';
import { installFiles } from './files.js';
import { connectKeys } from './keys.js';
import { Page } from './render.js';
import { connectStory } from './story.js';
import { installTask } from './task.js';

// The faces first: the fixed face's pitch and the blocks' titles are measured in them. Without
// the module or a face the page cannot draw, and says so instead of leaving an empty desktop.
const [workbench] = await Promise.all([
    Workbench.create(),
    document.fonts.load("11px 'Liberation Sans'"),
    document.fonts.load("bold 11px 'Liberation Sans'"),
    document.fonts.load("11px 'Liberation Mono'"),
]).catch((error) => {
    document.getElementById('unloaded').hidden = false;
    throw error;
});
const page = new Page(workbench, document.getElementById('desktop'));
// The story's keys and the trace window, drawn by the page like the other windows.
const story = connectStory(page, workbench);
// "Схема" (F8), drawn from the diagram's table.
const diagram = installDiagram(page, workbench);
connectKeys(page, workbench, { ...story.commands, ...diagram.commands });

// Files, the examples and the caption: after every drawing the title follows the work.
const files = installFiles(workbench, () => page.render());
const check = installCheck(page, workbench);
const task = installTask(page, workbench);
// After "Выход" the page says the workbench was closed, and starts it again on request: a fresh
// workbench, as a new start of the desktop program.
const closed = document.getElementById('closed');
closed.querySelector('button').addEventListener('click', () => location.reload());
const draw = page.render.bind(page);
page.render = (panel) => {
    const shown = draw(panel);
    files.refresh();
    check.refresh(shown);
    task.refresh(shown);
    story.refresh(shown);
    diagram.refresh(shown);
    if (shown.exitRequested && closed.hidden) {
        closed.hidden = false;
        closed.querySelector('button').focus();
    }
    return shown;
};

window.workbench = workbench;
window.page = page;
window.render = () => page.render();
page.render();
document.body.dataset.ready = 'true';
