// Keeping work through the real main window: its keys, a dropped file and a file argument,
// with the file dialogs and message windows answered by the test.
#include "file_path.h"
#include "main_window.h"
#include "windows.h"
#include "work_files.h"

#include "find_required.h"
#include "open_work.h"
#include "plain_window.h"
#include "user_events.h"
#include "work_file.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace {

using wb::Control;

// Qt keeps "[*]" in windowTitle() as a literal placeholder and draws the change mark there itself.
// The tests therefore compare titles as kTitle plus "[*]" and check isWindowModified() separately,
// since the title text is the same in both states.
const QString kTitle = QStringLiteral("Микропрограммный автомат — учебный стенд");

// One session of the workbench whose dialogs answer with the names a test sets.
struct Bench {
    // The order of these members matters. They are initialised top to bottom, windows from
    // workbench and main from windows, and destroyed in reverse, so the core outlives the windows
    // built on it.
    wb::Workbench workbench;
    wbui::Windows windows{workbench};
    QWidget& main = windows.Main();
    // Both answers are read when a dialog is asked for, not when the Bench is built, so a test may
    // set or change them between key presses. Left empty, they stand for a cancelled dialog.
    QString openAnswer;
    QString saveAnswer;
    QStringList asked; // "open" or "save <suggested file name>", in order
    QStringList told;  // the failure messages

    Bench() {
        // The three lambdas replace the open dialog, the save dialog and the message window. No
        // modal loop runs, so a key press that needs a file name is carried through before Press
        // returns. They hold this, so a Bench has to stay where it was constructed.
        windows.Files().SetDialogs({
            [this](QWidget*, const QString&) {
                asked << QStringLiteral("open");
                return openAnswer;
            },
            [this](QWidget*, const QString& suggested) {
                asked << QStringLiteral("save ") + QFileInfo(suggested).fileName();
                return saveAnswer;
            },
            [this](QWidget*, const QString& message) { told << message; },
        });
        windows.Show();
        main.activateWindow();
        // Key presses go to the focus widget, and Qt has one only while a window of the
        // application is active. Activation is asynchronous, hence the wait before a test may
        // type.
        if (!QTest::qWaitForWindowActive(&main)) {
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
        }
    }
    // The default argument is evaluated where Entry is called, so the place handed on to Required
    // is the test's own line and not this one.
    QLineEdit* Entry(const char* name,
                     std::source_location caller = std::source_location::current()) {
        return &Required<QLineEdit>(&main, QString::fromLatin1(name), caller);
    }
    // Ctrl is the default modifier because most calls are Ctrl+O and Ctrl+S. Function keys such as
    // F4 and F9 must pass Qt::NoModifier explicitly. With nothing focused, the key goes to the
    // main window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(target, key, modifiers);
    }
    // "Сохранить изменения в …?", once it is shown and has the keyboard.
    QWidget* Question(std::source_location caller = std::source_location::current()) {
        QWidget* question = nullptr;
        // The question is a top-level window of its own and not a child of main, so it is looked
        // up by object name among the application's windows.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("SaveQuestion")) {
                question = window;
            }
        }
        // Finding the window is not enough: Key sends to the focus widget, so the question must be
        // active before a test answers it. On failure the caller's line is reported and null
        // returned, which is why tests wrap the call in QVERIFY.
        if (question == nullptr || !QTest::qWaitForWindowActive(question)) {
            QTest::qFail("the question never came", caller.file_name(),
                         static_cast<int>(caller.line()));
            return nullptr;
        }
        return question;
    }
    // A key pressed where the keyboard is.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Work entered through the core, as clicks would, then shown.
    void Enter(const std::function<void(wb::Workbench&)>& events) {
        // These events reach the core without passing through the widgets. RenderAll then brings
        // the widgets up to date, and without it a test would read the texts from before the
        // events.
        events(workbench);
        windows.RenderAll();
    }
};

void Type(QLineEdit* edit, const QString& text) {
    // End followed by Shift+Home selects the whole entry, so the first typed character replaces
    // the old text. With an empty text nothing would be typed, and the old text would stay, merely
    // selected.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(edit, text);
}

// The bytes come back exactly as stored, with no newline translation. A file that cannot be opened
// gives the same empty array as an empty file, so tests compare with known text or first check
// that the result is not empty.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so writing to the same path again replaces the old contents. The function
// has to return void because QVERIFY and QCOMPARE leave it with a bare return. The file is flushed
// and closed when the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A short program: RG A := 5 through its constant, then the stop.
void EnterProgram(wb::Workbench& w) {
    // The value can be followed through savedWorkOpensInANewSessionAndRunsTheSame: 00000101 is 5
    // in binary, it is saved as "constant A 00000101", comes back in Edit25 of a second session
    // and, after the run there, reads "5" in Edit2.
    wb::UserEdit(w, wb::Entry::Edit25, U"00000101");
    wb::UserClick(w, Control::zap);
    wb::UserClick(w, Control::mk0);
    wb::UserEdit(w, wb::Entry::Edit24, U"000001");
    wb::UserClick(w, Control::takt);
    wb::UserEdit(w, wb::Entry::Edit24, U"111111");
    wb::UserClick(w, Control::takt);
}

