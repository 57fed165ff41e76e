#include "main_window.h"

#include "character_limit.h"
#include "field_entry.h"
#include "look.h"
#include "main_menu.h"
#include "qt_texts.h"
#include "shell.h"
#include "user_events.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <vector>

namespace wbui {

namespace {

using wb::Control;
using wb::Entry;
using wb::WordField;

constexpr int kClientWidth = 612;
constexpr int kClientHeight = 370;
constexpr int kEntryHeight = 21;
const QColor kSilver(192, 192, 192);

QFrame* AddBevel(QWidget* parent, const QRect& geometry, QFrame::Shadow shadow = QFrame::Raised) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setGeometry(geometry);
    return frame;
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry,
                 Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

// A block: a bevel with its title on the top edge, breaking the edge as a group box's does.
void AddBlock(QWidget* parent, const QString& title, const QRect& geometry,
              QFrame::Shadow shadow = QFrame::Raised) {
    AddBevel(parent, geometry, shadow);
    auto* label = new QLabel(title, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    const int width = QFontMetrics(parent->font()).horizontalAdvance(title) + 8;
    label->setGeometry(geometry.center().x() - width / 2, geometry.top() - 6, width, 13);
}

void AddGroupBox(QWidget* parent, const QString& title, const QRect& geometry) {
    auto* box = new QGroupBox(title, parent);
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(geometry);
}

// The five fields of the "Микрокоманда" row, left to right; a frame is 8 px wider each side.
struct FieldPlace {
    WordField field;
    Entry entry;
    const char* caption;
    int left;
    int entryWidth;
};
constexpr std::array<FieldPlace, 5> kFieldPlaces{{
    {WordField::Ou, Entry::Edit34, "О/У", 152, 25},
    {WordField::Mo, Entry::Edit24, "Поле МО", 203, 50},
    {WordField::Lu, Entry::Edit31, "ЛУ", 279, 33},
    {WordField::Address1, Entry::Edit32, "Адрес 1", 338, 65},
    {WordField::Address2, Entry::Edit33, "Адрес 2", 429, 65},
}};

// The focusable controls in Tab order; every other entry is a view that Tab passes over.
constexpr std::array<Entry, 11> kTabEntries{
    Entry::Edit34, Entry::Edit24, Entry::Edit31, Entry::Edit32, Entry::Edit33, Entry::Edit25,
    Entry::Edit26, Entry::Edit27, Entry::Edit28, Entry::Edit29, Entry::Edit30,
};
constexpr std::array<Control, 15> kTabControls{
    Control::est, Control::prinud, Control::one,  Control::two, Control::auto_,
    Control::nah, Control::sb,     Control::takt, Control::zap, Control::vjp,
    Control::mk0, Control::op,     Control::rew,  Control::ff,  Control::Button1,
};

// Writes a text the core changed, keeping the cursor where the user left it.
void ShowText(QLineEdit* edit, const wb::Text& text) {
    const QString shown = ToQString(text);
    if (edit->text() == shown) {
        return;
    }
    const QSignalBlocker blocker(edit);
    const int cursor = edit->cursorPosition();
    edit->setText(shown);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

} // namespace

TForm1::TForm1(wb::Workbench& workbench, std::function<void()> afterEvent)
    : QWidget(nullptr), wb_(workbench), afterEvent_(std::move(afterEvent)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Микропрограммный автомат — учебный стенд"));
    setFont(UiFont());
    UseReadableDisabledTexts(this);
    // The layout is fixed; the frame stays sizeable but never hides a block.
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kClientWidth, kClientHeight);

    AddMicroinstructionRow();
    AddRegisters();
    AddConditions();
    AddMainMemory();
    AddAddressing();
    AddControl();
    AddBottomRow();
    AddMenu();
    SetTabOrder();
    GreyDisabledControls(this);
}

QLineEdit* TForm1::AddEntry(Entry entry, const QRect& geometry) {
    const wb::EntryInfo& info = wb::InfoOf(entry);
    auto* edit = new QLineEdit(ToQString(wb::Text(info.initialText)), this);
    edit->setObjectName(Utf8(info.name));
    edit->setGeometry(geometry);
    edit->setReadOnly(!info.userEditable);
    if (info.maxLength > 0) {
        edit->setValidator(new CharacterLimit(info.maxLength, edit));
    }
    // Qt's own menu, without the hints of keys that are the workbench's shortcuts here.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, edit, [edit](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu();
        DropForeignShortcutHints(*menu);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(edit->mapToGlobal(at));
    });
    connect(edit, &QLineEdit::textEdited, this, [this, entry](const QString& text) {
        wb::UserEdit(wb_, entry, FromQString(text));
        afterEvent_();
    });
    entries_[wb::Index(entry)] = edit;
    return edit;
}

