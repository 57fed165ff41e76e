// The main window, TForm1.
#include "window_layout.h"

namespace wblayout {

namespace {

// Shared by all the entries, including those placed directly in the table, so a change here
// resizes them together while the captions and bevels around them keep their own numbers.
constexpr int kEntryHeight = 21;
constexpr Colour kSilver = Rgb(0xC0C0C0);

// An entry that Tab passes over: a view, or an entry reached only by a click.
constexpr Control View(std::string_view name, Rect place) {
    // Sets clickFocus and leaves the tab number at its default; TabEntry does the opposite. An
    // entry should be built by one or the other.
    return {.kind = Kind::Entry, .name = name, .place = place, .clickFocus = true};
}
// Tab numbers run from 1 to 26 through the whole window, across entries and buttons alike: 1 to 5
// for the microinstruction, 6 to 10 for the constants, 11 for the memory byte, 12 to 15 for the
// addressing, 16 to 25 for the control block and 26 for the exit. One inserted in the middle means
// renumbering those after it.
constexpr Control TabEntry(std::string_view name, Rect place, int tab) {
    return {.kind = Kind::Entry, .name = name, .place = place, .tab = tab};
}
// Captions above an entry mostly use the centred default; those beside an entry, and the headings
// of the formulas, pass Align::Left.
constexpr Control Text(std::string_view caption, Rect place, Align align = Align::Centre) {
    return {.kind = Kind::Label, .caption = caption, .place = place, .align = align};
}
constexpr Control Bevel(Rect place) {
    return {.kind = Kind::Bevel, .place = place, .frame = Frame::Raised};
}
// The frame is raised unless the caller says otherwise, as the "Управление" block does to look
// sunken.
constexpr Control Block(std::string_view caption, Rect place, Frame frame = Frame::Raised) {
    return {.kind = Kind::Block, .caption = caption, .place = place, .frame = frame};
}
constexpr Control Group(std::string_view caption, Rect place) {
    return {.kind = Kind::GroupBox, .caption = caption, .place = place};
}
// Serves push buttons, radio buttons and check boxes, which differ only in the kind passed. The
// tab number has no default, so each caller must choose one.
constexpr Control Button(Kind kind, std::string_view name, std::string_view caption, Rect place,
                         int tab) {
    return {.kind = kind, .name = name, .caption = caption, .place = place, .tab = tab};
}

// The name a screen reader says for a control, and what it does where the name leaves it open.
constexpr Control Named(Control control, std::string_view name, std::string_view description = {}) {
    // The control is a copy, changed and returned, which lets these wrappers nest inside a
    // constant table. The description is overwritten even when none is passed, so wrapping Named
    // around Described would erase the description; pass both to Named instead.
    control.accessibleName = name;
    control.accessibleDescription = description;
    return control;
}
// Leaves accessibleName as it was, for controls whose caption can serve as the name.
constexpr Control Described(Control control, std::string_view description) {
    control.accessibleDescription = description;
    return control;
}

// A field of the "Микрокоманда" row: its frame, its entry and its caption, the frame 8 px wider
// than the entry each side, shown and hidden together.
struct Field {
    // The three parts are kept apart because the control table is a flat array: each must be
    // listed there by itself, the frame first so that the entry and caption lie on top of it.
    Control frame;
    Control entry;
    Control caption;
};
// Only the left edge and the entry's width vary; the vertical places are fixed for the row. For
// "Edit34", left 152 and width 25 give a frame 41 wide ending at 193, an entry at 160 and a
// caption box at 154 that is 37 wide. The next field starts at 203, and the same gap of 10
// separates the remaining fields, so widening one entry means moving those to its right.
constexpr Field MicroinstructionField(std::string_view entry, std::string_view caption, int left,
                                      int entryWidth, int tab, std::string_view description) {
    const int frameWidth = entryWidth + 16;
    Control frame = Bevel({left, 18, frameWidth, 53});
    // The link is the entry's name, so it must match the name given to the entry below. The entry
    // itself carries no link, being the one the frame and caption follow.
    frame.shownWith = entry;
    Control text = Text(caption, {left + 2, 50, frameWidth - 4, 14});
    text.shownWith = entry;
    return {
        frame,
        Named(TabEntry(entry, {left + 8, 24, entryWidth, kEntryHeight}, tab), caption, description),
        text};
}
// The entries are named by their captions, and described by what the field holds.
constexpr Field kOu = MicroinstructionField("Edit34", "О/У", 152, 25, 1,
                                            "Тип микрокоманды: 0 — операционная, 1 — управляющая");
// The entry width is chosen by hand for the number of digits: 50 for six here, 33 for three and 65
// for eight in the fields below.
constexpr Field kMo = MicroinstructionField("Edit24", "Поле МО", 203, 50, 2,
                                            "Код микрооперации, шесть двоичных цифр");
constexpr Field kLu = MicroinstructionField("Edit31", "ЛУ", 279, 33, 3,
                                            "Номер логического условия, три двоичные цифры");
constexpr Field kAddress1 =
    MicroinstructionField("Edit32", "Адрес 1", 338, 65, 4, "Адрес перехода, восемь двоичных цифр");
constexpr Field kAddress2 = MicroinstructionField("Edit33", "Адрес 2", 429, 65, 5,
                                                  "Второй адрес перехода, восемь двоичных цифр");

// A register's or counter's view in the "Регистры" block: a bevel, its caption and its entry.
constexpr int RegisterLeft(int index) {
    // Steps of 47 leave 2 px between bevels 45 wide. Indexes 0 to 4 give 18, 65, 112, 159 and 206;
    // the last bevel ends at 251, which leaves 8 px inside the block's right edge at 259. A sixth
    // would not fit.
    return 18 + 47 * index;
}

// An entry on a formula's silver face.
constexpr Control Formula(std::string_view name, int top) {
    // Built on View, so it takes focus by click and has no tab number. Only the top varies: the
    // three formulas stand 38 px apart, each 14 px below the top of its heading.
    Control entry = View(name, {273, top, 207, kEntryHeight});
    entry.background = kSilver;
    return entry;
}

// Changes a copy, as Named does, and touches nothing but the tip, so it can be combined with the
// other wrappers in either order.
constexpr Control Tip(Control control, std::string_view tip) {
    control.tip = tip;
    return control;
}

// Gives no tab number, so the numbered order passes from "ff" at 25 straight to "Button1" at 26,
// skipping the bottom row's tool buttons.
constexpr Control Flat(std::string_view name, std::string_view caption, Rect place) {
    return {.kind = Kind::ToolButton, .name = name, .caption = caption, .place = place};
}

// The element type and the count are deduced, which works only while every item has the same type;
// that is why each helper returns a Control and a Field is listed part by part. Places are
// measured from the window's corner, not from the enclosing block or group: "Edit30" at 511, 168
// lies inside the group that starts at 497, 142. Moving a block therefore means moving its
// contents too, and a block or bevel has to stay ahead of what stands on it.
constexpr std::array kControls{
    // The microinstruction row.
    Text("Адрес микрокоманды", {12, 1, 140, 13}),
    Bevel({62, 16, 41, 57}),
    Control{.kind = Kind::Entry,
            .name = "Edit1",
            .place = {70, 34, 25, kEntryHeight},
            .clickFocus = true,
            .disabled = true,
            .accessibleName = "Адрес микрокоманды"},
    Text("Микрокоманда", {144, 0, 377, 13}),
    Bevel({144, 14, 377, 61}),
    kOu.frame,
    kOu.entry,
    kOu.caption,
    kMo.frame,
    kMo.entry,
    kMo.caption,
    kLu.frame,
    kLu.entry,
    kLu.caption,
    kAddress1.frame,
    kAddress1.entry,
    kAddress1.caption,
    kAddress2.frame,
    kAddress2.entry,
    kAddress2.caption,

    // The registers and counters, their views and their constants.
    Block("Регистры", {10, 86, 249, 135}),
    Bevel({RegisterLeft(0), 96, 45, 44}),
    Text("RG A", {RegisterLeft(0) + 2, 99, 41, 13}),
    Named(View("Edit2", {RegisterLeft(0) + 10, 115, 25, kEntryHeight}), "RG A, десятичное"),
    Bevel({RegisterLeft(1), 96, 45, 44}),
    Text("RG B", {RegisterLeft(1) + 2, 99, 41, 13}),
    Named(View("Edit3", {RegisterLeft(1) + 10, 115, 25, kEntryHeight}), "RG B, десятичное"),
    Bevel({RegisterLeft(2), 96, 45, 44}),
    Text("RG C", {RegisterLeft(2) + 2, 99, 41, 13}),
    Named(View("Edit4", {RegisterLeft(2) + 10, 115, 25, kEntryHeight}), "RG C, десятичное"),
    Bevel({RegisterLeft(3), 96, 45, 44}),
    Text("CT1", {RegisterLeft(3) + 2, 99, 41, 13}),
    Named(View("Edit5", {RegisterLeft(3) + 10, 115, 25, kEntryHeight}), "CT1, десятичное"),
    Bevel({RegisterLeft(4), 96, 45, 44}),
    Text("CT2", {RegisterLeft(4) + 2, 99, 41, 13}),
    Named(View("Edit6", {RegisterLeft(4) + 10, 115, 25, kEntryHeight}), "CT2, десятичное"),
    Text("RG A", {22, 148, 32, kEntryHeight}, Align::Left),
    Named(TabEntry("Edit25", {56, 148, 65, kEntryHeight}, 6), "Константа RG A"),
    Text("RG B", {22, 172, 32, kEntryHeight}, Align::Left),
    Named(TabEntry("Edit26", {56, 172, 65, kEntryHeight}, 7), "Константа RG B"),
    Text("RG C", {22, 196, 32, kEntryHeight}, Align::Left),
    Named(TabEntry("Edit27", {56, 196, 65, kEntryHeight}, 8), "Константа RG C"),
    Text("CT1", {140, 148, 28, kEntryHeight}, Align::Left),
    Named(TabEntry("Edit28", {170, 148, 45, kEntryHeight}, 9), "Константа CT1"),
    Text("CT2", {140, 172, 28, kEntryHeight}, Align::Left),
    Named(TabEntry("Edit29", {170, 172, 45, kEntryHeight}, 10), "Константа CT2"),

    // The three conditions' formulas.
    Block("Логические условия", {264, 86, 225, 135}),
    Text("X1", {273, 96, 207, 13}, Align::Left),
    Named(Formula("Edit14", 110), "X1", "Формула логического условия"),
    Text("X2", {273, 134, 207, 13}, Align::Left),
    Named(Formula("Edit15", 148), "X2", "Формула логического условия"),
    Text("X3", {273, 172, 207, 13}, Align::Left),
    Named(Formula("Edit16", 186), "X3", "Формула логического условия"),

    // The main memory: an address, its data, and the data to write.
    Block("ОП", {490, 86, 107, 135}),
    Text("Адр.", {497, 96, 44, 13}),
    Named(View("Edit7", {500, 110, 38, kEntryHeight}), "ОП, адрес"),
    Text("Дан.", {546, 96, 44, 13}),
    Named(View("Edit13", {549, 110, 38, kEntryHeight}), "ОП, данные"),
    Group("Данные", {497, 142, 93, 70}),
    Named(TabEntry("Edit30", {511, 168, 65, kEntryHeight}, 11), "Данные",
          "Байт для записи в ОП, восемь двоичных цифр"),

    // The addressing.
    Group("Тип адресации", {8, 230, 193, 89}),
    Button(Kind::RadioButton, "est", "Естественная адресация", {16, 247, 180, 17}, 12),
    Button(Kind::RadioButton, "prinud", "Принудительная адресация", {16, 264, 180, 17}, 13),
    Described(Button(Kind::CheckBox, "one", "с одним адресом", {34, 281, 160, 17}, 14),
              "Формат принудительной адресации"),
    Described(Button(Kind::CheckBox, "two", "с двумя адресами", {34, 298, 160, 17}, 15),
              "Формат принудительной адресации"),

    // The control block.
    Block("Управление", {208, 226, 393, 103}, Frame::Sunken),
    Button(Kind::PushButton, "auto", "Автомат", {216, 236, 57, 25}, 16),
    Described(Button(Kind::PushButton, "nah", "Нач.Уст.", {216, 266, 57, 25}, 17),
              "Начальная установка"),
    Button(Kind::PushButton, "sb", "Сброс", {216, 296, 57, 25}, 18),
    Text("Ввод", {276, 250, 41, 13}),
    Button(Kind::PushButton, "takt", "Такт", {280, 265, 33, 33}, 19),
    Tip(Button(Kind::CheckBox, "zap", "Запись", {322, 262, 90, 17}, 20),
        "Установите флажок для выбора режима Запись"),
    Tip(Button(Kind::CheckBox, "vjp", "Выполнение", {322, 284, 90, 17}, 21),
        "Установите флажок для выбора режима Выполнение"),
    Described(Button(Kind::CheckBox, "mk0", "МК", {416, 262, 44, 17}, 22),
              "Шаги по памяти микрокоманд"),
    Described(Button(Kind::CheckBox, "op", "ОП", {416, 284, 44, 17}, 23),
              "Шаги по оперативной памяти"),
    Group("ШАГ", {464, 266, 121, 49}),
    Described(Button(Kind::PushButton, "rew", "Назад", {472, 286, 49, 25}, 24),
              "ШАГ назад по выбранной памяти"),
    Described(Button(Kind::PushButton, "ff", "Вперед", {528, 286, 49, 25}, 25),
              "ШАГ вперед по выбранной памяти"),

    // The bottom row: the three windows, the exit, and the About strip, a flat button without
    // caption over a raised bevel of its size.
    // "микрокомманд": the workbench's own spelling, kept as it has always been.
    Flat("SpeedButton1", "Список микрокомманд", {8, 334, 134, 25}),
    Flat("SpeedButton2", "Листинг памяти МК", {146, 334, 120, 25}),
    Flat("SpeedButton3", "Формирование логических условий", {270, 334, 200, 25}),
    Button(Kind::PushButton, "Button1", "Выход", {526, 334, 75, 25}, 26),
    Bevel({0, 360, 609, 9}),
    // Named as the window it opens.
    // Its key: the command table's (wb::kCommands).
    Named(Flat("SpeedButton4", "", {0, 360, 609, 9}), "О программе"),
};

} // namespace

// Returns a reference to one constant object, so callers may keep it and its address stays the
// same from call to call.
const Window& MainWindowLayout() {
    // A constant with static storage, built at compile time from kControls, which must be a
    // constant as well. The size has to hold the table: the widest items end at 609 and the lowest
    // at 369, within 612 by 370, so a row added at the bottom needs a greater height.
    static constexpr Window window{
        .name = "TForm1",
        .title = "Микропрограммный автомат — учебный стенд",
        .titleBar = TitleBar::Full,
        .width = 612,
        .height = 370,
        .resizable = true,
        .font = {Face::Sans, 11, false},
        .controls = kControls,
        .buttonKeys = ButtonKeys::None,
    };
    return window;
}

} // namespace wblayout
