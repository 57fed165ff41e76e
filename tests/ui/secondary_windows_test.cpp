// The condition designer, the listing, the reference list and the About window, driven as a
// user drives them: clicks on the real widgets, then the panel rendered back into the windows.
#include "designer_window.h"
#include "look.h"
#include "plain_window.h"
#include "shell.h"

#include "find_required.h"
#include "reference_list.h"
#include "screen_read.h"
#include "user_events.h"
#include "workbench_version.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <utility>

namespace {

// The four windows over one workbench, with the render glue the application puts around them:
// after every event each window renders and takes its visibility from the panel.
struct Bench {
    // The windows are default-initialised members, so all four already exist when this body runs
    // and RenderAll can touch them.
    Bench() {
        wb::Panel1Click(w);
        RenderAll();
    }

    // Pulls the state from the panel instead of tracking what changed, so it can be called after
    // any event, however often. The four windows also get it as their callback, so a click inside
    // one of them refreshes the others too.
    void RenderAll() {
        // Pointers to the common base let the plain windows and the designer go through one loop.
        // Each must stand beside its own id, since the id alone decides below whether that window
        // shows.
        const std::array<std::pair<wbui::SecondaryWindow*, wb::Window>, 4> windows{{
            {&reference, wb::Window::TForm2},
            {&listing, wb::Window::TForm3},
            {&designer, wb::Window::TForm4},
            {&about, wb::Window::TForm7},
        }};
        for (const auto& [window, id] : windows) {
            // Rendering comes before the change of visibility, so a window that is just opening
            // appears with its contents already up to date.
            window->Render();
            window->setVisible(w.panel.IsOpen(id));
        }
    }

    // What the main window does with a click or a shortcut: forward it, then render.
    void Click(wb::Control control) {
        // The core takes the event first; until RenderAll has run, the widgets still show the
        // state before the click.
        wb::UserClick(w, control);
        RenderAll();
    }
    void Press(wb::Shortcut shortcut) {
        wb::PressShortcut(w, shortcut);
        RenderAll();
    }

    // Declared before the windows on purpose of lifetime: members are built in this order and
    // destroyed in reverse, so the workbench exists before the windows that are given it and
    // outlives them.
    wb::Workbench w;
    // Each callback captures this Bench by address, so it holds only while the Bench stays where
    // it was built.
    wbui::PlainWindow reference{w, wb::Window::TForm2, [this] { RenderAll(); }};
    wbui::PlainWindow listing{w, wb::Window::TForm3, [this] { RenderAll(); }};
    wbui::TForm4 designer{w, [this] { RenderAll(); }};
    wbui::PlainWindow about{w, wb::Window::TForm7, [this] { RenderAll(); }};
};

// Finds the child by its object name and sends it a real left click. The result is true whatever
// the click changed, so a QVERIFY around the call proves nothing about its effect; the tests read
// the panel or the widgets afterwards. The default argument takes the location of the calling line
// and hands it on to Required.
template <typename T>
bool ClickOn(QWidget& window, const char* name,
             std::source_location caller = std::source_location::current()) {
    QTest::mouseClick(&Required<T>(&window, QString::fromLatin1(name), caller), Qt::LeftButton);
    return true;
}

// A click toggles: ticking a box that is already ticked clears it, which the test for empty
// formulas relies on.
bool Tick(Bench& bench, const char* box) {
    return ClickOn<QCheckBox>(bench.designer, box);
}
// Accepting both closes the designer and writes the formulas, so a further tick needs the designer
// opened again.
bool Accept(Bench& bench) {
    return ClickOn<QPushButton>(bench.designer, "Button1");
}

// Reads the core's panel and not a widget, since the formula entries belong to the main window,
// which this bench does not build.
QString Formula(const Bench& bench, wb::Entry field) {
    return wbui::ToQString(bench.w.panel.TextOf(field));
}

// The row number is the address. An address past the end gives an empty string, so a comparison
// fails instead of reading a null item; a negative address is not checked for and must not be
// passed.
QString ListedLine(QWidget& listing, int address,
                   std::source_location caller = std::source_location::current()) {
    const auto& list = Required<QListWidget>(&listing, QStringLiteral("ListBox1"), caller);
    return address < list.count() ? list.item(address)->text() : QString();
}

// Puts mo at bit 19 and up and lu in bits 16 to 18, leaving the lower 16 bits zero. Nothing is
// masked, so lu must be below 8 or it would run into mo. For example, Word(2, 1) is 2 * 524288 +
// 65536 = 1114112.
wb::MicroInstruction Word(std::uint32_t mo, std::uint32_t lu) {
    return wb::MicroInstruction::FromBits(mo << 19 | lu << 16);
}

} // namespace

