#include "trace_window.h"

#include "layout_render.h"
#include "look.h"
#include "qt_texts.h"
#include "story.h"

#include <QKeyEvent>
#include <QListWidget>

namespace wbui {

TForm8::TForm8(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm8), story_(story) {
    const wblayout::Window& layout = wblayout::TraceWindowLayout();
    const std::vector<QWidget*> widgets = BuildControls(this, layout);
    list_ = qobject_cast<QListWidget*>(FirstOfKind(widgets, layout, wblayout::Kind::List));
    lineHeight_ = ListLineHeight(layout);
    connect(list_, &QListWidget::itemActivated, this, [this] { ReturnToCurrentLine(); });
    // A line the student selects shows its step in the diagram, without returning to it.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) {
            wb::ViewLine(story_, static_cast<std::size_t>(row));
            afterEvent_();
        }
    });
    // Not centred: Windows places it beside the main window, which this window does not know.
}

void TForm8::ReturnToCurrentLine() {
    const int row = list_->currentRow();
    if (row < 0) {
        return;
    }
    wb::ReturnToLine(bench_, story_, static_cast<std::size_t>(row));
    afterEvent_();
}

void TForm8::Render() {
    // A closed window follows nothing: a long run is not listed while nobody looks.
    if (!bench_.panel.IsOpen(wb::Window::TForm8)) {
        return;
    }
    const wb::TraceSpan span = story_.span;
    if (filled_ && span == wb::TraceSpan{shownStart_, shownEnd_}) {
        return;
    }
    const std::vector<int> numbers = wb::StepNumbers(story_);
    const auto lines = wb::PresentTrace(story_);
    // The lines already shown stay, so that a long trace is not rebuilt at every tick.
    int keep = 0;
    if (filled_ && span.start == shownStart_ && span.end >= shownEnd_) {
        keep = list_->count();
    } else if (filled_ && span.start == shownStart_ && span.end < shownEnd_) {
        keep = static_cast<int>(span.end - span.start);
    }
    filling_ = true;
    while (list_->count() > keep) {
        delete list_->takeItem(list_->count() - 1);
    }
    for (std::size_t i = static_cast<std::size_t>(keep); i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(ToQString(wb::TraceLineText(lines[i], numbers[i])), list_);
        item->setSizeHint(QSize(0, lineHeight_));
    }
    if (list_->count() > 0 && span.end > shownEnd_) {
        list_->setCurrentRow(list_->count() - 1);
        list_->scrollToBottom();
    }
    filling_ = false;
    shownStart_ = span.start;
    shownEnd_ = span.end;
    filled_ = true;
}

} // namespace wbui
