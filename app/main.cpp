// Start-up and exit of the microprogram workbench.
#include "arguments.h"
#include "faces.h"
#include "qt_texts.h"
#include "windows.h"
#include "work_files.h"

#include "workbench.h"
#include "workbench_version.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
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

} // namespace

int main(int argc, char* argv[]) {
    if (wbapp::DisplayMissing(argc, argv)) {
        // Qt without a display would end the program blaming its install: answer here instead.
        const QCoreApplication core(argc, argv);
        return Answer(wbapp::ParseArguments(QCoreApplication::arguments(), true)).value_or(1);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("microprogram-workbench"));
    QApplication::setApplicationVersion(QLatin1String(wb::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral(WORKBENCH_APP_ID));
    QApplication::setWindowIcon(WindowIcon());

    const wbapp::Arguments arguments = wbapp::ParseArguments(QCoreApplication::arguments(), false);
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
