// The windows as the X server shows them: every window read back from the screen, under Xvfb
// alone and under window managers, since QWidget::grab() renders a widget whatever the screen
// holds. Also the looks of disabled controls and what a window manager's workspaces do.
#include "look.h"
#include "main_window.h"
#include "qt_texts.h"
#include "trace_window.h"
#include "windows.h"
#include "work_files.h"

#include "find_required.h"
#include "screen_read.h"
#include "shown_desk.h"
#include "user_events.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

using wb::Control;

using Desk = ShownDesk;

// How much of a picture read from the screen is the window's own picture, and how much black.
struct Likeness {
    double same = 0;
    double black = 0;
};
Likeness Compare(const QImage& shown, const QImage& drawn) {
    if (shown.size() != drawn.size() || shown.isNull()) {
        return {};
    }
    qint64 same = 0;
    qint64 black = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & 0xFFFFFFu;
            same += pixel == (drawn.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
            black += pixel == 0 ? 1 : 0;
        }
    }
    const auto all = static_cast<double>(shown.width()) * shown.height();
    return {static_cast<double>(same) / all, static_cast<double>(black) / all};
}

QString Run(const QStringList& command) {
    QProcess process;
    process.start(command.first(), command.mid(1));
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Where the X server has the window by now: a window manager may have moved it without Qt
// knowing yet.
QRect ScreenArea(QWidget* window) {
    QPoint at = window->mapToGlobal(QPoint());
    const QString info =
        Run({QStringLiteral("xwininfo"), QStringLiteral("-id"), QString::number(window->winId())});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QLatin1String("Absolute upper-left X"))) {
            at.setX(value.toInt());
        } else if (line.contains(QLatin1String("Absolute upper-left Y"))) {
            at.setY(value.toInt());
        }
    }
    return {at, window->size()};
}

// The window's area on the screen shows the window, read both ways, within two seconds of its
// showing: a user waits no longer.
bool ShowsOnScreen(QWidget* window, QString* why) {
    if (!QTest::qWaitForWindowExposed(window)) {
        *why = QStringLiteral("never exposed");
        return false;
    }
    QRect area;
    Likeness root;
    Likeness xwd;
    const bool shown = QTest::qWaitFor(
        [&] {
            area = ScreenArea(window);
            const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            root = Compare(RootPixels(area), drawn);
            xwd = Compare(XwdPixels(area), drawn);
            return root.same >= 0.97 && xwd.same >= 0.97;
        },
        2000);
    *why = QStringLiteral("%1 at (%2, %3): the root window shows %4% of it (%5% black), xwd %6% "
                          "(%7% black)")
               .arg(window->objectName())
               .arg(area.x())
               .arg(area.y())
               .arg(std::lround(root.same * 100))
               .arg(std::lround(root.black * 100))
               .arg(std::lround(xwd.same * 100))
               .arg(std::lround(xwd.black * 100));
    return shown;
}

struct Opening {
    const char* name;
    const char* window;
    std::function<void(Desk&)> open;
};

const std::vector<Opening>& Openings() {
    static const std::vector<Opening> table{
        {"the reference list, F1", "TForm2", [](Desk&) { Desk::Key(Qt::Key_F1); }},
        {"the listing, Ctrl+M", "TForm3", [](Desk&) { Desk::Key(Qt::Key_M, Qt::ControlModifier); }},
        {"the listing, its button", "TForm3", [](Desk& d) { d.Click("SpeedButton2"); }},
        {"the condition designer, Ctrl+L", "TForm4",
         [](Desk&) { Desk::Key(Qt::Key_L, Qt::ControlModifier); }},
        {"\"Бесконечный цикл\"", "TForm5",
         [](Desk& d) {
             // All-zero memory runs from address 0 without end.
             d.Click("vjp");
             d.Click("auto");
         }},
        {"\"неверная команда\"", "TForm6",
         [](Desk& d) {
             d.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
             d.Click("vjp");
             d.Click("auto");
         }},
        {"About", "TForm7", [](Desk& d) { d.Click("SpeedButton4"); }},
    };
    return table;
}

// A text's colour against its background in a picture of the screen: the background is the
// commonest colour, the text the one that stands out most from it (as scripts/contrast does).
double Luminance(QRgb colour) {
    const auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}
double Ratio(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double TextContrast(const QImage& shown) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ++counts[shown.pixel(x, y) & 0xFFFFFFu];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            background = colour;
            most = count;
        }
    }
    double best = 1;
    for (const auto& [colour, count] : counts) {
        if (count >= 2) {
            best = std::max(best, Ratio(colour, background));
        }
    }
    return best;
}

// Where a control or an entry draws its text, on the screen.
QRect TextOnScreen(QWidget* widget) {
    QRect area = widget->rect().adjusted(4, 4, -4, -4);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
        area = widget->rect().adjusted(3, 3, -3, -3);
    }
    return area.translated(widget->mapToGlobal(QPoint()));
}

