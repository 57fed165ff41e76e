// The smallest Qt Widgets programs with a window, built like the workbench, the yardsticks for
// its start-up: a bare QMainWindow, and (WITH_LABEL) the same window holding a label, which
// brings in the loading of a font and the laying out of a text.
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#ifdef WITH_LABEL
#include <QLabel>
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
#ifdef WITH_LABEL
    window.setCentralWidget(new QLabel(QStringLiteral("Микропрограммный автомат")));
#endif
    window.resize(620, 397);
    window.show();
    return QApplication::exec();
}
