// The smallest Qt Widgets program with a window: one QMainWindow holding a label. Built like
// the workbench, it is the yardstick for the workbench's own start-up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Микропрограммный автомат")));
    window.resize(620, 397);
    window.show();
    return QApplication::exec();
}
