#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;

namespace wbui {

// "Проверка": the self-check's results, modeless, beside a main window that stays usable. It
// shows what it is given; the lines come from the core (SelfCheckLines).
class TForm9 : public QWidget {
public:
    TForm9();
    // Fills the list anew and brings the window up, in front.
    void ShowLines(const std::vector<std::string>& lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* list_;
    int lineHeight_ = 0;
};

} // namespace wbui