template <typename Button>
Button* TForm1::AddButton(Control control, const QString& caption, const QRect& geometry) {
    auto* button = new Button(this);
    button->setObjectName(Utf8(wb::InfoOf(control).name));
    button->setText(caption);
    button->setGeometry(geometry);
    connect(button, &QAbstractButton::clicked, this, [this, control] {
        wb::UserClick(wb_, control);
        afterEvent_();
    });
    buttons_[wb::Index(control)] = button;
    return button;
}

void TForm1::AddMicroinstructionRow() {
    AddLabel(this, QStringLiteral("Адрес микрокоманды"), {12, 1, 140, 13});
    AddBevel(this, {62, 16, 41, 57});
    QLineEdit* address = AddEntry(Entry::Edit1, {70, 34, 25, kEntryHeight});
    address->setEnabled(false);

    AddLabel(this, QStringLiteral("Микрокоманда"), {144, 0, 377, 13});
    AddBevel(this, {144, 14, 377, 61});
    for (const FieldPlace& place : kFieldPlaces) {
        const int frameWidth = place.entryWidth + 16;
        FieldGroup& group = groups_[static_cast<std::size_t>(place.field)];
        group.frame = AddBevel(this, {place.left, 18, frameWidth, 53});
        AddEntry(place.entry, {place.left + 8, 24, place.entryWidth, kEntryHeight});
        group.caption = AddLabel(this, QString::fromUtf8(place.caption),
                                 {place.left + 2, 50, frameWidth - 4, 14});
    }
}

void TForm1::AddRegisters() {
    AddBlock(this, QStringLiteral("Регистры"), {10, 86, 249, 135});
    struct View {
        const char* caption;
        Entry entry;
    };
    constexpr std::array<View, 5> views{{
        {"RG A", Entry::Edit2},
        {"RG B", Entry::Edit3},
        {"RG C", Entry::Edit4},
        {"CT1", Entry::Edit5},
        {"CT2", Entry::Edit6},
    }};
    int left = 18;
    for (const View& view : views) {
        AddBevel(this, {left, 96, 45, 44});
        AddLabel(this, QString::fromUtf8(view.caption), {left + 2, 99, 41, 13});
        AddEntry(view.entry, {left + 10, 115, 25, kEntryHeight});
        left += 47;
    }

    struct Constant {
        const char* caption;
        Entry entry;
        QRect place;
        int width;
    };
    const std::array<Constant, 5> constants{{
        {"RG A", Entry::Edit25, {22, 148, 32, kEntryHeight}, 65},
        {"RG B", Entry::Edit26, {22, 172, 32, kEntryHeight}, 65},
        {"RG C", Entry::Edit27, {22, 196, 32, kEntryHeight}, 65},
        {"CT1", Entry::Edit28, {140, 148, 28, kEntryHeight}, 45},
        {"CT2", Entry::Edit29, {140, 172, 28, kEntryHeight}, 45},
    }};
    for (const Constant& constant : constants) {
        AddLabel(this, QString::fromUtf8(constant.caption), constant.place,
                 Qt::AlignLeft | Qt::AlignVCenter);
        AddEntry(constant.entry,
                 {constant.place.right() + 3, constant.place.top(), constant.width, kEntryHeight});
    }
}

