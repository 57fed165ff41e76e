// "Конструктор" (TForm2): its grids of boxes, their arrow keys and their ticks from the panel
// state; the rest of the window is drawn from its table as every window is (render.js).

import { make, makeCheck, place, update } from './elements.js';

// The designer's bit numbers, row captions (a bar over an inverted row's) and boxes, as the
// desktop's designer places them (ui/designer_window.cpp).
export function buildBoxes(page, window) {
    const grid = window.layout.boxes;
    const { client } = window;
    const digits = (groupLeft, top, count) => {
        for (let bit = 0; bit < count; ++bit) {
            const digit = make('div', 'label align-topCentre', String(bit));
            place(digit, { left: groupLeft + grid.bitStep * bit, top, width: grid.digitWidth,
                height: grid.captionHeight });
            client.append(digit);
        }
    };
    for (const groupLeft of grid.groupLeft) {
        digits(groupLeft, grid.headTop, grid.headDigits);
        digits(groupLeft, grid.footTop, grid.footDigits);
    }
    const rows = page.facts.designerRows;
    rows.forEach((row, r) => {
        const top = grid.firstRowTop + grid.rowStep * r;
        grid.captionLeft.forEach((left, side) => {
            const label = make('div', 'label align-topLeft', row.label);
            place(label, { left, top, width: grid.captionWidth[side], height: grid.captionHeight });
            client.append(label);
            if (row.inverted) {
                const bar = make('div', 'bar');
                place(bar, { left, top, width: grid.boxSize, height: grid.barHeight });
                bar.style.background = grid.barColour;
                client.append(bar);
            }
        });
    });
    const order = [];
    for (let condition = 0; condition < 3; ++condition) {
        let position = 0;
        rows.forEach((row, r) => {
            for (let bit = 0; bit < row.cells; ++bit, ++position) {
                const { box, input } = makeCheck(false, '');
                box.dataset.name = `X${condition + 1}_${row.boxName}_${bit}`;
                place(box, { left: grid.groupLeft[condition] + grid.bitStep * bit,
                    top: grid.firstRowTop + grid.rowStep * r, width: grid.boxSize,
                    height: grid.boxSize });
                const at = position;
                input.addEventListener('click', () => {
                    page.workbench.designerBoxClick(condition, at);
                    page.render();
                });
                page.boxes[condition][position] = input;
                order.push(input);
                client.append(box);
            }
        });
    }
    return order;
}

// The arrow keys cross the designer's three grids as they lie; which box is beside which is
// the layout's rule (DesignerBoxBeside), asked through the bridge.
export function connectBoxArrows(page) {
    const steps = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };
    page.boxes.forEach((inputs, condition) => inputs.forEach((input, position) => {
        input.addEventListener('keydown', (event) => {
            const step = steps[event.key];
            if (!step || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) {
                return;
            }
            event.preventDefault();
            const to = page.workbench.designerBoxBeside(condition, position, step);
            page.boxes[to.condition][to.position].focus();
        });
    }));
}

// The boxes' ticks from the panel state.
export function renderDesigner(page, panel) {
    panel.designer.forEach((grid, condition) => grid.forEach((ticked, position) => {
        update(page.boxes[condition][position], 'checked', ticked);
    }));
}
