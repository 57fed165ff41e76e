#pragma once

#include "history.h"

#include <QAbstractListModel>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace wb {
struct Story;
} // namespace wb

namespace wbui {

// The trace window's rows over the story (wb::TraceRowCount, wb::TraceRowText): the view asks
// for the rows in sight alone, so a trace of a million lines costs what a screen of it costs.
// All rows are as wide as the widest a trace can have, so the view scrolls to every line's end.
class TraceModel : public QAbstractListModel {
public:
    TraceModel(const wb::Story& story, int lineHeight, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Brings the rows in line with the story, telling the view what was added and removed
    // rather than starting it over; true when lines were added at the end.
    // firstInSight and lastInSight: the rows the view shows.
    bool Follow(int firstInSight, int lastInSight);

private:
    const wb::Story& story_;
    QSize rowSize_;
    // What the rows were made from.
    wb::TraceSpan span_;
    std::uint32_t firstLine_ = 0;
    int rows_ = 0;
};

} // namespace wbui
