#include "trace_window.h"

#include "layout_render.h"
#include "look.h"
#include "story.h"
#include "trace_model.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

#include <QTableView>
#include <algorithm>

namespace wbui {

TForm8::TForm8(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm8), story_(story) {
    const wblayout::Window& layout = wblayout::TraceWindowLayout();
    widgets_ = BuildControls(this, layout);
    const std::vector<QWidget*>& widgets = widgets_;
    list_ = qobject_cast<QTableView*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    model_ = new TraceModel(story_, ListLineHeight(layout), this);
    list_->setModel(model_);
    connect(list_, &QAbstractItemView::activated, this, [this] { ReturnToCurrentLine(); });
    // A line the student selects shows its step in the diagram, without returning to it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!following_ && current.isValid()) {
                    wb::ViewRow(story_, static_cast<std::size_t>(current.row()));
                    afterEvent_();
                }
            });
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
    const QRect sight = list_->viewport()->rect();
    const int first = list_->indexAt(sight.topLeft()).row();
    const int last = list_->indexAt(sight.bottomLeft()).row();
    if (model_->Follow(std::max(first, 0), last < 0 ? model_->rowCount() - 1 : last)) {
        const QModelIndex newest = model_->index(model_->rowCount() - 1);
        following_ = true;
        list_->setCurrentIndex(newest);
        following_ = false;
        list_->scrollTo(newest, QAbstractItemView::PositionAtBottom);
    }
}

void TForm8::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    // Laid out only now: the newest step, selected while the window was hidden, into sight.
    if (list_->currentIndex().isValid()) {
        list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtBottom);
    }
}

void TForm8::resizeEvent(QResizeEvent* event) {
    SecondaryWindow::resizeEvent(event);
    FollowWindowSize(wblayout::TraceWindowLayout(), widgets_, size());
}

} // namespace wbui
