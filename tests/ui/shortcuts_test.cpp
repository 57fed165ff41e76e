// The invisible menu's thirteen shortcuts, pressed on whatever has the keyboard: an entry of
// the main window or a window in front of it. Each key must do what its handler does on a twin
// of the workbench, once, while the main window is enabled, and nothing while it is disabled.
#include "main_window.h"
#include "windows.h"

#include "find_required.h"
#include "user_events.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <tuple>

namespace {

using wb::Control;
using wb::Shortcut;
using Setup = std::function<void(wb::Workbench&)>;

// Everything a shortcut can change.
auto Fingerprint(const wb::Workbench& bench) {
    const wb::Panel& p = bench.panel;
    const wb::MachineState& m = bench.machine;
    const wb::AddressingMode& a = m.addressing;
    return std::make_tuple(
        p.Texts(), p.enabled, p.zapTicked, p.vjpTicked, p.mk0Ticked, p.opTicked, p.groupShown,
        p.windowShown, p.openCount, p.mainEnabled, p.exitRequested, p.designer, m.MicroAddress,
        m.DataEntryAddress, m.CurrentWord, m.MicroMemory, m.RgA, m.RgB, m.RgC, m.Ct1, m.Ct2, a.kind,
        a.oneAddress.ticked, a.oneAddress.offered, a.twoAddress.ticked, a.twoAddress.offered);
}

void Clicks(wb::Workbench& bench, std::initializer_list<Control> controls) {
    for (Control control : controls) {
        wb::UserClick(bench, control);
    }
}

struct Key {
    const char* name;
    Shortcut shortcut;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Brings the workbench where the key visibly changes something.
    Setup setup;
};

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys{
        {"Ctrl+T", Shortcut::CtrlT, Qt::Key_T, Qt::ControlModifier,
         [](wb::Workbench& bench) {
             Clicks(bench, {Control::vjp, Control::mk0});
         }},
        {"Ctrl+U", Shortcut::CtrlU, Qt::Key_U, Qt::ControlModifier,
         [](wb::Workbench& bench) {
             Clicks(bench, {Control::vjp, Control::mk0});
         }},
        {"Ctrl+D", Shortcut::CtrlD, Qt::Key_D, Qt::ControlModifier,
         [](wb::Workbench& bench) {
             Clicks(bench, {Control::mk0});
             wb::PressShortcut(bench, Shortcut::CtrlU);
             wb::PressShortcut(bench, Shortcut::CtrlU);
         }},
        {"Ctrl+A", Shortcut::CtrlA, Qt::Key_A, Qt::ControlModifier, [](wb::Workbench&) {}},
        {"Ctrl+R", Shortcut::CtrlR, Qt::Key_R, Qt::ControlModifier, [](wb::Workbench&) {}},
        {"F1", Shortcut::F1, Qt::Key_F1, Qt::NoModifier, [](wb::Workbench&) {}},
        {"Ctrl+M", Shortcut::CtrlM, Qt::Key_M, Qt::ControlModifier, [](wb::Workbench&) {}},
        {"Ctrl+L", Shortcut::CtrlL, Qt::Key_L, Qt::ControlModifier, [](wb::Workbench&) {}},
        {"Shift+F1", Shortcut::ShiftF1, Qt::Key_F1, Qt::ShiftModifier,
         [](wb::Workbench& bench) { Clicks(bench, {Control::prinud}); }},
        {"Shift+F2", Shortcut::ShiftF2, Qt::Key_F2, Qt::ShiftModifier, [](wb::Workbench&) {}},
        // Forced, one address, then Shift+F2: "с одним адресом" ticked but withdrawn.
        {"Shift+F3", Shortcut::ShiftF3, Qt::Key_F3, Qt::ShiftModifier,
         [](wb::Workbench& bench) {
             Clicks(bench, {Control::prinud, Control::two, Control::one});
             wb::PressShortcut(bench, Shortcut::ShiftF2);
         }},
        // No click leaves "с одним адресом" offered beside a ticked "с двумя адресами"; the
        // core is put there directly so that the rule's effect shows.
        {"Shift+F4", Shortcut::ShiftF4, Qt::Key_F4, Qt::ShiftModifier,
         [](wb::Workbench& bench) {
             Clicks(bench, {Control::prinud});
             bench.machine.addressing.oneAddress.offered = true;
         }},
        {"Ctrl+Q", Shortcut::CtrlQ, Qt::Key_Q, Qt::ControlModifier, [](wb::Workbench&) {}},
    };
    return keys;
}

