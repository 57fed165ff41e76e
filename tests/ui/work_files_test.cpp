// Keeping work through the real main window: its keys, a dropped file and a file argument,
// with the file dialogs and message windows answered by the test.
#include "main_window.h"
#include "windows.h"
#include "work_files.h"

#include "find_required.h"
#include "open_work.h"
#include "user_events.h"
#include "work_file.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using wb::Control;

const QString kTitle = QStringLiteral("Микропрограммный автомат — учебный стенд");

// One session of the workbench whose dialogs answer with the names a test sets.
struct Bench {
    wb::Workbench workbench;
    wbui::Windows windows{workbench};
    QWidget& main = windows.Main();
    QString openAnswer;
    QString saveAnswer;
    QStringList asked; // "open" or "save <suggested file name>", in order
    QStringList told;  // the failure messages

    Bench() {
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
        if (!QTest::qWaitForWindowActive(&main)) {
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
        }
    }
    QLineEdit* Entry(const char* name) {
        return findRequired<QLineEdit>(&main, QString::fromLatin1(name));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(target, key, modifiers);
    }
    // Work entered through the core, as clicks would, then shown.
    void Enter(const std::function<void(wb::Workbench&)>& events) {
        events(workbench);
        windows.RenderAll();
    }
};

void Type(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(edit, text);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A short program: RG A := 5 through its constant, then the stop.
void EnterProgram(wb::Workbench& wb) {
    wb::UserEdit(wb, wb::Entry::Edit25, U"00000101");
    wb::UserClick(wb, Control::zap);
    wb::UserClick(wb, Control::mk0);
    wb::UserEdit(wb, wb::Entry::Edit24, U"000001");
    wb::UserClick(wb, Control::takt);
    wb::UserEdit(wb, wb::Entry::Edit24, U"111111");
    wb::UserClick(wb, Control::takt);
}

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

class WorkFilesTest : public QObject {
    Q_OBJECT

private slots:
    void captionIsTheTitleUntilAFileIsKept() {
        Bench bench;
        QCOMPARE(bench.main.windowTitle(), kTitle);
        QVERIFY(!bench.main.isWindowModified());
        Type(bench.Entry("Edit25"), QStringLiteral("1"));
        QCOMPARE(bench.main.windowTitle(), kTitle);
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

        Type(first.Entry("Edit26"), QStringLiteral("11"));
        QVERIFY(first.main.isWindowModified());
        first.Press(Qt::Key_S); // the current file, without asking
        QCOMPARE(first.asked.size(), 1);
        QVERIFY(Contents(path).contains("constant B 00000011\n"));
        QVERIFY(!first.main.isWindowModified());
        Type(first.Entry("Edit26"), QStringLiteral("00000011")); // the same cells again
        QVERIFY(!first.main.isWindowModified());

        first.saveAnswer = dir.filePath(QStringLiteral("copy.mpw"));
        first.Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(first.asked.last(), QStringLiteral("save prog.mpw"));
        QCOMPARE(Contents(dir.filePath(QStringLiteral("copy.mpw"))), Contents(path));
        QCOMPARE(first.main.windowTitle(), QStringLiteral("copy.mpw[*] — ") + kTitle);

        Bench second;
        second.Enter([](wb::Workbench& wb) { wb::UserClick(wb, Control::vjp); });
        wbui::OpenGivenFile(second.windows, path);
        QVERIFY(second.told.isEmpty());
        QCOMPARE(second.Entry("Edit25")->text(), QStringLiteral("00000101"));
        QCOMPARE(second.Entry("Edit26")->text(), QStringLiteral("00000011"));
        QCOMPARE(second.Entry("Edit24")->text(), QStringLiteral("000000"));
        QVERIFY(wb::TakeWork(second.workbench) == wb::TakeWork(first.workbench));
        QCOMPARE(second.main.windowTitle(), QStringLiteral("prog.mpw[*] — ") + kTitle);
        QVERIFY(!second.main.isWindowModified());
        auto* vjp = findRequired<QAbstractButton>(&second.main, QStringLiteral("vjp"));
        QVERIFY(vjp && !vjp->isChecked()); // the run's state is the start-up one

        second.Enter([](wb::Workbench& wb) {
            wb::UserClick(wb, Control::vjp);
            wb::UserClick(wb, Control::mk0);
            wb::UserClick(wb, Control::auto_);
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
        bench.Enter([](wb::Workbench& wb) { wb::UserEdit(wb, wb::Entry::Edit29, U"101"); });
        const wb::Workbench before = bench.workbench;
        const QString caption = bench.main.windowTitle();
        QVERIFY(bench.main.isWindowModified());

        bench.openAnswer = bad;
        bench.Press(Qt::Key_O);
        QCOMPARE(bench.asked, QStringList{QStringLiteral("open")});
        QCOMPARE(bench.told.size(), 1);
        QVERIFY2(bench.told[0].contains(QStringLiteral("bad.mpw:3: адрес «300»")),
                 qPrintable(bench.told[0]));
        wbui::OpenGivenFile(bench.windows, dir.filePath(QStringLiteral("none.mpw")));
        QCOMPARE(bench.told.size(), 2);
        QVERIFY2(bench.told[1].contains(QStringLiteral("такого файла нет")),
                 qPrintable(bench.told[1]));

        QVERIFY(wb::TakeWork(bench.workbench) == wb::TakeWork(before));
        QVERIFY(bench.workbench.panel.texts == before.panel.texts);
        QCOMPARE(bench.Entry("Edit27")->text(), QStringLiteral("00000111"));
        QCOMPARE(bench.Entry("Edit29")->text(), QStringLiteral("101"));
        QCOMPARE(bench.main.windowTitle(), caption);
        QVERIFY(bench.main.isWindowModified());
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

        bench.Enter([](wb::Workbench& wb) { wb::UserEdit(wb, wb::Entry::Edit27, U"1"); });
        bench.saveAnswer = dir.filePath(QStringLiteral("no/such/folder/kept.mpw"));
        bench.Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bench.told.size(), 1);
        QVERIFY2(bench.told[0].contains(QStringLiteral("не сохранён")), qPrintable(bench.told[0]));
        QCOMPARE(Contents(path), saved);
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("kept.mpw[*] — ") + kTitle);
        QVERIFY(bench.main.isWindowModified());
    }

    void droppedFileOpensEvenOverAnEntry() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dropped.mpw"));
        WriteFile(path, "format microprogram-workbench 1\nconstant CT1 10101\n");
        Bench bench;
        SendDrop(bench.Entry("Edit25"), path);
        QCOMPARE(bench.Entry("Edit28")->text(), QStringLiteral("10101"));
        QCOMPARE(bench.Entry("Edit25")->text(), QStringLiteral("00000000"));
        QCOMPARE(bench.main.windowTitle(), QStringLiteral("dropped.mpw[*] — ") + kTitle);
    }

    void examplesFolderIsFoundBesideTheInstalledProgram() {
        const QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        const QString bin = prefix.filePath(QStringLiteral("bin"));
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
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        for (const bool designer : {true, false}) {
            const char* where = designer ? "designer open" : "error window";
            QTest::addRow("Ctrl+O, %s", where) << int(Qt::Key_O) << ctrl << designer;
            QTest::addRow("Ctrl+S, %s", where) << int(Qt::Key_S) << ctrl << designer;
            QTest::addRow("Ctrl+Shift+S, %s", where) << int(Qt::Key_S) << ctrlShift << designer;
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
        bench.Enter([designer](wb::Workbench& wb) {
            if (designer) {
                wb::UserClick(wb, Control::SpeedButton3);
                return;
            }
            // MO 30 has no microoperation: "неверная команда" disables the main window.
            wb.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
            wb::PressShortcut(wb, wb::Shortcut::CtrlA);
        });
        QVERIFY(!bench.workbench.panel.mainEnabled);
        QWidget* front = QApplication::activeWindow() ? QApplication::activeWindow() : &bench.main;
        QTest::keyClick(front, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        SendDrop(&bench.main, path);
        QVERIFY(bench.asked.isEmpty());
        QVERIFY(bench.told.isEmpty());
        QVERIFY(!QFile::exists(bench.saveAnswer));
        QCOMPARE(wb::CellsValue(bench.workbench.machine.ConstA), 0u);
        QCOMPARE(bench.main.windowTitle(), kTitle);
    }
};

QTEST_MAIN(WorkFilesTest)
#include "work_files_test.moc"
