// The harness of the random sessions on the real windows (random_windows_test.cpp): the windows
// and a twin of the core side by side, each step delivered through the widgets as a student
// delivers it and every check made after it; a session run from a seed, replayed and shrunk.
#pragma once

#include "field_entry.h"
#include "look.h"
#include "main_menu.h"
#include "main_window.h"
#include "shell.h"
#include "window_layout.h"
#include "windows.h"

#include "event_source.h"
#include "invariants.h"
#include "model_check.h"
#include "panel_event.h"
#include "session.h"
#include "student_source.h"

#include "find_required.h"
#include "user_events.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace randomwindows {

using wb::Control;
using wb::Entry;
using wb::Shortcut;
using wb::Window;
using wb::robust::ClickEvent;
using wb::robust::DesignerBoxEvent;
using wb::robust::EditEvent;
using wb::robust::PanelEvent;
using wb::robust::ShortcutEvent;
using wb::robust::WindowButtonEvent;
using wb::robust::WindowCloseEvent;

using Clock = std::chrono::steady_clock;

// How the widgets are worked.
enum class Way : std::uint8_t {
    Usual,    // an edit pasted over the whole text; a single mouse click
    Typed,    // an edit typed key by key over the selected text
    Undo,     // in place of the edit drawn, Ctrl+Z in its entry: the entry's own undo
    Double,   // a double click
    Keyboard, // Space on the focused button or box (a mouse click where none takes the focus)
    TitleBar, // "Выход" as a close of the main window from its title bar
};

struct Step {
    PanelEvent event;
    Way way = Way::Usual;
};

inline std::string Describe(const Step& step) {
    std::string line = wb::robust::Describe(step.event);
    switch (step.way) {
    case Way::Usual:
        return std::holds_alternative<EditEvent>(step.event) ? line + " (pasted)" : line;
    case Way::Typed:
        return line + " (typed)";
    case Way::Undo:
        return line + " (Ctrl+Z instead)";
    case Way::Double:
        return line + " (double click)";
    case Way::Keyboard:
        return line + " (Space)";
    case Way::TitleBar:
        return line + " (title-bar close)";
    }
    return line;
}

// How a drawn event is delivered: an edit typed or pasted; "Выход" clicked or the main window
// closed; a click single, double or by key.
inline Way DrawWay(wb::robust::Choices& ways, const PanelEvent& event) {
    const std::uint32_t roll = ways.Below(100);
    if (std::holds_alternative<EditEvent>(event)) {
        // Ctrl+Z in an entry is the workbench's undo now, which the twin of the core alone does
        // not follow: story_ui_test drives it.
        return roll < 50 ? Way::Typed : Way::Usual;
    }
    if (const auto* click = std::get_if<ClickEvent>(&event);
        click && click->control == Control::Button1) {
        return roll < 50 ? Way::TitleBar : Way::Usual;
    }
    if (std::holds_alternative<ClickEvent>(event) ||
        std::holds_alternative<DesignerBoxEvent>(event) ||
        std::holds_alternative<WindowButtonEvent>(event)) {
        return roll < 15 ? Way::Double : roll < 30 ? Way::Keyboard : Way::Usual;
    }
    return Way::Usual;
}

inline std::string Dump(const std::vector<Step>& steps, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < steps.size(); ++i) {
        text += "  #" + std::to_string(i) + " " + Describe(steps[i]) + "\n";
    }
    return text;
}

// A shortcut's key as the keyboard makes it, from the command table (shortcuts_test holds the
// table's keys to keys written out).
inline QKeyCombination PressedKeysOf(Shortcut shortcut) {
    return wbui::SequenceOf(wb::KeysOf(shortcut))[0];
}

// The designer's rows in grid scan order, as its boxes are named ("X2_notCT1_3").
struct GridRow {
    const char* name;
    int bits;
};
constexpr std::array<GridRow, 7> kGridRows{{
    {"RGA", 8},
    {"RGB", 8},
    {"RGC", 8},
    {"CT1", 5},
    {"notCT1", 5},
    {"CT2", 5},
    {"notCT2", 5},
}};

inline QString BoxName(int condition, int position) {
    for (const GridRow& row : kGridRows) {
        if (position < row.bits) {
            return QStringLiteral("X%1_%2_%3")
                .arg(condition + 1)
                .arg(QLatin1String(row.name))
                .arg(position);
        }
        position -= row.bits;
    }
    return {};
}