// Each test builds its own Bench, so no ticks, memory words or open windows pass from one test to
// another.
class SecondaryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void designerReadsTheGridInScreenOrder() {
        Bench bench;
        bench.Click(wb::Control::SpeedButton3);
        QVERIFY(bench.designer.isVisible());
        QVERIFY(!bench.w.panel.mainEnabled);

        // The boxes are ticked in the opposite order to the expected formula: A[0] must come first
        // although it was clicked last, so the order comes from the grid and not from the clicks.
        QVERIFY(Tick(bench, "X1_notCT2_4"));
        QVERIFY(Tick(bench, "X1_RGA_0"));
        QVERIFY(Formula(bench, wb::Entry::Edit14).isEmpty()); // nothing changes before accepting
        QVERIFY(Accept(bench));

        QCOMPARE(Formula(bench, wb::Entry::Edit14), QStringLiteral("A[0]&неCT2[4]"));
        QVERIFY(Formula(bench, wb::Entry::Edit15).isEmpty());
        QVERIFY(!bench.designer.isVisible());
        QVERIFY(bench.w.panel.mainEnabled);
    }

    // The keyboard alone: Tab reaches the grid, the arrows cross it as it lies, Space ticks.
    void designerGridIsCrossedByArrowsAndTickedBySpace() {
        Bench bench;
        bench.Click(wb::Control::SpeedButton3);
        bench.designer.activateWindow();
        FIND_REQUIRED(QCheckBox, first, &bench.designer, QStringLiteral("X1_RGA_0"));
        QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
        first->setFocus(Qt::TabFocusReason);
        // Each entry is a key and the box that must have the focus after it. The second Left is
        // pressed at the left edge, on X1_RGB_0, and must leave the focus there.
        const struct {
            Qt::Key key;
            const char* to;
        } path[] = {
            {Qt::Key_Right, "X1_RGA_1"}, {Qt::Key_Down, "X1_RGB_1"}, {Qt::Key_Left, "X1_RGB_0"},
            {Qt::Key_Left, "X1_RGB_0"},  {Qt::Key_Down, "X1_RGC_0"}, {Qt::Key_Up, "X1_RGB_0"},
        };
        QWidget* at = first;
        for (const auto& step : path) {
            // keyClick sends the key to the widget it is given, not to whichever has the focus, so
            // the target has to follow the focus from step to step.
            QTest::keyClick(at, step.key);
            // The window's own focusWidget() is asked, and not the application's, so the answer
            // does not depend on the window manager having activated the window.
            at = bench.designer.focusWidget();
            QVERIFY(at != nullptr);
            QCOMPARE(at->objectName(), QString::fromLatin1(step.to));
        }
        FIND_REQUIRED(QCheckBox, last, &bench.designer, QStringLiteral("X1_RGA_7"));
        last->setFocus(Qt::TabFocusReason);
        // The last box of the X1 row leads on to the first box of the same row under X2, so Right
        // crosses from one condition to the next.
        QTest::keyClick(last, Qt::Key_Right);
        FIND_REQUIRED(QCheckBox, next, &bench.designer, QStringLiteral("X2_RGA_0"));
        QCOMPARE(bench.designer.focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Space);
        // The tick is in the core at once, before accepting: index 1 is X2 and index 0 its first
        // box, RGA_0. Only the formula waits for the button.
        QVERIFY(bench.w.panel.designer[1][0]);
        QVERIFY(next->isChecked());
        QVERIFY(Accept(bench));
        QCOMPARE(Formula(bench, wb::Entry::Edit15), QStringLiteral("A[0]"));
    }

    void acceptingEveryBoxClearEmptiesTheFormulas() {
        Bench bench;
        bench.Press(wb::Shortcut::CtrlL);
        // X3_notCT1_0 is ticked before X3_RGC_7, yet the formula below has C[7] first, again in
        // the order of the grid.
        for (const char* box : {"X1_RGB_3", "X2_CT1_2", "X3_notCT1_0", "X3_RGC_7"}) {
            QVERIFY(Tick(bench, box));
        }
        QVERIFY(Accept(bench));
        QCOMPARE(Formula(bench, wb::Entry::Edit14), QStringLiteral("B[3]"));
        QCOMPARE(Formula(bench, wb::Entry::Edit15), QStringLiteral("CT1[2]"));
        QCOMPARE(Formula(bench, wb::Entry::Edit16), QStringLiteral("C[7]&неCT1[0]"));

        bench.Press(wb::Shortcut::CtrlL);
        // The same names again, now to clear them: the ticks were kept when the designer closed,
        // so this second click turns each box off. Were they lost on closing, this loop would set
        // them anew and the formulas would not be empty.
        for (const char* box : {"X1_RGB_3", "X2_CT1_2", "X3_notCT1_0", "X3_RGC_7"}) {
            QVERIFY(Tick(bench, box));
        }
        QVERIFY(Accept(bench));
        for (const wb::Entry field : {wb::Entry::Edit14, wb::Entry::Edit15, wb::Entry::Edit16}) {
            QVERIFY(Formula(bench, field).isEmpty());
        }
    }

    void ticksSurviveReopening() {
        Bench bench;
        bench.Click(wb::Control::SpeedButton3);
        QVERIFY(Tick(bench, "X2_CT1_2"));
        QVERIFY(Accept(bench));

        bench.Click(wb::Control::SpeedButton3);
        FIND_REQUIRED(QCheckBox, box, &bench.designer, QStringLiteral("X2_CT1_2"));
        QVERIFY(box->isChecked());
        const QList<QCheckBox*> boxes = bench.designer.findChildren<QCheckBox*>();
        // Counting over all the boxes shows that reopening has neither lost the tick nor added
        // another one elsewhere.
        QCOMPARE(boxes.size(), 132);
        QCOMPARE(std::count_if(boxes.begin(), boxes.end(), [](auto* b) { return b->isChecked(); }),
                 1);

        QVERIFY(Accept(bench)); // accepting the unchanged ticks keeps the formula
        QCOMPARE(Formula(bench, wb::Entry::Edit15), QStringLiteral("CT1[2]"));
    }

    void closingTheDesignerFromTheWindowManagerAccepts() {
        Bench bench;
        bench.Click(wb::Control::SpeedButton3);
        QVERIFY(Tick(bench, "X3_CT2_1"));
        QVERIFY(!bench.w.panel.mainEnabled);

        // close() goes through the widget's close event, as a request from the window manager
        // does, so this path must end in the same state as Button1: formula written, window
        // closed, main window enabled.
        bench.designer.close();
        QVERIFY(bench.w.panel.mainEnabled);
        QVERIFY(!bench.w.panel.IsOpen(wb::Window::TForm4));
        QVERIFY(!bench.designer.isVisible());
        QCOMPARE(Formula(bench, wb::Entry::Edit16), QStringLiteral("CT2[1]"));
        QVERIFY(!(bench.designer.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void listingIsASnapshotUntilReopened() {
        Bench bench;
        // The word is written straight into the machine before the listing opens, because the list
        // is filled from memory on opening.
        bench.w.machine.MicroMemory[3] = Word(1, 0);
        bench.Click(wb::Control::SpeedButton2);
        FIND_REQUIRED(QListWidget, list, &bench.listing, QStringLiteral("ListBox1"));
        // One row for each address from 0 to 254.
        QCOMPARE(list->count(), 255);
        QCOMPARE(ListedLine(bench.listing, 0), QStringLiteral("0   000000   NOP  "));
        QCOMPARE(ListedLine(bench.listing, 3), QStringLiteral("3   000001   A(1:8):=const  "));

        // Later events leave the list alone, its scroll position included.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const int scrolled = list->verticalScrollBar()->value();
        // Without this the later comparison could pass on a list too short to scroll, where the
        // position is 0 before and after.
        QVERIFY(scrolled > 0);
        // Memory now differs from the listed line, and the edit and render after it give the
        // window an occasion to refresh; the old text must still stand.
        bench.w.machine.MicroMemory[3] = Word(2, 1);
        wb::UserEdit(bench.w, wb::Entry::Edit25, U"00000011");
        bench.RenderAll();
        QCOMPARE(ListedLine(bench.listing, 3), QStringLiteral("3   000001   A(1:8):=const  "));
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);

        // Opening it again, also while it is open, takes a new snapshot.
        bench.Click(wb::Control::SpeedButton2);
        QCOMPARE(ListedLine(bench.listing, 3), QStringLiteral("3   000010   B(1:8):=const  ЛУ X1"));
        QVERIFY(ClickOn<QPushButton>(bench.listing, "SpeedButton1"));
        QVERIFY(!bench.listing.isVisible());
        // 28 is 011100 in binary, and both it and 7 are values the listing reports as errors. This
        // time the window is reopened by its shortcut instead of the button.
        bench.w.machine.MicroMemory[3] = Word(28, 7);
        bench.Press(wb::Shortcut::CtrlM);
        QCOMPARE(ListedLine(bench.listing, 3),
                 QStringLiteral("3   011100   Ошибка в МК  Ошибка в ЛУ"));
    }

    void modelessWindowsKeepTheMainWindowUsable() {
        struct Case {
            const char* name;
            wb::Window window;
            wb::Control button;
            std::function<QWidget&(Bench&)> widget;
        };
        const Case cases[] = {
            {"reference list", wb::Window::TForm2, wb::Control::SpeedButton1,
             [](Bench& b) -> QWidget& { return b.reference; }},
            {"listing", wb::Window::TForm3, wb::Control::SpeedButton2,
             [](Bench& b) -> QWidget& { return b.listing; }},
            {"About", wb::Window::TForm7, wb::Control::SpeedButton4,
             [](Bench& b) -> QWidget& { return b.about; }},
        };
        // Gathers what a repeated opening must not change. The tuple is built by make_tuple, which
        // stores decayed values and not references to the members. openCount is left out because
        // it does change, and is checked by itself.
        const auto state = [](const wb::Workbench& w) {
            const wb::Panel& p = w.panel;
            return std::make_tuple(p.Texts(), p.enabled, p.windowShown, p.mainEnabled, p.listing,
                                   p.designer, p.groupShown, w.machine.CurrentWord,
                                   w.machine.MicroAddress);
        };
        for (const Case& c : cases) {
            Bench bench;
            QWidget& window = c.widget(bench);
            bench.Click(c.button);
            QVERIFY2(window.isVisible(), c.name);
            QVERIFY2(bench.w.panel.mainEnabled, c.name);

            // Opening it again only brings it to the front.
            const auto before = state(bench.w);
            // Taken before the second click, as the count is what tells a repeated opening from no
            // event at all: the window is open either way.
            const unsigned opened = bench.w.panel.openCount[wb::Index(c.window)];
            bench.Click(c.button);
            QVERIFY2(state(bench.w) == before, c.name);
            QCOMPARE(bench.w.panel.openCount[wb::Index(c.window)], opened + 1);

            // The main window's fields still take input while it is open.
            wb::UserEdit(bench.w, wb::Entry::Edit25, U"00000101");
            bench.RenderAll();
            // The entry is read as binary: 00000101 is 5.
            QCOMPARE(bench.w.machine.ConstA.Bits(), 5);

            // This SpeedButton1 is the child of the window under test, not the main window's
            // control of the same name that opens the reference list.
            QVERIFY2(ClickOn<QPushButton>(window, "SpeedButton1"), c.name);
            QVERIFY2(!window.isVisible(), c.name);
            QVERIFY2(!bench.w.panel.IsOpen(c.window), c.name);

            // Opened once more so that the other way out, close(), is tried too; both must leave
            // the core knowing that the window is closed.
            bench.Click(c.button);
            window.close();
            QVERIFY2(!window.isVisible(), c.name);
            QVERIFY2(!bench.w.panel.IsOpen(c.window), c.name);
            QVERIFY2(bench.w.panel.mainEnabled, c.name);
        }
        Bench bench;
        QVERIFY(!(bench.about.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void referenceListLinesStandInTheirColumns() {
        Bench bench;
        for (int i = 0; i < 28; ++i) {
            FIND_REQUIRED(QLabel, line, &bench.reference, QStringLiteral("Line%1").arg(i + 1));
            QCOMPARE(line->text(),
                     wbui::ToQString(wb::ReferenceLines()[static_cast<std::size_t>(i)].text));
            // The first 16 lines fill the left column and the other 12 the right one. For i = 16
            // the row is 0 again, so Line17 stands at (280, 32); the last, i = 27, has row 11 and
            // stands at y = 32 + 16 * 11 = 208.
            const int row = i < 16 ? i : i - 16;
            // mapTo gives the place within the window, whatever parent the label has in between.
            QCOMPARE(line->mapTo(&bench.reference, QPoint(0, 0)),
                     QPoint(i < 16 ? 16 : 280, 32 + 16 * row));
            // The number stands inside the number frame (64..105), the mnemonic after it.
            const QFontMetrics metrics(line->font());
            // Text widths depend on the font in use, so they are measured. The left column's
            // start, 16, serves for both columns: the right one is the same layout moved by 264,
            // as 280 - 16 and 537 - 273 show.
            QVERIFY(16 + metrics.horizontalAdvance(QStringLiteral("000001   ")) > 64 + 1);
            QVERIFY(16 + metrics.horizontalAdvance(QStringLiteral("000001   10  ")) >= 105);
            QVERIFY(line->x() + line->width() <= (i < 16 ? 273 : 537));
        }
    }

    void aboutWindowNamesTheVersion() {
        Bench bench;
        const QString line =
            QStringLiteral("Микропрограммный автомат %1").arg(QLatin1String(wb::kVersion));
        const QList<QLabel*> labels = bench.about.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel* label) { return label->text() == line; }));
    }

    // With WORKBENCH_SCREENSHOTS naming a folder, saves the four windows for a look by eye.
    void screenshots() {
        const QString folder = qEnvironmentVariable("WORKBENCH_SCREENSHOTS");
        if (folder.isEmpty()) {
            QSKIP("WORKBENCH_SCREENSHOTS not set");
        }
        QVERIFY(QDir().mkpath(folder));
        Bench bench;
        auto& memory = bench.w.machine.MicroMemory;
        // Memory must be filled before the listing is opened below, since the list keeps what it
        // read on opening.
        memory[0] = Word(1, 0);
        memory[1] = Word(7, 1);
        memory[2] = Word(11, 0);
        memory[3] = Word(40, 5);
        memory[4] = Word(63, 0);
        memory[9] = Word(27, 3);
        memory[10] = Word(20, 2);
        memory[100] = Word(28, 7);
        bench.Click(wb::Control::SpeedButton2);
        bench.Click(wb::Control::SpeedButton1);
        bench.Click(wb::Control::SpeedButton4);
        // The designer comes last because opening it disables the main window, through which the
        // other three are opened.
        bench.Click(wb::Control::SpeedButton3);
        for (const char* box : {"X1_RGA_0", "X1_RGA_7", "X1_RGB_3", "X1_notCT2_4", "X2_CT1_2",
                                "X2_CT1_4", "X3_notCT1_0", "X3_RGC_7", "X3_CT2_0"}) {
            QVERIFY(Tick(bench, box));
        }
        const std::pair<QWidget*, const char*> shots[] = {
            {&bench.listing, "listing.png"},
            {&bench.reference, "reference.png"},
            {&bench.about, "about.png"},
            {&bench.designer, "designer.png"},
        };
        for (const auto& [window, file] : shots) {
            // A window that is never exposed gives a null picture, and saving that returns false,
            // so the test fails instead of leaving a file out unnoticed.
            QVERIFY(ScreenPicture(window).save(QDir(folder).filePath(QString::fromLatin1(file))));
        }
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots. The class
// has Q_OBJECT inside a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(SecondaryWindowsTest)
#include "secondary_windows_test.moc"
