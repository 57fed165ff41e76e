// The page: starts the core, draws the windows from their layout tables, and connects the keys.
// Tests reach the bridge through window.workbench and the drawn windows through window.page.
import { Workbench } from './bridge.js';
import { installCheck } from './check.js';
import { installFiles } from './files.js';
import { connectKeys } from './keys.js';
import { Page } from './render.js';

// The faces first: the fixed face's pitch and the blocks' titles are measured in them.
const [workbench] = await Promise.all([
    Workbench.create(),
    document.fonts.load("11px 'Liberation Sans'"),
    document.fonts.load("bold 11px 'Liberation Sans'"),
    document.fonts.load("11px 'Liberation Mono'"),
]);
const page = new Page(workbench, document.getElementById('desktop'));
connectKeys(page, workbench);

// Files, the examples and the caption: after every drawing the title follows the work.
const files = installFiles(workbench, () => page.render());
const check = installCheck(page, workbench);
const draw = page.render.bind(page);
page.render = (panel) => {
    draw(panel);
    files.refresh();
    check.refresh(panel);
};

window.workbench = workbench;
window.page = page;
window.render = () => page.render();
page.render();
document.body.dataset.ready = 'true';
