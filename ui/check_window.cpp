#include "check_window.h"

#include "layout_render.h"
#include "look.h"
#include "qt_texts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QListWidget>

namespace wbui {

TForm9::TForm9() : QWidget(nullptr) {
    const wblayout::Window& layout = wblayout::CheckWindowLayout();
    setObjectName(FromUtf8(layout.name));
    ApplyWindowLayout(this, layout);
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    list_ = qobject_cast<QListWidget*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    lineHeight_ = ListLineHeight(layout);
    auto* close =
        qobject_cast<QAbstractButton*>(FirstOfKind(widgets, layout, wblayout::Kind::PushButton));
    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
    CentreOnScreen(this);
}

void TForm9::ShowLines(const std::vector<std::string>& lines) {
    list_->clear();
    for (const std::string& line : lines) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    show();
    raise();
    activateWindow();
}

void TForm9::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
                  event->key() == Qt::Key_Enter)) {
        event->accept();
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace wbui
