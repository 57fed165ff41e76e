#include "arguments.h"

#include "workbench_version.h"

#include <QCommandLineParser>

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

namespace wbapp {

namespace {

constexpr char kProgram[] = "microprogram-workbench";

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

QString HelpText() {
    return QStringLiteral(
               "Usage: %1 [OPTION]... [FILE]\n"
               "A teaching workbench that simulates a microprogrammed control unit: write a\n"
               "microprogram field by field, step through it tick by tick or run it, and watch "
               "the\n"
               "registers, counters and main memory change. Its windows are in Russian.\n"
               "\n"
               "FILE, a workbench file (.mpw), opens at start-up.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "  -v, --version  show the version and exit\n"
               "\n"
               "Qt's own options, such as -platform NAME or -style NAME, are accepted too.\n")
        .arg(QLatin1String(kProgram));
}

Arguments Refuse(const QString& reason) {
    return {Request::Refuse,
            {},
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                .arg(QLatin1String(kProgram), reason)};
}

} // namespace

bool DisplayMissing(int argc, const char* const* argv) {
    if (Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
        return false;
    }
    // Qt's options that choose a platform or an X display, in either of the forms Qt takes.
    constexpr std::array kChoosers{"-platform", "--platform", "-display", "--display"};
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc))) {
        for (const char* chooser : kChoosers) {
            if (std::strcmp(argument, chooser) == 0) {
                return false;
            }
        }
    }
    return true;
}

Arguments ParseArguments(const QStringList& arguments, bool displayMissing) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("file"), {});

    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        return {Request::Help, {}, HelpText()};
    }
    if (parser.isSet(version)) {
        return {
            Request::Version,
            {},
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(wb::kVersion))};
    }
    // Without a display Qt's own window options cannot be told from unknown ones, and the one
    // thing worth saying is that the windows have nowhere to show. The trial command names the
    // program as it was started, which may be a path into a build.
    if (displayMissing) {
        return {Request::NoDisplay,
                {},
                QStringLiteral("%1: no display: start it in a desktop session, or try it "
                               "with 'xvfb-run -a %2'\n")
                    .arg(QLatin1String(kProgram), arguments.value(0, QLatin1String(kProgram)))};
    }
    if (!parsed) {
        // Qt's "Unknown option 'x'." as the tail of a message line.
        QString reason = parser.errorText();
        if (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
        if (!reason.isEmpty()) {
            reason[0] = reason[0].toLower();
        }
        return Refuse(reason);
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return Refuse(QStringLiteral("give at most one file, not %1").arg(files.size()));
    }
    return {Request::Run, files.value(0), {}};
}

} // namespace wbapp
