#include "designer_window.h"

#include "look.h"
#include "user_events.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace wbui {

namespace {

struct Row {
    const char* name; // part of the boxes' objectNames
    const char* label;
    int bits;
    bool inverted;
};

// The rows in grid scan order. Box objectNames are "X<condition>_<row>_<bit>", e.g. "X1_RGA_0",
// "X2_CT1_4", "X3_notCT2_0"; bit 0 is the leftmost box.
constexpr std::array<Row, 7> kRows{{
    {"RGA", "RG A", 8, false},
    {"RGB", "RG B", 8, false},
    {"RGC", "RG C", 8, false},
    {"CT1", "CT1", 5, false},
    {"notCT1", "CT1", 5, true},
    {"CT2", "CT2", 5, false},
    {"notCT2", "CT2", 5, true},
}};

constexpr std::array<int, wb::kConditionCount> kGroupLeft{48, 192, 344};
constexpr std::array<int, 2> kRowLabelLeft{16, 480};
constexpr int kFirstRowTop = 40;
constexpr int kRowStep = 24;
constexpr int kBitStep = 16;
constexpr int kBoxSize = 17;

// The labels are placed in boxes of a fixed size, the text at the top left: measuring each text
// would lay it out at start-up, for a window that may never be shown.
constexpr int kLabelHeight = 16;

QLabel* AddLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left, top, width, kLabelHeight);
    return label;
}

// One label per digit, centred over the box's indicator, so that each digit stands over its
// column whatever the font's proportions.
void AddBitNumbers(QWidget* parent, int groupLeft, int top, int count, int indicatorWidth) {
    for (int bit = 0; bit < count; ++bit) {
        auto* digit = new QLabel(QString::number(bit), parent);
        digit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        digit->setGeometry(groupLeft + kBitStep * bit, top, indicatorWidth, kLabelHeight);
    }
}

} // namespace

TForm4::TForm4(wb::Workbench& workbench, std::function<void()> afterEvent)
    : SecondaryWindow(workbench, std::move(afterEvent), wb::Window::TForm4) {
    setWindowTitle(QStringLiteral("Формирование логических условий"));
    // No title-bar buttons: every visit ends with "Принять". A utility window, since some
    // window managers read no other hint against a minimize button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(520, 270);
    setFont(UiFont());
    SetBackground(this, QColor(198, 243, 251));

    AddLabel(this, QStringLiteral("Условие Х1"), 16, 8, 160);
    AddLabel(this, QStringLiteral("Условие Х2"), 192, 8, 136);
    AddLabel(this, QStringLiteral("Условие Х3"), 344, 8, 160);

    const int indicatorWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (const int groupLeft : kGroupLeft) {
        AddBitNumbers(this, groupLeft, 24, 8, indicatorWidth);
        AddBitNumbers(this, groupLeft, 200, 5, indicatorWidth);
    }

    for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
        const Row& row = kRows[static_cast<std::size_t>(r)];
        const int top = kFirstRowTop + kRowStep * r;
        for (const int left : kRowLabelLeft) {
            // Between the window's edge and the first group, or the last group and the edge.
            AddLabel(this, QString::fromUtf8(row.label), left, top, left < kGroupLeft[0] ? 32 : 40);
            if (row.inverted) {
                auto* bar = new QFrame(this);
                bar->setGeometry(left, top, kBoxSize, 1);
                SetBackground(bar, palette().color(QPalette::Dark));
            }
        }
    }

    // Condition by condition, each in scan order: that is also the tab order.
    for (int c = 0; c < wb::kConditionCount; ++c) {
        int position = 0;
        for (int r = 0; r < static_cast<int>(kRows.size()); ++r) {
            const Row& row = kRows[static_cast<std::size_t>(r)];
            for (int bit = 0; bit < row.bits; ++bit, ++position) {
                auto* box = new QCheckBox(this);
                box->setObjectName(
                    QStringLiteral("X%1_%2_%3").arg(c + 1).arg(QLatin1String(row.name)).arg(bit));
                box->setGeometry(kGroupLeft[static_cast<std::size_t>(c)] + kBitStep * bit,
                                 kFirstRowTop + kRowStep * r, kBoxSize, kBoxSize);
                QObject::connect(box, &QCheckBox::clicked, this, [this, c, position] {
                    wb::DesignerBoxClick(wb_, c, position);
                    afterEvent_();
                });
                boxes_[static_cast<std::size_t>(c)][static_cast<std::size_t>(position)] = box;
            }
        }
    }

    auto* accept = new QPushButton(QStringLiteral("Принять"), this);
    accept->setObjectName(QStringLiteral("Button1"));
    accept->setFlat(true);
    accept->setGeometry(218, 222, 73, 25);
    ForwardAsWindowButton(accept);
    PressButtonOn({Qt::Key_Return, Qt::Key_Enter});

    Centre();
}

void TForm4::Render() {
    const auto& grids = wb_.panel.designer;
    for (std::size_t c = 0; c < boxes_.size(); ++c) {
        for (std::size_t p = 0; p < boxes_[c].size(); ++p) {
            boxes_[c][p]->setChecked(grids[c][p]);
        }
    }
}

} // namespace wbui
