#pragma once

#include "secondary_window.h"

#include "save_question.h"

#include <functional>

class QLabel;

namespace wbui {

// SaveQuestion: "Сохранить изменения в …?" with "Сохранить", "Не сохранять" and "Отмена", over
// the disabled main window. Each button hands its answer to the core, and what the answer says
// to do next to whoever asked (the work's files); Enter presses the button with the focus,
// "Сохранить" at first, Escape and the close box are "Отмена".
class SaveQuestionWindow : public SecondaryWindow {
public:
    SaveQuestionWindow(wb::Workbench& workbench, std::function<void()> afterEvent);
    void SetOnAnswered(std::function<void(wb::ReplaceStep)> answered) {
        answered_ = std::move(answered);
    }
    void Render() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* line_ = nullptr;
    QAbstractButton* save_ = nullptr;
    std::function<void(wb::ReplaceStep)> answered_;
};

} // namespace wbui