inline QString ButtonNameOf(Window window) {
    switch (window) {
    case Window::TForm2:
    case Window::TForm3:
    case Window::TForm7:
    case Window::TForm9:
    case Window::TForm10:
        return QStringLiteral("SpeedButton1");
    case Window::TForm4:
    case Window::TForm5:
    case Window::TForm6:
        return QStringLiteral("Button1");
    case Window::TForm8:
    case Window::TForm11:
        return {}; // closed by its close box and Escape only
    case Window::SaveQuestion:
        return QStringLiteral("Cancel");
    }
    return {};
}

constexpr std::array<const char*, 5> kFieldCaptions{"О/У", "Поле МО", "ЛУ", "Адрес 1", "Адрес 2"};

inline QString Name(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// What can reach an entry at all: code points beyond Unicode cannot be typed or pasted, a lone
// surrogate can still come through the clipboard.
inline QString Deliverable(const wb::Text& text) {
    QString out;
    for (const char32_t c : text) {
        if (c > 0x10FFFF) {
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            out += QChar(static_cast<char16_t>(c));
            continue;
        }
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

inline Qt::Key KeyOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return static_cast<Qt::Key>(Qt::Key_0 + (u - u'0'));
    }
    if (u >= u'a' && u <= u'z') {
        return static_cast<Qt::Key>(Qt::Key_A + (u - u'a'));
    }
    if (u >= u'A' && u <= u'Z') {
        return static_cast<Qt::Key>(Qt::Key_A + (u - u'A'));
    }
    return u == u' ' ? Qt::Key_Space : Qt::Key_unknown;
}

// One key per character, a surrogate pair in one key, as a keyboard or an input method sends.
inline void TypeText(QLineEdit* edit, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString key = text.mid(i, units);
        QTest::sendKeyEvent(QTest::Click, edit, units == 1 ? KeyOf(text[i]) : Qt::Key_unknown, key,
                            Qt::NoModifier);
        i += units - 1;
    }
}

inline void SelectAll(QLineEdit* edit) {
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
}

// Where two workbenches differ, or empty.
inline std::string Difference(const wb::Workbench& a, const wb::Workbench& b) {
    const wb::MachineState& m = a.machine;
    const wb::MachineState& n = b.machine;
    const std::array<std::pair<const char*, bool>, 14> machine{{
        {"registers", m.RgA == n.RgA && m.RgB == n.RgB && m.RgC == n.RgC},
        {"counters", m.Ct1 == n.Ct1 && m.Ct2 == n.Ct2},
        {"constants", m.ConstA == n.ConstA && m.ConstB == n.ConstB && m.ConstC == n.ConstC &&
                          m.ConstCt1 == n.ConstCt1 && m.ConstCt2 == n.ConstCt2},
        {"DataInput", m.DataInput == n.DataInput},
        {"MainMemory", m.MainMemory == n.MainMemory},
        {"DataEntryAddress", m.DataEntryAddress == n.DataEntryAddress},
        {"MicroMemory", m.MicroMemory == n.MicroMemory},
        {"MicroAddress", m.MicroAddress == n.MicroAddress},
        {"CurrentWord", m.CurrentWord == n.CurrentWord},
        {"StopFlag", m.StopFlag == n.StopFlag},
        {"addressing kind", m.addressing.kind == n.addressing.kind},
        {"с одним адресом", m.addressing.oneAddress.ticked == n.addressing.oneAddress.ticked &&
                                m.addressing.oneAddress.offered == n.addressing.oneAddress.offered},
        {"с двумя адресами",
         m.addressing.twoAddress.ticked == n.addressing.twoAddress.ticked &&
             m.addressing.twoAddress.offered == n.addressing.twoAddress.offered},
        {"conditions",
         [&] {
             for (int x = 0; x < wb::kConditionCount; ++x) {
                 const wb::Condition& c = m.conditions.conditions[static_cast<std::size_t>(x)];
                 const wb::Condition& d = n.conditions.conditions[static_cast<std::size_t>(x)];
                 if (c.formula != d.formula || c.termCount != d.termCount || c.terms != d.terms) {
                     return false;
                 }
             }
             return true;
         }()},
    }};
    for (const auto& [part, same] : machine) {
        if (!same) {
            return part;
        }
    }
    const wb::Panel& p = a.panel;
    const wb::Panel& q = b.panel;
    for (int i = 0; i < wb::kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        if (p.TextOf(entry) != q.TextOf(entry)) {
            return "text of " + std::string(wb::InfoOf(entry).name);
        }
    }
    const std::array<std::pair<const char*, bool>, 9> panel{{
        {"enabled states", p.enabled == q.enabled},
        {"mode boxes", p.zapTicked == q.zapTicked && p.vjpTicked == q.vjpTicked &&
                           p.mk0Ticked == q.mk0Ticked && p.opTicked == q.opTicked},
        {"shown field groups", p.groupShown == q.groupShown},
        {"open windows", p.windowShown == q.windowShown},
        {"window openings", p.openCount == q.openCount},
        {"main window enabled", p.mainEnabled == q.mainEnabled},
        {"exit", p.exitRequested == q.exitRequested},
        {"listing", p.listing == q.listing},
        {"designer boxes", p.designer == q.designer},
    }};
    for (const auto& [part, same] : panel) {
        if (!same) {
            return part;
        }
    }
    return {};
}

