#pragma once

#include "commands.h"
#include "story.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QCloseEvent;
class QContextMenuEvent;
class QLineEdit;
class QShowEvent;

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

// The main window. It forwards each user event to the core, then afterEvent renders every
// window; Render() draws this window from the panel state.
class TForm1 : public QWidget {
public:
    TForm1(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent);
    void Render();
    // Whether the views the last step changed are marked (F6 turns it off and on; remembered).
    bool Marking() const { return marking_; }
    void SetMarking(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A frame or caption shown and hidden with an entry.
    struct Decoration {
        QWidget* widget = nullptr;
        wb::Entry with{};
    };

    void ConnectEntry(wb::Entry entry, QLineEdit* edit);
    void ConnectButton(wb::Control control, QAbstractButton* button);
    // An action per command of the table (wb::kCommands), and what each does.
    void AddMenu();
    void Carry(const wb::CommandAction& action);
    void Carry(wb::StoryCommand command);
    void Deliver(const wb::UserEvent& event);

    QLineEdit* EntryOf(wb::Entry entry) const { return entries_[wb::Index(entry)]; }
    QAbstractButton* ButtonOf(wb::Control control) const { return buttons_[wb::Index(control)]; }

    wb::Workbench& bench_;
    wb::Story& story_;
    std::function<void()> afterEvent_;
    // The entries' own colours, to put back when a mark goes, and the same under the mark.
    struct Palettes {
        QPalette own;
        QPalette marked;
    };
    std::array<Palettes, wb::kEntryCount> palettes_{};
    bool marking_ = true;
    std::array<QLineEdit*, wb::kEntryCount> entries_{};
    std::array<QAbstractButton*, wb::kControlCount> buttons_{};
    std::vector<Decoration> decorations_;
    // The views last handed to the widgets, by entry and by control; empty: not yet, or the
    // widget changed itself (typed into, toggled by a click) since.
    struct Applied {
        std::array<std::optional<wb::EntryView>, wb::kEntryCount> entries{};
        std::array<std::optional<wb::ControlView>, wb::kControlCount> controls{};
    };
    Applied applied_;
    // The control that had the focus when a window took the main window, to have it back.
    QPointer<QWidget> focusBeforeHold_;
    bool started_ = false;
};

} // namespace wbui
