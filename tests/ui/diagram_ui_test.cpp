// "Схема" on the real windows: F8 opens it, every step lights its rows by name, it follows undo,
// redo, a return to a trace line and a line selected in the trace, its elements are accessible
// children, and its pictures read back from the screen show the lit way.
#include "diagram_window.h"
#include "find_required.h"
#include "main_window.h"
#include "screen_read.h"
#include "shown_desk.h"
#include "story.h"
#include "trace_window.h"
#include "windows.h"
#include "work_files.h"

#include "diagram_layout.h"
#include "micro_ops.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <random>
#include <set>

namespace {

struct Desk : ShownDesk {
    wbui::TForm11& diagram = windows.Diagram();

    void Open(const char* example) {
        QVERIFY(
            windows.Files().OpenFile(QStringLiteral(EXAMPLES_DIR "/") + QLatin1String(example)));
        Click("vjp");
        Click("mk0");
    }
    // F8, and the diagram shown and painted.
    void OpenDiagram() {
        QTest::keyClick(&main, Qt::Key_F8);
        QTRY_VERIFY(diagram.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&diagram));
        QTRY_VERIFY(diagram.Paints() > 0);
    }
    // A tick by its key, and the frame it leads to painted.
    void Tick() {
        const int paints = diagram.Paints();
        QTest::keyClick(&main, Qt::Key_T, Qt::ControlModifier);
        if (diagram.isVisible()) {
            QTRY_VERIFY(diagram.Paints() > paints);
        }
    }
    std::set<QString> Lit() const {
        const QStringList names =
            diagram.property("lit").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        return {names.begin(), names.end()};
    }
};

std::set<QString> Set(std::initializer_list<const char*> names) {
    std::set<QString> out;
    for (const char* name : names) {
        out.insert(QString::fromUtf8(name));
    }
    return out;
}

