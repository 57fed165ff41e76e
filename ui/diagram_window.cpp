/*
 * Paints a block diagram from a layout table and lights the parts that a step touched. Render
 * gathers the block values, the lighting and a line of text into one Shown, and only when it
 * differs from the last one does it store it, update the accessible texts and ask the canvas to
 * repaint. The canvas paints from the layout and that stored state alone. Over the drawing lie
 * empty child widgets, one for each block and then one for each wire, which carry names and
 * descriptions; PlaceParts positions them with the same transform the painting uses, so the two
 * stay aligned.
 */
#include "diagram_window.h"

#include "look.h"
#include "shown_values.h"
#include "step_line.h"
#include "story.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace wbui {

namespace {

// QColor::fromRgb ignores the alpha bits, so these colours are always opaque.
QColor ColourOf(wblayout::Colour colour) {
    return QColor::fromRgb(static_cast<QRgb>(colour.rgb));
}

QRectF RectOf(const wblayout::Rect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

const wblayout::LitElement* LitOf(const wblayout::Lighting& lighting, std::string_view name) {
    for (const wblayout::LitElement& e : lighting.elements) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace

// The drawing: the table painted in its own coordinates, scaled to the widget.
class TForm11::Canvas : public QWidget {
public:
    Canvas(QWidget* parent, const TForm11& window) : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("Diagram"));
        // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
        // widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Where the drawing stands in the widget and how large.
    QTransform Transform() const {
        // The smaller ratio is taken so that the drawing fits both ways, and the spare room is
        // split evenly. A drawing of 800 by 600 in a widget of 1600 by 900 gets the scale min(2,
        // 1.5) = 1.5, is 1200 wide, and starts at left 200, top 0.
        const wblayout::Diagram& d = wblayout::DiagramLayout();
        const double scale = std::min(width() / double(d.width), height() / double(d.height));
        const double left = (width() - d.width * scale) / 2;
        const double top = (height() - d.height * scale) / 2;
        return QTransform(scale, 0, 0, scale, left, top);
    }

    // Raised once per paintEvent and read through TForm11::Paints.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void PaintWire(QPainter& p, const wblayout::DiagramWire& wire, bool lit) const;
    void PaintBlock(QPainter& p, const wblayout::DiagramBlock& block, const QString& value) const;

    const TForm11& window_;
};

// Draws the route as one polyline, then a filled triangle whose tip is the last point. Sizes are
// in the drawing's units, so they scale with it.
void TForm11::Canvas::PaintWire(QPainter& p, const wblayout::DiagramWire& wire, bool lit) const {
    const wblayout::DiagramColours& c = wblayout::DiagramLayout().colours;
    const QColor colour = ColourOf(lit ? c.lit : c.wire);
    QPolygonF line;
    for (const wblayout::Point& point : wire.route) {
        line << QPointF(point.x, point.y);
    }
    p.setPen(QPen(colour, lit ? 2.5 : 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    // The arrow at the end, along the last segment.
    const QPointF end = line.back();
    // A route needs at least two points, since the last segment gives the arrow its direction.
    const QPointF from = line[line.size() - 2];
    const double length = std::hypot(end.x() - from.x(), end.y() - from.y());
    // A last segment of no length has no direction and would divide by zero, so the wire goes
    // without an arrow.
    if (length <= 0) {
        return;
    }
    // Unit vectors along and across the segment. For an unlit wire ending (10,20) to (40,20),
    // along is (1,0) and across (0,1); with size 5 the back corners fall at (35,22.5) and
    // (35,17.5).
    const QPointF along((end.x() - from.x()) / length, (end.y() - from.y()) / length);
    const QPointF across(-along.y(), along.x());
    const double size = lit ? 7 : 5;
    QPolygonF head;
    head << end << end - along * size + across * size * 0.5
         << end - along * size - across * size * 0.5;
    // Without a pen the triangle keeps its exact size; an outline would widen it.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// The face colour is settled in layers, each overriding the one before: the block's kind, then its
// role if it is lit, then the step's look for the decoder. An empty value selects the layout with
// a caption alone.
void TForm11::Canvas::PaintBlock(QPainter& p, const wblayout::DiagramBlock& block,
                                 const QString& value) const {
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    const wblayout::DiagramColours& c = d.colours;
    const Shown& shown = window_.Showing();
    const wblayout::LitElement* lit = LitOf(shown.lighting, block.name);
    QColor face;
    switch (block.kind) {
    case wblayout::BlockKind::State:
        face = ColourOf(c.block);
        break;
    case wblayout::BlockKind::Input:
        face = ColourOf(c.input);
        break;
    case wblayout::BlockKind::Function:
        face = ColourOf(c.function);
        break;
    case wblayout::BlockKind::Choice:
        face = ColourOf(c.choice);
        break;
    }
    if (lit != nullptr) {
        switch (lit->role) {
        case wblayout::LitRole::Read:
            face = ColourOf(c.read);
            break;
        case wblayout::LitRole::Written:
            face = ColourOf(c.written);
            break;
        case wblayout::LitRole::Way:
            face = ColourOf(c.way);
            break;
        }
    }
    // The decoder shows how the step looks: a stop, an invalid word, a word that does nothing.
    if (block.name == "Decoder" && lit != nullptr) {
        switch (shown.lighting.look) {
        case wblayout::Look::Stop:
            face = ColourOf(c.stop);
            break;
        case wblayout::Look::Invalid:
            face = ColourOf(c.invalid);
            break;
        case wblayout::Look::Nop:
            face = ColourOf(c.nop);
            break;
        // These looks leave the decoder in the colour of its role.
        case wblayout::Look::Quiet:
        case wblayout::Look::Data:
        case wblayout::Look::Refused:
            break;
        }
    }
    const QRectF r = RectOf(block.place);
    // Depends on the look alone, so the edge is dashed even if the decoder is not among the lit
    // elements.
    const bool dashed = block.name == "Decoder" && shown.lighting.look == wblayout::Look::Nop;
    p.setPen(QPen(ColourOf(lit != nullptr ? c.lit : c.edge), lit != nullptr ? 2.0 : 1.0,
                  dashed ? Qt::DashLine : Qt::SolidLine));
    p.setBrush(face);
    p.drawRect(r);
    p.setPen(ColourOf(c.edge));
    QFont caption = UiFont(d.captionFont.pixels, d.captionFont.bold);
    const QString text = FromUtf8(block.caption);
    if (value.isEmpty()) {
        // A function or a choice: its caption, a line or more, in the middle.
        caption.setBold(block.kind == wblayout::BlockKind::Choice);
        if (block.kind == wblayout::BlockKind::Function) {
            const QStringList lines = text.split(QLatin1Char('\n'));
            const double lineHeight = QFontMetricsF(caption).height();
            // Centres the whole stack of lines: three lines of height 16 around a centre at 100
            // start at 100 - 24 = 76.
            double y = r.center().y() - lineHeight * static_cast<double>(lines.size()) / 2;
            for (int i = 0; i < lines.size(); ++i) {
                QFont lineFont = caption;
                // The first line is the heading, in bold; the others are plain.
                lineFont.setBold(i == 0);
                p.setFont(lineFont);
                p.drawText(QRectF(r.left(), y, r.width(), lineHeight), Qt::AlignCenter, lines[i]);
                y += lineHeight;
            }
            return;
        }
        p.setFont(caption);
        p.drawText(r, Qt::AlignCenter, text);
        return;
    }
    // A state's caption over its value; a condition's beside it.
    QFont fixed = FixedFont();
    fixed.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    fixed.setPixelSize(d.valueFont.pixels);
    const QRectF inner = r.adjusted(5, 2, -5, -2);
    // Blocks lower than 40 units have no room for two lines: one of 39 puts the value beside the
    // caption, one of 40 puts it below.
    if (r.height() < 40) {
        p.setFont(caption);
        // The 8 units are the gap between caption and value. The value gets what remains of the
        // width and is cut with an ellipsis if it is longer.
        const double captionWidth = QFontMetricsF(caption).horizontalAdvance(text) + 8;
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, text);
        p.setFont(fixed);
        const QRectF rest = inner.adjusted(captionWidth, 0, 0, 0);
        p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fixed).elidedText(value, Qt::ElideRight, rest.width()));
        return;
    }
    // The inner area is halved: a block 44 high leaves 40 inside the margins, 20 for the caption
    // and 20 for the value.
    const QRectF top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRectF bottom(inner.left(), inner.center().y(), inner.width(), inner.height() / 2);
    p.setFont(caption);
    p.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, text);
    p.setFont(fixed);
    p.drawText(bottom, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetricsF(fixed).elidedText(value, Qt::ElideRight, bottom.width()));
}

// Paints back to front: unit frames, wires, blocks, legend. Blocks come after the wires so that
// their faces cover any part of a wire running beneath them.
void TForm11::Canvas::paintEvent(QPaintEvent*) {
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    const wblayout::DiagramColours& c = d.colours;
    const Shown& shown = window_.Showing();
    ++paints;
    QPainter p(this);
    // Fills the entire widget before the transform is set, in widget coordinates; otherwise the
    // margins beside the scaled drawing would keep stale pixels.
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(Transform());
    p.fillRect(QRectF(0, 0, d.width, d.height), Qt::white);
    const QFont unitFont = UiFont(d.captionFont.pixels + 1, true);
    for (const wblayout::DiagramUnit& unit : d.units) {
        const QRectF r = RectOf(unit.place);
        p.setPen(QPen(ColourOf(c.unit), 1.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setFont(unitFont);
        p.setPen(ColourOf(c.unit));
        p.drawText(r.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignTop, FromUtf8(unit.caption));
    }
    // The unlit wires first, so that a lit one lies over every crossing.
    for (int pass = 0; pass < 2; ++pass) {
        for (const wblayout::DiagramWire& wire : d.wires) {
            const bool lit = LitOf(shown.lighting, wire.name) != nullptr;
            // Pass 0 takes the unlit wires and pass 1 the lit ones, so each wire is drawn exactly
            // once.
            if (lit == (pass == 1)) {
                PaintWire(p, wire, lit);
            }
        }
    }
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        // Values run parallel to the blocks by index. Before the first Render the list is empty,
        // and each block is then painted with its caption alone.
        PaintBlock(p, d.blocks[i], i < shown.values.size() ? shown.values[i] : QString());
    }
    p.setFont(UiFont(d.captionFont.pixels, false));
    for (const wblayout::LegendEntry& entry : d.legend) {
        const QRectF r = RectOf(entry.place);
        const wblayout::Colour face = entry.role == wblayout::LitRole::Read      ? c.read
                                      : entry.role == wblayout::LitRole::Written ? c.written
                                                                                 : c.way;
        p.setPen(QPen(ColourOf(c.lit), 1.5));
        p.setBrush(ColourOf(face));
        p.drawRect(r);
        p.setPen(ColourOf(c.edge));
        p.drawText(QRectF(r.right() + 6, r.top() - 3, 220, r.height() + 6),
                   Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(entry.caption));
    }
}

TForm11::TForm11(wb::Workbench& workbench, wb::Story& story, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm11), story_(story) {
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    canvas_ = new Canvas(this, *this);
    canvas_->setAccessibleName(QStringLiteral("Схема операционного и управляющего автоматов"));
    // The order of parts_ is a rule that PlaceParts and Render rely on: block i is parts_[i], and
    // wire w is parts_[d.blocks.size() + w]. These widgets paint nothing and let the mouse
    // through.
    for (const wblayout::DiagramBlock& block : d.blocks) {
        auto* part = new QWidget(canvas_);
        part->setObjectName(FromUtf8(block.name));
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setFocusPolicy(Qt::NoFocus);
        parts_.push_back(part);
    }
    for (const wblayout::DiagramWire& wire : d.wires) {
        auto* part = new QWidget(canvas_);
        part->setObjectName(FromUtf8(wire.name));
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setFocusPolicy(Qt::NoFocus);
        // A wire's name never changes, so it is set once here; a block's name includes its value
        // and is set in Render.
        part->setAccessibleName(FromUtf8(wblayout::AccessibleWireName(wire)));
        parts_.push_back(part);
    }
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("DiagramLine"));
    line_->setWordWrap(true);
    line_->setFont(UiFont(13, false));
    line_->setMargin(6);
    line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Has to follow setTextInteractionFlags, which sets a focus policy of its own; with text
    // selectable by mouse only, Tab would not reach the line.
    line_->setFocusPolicy(Qt::StrongFocus);
    // Not centred: Windows places it beside the main window, which this window does not know.
}

int TForm11::Paints() const {
    return canvas_->paints;
}

// Gives the text line the height it needs at the current width, the canvas the rest, and then lays
// the parts over the drawing. With a window 700 high, a least line height of 30 and wrapped text
// needing 45, the line takes 45 and the canvas 655.
void TForm11::PlaceParts() {
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    const int lineHeight = std::max(d.lineHeight, line_->heightForWidth(width()));
    canvas_->setGeometry(0, 0, width(), std::max(0, height() - lineHeight));
    line_->setGeometry(0, canvas_->height(), width(), lineHeight);
    // Taken only after the canvas has its new geometry, because Transform reads the canvas's size.
    const QTransform t = canvas_->Transform();
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        parts_[i]->setGeometry(t.mapRect(RectOf(d.blocks[i].place)).toAlignedRect());
    }
    for (std::size_t w = 0; w < d.wires.size(); ++w) {
        QRectF bounds;
        for (const wblayout::Point& p : d.wires[w].route) {
            // Each point is widened to a 2 by 2 square, so that a straight wire still has an area:
            // (10,20) to (40,20) gives a rectangle from (9,19), 32 wide and 2 high. The empty
            // starting rectangle adds nothing to the union.
            bounds = bounds.united(QRectF(p.x - 1, p.y - 1, 2, 2));
        }
        parts_[d.blocks.size() + w]->setGeometry(t.mapRect(bounds).toAlignedRect());
    }
}

