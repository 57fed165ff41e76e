// Start-up and exit of the microprogram workbench.
#include "faces.h"
#include "qt_texts.h"
#include "windows.h"

#include "workbench.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    wbui::RegisterFaces();
    wbui::LoadQtTexts();

    wb::Workbench workbench;
    wbui::Windows windows(workbench);
    windows.Show();
    return QApplication::exec();
}
