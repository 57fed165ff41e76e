// Start-up and exit of the microprogram workbench.
#include "windows.h"
#include "work_files.h"

#include "workbench.h"

#include <QApplication>
#include <QStringList>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    wb::Workbench workbench;
    wbui::Windows windows(workbench);
    windows.Show();
    // A desktop opens a ".mpw" file by naming it as the only argument.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2) {
        wbui::OpenGivenFile(windows, arguments.at(1));
    }
    return QApplication::exec();
}