void TForm1::AddConditions() {
    AddBlock(this, QStringLiteral("Логические условия"), {264, 86, 225, 135});
    struct Formula {
        const char* caption;
        Entry entry;
    };
    constexpr std::array<Formula, 3> formulas{{
        {"X1", Entry::Edit14},
        {"X2", Entry::Edit15},
        {"X3", Entry::Edit16},
    }};
    int top = 96;
    for (const Formula& formula : formulas) {
        AddLabel(this, QString::fromUtf8(formula.caption), {273, top, 207, 13},
                 Qt::AlignLeft | Qt::AlignVCenter);
        SetEntryBackground(AddEntry(formula.entry, {273, top + 14, 207, kEntryHeight}), kSilver);
        top += 38;
    }
}

void TForm1::AddMainMemory() {
    AddBlock(this, QStringLiteral("ОП"), {490, 86, 107, 135});
    AddLabel(this, QStringLiteral("Адр."), {497, 96, 44, 13});
    AddEntry(Entry::Edit7, {500, 110, 38, kEntryHeight});
    AddLabel(this, QStringLiteral("Дан."), {546, 96, 44, 13});
    AddEntry(Entry::Edit13, {549, 110, 38, kEntryHeight});
    AddGroupBox(this, QStringLiteral("Данные"), {497, 142, 93, 70});
    AddEntry(Entry::Edit30, {511, 168, 65, kEntryHeight});
}

void TForm1::AddAddressing() {
    AddGroupBox(this, QStringLiteral("Тип адресации"), {8, 230, 193, 89});
    for (Control radio : {Control::est, Control::prinud}) {
        const bool natural = radio == Control::est;
        auto* button = AddButton<QRadioButton>(radio,
                                               natural ? QStringLiteral("Естественная адресация")
                                                       : QStringLiteral("Принудительная адресация"),
                                               {16, natural ? 247 : 264, 180, 17});
        // Both show the core's choice; a click on the selected one must not clear it.
        button->setAutoExclusive(false);
    }
    AddButton<QCheckBox>(Control::one, QStringLiteral("с одним адресом"), {34, 281, 160, 17});
    AddButton<QCheckBox>(Control::two, QStringLiteral("с двумя адресами"), {34, 298, 160, 17});
}

void TForm1::AddControl() {
    AddBlock(this, QStringLiteral("Управление"), {208, 226, 393, 103}, QFrame::Sunken);
    AddButton<QPushButton>(Control::auto_, QStringLiteral("Автомат"), {216, 236, 57, 25});
    AddButton<QPushButton>(Control::nah, QStringLiteral("Нач.Уст."), {216, 266, 57, 25});
    AddButton<QPushButton>(Control::sb, QStringLiteral("Сброс"), {216, 296, 57, 25});

    AddLabel(this, QStringLiteral("Ввод"), {276, 250, 41, 13});
    AddButton<QPushButton>(Control::takt, QStringLiteral("Такт"), {280, 265, 33, 33});

    AddButton<QCheckBox>(Control::zap, QStringLiteral("Запись"), {322, 262, 90, 17})
        ->setToolTip(QStringLiteral("Установите флажок для выбора режима Запись"));
    AddButton<QCheckBox>(Control::vjp, QStringLiteral("Выполнение"), {322, 284, 90, 17})
        ->setToolTip(QStringLiteral("Установите флажок для выбора режима Выполнение"));
    AddButton<QCheckBox>(Control::mk0, QStringLiteral("МК"), {416, 262, 44, 17});
    AddButton<QCheckBox>(Control::op, QStringLiteral("ОП"), {416, 284, 44, 17});

    AddGroupBox(this, QStringLiteral("ШАГ"), {464, 266, 121, 49});
    AddButton<QPushButton>(Control::rew, QStringLiteral("Назад"), {472, 286, 49, 25});
    AddButton<QPushButton>(Control::ff, QStringLiteral("Вперед"), {528, 286, 49, 25});
}

