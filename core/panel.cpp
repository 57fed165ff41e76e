#include "panel.h"

namespace wb {

namespace {

constexpr std::array<EntryInfo, kEntryCount> kEntries{{
    {"Edit1", 0, U"0", false},        {"Edit2", 0, U"0", true},
    {"Edit3", 0, U"0", true},         {"Edit4", 0, U"0", true},
    {"Edit5", 0, U"0", true},         {"Edit6", 0, U"0", true},
    {"Edit7", 0, U"0", true},         {"Edit13", 0, U"0", true},
    {"Edit14", 0, U"", false},        {"Edit15", 0, U"", false},
    {"Edit16", 0, U"", false},        {"Edit24", 6, U"000000", true},
    {"Edit25", 8, U"00000000", true}, {"Edit26", 8, U"00000000", true},
    {"Edit27", 8, U"00000000", true}, {"Edit28", 5, U"00000", true},
    {"Edit29", 5, U"00000", true},    {"Edit30", 8, U"00000000", true},
    {"Edit31", 3, U"000", true},      {"Edit32", 8, U"00000000", true},
    {"Edit33", 8, U"00000000", true}, {"Edit34", 1, U"0", true},
}};

constexpr std::array<ControlInfo, kControlCount> kControls{{
    {"takt", ControlKind::PushButton},
    {"auto", ControlKind::PushButton},
    {"nah", ControlKind::PushButton},
    {"sb", ControlKind::PushButton},
    {"rew", ControlKind::PushButton},
    {"ff", ControlKind::PushButton},
    {"zap", ControlKind::CheckBox},
    {"vjp", ControlKind::CheckBox},
    {"mk0", ControlKind::CheckBox},
    {"op", ControlKind::CheckBox},
    {"est", ControlKind::RadioButton},
    {"prinud", ControlKind::RadioButton},
    {"one", ControlKind::CheckBox},
    {"two", ControlKind::CheckBox},
    {"SpeedButton1", ControlKind::PushButton},
    {"SpeedButton2", ControlKind::PushButton},
    {"SpeedButton3", ControlKind::PushButton},
    {"SpeedButton4", ControlKind::PushButton},
    {"Button1", ControlKind::PushButton},
}};

constexpr std::array<std::string_view, kWindowCount> kWindowNames{"TForm2", "TForm3", "TForm4",
                                                                  "TForm5", "TForm6", "TForm7"};

} // namespace

const EntryInfo& InfoOf(Entry entry) {
    return kEntries[Index(entry)];
}
const ControlInfo& InfoOf(Control control) {
    return kControls[Index(control)];
}
std::string_view NameOf(Window window) {
    return kWindowNames[Index(window)];
}

void Panel::ShowNumber(Entry entry, unsigned value) {
    std::array<char32_t, 10> digits{};
    std::size_t n = digits.size();
    do {
        digits[--n] = static_cast<char32_t>(U'0' + value % 10);
        value /= 10;
    } while (value != 0);
    texts[Index(entry)].assign(digits.data() + n, digits.size() - n);
}

Panel::Panel() {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = Text(kEntries[i].initialText);
    }
    enabled.fill(true);
    groupShown.fill(true);
}

} // namespace wb