inline std::string Fail(const std::string& rule, const std::string& detail = {}) {
    return detail.empty() ? rule : rule + ": " + detail;
}

inline std::string Utf8Of(const QString& text) {
    return text.toStdString();
}

// A plain text that every entry takes as it is, typed or pasted: printable, in the BMP, within
// the entry's limit. Only for such a text can the widget's delivery be foretold.
inline bool Plain(const QString& text, int maxLength) {
    if (maxLength > 0 && text.size() > maxLength) {
        return false;
    }
    for (const QChar c : text) {
        if (!c.isPrint() || c.isSurrogate()) {
            return false;
        }
    }
    return true;
}

// Whether the model can be given the event as drawn: what the toolkit makes of it is known. A
// double click, an entry's own undo and a close from the title bar are not; nor is a text with
// a character that cannot be typed or pasted as it is (a control, a format character, a lone
// surrogate, a code point beyond Unicode). Characters outside the BMP and texts past the
// entry's limit are foretold: the limit counts characters.
inline bool Foreseeable(const Step& step) {
    if (step.way == Way::Double || step.way == Way::Undo || step.way == Way::TitleBar) {
        return false;
    }
    if (const auto* e = std::get_if<EditEvent>(&step.event)) {
        return std::all_of(e->text.begin(), e->text.end(), [](char32_t c) {
            return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && QChar::isPrint(c);
        });
    }
    return true;
}

