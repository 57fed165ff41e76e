/*
 * Turns a window's layout table into Qt widgets and keeps them placed as the window changes size.
 * ApplyWindowLayout prepares the window itself and comes first, since the controls inherit its
 * font and block titles are measured with it. BuildControls then returns one entry per table row,
 * null where a row has no single widget. FollowWindowSize and FirstOfKind pair widgets and rows by
 * index, so they need the same layout and the unaltered list.
 */
#include "layout_render.h"

#include "accessibility.h"
#include "accessible_names.h"
#include "look.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace wbui {

namespace {

using wblayout::Kind;

QRect RectOf(const wblayout::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

int ShadowOf(wblayout::Frame frame) {
    switch (frame) {
    case wblayout::Frame::None:
        return QFrame::NoFrame;
    case wblayout::Frame::Raised:
        return QFrame::Panel | QFrame::Raised;
    case wblayout::Frame::Sunken:
        return QFrame::Panel | QFrame::Sunken;
    }
    return QFrame::NoFrame;
}

// Fusion marks a focused button on its face, as it marks the default button all the time: a
// flat button, without a face, and the default button are framed while they have the focus.
class FramedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The button paints itself first, so that the focus frame lies on top of its face.
        QPushButton::paintEvent(event);
        if (isFlat() || isDefault()) {
            PaintFocusFrame(this);
        }
    }
};

QWidget* MakeBevel(QWidget* parent, const wblayout::Control& row) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(ShadowOf(row.frame));
    return frame;
}

// The title of a block breaks its top edge as a group box's does.
void AddBlockTitle(QWidget* parent, const wblayout::Control& row) {
    // The label is a sibling made after the block, so it stacks above it, and its filled
    // background hides the edge behind the text. It is not in the list BuildControls returns: the
    // parent owns it, and FollowWindowSize does not move it.
    const QString title = FromUtf8(row.caption);
    const QRect place = RectOf(row.place);
    auto* label = new QLabel(title, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    // The 8 extra pixels leave 4 on each side of the text. For a block whose top is 100 and whose
    // centre is at x 60, a 40 pixel title gives a label 48 wide from x 36, covering y 94 to 106,
    // with the edge in its middle.
    const int width = QFontMetrics(parent->font()).horizontalAdvance(title) + 8;
    label->setGeometry(place.center().x() - width / 2, place.top() - 6, width, 13);
}

// A list of a model's rows, each a line of the same height: a table of one column without
// headers, whose rows its vertical header places by arithmetic, so that a row added or taken
// costs the same at a million rows as at ten (a list view lays all its rows out again). Home and
// End go to the first and last row, as in a list.
class LongList : public QTableView {
public:
    LongList(QWidget* parent, int lineHeight) : QTableView(parent) {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // A header's own minimum depends on style and font and may exceed the table's line height;
        // 1 lets the rows be as low as the table asks.
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(lineHeight);
        horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setShowGrid(false);
        setWordWrap(false);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab leaves the list for the next control in the window's tab order instead of stepping
        // through cells.
        setTabKeyNavigation(false);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        // A table view takes Home and End as moves within the row, which has a single column here.
        // With five rows End gives row 4; without a model or rows the base class decides.
        if (model() != nullptr && model()->rowCount() > 0 &&
            (action == MoveHome || action == MoveEnd)) {
            return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1, 0);
        }
        return QTableView::moveCursor(action, modifiers);
    }
};

// Makes the bare widget for a row, owned by the parent; BuildControls adds name, place, colours
// and focus. Lines and Boxes give null, and BuildControls handles those rows before it gets here,
// because it uses the result unchecked.
QWidget* MakeWidget(QWidget* parent, const wblayout::Control& row) {
    const QString caption = FromUtf8(row.caption);
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(AlignmentOf(row.align));
        if (row.frame != wblayout::Frame::None) {
            label->setFrameStyle(ShadowOf(row.frame));
        }
        return label;
    }
    case Kind::Bevel:
    case Kind::Block:
        return MakeBevel(parent, row);
    case Kind::GroupBox:
        return new QGroupBox(caption, parent);
    case Kind::Entry: {
        auto* edit = new QLineEdit(parent);
        if (row.background.IsSet()) {
            SetEntryBackground(edit, ColourOf(row.background));
        }
        return edit;
    }
    case Kind::PushButton: {
        auto* button = new FramedButton(caption, parent);
        button->setFlat(row.flat);
        button->setDefault(row.defaultButton);
        return button;
    }
    case Kind::ToolButton: {
        auto* button = new QToolButton(parent);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    }
    case Kind::CheckBox: {
        auto* box = new QCheckBox(caption, parent);
        UseCheckBoxRole(box);
        return box;
    }
    case Kind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        UseRadioRole(radio);
        return radio;
    }
    case Kind::List: {
        // This view starts without a model, so it stays empty until the window sets one. Code that
        // fills a list by items must expect a QListWidget only for rows without the model flag.
        if (row.model) {
            return new LongList(parent, row.lineHeight);
        }
        auto* list = new QListWidget(parent);
        // Qt may then measure one item and use its size for the rest, so the items must share one
        // height.
        list->setUniformItemSizes(true);
        list->setSortingEnabled(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    }
    case Kind::Lines:
    case Kind::Boxes:
        return nullptr;
    }
    return nullptr;
}

