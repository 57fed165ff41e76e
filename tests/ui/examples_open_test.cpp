// The examples opened through the real main window and run by its buttons: the window shows
// what microprogram-run reports for the same file.
#include "main_window.h"
#include "windows.h"
#include "work_files.h"

#include "find_required.h"
#include "open_file.h"
#include "plain_window.h"
#include "run_result.h"
#include "screen_read.h"
#include "shown_desk.h"
#include "trace_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The names the build lists, WORKBENCH_EXAMPLES in the top-level CMakeLists.txt.
constexpr const char* kExamples[] = {WORKBENCH_EXAMPLES};

// The default argument is evaluated where Shown is called, and passing caller on makes Required
// report a missing entry at the test's own line instead of inside this helper.
QString Shown(QWidget& main, const char* entry,
              std::source_location caller = std::source_location::current()) {
    return Required<QLineEdit>(&main, QString::fromLatin1(entry), caller).text();
}

// Takes its control as a QAbstractButton, so any kind of Qt button will do, but a widget of
// another class under that name counts as missing and ends the program through Required.
void Click(QWidget& main, const char* control,
           std::source_location caller = std::source_location::current()) {
    QTest::mouseClick(&Required<QAbstractButton>(&main, QString::fromLatin1(control), caller),
                      Qt::LeftButton);
}

} // namespace

// Each slot builds its own Workbench and Windows, the two loops afresh for every example, so no
// opened file, machine state or dialog setting carries over. The test macros return from the slot
// on failure: the first failing example ends its loop and the later ones are not tried.
class ExamplesOpenTest : public QObject {
    Q_OBJECT

private slots:
    void eachExampleOpensAndRunsAsTheRunnerReports() {
        for (const char* name : kExamples) {
            const std::string path = std::string(EXAMPLES_DIR) + "/" + name + ".mpw";
            auto opened = runner::OpenFile(path);
            // Must pass before std::get below, which throws if the variant holds anything but a
            // Workbench.
            QVERIFY2(std::holds_alternative<wb::Workbench>(opened), name);
            // The expected run works on the workbench in opened, apart from the one the windows
            // use, so the two results are reached separately.
            const wb::RunResult expected = wb::RunOpened(std::get<wb::Workbench>(opened), {});

            // Declared before the windows built on it, so that it is destroyed after them.
            wb::Workbench workbench;
            wbui::Windows windows{workbench};
            QWidget& main = windows.Main();
            windows.Show();
            QVERIFY2(windows.Files().OpenFile(QString::fromStdString(path)), name);
            QVERIFY2(main.windowTitle().startsWith(QString::fromLatin1(name) + ".mpw"), name);

            Click(main, "vjp");
            Click(main, "mk0");
            // The entries are read straight after this click with no waiting, so the run has to be
            // finished by the time the click returns.
            Click(main, "auto");
            // The entries are compared as decimal text: Edit1 with the address, Edit2 to Edit6
            // with a, b, c, ct1 and ct2 after CellsValue turns their cells into a number.
            QCOMPARE(Shown(main, "Edit1"), QString::number(expected.address));
            QCOMPARE(Shown(main, "Edit2"), QString::number(wb::CellsValue(expected.a)));
            QCOMPARE(Shown(main, "Edit3"), QString::number(wb::CellsValue(expected.b)));
            QCOMPARE(Shown(main, "Edit4"), QString::number(wb::CellsValue(expected.c)));
            QCOMPARE(Shown(main, "Edit5"), QString::number(wb::CellsValue(expected.ct1)));
            QCOMPARE(Shown(main, "Edit6"), QString::number(wb::CellsValue(expected.ct2)));
            // Compares the whole memory, which catches a wrong write that leaves no mark in the
            // six entries.
            QVERIFY2(workbench.machine.MainMemory == expected.memory, name);
        }
    }