// Delivers a file drop synchronously, so its effect can be checked as soon as the call returns. Qt
// hands a drop to the widget that accepted the preceding drag enter, so both events are needed, in
// this order. The mime data is on the stack and must outlive both.
void SendDrop(QWidget* target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    mime.setText(path); // file managers offer the path as text too
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them,
// and the "_data" slots, which supply rows to the test they are named after. Helpers under plain
// private are not run. Tests that need a workbench build their own Bench, so no work carries over
// from one to the next. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class WorkFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true); // the file dialog keeps its state in settings
    }

    // The change mark follows from comparing the work, not from counting edits. Typing "1" makes
    // it differ from the empty work, and typing "0" makes it equal again, although the entry now
    // holds one digit instead of eight.
    void newWorkIsMarkedChangedAsAFileIs() {
        Bench bench;
        QCOMPARE(bench.main.windowTitle(), kTitle + QStringLiteral("[*]"));
        QVERIFY(!bench.main.isWindowModified());
        Type(bench.Entry("Edit25"), QStringLiteral("1"));
        QCOMPARE(bench.main.windowTitle(), kTitle + QStringLiteral("[*]"));
        QVERIFY(bench.main.isWindowModified());
        Type(bench.Entry("Edit25"), QStringLiteral("0"));
        QVERIFY(!bench.main.isWindowModified()); // the empty work again
    }

    // A FIFO, met as the program's argument, through Ctrl+O and dropped: refused at once.
    void fifoIsRefusedWithoutWaitingForAWriter() {
        // Opening a FIFO for reading normally blocks until some process opens it for writing, and
        // nobody does so here. The kind of file therefore has to be found out without such an
        // open.
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.mpw"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Bench bench;
        bench.openAnswer = fifo;
        // One clock covers all three routes, so together they must stay under 2000 ms. The work is
        // unchanged throughout, so no save question comes between them.
        QElapsedTimer clock;
        clock.start();
        wbui::OpenGivenFile(bench.windows, fifo);
        bench.Press(Qt::Key_O);
        SendDrop(&bench.main, fifo);
        QVERIFY2(clock.elapsed() < 2000, "opening a FIFO waited");
        // One message per route, with nothing opened. The loop then checks that each names the
        // file and gives the same reason, whichever way the path arrived.
        QCOMPARE(bench.told.size(), 3);
        for (const QString& message : bench.told) {
            QVERIFY2(message.contains(QStringLiteral("«fifo.mpw» не открыт")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("это не обычный файл")), qPrintable(message));
        }
        QCOMPARE(bench.main.windowTitle(), kTitle + QStringLiteral("[*]"));
    }

    void namesAndTextsFromAFileAreShownEscaped() {
        QTemporaryDir dir;
        // The name holds a real newline and a real ESC byte. Shown raw, the first would split the
        // message and the second would start a terminal colour sequence, so the expected text has
        // them spelled out as \n and \x1B.
        const QString path = dir.filePath(QStringLiteral("a\nFAIL\x1b[31m.mpw"));
        WriteFile(path, "format microprogram-workbench 1\nconstant A 0000000\x1b\n");
        Bench bench;
        wbui::OpenGivenFile(bench.windows, path);
        QCOMPARE(bench.told.size(), 1);
        const QString& message = bench.told[0];
        QVERIFY2(message.contains(QStringLiteral("«a\\nFAIL\\x1B[31m.mpw» не открыт")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("a\\nFAIL\\x1B[31m.mpw:2: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("«0000000\\x1B»")), qPrintable(message));
        QVERIFY(!message.contains(QChar(0x1B)));

        // The same odd name now holds a valid, empty work, so it opens. This checks that the
        // window title escapes the name just as the message did.
        WriteFile(path, "format microprogram-workbench 1\n");
        wbui::OpenGivenFile(bench.windows, path);
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("a\\nFAIL\\x1B[31m.mpw[*] — ") + kTitle);
    }

    // Ctrl+S in a user's install would write over the example: the work is a new one.
    void exampleOpensAsANewWorkBasedOnIt() {
        QTemporaryDir dir;
        // The example is copied into the temporary folder, and that folder is declared the
        // examples folder. What makes a file an example is where it lies, and a save that did go
        // to it would touch the copy and not the source tree.
        const QString examples = dir.filePath(QStringLiteral("examples"));
        QVERIFY(QDir().mkpath(examples));
        const QString example = examples + QStringLiteral("/sum.mpw");
        QVERIFY(QFile::copy(QStringLiteral(EXAMPLES_DIR "/sum.mpw"), example));
        const QByteArray original = Contents(example);
        Bench bench;
        bench.windows.Files().SetExamplesFolder(examples);
        bench.openAnswer = example;
        bench.Press(Qt::Key_O);
        QVERIFY(bench.told.isEmpty());
        QCOMPARE(bench.main.windowTitle(),
                 QStringLiteral("Новая работа по примеру sum.mpw[*] — ") + kTitle);
        QVERIFY(!bench.main.isWindowModified());
        // Ctrl+S asks for a name because there is no current file. The example lives on only in
        // the title and in the suggested file name.
        QCOMPARE(bench.windows.Files().CurrentFile(), QString());

        Type(bench.Entry("Edit27"), QStringLiteral("1"));
        QVERIFY(bench.main.isWindowModified());
        // saveAnswer is still empty, so this save is cancelled. The example must keep its bytes
        // even though the work now differs from it.
        bench.Press(Qt::Key_S); // asks, and the student cancels
        QCOMPARE(bench.asked.last(), QStringLiteral("save sum.mpw"));
        QCOMPARE(Contents(example), original);
        // Putting the digit back makes the work equal to the example again, so the save below can
        // be compared byte for byte with the original.
        Type(bench.Entry("Edit27"), QStringLiteral("0"));

        bench.saveAnswer = dir.filePath(QStringLiteral("mine.mpw"));
        bench.Press(Qt::Key_S);
        QCOMPARE(Contents(example), original);
        QCOMPARE(Contents(bench.saveAnswer), original); // comments and all
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("mine.mpw[*] — ") + kTitle);
        // The count is taken after the name was given. The next Ctrl+S must leave it as it is,
        // which shows that mine.mpw has become the current file.
        const int asked = int(bench.asked.size());
        Type(bench.Entry("Edit27"), QStringLiteral("1"));
        bench.Press(Qt::Key_S);
        QCOMPARE(bench.asked.size(), asked); // a named work saves without asking
        const QByteArray changed = Contents(bench.saveAnswer);
        // The "1" typed into Edit27 is written as the full eight digits, 00000001. Only the
        // changed constant should be new: the next two checks look for comments at the head and at
        // the end of a line that must survive the rewrite.
        QVERIFY(changed.contains("\nconstant C 00000001\n"));
        QVERIFY(changed.startsWith("# Сумма ячеек памяти")); // the head block stays
        QVERIFY(changed.contains("   # если X1 (CT2 = 5) — на 8\n"));
    }

    void buildTreeOffersTheSourceExamples() {
        // The expected path is made canonical because ExamplesFolder returns one. A symbolic link
        // or ".." in the build's path would otherwise make two names of the same folder differ.
        QCOMPARE(wbui::ExamplesFolder(QStringLiteral(PROGRAM_DIR)),
                 QFileInfo(QStringLiteral(EXAMPLES_DIR)).canonicalFilePath());
    }

    // Under C.UTF-8 Qt's own dialog writes "1.73 KiB", "Folder" and English dates, and cuts its
    // columns at the default size.
    void fileDialogsAreRussianAndTheirColumnsFit_data() {
        QTest::addColumn<bool>("open");
        QTest::addRow("open") << true;
        QTest::addRow("save") << false;
    }
    void fileDialogsAreRussianAndTheirColumnsFit() {
        QFETCH(bool, open);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(EXAMPLES_DIR "/sum.mpw"), dir.filePath("sum.mpw")));
        // The file's length is fixed first, since the size text expected below depends on it: 2228
        // bytes round to 2,2 whether counted in thousands or in 1024s. If the example is edited,
        // this line fails before the less obvious pattern does.
        QCOMPARE(QFileInfo(dir.filePath("sum.mpw")).size(), 2228); // "2,2 КБ"
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("work")));
        // The time is read from the copy, not from the source example, because the copy is the
        // file the dialog lists.
        const QDateTime modified =
            QFileInfo(dir.filePath(QStringLiteral("sum.mpw"))).lastModified();

        const std::unique_ptr<QFileDialog> dialog = wbui::MakeFileDialog(nullptr, open, dir.path());
        // show() returns at once, unlike exec(), so the test can look inside the dialog while it
        // is up.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* view = dialog->findChild<QTreeView*>();
        QVERIFY(view != nullptr);
        QAbstractItemModel* model = view->model();
        // QFileSystemModel lists a folder in a background thread, so its rows appear only as
        // events are processed. Two are expected: sum.mpw and the folder work.
        QTRY_COMPARE(model->rowCount(view->rootIndex()), 2);
        QStringList texts;
        for (int row = 0; row < 2; ++row) {
            QStringList line;
            for (int column = 0; column < 4; ++column) {
                line << model->index(row, column, view->rootIndex()).data().toString();
            }
            texts << line.join(QStringLiteral(" | "));
        }
        // The expected date is formatted by the Russian locale explicitly, so it does not depend
        // on the locale the tests run under. It is escaped in the pattern because its dots would
        // otherwise match any character.
        const QString date = QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat);
        // The file's type is the MIME database's comment in Russian, whatever the type found.
        const QRegularExpression file(
            QStringLiteral("^sum\\.mpw \\| 2,2 КБ \\| [А-Яа-яЁё][^|]* \\| ") +
            QRegularExpression::escape(date) + QStringLiteral("$"));
        // The rows are searched instead of indexed, so the test does not depend on whether the
        // dialog lists the folder or the file first.
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [&](const QString& t) { return file.match(t).hasMatch(); }),
                 qPrintable(texts.join(QStringLiteral("\n"))));
        // A folder has no size, so its second column is empty and two spaces are left between the
        // bars.
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [](const QString& t) { return t.startsWith("work |  | Папка | "); }),
                 qPrintable(texts.join(QStringLiteral("\n"))));
        // This checks the expectation itself: a Russian short date is written with dots. Without
        // it, a locale that fell back to another style could make both sides agree on the wrong
        // form.
        QVERIFY2(date.contains(QLatin1Char('.')), qPrintable(date));

        // Every text in full in its column, and all four columns inside the view.
        QHeaderView* header = view->header();
        const QFontMetrics metrics = view->fontMetrics();
        for (int row = 0; row < 2; ++row) {
            // Column 0 is left out here and checked at the end against the width of "sum.mpw"
            // alone. The other columns must hold their text with 8 px to spare.
            for (int column = 1; column < 4; ++column) {
                const QString text = model->index(row, column, view->rootIndex()).data().toString();
                QVERIFY2(
                    metrics.horizontalAdvance(text) + 8 <= header->sectionSize(column),
                    qPrintable(
                        QStringLiteral("%1 in %2 px").arg(text).arg(header->sectionSize(column))));
            }
        }
        // header->length() is the sum of the column widths. Kept within the viewport's width, it
        // means no column has to be scrolled to.
        QVERIFY2(header->length() <= view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2 px")
                                .arg(header->length())
                                .arg(view->viewport()->width())));
        QVERIFY(header->sectionSize(0) >= metrics.horizontalAdvance(QStringLiteral("sum.mpw")));
    }

    void savedWorkOpensInANewSessionAndRunsTheSame() {
        QTemporaryDir dir;
        Bench first;
        first.Enter(EnterProgram);
        first.saveAnswer = dir.filePath(QStringLiteral("prog")); // the suffix is added
        first.Press(Qt::Key_S);
        QCOMPARE(first.asked, QStringList{QStringLiteral("save микропрограмма.mpw")});
        const QString path = dir.filePath(QStringLiteral("prog.mpw"));
        QVERIFY(Contents(path).startsWith("# Microprogram workbench\nformat"));
        QVERIFY(Contents(path).contains("constant A 00000101\n"));
        QCOMPARE(first.main.windowTitle(), QStringLiteral("prog.mpw[*] — ") + kTitle);
        QVERIFY(!first.main.isWindowModified());

        // Two digits are typed, but eight cells are stored: "11" is saved as 00000011. Typing the
        // full form later gives the same cells, so the work does not count as changed.
        Type(first.Entry("Edit26"), QStringLiteral("11"));
        QVERIFY(first.main.isWindowModified());
        first.Press(Qt::Key_S); // the current file, without asking
        QCOMPARE(first.asked.size(), 1);
        QVERIFY(Contents(path).contains("constant B 00000011\n"));
        QVERIFY(!first.main.isWindowModified());
        Type(first.Entry("Edit26"), QStringLiteral("00000011")); // the same cells again
        QVERIFY(!first.main.isWindowModified());

        // Ctrl+Shift+S asks even though the work has a file, suggesting the current name. The work
        // is unchanged since its last save, so the copy equals prog.mpw, and the copy becomes the
        // current file.
        first.saveAnswer = dir.filePath(QStringLiteral("copy.mpw"));
        first.Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(first.asked.last(), QStringLiteral("save prog.mpw"));
        QCOMPARE(Contents(dir.filePath(QStringLiteral("copy.mpw"))), Contents(path));
        QCOMPARE(first.main.windowTitle(), QStringLiteral("copy.mpw[*] — ") + kTitle);

        Bench second;
        // The mode is ticked before the file is opened, so the check of vjp further down can tell
        // a reset from a button that was never touched.
        second.Enter([](wb::Workbench& w) { wb::UserClick(w, Control::vjp); });
        wbui::OpenGivenFile(second.windows, path);
        QVERIFY(second.told.isEmpty());
        QCOMPARE(second.Entry("Edit25")->text(), QStringLiteral("00000101"));
        QCOMPARE(second.Entry("Edit26")->text(), QStringLiteral("00000011"));
        // The program was entered through Edit24, yet the entry reads zeros here. The program
        // itself is carried over, as the comparison of the two works on the next line shows.
        QCOMPARE(second.Entry("Edit24")->text(), QStringLiteral("000000"));
        QVERIFY(wb::TakeWork(second.workbench) == wb::TakeWork(first.workbench));
        QCOMPARE(second.main.windowTitle(), QStringLiteral("prog.mpw[*] — ") + kTitle);
        QVERIFY(!second.main.isWindowModified());
        FIND_REQUIRED(QAbstractButton, vjp, &second.main, QStringLiteral("vjp"));
        QVERIFY(!vjp->isChecked()); // the run's state is the start-up one

        // The run has to be set up again, because the saved file carries the work and not the
        // run's state. The 5 in Edit2 shows that the opened program does what the entered one was
        // written to do.
        second.Enter([](wb::Workbench& w) {
            wb::UserClick(w, Control::vjp);
            wb::UserClick(w, Control::mk0);
            wb::UserClick(w, Control::auto_);
        });
        QCOMPARE(second.Entry("Edit2")->text(), QStringLiteral("5"));
        QVERIFY(!second.main.isWindowModified()); // running changes no work
    }

    void brokenFileIsRefusedWithItsLineAndChangesNothing() {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.mpw"));
        const QString bad = dir.filePath(QStringLiteral("bad.mpw"));
        WriteFile(good, "format microprogram-workbench 1\nconstant C 00000111\n");
        WriteFile(bad, "format microprogram-workbench 1\nconstant A 11111111\nword 300 0 "
                       "000001 000 00000000 00000000\n");
        Bench bench;
        wbui::OpenGivenFile(bench.windows, good);
        // An unsaved edit on top of good.mpw gives the refusals something to lose, and it is also
        // what brings up the save question.
        bench.Enter([](wb::Workbench& w) { wb::UserEdit(w, wb::Entry::Edit29, U"101"); });
        // A full copy of the core's state, taken after the edit, is what the work and the panel
        // texts are compared with once both files have been refused.
        const wb::Workbench before = bench.workbench;
        const QString caption = bench.main.windowTitle();
        QVERIFY(bench.main.isWindowModified());

        bench.openAnswer = bad;
        bench.Press(Qt::Key_O);
        QCOMPARE(bench.asked, QStringList{QStringLiteral("open")});
        // The work differs from good.mpw: asked first; "Не сохранять", then the refusal.
        QVERIFY(bench.Question());
        // Tab moves from the save button to the one that discards, and Return presses it. Choosing
        // to discard does not clear the work by itself: the file is refused afterwards, and the
        // edit is still there.
        Bench::Key(Qt::Key_Tab);
        Bench::Key(Qt::Key_Return);
        QCOMPARE(bench.told.size(), 1);
        QVERIFY2(bench.told[0].contains(QStringLiteral("bad.mpw:3: адрес «300»")),
                 qPrintable(bench.told[0]));
        // A missing file goes the same way as a broken one: the question comes first, the refusal
        // after the answer. The question comes up again because the first refusal left the work
        // changed.
        wbui::OpenGivenFile(bench.windows, dir.filePath(QStringLiteral("none.mpw")));
        QVERIFY(bench.Question());
        Bench::Key(Qt::Key_Tab);
        Bench::Key(Qt::Key_Return);
        QCOMPARE(bench.told.size(), 2);
        QVERIFY2(bench.told[1].contains(QStringLiteral("такого файла нет")),
                 qPrintable(bench.told[1]));

        QVERIFY(wb::TakeWork(bench.workbench) == wb::TakeWork(before));
        QVERIFY(bench.workbench.panel.Texts() == before.panel.Texts());
        QCOMPARE(bench.Entry("Edit27")->text(), QStringLiteral("00000111"));
        QCOMPARE(bench.Entry("Edit29")->text(), QStringLiteral("101"));
        QCOMPARE(bench.main.windowTitle(), caption);
        QVERIFY(bench.main.isWindowModified());
    }

    // Work that differs from its file is replaced only after "Сохранить изменения в …?": Ctrl+O
    // and a dropped file alike, answered by the keyboard. Work that is its file's is replaced at
    // once.
    void changedWorkIsReplacedOnlyAfterTheSaveQuestion() {
        QTemporaryDir dir;
        const QString mine = dir.filePath(QStringLiteral("mine.mpw"));
        const QString other = dir.filePath(QStringLiteral("other.mpw"));
        const QByteArray mineText = "format microprogram-workbench 1\nconstant C 00000111\n";
        WriteFile(mine, mineText);
        WriteFile(other, "format microprogram-workbench 1\nconstant B 00000011\n");
        const auto question = [](Bench& bench) { return bench.Question(); };
        // Asks the core's own record of open windows and not the widget, which may take a moment
        // longer to disappear from the screen.
        const auto isOpen = [](const Bench& bench) {
            return bench.workbench.panel.IsOpen(wb::Window::SaveQuestion);
        };
        {
            Bench bench; // unchanged: no question
            wbui::OpenGivenFile(bench.windows, mine);
            bench.openAnswer = other;
            bench.Press(Qt::Key_O);
            QVERIFY(!isOpen(bench));
            QCOMPARE(bench.Entry("Edit26")->text(), QStringLiteral("00000011"));
        }
        {
            Bench bench; // Escape: "Отмена", everything as it was
            wbui::OpenGivenFile(bench.windows, mine);
            Type(bench.Entry("Edit25"), QStringLiteral("1"));
            const QString caption = bench.main.windowTitle();
            bench.openAnswer = other;
            bench.Press(Qt::Key_O);
            QWidget* asked = question(bench);
            QVERIFY(asked);
            QCOMPARE(Required<QLabel>(asked, QStringLiteral("Label1")).text(),
                     QStringLiteral("Сохранить изменения в mine.mpw?"));
            // While the question is up, the core marks the main window as disabled, so the work
            // cannot change before the answer.
            QVERIFY(!bench.workbench.panel.mainEnabled);
            Bench::Key(Qt::Key_Escape);
            QVERIFY(!isOpen(bench));
            // The window is hidden once events are processed, so the check retries. It reads the
            // pointer after the question was closed, which relies on the window being hidden and
            // not deleted.
            QTRY_VERIFY(!asked->isVisible());
            QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("1"));
            QCOMPARE(bench.main.windowTitle(), caption);
            QVERIFY(bench.main.isWindowModified());
            QCOMPARE(Contents(mine), mineText);
        }
        {
            Bench bench; // a dropped file, Tab to "Не сохранять", Enter: replaced, nothing saved
            wbui::OpenGivenFile(bench.windows, mine);
            Type(bench.Entry("Edit25"), QStringLiteral("1"));
            SendDrop(&bench.main, other);
            QVERIFY(question(bench));
            // Focus starts on Save, and one Tab reaches DontSave. Other tests press Tab and Return
            // blindly, so this order of the buttons is what they depend on.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Save"));
            Bench::Key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DontSave"));
            Bench::Key(Qt::Key_Return);
            QCOMPARE(bench.Entry("Edit26")->text(), QStringLiteral("00000011"));
            // Opening replaces the work as a whole. other.mpw does not mention constant A, so
            // Edit25 goes back to zeros instead of keeping the discarded "1".
            QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("00000000"));
            QCOMPARE(Contents(mine), mineText);
        }
        {
            Bench bench; // Enter: "Сохранить" writes mine.mpw, then other.mpw opens
            wbui::OpenGivenFile(bench.windows, mine);
            Type(bench.Entry("Edit25"), QStringLiteral("00000001"));
            bench.openAnswer = other;
            bench.Press(Qt::Key_O);
            QVERIFY(question(bench));
            // A single Return does both steps: the changed work goes to mine.mpw without a name
            // being asked, and then the file chosen earlier is opened without a second Ctrl+O.
            Bench::Key(Qt::Key_Return);
            QVERIFY(Contents(mine).contains("constant A 00000001"));
            QCOMPARE(bench.windows.Files().CurrentFile(), QFileInfo(other).absoluteFilePath());
            QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("00000000"));
            QVERIFY(!bench.main.isWindowModified());
        }
        {
            Bench bench; // a new work: "Сохранить" asks a name; cancelled, nothing is replaced
            Type(bench.Entry("Edit25"), QStringLiteral("1"));
            bench.openAnswer = other;
            bench.Press(Qt::Key_O);
            QCOMPARE(Required<QLabel>(question(bench), QStringLiteral("Label1")).text(),
                     QStringLiteral("Сохранить изменения в новой работе?"));
            Bench::Key(Qt::Key_Return);
            // The order shows the path: the file to open is chosen first, then the question is
            // answered, then a name is asked for. The empty saveAnswer cancels there, which also
            // gives up the opening.
            QCOMPARE(bench.asked, (QStringList{QStringLiteral("open"),
                                               QStringLiteral("save микропрограмма.mpw")}));
            QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("1"));
            QVERIFY(bench.windows.Files().CurrentFile().isEmpty());
            QVERIFY(bench.workbench.panel.mainEnabled);
        }
    }

    // A task opened shows its head comment in "Задание" (TForm10), modeless: Escape closes it,
    // F4 brings it back, a plain work opened closes it.
    void taskShowsItsTextAndF4BringsItBack() {
        QTemporaryDir dir;
        const QString task = dir.filePath(QStringLiteral("task.mpw"));
        const QString plain = dir.filePath(QStringLiteral("plain.mpw"));
        // Both files have a head comment. The check line is what sets the task apart, so the plain
        // work's comment must not bring the window up.
        WriteFile(task, "# Task: put 5 into A.\n#\n# Then stop.\nformat microprogram-workbench "
                        "1\ncheck A = 5\n");
        WriteFile(plain, "# A work.\nformat microprogram-workbench 1\n");
        Bench bench;
        wbui::OpenGivenFile(bench.windows, task);
        QWidget* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("TForm10")) {
                shown = window;
            }
        }
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->windowTitle(), QStringLiteral("Задание"));
        auto& list = Required<QListWidget>(shown, QStringLiteral("ListBox1"));
        QStringList lines;
        for (int i = 0; i < list.count(); ++i) {
            lines << list.item(i)->text();
        }
        // The "#" and the space after it are dropped from each line, and a bare "#" stays as an
        // empty line, so paragraphs keep their spacing.
        QCOMPARE(lines, (QStringList{QStringLiteral("Task: put 5 into A."), QString(),
                                     QStringLiteral("Then stop.")}));
        QVERIFY(bench.workbench.panel.mainEnabled);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        // F4 goes to the focus widget, so the main window has to be active again before the key is
        // pressed.
        bench.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bench.main));
        bench.Press(Qt::Key_F4, Qt::NoModifier);
        QTRY_VERIFY(shown->isVisible());
        wbui::OpenGivenFile(bench.windows, plain);
        QTRY_VERIFY(!shown->isVisible());
    }

    void failedSaveLeavesTheOldFileAndSaysWhy() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.mpw"));
        Bench bench;
        bench.Enter(EnterProgram);
        bench.saveAnswer = path;
        bench.Press(Qt::Key_S);
        const QByteArray saved = Contents(path);
        QVERIFY(!saved.isEmpty());

        bench.Enter([](wb::Workbench& w) { wb::UserEdit(w, wb::Entry::Edit27, U"1"); });
        // The folders in this path do not exist, so the file cannot be created there.
        bench.saveAnswer = dir.filePath(QStringLiteral("no/such/folder/kept.mpw"));
        bench.Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bench.told.size(), 1);
        QVERIFY2(bench.told[0].contains(QStringLiteral("не сохранён")), qPrintable(bench.told[0]));
        // A failed save under a new name must not change which file the work belongs to: kept.mpw
        // keeps its bytes and its place in the title, and the work still counts as changed.
        QCOMPARE(Contents(path), saved);
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("kept.mpw[*] — ") + kTitle);
        QVERIFY(bench.main.isWindowModified());
    }

    void droppedFileOpensEvenOverAnEntry() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dropped.mpw"));
        WriteFile(path, "format microprogram-workbench 1\nconstant CT1 10101\n");
        Bench bench;
        // A QLineEdit accepts dropped text by itself, and the mime data offers the path as text
        // too. The zeros in Edit25 show that the path was opened as a file and not inserted into
        // the entry.
        SendDrop(bench.Entry("Edit25"), path);
        QCOMPARE(bench.Entry("Edit28")->text(), QStringLiteral("10101"));
        QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("00000000"));
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("dropped.mpw[*] — ") + kTitle);
    }

    // A name that is not UTF-8 (a byte 0xFF), given as the argument or dropped: the file opens,
    // and saving asks for a name, since Qt would write to another.
    void aFileWhoseNameIsNotUtf8Opens() {
        QTemporaryDir dir;
        const std::string raw = dir.path().toStdString() + "/ivanov\xFF.mpw";
        {
            // A standard stream takes the name as raw bytes, so the 0xFF reaches the file system
            // unchanged. The temporary stream is destroyed at the end of the statement, which
            // closes the file before it is opened below.
            std::ofstream(raw, std::ios::binary)
                << "format microprogram-workbench 1\nconstant CT1 10101\n";
        }
        const QString path = wbui::PathOfBytes(raw);
        // The path must turn back into the same bytes. Otherwise the file could be named in a
        // QString but not found again on disk.
        QCOMPARE(wbui::BytesOfPath(path), raw);
        for (const bool dropped : {false, true}) {
            Bench bench;
            if (dropped) {
                QMimeData mime;
                // The list is built by hand because the name has to travel as bytes: 0xFF becomes
                // %FF, while "/" is left alone so that the path keeps its parts.
                mime.setData(QStringLiteral("text/uri-list"),
                             "file://" + QByteArray::fromStdString(raw).toPercentEncoding("/") +
                                 "\r\n");
                const QPoint at(5, 5);
                QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&bench.main, &enter);
                QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&bench.main, &drop);
            } else {
                wbui::OpenGivenFile(bench.windows, path);
            }
            QVERIFY2(bench.told.isEmpty(), qPrintable(bench.told.join('\n')));
            QCOMPARE(bench.Entry("Edit28")->text(), QStringLiteral("10101"));
            QCOMPARE(bench.main.windowTitle(), QStringLiteral("ivanov\\xFF.mpw[*] — ") + kTitle);
            bench.saveAnswer.clear();
            Type(bench.Entry("Edit27"), QStringLiteral("1"));
            bench.Press(Qt::Key_S);
            // The suggestion shows U+FFFD in place of the odd byte. It is a different name from
            // that of the opened file, so the save has to ask.
            QCOMPARE(bench.asked, QStringList{QStringLiteral("save ivanov\uFFFD.mpw")});
        }
    }

    void examplesFolderIsFoundBesideTheInstalledProgram() {
        const QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        // ExamplesFolder answers with an empty string when the folder is not there, so a caller
        // can tell that there is nothing to offer. Once the folder is made, it is found from bin
        // by way of its sibling share.
        QCOMPARE(wbui::ExamplesFolder(bin), QString()); // nothing installed, nothing offered

        const QString examples =
            prefix.filePath(QStringLiteral("share/microprogram-workbench/examples"));
        QVERIFY(QDir().mkpath(examples));
        QCOMPARE(wbui::ExamplesFolder(bin), QFileInfo(examples).canonicalFilePath());
    }

    void keysAndDropsDoNothingWhileTheMainWindowIsDisabled_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("designer");
        // Keys and modifiers travel through the table as plain int and are cast back where the key
        // is sent. Four keys and two ways of disabling the main window give eight rows.
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        for (const bool designer : {true, false}) {
            const char* where = designer ? "designer open" : "error window";
            QTest::addRow("Ctrl+O, %s", where) << int(Qt::Key_O) << ctrl << designer;
            QTest::addRow("Ctrl+S, %s", where) << int(Qt::Key_S) << ctrl << designer;
            QTest::addRow("Ctrl+Shift+S, %s", where) << int(Qt::Key_S) << ctrlShift << designer;
            QTest::addRow("F9, %s", where) << int(Qt::Key_F9) << 0 << designer;
        }
    }
    void keysAndDropsDoNothingWhileTheMainWindowIsDisabled() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, designer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.mpw"));
        WriteFile(path, "format microprogram-workbench 1\nconstant A 11111111\n");
        Bench bench;
        bench.openAnswer = path;
        bench.saveAnswer = dir.filePath(QStringLiteral("saved.mpw"));
        bench.Enter([designer](wb::Workbench& w) {
            if (designer) {
                wb::UserClick(w, Control::SpeedButton3);
                return;
            }
            // MO 30 has no microoperation: "неверная команда" disables the main window.
            w.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
            wb::PressShortcut(w, wb::Shortcut::CtrlA);
        });
        QVERIFY(!bench.workbench.panel.mainEnabled);
        // The key goes to whichever window is in front, as a user's would, and to the main window
        // if none is active. The drop is sent to the main window directly.
        QWidget* front = QApplication::activeWindow() ? QApplication::activeWindow() : &bench.main;
        QTest::keyClick(front, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        SendDrop(&bench.main, path);
        QVERIFY(bench.asked.isEmpty());
        QVERIFY(bench.told.isEmpty());
        QVERIFY(!QFile::exists(bench.saveAnswer));
        // The dropped file sets A to 11111111, so a value of 0 shows that neither Ctrl+O nor the
        // drop loaded it.
        QCOMPARE(wb::CellsValue(bench.workbench.machine.ConstA), 0u);
        QCOMPARE(bench.main.windowTitle(), kTitle + QStringLiteral("[*]"));
        QVERIFY(!bench.windows.Check().isVisible());
    }

    // A student opens a task, solves it (here: enters the worked example's work) and presses
    // F9: every check passes, and the workbench, its run state, modes and history included, is
    // exactly as it was. The window leaves the main window usable.
    void selfCheckOfEachSolvedTaskPassesAndLeavesTheWorkbenchAlone() {
        for (const char* name : {"copy", "larger", "multiply", "ones", "sum", "swap"}) {
            Bench bench;
            bench.openAnswer = QStringLiteral(EXAMPLES_DIR "/tasks/") + QLatin1String(name) +
                               QStringLiteral(".mpw");
            bench.Press(Qt::Key_O);
            QVERIFY2(bench.told.isEmpty(), name);
            const wb::WorkFile example = ReadExample(name);
            // Each case: its name, the task's checks and its own, its outcome.
            const wb::Assignment task = ReadTask(name).assignment;
            // The task's shared checks run once in each case, next to the case's own. With 2
            // shared checks and two cases of 1 check each, the total is (2 + 1) + (2 + 1) = 6.
            int checks = 0;
            for (const wb::TestCase& c : task.cases) {
                checks += static_cast<int>(task.checks.size() + c.checks.size());
            }
            const int cases = static_cast<int>(task.cases.size());
            bench.Enter([&example](wb::Workbench& w) {
                wb::OpenWork(w, example.work);
                // A session under way: a mode ticked and a tick done.
                wb::UserClick(w, Control::vjp);
                wb::UserClick(w, Control::mk0);
                wb::UserClick(w, Control::takt);
            });
            // The copy is taken after the tick and just before F9, so it holds a session in the
            // middle of a run. A self-check that ran on the live machine would show up as a
            // difference.
            const wb::Workbench before = bench.workbench;
            bench.Press(Qt::Key_F9, Qt::NoModifier);
            wbui::PlainWindow& window = bench.windows.Check();
            QVERIFY2(window.isVisible(), name);
            QCOMPARE(window.objectName(), QStringLiteral("TForm9"));
            QCOMPARE(window.windowTitle(), QStringLiteral("Проверка"));
            // The workbench is as it was but for the check window's own state, which F9 alone
            // changes.
            wb::Workbench withoutCheck = bench.workbench;
            // These three fields are set back to their earlier values in a copy, so the comparison
            // covers the rest of the workbench. A new field that F9 is meant to change has to be
            // added here too.
            withoutCheck.panel.windowShown = before.panel.windowShown;
            withoutCheck.panel.openCount = before.panel.openCount;
            withoutCheck.panel.checkLines = before.panel.checkLines;
            QVERIFY2(withoutCheck == before, name);
            QVERIFY(bench.workbench.panel.IsOpen(wb::Window::TForm9));
            const QStringList lines = Lines(window);
            // Each case adds a heading and an outcome line to its checks, and one summary line
            // closes the list. With 6 checks in two cases that makes 6 + 2 * 2 + 1 = 11.
            QCOMPARE(lines.size(), checks + 2 * cases + 1);
            QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^✓ "))).size(), checks);
            QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Набор «"))).size(), cases);
            QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Исход: «"))).size(), cases);
            QCOMPARE(lines.last(), QStringLiteral("Проверок пройдено: %1 из %1").arg(checks));
            // Modeless: the main window takes keys while the results stay up.
            QVERIFY(bench.main.isEnabled());
            bench.Press(Qt::Key_T);
            QVERIFY2(!(bench.workbench == before), name);
            QVERIFY(window.isVisible());
        }
    }

    // The task as handed out fails, each line saying what was wanted and what came; a work
    // without checks is told how checks are written.
    void selfCheckSaysWhatFailedAndHowChecksAreWritten() {
        Bench bench;
        bench.openAnswer = QStringLiteral(EXAMPLES_DIR "/tasks/sum.mpw");
        bench.Press(Qt::Key_O);
        // The task is checked as it was handed out, with no solution entered, so the results are
        // still 0. The wanted 39 is the sum in the line's own label, 3 + 5 + 7 + 11 + 13.
        bench.Press(Qt::Key_F9, Qt::NoModifier);
        QStringList lines = Lines(bench.windows.Check());
        QVERIFY2(
            lines.contains(QStringLiteral("✗ RG A (3 + 5 + 7 + 11 + 13): нужно 39, получено 0")),
            qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("✗ ОП[8] (сумма записана): нужно 150, получено 0")),
                 qPrintable(lines.join('\n')));
        QCOMPARE(lines.first(), QStringLiteral("Набор «1»:"));
        QCOMPARE(lines.last(), QStringLiteral("Проверок пройдено: 0 из 6"));

        bench.openAnswer = QStringLiteral(EXAMPLES_DIR "/sum.mpw");
        bench.Press(Qt::Key_O);
        bench.Press(Qt::Key_F9, Qt::NoModifier);
        // The list is read again because F9 fills it anew for the work now open. Without checks
        // the program is still run, so the last line gives its outcome and number of steps instead
        // of a score.
        lines = Lines(bench.windows.Check());
        QCOMPARE(lines.first(), QStringLiteral("В работе нет проверок."));
        QVERIFY(lines.join(' ').contains(QStringLiteral("«check ИМЯ = ЗНАЧЕНИЕ»")));
        QCOMPARE(lines.last(), QStringLiteral("Исход: «остановлен (СТОП)», шагов: 29"));
        // Escape closes it.
        QTest::keyClick(&bench.windows.Check(), Qt::Key_Escape);
        QVERIFY(!bench.windows.Check().isVisible());
    }

