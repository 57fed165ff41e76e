// A placeholder for the page: it starts the core and shows the panel state as text. The windows
// drawn from their layout tables take its place; until then tests drive the core through
// window.workbench and call window.render() after each event.
import { Workbench } from './bridge.js';
import { installFiles } from './files.js';

const workbench = await Workbench.create();
const panel = document.getElementById('panel');
const files = installFiles(workbench, () => render());

function render() {
    panel.textContent = JSON.stringify(workbench.panelState(), null, 1);
    files.refresh();
}

window.workbench = workbench;
window.render = render;
render();
document.body.dataset.ready = 'true';
