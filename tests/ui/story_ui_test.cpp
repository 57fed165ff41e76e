// Undo, redo, the trace window, the marking of changes and the context menu of commands on the
// real windows: keys as the keyboard sends them, and the mark read back from the screen.
#include "find_required.h"
#include "main_window.h"
#include "open_work.h"
#include "plain_window.h"
#include "screen_read.h"
#include "shown_desk.h"
#include "story.h"
#include "trace_window.h"
#include "windows.h"
#include "work_file.h"
#include "work_files.h"

#include "workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

struct Desk : ShownDesk {
    QLineEdit* Entry(const char* name) { return Find<QLineEdit>(name); }
    // sum.mpw opened, in execute mode for the microprogram.
    void OpenAndExecute() {
        QVERIFY(windows.Files().OpenFile(QStringLiteral(EXAMPLES_DIR "/sum.mpw")));
        Click("vjp");
        Click("mk0");
    }
    // The entry as the screen shows it: the X server's pixels, or the widget's own offscreen.
    static QImage Pixels(QWidget* widget) {
        if (OnX11()) {
            DrawnOnTheServer();
            return RootPixels(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        }
        QApplication::processEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

const QColor kMark(0xFF, 0xEB, 0x7A);

// The window stands where it is put for good: without a window manager once shown; under one
// (named by WORKBENCH_WINDOW_MANAGER) once it has framed the window, which is placed once more
// then. The server's word on it is read back before the position is.
bool Placed(QWidget* window) {
    const bool framed = QTest::qWaitFor([window] {
        return !qEnvironmentVariableIsSet("WORKBENCH_WINDOW_MANAGER") ||
               window->frameGeometry().size() != window->size();
    });
    QGuiApplication::sync();
    QApplication::processEvents();
    return framed;
}

int MarkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += QColor(image.pixel(x, y)) == kMark ? 1 : 0;
        }
    }
    return n;
}

