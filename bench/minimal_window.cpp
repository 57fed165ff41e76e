// The smallest Qt Widgets programs with a window, built like the workbench, the yardsticks for
// its start-up: a bare QMainWindow, and (WITH_LABEL) the same window holding a label, which
// brings in the loading of a font and the laying out of a text; and (WITH_BUTTON) the window
// holding one button, placed and sized as the workbench's "Автомат", whose click counts on its
// caption, the yardstick for a real click.
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#ifdef WITH_LABEL
#include <QLabel>
#endif
#ifdef WITH_BUTTON
#include <QPushButton>
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
#ifdef WITH_LABEL
    window.setCentralWidget(new QLabel(QStringLiteral("Микропрограммный автомат")));
#endif
#ifdef WITH_BUTTON
    // A button of the size of the workbench's "Автомат", where the workbench has it.
    auto* panel = new QWidget;
    auto* button = new QPushButton(QStringLiteral("0"), panel);
    button->setGeometry(216, 236, 57, 25);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, &clicks] { button->setText(QString::number(++clicks)); });
    window.setCentralWidget(panel);
#endif
    window.resize(620, 397);
    window.show();
    return QApplication::exec();
}
