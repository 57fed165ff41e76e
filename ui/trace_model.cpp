#include "trace_model.h"

#include "look.h"
#include "story.h"

#include <algorithm>

namespace wbui {

namespace {

// The fixed face's pitch (FixedFont), and the view's margin either side of a row.
constexpr int kPitch = 7;
constexpr int kMargins = 8;

} // namespace

TraceModel::TraceModel(const wb::Story& story, int lineHeight, QObject* parent)
    : QAbstractListModel(parent), story_(story),
      rowSize_(static_cast<int>(wb::TraceRowMostChars()) * kPitch + kMargins, lineHeight) {}

int TraceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || index.row() >= rows_ || row >= wb::TraceRowCount(story_)) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ToQString(wb::TraceRowText(story_, row));
    case Qt::SizeHintRole:
        return rowSize_;
    default:
        return {};
    }
}

bool TraceModel::Follow(int firstInSight, int lastInSight) {
    const wb::TraceSpan span = story_.span;
    const std::uint32_t firstLine = story_.firstLine;
    const int rows = static_cast<int>(wb::TraceRowCount(story_));
    const bool noticeBefore = span_.start < firstLine_;
    const bool notice = span.start < firstLine;
    const bool grew = span.end > span_.end;
    if (span.start != span_.start || firstLine < firstLine_ || noticeBefore != notice) {
        beginResetModel();
        span_ = span;
        firstLine_ = firstLine;
        rows_ = rows;
        endResetModel();
        return grew && rows > 0;
    }
    // The bound dropped lines at the front: every row below the notice shows another line now.
    // The view is told that the rows in sight changed, rather than that rows went at the front
    // (which would lay out every row again at every tick) or that all rows changed (which it
    // would measure one by one); the others are asked for when they come into sight.
    const bool shifted = notice && firstLine > firstLine_;
    if (shifted && rows_ > 0) {
        dataChanged(index(std::clamp(firstInSight, 0, rows_ - 1)),
                    index(std::clamp(lastInSight, 0, rows_ - 1)), {Qt::DisplayRole});
    }
    span_ = span;
    firstLine_ = firstLine;
    if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
        return grew;
    }
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    return grew;
}

} // namespace wbui