// One session of the workbench on its windows, and a twin of the workbench that gets, through
// the core alone, every user action the widgets report. Each reported action is checked as it
// happens: the twin must agree and the rules of that action must hold.
class Bench {
public:
    Bench() {
        windows_.Show();
        main_ = &windows_.Main();
        if (!QTest::qWaitForWindowExposed(main_)) {
            broken_ = "the main window is never exposed";
            return;
        }
        wb::Panel1Click(twin_);
        broken_ = FindWidgets();
        if (broken_.empty()) {
            broken_ = model_.Check(bench_);
        }
        if (!broken_.empty()) {
            return;
        }
        QApplication::processEvents();
        before_ = wb::robust::Observe(bench_);
        broken_ = Difference(bench_, twin_);
        if (broken_.empty()) {
            broken_ = wb::robust::CheckState(bench_);
        }
        if (broken_.empty()) {
            broken_ = Check();
        }
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Empty when start-up went right, else what went wrong.
    const std::string& Broken() const { return broken_; }
    const wb::Workbench& Core() const { return bench_; }
    // For the tests of the checks themselves, which break the windows on purpose.
    wb::Workbench& MutableCore() { return bench_; }
    QLineEdit* EntryOf(Entry entry) { return entries_[wb::Index(entry)]; }
    QAbstractButton* ButtonOf(Control control) { return buttons_[wb::Index(control)]; }

    // Delivers one step through the widgets and checks everything; empty when all holds.
    std::string Do(const Step& step) {
        before_ = wb::robust::Observe(bench_);
        const wb::robust::Observed start = before_;
        actions_.clear();
        failure_.clear();
        foreseen_ = Foreseeable(step);
        inStep_ = true;
        const Expected expected =
            std::visit([&](const auto& e) { return Deliver(e, step.way); }, step.event);
        QApplication::processEvents();
        inStep_ = false;
        if (!failure_.empty()) {
            return failure_;
        }
        if (std::string f = CheckAim(step.event, expected); !f.empty()) {
            return f;
        }
        if (expected.closed) {
            // A close reports nothing: its handler ran inside the window's close event.
            if (std::string f = Account(*expected.closed, expected.closeRules); !f.empty()) {
                return f;
            }
        }
        if (std::string d = Difference(bench_, twin_); !d.empty()) {
            return Fail("the core changes only through the user actions the widgets report",
                        d + " differs");
        }
        if (std::string f = wb::robust::CheckState(bench_); !f.empty()) {
            return f;
        }
        if (step.way == Way::TitleBar && bench_.panel.exitRequested != start.mainEnabled) {
            return Fail("closing the main window ends the program unless a window holds it");
        }
        if (std::string f = CheckText(step, start); !f.empty()) {
            return f;
        }
        if (foreseen_) {
            model_.Give(step.event);
        }
        if (std::string d = model_.Check(bench_); !d.empty()) {
            return Fail(foreseen_ ? "the windows do what the reference model does with the event"
                                  : "the windows do what the reference model does with what "
                                    "they report",
                        d);
        }
        return Check();
    }

    const wb::reference::Depth& Depth() const { return model_.Model().depth; }

    // Every widget of every window against the panel state; empty when all agree.
    std::string Check() {
        const wb::Panel& p = bench_.panel;
        const bool exited = p.exitRequested;
        if (main_->isVisible() == exited) {
            return Fail("the main window is shown until the exit");
        }
        if (main_->isEnabled() != p.mainEnabled) {
            return Fail("the main window is enabled as the panel says");
        }
        for (int i = 0; i < wb::kEntryCount; ++i) {
            const auto entry = static_cast<Entry>(i);
            const wb::EntryInfo& info = wb::InfoOf(entry);
            const QLineEdit* edit = entries_[static_cast<std::size_t>(i)];
            const std::string name(info.name);
            if (edit->text() != wbui::ToQString(p.TextOf(entry))) {
                return Fail("an entry shows its panel text",
                            name + " shows \"" + Utf8Of(edit->text()) + "\", the panel has \"" +
                                wb::ToUtf8(p.TextOf(entry)) + "\"");
            }
            if (edit->isVisibleTo(main_) != wb::EntryShown(bench_, entry)) {
                return Fail("an entry is shown as the panel says", name);
            }
            if (edit->isEnabledTo(main_) != (entry != Entry::Edit1)) {
                return Fail("only the address display is disabled", name);
            }
            if (edit->isReadOnly() == info.userEditable) {
                return Fail("an entry is read-only exactly when no user may edit it", name);
            }
            // The mark's pale yellow ground where the last step changed the view.
            const bool marked =
                windows_.Main().Marking() && windows_.Story().marked[static_cast<std::size_t>(i)];
            if ((edit->palette().color(QPalette::Base) == QColor(0xFF, 0xEB, 0x7A)) != marked) {
                return Fail("an entry is marked exactly when the last step changed it", name);
            }
        }
        for (std::size_t g = 0; g < captions_.size(); ++g) {
            if (captions_[g]->isVisibleTo(main_) != p.groupShown[g]) {
                return Fail("a field's caption is shown with its group", kFieldCaptions[g]);
            }
        }
        for (int i = 0; i < wb::kControlCount; ++i) {
            const auto control = static_cast<Control>(i);
            const wb::ControlView view = wb::ViewOf(bench_, control);
            const QAbstractButton* button = buttons_[static_cast<std::size_t>(i)];
            const std::string name(wb::InfoOf(control).name);
            if (!button->isVisibleTo(main_)) {
                return Fail("every button is shown", name);
            }
            if (button->isEnabledTo(main_) != view.enabled) {
                return Fail("a button is enabled as the panel says", name);
            }
            if (button->isCheckable() && button->isChecked() != view.ticked) {
                return Fail("a box or radio button is ticked as the panel says", name);
            }
            if (button->isDown()) {
                return Fail("no button stays pressed", name);
            }
        }
        for (int w = 0; w < wb::kWindowCount; ++w) {
            const bool shown = !exited && p.windowShown[static_cast<std::size_t>(w)];
            if (tops_[static_cast<std::size_t>(w)]->isVisible() != shown) {
                return Fail("a window is visible exactly while the panel has it open",
                            std::string(wb::NameOf(static_cast<Window>(w))));
            }
        }
        for (std::size_t c = 0; c < boxes_.size(); ++c) {
            for (std::size_t b = 0; b < boxes_[c].size(); ++b) {
                if (boxes_[c][b]->isChecked() != p.designer[c][b]) {
                    return Fail("a designer box is ticked as the panel says",
                                Utf8Of(boxes_[c][b]->objectName()));
                }
            }
        }
        return CheckListing();
    }

private:
    // What a delivery leads the widgets to report: between least and most actions, each aimed
    // at the event's own widget, and the close that reports nothing, if one was made.
    struct Expected {
        std::size_t least = 0;
        std::size_t most = 0;
        std::optional<PanelEvent> closed;
        bool closeRules = true; // whether the close obeys the rules of the event drawn
    };
    static Expected Between(std::size_t least, std::size_t most) {
        Expected expected;
        expected.least = least;
        expected.most = most;
        return expected;
    }
    static Expected Exactly(bool lands) { return Between(lands ? 1 : 0, lands ? 1 : 0); }
    static Expected Closed(const PanelEvent& close, bool rules) {
        Expected expected;
        expected.closed = close;
        expected.closeRules = rules;
        return expected;
    }

    std::string FindWidgets() {
        for (int i = 0; i < wb::kEntryCount; ++i) {
            const auto entry = static_cast<Entry>(i);
            QLineEdit* edit = main_->findChild<QLineEdit*>(Name(wb::InfoOf(entry).name));
            if (edit == nullptr) {
                return "an entry is missing";
            }
            entries_[static_cast<std::size_t>(i)] = edit;
            QObject::connect(edit, &QLineEdit::textEdited, edit, [this, entry](const QString& t) {
                Reported(EditEvent{entry, wbui::FromQString(t)});
            });
        }
        for (int i = 0; i < wb::kControlCount; ++i) {
            const auto control = static_cast<Control>(i);
            auto* button = main_->findChild<QAbstractButton*>(Name(wb::InfoOf(control).name));
            if (button == nullptr) {
                return "a button is missing";
            }
            buttons_[static_cast<std::size_t>(i)] = button;
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, control] { Reported(ClickEvent{control}); });
        }
        for (std::size_t g = 0; g < kFieldCaptions.size(); ++g) {
            for (QLabel* label : main_->findChildren<QLabel*>()) {
                if (label->text() == QString::fromUtf8(kFieldCaptions[g])) {
                    captions_[g] = label;
                }
            }
            if (captions_[g] == nullptr) {
                return "a field caption is missing";
            }
        }
        for (QAction* action : main_->actions()) {
            const wb::CommandRow* row = nullptr;
            for (const wb::CommandRow& command : wb::kCommands) {
                if (action->shortcut() == wbui::SequenceOf(command.keys)) {
                    row = &command;
                }
            }
            if (row == nullptr) {
                return "an action of the main window has a key of no command";
            }
            std::visit(wb::EachKind{
                           [this, action](Shortcut s) {
                               QObject::connect(action, &QAction::triggered, action,
                                                [this, s] { Reported(ShortcutEvent{s}); });
                           },
                           // A control's own key is a click of that control.
                           [this, action](wb::Control control) {
                               QObject::connect(action, &QAction::triggered, action,
                                                [this, control] { Reported(ClickEvent{control}); });
                           },
                           // Keeping work opens dialogs: the file tests drive those keys.
                           [](wb::FileCommand) {},
                           // Undo, redo and the trace have tests of their own (story_ui_test).
                           [](wb::StoryCommand) {},
                       },
                       row->action);
        }
        for (int w = 0; w < wb::kWindowCount; ++w) {
            const auto window = static_cast<Window>(w);
            windows_.Window(window); // made when first shown, so made here to be watched
            QWidget* top = findWindow(Name(wb::NameOf(window)));
            if (top == nullptr) {
                return "a window is missing";
            }
            tops_[static_cast<std::size_t>(w)] = top;
            if (ButtonNameOf(window).isEmpty()) {
                continue;
            }
            QAbstractButton* button = top->findChild<QAbstractButton*>(ButtonNameOf(window));
            if (button == nullptr) {
                return "a window's button is missing";
            }
            windowButtons_[static_cast<std::size_t>(w)] = button;
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, window] { Reported(WindowButtonEvent{window}); });
        }
        QWidget* designer = tops_[wb::Index(Window::TForm4)];
        for (int c = 0; c < wb::kConditionCount; ++c) {
            for (int p = 0; p < wb::kGridPositions; ++p) {
                auto* box = designer->findChild<QAbstractButton*>(BoxName(c, p));
                if (box == nullptr) {
                    return "a designer box is missing";
                }
                boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)] = box;
                QObject::connect(box, &QAbstractButton::clicked, box, [this, c, p] {
                    Reported(DesignerBoxEvent{c, p});
                });
            }
        }
        listing_ =
            tops_[wb::Index(Window::TForm3)]->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        return listing_ == nullptr ? "the listing is missing" : "";
    }

    // A widget reported a user action; the window's own handler has run before this one.
    void Reported(const PanelEvent& action) {
        if (!failure_.empty()) {
            return;
        }
        if (!inStep_) {
            failure_ = Fail("no widget acts on its own", wb::robust::Describe(action));
            return;
        }
        actions_.push_back(action);
        failure_ = Account(action, true);
    }

    // Gives the twin the action and checks it there and then.
    std::string Account(const PanelEvent& action, bool rules) {
        // The title bar's close of a disabled main window is refused, as the click is.
        wb::robust::Apply(twin_, action);
        if (!foreseen_) {
            model_.Give(action);
        }
        std::string f;
        if (std::string d = Difference(bench_, twin_); !d.empty()) {
            f = Fail("the windows do to the core what the user did",
                     wb::robust::Describe(action) + ": " + d + " differs");
        } else if (rules) {
            f = wb::robust::CheckEvent(before_, action, bench_);
        }
        before_ = wb::robust::Observe(bench_);
        return f;
    }

    std::string CheckAim(const PanelEvent& event, const Expected& expected) const {
        const auto aimed = [&event](const PanelEvent& action) {
            const auto* edit = std::get_if<EditEvent>(&event);
            const auto* made = std::get_if<EditEvent>(&action);
            if (edit || made) {
                return edit && made && edit->entry == made->entry;
            }
            return wb::robust::Describe(action) == wb::robust::Describe(event);
        };
        for (const PanelEvent& action : actions_) {
            if (!aimed(action)) {
                return Fail("only the widget aimed at reports a user action",
                            wb::robust::Describe(action));
            }
        }
        if (actions_.size() < expected.least || actions_.size() > expected.most) {
            return Fail("a delivery reports as many user actions as it makes",
                        std::to_string(actions_.size()) + " reported, " +
                            std::to_string(expected.least) + " to " +
                            std::to_string(expected.most) + " expected");
        }
        return {};
    }

    // A plain text typed or pasted over a whole editable entry arrives as it was given.
    std::string CheckText(const Step& step, const wb::robust::Observed& start) const {
        const auto* e = std::get_if<EditEvent>(&step.event);
        if (e == nullptr || !deliveredEdit_) {
            return {};
        }
        const wb::EntryInfo& info = wb::InfoOf(e->entry);
        const QString text = Deliverable(e->text);
        const wb::Text given = wbui::FromQString(text);
        // "Данные" rewrites every key as it comes, so only a paste arrives whole there.
        const bool foretold = step.way != Way::Undo && info.userEditable &&
                              Plain(text, info.maxLength) &&
                              !(e->entry == Entry::Edit30 && step.way == Way::Typed) &&
                              given != start.texts[wb::Index(e->entry)];
        if (!foretold) {
            return {};
        }
        const auto* last = actions_.empty() ? nullptr : std::get_if<EditEvent>(&actions_.back());
        if (last == nullptr || last->text != given) {
            return Fail("a plain text reaches the core as it was typed or pasted",
                        last ? wb::ToUtf8(last->text) : "nothing");
        }
        return {};
    }

    std::string CheckListing() {
        const wb::Panel& p = bench_.panel;
        if (p.listing != listingLines_) {
            listingLines_ = p.listing;
            listingTexts_.clear();
            for (const wb::Text& line : p.listing) {
                listingTexts_.push_back(wbui::ToQString(line));
            }
        }
        if (listing_->count() != static_cast<int>(listingTexts_.size())) {
            return Fail("the listing shows the panel's lines",
                        std::to_string(listing_->count()) + " rows for " +
                            std::to_string(listingTexts_.size()) + " lines");
        }
        for (int row = 0; row < listing_->count(); ++row) {
            if (listing_->item(row)->text() != listingTexts_[static_cast<std::size_t>(row)]) {
                return Fail("the listing shows the panel's lines", "row " + std::to_string(row));
            }
        }
        return {};
    }

    // Gives the keyboard to a window as a click on it would; a disabled window stays as it is.
    static void Activate(QWidget* window) {
        if (window->isEnabled() && QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::processEvents();
        }
    }

    // A click as the way says: one, two in quick succession, or Space on the focused button.
    static Expected Press(QAbstractButton* button, Way way) {
        const bool lands = button->isVisible() && button->isEnabled();
        if (!button->isVisible()) {
            return {};
        }
        Activate(button->window());
        if (way == Way::Keyboard && (button->focusPolicy() & Qt::TabFocus) != 0) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            return Exactly(lands);
        }
        const QPoint at(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        if (way == Way::Double) {
            // The second press of a double click comes as a double-click event.
            QTest::mouseDClick(button, Qt::LeftButton, {}, at);
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            return Between(lands ? 1 : 0, lands ? 2 : 0);
        }
        return Exactly(lands);
    }

    Expected Deliver(const EditEvent& e, Way way) {
        deliveredEdit_ = false;
        QLineEdit* edit = entries_[wb::Index(e.entry)];
        // A hidden or disabled entry takes no focus and no key.
        if (!edit->isVisible() || !edit->isEnabled()) {
            return {};
        }
        deliveredEdit_ = true;
        Activate(main_);
        edit->setFocus(Qt::MouseFocusReason);
        const QString text = Deliverable(e.text);
        if (way == Way::Undo) {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            return Between(0, edit->isReadOnly() ? 0 : std::numeric_limits<std::size_t>::max());
        }
        SelectAll(edit);
        if (way == Way::Usual) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            TypeText(edit, text);
        }
        // The entry reports each change it takes; a read-only one takes none.
        return Between(0, edit->isReadOnly() ? 0 : std::numeric_limits<std::size_t>::max());
    }

    Expected Deliver(const ClickEvent& e, Way way) {
        if (e.control == Control::Button1 && way == Way::TitleBar) {
            const bool enabled = main_->isEnabled();
            main_->close();
            return Closed(ClickEvent{Control::Button1}, enabled);
        }
        return Press(buttons_[wb::Index(e.control)], way);
    }

    Expected Deliver(const ShortcutEvent& e, Way) {
        // The keys go where the keyboard is: the focused widget of the window in front.
        if (QApplication::activeWindow() == nullptr) {
            QWidget* front = main_;
            for (QWidget* window : tops_) {
                if (window->isVisible()) {
                    front = window;
                }
            }
            front->activateWindow();
            QApplication::processEvents();
        }
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target = QApplication::activeWindow();
        }
        if (target == nullptr) {
            target = main_;
        }
        const bool acts = main_->isEnabled();
        const QKeyCombination keys = PressedKeysOf(e.shortcut);
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
        return Exactly(acts);
    }

    Expected Deliver(const DesignerBoxEvent& e, Way way) {
        if (e.condition < 0 || e.condition >= wb::kConditionCount || e.position < 0 ||
            e.position >= wb::kGridPositions) {
            return {}; // no such box
        }
        return Press(
            boxes_[static_cast<std::size_t>(e.condition)][static_cast<std::size_t>(e.position)],
            way);
    }

    Expected Deliver(const WindowButtonEvent& e, Way way) {
        return Press(windowButtons_[wb::Index(e.window)], way);
    }

    Expected Deliver(const WindowCloseEvent& e, Way) {
        QWidget* window = tops_[wb::Index(e.window)];
        if (!window->isVisible()) {
            return {}; // the window manager closes only what it shows
        }
        window->close();
        return Closed(e, true);
    }

    wb::Workbench bench_;
    wb::Workbench twin_;
    wb::robust::ModelTwin model_;
    bool foreseen_ = false; // the model was given the event drawn, not the actions reported
    wbui::Windows windows_{bench_};
    QWidget* main_ = nullptr;
    std::array<QWidget*, wb::kWindowCount> tops_{};
    std::array<QLineEdit*, wb::kEntryCount> entries_{};
    std::array<QAbstractButton*, wb::kControlCount> buttons_{};
    std::array<QLabel*, kFieldCaptions.size()> captions_{};
    std::array<QAbstractButton*, wb::kWindowCount> windowButtons_{};
    std::array<std::array<QAbstractButton*, wb::kGridPositions>, wb::kConditionCount> boxes_{};
    QListWidget* listing_ = nullptr;
    std::vector<wb::Text> listingLines_;
    std::vector<QString> listingTexts_;

    wb::robust::Observed before_{}; // the workbench before the next reported action
    std::vector<PanelEvent> actions_;
    bool inStep_ = false;
    bool deliveredEdit_ = false;
    std::string failure_;
    std::string broken_;
};

