// Start-up and exit of the microprogram workbench.
#include "arguments.h"
#include "display.h"
#include "faces.h"
#include "file_path.h"
#include "qt_texts.h"
#include "windows.h"
#include "work_files.h"

#include "workbench.h"
#include "workbench_version.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {WORKBENCH_WINDOW_ICON_SIZES}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/" WORKBENCH_APP_ID ".png").arg(size));
    }
    return icon;
}

// Prints what the command line asked for and gives the exit status; nothing for a run.
std::optional<int> Answer(const wbapp::Arguments& arguments) {
    switch (arguments.request) {
    case wbapp::Request::Run:
        return std::nullopt;
    case wbapp::Request::Help:
    case wbapp::Request::Version:
        Print(stdout, arguments.text);
        return 0;
    case wbapp::Request::Refuse:
        Print(stderr, arguments.text);
        return 2;
    case wbapp::Request::NoDisplay:
        Print(stderr, arguments.text);
        return 1;
    }
    return 2;
}

QStringList ArgumentList(int argc, const char* const* argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) {
        // The bytes of a file's name kept, UTF-8 or not (file_path.h).
        list.append(wbui::PathOfBytes(argv[i]));
    }
    return list;
}

QtMessageHandler qtMessages = nullptr;

// While Qt starts: a platform that fails although its display answered ends Qt with a fatal
// message and an abort; one line and status 1 instead, as for a missing display.
void StartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        Print(stderr, QStringLiteral("microprogram-workbench: окна не открываются: Qt не "
                                     "запустил ни одной платформы окон (пакет qt6-qpa-plugins)\n"));
        std::_Exit(1);
    }
    if (qtMessages != nullptr) {
        qtMessages(type, context, text);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and the version need neither a display nor Qt.
    const QStringList given = ArgumentList(argc, argv);
    if (const std::optional<int> status = Answer(wbapp::ParseEarly(given))) {
        return *status;
    }
    wbapp::DisplayCheck display(argc, argv);
    if (!display.Reachable()) {
        return Answer(wbapp::NoDisplay(given)).value_or(1);
    }
    qtMessages = qInstallMessageHandler(StartMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    display.Release();
    QApplication::setApplicationName(QStringLiteral("microprogram-workbench"));
    QApplication::setApplicationVersion(QLatin1String(wb::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral(WORKBENCH_APP_ID));
    QApplication::setWindowIcon(WindowIcon());

    const wbapp::Arguments arguments = wbapp::ParseArguments(QCoreApplication::arguments());
    if (const std::optional<int> status = Answer(arguments)) {
        return *status;
    }

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    wbui::RegisterFaces();
    wbui::LoadQtTexts();

    wb::Workbench workbench;
    wbui::Windows windows(workbench);
    windows.Show();
    if (!arguments.file.isEmpty()) {
        // A desktop opens a ".mpw" file by naming it as the only argument.
        wbui::OpenGivenFile(windows, arguments.file);
    }
    return QApplication::exec();
}
