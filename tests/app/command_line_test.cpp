// The workbench's command line: what each kind of argument asks for, whether the windows have a
// display, and what the built program prints and returns, with a display, without one, and with
// one that is named but cannot be reached.
#include "arguments.h"
#include "display.h"

#include "workbench_version.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

using wbapp::Request;

// Lets a Request be stored in a test table's column and fetched back by QFETCH.
Q_DECLARE_METATYPE(wbapp::Request)

namespace {

// Ends with the line end the program prints, so a comparison covers the whole line.
const QString kVersionLine = QStringLiteral("microprogram-workbench %1\n").arg(wb::kVersion);

// An X display number no server holds on this machine, for a display that is named but dead.
QString DeadXDisplay() {
    // A number counts as free when it has neither a socket nor a lock file: with X600 present and
    // nothing for 601, the result is ":601". If all of 600 to 999 are taken the result is empty,
    // which callers must check.
    for (int n = 600; n < 1000; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            return QStringLiteral(":%1").arg(n);
        }
    }
    return {};
}

// The expected message, with the program's name put in as given. A caller whose path needs shell
// quotes passes it already quoted.
QString NoDisplayLine(const QString& program) {
    return QStringLiteral("microprogram-workbench: нет дисплея для окон; запустите программу в "
                          "сеансе рабочего стола или для пробы так: xvfb-run -a %1 (xvfb-run "
                          "из пакета xvfb)\n")
        .arg(program);
}

// A listening Unix socket, as a compositor keeps one, for as long as it lives.
class Listener {
public:
    // The path must be shorter than sun_path: the zeroed address then supplies the NUL that ends
    // the name.
    explicit Listener(const QString& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        // The chain stops at the first call that fails, leaving listening_ false. Nothing accepts
        // connections, and nothing has to: a client's connect succeeds once it is queued in the
        // backlog.
        listening_ =
            socket_ >= 0 &&
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(socket_, 4) == 0;
    }
    // Closing the descriptor leaves the socket's file in place; it goes with the temporary folder
    // that holds it.
    ~Listener() {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }
    // A copy would close the same descriptor a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listening() const { return listening_; }

private:
    // Negative when the socket could not be made; the destructor then has nothing to close.
    int socket_;
    bool listening_ = false;
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. The
// parsing and display functions are called directly, while the last slots start the built program
// as a child process and look at its streams and status.
class CommandLineTest : public QObject {
    Q_OBJECT

    // A live X server is held by a client of the test's own all along, as a desktop's is by its
    // window manager and panel: an X server that its last client leaves resets itself, and
    // refuses the connections that come meanwhile, such as the next row's.
    std::unique_ptr<wbapp::DisplayCheck> session_;

private slots:
    // Runs once before the other slots. Without the variable session_ stays null, and the rows
    // that need a live server are not added either.
    void initTestCase() {
        if (qEnvironmentVariableIsSet("WORKBENCH_TEST_X_DISPLAY")) {
            const QByteArray live = qgetenv("WORKBENCH_TEST_X_DISPLAY");
            // The display is named by an argument, so this connection does not depend on what
            // DISPLAY holds.
            const std::array<const char*, 3> argv{"microprogram-workbench", "-display",
                                                  live.constData()};
            session_ =
                std::make_unique<wbapp::DisplayCheck>(static_cast<int>(argv.size()), argv.data());
            // A display that is named but does not answer fails here, and Qt Test then skips the
            // remaining slots instead of failing them row by row.
            QVERIFY(session_->Reachable());
        }
    }

    // The text column is a fragment to be found in the answer, not the whole of it. An empty one
    // is found in any text, so such rows check just the request and the file.
    void argumentsAskFor_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");

