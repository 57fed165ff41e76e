// The workbench's command line: what each kind of argument asks for, and what the built program
// prints and returns for it, with and without a display.
#include "arguments.h"

#include "workbench_version.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using wbapp::Request;

Q_DECLARE_METATYPE(wbapp::Request)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAskFor_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("displayMissing");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");

        const QString version = QStringLiteral("microprogram-workbench %1\n").arg(wb::kVersion);
        const QString p = QStringLiteral("microprogram-workbench");
        QTest::newRow("no arguments start the workbench")
            << QStringList{p} << false << Request::Run << QString() << QString();
        QTest::newRow("one file opens")
            << QStringList{p, "work.mpw"} << false << Request::Run << "work.mpw" << QString();
        QTest::newRow("a file that looks like an option, after --")
            << QStringList{p, "--", "-x.mpw"} << false << Request::Run << "-x.mpw" << QString();
        QTest::newRow("--version")
            << QStringList{p, "--version"} << false << Request::Version << QString() << version;
        QTest::newRow("-v") << QStringList{p, "-v"} << false << Request::Version << QString()
                            << version;
        QTest::newRow("--help names the file")
            << QStringList{p, "--help"} << false << Request::Help << QString()
            << "Usage: microprogram-workbench [OPTION]... [FILE]";
        QTest::newRow("-h") << QStringList{p, "-h"} << false << Request::Help << QString()
                            << "FILE, a workbench file (.mpw), opens at start-up.";
        QTest::newRow("an unknown option is refused by name")
            << QStringList{p, "--bogus", "work.mpw"} << false << Request::Refuse << QString()
            << "microprogram-workbench: unknown option 'bogus'\n"
               "Try 'microprogram-workbench --help' for more information.\n";
        QTest::newRow("an unknown short option is refused by name")
            << QStringList{p, "-q"} << false << Request::Refuse << QString()
            << "unknown option 'q'";
        QTest::newRow("two files are refused")
            << QStringList{p, "a.mpw", "b.mpw"} << false << Request::Refuse << QString()
            << "give at most one file, not 2";
        QTest::newRow("no display says what is needed")
            << QStringList{p, "work.mpw"} << true << Request::NoDisplay << QString()
            << "microprogram-workbench: no display: start it in a desktop session, or try it "
               "with 'xvfb-run -a microprogram-workbench'\n";
        QTest::newRow("no display, and an option Qt would have taken")
            << QStringList{p, "-style", "fusion"} << true << Request::NoDisplay << QString()
            << "no display";
        QTest::newRow("no display still answers --version")
            << QStringList{p, "--version"} << true << Request::Version << QString() << version;
    }

    void argumentsAskFor() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, displayMissing);
        QFETCH(Request, request);
        QFETCH(QString, file);
        QFETCH(QString, text);

        const wbapp::Arguments got = wbapp::ParseArguments(arguments, displayMissing);
        QCOMPARE(got.request, request);
        QCOMPARE(got.file, file);
        QVERIFY2(got.text.contains(text), qPrintable(got.text));
    }

    // The program itself: what goes to which stream, and the status, before any window shows.
    void programAnswers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QTest::newRow("--version on standard output")
            << QStringList{"--version"} << true << 0
            << QStringLiteral("microprogram-workbench %1\n").arg(wb::kVersion) << QString();
        QTest::newRow("Qt's own option is Qt's")
            << QStringList{"-style", "fusion", "--version"} << true << 0
            << QStringLiteral("microprogram-workbench %1\n").arg(wb::kVersion) << QString();
        QTest::newRow("unknown option: status 2, reason on standard error")
            << QStringList{"--bogus"} << true << 2 << QString()
            << "microprogram-workbench: unknown option 'bogus'\n"
               "Try 'microprogram-workbench --help' for more information.\n";
        QTest::newRow("no display: status 1 and one line")
            << QStringList{} << false << 1 << QString()
            << "microprogram-workbench: no display: start it in a desktop session, or try it "
               "with 'xvfb-run -a " WORKBENCH_PROGRAM "'\n";
        QTest::newRow("no display, but Qt's -platform chooses one")
            << QStringList{"-platform", "offscreen", "--version"} << false << 0
            << QStringLiteral("microprogram-workbench %1\n").arg(wb::kVersion) << QString();
        QTest::newRow("no display, --help still answers")
            << QStringList{"--help"} << false << 0
            << "Usage: microprogram-workbench [OPTION]... [FILE]\n"
            << QString();
    }

    void programAnswers() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(variable));
        }
        if (display) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        // Qt's note about a missing runtime folder is the session's, not the program's.
        const QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(WORKBENCH_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        const QString gotOut = QString::fromUtf8(program.readAllStandardOutput());
        const QString gotErr = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        QVERIFY2(out.isEmpty() ? gotOut.isEmpty() : gotOut.startsWith(out), qPrintable(gotOut));
        QCOMPARE(gotErr, err);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