// Quiets the notes that every random session provokes by design: the offscreen platform cannot
// raise a window, and a key or click aimed at a disabled or read-only widget is not accepted.
class QuietNotes {
public:
    QuietNotes() { Previous() = qInstallMessageHandler(&Handle); }
    ~QuietNotes() { qInstallMessageHandler(Previous()); }
    QuietNotes(const QuietNotes&) = delete;
    QuietNotes& operator=(const QuietNotes&) = delete;

private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const bool expected =
            text == QLatin1String("This plugin does not support raise()") ||
            text.endsWith(QLatin1String("accepted by receiving widget")) ||
            text.contains(QLatin1String("OpenType support missing")); // a random script's font
        if (type == QtWarningMsg && expected) {
            return;
        }
        Previous()(type, context, text);
    }
};

struct Failure {
    std::size_t index;
    std::string message;
};

// Where the steps of a session come from: the next one for the workbench as it is, or none.
using Source = std::function<std::optional<Step>(const wb::Workbench&)>;

// Runs steps on fresh windows until the source runs dry or a check fails; an exit ends the
// windows and the next step meets new ones, as a student who starts the program again.
inline std::optional<Failure> Run(const Source& next, std::vector<Step>& done,
                                  wb::reference::Depth* depth = nullptr) {
    auto bench = std::make_unique<Bench>();
    if (!bench->Broken().empty()) {
        return Failure{0, "after start-up: " + bench->Broken()};
    }
    const auto keepDepth = [&bench, depth] {
        if (depth != nullptr) {
            depth->Add(bench->Depth());
        }
    };
    while (const std::optional<Step> step = next(bench->Core())) {
        done.push_back(*step);
        if (std::string f = bench->Do(*step); !f.empty()) {
            return Failure{done.size() - 1, f};
        }
        if (bench->Core().panel.exitRequested) {
            keepDepth();
            bench.reset();
            bench = std::make_unique<Bench>();
            if (!bench->Broken().empty()) {
                return Failure{done.size() - 1, "after a restart: " + bench->Broken()};
            }
        }
    }
    keepDepth();
    return std::nullopt;
}

