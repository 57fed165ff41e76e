#include "main_window.h"

#include "accessibility.h"
#include "character_limit.h"
#include "layout_render.h"
#include "look.h"
#include "main_menu.h"
#include "qt_texts.h"
#include "shell.h"
#include "user_events.h"
#include "window_layout.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace wbui {

namespace {

using wb::Control;
using wb::Entry;

// Writes a text the core changed, keeping the cursor where the user left it.
void ShowText(QLineEdit* edit, const wb::Text& text) {
    const QString shown = ToQString(text);
    if (edit->text() == shown) {
        return;
    }
    const QSignalBlocker blocker(edit);
    const int cursor = edit->cursorPosition();
    edit->setText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

// Where the workbench keeps the user's choices between sessions.
QSettings Choices() {
    return QSettings(QStringLiteral("microprogram-workbench"), QStringLiteral("workbench"));
}

// The mark of a view the last step changed: a pale yellow ground under black text, 19 : 1.
const QColor& MarkColour() {
    static const QColor mark(0xFF, 0xEB, 0x7A);
    return mark;
}

QPalette MarkedPalette(const QPalette& own) {
    QPalette palette = own;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, MarkColour());
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    return palette;
}

// Puts the mark on or takes it off where the entry shows other than asked.
void ShowMark(QLineEdit* edit, const QPalette& own, const QPalette& markedPalette, bool marked) {
    const QColor& base = edit->palette().color(QPalette::Base);
    const bool shown = base == MarkColour() && base != own.color(QPalette::Base);
    if (shown != marked) {
        edit->setPalette(marked ? markedPalette : own);
    }
}

} // namespace

TForm1::TForm1(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent)
    : QWidget(nullptr), bench_(workbench), story_(story), afterEvent_(std::move(afterEvent)) {
    const wblayout::Window& layout = wblayout::MainWindowLayout();
    setObjectName(FromUtf8(layout.name));
    UseFrameRole(this);
    UseReadableDisabledTexts(this);
    // The layout is fixed; the frame stays sizeable but never hides a block.
    ApplyWindowLayout(this, layout);

    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const wblayout::Control& row = layout.controls[i];
        if (const std::optional<Entry> entry = wb::EntryNamed(row.name)) {
            ConnectEntry(*entry, qobject_cast<QLineEdit*>(widgets[i]));
        } else if (const std::optional<Control> control = wb::ControlNamed(row.name)) {
            ConnectButton(*control, qobject_cast<QAbstractButton*>(widgets[i]));
        } else if (const std::optional<Entry> with = wb::EntryNamed(row.shownWith)) {
            decorations_.push_back({widgets[i], *with});
        }
    }
    AddMenu();
    GreyDisabledControls(this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        palettes_[i].own = entries_[i]->palette();
        palettes_[i].marked = MarkedPalette(palettes_[i].own);
    }
    marking_ = Choices().value(QStringLiteral("trace/markChanges"), true).toBool();
}

void TForm1::Deliver(const wb::UserEvent& event) {
    wb::Do(bench_, story_, event);
    afterEvent_();
}

void TForm1::SetMarking(bool on) {
    marking_ = on;
    Choices().setValue(QStringLiteral("trace/markChanges"), on);
    Render();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Every command of the window with its key: the menu that is never shown, made visible.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions());
    menu->popup(event->globalPos());
    event->accept();
}

void TForm1::ConnectEntry(Entry entry, QLineEdit* edit) {
    const wb::EntryInfo& info = wb::InfoOf(entry);
    edit->setText(ToQString(wb::Text(info.initialText)));
    edit->setReadOnly(!info.userEditable);
    if (info.maxLength > 0) {
        edit->setValidator(new CharacterLimit(info.maxLength, edit));
    }
    // Qt's own menu, without the hints of keys that are the workbench's shortcuts here.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, edit, [this, edit](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu();
        DropForeignShortcutHints(*menu);
        // The entry's own undo and redo give way to the workbench's steps of work.
        for (QAction* action : menu->actions()) {
            const bool undo = action->objectName() == QLatin1String("edit-undo");
            const bool redo = action->objectName() == QLatin1String("edit-redo");
            if (!undo && !redo) {
                continue;
            }
            action->disconnect();
            action->setEnabled(undo ? wb::CanUndo(bench_, story_) : wb::CanRedo(bench_, story_));
            connect(action, &QAction::triggered, this, [this, undo] {
                undo ? wb::Undo(bench_, story_) : wb::Redo(bench_, story_);
                afterEvent_();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(edit->mapToGlobal(at));
    });
    connect(edit, &QLineEdit::textEdited, this, [this, entry](const QString& text) {
        // The entry shows what was typed until the core's text is rendered into it again.
        applied_.entries[wb::Index(entry)].reset();
        wb::UserEvent event;
        event.kind = wb::UserEvent::Kind::Edit;
        event.entry = entry;
        event.text = FromQString(text);
        Deliver(event);
    });
    entries_[wb::Index(entry)] = edit;
}

void TForm1::ConnectButton(Control control, QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, [this, control] {
        // A check box or radio button toggles itself before the core decides.
        applied_.controls[wb::Index(control)].reset();
        wb::UserEvent event;
        event.kind = wb::UserEvent::Kind::Click;
        event.control = control;
        Deliver(event);
    });
    if (auto* radio = qobject_cast<QRadioButton*>(button)) {
        // Both show the core's choice; a click on the selected one must not clear it.
        radio->setAutoExclusive(false);
    }
    buttons_[wb::Index(control)] = button;
}