// Tells BuildControls for which kinds the table decides the focus policy; the other kinds keep the
// policy Qt gave them. A new kind that accepts keys belongs in the first group, or its tab and
// clickFocus values will not set a policy.
bool TakesFocus(Kind kind) {
    switch (kind) {
    case Kind::Entry:
    case Kind::PushButton:
    case Kind::ToolButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::List:
    case Kind::GroupBox:
        return true;
    case Kind::Label:
    case Kind::Bevel:
    case Kind::Block:
    case Kind::Lines:
    case Kind::Boxes:
        return false;
    }
    return false;
}

} // namespace

QColor ColourOf(wblayout::Colour colour) {
    // The value is read as 0xRRGGBB, so 0xFF0000 is red; fromRgb ignores the alpha bits and the
    // colour is opaque.
    return QColor::fromRgb(static_cast<QRgb>(colour.rgb));
}

Qt::Alignment AlignmentOf(wblayout::Align align) {
    switch (align) {
    case wblayout::Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case wblayout::Align::Centre:
        return Qt::AlignCenter;
    case wblayout::Align::TopLeft:
        return Qt::AlignLeft | Qt::AlignTop;
    case wblayout::Align::TopCentre:
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignCenter;
}

QFont FontOf(const wblayout::Font& font) {
    switch (font.face) {
    case wblayout::Face::Window:
    case wblayout::Face::Sans:
        return UiFont(font.pixels, font.bold);
    case wblayout::Face::Fixed:
        // The fixed face has one size and weight here: the row's pixels and bold are not used.
        return FixedFont();
    }
    return UiFont();
}

// Call this before the window is shown, because setWindowFlags hides a visible window.
void ApplyWindowLayout(QWidget* window, const wblayout::Window& layout) {
    window->setWindowTitle(FromUtf8(layout.title));
    switch (layout.titleBar) {
    case wblayout::TitleBar::Full:
        break;
    case wblayout::TitleBar::CloseOnly:
        // CustomizeWindowHint drops the default title bar buttons, so the bar has just what the
        // other hints name: a title and a close button.
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        break;
    case wblayout::TitleBar::Bare:
        // A utility window: some window managers read no other hint against a minimize button.
        window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        break;
    }
    if (layout.resizable) {
        window->resize(layout.width, layout.height);
        // Both least sizes must be set to count. A 600 by 400 layout with a least size of 300 by
        // 200 can shrink to that; with a least size of 300 by 0 its minimum stays 600 by 400.
        const bool shrinks = layout.least.width > 0 && layout.least.height > 0;
        window->setMinimumSize(shrinks ? layout.least.width : layout.width,
                               shrinks ? layout.least.height : layout.height);
    } else {
        window->setFixedSize(layout.width, layout.height);
    }
    window->setFont(FontOf(layout.font));
    if (layout.background.IsSet()) {
        SetBackground(window, ColourOf(layout.background));
    }
}

std::vector<QWidget*> BuildControls(QWidget* window, const wblayout::Window& layout,
                                    const RepeatedControls& repeated) {
    std::vector<QWidget*> widgets;
    std::vector<std::pair<int, std::vector<QWidget*>>> tabOrder;
    for (const wblayout::Control& row : layout.controls) {
        if (row.kind == Kind::Lines || row.kind == Kind::Boxes) {
            // The null keeps later widgets at their rows' indexes. The callback runs whatever the
            // row's tab value is, and the widgets it returns join the tab order only if that value
            // is above zero; an empty callback counts as returning none.
            widgets.push_back(nullptr);
            std::vector<QWidget*> focusable = repeated ? repeated(row) : std::vector<QWidget*>{};
            if (row.tab > 0) {
                tabOrder.emplace_back(row.tab, std::move(focusable));
            }
            continue;
        }
        QWidget* widget = MakeWidget(window, row);
        widget->setObjectName(FromUtf8(row.name));
        widget->setGeometry(RectOf(row.place));
        // A row with the window's face gets no font of its own, so it goes on inheriting the
        // window's.
        if (row.font.face != wblayout::Face::Window) {
            widget->setFont(FontOf(row.font));
        }
        if (row.foreground.IsSet()) {
            SetForeground(widget, ColourOf(row.foreground));
        }
        if (row.keptColours) {
            widget->setProperty("keptColours", true);
        }
        if (!row.tip.empty()) {
            widget->setToolTip(FromUtf8(row.tip));
        }
        // Qt reads a caption and a tip by itself; the table adds what they do not say.
        if (!row.accessibleName.empty()) {
            widget->setAccessibleName(FromUtf8(row.accessibleName));
        }
        if (!row.accessibleDescription.empty() || !wblayout::KeyOf(row).empty()) {
            widget->setAccessibleDescription(FromUtf8(wblayout::AccessibleDescriptionOf(row)));
        }
        if (row.disabled) {
            widget->setEnabled(false);
        }
        if (TakesFocus(row.kind)) {
            // A tab value above zero allows focus by both Tab and click; with zero, clickFocus
            // allows it by click alone, and otherwise the control takes none.
            widget->setFocusPolicy(row.tab > 0      ? Qt::StrongFocus
                                   : row.clickFocus ? Qt::ClickFocus
                                                    : Qt::NoFocus);
        }
        if (row.tab > 0) {
            tabOrder.push_back({row.tab, {widget}});
        }
        if (row.kind == Kind::Block) {
            AddBlockTitle(window, row);
        }
        widgets.push_back(widget);
    }
    // Rows are chained by tab value, not by table position, and the stable sort keeps rows of
    // equal value in table order: values 2, 1, 2 give the second row, then the first, then the
    // third.
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    // setTabOrder links one pair at a time, so the last widget is carried across groups: {A} and
    // {B, C} give A to B, then B to C. An empty group leaves the chain unbroken.
    for (const auto& [tab, group] : tabOrder) {
        for (QWidget* widget : group) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    return widgets;
}

void FollowWindowSize(const wblayout::Window& layout, const std::vector<QWidget*>& widgets,
                      QSize size) {
    // The differences are taken from the table's size, and places below start from the table too,
    // so repeated resizes do not add up. They are negative when the window is smaller than the
    // layout.
    const int wider = size.width() - layout.width;
    const int taller = size.height() - layout.height;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const wblayout::Control& row = layout.controls[i];
        if (widgets[i] == nullptr) {
            continue;
        }
        QRect place = RectOf(row.place);
        switch (row.resize) {
        case wblayout::Resize::Stays:
            // Moves on to the next widget without touching the geometry this one has now.
            continue;
        case wblayout::Resize::Grows:
            // In a 600 by 400 layout resized to 700 by 450, a 200 by 100 control becomes 300 by
            // 150, with its top left corner fixed.
            place.setSize(place.size() + QSize(wider, taller));
            break;
        case wblayout::Resize::FollowsBottom:
            // With the same resize the control moves down 50 and becomes 100 wider, while its
            // height and left edge stay.
            place.translate(0, taller);
            place.setWidth(place.width() + wider);
            break;
        }
        widgets[i]->setGeometry(place);
    }
}

// Null means that no row has this kind, or that the first such row is Lines or Boxes, which have
// no widget of their own.
QWidget* FirstOfKind(const std::vector<QWidget*>& widgets, const wblayout::Window& layout,
                     wblayout::Kind kind) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (layout.controls[i].kind == kind) {
            return widgets[i];
        }
    }
    return nullptr;
}

// The first list in the table decides, even if a later one has another height; 0 means the layout
// has no list, so check it before dividing by it.
int ListLineHeight(const wblayout::Window& layout) {
    for (const wblayout::Control& row : layout.controls) {
        if (row.kind == wblayout::Kind::List) {
            return row.lineHeight;
        }
    }
    return 0;
}

} // namespace wbui