void TForm11::resizeEvent(QResizeEvent* event) {
    SecondaryWindow::resizeEvent(event);
    PlaceParts();
}

void TForm11::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    // On a small or strongly scaled screen the window first opens within it, the drawing
    // scaled down to fit; elsewhere it is never smaller than drawn, and may grow.
    if (!fitted_ && screen() != nullptr) {
        // Set on the first show that has a screen, whether or not the window was too large, so a
        // size the user chooses later is kept when it is shown again.
        fitted_ = true;
        // A tenth of the screen stays free. With 1366 by 728 available the room is 1229 by 655,
        // and a window of 1300 by 900 shrinks to about 946 by 655.
        const QSize room = screen()->availableGeometry().size() * 0.9;
        if (width() > room.width() || height() > room.height()) {
            const QSize fitted = size().scaled(room, Qt::KeepAspectRatio);
            // The minimum is lowered first, since resize cannot take a window below it.
            setMinimumSize(fitted);
            resize(fitted);
        }
    }
    PlaceParts();
}

// Collects everything into a new Shown before touching a widget, so that an unchanged step costs
// no accessible updates and no repaint.
void TForm11::Render() {
    // A closed window follows nothing.
    if (!bench_.panel.IsOpen(wb::Window::TForm11)) {
        return;
    }
    const wblayout::Diagram& d = wblayout::DiagramLayout();
    const wb::StepTaken step = wb::ShownStep(bench_, story_);
    Shown next;
    next.values.reserve(d.blocks.size());
    for (const wblayout::DiagramBlock& block : d.blocks) {
        // One entry is added for every block, even when its text is empty, to keep values and
        // blocks on the same index.
        next.values.push_back(ToQString(wb::ShownValueText(bench_, step, block.shows)));
    }
    next.lighting = wblayout::LitFor(step);
    next.line = ToQString(wb::StepLine(bench_, step));
    // The rendered_ flag lets the first call through even if its result happens to equal the
    // default Shown.
    if (rendered_ && next == shown_) {
        return;
    }
    // Must be worked out before the move below replaces the old line.
    const bool lineChanged = !rendered_ || next.line != shown_.line;
    shown_ = std::move(next);
    rendered_ = true;
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        const wblayout::DiagramBlock& block = d.blocks[i];
        parts_[i]->setAccessibleName(
            FromUtf8(wblayout::AccessibleBlockName(block, shown_.values[i].toStdString())));
        const wblayout::LitElement* lit = LitOf(shown_.lighting, block.name);
        // An empty description for an unlit part wipes what the previous step left there.
        parts_[i]->setAccessibleDescription(
            lit != nullptr ? FromUtf8(wblayout::LitRoleWords(lit->role)) : QString());
    }
    for (std::size_t w = 0; w < d.wires.size(); ++w) {
        const bool lit = LitOf(shown_.lighting, d.wires[w].name) != nullptr;
        // A lit wire is described with the words for Way whatever role its element has, as
        // PaintWire too has a single lit colour.
        parts_[d.blocks.size() + w]->setAccessibleDescription(
            lit ? FromUtf8(wblayout::LitRoleWords(wblayout::LitRole::Way)) : QString());
    }
    // Dynamic properties on the window, giving the names of the lit elements and the look as text.
    setProperty("lit", FromUtf8(wblayout::LitNames(shown_.lighting)));
    setProperty("look", FromUtf8(wblayout::LookName(shown_.lighting.look)));
    line_->setText(shown_.line);
    line_->setAccessibleName(shown_.line);
    setAccessibleDescription(shown_.line);
    canvas_->setAccessibleDescription(shown_.line);
    // A step that changes only values or lighting does not raise this event, nor does a window
    // that is not visible.
    if (lineChanged && isVisible()) {
        // What a screen reader says of the step: the line changed its name.
        QAccessibleEvent event(line_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // The parts stand where the drawing puts them; only a line that wraps otherwise moves it.
    if (std::max(d.lineHeight, line_->heightForWidth(width())) != line_->height()) {
        PlaceParts();
    }
    // Only schedules the paint; several calls before the event loop runs merge into one.
    canvas_->update();
}

} // namespace wbui