void TForm1::AddBottomRow() {
    struct Flat {
        Control control;
        const char* caption;
        QRect place;
    };
    const std::array<Flat, 3> flats{{
        {Control::SpeedButton1, "Список микрокомманд", {8, 334, 134, 25}},
        {Control::SpeedButton2, "Листинг памяти МК", {146, 334, 120, 25}},
        {Control::SpeedButton3, "Формирование логических условий", {270, 334, 200, 25}},
    }};
    for (const Flat& flat : flats) {
        auto* button =
            AddButton<QToolButton>(flat.control, QString::fromUtf8(flat.caption), flat.place);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::NoFocus);
    }
    AddButton<QPushButton>(Control::Button1, QStringLiteral("Выход"), {526, 334, 75, 25});

    // The About strip: a flat button without caption over a raised bevel of its size.
    const QRect strip(0, 360, 609, 9);
    AddBevel(this, strip);
    auto* about = AddButton<QToolButton>(Control::SpeedButton4, QString(), strip);
    about->setAutoRaise(true);
    about->setFocusPolicy(Qt::NoFocus);
}

void TForm1::AddMenu() {
    // Actions of the window itself are never drawn; application-wide, they also act while
    // a modeless window of the workbench is in front, and not at all while this one is disabled.
    for (const MenuItem& item : MenuItems()) {
        auto* action = new QAction(QString::fromUtf8(item.caption), this);
        action->setShortcut(QKeySequence(item.keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
        const wb::Shortcut shortcut = item.shortcut;
        connect(action, &QAction::triggered, this, [this, shortcut] {
            wb::PressShortcut(wb_, shortcut);
            afterEvent_();
        });
        addAction(action);
    }
}

void TForm1::SetTabOrder() {
    for (QLineEdit* edit : entries_) {
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    std::vector<QWidget*> order;
    for (Entry entry : kTabEntries) {
        QLineEdit* edit = EntryOf(entry);
        edit->setFocusPolicy(Qt::StrongFocus);
        order.push_back(edit);
    }
    for (Control control : kTabControls) {
        order.push_back(ButtonOf(control));
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::Render() {
    const wb::Panel& panel = wb_.panel;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto entry = static_cast<Entry>(i);
        ShowText(entries_[i], panel.TextOf(entry));
        entries_[i]->setVisible(wb::EntryShown(wb_, entry));
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const bool shown = panel.Shown(static_cast<WordField>(i));
        groups_[i].frame->setVisible(shown);
        groups_[i].caption->setVisible(shown);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const wb::ControlView view = wb::ViewOf(wb_, static_cast<Control>(i));
        QAbstractButton* button = buttons_[i];
        if (!view.enabled && focusWidget() == button) {
            // Qt would pass the focus on to the next control, "Выполнение" after "Такт", where
            // the next Space unticks a mode; the window itself takes no key.
            setFocus(Qt::OtherFocusReason);
        }
        button->setEnabled(view.enabled);
        if (button->isCheckable()) {
            const QSignalBlocker blocker(button);
            button->setChecked(view.ticked);
        }
    }
    if (panel.mainEnabled == isEnabled()) {
        return;
    }
    if (!panel.mainEnabled) {
        focusBeforeHold_ = focusWidget();
        setEnabled(false);
        return;
    }
    setEnabled(true);
    if (focusBeforeHold_ != nullptr && focusBeforeHold_->isEnabled() &&
        focusBeforeHold_->isVisible()) {
        focusBeforeHold_->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) {
        started_ = true;
        wb::Panel1Click(wb_);
        afterEvent_();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The exit, unless the designer or an error window holds the main window.
    if (!wb_.panel.exitRequested) {
        wb::MainWindowCloseRequest(wb_);
        afterEvent_();
    }
    event->setAccepted(wb_.panel.exitRequested);
}

} // namespace wbui
