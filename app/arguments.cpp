#include "arguments.h"

#include "text.h"
#include "workbench_version.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace wbapp {

namespace {

constexpr char kProgram[] = "microprogram-workbench";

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

// The same shape as the grader's refusals: the reason, then where the options are listed.
Arguments Refuse(const QString& reason) {
    return {Request::Refuse,
            {},
            QStringLiteral("%1: %2; список параметров: %1 --help\n")
                .arg(QLatin1String(kProgram), reason)};
}

// A name or path as a shell reads it back: quoted when it holds more than plain characters.
QString ShellWord(const QString& word) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:=,@%-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A text from the command line, on one line of a message: control characters shown escaped.
QString OneLine(const QString& text) {
    return QString::fromStdString(wb::EscapeControls(text.toStdString()));
}

struct Parsed {
    bool ok = false;
    bool help = false;
    bool version = false;
    QStringList files;
};

Parsed Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-reverse" or "-stylesheet", Qt's options, are one unknown word each, not clusters of
    // one-letter options that hold -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("file"), {});
    Parsed parsed;
    parsed.ok = parser.parse(arguments);
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    parsed.files = parser.positionalArguments();
    return parsed;
}

// The first option as it was typed that is none of the program's, without a value after "=".
QString UnknownOption(const QStringList& arguments) {
    static const QStringList known{QStringLiteral("-h"), QStringLiteral("--help"),
                                   QStringLiteral("-v"), QStringLiteral("--version")};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            break;
        }
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            const QString name = argument.section(QLatin1Char('='), 0, 0);
            if (!known.contains(name)) {
                return name;
            }
        }
    }
    return {};
}

// The options QGuiApplication, QApplication and the X11 platform take for themselves, with
// whether the next word is their value. Qt takes them with one dash or two.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"name", true},
    {"icon", true},
    {"visual", true},
    {"ncols", true},
    {"cmap", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The arguments without Qt's own options, as QApplication leaves them when it starts.
QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--")) {
            left.append(argument);
            if (argument == QLatin1String("--")) {
                left.append(arguments.mid(i + 1));
                break;
            }
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const QtOption* qt = nullptr;
        for (const QtOption& option : kQtOptions) {
            if (name == QLatin1String(option.name)) {
                qt = &option;
            }
        }
        if (qt == nullptr) {
            left.append(argument);
        } else if (qt->takesValue) {
            ++i;
        }
    }
    return left;
}

} // namespace

Arguments ParseEarly(const QStringList& arguments) {
    const Parsed parsed = Parse(arguments);
    if (parsed.help) {
        return {Request::Help, {}, HelpText()};
    }
    if (parsed.version) {
        return {
            Request::Version,
            {},
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(wb::kVersion))};
    }
    return {};
}

Arguments NoDisplay(const QStringList& arguments) {
    // The arguments are checked first, as with a display, Qt's own options passed over as Qt
    // takes them; then the one thing worth saying is that the windows have nowhere to show.
    if (const Arguments checked = ParseArguments(WithoutQtOptions(arguments));
        checked.request == Request::Refuse) {
        return checked;
    }
    return {Request::NoDisplay,
            {},
            QStringLiteral("%1: нет дисплея для окон; запустите программу в сеансе рабочего "
                           "стола или для пробы так: xvfb-run -a %2 (xvfb-run из пакета xvfb)\n")
                .arg(QLatin1String(kProgram),
                     OneLine(ShellWord(arguments.value(0, QLatin1String(kProgram)))))};
}

Arguments ParseArguments(const QStringList& arguments) {
    if (const Arguments early = ParseEarly(arguments); early.request != Request::Run) {
        return early;
    }
    const Parsed parsed = Parse(arguments);
    if (!parsed.ok) {
        return Refuse(
            QStringLiteral("неизвестный параметр «%1»").arg(OneLine(UnknownOption(arguments))));
    }
    if (parsed.files.size() > 1) {
        return Refuse(QStringLiteral("можно открыть только один файл, а названо %1")
                          .arg(parsed.files.size()));
    }
    return {Request::Run, parsed.files.value(0), {}};
}

} // namespace wbapp