inline std::optional<Failure> Replay(const std::vector<Step>& steps) {
    std::size_t i = 0;
    std::vector<Step> done;
    return Run(
        [&](const wb::Workbench&) -> std::optional<Step> {
            if (i >= steps.size()) {
                return std::nullopt;
            }
            return steps[i++];
        },
        done);
}

// Drops chunks of the steps while the same rule still breaks, within a time budget.
inline std::vector<Step> Shrink(std::vector<Step> steps, const Failure& failure,
                                std::chrono::seconds budget) {
    const auto deadline = Clock::now() + budget;
    const std::string rule(wb::robust::RuleOf(failure.message));
    steps.resize(failure.index + 1);
    const auto failsAt = [&rule](const std::vector<Step>& candidate) {
        const std::optional<Failure> again = Replay(candidate);
        return again && wb::robust::RuleOf(again->message) == rule
                   ? std::optional<std::size_t>(again->index)
                   : std::nullopt;
    };
    return wb::robust::ShrinkSequence(std::move(steps), failsAt,
                                      [deadline] { return Clock::now() < deadline; });
}

constexpr std::size_t kRecentShown = 20;
constexpr std::size_t kSessionEvents = 1000;
constexpr std::array<std::uint64_t, 4> kSeeds{1, 2, 3, 4};
// Sessions of a student's lessons, drawn by the same seeds' streams.
constexpr std::array<std::uint64_t, 2> kLessonSeeds{5, 6};
constexpr std::size_t kLessonEvents = 1500;
// A safety valve for slow machines: the sessions stop early rather than time out.
constexpr std::chrono::seconds kSessionsTime{90};
constexpr std::chrono::seconds kShrinkTime{120};

