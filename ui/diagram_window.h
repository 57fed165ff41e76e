#pragma once

#include "secondary_window.h"

#include "diagram_layout.h"

#include <QString>

#include <functional>
#include <vector>

class QLabel;

namespace wb {
struct Story;
struct Workbench;
} // namespace wb

namespace wbui {

// The diagram of the two units, "Схема": modeless, it shows the last step's way lit, or the
// step of the line selected in the trace window. Painted with QPainter from the diagram's table,
// scaled to the window; each block and wire is also a child widget of its name, without a face,
// so that a screen reader and a test find it by name, caption and value. The window's property
// `lit` lists the lit names, comma-separated; `look` says how the step looks.
class TForm11 : public SecondaryWindow {
public:
    TForm11(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent);
    void Render() override;
    QLabel* Line() const { return line_; }

    // What the diagram shows: the values of the blocks, what is lit, the line.
    struct Shown {
        std::vector<QString> values; // by block, in the table's order
        wblayout::Lighting lighting;
        QString line;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    const Shown& Showing() const { return shown_; }
    // How often the drawing has been painted: a test waits for a frame by it.
    int Paints() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Canvas;
    void PlaceParts();

    wb::Story& story_;
    Canvas* canvas_ = nullptr;
    QLabel* line_ = nullptr;
    std::vector<QWidget*> parts_; // blocks, then wires, in the table's order
    Shown shown_;
    bool rendered_ = false;
    bool fitted_ = false;
};

} // namespace wbui
