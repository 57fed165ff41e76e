// Keeping the student's work in files, as the desktop's main window does: "Открыть…" (Ctrl+O),
// "Сохранить" (Ctrl+S), "Сохранить как…" (Ctrl+Shift+S), a .mpw dropped on the page, the worked
// examples and the assignments (opened as new work based on them, never written over; a link may
// name one: #example=sum, #example=tasks/sum), the caption and the leave-page prompt while the work differs from its file.
// The core decides the caption, the refusals, whether a save asks for a name and whether
// replacing changed work asks first ("Сохранить изменения в …?", the window SaveQuestion); the
// page only moves bytes between the browser and the core, and does what the answer says.
//
// Where the browser has the File System Access API, a file opened or saved keeps its handle, so
// that "Сохранить" writes back to that very file; elsewhere opening takes an <input type=file>
// and saving is a download under the offered name.

const kMaxFileBytes = 1024 * 1024; // the core's limit; one byte more is read, for its refusal
const kPickerTypes = [{
    description: 'Микропрограммы',
    accept: { 'application/x-microprogram-workbench': ['.mpw'] },
}];
// The browser's errors by the core's words for write failures (core/file_session.h).
const kWriteFailures = {
    NotAllowedError: 'permission',
    QuotaExceededError: 'space',
};

const baseName = (name) => name.slice(name.lastIndexOf('/') + 1);

