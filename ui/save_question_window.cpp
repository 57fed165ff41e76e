/*
 * Puts the panel's question on screen and carries the chosen answer onward. The constructor pairs
 * the built widgets with their layout rows and wires each button to an answer; a click goes
 * through the core, then the render, then the callback given to SetOnAnswered. Render copies only
 * the question text.
 */
#include "save_question_window.h"

#include "layout_render.h"
#include "look.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

namespace wbui {

SaveQuestionWindow::SaveQuestionWindow(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::SaveQuestion) {
    const wblayout::Window& layout = layout_;
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const wblayout::Control& row = layout.controls[i];
        if (row.kind == wblayout::Kind::Label) {
            line_ = qobject_cast<QLabel*>(widgets[i]);
            line_->setWordWrap(true);
            continue;
        }
        const std::optional<wb::SaveAnswer> answer = wb::SaveAnswerNamed(row.name);
        auto* button = qobject_cast<QAbstractButton*>(widgets[i]);
        if (!answer || button == nullptr) {
            continue;
        }
        connect(button, &QAbstractButton::clicked, this, [this, answer = *answer] {
            const wb::ReplaceStep step = wb::AnswerSaveQuestion(bench_, answer);
            // Rendered first, so that a question the panel no longer shows is off the screen
            // before answered_ runs, which may open a file dialog.
            afterEvent_();
            if (answered_) {
                answered_(step);
            }
        });
        if (row.defaultButton) {
            save_ = button;
        }
    }
}

void SaveQuestionWindow::Render() {
    const QString line = QString::fromStdString(bench_.panel.saveQuestion);
    if (line_->text() != line) {
        line_->setText(line);
    }
}

void SaveQuestionWindow::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    // The window is kept and shown again, so the focus may still be on the button used last time.
    save_->setFocus(Qt::ActiveWindowFocusReason);
}

void SaveQuestionWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    if (plain && focused != nullptr &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        focused->click();
        return;
    }
    // No button is registered with ForwardAsWindowButton here, so a layout key such as Escape ends
    // in close() there.
    SecondaryWindow::keyPressEvent(event);
}

} // namespace wbui
