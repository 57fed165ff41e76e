// The page's bridge to the WebAssembly core: one method per function of web/bridge.h, which
// mirror the core's user events one to one. Nothing here decides anything; the page asks.
import createWorkbenchModule from './workbench.js';

const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

export class Workbench {
    // moduleOptions go to the module's factory: node passes {wasmBinary} as it has no fetch of
    // a file next to the script.
    static async create(moduleOptions = {}) {
        return new Workbench(await createWorkbenchModule(moduleOptions));
    }

    constructor(module) {
        this.module = module;
        this.session = module._BridgeCreate();
    }

    dispose() {
        this.module._BridgeDestroy(this.session);
        this.session = 0;
    }

    userEdit(entry, text) {
        this.#withBytes(utf8.encode(text), (bytes, length) => this.#named(
                                               entry, (name) => this.module._BridgeUserEdit(
                                                          this.session, name, bytes, length)));
    }
    userClick(control) {
        this.#named(control, (name) => this.module._BridgeUserClick(this.session, name));
    }
    // A key as written on it: 'Ctrl+T', 'F1', 'Shift+F2'.
    pressShortcut(key) {
        this.#named(key, (name) => this.module._BridgePressShortcut(this.session, name));
    }
    designerBoxClick(condition, position) {
        if (!this.module._BridgeDesignerBoxClick(this.session, condition, position)) {
            throw new RangeError(`no designer box ${condition}, ${position}`);
        }
    }
    windowButtonClick(window) {
        this.#named(window, (name) => this.module._BridgeWindowButtonClick(this.session, name));
    }
    windowCloseRequest(window) {
        this.#named(window, (name) => this.module._BridgeWindowCloseRequest(this.session, name));
    }
    mainWindowCloseRequest() { this.module._BridgeMainWindowCloseRequest(this.session); }

    viewOf(control) {
        const view =
            this.#named(control, (name) => this.module._BridgeViewOf(this.session, name), -1);
        return {enabled : (view & 1) !== 0, ticked : (view & 2) !== 0};
    }
    entryShown(entry) {
        return this.#named(entry, (name) => this.module._BridgeEntryShown(this.session, name),
                           -1) === 1;
    }
    // The window that keeps the main window disabled, or null.
    windowHoldingMain() {
        const name = this.#string(this.module._BridgeWindowHoldingMain(this.session));
        return name === '' ? null : name;
    }

    // A file's bytes (Uint8Array, or a string taken as UTF-8) and its name: {opened, reason}.
    openWork(contents, fileName) {
        return this.#open(contents, fileName, this.module._BridgeOpenWork);
    }
    // The same for a worked example: a new work based on it, which the first save names.
    openExample(contents, fileName) {
        return this.#open(contents, fileName, this.module._BridgeOpenExample);
    }
    // The file's text for the work now; workSaved() once it is written.
    takeWork() { return this.#string(this.module._BridgeTakeWork(this.session)); }
    workSaved() { this.module._BridgeWorkSaved(this.session); }
    // Written under a new name (without its folder).
    workSavedAs(fileName) {
        this.#withBytes(utf8.encode(fileName), (name, length) => this.module._BridgeWorkSavedAs(
                                                   this.session, name, length));
    }
    // Before a file, an example or a task replaces the work: 'replace', 'keep', or 'wait' while
    // SaveQuestion asks whether to save it first.
    askBeforeReplacing() {
        return this.#string(this.module._BridgeAskBeforeReplacing(this.session));
    }
    // SaveQuestion's button by its name: 'saveThenReplace', 'replace' or 'keep'.
    answerSaveQuestion(button) {
        return this.#string(this.#named(button,
            (name) => this.module._BridgeAnswerSaveQuestion(this.session, name)));
    }
    // The page's caption under the program's title, '*' while the work differs from its file.
    caption(title) {
        return this.#withBytes(
            utf8.encode(title),
            (text, length) => this.#string(this.module._BridgeCaption(this.session, text, length)));
    }
    openRefusal(fileName) {
        return this.#withBytes(utf8.encode(fileName),
                               (name, length) => this.#string(
                                   this.module._BridgeOpenRefusal(this.session, name, length)));
    }
    // "Файл «NAME» не сохранён: REASON.", the failure by its word in the core ('permission',
    // 'space', 'other', …).
    saveFailure(fileName, failure) {
        return this.#withBytes(utf8.encode(fileName),
                               (name, length) => this.#named(
                                   failure, (word) => this.#string(this.module._BridgeSaveFailure(
                                                this.session, name, length, word))));
    }
    saveAsksName() { return this.module._BridgeSaveAsksName(this.session) === 1; }
    suggestedName() { return this.#string(this.module._BridgeSuggestedName(this.session)); }

    // Everything the windows show (web/panel_json.h).
    panelState() { return JSON.parse(this.panelStateText()); }
    panelStateText() { return this.#string(this.module._BridgePanelState(this.session)); }

    // The story (web/bridge.h): undo and redo answer whether they took a step.
    undo() { return this.module._BridgeUndo(this.session) === 1; }
    redo() { return this.module._BridgeRedo(this.session) === 1; }
    // The trace window, "Журнал выполнения"; closed as the other windows, by its name.
    openTrace() { this.module._BridgeOpenTrace(this.session); }
    // The workbench as right after the line of the trace window's row; false for no such row.
    returnToRow(row) { return this.module._BridgeReturnToRow(this.session, row) === 1; }
    // "Схема" (TForm11): opened, a trace line's step shown in it, and what it shows.
    openDiagram() { this.module._BridgeOpenDiagram(this.session); }
    viewRow(row) { return this.module._BridgeViewRow(this.session, row) === 1; }
    diagramState() {
        return JSON.parse(this.#string(this.module._BridgeDiagramState(this.session)));
    }
    setMarking(on) { this.module._BridgeSetMarking(this.session, on ? 1 : 0); }
    // The trace window's rows from row from on, count at most, as the window shows them.
    traceRows(from = 0, count = 100_000) {
        return JSON.parse(this.#string(this.module._BridgeTraceRows(this.session, from, count)));
    }
    // "Проверить" (F9): false while the main window is disabled. The lines go to "Проверка"
    // (TForm9), a window of the core's panel like the others.
    selfCheck() { return this.module._BridgeSelfCheck(this.session) === 1; }
    checkLines() { return JSON.parse(this.checkLinesText()); }
    checkLinesText() { return this.#string(this.module._BridgeCheckLines(this.session)); }
    // "Задание" (F4): false while the main window is disabled; a task opened shows it itself.
    showTask() {
        return this.module._BridgeShowTask(this.session) === 1;
    }
    taskLines() {
        return JSON.parse(this.#string(this.module._BridgeTaskLines(this.session)));
    }

    // The page's fixed facts (web/bridge.h), parsed once.
    layout() {
        this.#layout ??= JSON.parse(this.#string(this.module._BridgeLayout()));
        return this.#layout;
    }
    pageFacts() {
        this.#facts ??= JSON.parse(this.#string(this.module._BridgePageFacts()));
        return this.#facts;
    }
    // Every window's accessible names (layout/accessible_names.h).
    accessibleNames() {
        this.#names ??= JSON.parse(this.#string(this.module._BridgeAccessibleNames()));
        return this.#names;
    }
    // Where a window read beside the main window opens in an area, and how large
    // (layout/window_place.h): {left, top, width, height}.
    clearCorner(area, size, main, least) {
        const at = this.#string(this.module._BridgeClearCorner(
            area.width, area.height, size.width, size.height, main.left, main.top, main.width,
            main.height, least.width, least.height));
        if (at === '') {
            throw new RangeError(
                `no place for ${size.width} × ${size.height} in ${area.width} × ${area.height}`);
        }
        const [left, top, width, height] = JSON.parse(at);
        return {left, top, width, height};
    }
    // The designer's box an arrow key moves to: step 'left', 'right', 'up' or 'down'.
    designerBoxBeside(condition, position, step) {
        const to = this.module._BridgeDesignerBoxBeside(
            condition, position, [ 'left', 'right', 'up', 'down' ].indexOf(step));
        if (to < 0) {
            throw new RangeError(`no designer box ${condition}, ${position} or step ${step}`);
        }
        const positions = this.pageFacts().designerRows.reduce((sum, row) => sum + row.cells, 0);
        return {condition : Math.floor(to / positions), position : to % positions};
    }
    #layout = null;
    #facts = null;
    #names = null;

    // A text the module handed out (web/bridge.h): its bytes by their count, NULs included.
    #string(text) {
        const bytes = this.module._BridgeTextBytes(text);
        const length = this.module._BridgeTextLength(text) >>> 0;
        return fromUtf8.decode(this.module.HEAPU8.subarray(bytes, bytes + length));
    }
    #open(contents, fileName, call) {
        const bytes = typeof contents === 'string' ? utf8.encode(contents) : contents;
        return this.#withBytes(
            bytes, (data, length) => this.#withBytes(
                       utf8.encode(fileName), (name, nameLength) => JSON.parse(this.#string(call(
                                                  this.session, data, length, name, nameLength)))));
    }
    // Copies bytes into the module's memory for the length of one call.
    #withBytes(bytes, call) {
        const pointer = this.module._malloc(Math.max(bytes.length, 1));
        try {
            this.module.HEAPU8.set(bytes, pointer);
            return call(pointer, bytes.length);
        } finally {
            this.module._free(pointer);
        }
    }
    // Calls with a control, window or key name; an unknown name is the page's mistake.
    #named(name, call, unknown = 0) {
        const result = this.#withBytes(utf8.encode(name + '\0'), (pointer) => call(pointer));
        if (result === unknown) {
            throw new RangeError(`the workbench has no '${name}'`);
        }
        return result;
    }
}