export function installFiles(workbench, render) {
    const title = document.title;
    const hasPickers = typeof window.showOpenFilePicker === 'function';
    let handle = null; // the current file's, where the browser gives one
    let examples = [];
    const examplesRead = fetch('examples/index.json')
        .then((response) => (response.ok ? response.json() : []))
        .catch(() => [])
        .then((names) => { examples = names; showExamples(names); });

    const bar = document.createElement('nav');
    bar.className = 'files';
    bar.dataset.name = 'files';
    // A landmark a screen reader names.
    bar.setAttribute('aria-label', 'Файлы, примеры и задания');
    const button = (text, name, act) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = text;
        b.dataset.name = name;
        b.addEventListener('click', act);
        bar.append(b);
        return b;
    };
    button('Открыть…', 'open', () => open());
    button('Сохранить', 'save', () => save());
    button('Сохранить как…', 'saveAs', () => saveAs());
    const list = document.createElement('span');
    list.className = 'examples';
    list.textContent = 'Примеры:';
    bar.append(list);

    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.mpw';
    input.hidden = true;
    input.addEventListener('change', () => {
        const file = input.files[0];
        input.value = '';
        if (file) {
            openFile(file, null);
        }
    });
    bar.append(input);

    const message = document.createElement('dialog');
    message.className = 'file-message';
    message.dataset.name = 'fileMessage';
    message.innerHTML = '<form method="dialog"><p class="caption" id="file-message-caption">' +
        'Файл микропрограммы</p><pre id="file-message-text"></pre>' +
        '<button data-name="fileMessageOk">OK</button></form>';
    // Read out as it appears, its caption as its name and its text as what it says.
    message.setAttribute('role', 'alertdialog');
    message.setAttribute('aria-labelledby', 'file-message-caption');
    message.setAttribute('aria-describedby', 'file-message-text');
    bar.append(message);
    document.body.append(bar);

    const style = document.createElement('style');
    style.textContent = `
nav.files { position: fixed; left: 0; right: 0; bottom: 0; display: flex; gap: 4px;
    flex-wrap: wrap; align-items: center; padding: 3px 6px; background: #f0f0f0; border-top: 1px solid #a0a0a0;
    font: 13px 'Liberation Sans', sans-serif; color: #000; }
nav.files .examples { margin-left: 12px; display: flex; gap: 4px; align-items: center; }
dialog.file-message { font: 13px 'Liberation Sans', sans-serif; color: #000; background: #fff;
    border: 1px solid #808080; }
dialog.file-message .caption { margin: 0 0 8px; font-weight: bold; }
dialog.file-message pre { font: inherit; white-space: pre-wrap; max-width: 40em; }`;
    document.head.append(style);

    // The assignments ("tasks/sum") after the worked examples, under a label of their own.
    function showExamples(names) {
        let tasks = null;
        for (const name of names) {
            const task = name.startsWith('tasks/');
            if (task && tasks === null) {
                tasks = document.createElement('span');
                tasks.className = 'examples';
                tasks.textContent = 'Задания:';
                list.after(tasks);
            }
            const b = document.createElement('button');
            b.type = 'button';
            b.textContent = `${baseName(name)}.mpw`;
            // An example and an assignment may share a file name: the screen reader says which.
            b.setAttribute('aria-label', `${task ? 'Задание' : 'Пример'} ${baseName(name)}.mpw`);
            b.dataset.name = `example-${name}`;
            b.addEventListener('click', () => openExample(name));
            (task ? tasks : list).append(b);
        }
    }

    function tell(text) {
        message.querySelector('pre').textContent = text;
        if (!message.open) {
            message.showModal();
        }
    }

    // As on the desktop, files are opened and saved only while the main window is enabled.
    const mainEnabled = () => workbench.windowHoldingMain() === null;

    function refresh() {
        const caption = workbench.caption(title);
        if (document.title !== caption) {
            document.title = caption;
        }
        const line = document.querySelector('[data-window="SaveQuestion"] [data-name="Label1"]');
        const question = workbench.panelState().saveQuestion;
        if (line && line.textContent !== question) {
            const span = document.createElement('span');
            span.className = 't';
            span.textContent = question;
            line.replaceChildren(span);
        }
    }

    // What replaces the work once SaveQuestion is answered.
    let waiting = null;

    // Puts in another work by replace(), asking first while the work differs from its file.
    function replacing(replace) {
        switch (workbench.askBeforeReplacing()) {
        case 'replace':
            return replace();
        case 'wait':
            waiting = replace;
            render();
            return false;
        default:
            return false;
        }
    }

    document.addEventListener('workbench-answer', async (event) => {
        if (event.detail.window !== 'SaveQuestion') {
            return;
        }
        const step = workbench.answerSaveQuestion(event.detail.button);
        const replace = waiting;
        waiting = null;
        render();
        // "Сохранить" that was cancelled or failed keeps the work.
        if (replace !== null &&
            (step === 'replace' || (step === 'saveThenReplace' && await save()))) {
            await replace();
        }
    });

    function opened(result, newHandle) {
        if (result.opened) {
            handle = newHandle;
            render();
        } else if (result.message) {
            tell(result.message);
        }
        return result.opened;
    }

    async function openFile(file, newHandle) {
        if (!mainEnabled()) {
            return false;
        }
        const bytes = new Uint8Array(await file.slice(0, kMaxFileBytes + 1).arrayBuffer());
        return replacing(() => opened(workbench.openWork(bytes, file.name), newHandle));
    }

    async function open() {
        if (!mainEnabled()) {
            return;
        }
        if (!hasPickers) {
            input.click();
            return;
        }
        let picked;
        try {
            [picked] = await window.showOpenFilePicker({ types: kPickerTypes });
        } catch (error) {
            if (error.name !== 'AbortError') {
                throw error;
            }
            return; // cancelled
        }
        await openFile(await picked.getFile(), picked);
    }

    async function openExample(name) {
        await examplesRead;
        if (!mainEnabled()) {
            return false;
        }
        // Named without its folder, as the desktop names a file of its examples' folder.
        const fileName = `${baseName(name)}.mpw`;
        if (!examples.includes(name)) {
            tell(`${workbench.openRefusal(fileName)}\n\nтакого примера нет`);
            return false;
        }
        return replacing(async () => {
            const response = await fetch(`examples/${name}.mpw`);
            const bytes = new Uint8Array(await response.arrayBuffer());
            return opened(workbench.openExample(bytes, fileName), null);
        });
    }

    // Writes the work's text; the work is saved only if it is still what was written.
    async function write(target, text, saved) {
        try {
            if (target.queryPermission &&
                (await target.queryPermission({ mode: 'readwrite' })) !== 'granted' &&
                (await target.requestPermission({ mode: 'readwrite' })) !== 'granted') {
                throw new DOMException('no permission', 'NotAllowedError');
            }
            const stream = await target.createWritable();
            await stream.write(text);
            await stream.close();
        } catch (error) {
            tell(workbench.saveFailure(target.name, kWriteFailures[error.name] ?? 'other'));
            return false;
        }
        handle = target;
        if (workbench.takeWork() === text) {
            saved();
        }
        render();
        return true;
    }

    function download(name, text) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(
            new Blob([text], { type: 'application/x-microprogram-workbench' }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    async function save() {
        if (!mainEnabled()) {
            return false;
        }
        if (workbench.saveAsksName()) {
            return saveAs();
        }
        const text = workbench.takeWork();
        if (handle) {
            return write(handle, text, () => workbench.workSaved());
        }
        download(workbench.suggestedName(), text);
        workbench.workSaved();
        render();
        return true;
    }

    async function saveAs() {
        if (!mainEnabled()) {
            return false;
        }
        const suggested = workbench.suggestedName();
        if (typeof window.showSaveFilePicker !== 'function') {
            download(suggested, workbench.takeWork());
            workbench.workSavedAs(suggested);
            render();
            return true;
        }
        let target;
        try {
            target = await window.showSaveFilePicker({ suggestedName: suggested, types: kPickerTypes });
        } catch (error) {
            if (error.name !== 'AbortError') {
                throw error;
            }
            return false;
        }
        const text = workbench.takeWork();
        return write(target, text, () => workbench.workSavedAs(target.name));
    }

    // Ctrl+O, Ctrl+S and Ctrl+Shift+S come from the key table (keys.js), wherever the focus is;
    // the browser's own open and save dialogs never show.
    document.addEventListener('workbench-file', (event) => {
        const act = { open, save, saveAs }[event.detail.command];
        if (act) {
            act();
        }
    });

    // One file dropped on the page opens; text dragged into an entry stays the entry's.
    document.addEventListener('dragover', (event) => {
        if (event.dataTransfer.types.includes('Files')) {
            event.preventDefault();
            event.dataTransfer.dropEffect = mainEnabled() ? 'copy' : 'none';
        }
    });
    document.addEventListener('drop', (event) => {
        if (!event.dataTransfer.types.includes('Files')) {
            return;
        }
        event.preventDefault();
        const items = [...event.dataTransfer.items].filter((item) => item.kind === 'file');
        if (items.length !== 1 || !mainEnabled()) {
            return;
        }
        // The handle must be asked for during the event; with it, Ctrl+S writes the file back.
        const file = items[0].getAsFile();
        const asked = items[0].getAsFileSystemHandle?.() ?? Promise.resolve(null);
        asked.catch(() => null).then((dropped) =>
            openFile(file, dropped?.kind === 'file' ? dropped : null));
    });

    // The browser's own leave-page prompt while the work differs from its last save.
    window.addEventListener('beforeunload', (event) => {
        if (workbench.panelState().workDiffers) {
            event.preventDefault();
            event.returnValue = '';
        }
    });

    function openNamedExample() {
        const name = new URLSearchParams(window.location.hash.slice(1)).get('example');
        if (name !== null) {
            openExample(name);
        }
    }
    window.addEventListener('hashchange', openNamedExample);
    openNamedExample();

    refresh();
    return { refresh, open, save, saveAs, openExample };
}
