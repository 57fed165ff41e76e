#include "trace_window.h"

#include "layout_render.h"
#include "look.h"
#include "story.h"
#include "trace_model.h"

#include <QKeyEvent>
#include <QListView>

namespace wbui {

TForm8::TForm8(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm8,
                      wblayout::TraceWindowLayout()),
      story_(story) {
    const wblayout::Window& layout = wblayout::TraceWindowLayout();
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    list_ = qobject_cast<QListView*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    model_ = new TraceModel(story_, ListLineHeight(layout), this);
    list_->setModel(model_);
    connect(list_, &QListView::activated, this, [this] { ReturnToCurrentLine(); });
    // Not centred: Windows places it beside the main window, which this window does not know.
}

void TForm8::ReturnToCurrentLine() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        return;
    }
    wb::ReturnToRow(bench_, story_, static_cast<std::size_t>(current.row()));
    afterEvent_();
}

void TForm8::Render() {
    // A closed window follows nothing: a long run is not listed while nobody looks.
    if (!bench_.panel.IsOpen(wb::Window::TForm8)) {
        return;
    }
    // A new step is selected and scrolled to.
    if (model_->Follow()) {
        const QModelIndex last = model_->index(model_->rowCount() - 1);
        list_->setCurrentIndex(last);
        list_->scrollTo(last, QAbstractItemView::PositionAtBottom);
    }
}

void TForm8::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    SecondaryWindow::keyPressEvent(event);
}

} // namespace wbui