        const QString p = QStringLiteral("microprogram-workbench");
        QTest::newRow("no arguments start the workbench")
            << QStringList{p} << Request::Run << QString() << QString();
        QTest::newRow("one file opens")
            << QStringList{p, "work.mpw"} << Request::Run << "work.mpw" << QString();
        // After "--" a leading dash no longer marks an option, so "-x.mpw" is taken as a file's
        // name.
        QTest::newRow("a file that looks like an option, after --")
            << QStringList{p, "--", "-x.mpw"} << Request::Run << "-x.mpw" << QString();
        QTest::newRow("--version")
            << QStringList{p, "--version"} << Request::Version << QString() << kVersionLine;
        QTest::newRow("-v") << QStringList{p, "-v"} << Request::Version << QString()
                            << kVersionLine;
        QTest::newRow("--help names the file")
            << QStringList{p, "--help"} << Request::Help << QString()
            << "Usage: microprogram-workbench [OPTION]... [FILE]";
        QTest::newRow("-h") << QStringList{p, "-h"} << Request::Help << QString()
                            << "FILE, a workbench file (.mpw), opens at start-up.";
        // Either of the other mistakes would be refused by itself; a request for help anywhere
        // among the arguments comes before both.
        QTest::newRow("--help wins over an unknown option and two files")
            << QStringList{p, "--bogus", "a.mpw", "b.mpw", "--help"} << Request::Help << QString()
            << "Usage:";
        QTest::newRow("an unknown option is refused by name, as typed")
            << QStringList{p, "--bogus", "work.mpw"} << Request::Refuse << QString()
            << "microprogram-workbench: неизвестный параметр «--bogus»; список параметров: "
               "microprogram-workbench --help\n";
        QTest::newRow("an unknown short option")
            << QStringList{p, "-q"} << Request::Refuse << QString() << "параметр «-q»;";
        // The closing quote is part of the fragment, so the row fails if "=3" is kept in the name.
        QTest::newRow("an unknown option's value is not part of its name")
            << QStringList{p, "--ticks=3"} << Request::Refuse << QString() << "параметр «--ticks»;";
        // The argument holds a real line end, and the answer must show it as a backslash and an n.
        // The message thus stays one line, and typed text cannot pass for a line of output.
        QTest::newRow("a control character in an option is shown escaped")
            << QStringList{p, "--a\nFAIL"} << Request::Refuse << QString()
            << "параметр «--a\\nFAIL»;";
        QTest::newRow("two files are refused")
            << QStringList{p, "a.mpw", "b.mpw"} << Request::Refuse << QString()
            << "microprogram-workbench: можно открыть только один файл, а названо 2; список "
               "параметров: microprogram-workbench --help\n";
    }

    void argumentsAskFor() {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, file);
        QFETCH(QString, text);