    // Opened from the examples folder, each example is a new work; saved unchanged under a name
    // of the student's, it is the example byte for byte, comments and all.
    void eachExampleOpensAsANewWorkAndSavesAsItWas() {
        const QTemporaryDir dir;
        for (const char* name : kExamples) {
            const QString example = QStringLiteral(EXAMPLES_DIR "/%1.mpw").arg(name);
            wb::Workbench workbench;
            wbui::Windows windows{workbench};
            QString asked;
            const QString saved = dir.filePath(QString::fromLatin1(name) + ".mpw");
            // Answers the dialogs without a user: the save question gets a path in the temporary
            // folder, and the name it suggested is kept for the check below. QFAIL in the last one
            // leaves only the lambda, so the failure is recorded while the slot runs on.
            windows.Files().SetDialogs({
                [](QWidget*, const QString&) { return QString(); },
                [&](QWidget*, const QString& suggested) {
                    asked = suggested;
                    return saved;
                },
                [](QWidget*, const QString& message) { QFAIL(qPrintable(message)); },
            });
            windows.Files().SetExamplesFolder(QStringLiteral(EXAMPLES_DIR));
            windows.Show();
            QVERIFY2(windows.Files().OpenFile(example), name);
            QVERIFY2(windows.Main().windowTitle().contains(QString::fromLatin1(name) + ".mpw"),
                     name);
            // No current file is what marks the work as new, though the title already carries the
            // example's name. Save() then has to ask for a path, and so cannot write over the
            // example.
            QVERIFY2(windows.Files().CurrentFile().isEmpty(), name);
            QVERIFY2(windows.Files().Save(), name);
            QCOMPARE(QFileInfo(asked).fileName(), QString::fromLatin1(name) + ".mpw");
            QFile original(example);
            QFile copy(saved);
            // Opened without the Text flag, so line endings are compared as they stand on disk.
            QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), original.readAll());
        }
    }

    // With WORKBENCH_SCREENSHOTS naming a folder, saves the pictures of a student's first session
    // that the guides show: sum.mpw run by its buttons, its trace, and the sum task checked.
    void screenshotsOfAFirstSession() {
        const QString folder = qEnvironmentVariable("WORKBENCH_SCREENSHOTS");
        // A variable set to nothing reads the same as one not set, and both skip the slot before
        // any folder is made.
        if (folder.isEmpty()) {
            QSKIP("WORKBENCH_SCREENSHOTS not set");
        }
        QVERIFY(QDir().mkpath(folder));
        // QVERIFY2 here returns from the lambda only: a picture that cannot be saved fails the
        // test, but the remaining ones are still taken.
        const auto save = [&folder](QWidget& window, const char* file) {
            QVERIFY2(ScreenPicture(&window).save(QDir(folder).filePath(QString::fromLatin1(file))),
                     file);
        };
        wb::Workbench workbench;
        wbui::Windows windows{workbench};
        windows.Files().SetExamplesFolder(QStringLiteral(EXAMPLES_DIR));
        QVERIFY(ShowWithMainActive(windows));
        QWidget& main = windows.Main();
        QVERIFY(windows.Files().OpenFile(QStringLiteral(EXAMPLES_DIR "/sum.mpw")));
        Click(main, "vjp");
        Click(main, "mk0");
        Click(main, "auto");
        // Stops before the first picture if the run did not leave 39 in a, so a wrong result is
        // never saved for the guides.
        QCOMPARE(Shown(main, "Edit2"), QStringLiteral("39"));
        save(main, "session-sum-run.png");

        QTest::keyClick(&main, Qt::Key_J, Qt::ControlModifier);
        // Polls until the window is up, since a picture taken right after the key press could come
        // too early.
        QTRY_VERIFY(windows.Trace().isVisible());
        save(windows.Trace(), "session-trace.png");
        windows.Trace().hide();

        QVERIFY(windows.Files().OpenFile(QStringLiteral(EXAMPLES_DIR "/tasks/sum.mpw")));
        // The trace was shown in between, so the main window is made active again before F9 is
        // sent to it.
        main.activateWindow();
        QTest::keyClick(&main, Qt::Key_F9);
        QTRY_VERIFY(windows.Check().isVisible());
        save(windows.Check(), "session-check.png");
    }
};

QTEST_MAIN(ExamplesOpenTest)
#include "examples_open_test.moc"
