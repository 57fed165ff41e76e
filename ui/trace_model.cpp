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

bool TraceModel::Follow() {
    const wb::TraceSpan span = story_.span;
    const std::uint32_t firstLine = story_.firstLine;
    const int rows = static_cast<int>(wb::TraceRowCount(story_));
    const bool noticeBefore = span_.start < firstLine_;
    const bool notice = span.start < firstLine;
    if (span.start != span_.start || firstLine < firstLine_ || noticeBefore != notice) {
        beginResetModel();
        span_ = span;
        firstLine_ = firstLine;
        rows_ = rows;
        endResetModel();
        return rows > 0;
    }
    // The bound dropped lines at the front: they leave from under the notice.
    if (notice && firstLine > firstLine_) {
        const int dropped = std::min(static_cast<int>(firstLine - firstLine_), rows_ - 1);
        if (dropped > 0) {
            beginRemoveRows(QModelIndex(), 1, dropped);
            rows_ -= dropped;
            endRemoveRows();
        }
        dataChanged(index(0), index(0));
    }
    span_ = span;
    firstLine_ = firstLine;
    if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
        return false;
    }
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
        return true;
    }
    return false;
}

} // namespace wbui