// Where the keyboard is when the key is pressed.
struct Place {
    const char* name;
    bool mainEnabled;
    Setup open;        // opens the window in front, if any
    const char* front; // the window that gets the keyboard
};

const std::vector<Place>& Places() {
    static const std::vector<Place> places{
        {"in an entry of the main window", true, [](wb::Workbench&) {}, "TForm1"},
        {"with the reference list in front", true,
         [](wb::Workbench& bench) { Clicks(bench, {Control::SpeedButton1}); }, "TForm2"},
        {"with the listing in front", true,
         [](wb::Workbench& bench) { Clicks(bench, {Control::SpeedButton2}); }, "TForm3"},
        {"with the About window in front", true,
         [](wb::Workbench& bench) { Clicks(bench, {Control::SpeedButton4}); }, "TForm7"},
        {"with the condition designer open", false,
         [](wb::Workbench& bench) { Clicks(bench, {Control::SpeedButton3}); }, "TForm4"},
        // MO 30 has no microoperation: the run stops at once with "неверная команда".
        {"with an error window in front", false,
         [](wb::Workbench& bench) {
             bench.machine.MicroMemory[bench.machine.MicroAddress] =
                 wb::MicroInstruction::FromBits(30u << 19);
             wb::PressShortcut(bench, Shortcut::CtrlA);
         },
         "TForm6"},
    };
    return places;
}

} // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void keyRunsItsHandlerOnceWhileTheMainWindowIsEnabled_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("place");
        for (std::size_t k = 0; k < Keys().size(); ++k) {
            for (std::size_t p = 0; p < Places().size(); ++p) {
                QTest::addRow("%s %s", Keys()[k].name, Places()[p].name)
                    << static_cast<int>(k) << static_cast<int>(p);
            }
        }
    }
    void keyRunsItsHandlerOnceWhileTheMainWindowIsEnabled() {
        QFETCH(int, key);
        QFETCH(int, place);
        const Key& k = Keys()[static_cast<std::size_t>(key)];
        const Place& p = Places()[static_cast<std::size_t>(place)];

        wb::Workbench workbench;
        wbui::Windows windows(workbench);
        windows.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows.Main()));
        k.setup(workbench);
        p.open(workbench);
        windows.RenderAll();
        QCOMPARE(workbench.panel.mainEnabled, p.mainEnabled);

        QWidget* front = findWindow(QString::fromLatin1(p.front));
        QVERIFY(front);
        QVERIFY(front->isVisible());
        front->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(front));
        if (front == &windows.Main()) {
            FIND_REQUIRED(QLineEdit, entry, front, QStringLiteral("Edit25"));
            entry->setFocus(Qt::OtherFocusReason);
            QCOMPARE(QApplication::focusWidget(), entry);
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : front;

        const auto before = Fingerprint(workbench);
        wb::Workbench twin = workbench;
        wb::PressShortcut(twin, k.shortcut);
        const auto expected = Fingerprint(twin);
        QVERIFY2(!p.mainEnabled || expected != before, "the case shows no effect");

        QTest::keyClick(target, k.key, k.modifiers);
        const auto after = Fingerprint(workbench);
        if (p.mainEnabled) {
            QVERIFY2(after == expected, "the key did not run its handler exactly once");
        } else {
            QVERIFY2(after == before, "the key acted behind a disabled main window");
        }
    }

    void entryKeepsEveryOtherKey() {
        wb::Workbench workbench;
        wbui::Windows windows(workbench);
        windows.Show();
        windows.Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&windows.Main()));
        FIND_REQUIRED(QLineEdit, entry, &windows.Main(), QStringLiteral("Edit25"));
        entry->setFocus(Qt::OtherFocusReason);
        // Ctrl+End and Ctrl+Home are no shortcuts: the entry still moves and edits with them.
        QTest::keyClick(entry, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(entry, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(entry, QStringLiteral("101"));
        QCOMPARE(entry->text(), QStringLiteral("101"));
        QCOMPARE(wb::CellsValue(workbench.machine.ConstA), 5u);
    }
};

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