QString DesktopOf(QWidget* window) {
    return Run({QStringLiteral("xdotool"), QStringLiteral("get_desktop_for_window"),
                QString::number(window->winId())});
}
QString CurrentDesktop() {
    return Run({QStringLiteral("xdotool"), QStringLiteral("get_desktop")});
}

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!OnX11()) {
            QSKIP("reads an X server's screen");
        }
        wbui::LoadQtTexts();
    }

    // With no window manager nothing gives a new window the keyboard: the workbench asks for it
    // when its main window is shown, and a key pressed on the X server (xdotool) acts at once.
    void keysReachTheMainWindowAtStartUp() {
        wb::Workbench workbench;
        wbui::Windows windows(workbench);
        windows.Show();
        QTRY_VERIFY(QApplication::activeWindow() == &windows.Main());
        Run({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
             QStringLiteral("ctrl+j")});
        QTRY_VERIFY(windows.Trace().isVisible());
    }

    // Every control the keyboard reaches shows on the screen that it has the focus: the pixels
    // around it differ between its having the focus and the window's keeping it.
    void everyFocusableControlShowsItsFocus_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("the main window") << -1;
        for (std::size_t i = 0; i < Openings().size(); ++i) {
            QTest::newRow(Openings()[i].name) << static_cast<int>(i);
        }
    }
    void everyFocusableControlShowsItsFocus() {
        QFETCH(int, row);
        QApplication::setCursorFlashTime(0); // a blinking cursor could hide between two reads
        Desk desk;
        QWidget* window = &desk.main;
        if (row >= 0) {
            const Opening& opening = Openings()[static_cast<std::size_t>(row)];
            opening.open(desk);
            window = findWindow(QString::fromLatin1(opening.window));
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->windowHandle()->requestActivate();
            QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        }
        int checked = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() ||
                !control->isEnabled()) {
                continue;
            }
            const QRect area(control->mapToGlobal(QPoint(-2, -2)), control->size() + QSize(4, 4));
            control->clearFocus();
            DrawnOnTheServer();
            const QImage without = RootPixels(area);
            // As Tab gives it: the style marks a focus only after the keyboard moved it.
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            control->setFocus(Qt::TabFocusReason);
            QVERIFY(QTest::qWaitFor([control] { return control->hasFocus(); }));
            int differing = 0;
            const bool shown = QTest::qWaitFor(
                [&] {
                    const QImage with = RootPixels(area);
                    differing = 0;
                    for (int y = 0; y < with.height(); ++y) {
                        for (int x = 0; x < with.width(); ++x) {
                            differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
                        }
                    }
                    return differing >= 10;
                },
                1000);
            QVERIFY2(shown, qPrintable(QStringLiteral("%1 (%2) shows no focus: %3 pixels change")
                                           .arg(control->objectName(), control->accessibleName())
                                           .arg(differing)));
            ++checked;
        }
        // The reference list and the About window have nothing to focus: keys close them.
        qInfo("%d focusable controls", checked);
    }

    void everyWindowShowsOnTheScreen_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < Openings().size(); ++i) {
            QTest::newRow(Openings()[i].name) << static_cast<int>(i);
        }
    }
    void everyWindowShowsOnTheScreen() {
        QFETCH(int, row);
        const Opening& opening = Openings()[static_cast<std::size_t>(row)];
        Desk desk;
        opening.open(desk);
        QWidget* window = findWindow(QString::fromLatin1(opening.window));
        QVERIFY(window);
        QVERIFY(QTest::qWaitFor([window] { return window->isVisible(); }));
        QString why;
        QVERIFY2(ShowsOnScreen(window, &why), qPrintable(why));
        // The main window around it too, where it is not covered.
        QVERIFY2(ShowsOnScreen(&desk.main, &why) ||
                     window->geometry().intersects(desk.main.geometry()),
                 qPrintable(why));
    }

    void theFileErrorBoxShowsOnTheScreen() {
        Desk desk;
        QString why = QStringLiteral("no message box");
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            const bool open = QTest::qWaitFor([&box] {
                box = QApplication::activeModalWidget();
                return box != nullptr;
            });
            if (open) {
                shown = ShowsOnScreen(box, &why);
                if (auto* dialog = qobject_cast<QDialog*>(box)) {
                    dialog->reject();
                }
            }
        });
        QVERIFY(!desk.windows.Files().OpenFile(QStringLiteral("/nonexistent/work.mpw")));
        QVERIFY2(shown, qPrintable(why));
    }

    // Disabled buttons and check boxes look greyed (inactive controls need no contrast
    // minimum); enabled controls and the disabled views that show values keep 4.5 : 1.
    void disabledControlsLookGreyedAndViewsStayReadable() {
        Desk desk;
        wb::Workbench& bench = desk.workbench;
        // A formula in X1, then an error window that disables the main window, moved aside.
        wb::UserClick(bench, Control::SpeedButton3);
        wb::DesignerBoxClick(bench, 0, 0);
        wb::WindowButtonClick(bench, wb::Window::TForm4);
        desk.windows.RenderAll();
        QVERIFY(!bench.panel.TextOf(wb::Entry::Edit14).empty());

        const auto contrast = [&desk](const char* name) {
            QWidget& widget = Required<QWidget>(&desk.main, QString::fromLatin1(name));
            return TextContrast(RootPixels(TextOnScreen(&widget)));
        };
        DrawnOnTheServer();
        QVERIFY2(contrast("Button1") >= 4.5, "\"Выход\", enabled");
        QVERIFY2(contrast("vjp") >= 4.5, "\"Выполнение\", enabled");
        QVERIFY2(contrast("Edit1") >= 4.5, "the address, a disabled view");
        for (const char* greyed : {"rew", "ff", "one", "two"}) {
            QVERIFY2(!Required<QWidget>(&desk.main, QString::fromLatin1(greyed)).isEnabled(),
                     greyed);
            const double value = contrast(greyed);
            QVERIFY2(
                value < 3.0,
                qPrintable(
                    QStringLiteral("%1 disabled at %2 : 1").arg(QLatin1String(greyed)).arg(value)));
        }

        bench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
        desk.Click("vjp");
        desk.Click("auto");
        QWidget* error = findWindow(QStringLiteral("TForm6"));
        QVERIFY(error && QTest::qWaitForWindowExposed(error));
        error->move(0, 0);
        QVERIFY(!desk.main.isEnabled());
        QVERIFY(QTest::qWaitFor(
            [&] { return !error->frameGeometry().intersects(desk.main.frameGeometry()); }));
        // Qt knows the place it asked for at once; a window manager moves the window after. The
        // views are read once the server has the error window, frame and all, off the main one.
        const QMargins frame(error->geometry().left() - error->frameGeometry().left(),
                             error->geometry().top() - error->frameGeometry().top(),
                             error->frameGeometry().right() - error->geometry().right(),
                             error->frameGeometry().bottom() - error->geometry().bottom());
        QVERIFY(QTest::qWaitFor([&] {
            return !ScreenArea(error).marginsAdded(frame).intersects(ScreenArea(&desk.main));
        }));
        DrawnOnTheServer();
        for (const char* view : {"Edit1", "Edit14"}) {
            const double value = contrast(view);
            QVERIFY2(
                value >= 4.5,
                qPrintable(QStringLiteral("%1 at %2 : 1").arg(QLatin1String(view)).arg(value)));
        }
        QVERIFY2(contrast("Button1") < 3.0, "\"Выход\" in the disabled main window");
    }

    // A window sent to another workspace comes back to the user's with the key or the reach
    // that brings it to the front.
    void windowsComeBackFromAnotherWorkspace_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("opener");
        QTest::newRow("the listing, Ctrl+M") << "TForm3" << 0;
        QTest::newRow("the reference list, F1") << "TForm2" << 1;
        QTest::newRow("the designer, reaching for the main window") << "TForm4" << 2;
        QTest::newRow("an error window, reaching for the main window") << "TForm6" << 3;
    }
    void windowsComeBackFromAnotherWorkspace() {
        QFETCH(QString, window);
        QFETCH(int, opener);
        if (!qEnvironmentVariableIsSet("WORKBENCH_WINDOW_MANAGER") ||
            Run({QStringLiteral("xdotool"), QStringLiteral("get_num_desktops")}).toInt() < 2) {
            QSKIP("needs a window manager with workspaces");
        }
        Desk desk;
        const std::function<void()> openers[] = {
            [] { Desk::Key(Qt::Key_M, Qt::ControlModifier); },
            [] { Desk::Key(Qt::Key_F1); },
            [] { Desk::Key(Qt::Key_L, Qt::ControlModifier); },
            [&desk] {
                desk.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(30u << 19);
                desk.Click("vjp");
                desk.Click("auto");
            },
        };
        openers[opener]();
        QWidget* shown = findWindow(window);
        QVERIFY(shown && QTest::qWaitForWindowExposed(shown));
        const QString here = CurrentDesktop();
        const QString away = here == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
        Run({QStringLiteral("xdotool"), QStringLiteral("set_desktop_for_window"),
             QString::number(shown->winId()), away});
        QVERIFY(QTest::qWaitFor([&] { return DesktopOf(shown) == away; }));
        QCOMPARE(CurrentDesktop(), here);

        if (opener < 2) {
            desk.main.windowHandle()->requestActivate();
            QVERIFY(
                QTest::qWaitFor([&desk] { return QApplication::activeWindow() == &desk.main; }));
            openers[opener]();
        } else {
            // The user reaches for the grey main window, alone on this workspace.
            desk.main.windowHandle()->requestActivate();
        }
        QVERIFY2(QTest::qWaitFor([&] { return DesktopOf(shown) == here; }),
                 qPrintable(DesktopOf(shown)));
        QCOMPARE(CurrentDesktop(), here);
        QString why;
        QVERIFY2(ShowsOnScreen(shown, &why), qPrintable(why));
        QVERIFY(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"