private:
    // ReadWorkFile returns either a work or something else, and anything but a work becomes a
    // default WorkFile. A caller gets no error from here, so a bad file shows up only in the
    // comparisons made with it.
    static wb::WorkFile ReadFileAt(const QString& path) {
        const auto read = wb::ReadWorkFile(Contents(path).toStdString(), "f");
        return std::holds_alternative<wb::WorkFile>(read) ? std::get<wb::WorkFile>(read)
                                                          : wb::WorkFile{};
    }
    static wb::WorkFile ReadExample(const char* name) {
        return ReadFileAt(QStringLiteral(EXAMPLES_DIR "/") + QLatin1String(name) +
                          QStringLiteral(".mpw"));
    }
    static wb::WorkFile ReadTask(const char* name) {
        return ReadFileAt(QStringLiteral(EXAMPLES_DIR "/tasks/") + QLatin1String(name) +
                          QStringLiteral(".mpw"));
    }
    // Returns the rows in the order shown, which the tests rely on when they look at the first and
    // last line.
    static QStringList Lines(wbui::PlainWindow& window) {
        QStringList lines;
        auto& list = Required<QListWidget>(&window, QStringLiteral("ListBox1"));
        for (int i = 0; i < list.count(); ++i) {
            lines << list.item(i)->text();
        }
        return lines;
    }
};

QTEST_MAIN(WorkFilesTest)
#include "work_files_test.moc"