void TForm1::AddMenu() {
    // Actions of the window itself are never drawn; application-wide, they also act while
    // a modeless window of the workbench is in front, and not at all while this one is disabled.
    // The file commands are the file handling's own (work_files.cpp).
    for (const wb::CommandRow& row : wb::kCommands) {
        if (std::holds_alternative<wb::FileCommand>(row.action)) {
            continue;
        }
        auto* action = new QAction(FromUtf8(row.caption), this);
        action->setShortcuts(SequencesOf(row));
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, &row] { Carry(row.action); });
        addAction(action);
    }
}

void TForm1::Carry(const wb::CommandAction& action) {
    std::visit(wb::EachKind{
                   [this](wb::Shortcut shortcut) {
                       wb::UserEvent event;
                       event.kind = wb::UserEvent::Kind::Shortcut;
                       event.shortcut = shortcut;
                       Deliver(event);
                   },
                   // A control's own key: a click of the control as the core takes it.
                   [this](Control control) {
                       wb::UserClick(bench_, control);
                       afterEvent_();
                   },
                   [this](wb::StoryCommand command) { Carry(command); },
                   // The file handling's (work_files.cpp).
                   [](wb::FileCommand) {},
               },
               action);
}

void TForm1::Carry(wb::StoryCommand command) {
    switch (command) {
    case wb::StoryCommand::Undo:
        wb::Undo(bench_, story_);
        break;
    case wb::StoryCommand::Redo:
        wb::Redo(bench_, story_);
        break;
    case wb::StoryCommand::Trace:
        wb::EndTyping(story_);
        wb::OpenTrace(bench_);
        break;
    case wb::StoryCommand::Marking:
        wb::EndTyping(story_);
        SetMarking(!marking_);
        return;
    case wb::StoryCommand::Diagram:
        wb::EndTyping(story_);
        wb::OpenDiagram(bench_);
        break;
    }
    afterEvent_();
}

void TForm1::Render() {
    // The rule of core/user_events.h: a property is set only where its widget shows other than
    // the core's view. The view last applied stands for what the widget shows until the widget
    // changes itself (typed into, toggled by a click; then it is dropped), so that an entry or a
    // control whose view is the one applied is passed over without a look at its widget: a tick
    // that changes three entries touches three.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto entry = static_cast<Entry>(i);
        const bool marked = marking_ && story_.marked[i];
        std::optional<wb::EntryView>& last = applied_.entries[i];
        // Compared in place: most entries are as they were, and their texts are not copied.
        if (last && wb::SameView(*last, bench_, entry, marked)) {
            continue;
        }
        const wb::EntryView view = wb::EntryViewOf(bench_, entry, marked);
        QLineEdit* edit = entries_[i];
        ShowText(edit, view.text);
        if (edit->isHidden() == view.shown) {
            edit->setVisible(view.shown);
        }
        ShowMark(edit, palettes_[i].own, palettes_[i].marked, view.marked);
        last = view;
    }
    for (const Decoration& decoration : decorations_) {
        const bool shown = applied_.entries[wb::Index(decoration.with)]->shown;
        if (decoration.widget->isHidden() == shown) {
            decoration.widget->setVisible(shown);
        }
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const wb::ControlView view = wb::ViewOf(bench_, static_cast<Control>(i));
        std::optional<wb::ControlView>& last = applied_.controls[i];
        if (last == view) {
            continue;
        }
        last = view;
        QAbstractButton* button = buttons_[i];
        if (!view.enabled && focusWidget() == button) {
            // Qt would pass the focus on to the next control, "Выполнение" after "Такт", where
            // the next Space unticks a mode; the window itself takes no key.
            setFocus(Qt::OtherFocusReason);
        }
        // Its own state, whatever the window's: a held main window greys every control.
        if (button->isEnabledTo(this) != view.enabled) {
            button->setEnabled(view.enabled);
        }
        if (button->isCheckable() && button->isChecked() != view.ticked) {
            const QSignalBlocker blocker(button);
            button->setChecked(view.ticked);
        }
    }
    const wb::Panel& panel = bench_.panel;
    if (panel.mainEnabled == isEnabled()) {
        return;
    }
    if (!panel.mainEnabled) {
        focusBeforeHold_ = focusWidget();
        setEnabled(false);
        return;
    }
    setEnabled(true);
    if (focusBeforeHold_ != nullptr && focusBeforeHold_->isEnabled() &&
        focusBeforeHold_->isVisible()) {
        focusBeforeHold_->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        Deliver(wb::UserEvent{});
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The exit, unless the designer or an error window holds the main window.
    if (!bench_.panel.exitRequested) {
        wb::UserEvent close;
        close.kind = wb::UserEvent::Kind::MainClose;
        Deliver(close);
    }
    event->setAccepted(bench_.panel.exitRequested);
}

} // namespace wbui