struct SessionRun {
    std::size_t events = 0;
    std::string failure; // the whole report, empty when every check held
    wb::reference::Depth depth;
};

inline SessionRun RunSeed(std::uint64_t seed, std::size_t count, Clock::time_point deadline) {
    const bool lessons =
        std::find(kLessonSeeds.begin(), kLessonSeeds.end(), seed) != kLessonSeeds.end();
    wb::robust::SeededChoices choices(seed);
    wb::robust::StudentSource student(choices);
    // How each event is delivered comes from a stream of its own, so that the events are the
    // ones the core's random sessions draw for the same seed.
    wb::robust::SeededChoices ways(seed ^ 0x5745'4152'4954'4553ull);
    std::vector<Step> steps;
    wb::reference::Depth depth;
    const std::optional<Failure> failure = Run(
        [&](const wb::Workbench& w) -> std::optional<Step> {
            if (steps.size() >= count || Clock::now() > deadline) {
                return std::nullopt;
            }
            PanelEvent event = lessons ? student.Next(w) : wb::robust::NextEvent(choices, w);
            const Way way = DrawWay(ways, event);
            return Step{std::move(event), way};
        },
        steps, &depth);
    SessionRun run{steps.size(), {}, depth};
    if (failure) {
        const std::size_t from =
            failure->index + 1 > kRecentShown ? failure->index + 1 - kRecentShown : 0;
        const std::vector<Step> shrunk = Shrink(steps, *failure, kShrinkTime);
        run.failure = "seed " + std::to_string(seed) +
                      " (replay: WORKBENCH_RANDOM_WINDOWS_SEED=" + std::to_string(seed) +
                      "), event #" + std::to_string(failure->index) + ": " + failure->message +
                      "\nlast events:\n" + Dump(steps, from, failure->index + 1) + "shrunk to " +
                      std::to_string(shrunk.size()) + " events:\n" + Dump(shrunk, 0, shrunk.size());
    }
    return run;
}

} // namespace randomwindows