        // The list begins with the program's name, as argv does, so parsing must not count that
        // first entry as a file.
        const wbapp::Arguments got = wbapp::ParseArguments(arguments);
        QCOMPARE(got.request, request);
        QCOMPARE(got.file, file);
        QVERIFY2(got.text.contains(text), qPrintable(got.text));
    }

    // Before Qt starts its options are still among the arguments, and only help and the
    // version are answered.
    void earlyArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");

        const QString p = QStringLiteral("microprogram-workbench");
        QTest::newRow("Qt's option with --version")
            << QStringList{p, "-style", "fusion", "--version"} << Request::Version;
        QTest::newRow("-h after Qt's -platform")
            << QStringList{p, "-platform", "offscreen", "-h"} << Request::Help;
        // Read as a cluster of short options, "-reverse" would contain a v and answer with the
        // version. The next row guards the h in "-stylesheet" in the same way.
        QTest::newRow("Qt's -reverse is not -v") << QStringList{p, "-reverse"} << Request::Run;
        QTest::newRow("Qt's -stylesheet is not -h")
            << QStringList{p, "-stylesheet", "a.qss"} << Request::Run;
        // At this stage an option of Qt's cannot be told from a mistyped one, so the early pass
        // lets it through as Run. The refusal comes from the later parsing.
        QTest::newRow("an unknown option waits for Qt")
            << QStringList{p, "--bogus"} << Request::Run;
        // The early pass must respect "--" too, or a file with this name could not be opened.
        QTest::newRow("a file named --help, after --")
            << QStringList{p, "--", "--help"} << Request::Run;
    }

    void earlyArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QCOMPARE(wbapp::ParseEarly(arguments).request, request);
    }

    void noDisplayNamesTheProgramAsStarted() {
        // Only the program's name goes into the suggested command; the file it was started with is
        // left out.
        QCOMPARE(wbapp::NoDisplay({"build/app/microprogram-workbench", "work.mpw"}).text,
                 NoDisplayLine("build/app/microprogram-workbench"));
        // A trial command the shell reads back as it was.
        QCOMPARE(wbapp::NoDisplay({"/home/a b/it's/microprogram-workbench"}).text,
                 NoDisplayLine("'/home/a b/it'\\''s/microprogram-workbench'"));
    }

    // The display check against a dead X display, a compositor's socket that is there or not,
    // and the platforms that need no server.
    void displayReachable_data() {
        // Entries have the form NAME=value. The test clears the display variables first, so a row
        // lists all that the check will find set. "@runtime" in a value stands for the temporary
        // folder, whose path is unknown until the row runs.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("reachable");

        const QString dead = DeadXDisplay();
        QVERIFY(!dead.isEmpty());
        const QString deadX = "DISPLAY=" + dead;
        QTest::newRow("nothing named") << QStringList{} << QStringList{} << false;
        QTest::newRow("a dead X display") << QStringList{deadX} << QStringList{} << false;
        QTest::newRow("Wayland without its socket")
            << QStringList{"WAYLAND_DISPLAY=absent"} << QStringList{} << false;
        // A name without a slash is looked up in XDG_RUNTIME_DIR, where the test's listener waits.
        // The dead X display beside it shows that one reachable server is enough.
        QTest::newRow("Wayland's socket in the runtime folder")
            << QStringList{"WAYLAND_DISPLAY=compositor", deadX} << QStringList{} << true;
        QTest::newRow("Wayland's socket by its path")
            << QStringList{"WAYLAND_DISPLAY=@runtime/compositor"} << QStringList{} << true;
        // The runtime folder holds a socket named "compositor" and none named "wayland-0", so the
        // default name leads nowhere.
        QTest::newRow("Wayland chosen, wayland-0 by default")
            << QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList{} << false;
        QTest::newRow("Wayland chosen, socket there")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=compositor"} << QStringList{}
            << true;
        QTest::newRow("offscreen needs no server")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << true;
        QTest::newRow("X chosen, the display dead")
            << QStringList{"QT_QPA_PLATFORM=xcb", deadX} << QStringList{} << false;
        // The names in the list are alternatives: xcb cannot start, but offscreen after it can.
        QTest::newRow("a list: X dead, then offscreen")
            << QStringList{"QT_QPA_PLATFORM=xcb;offscreen", deadX} << QStringList{} << true;
        QTest::newRow("Qt's -platform over the variable")
            << QStringList{"QT_QPA_PLATFORM=xcb", deadX} << QStringList{"-platform", "offscreen"}
            << true;
        // What follows the colon are parameters for the platform; "offscreen" must be recognised
        // without them.
        QTest::newRow("--platform, the other dash form")
            << QStringList{deadX} << QStringList{"--platform", "offscreen:size=100x100"} << true;
        // The environment has no DISPLAY here, so the dead display can come from the argument
        // alone.
        QTest::newRow("Qt's -display names the dead one")
            << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-display", dead} << false;
        if (qEnvironmentVariableIsSet("WORKBENCH_TEST_X_DISPLAY")) {
            const QString live = qEnvironmentVariable("WORKBENCH_TEST_X_DISPLAY");
            QTest::newRow("a live X display")
                << QStringList{"DISPLAY=" + live} << QStringList{} << true;
            QTest::newRow("Qt's -display names the live one over a dead DISPLAY")
                << QStringList{deadX} << QStringList{"-display", live} << true;
            // With no platform chosen, a missing compositor must not end the search: the X display
            // is tried as well.
            QTest::newRow("Wayland dead, X live")
                << QStringList{"WAYLAND_DISPLAY=absent", "DISPLAY=" + live} << QStringList{}
                << true;
        }
    }

    // Puts the row's settings into this process's own environment, asks the check, and puts the
    // old settings back before judging the answer.
    void displayReachable() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(bool, reachable);

        const QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        // Declared after the folder, so it is destroyed first, while the folder with its socket
        // still exists.
        const Listener compositor(runtime.filePath(QStringLiteral("compositor")));
        QVERIFY(compositor.listening());

        const char* const variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                         "QT_QPA_PLATFORM"};
        QHash<QByteArray, QByteArray> saved;
        for (const char* variable : variables) {
            // qgetenv gives a null array for an unset variable and an empty one for a variable set
            // to nothing. The restoring loop relies on that difference.
            saved.insert(variable, qgetenv(variable));
            qunsetenv(variable);
        }
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        for (const QString& setting : environment) {
            // Takes everything after the first equals sign, so a value may hold further ones.
            QString value = setting.section(QLatin1Char('='), 1);
            value.replace(QLatin1String("@runtime"), runtime.path());
            qputenv(setting.section(QLatin1Char('='), 0, 0).toUtf8().constData(), value.toUtf8());
        }

        QStringList all{QStringLiteral("microprogram-workbench")};
        all += arguments;
        // Owns the characters that argv points into, so it has to outlive the check below.
        std::vector<QByteArray> bytes;
        std::vector<const char*> argv;
        for (const QString& argument : all) {
            bytes.push_back(argument.toLocal8Bit());
        }
        for (const QByteArray& argument : bytes) {
            argv.push_back(argument.constData());
        }
        // The temporary check is destroyed at the end of this statement, so any connection it
        // holds is gone before the environment changes back.
        const bool got =
            wbapp::DisplayCheck(static_cast<int>(argv.size()), argv.data()).Reachable();

        // Restoring comes before QCOMPARE because a failed comparison returns at once, and the
        // following rows would then start from this row's environment.
        for (const char* variable : variables) {
            qunsetenv(variable);
            if (!saved.value(variable).isNull()) {
                qputenv(variable, saved.value(variable));
            }
        }
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QCOMPARE(got, reachable);
    }

    // The program itself: what goes to which stream, and the status, before any window shows.
    void programAnswers_data() {
        // The out column is the beginning of standard output, or empty when nothing may be printed
        // there. The err column is the whole of standard error.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // The test starts the program by this path, and the program repeats it in its message. It
        // must be a path that needs no shell quotes for the expected line to match.
        const QString program = QStringLiteral(WORKBENCH_PROGRAM);
        const QString noDisplay = NoDisplayLine(program);
        const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};
        const QString dead = DeadXDisplay();
        QVERIFY(!dead.isEmpty());
        const QStringList deadX{"DISPLAY=" + dead};
        const QStringList deadWayland{"WAYLAND_DISPLAY=wayland-absent"};
        const QString unknown = QStringLiteral(
            "microprogram-workbench: неизвестный параметр «--bogus»; список параметров: "
            "microprogram-workbench --help\n");

        QTest::newRow("--version on standard output")
            << offscreen << QStringList{"--version"} << 0 << kVersionLine << QString();
        QTest::newRow("Qt's own option is Qt's")
            << offscreen << QStringList{"-style", "fusion", "--version"} << 0 << kVersionLine
            << QString();
        QTest::newRow("unknown option: status 2, reason on standard error")
            << offscreen << QStringList{"--bogus"} << 2 << QString() << unknown;
        // Status 1 stands for windows that cannot open, status 2 for arguments that are refused.
        QTest::newRow("no display: status 1 and one line")
            << QStringList{} << QStringList{} << 1 << QString() << noDisplay;
        // The bad option is there to end the run: status 2 shows that the missing display was no
        // obstacle, without a window being opened.
        QTest::newRow("no display, but Qt's -platform chooses one")
            << QStringList{} << QStringList{"-platform", "offscreen", "--bogus"} << 2 << QString()
            << unknown;
        // Both faults are present, and status 2 instead of 1 shows which is reported: the
        // arguments are judged before the display.
        QTest::newRow("no display, an unknown option is refused first")
            << QStringList{} << QStringList{"--bogus"} << 2 << QString() << unknown;
        QTest::newRow("no display, two files are refused first")
            << QStringList{} << QStringList{"a.mpw", "b.mpw"} << 2 << QString()
            << "microprogram-workbench: можно открыть только один файл, а названо 2; список "
               "параметров: microprogram-workbench --help\n";
        // If the values "fusion" and "640x480" were taken for files, three would be named and the
        // status would be 2. Status 1 shows that just work.mpw was counted and the run got as far
        // as the display.
        QTest::newRow("no display, Qt's own options and their values pass")
            << QStringList{}
            << QStringList{"-style", "fusion", "--reverse", "-geometry", "640x480", "work.mpw"} << 1
            << QString() << noDisplay;
        QTest::newRow("a dead X display: an unknown option is refused first")
            << deadX << QStringList{"--bogus"} << 2 << QString() << unknown;
        QTest::newRow("no display, --help still answers")
            << QStringList{} << QStringList{"--help"} << 0
            << "Usage: microprogram-workbench [OPTION]... [FILE]\n"
            << QString();
        QTest::newRow("a dead X display: the same line as none")
            << deadX << QStringList{"work.mpw"} << 1 << QString() << noDisplay;
        QTest::newRow("a dead X display: --version")
            << deadX << QStringList{"--version"} << 0 << kVersionLine << QString();
        QTest::newRow("a dead X display: -h")
            << deadX << QStringList{"-h"} << 0 << "Usage: microprogram-workbench" << QString();
        QTest::newRow("X chosen, its display dead") << (deadX + QStringList{"QT_QPA_PLATFORM=xcb"})
                                                    << QStringList{} << 1 << QString() << noDisplay;
        // The socket is looked for in a fresh temporary folder, so no compositor of the real
        // session can answer.
        QTest::newRow("no compositor: the same line as none")
            << deadWayland << QStringList{} << 1 << QString() << noDisplay;
        QTest::newRow("no compositor: --version")
            << deadWayland << QStringList{"--version"} << 0 << kVersionLine << QString();
        QTest::newRow("no compositor: --help")
            << (deadWayland + QStringList{"XDG_SESSION_TYPE=wayland"}) << QStringList{"--help"} << 0
            << "Usage: microprogram-workbench" << QString();
        if (qEnvironmentVariableIsSet("WORKBENCH_TEST_X_DISPLAY")) {
            // A live X server: Qt starts on it and reads the rest of the arguments.
            const QStringList liveX{"DISPLAY=" + qEnvironmentVariable("WORKBENCH_TEST_X_DISPLAY")};
            QTest::newRow("a live X display: an unknown option is refused after Qt starts")
                << liveX << QStringList{"--bogus"} << 2 << QString() << unknown;
            // "fusion" belongs to -style, so the message must count 2 files and not 3.
            QTest::newRow("a live X display: Qt's option taken, two files refused")
                << liveX << QStringList{"-style", "fusion", "a.mpw", "b.mpw"} << 2 << QString()
                << "microprogram-workbench: можно открыть только один файл, а названо 2; список "
                   "параметров: microprogram-workbench --help\n";
        }
    }

    void programAnswers() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
        // The child inherits the rest of the environment, but these would let the desktop running
        // the tests decide the outcome. Removing them leaves the row's own settings.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                     "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
            settings.remove(QLatin1String(variable));
        }
        for (const QString& setting : environment) {
            settings.insert(setting.section(QLatin1Char('='), 0, 0),
                            setting.section(QLatin1Char('='), 1));
        }
        // Qt's note about a missing runtime folder is the session's, not the program's.
        const QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

        QProcess program;
        program.setProcessEnvironment(settings);
        // QProcess puts the program's name in front itself, so the rows list just what follows it.
        program.start(QStringLiteral(WORKBENCH_PROGRAM), arguments);
        // Fails if the program does not start, or still runs after 30 seconds, as it would with a
        // window open.
        QVERIFY(program.waitForFinished(30000));
        const QString gotOut = QString::fromUtf8(program.readAllStandardOutput());
        const QString gotErr = QString::fromUtf8(program.readAllStandardError());
        // Checked before the status, since an exit code means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        // Any text starts with an empty one, so an expected empty output needs its own test.
        QVERIFY2(out.isEmpty() ? gotOut.isEmpty() : gotOut.startsWith(out), qPrintable(gotOut));
        // An exact match, so a stray warning from Qt on standard error fails the row too.
        QCOMPARE(gotErr, err);
    }

    // A platform that fails although the check let it start (here one Qt does not have) ends
    // in one line of ours and status 1, not in Qt's abort.
    void failingPlatformEndsInOneLine() {
        QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
        settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuch"));
        const QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess program;
        program.setProcessEnvironment(settings);
        program.start(QStringLiteral(WORKBENCH_PROGRAM), {});
        QVERIFY(program.waitForFinished(30000));
        const QString gotErr = QString::fromUtf8(program.readAllStandardError());
        // Qt's abort would end the process by a signal, which QProcess reports as a crash and not
        // as a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        // Only the end is compared, since Qt may write lines of its own about the platform first.
        QVERIFY2(gotErr.endsWith(QStringLiteral(
                     "microprogram-workbench: окна не открываются: Qt не запустил ни одной "
                     "платформы окон (пакет qt6-qpa-plugins)\n")),
                 qPrintable(gotErr));
        // The word comes from the advice in Qt's fatal message about platform plugins; its absence
        // shows that this message was not passed on.
        QVERIFY2(!gotErr.contains(QLatin1String("Reinstalling")), qPrintable(gotErr));
    }
};

// Runs the tests under a QCoreApplication, so the test program itself needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