double Luminance(QColor c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

class StoryUiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The marking's choice is kept in the test's own settings, never the user's.
        QSettings(QStringLiteral("microprogram-workbench"), QStringLiteral("workbench")).clear();
    }

    // After a tick the changed views are marked on the screen, their text readable on the mark;
    // F6 takes the marks away and brings them back, and the choice outlives the window.
    void marksOfTheLastStepOnTheScreen() {
        {
            Desk desk;
            desk.OpenAndExecute();
            Desk::Key(Qt::Key_T, Qt::ControlModifier);
            QLineEdit* address = desk.Entry("Edit1"); // the address shows 0 again: unchanged
            QLineEdit* ctView = desk.Entry("Edit6");  // CT2 :=0 leaves it 0
            Desk::Key(Qt::Key_T, Qt::ControlModifier);
            Desk::Key(Qt::Key_T, Qt::ControlModifier); // CT1 := 8
            QLineEdit* ct1 = desk.Entry("Edit5");
            QVERIFY(address && ctView && ct1);
            const QImage marked = Desk::Pixels(ct1);
            QVERIFY2(MarkPixels(marked) > marked.width() * marked.height() / 3,
                     "CT1's view is not marked");
            QCOMPARE(MarkPixels(Desk::Pixels(ctView)), 0);
            // The darkest pixel is the text's: at least 4.5 : 1 against the mark.
            double darkest = 1.0;
            for (int y = 0; y < marked.height(); ++y) {
                for (int x = 0; x < marked.width(); ++x) {
                    darkest = std::min(darkest, Luminance(QColor(marked.pixel(x, y))));
                }
            }
            QVERIFY((Luminance(kMark) + 0.05) / (darkest + 0.05) >= 4.5);
            Desk::Key(Qt::Key_F6);
            QCOMPARE(MarkPixels(Desk::Pixels(ct1)), 0);
            QVERIFY(!desk.main.Marking());
        }
        {
            Desk desk; // remembered: still off
            QVERIFY(!desk.main.Marking());
            Desk::Key(Qt::Key_F6);
            QVERIFY(desk.main.Marking());
        }
    }

    // Ctrl+Z in an entry is the workbench's undo, not the entry's; Ctrl+Shift+Z and Ctrl+Y redo.
    void undoAndRedoWhileAnEntryHasTheFocus() {
        Desk desk;
        QLineEdit* constant = desk.Entry("Edit25");
        QVERIFY(constant);
        constant->setFocus(Qt::TabFocusReason);
        constant->selectAll();
        QTest::keyClicks(constant, QStringLiteral("101"));
        QCOMPARE(constant->text(), QStringLiteral("101"));
        desk.Click("zap");
        Desk::Key(Qt::Key_Z, Qt::ControlModifier); // the click
        constant->setFocus(Qt::TabFocusReason);
        Desk::Key(Qt::Key_Z, Qt::ControlModifier); // the typing, one step
        QCOMPARE(constant->text(), QStringLiteral("00000000"));
        Desk::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(constant->text(), QStringLiteral("101"));
        Desk::Key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(desk.workbench.panel.zapTicked);
        QCOMPARE(desk.windows.Story().history.Position(), 2u);
    }

    // Ctrl+J shows the trace; Enter on a line goes back to the state after it.
    void traceWindowReturnsToALine() {
        Desk desk;
        desk.OpenAndExecute();
        for (int i = 0; i < 4; ++i) {
            Desk::Key(Qt::Key_T, Qt::ControlModifier);
        }
        Desk::Key(Qt::Key_J, Qt::ControlModifier);
        wbui::TForm8& trace = desk.windows.Trace();
        QVERIFY(QTest::qWaitForWindowExposed(&trace));
        QCOMPARE(trace.objectName(), QStringLiteral("TForm8"));
        QCOMPARE(trace.windowTitle(), QStringLiteral("Журнал выполнения"));
        QCOMPARE(trace.List()->model()->rowCount(), 4);
        trace.List()->setCurrentIndex(trace.List()->model()->index(1, 0));
        QTest::keyClick(trace.List(), Qt::Key_Return);
        QCOMPARE(desk.Entry("Edit1")->text(), QStringLiteral("1"));
        QCOMPARE(trace.List()->model()->rowCount(), 2);
        QVERIFY(wb::CanRedo(desk.workbench, desk.windows.Story()));
        // The main window still takes keys: a tick follows in the trace.
        Desk::Key(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(trace.List()->model()->rowCount(), 3);
    }

    // The trace is read beside the panel: on the test's screen (1280 × 1024) no corner leaves
    // the main window in view, and it opens below it, lower; its list follows its size, and
    // it stays where the student moves it.
    void traceWindowOpensClearOfTheMainWindow() {
        if (!OnX11()) {
            QSKIP("the offscreen screen has no room beside the main window");
        }
        Desk desk;
        Desk::Key(Qt::Key_J, Qt::ControlModifier);
        wbui::TForm8& trace = desk.windows.Trace();
        QVERIFY(QTest::qWaitForWindowExposed(&trace));
        QVERIFY(Placed(&trace));
        const QRect main = desk.main.frameGeometry();
        QVERIFY2(!trace.frameGeometry().intersects(main),
                 "the trace window covers the main window's controls");
        QVERIFY(trace.height() < 420);
        QCOMPARE(trace.List()->geometry().bottom(), trace.height() - 36 - 1 + 8);
        QVERIFY(trace.screen()->availableGeometry().contains(trace.frameGeometry()));
        // Moved by the student, closed and opened again, it stays where it was put.
        const QPoint moved = trace.pos() + QPoint(30, 20);
        trace.move(moved);
        QTRY_COMPARE(trace.pos(), moved);
        Desk::Key(Qt::Key_Escape);
        QTRY_VERIFY(!trace.isVisible());
        desk.main.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &desk.main);
        Desk::Key(Qt::Key_J, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowExposed(&trace));
        QVERIFY(Placed(&trace));
        QCOMPARE(trace.pos(), moved);
    }

    // A long trace is drawn from the story, the rows in sight only: 20,000 lines open at once,
    // the last selected and in sight, every line read whole by scrolling sideways (a memory
    // read's value at its end), and Home and Enter return to the first.
    void longTraceReadsEveryLineWhole() {
        Desk desk;
        const auto read = wb::ReadWorkFile("format microprogram-workbench 1\n"
                                           "addressing forced one\n"
                                           "word 0 0 011011 000 00000001 00000000\n"
                                           "word 1 0 011000 000 00000000 00000000\n",
                                           "read.mpw");
        QVERIFY(std::holds_alternative<wb::WorkFile>(read));
        QVERIFY(wb::OpenWork(desk.workbench, std::get<wb::WorkFile>(read).work));
        wb::Story& story = desk.windows.Story();
        wb::StartStory(story, desk.workbench);
        desk.Click("vjp");
        desk.Click("mk0");
        wb::UserEvent tick;
        tick.kind = wb::UserEvent::Kind::Shortcut;
        tick.shortcut = wb::Shortcut::CtrlT;
        wb::Do(desk.workbench, story, tick);
        const wb::History::Parts afterFirst = wb::History::Encode(desk.workbench);
        for (int i = 1; i < 20'000; ++i) {
            wb::Do(desk.workbench, story, tick);
        }
        desk.windows.RenderAll();
        Desk::Key(Qt::Key_J, Qt::ControlModifier);
        wbui::TForm8& trace = desk.windows.Trace();
        QVERIFY(QTest::qWaitForWindowExposed(&trace));
        QTableView* list = trace.List();
        QCOMPARE(list->model()->rowCount(), 20'000);
        QCOMPARE(list->currentIndex().row(), 19'999);
        QTRY_VERIFY(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
        const QString last = list->currentIndex().data().toString();
        QVERIFY2(last.contains(QStringLiteral("чтение ОП[")) ||
                     list->model()->index(19'998, 0).data().toString().contains(
                         QStringLiteral("чтение ОП[")),
                 qPrintable(last));
        // The widest row in sight ends where the list scrolls to.
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (int row = 19'980; row < 20'000; ++row) {
            widest = std::max(
                widest, metrics.horizontalAdvance(list->model()->index(row, 0).data().toString()));
        }
        QVERIFY2(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= widest,
                 "the lines are cut at the list's right edge");
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(wb::History::Encode(desk.workbench), afterFirst);
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // A right-click on the window's background lists the commands with their keys.
    void contextMenuListsEveryCommand() {
        Desk desk;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                desk.main.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&desk.main, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList items;
        for (QAction* action : menu->actions()) {
            items << action->text() + QLatin1Char('\t') + action->shortcut().toString();
            // A screen reader says an item by its caption: none is without one.
            QVERIFY2(!action->text().isEmpty(), qPrintable(action->shortcut().toString()));
        }
        for (const char* item :
             {"Такт\tCtrl+T", "Выход\tCtrl+Q", "Открыть…\tCtrl+O", "Сохранить как…\tCtrl+Shift+S",
              "Отменить\tCtrl+Z", "Повторить\tCtrl+Shift+Z", "Журнал выполнения\tCtrl+J",
              "Отметка изменений\tF6", "Список микрокоманд\tF1", "Проверить\tF9",
              "О программе\tCtrl+I"}) {
            QVERIFY2(items.contains(QString::fromUtf8(item)), item);
        }
        // The self-check chosen from the menu opens its window, as F9 does.
        wbui::PlainWindow& check = desk.windows.Check();
        QVERIFY(!check.isVisible());
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Проверить")) {
                action->trigger();
            }
        }
        QVERIFY(check.isVisible());
        check.hide();
        menu->close();
    }
};

} // namespace

QTEST_MAIN(StoryUiTest)
#include "story_ui_test.moc"