std::set<QString> RowSet(const wblayout::RowNames& names) {
    std::set<QString> out;
    for (std::string_view name : names) {
        if (!name.empty()) {
            out.insert(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        }
    }
    return out;
}

bool Includes(const std::set<QString>& all, const std::set<QString>& part) {
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// The accessible child of the diagram named name (its objectName's element): its name as a
// screen reader hears it.
QString AccessibleText(QWidget* diagram, const char* name) {
    auto* part = diagram->findChild<QWidget*>(QLatin1String(name));
    if (part == nullptr) {
        return {};
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Where the pictures go: the screenshots folder when one is asked for.
void Save(const QImage& image, const QString& name) {
    for (const char* variable : {"WORKBENCH_SCREENSHOTS", "WORKBENCH_DIAGRAM_SHOTS"}) {
        const QString dir = qEnvironmentVariable(variable);
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }
}

QImage ScreenOf(QWidget* window) {
    QApplication::processEvents();
    if (OnX11()) {
        return RootPixels(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    }
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class DiagramUiTest : public QObject {
    Q_OBJECT

private slots:
    // F8 opens "Схема" beside the main window, F8 again keeps it, Escape closes it; its
    // elements are named as the machine's.
    void f8OpensItAndEscapeClosesIt() {
        Desk desk;
        QVERIFY(!desk.diagram.isVisible());
        desk.OpenDiagram();
        QCOMPARE(desk.diagram.objectName(), QStringLiteral("TForm11"));
        QCOMPARE(desk.diagram.windowTitle(), QStringLiteral("Схема"));
        for (const char* name : {"RgA", "RgB", "RgC", "Ct1", "Ct2", "MainMemory", "Aop", "RgOp",
                                 "MicroAddress", "X1", "X2", "X3"}) {
            FIND_REQUIRED(QWidget, part, &desk.diagram, QLatin1String(name));
        }
        QCOMPARE(desk.diagram.property("look").toString(), QStringLiteral("quiet"));
        QTest::keyClick(&desk.main, Qt::Key_F8);
        QVERIFY(desk.diagram.isVisible());
        QTest::keyClick(&desk.diagram, Qt::Key_Escape);
        QTRY_VERIFY(!desk.diagram.isVisible());
        QVERIFY(!desk.workbench.panel.IsOpen(wb::Window::TForm11));
    }

    // Every microoperation lights its row: the word alone at address 0, one tick.
    void everyMicrooperationLightsItsRow() {
        Desk desk;
        desk.OpenDiagram();
        desk.Click("vjp");
        desk.Click("mk0");
        for (const wblayout::OpRow& row : wblayout::OpRows()) {
            const wb::MicroOp& op =
                *std::find_if(wb::MicroOpTable.begin(), wb::MicroOpTable.end(),
                              [&row](const wb::MicroOp& r) { return r.op == row.op; });
            desk.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(op.code << 19);
            desk.Click("sb");
            desk.Tick();
            const std::set<QString> lit = desk.Lit();
            const QString name = QString::fromStdString(wb::ToUtf8(op.Mnemonic));
            QVERIFY2(Includes(lit, RowSet(row.reads)), qPrintable(name));
            QVERIFY2(Includes(lit, RowSet(row.writes)), qPrintable(name));
            QVERIFY2(Includes(lit, RowSet(row.way)), qPrintable(name));
            // The fetch, the decoder and the way to the next word, for every word.
            QVERIFY2(Includes(lit, Set({"MicroMemory", "MicroMemory-Mo", "Decoder", "NextPlus1",
                                        "NextPlus1-MicroAddress", "MicroAddress"})),
                     qPrintable(name));
        }
        // One row written out: A:=A+B through the adder.
        desk.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(14u << 19);
        desk.Click("sb");
        desk.Tick();
        QCOMPARE(desk.Lit(),
                 Set({"RgA", "RgB", "Adder", "RgA-Adder", "RgB-Adder", "Adder-RgA", "Signals",
                      "MicroMemory", "MicroAddress", "MicroAddress-MicroMemory", "MicroMemory-Mo",
                      "Mo", "Mo-Decoder", "Decoder", "Addressing", "NextPlus1",
                      "Addressing-NextPlus1", "MicroAddress-NextPlus1", "NextPlus1-MicroAddress"}));
        QCOMPARE(desk.diagram.Line()->text(),
                 QStringLiteral("RG A + RG B → RG A; → 001 (естественная: следующее слово)"));
        QCOMPARE(desk.diagram.property("look").toString(), QStringLiteral("data"));
    }

    // Each next-address case lights its choice, and "Адрес микрокоманды" holds what it chose.
    void everyNextAddressCaseLightsItsChoice() {
        struct Case {
            const char* name;
            const char* addressing; // the main window's radio button and boxes to click
            std::uint32_t word;
            const char* choice;
            const char* address;
        };
        const Case cases[] = {
            {"natural: the next word", "est", 0, "NextPlus1", "001"},
            {"natural, a control word: Адрес 1", "est", (1u << 25) | (9u << 8), "NextA1", "009"},
            {"forced, two addresses, X1 false: Адрес 1", "prinud", (1u << 16) | (9u << 8) | 20u,
             "NextA1", "009"},
            {"forced, one address, X1 false: Адрес 1", "one", (1u << 16) | (9u << 8), "NextA1",
             "009"},
        };
        for (const Case& c : cases) {
            Desk desk;
            desk.OpenDiagram();
            desk.workbench.machine.MicroMemory[0] = wb::MicroInstruction::FromBits(c.word);
            if (QLatin1String(c.addressing) == QLatin1String("one")) {
                desk.Click("prinud");
                desk.Click("two");
                desk.Click("one");
            } else if (QLatin1String(c.addressing) == QLatin1String("prinud")) {
                desk.Click("prinud");
            }
            desk.Click("vjp");
            desk.Click("mk0");
            desk.Tick();
            QVERIFY2(desk.Lit().count(QLatin1String(c.choice)) == 1, c.name);
            QVERIFY2(AccessibleText(&desk.diagram, "MicroAddress") ==
                         QStringLiteral("Адрес микрокоманды: ") + QLatin1String(c.address),
                     c.name);
        }
        // X1 true under two addresses: Адрес 2; under one address: Адрес 1 + 1.
        for (const bool two : {true, false}) {
            Desk desk;
            desk.OpenDiagram();
            QVERIFY(desk.windows.Files().OpenFile(QStringLiteral(EXAMPLES_DIR "/multiply.mpw")));
            // The multiplier's X1 holds when CT1 is 0, as it is before its constant is loaded.
            desk.workbench.machine.MicroMemory[0] =
                wb::MicroInstruction::FromBits((1u << 16) | (9u << 8) | 20u);
            desk.Click("prinud");
            if (!two) {
                desk.Click("two");
                desk.Click("one");
            }
            desk.Click("vjp");
            desk.Click("mk0");
            desk.Tick();
            const std::set<QString> lit = desk.Lit();
            QVERIFY(lit.count(QStringLiteral("X1")) == 1 &&
                    lit.count(QStringLiteral("Lu-X1")) == 1);
            QVERIFY(lit.count(two ? QStringLiteral("NextA2") : QStringLiteral("NextA1Plus1")) == 1);
            QCOMPARE(desk.diagram.Line()->text(),
                     two ? QStringLiteral("NOP: ничего не меняется; X1 = 1 → Адрес 2 = 020")
                         : QStringLiteral("NOP: ничего не меняется; X1 = 1 → Адрес 1 + 1 = 010"));
        }
    }

    // Undo and redo show the step they return to; so does a return to a trace line; a line
    // selected in the trace shows its step without returning.
    void followsTheStory() {
        Desk desk;
        desk.Open("multiply.mpw");
        desk.OpenDiagram();
        desk.Tick(); // A:=0
        const std::set<QString> first = desk.Lit();
        desk.Tick(); // C(1:8):=const
        desk.Tick(); // CT1(1:4):=const
        const std::set<QString> third = desk.Lit();
        QVERIFY(third.count(QStringLiteral("ConstCt1-Ct1")) == 1);
        QVERIFY(first.count(QStringLiteral("Clear-RgA")) == 1);
        QTest::keyClick(&desk.main, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(desk.Lit().count(QStringLiteral("ConstC-RgC")) == 1);
        QTest::keyClick(&desk.main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(desk.Lit(), third);
        // The trace window: Enter on the first line returns to it.
        QTest::keyClick(&desk.main, Qt::Key_J, Qt::ControlModifier);
        wbui::TForm8& trace = desk.windows.Trace();
        QTRY_VERIFY(trace.isVisible());
        QTableView* list = trace.List();
        QTRY_COMPARE(list->model()->rowCount(), 3);
        const auto row = [list](int n) { return list->model()->index(n, 0); };
        // Selecting the first line shows its step, the machine left as it is.
        list->setCurrentIndex(row(0));
        QTRY_COMPARE(desk.Lit(), first);
        QCOMPARE(desk.workbench.machine.MicroAddress, std::uint8_t{3});
        list->setCurrentIndex(row(2));
        QTRY_COMPARE(desk.Lit(), third);
        list->setCurrentIndex(row(0));
        QTRY_COMPARE(desk.Lit(), first);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(desk.workbench.machine.MicroAddress, std::uint8_t{1});
        QCOMPARE(desk.Lit(), first);
        QCOMPARE(desk.diagram.Line()->text(),
                 QStringLiteral("0 → RG A; → 001 (естественная: следующее слово)"));
    }

    // Each element is an accessible child named by its caption and value; the line is the
    // window's description.
    void elementsAreAccessibleByCaptionAndValue() {
        Desk desk;
        desk.Open("multiply.mpw");
        desk.OpenDiagram();
        desk.Tick();
        desk.Tick();
        QCOMPARE(AccessibleText(&desk.diagram, "RgC"), QStringLiteral("RG C: 00000111 (7)"));
        QCOMPARE(AccessibleText(&desk.diagram, "ConstC"),
                 QStringLiteral("Константа RG C: 00000111 (7)"));
        QCOMPARE(AccessibleText(&desk.diagram, "X1"),
                 QStringLiteral("X1 = 1: неCT1[0]&неCT1[1]&неCT1[2]&неCT1[3]&неCT1[4]"));
        QCOMPARE(AccessibleText(&desk.diagram, "Adder"), QStringLiteral("Сумматор A+B, A+C"));
        QCOMPARE(AccessibleText(&desk.diagram, "ConstC-RgC"),
                 QStringLiteral("Связь: Константа RG C → RG C"));
        auto* part = desk.diagram.findChild<QWidget*>(QStringLiteral("RgC"));
        QVERIFY(part != nullptr);
        QCOMPARE(part->accessibleDescription(), QStringLiteral("записывается"));
        QCOMPARE(desk.diagram.accessibleDescription(),
                 QStringLiteral("константа RG C → RG C; → 002 (естественная: следующее слово)"));
    }

    // The pictures as the screen shows them: the lit way in its colour, the rest grey; three
    // steps of the multiplication saved for a look.
    void picturesReadBackFromTheScreen() {
        Desk desk;
        desk.Open("multiply.mpw");
        desk.OpenDiagram();
        const wblayout::Diagram& d = wblayout::DiagramLayout();
        const QColor lit = QColor::fromRgb(static_cast<QRgb>(d.colours.lit.rgb));
        const QColor written = QColor::fromRgb(static_cast<QRgb>(d.colours.written.rgb));
        const QStringList names{
            QStringLiteral("diagram-1-clear-a"), QStringLiteral("diagram-2-load-c"),
            QStringLiteral("diagram-3-load-ct1"), QStringLiteral("diagram-4-test-x1"),
            QStringLiteral("diagram-5-add-c")};
        for (const QString& name : names) {
            desk.Tick();
            const QImage image = ScreenOf(&desk.diagram);
            Save(image, name);
            QVERIFY(!image.isNull());
        }
        // After A:=A+C: RG A's face is the written colour, the wire from RG C lit, the wire
        // from the constant of RG A grey.
        const QImage image = ScreenOf(&desk.diagram);
        // The drawing alone, which the page's is held against (web.diagram).
        auto* drawing = desk.diagram.findChild<QWidget*>(QStringLiteral("Diagram"));
        QVERIFY(drawing != nullptr);
        Save(ScreenOf(drawing), QStringLiteral("diagram-drawing-add-c"));
        // The screen's pixels per the window's: more than one under a scale factor.
        const double scale = double(image.width()) / desk.diagram.width();
        const auto onScreen = [scale](QPoint p) {
            return QPoint(int(p.x() * scale), int(p.y() * scale));
        };
        auto* rgA = desk.diagram.findChild<QWidget*>(QStringLiteral("RgA"));
        QVERIFY(rgA != nullptr);
        const QPoint inRgA = rgA->mapTo(&desk.diagram, QPoint(6, rgA->height() / 2));
        QCOMPARE(QColor(image.pixel(onScreen(inRgA))), written);
        // The pixels of a wire's colour within its bounds, its ends at the blocks left out.
        const auto litPixels = [&image, &desk, &lit, &onScreen](const char* wire) {
            auto* part = desk.diagram.findChild<QWidget*>(QLatin1String(wire));
            const QRect bounds(part->mapTo(&desk.diagram, QPoint(0, 0)), part->size());
            const QRect r = QRect(onScreen(bounds.topLeft()), onScreen(bounds.bottomRight()))
                                .adjusted(0, 4, 0, -4);
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    n += QColor(image.pixel(x, y)) == lit ? 1 : 0;
                }
            }
            return n;
        };
        QVERIFY(litPixels("RgC-Adder") > 20);
        QCOMPARE(litPixels("ConstA-RgA"), 0);
    }

    // A random session with the diagram open, held to the rules the table test holds it to:
    // after a tick the registers, counters and memory it did not light are unchanged and the
    // ones it changed are lit; after any step, undo or redo the lit choice is the address the
    // core holds now.
    void aRandomSessionKeepsToTheRules() {
        Desk desk;
        desk.Open("multiply.mpw");
        desk.OpenDiagram();
        std::mt19937 random(11);
        wb::MachineState& m = desk.workbench.machine;
        // Any words: the multiplication's, and random ones over the rest of the memory.
        for (int a = 9; a < 255; ++a) {
            m.MicroMemory[static_cast<std::size_t>(a)] =
                wb::MicroInstruction::FromBits(static_cast<std::uint32_t>(random()));
        }
        const struct Unit {
            const char* name;
            unsigned (*get)(const wb::MachineState&);
        } units[] = {
            {"RgA", [](const wb::MachineState& s) -> unsigned { return s.RgA.Bits(); }},
            {"RgB", [](const wb::MachineState& s) -> unsigned { return s.RgB.Bits(); }},
            {"RgC", [](const wb::MachineState& s) -> unsigned { return s.RgC.Bits(); }},
            {"Ct1", [](const wb::MachineState& s) -> unsigned { return s.Ct1.Bits(); }},
            {"Ct2", [](const wb::MachineState& s) -> unsigned { return s.Ct2.Bits(); }},
        };
        int ticks = 0;
        int checkedChoices = 0;
        for (int event = 0; event < 300; ++event) {
            const wb::MachineState before = m;
            const unsigned what = static_cast<unsigned>(random()) % 10;
            const int paints = desk.diagram.Paints();
            if (what < 6) {
                QTest::keyClick(&desk.main, Qt::Key_T, Qt::ControlModifier);
            } else if (what == 6) {
                QTest::keyClick(&desk.main, Qt::Key_A, Qt::ControlModifier);
            } else if (what == 7) {
                QTest::keyClick(&desk.main, Qt::Key_Z, Qt::ControlModifier);
            } else if (what == 8) {
                QTest::keyClick(&desk.main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                // "Сброс": the diagram goes quiet.
                QTest::keyClick(&desk.main, Qt::Key_R, Qt::ControlModifier);
            }
            // An error window holds the main window: its "OK" frees it.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && (window->objectName() == QLatin1String("TForm5") ||
                                            window->objectName() == QLatin1String("TForm6"))) {
                    QTest::keyClick(window, Qt::Key_Return);
                }
            }
            QApplication::processEvents();
            if (m == before) {
                continue; // nothing happened, nothing to draw
            }
            QTRY_VERIFY(desk.diagram.Paints() > paints);
            const std::set<QString> lit = desk.Lit();
            const wb::StepTaken& step = desk.workbench.lastStep;
            if (what < 6 && step.kind == wb::StepKind::Execute && step.performed) {
                ++ticks;
                for (const Unit& unit : units) {
                    const bool changed = unit.get(before) != unit.get(m);
                    QVERIFY2(!changed || lit.count(QLatin1String(unit.name)) == 1, unit.name);
                }
                QVERIFY2(before.MainMemory == m.MainMemory ||
                             lit.count(QStringLiteral("MainMemory")) == 1,
                         "the memory changed unlit");
            }
            if (step.kind != wb::StepKind::Execute) {
                continue;
            }
            const auto word = wb::MicroInstruction::FromBits(step.word);
            const unsigned a1 = wb::FieldValue(word, wb::WordField::Address1);
            const struct {
                const char* choice;
                unsigned address;
            } choices[] = {{"NextPlus1", step.address + 1u},
                           {"NextA1", a1},
                           {"NextA1Plus1", a1 + 1u},
                           {"NextA2", wb::FieldValue(word, wb::WordField::Address2)}};
            for (const auto& choice : choices) {
                if (lit.count(QLatin1String(choice.choice)) == 1) {
                    QCOMPARE(choice.address % 256, unsigned{m.MicroAddress});
                    ++checkedChoices;
                }
            }
        }
        qInfo("%d ticks checked, %d choices", ticks, checkedChoices);
        QVERIFY(ticks > 20 && checkedChoices > 40);
    }

    // A tick with "Схема" open, from the key to its frame painted, within one frame (16 ms)
    // in an optimised build; the sanitizers' build is held to a looser limit.
    void aTickStaysWithinAFrame() {
        Desk desk;
        desk.Open("multiply.mpw");
        desk.OpenDiagram();
        qint64 longest = 0;
        for (int i = 0; i < 12; ++i) {
            QElapsedTimer timer;
            timer.start();
            const int paints = desk.diagram.Paints();
            QTest::keyClick(&desk.main, Qt::Key_T, Qt::ControlModifier);
            desk.diagram.repaint();
            QVERIFY(desk.diagram.Paints() > paints);
            longest = std::max(longest, timer.nsecsElapsed());
        }
        qInfo("the longest tick with the diagram open: %.2f ms", double(longest) / 1e6);
#ifdef NDEBUG
        QVERIFY(longest < 16'000'000);
#else
        QVERIFY(longest < 200'000'000);
#endif
    }
};

} // namespace

QTEST_MAIN(DiagramUiTest)
#include "diagram_ui_test.moc"
