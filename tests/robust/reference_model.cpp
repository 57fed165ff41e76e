/*
 * Models a panel on which microprogram words are edited, stored and executed, one event at a time.
 * Apply checks whether an event is allowed, then routes it to the entry rules, the command handler
 * or the window rules. The current word lives twice, as cells and as texts: SetText pushes typed
 * text into the cells, while bit 25 acts back on texts and field visibility. Tick stores or
 * executes a single word; RunAutomatic loops over the same steps, loading a word, executing it and
 * choosing the next address. StartUp is a separate call that sets the first availability and
 * visibility after construction.
 */
#include "reference_model.h"

#include <variant>

namespace wb::reference {

// Copied from the table of microoperations: code, number, mnemonic, in table order.
const std::array<Row, 29> kRows{{
    {"000001", "1", "A(1:8):=const"},
    {"000010", "2", "B(1:8):=const"},
    {"000011", "3", "C(1:8):=const"},
    {"000100", "4", "CT1(1:4):=const"},
    {"000101", "5", "CT2(1:4):=const"},
    {"000110", "6", "B:=A"},
    {"000111", "7", "CT1:=CT1+1"},
    {"001000", "8", "A:=R1(A)"},
    {"001001", "9", "B:=B+1"},
    {"001010", "10", "A(5:8):=A(5:8)(+)B(5:8)"},
    {"001011", "11", "АОП:=СТ1,RGОП:=А,ЗПОП"},
    {"001100", "12", "A:=A-1"},
    {"001101", "13", "B:=01.A(5:6)"},
    {"001110", "14", "A:=A+B"},
    {"001111", "15", "A:=0"},
    {"010000", "16", "A:=A+C"},
    {"010001", "17", "A:=L1(A)"},
    {"010010", "18", "A(5:8):=A(5:8)vC(5:8)"},
    {"010011", "19", "B:=B(2:8).B(1)"},
    {"010100", "20", "B(5:8):=A(5:8)(+)B(5:8)"},
    {"010101", "21", "B:=L1(B)"},
    {"010110", "22", "C:=A"},
    {"010111", "23", "CT2:=0"},
    {"011000", "24", "CT2:=CT2+1"},
    {"011001", "25", "CT1:=0"},
    {"011010", "26", "CT1:=CT1-1"},
    {"011011", "27", "АОП:=СТ2,ЧТОП,B:=RGОП"},
    {"111111", "63", "(СТОП)"},
    {"000000", "0", "NOP"},
}};

namespace {

// The five fields: О/У, MO, LU, Address 1, Address 2.
constexpr int kOu = 0, kMo = 1, kLu = 2, kA1 = 3, kA2 = 4;

struct FieldRow {
    Entry entry;
    int width;
    int topCell; // the cell of the first character; the others follow downwards
};
// Indexed by kOu to kA2, so the row order must match those constants. The rows share out cells 25
// to 0 without gaps: 25, then 24 to 19, 18 to 16, 15 to 8 and 7 to 0. Widening one field means
// moving its neighbours too.
constexpr std::array<FieldRow, 5> kFieldRows{{
    {Entry::Edit34, 1, 25},
    {Entry::Edit24, 6, 24},
    {Entry::Edit31, 3, 18},
    {Entry::Edit32, 8, 15},
    {Entry::Edit33, 8, 7},
}};

// Gives -1 for an entry outside the word fields. EntryShown and SetText use the negative result to
// tell those entries apart, so it must never reach kFieldRows as an index.
int FieldOfEntry(Entry entry) {
    for (int f = 0; f < 5; ++f) {
        if (kFieldRows[static_cast<std::size_t>(f)].entry == entry) {
            return f;
        }
    }
    return -1;
}

// The limit is in characters and binds typing only: UserEdit applies it, WriteText does not.
int Limit(Entry entry) {
    switch (entry) {
    case Entry::Edit34:
        return 1;
    case Entry::Edit31:
        return 3;
    case Entry::Edit28:
    case Entry::Edit29:
        return 5;
    case Entry::Edit24:
        return 6;
    case Entry::Edit25:
    case Entry::Edit26:
    case Entry::Edit27:
    case Entry::Edit30:
    case Entry::Edit32:
    case Entry::Edit33:
        return 8;
    default:
        return 0; // the views: no limit
    }
}

// Edit2 to Edit7 and Edit13 are not refused here. Typing in them changes the stored text alone,
// because SetText has no rule for them; the registers stay as they were and the next Show replaces
// the text.
bool ReadOnly(Entry entry) {
    return entry == Entry::Edit1 || entry == Entry::Edit14 || entry == Entry::Edit15 ||
           entry == Entry::Edit16;
}

std::size_t At(Entry entry) {
    return static_cast<std::size_t>(entry);
}
std::size_t At(Control control) {
    return static_cast<std::size_t>(control);
}
std::size_t At(Window window) {
    return static_cast<std::size_t>(window);
}

// Turns each char into one code point, which holds for ASCII only. Text with longer sequences,
// such as the formula names, has to go through FromUtf8.
std::u32string Wide(const std::string& ascii) {
    return std::u32string(ascii.begin(), ascii.end());
}

std::u32string Decimal(int value) {
    return Wide(std::to_string(value));
}

// UTF-8 to code points, for the formula texts.
std::u32string FromUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        // The first byte gives the sequence length and its own payload bits. For the bytes D0 BD
        // the length is 2 and the payload 0x10; shifting by 6 and adding 0x3D gives 0x43D.
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0) {
            c = b & 0x07u;
            n = 4;
        } else if (b >= 0xE0) {
            c = b & 0x0Fu;
            n = 3;
        } else if (b >= 0xC0) {
            c = b & 0x1Fu;
            n = 2;
        }
        // The second bound stops at the end of the string, so a sequence cut short yields a code
        // point from the bytes present instead of reading past them.
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out += c;
        i += n;
    }
    return out;
}

// The first cell is the most significant: 00000101 gives 5. A cell that is not 1 counts as 0.
template <std::size_t N> int Value(const Cells<N>& row) {
    int value = 0;
    for (std::size_t i = 0; i < N; ++i) {
        value = value * 2 + (row[i] == 1 ? 1 : 0);
    }
    return value;
}

// The inverse of Value, filled from the last cell upwards. Bits beyond N are dropped, so callers
// bring the value into range first.
template <std::size_t N> void Store(int value, Cells<N>& row) {
    for (std::size_t i = N; i-- > 0;) {
        row[i] = value % 2;
        value /= 2;
    }
}

// The increment rippling its carry from the last cell upwards.
template <std::size_t N> void Increment(Cells<N>& row) {
    // The carry starts as the 1 to be added. Cells 00111 become 01000: three ones turn to 0 and
    // the first zero absorbs the carry. A row of ones ends as zeros, so five cells go from 31 to
    // 0.
    int carry = 1;
    for (std::size_t i = N; i-- > 0;) {
        if (row[i] == 1 && carry == 1) {
            row[i] = 0;
        } else {
            row[i] = row[i] ^ carry;
            carry = 0;
        }
    }
}

template <std::size_t N> std::u32string Binary(const Cells<N>& row) {
    std::u32string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += row[i] == 1 ? U'1' : U'0';
    }
    return text;
}

// Reads from topCell downwards, so cell 24 is the highest bit of MO: cells 24 to 19 holding 001010
// give 10. Cells are added as they stand and must hold 0 or 1.
int FieldValue(const Word& word, int field) {
    const FieldRow& f = kFieldRows[static_cast<std::size_t>(field)];
    int value = 0;
    for (int i = 0; i < f.width; ++i) {
        value = value * 2 + word.cell[static_cast<std::size_t>(f.topCell - i)];
    }
    return value;
}

std::u32string FieldBinary(const Word& word, int field) {
    const FieldRow& f = kFieldRows[static_cast<std::size_t>(field)];
    std::u32string text;
    for (int i = 0; i < f.width; ++i) {
        text += word.cell[static_cast<std::size_t>(f.topCell - i)] == 1 ? U'1' : U'0';
    }
    return text;
}

// Compares decimal text, not the six-bit code, which is why moValueText is kept as a decimal
// string. A null result means that no operation has this number, for example 28 to 62.
const Row* Lookup(const std::string& number) {
    for (const Row& row : kRows) {
        if (number == row.number) {
            return &row;
        }
    }
    return nullptr;
}

bool Empty(const Word& word) {
    for (int c : word.cell) {
        if (c != 0) {
            return false;
        }
    }
    return true;
}

// The designer's rows in scan order: source code, cells.
struct GridRow {
    // The code stored in Model::terms. Evaluate switches on it, and codes 5 and 7 mean that the
    // cell must be 0.
    int source;
    int cells;
    const char* name; // UTF-8
};
// Accept reads a name at index source - 1, so row n must carry source n. The cells add up to 3 * 8
// + 4 * 5 = 44, the bound that Apply checks on designer positions; a change here must be matched
// there.
constexpr std::array<GridRow, 7> kGridRows{{
    {1, 8, "A"},
    {2, 8, "B"},
    {3, 8, "C"},
    {4, 5, "CT1"},
    {5, 5, "\u043D\u0435CT1"},
    {6, 5, "CT2"},
    {7, 5, "\u043D\u0435CT2"},
}};

} // namespace

// Merges another set of counts into this one. Counts are summed, but mostWords is a peak and takes
// the larger value: peaks of 10 and 7 give 10, not 17.
void Depth::Add(const Depth& o) {
    steps += o.steps;
    nonNopSteps += o.nonNopSteps;
    conditionsTested += o.conditionsTested;
    conditionsTrue += o.conditionsTrue;
    memoryWrites += o.memoryWrites;
    memoryReads += o.memoryReads;
    dataStores += o.dataStores;
    wordsStored += o.wordsStored;
    for (std::size_t i = 0; i < stepsByAddressing.size(); ++i) {
        stepsByAddressing[i] += o.stepsByAddressing[i];
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        outcomes[i] += o.outcomes[i];
    }
    invalidTicks += o.invalidTicks;
    ct1Wraps += o.ct1Wraps;
    mostWords = std::max(mostWords, o.mostWords);
}

Model::Model() {
    // Needs one row for each entry. If kEntryCount grew without a new row, the spare element would
    // hold a null text pointer, and the loop below would assign from it.
    const std::array<std::pair<Entry, const char32_t*>, kEntryCount> initial{{
        {Entry::Edit1, U"0"},         {Entry::Edit2, U"0"},         {Entry::Edit3, U"0"},
        {Entry::Edit4, U"0"},         {Entry::Edit5, U"0"},         {Entry::Edit6, U"0"},
        {Entry::Edit7, U"0"},         {Entry::Edit13, U"0"},        {Entry::Edit14, U""},
        {Entry::Edit15, U""},         {Entry::Edit16, U""},         {Entry::Edit24, U"000000"},
        {Entry::Edit25, U"00000000"}, {Entry::Edit26, U"00000000"}, {Entry::Edit27, U"00000000"},
        {Entry::Edit28, U"00000"},    {Entry::Edit29, U"00000"},    {Entry::Edit30, U"00000000"},
        {Entry::Edit31, U"000"},      {Entry::Edit32, U"00000000"}, {Entry::Edit33, U"00000000"},
        {Entry::Edit34, U"0"},
    }};
    for (const auto& [entry, text] : initial) {
        // Writes the texts directly, not through SetText, so no entry rule runs while the model is
        // being built.
        texts[At(entry)] = text;
    }
    enabled.fill(true);
    groupShown.fill(true);
}

// --- Views -------------------------------------------------------------------------------

bool Model::Enabled(Control control) const {
    switch (control) {
    case Control::est:
    case Control::prinud:
        return true;
    case Control::one:
        return oneOffered;
    case Control::two:
        return twoOffered;
    default:
        return enabled[At(control)];
    }
}

bool Model::Ticked(Control control) const {
    switch (control) {
    case Control::zap:
        return zapTicked;
    case Control::vjp:
        return vjpTicked;
    case Control::mk0:
        return mk0Ticked;
    case Control::op:
        return opTicked;
    case Control::est:
        return kind == Kind::Natural;
    case Control::prinud:
        return kind == Kind::Forced;
    case Control::one:
        return oneTicked;
    case Control::two:
        return twoTicked;
    default:
        return false;
    }
}

// Entries outside the word fields have no group that could hide them, so they count as shown.
bool Model::EntryShown(Entry entry) const {
    const int field = FieldOfEntry(entry);
    return field < 0 || groupShown[static_cast<std::size_t>(field)];
}

// Stores the text without running SetText, so showing a number never feeds back into cells or
// registers.
void Model::Show(Entry entry, int value) {
    texts[At(entry)] = Decimal(value);
}

// --- Start-up and events -----------------------------------------------------------------

void Model::StartUp() {
    microAddress = 0;
    Show(Entry::Edit1, 0);
    enabled[At(Control::auto_)] = false;
    enabled[At(Control::nah)] = false;
    enabled[At(Control::sb)] = false;
    SetWordCell(25, 0);
    groupShown[kLu] = false;
    groupShown[kA1] = false;
    groupShown[kA2] = false;
    SelectRadio(Control::est);
    SetBoxTicked(Control::one, false);
    SetBoxTicked(Control::two, false);
    // Comes after the boxes are unticked, because unticking one box offers the other:
    // ApplyOneAddress sets twoOffered and ApplyTwoAddress sets oneOffered. The Address 2 group is
    // hidden again for the same reason.
    oneOffered = false;
    twoOffered = false;
    groupShown[kA2] = false;
    enabled[At(Control::rew)] = false;
    enabled[At(Control::ff)] = false;
    enabled[At(Control::takt)] = false;
}

void Model::Apply(const robust::PanelEvent& event) {
    // These two flags report on the latest event only, so they are cleared even if the event is
    // then refused.
    microWritten = false;
    listingBuilt = false;
    if (const auto* e = std::get_if<robust::EditEvent>(&event)) {
        UserEdit(e->entry, std::u32string(e->text.begin(), e->text.end()));
    } else if (const auto* c = std::get_if<robust::ClickEvent>(&event)) {
        // A click needs both the main window and its control enabled. A shortcut is checked
        // against the main window only and goes straight to the handler.
        if (!mainEnabled || !Enabled(c->control)) {
            return;
        }
        switch (c->control) {
        case Control::zap:
        case Control::vjp:
        case Control::mk0:
        case Control::op:
        case Control::one:
        case Control::two:
            SetBoxTicked(c->control, !Ticked(c->control));
            return;
        case Control::est:
        case Control::prinud:
            SelectRadio(c->control);
            return;
        default:
            ClickHandler(c->control);
            return;
        }
    } else if (const auto* s = std::get_if<robust::ShortcutEvent>(&event)) {
        if (!mainEnabled) {
            return;
        }
        switch (s->shortcut) {
        case Shortcut::CtrlT:
            ClickHandler(Control::takt);
            return;
        case Shortcut::CtrlU:
            ClickHandler(Control::ff);
            return;
        case Shortcut::CtrlD:
            ClickHandler(Control::rew);
            return;
        case Shortcut::CtrlA:
            ClickHandler(Control::auto_);
            return;
        case Shortcut::CtrlR:
            ClickHandler(Control::sb);
            return;
        case Shortcut::F1:
            ClickHandler(Control::SpeedButton1);
            return;
        case Shortcut::CtrlM:
            ClickHandler(Control::SpeedButton2);
            return;
        case Shortcut::CtrlL:
            ClickHandler(Control::SpeedButton3);
            return;
        case Shortcut::ShiftF1:
            // Calls the rule itself, not SelectRadio, so it is applied again even when natural
            // addressing is already selected; a click on the selected radio button changes
            // nothing.
            SelectNatural();
            return;
        case Shortcut::ShiftF2:
            SelectForced();
            return;
        case Shortcut::ShiftF3:
            // Under natural addressing no forced rule may come into force beside the natural one.
            if (kind == Kind::Forced) {
                ApplyOneAddress();
            }
            return;
        case Shortcut::ShiftF4:
            if (kind == Kind::Forced) {
                ApplyTwoAddress();
            }
            return;
        case Shortcut::CtrlQ:
            ClickHandler(Control::Button1);
            return;
        }
    } else if (const auto* d = std::get_if<robust::DesignerBoxEvent>(&event)) {
        // Boxes change only while TForm4 is open. The toggles take effect on the conditions later,
        // when closing the window runs Accept.
        if (windowOpen[At(Window::TForm4)] && d->condition >= 0 && d->condition < 3 &&
            d->position >= 0 && d->position < 44) {
            bool& box = designer[static_cast<std::size_t>(d->condition)]
                                [static_cast<std::size_t>(d->position)];
            box = !box;
        }
    } else if (const auto* b = std::get_if<robust::WindowButtonEvent>(&event)) {
        WindowButton(b->window);
    } else if (const auto* w = std::get_if<robust::WindowCloseEvent>(&event)) {
        // The windows without a close box close as their one button does.
        WindowButton(w->window);
    }
}

// Sets a text without the checks of UserEdit: a disabled window, a hidden field or the length
// limit does not stop it. The rules of SetText still apply.
void Model::WriteText(Entry entry, const std::u32string& text) {
    microWritten = false;
    listingBuilt = false;
    SetText(entry, text);
}

void Model::ClickHandler(Control control) {
    switch (control) {
    case Control::takt:
        Tick();
        return;
    case Control::auto_:
        // Outcomes 2 and 3 each open a message window and block the main one until WindowButton
        // closes it. Outcomes 0 and 1 need no window.
        switch (RunAutomatic()) {
        case 2:
            mainEnabled = false;
            Open(Window::TForm5);
            return;
        case 3:
            mainEnabled = false;
            Open(Window::TForm6);
            return;
        default:
            return;
        }
    case Control::nah:
        InitialSetting();
        return;
    case Control::sb:
        Reset();
        return;
    case Control::rew:
        Back();
        return;
    case Control::ff:
        Forward();
        return;
    case Control::SpeedButton1:
        Open(Window::TForm2);
        return;
    case Control::SpeedButton2:
        BuildListing();
        Open(Window::TForm3);
        return;
    case Control::SpeedButton3:
        Open(Window::TForm4);
        mainEnabled = false;
        return;
    case Control::SpeedButton4:
        Open(Window::TForm7);
        return;
    case Control::Button1:
        exitRequested = true;
        return;
    default:
        return;
    }
}

// --- Entry rules -------------------------------------------------------------------------

void Model::UserEdit(Entry entry, std::u32string text) {
    if (!mainEnabled || ReadOnly(entry) || !EntryShown(entry)) {
        return;
    }
    if (entry == Entry::Edit30) {
        // Any character other than 0 or 1 becomes 1, so typing 2a0 gives 110 and the data cells
        // become 00000110, which is 6.
        for (char32_t& c : text) {
            if (c != U'0' && c != U'1') {
                c = U'1';
            }
        }
    }
    const int limit = Limit(entry);
    if (limit > 0 && text.size() > static_cast<std::size_t>(limit)) {
        text.resize(static_cast<std::size_t>(limit));
    }
    // Checked after the text has been altered and cut, so typing beyond the limit that leaves the
    // text as it was triggers no rule.
    if (text == texts[At(entry)]) {
        return;
    }
    SetText(entry, text);
}

// The text is stored first because the rules called below read it back from texts. This can nest:
// setting Edit34 may change bit 25, which sets Edit34 again and clears other fields.
void Model::SetText(Entry entry, const std::u32string& text) {
    texts[At(entry)] = text;
    const int field = FieldOfEntry(entry);
    if (field >= 0) {
        EnterFieldText(field);
        return;
    }
    switch (entry) {
    case Entry::Edit25:
    case Entry::Edit26:
    case Entry::Edit27:
    case Entry::Edit28:
    case Entry::Edit29:
    case Entry::Edit30:
        EnterDataText(entry);
        return;
    default:
        return;
    }
}

void Model::EnterFieldText(int field) {
    const FieldRow& f = kFieldRows[static_cast<std::size_t>(field)];
    const std::u32string text = texts[At(f.entry)];
    if (field == kOu) {
        // Only the first character counts, and an empty text means 0.
        SetWordCell(25, !text.empty() && text[0] == U'1' ? 1 : 0);
        return;
    }
    std::u32string padded = text;
    // Padding on the left aligns a short text to the low cells. In the three-character LU field,
    // 11 becomes a blank and two ones, so cells 18 to 16 hold 0, 1, 1 and the value is 3.
    while (padded.size() < static_cast<std::size_t>(f.width)) {
        padded.insert(padded.begin(), U' ');
    }
    for (int i = 1; i <= f.width; ++i) {
        SetWordCell(f.topCell - (i - 1), padded[static_cast<std::size_t>(i - 1)] == U'1' ? 1 : 0);
    }
}

void Model::EnterDataText(Entry entry) {
    // An emptied data entry turns into a single 0 through a nested call. The code below then reads
    // the new text. The other data entries may stay empty, and their cells all become 0.
    if (entry == Entry::Edit30 && texts[At(entry)].empty()) {
        SetText(Entry::Edit30, U"0");
    }
    int* row = nullptr;
    std::size_t width = 0;
    switch (entry) {
    case Entry::Edit25:
        row = constA.data();
        width = 8;
        break;
    case Entry::Edit26:
        row = constB.data();
        width = 8;
        break;
    case Entry::Edit27:
        row = constC.data();
        width = 8;
        break;
    case Entry::Edit28:
        row = constCt1.data();
        width = 5;
        break;
    case Entry::Edit29:
        row = constCt2.data();
        width = 5;
        break;
    case Entry::Edit30:
        row = dataInput.data();
        width = 8;
        break;
    default:
        return;
    }
    std::u32string padded = texts[At(entry)];
    // Short text fills the low cells: 101 in an eight-cell row gives 00000101. With longer text
    // only the first characters up to the width are used.
    while (padded.size() < width) {
        padded.insert(padded.begin(), U' ');
    }
    for (std::size_t i = 0; i < width; ++i) {
        row[i] = padded[i] == U'1' ? 1 : 0;
    }
}

// The place where cells of the current word are changed one by one, so that what depends on them
// follows: the decimal MO text and the rules tied to bit 25.
void Model::SetWordCell(int k, int v) {
    int& cell = current.cell[static_cast<std::size_t>(k)];
    // Returning on an equal value ends the recursion between bit 25 and Edit34. For this to work
    // the cell must be assigned before OuBitChanged is called.
    if (cell == v) {
        return;
    }
    cell = v;
    if (k >= 19 && k <= 24) {
        // Lookup uses this text to find the operation. It is rebuilt at each changed MO bit, so it
        // is correct only once all six cells have been set.
        moValueText = std::to_string(FieldValue(current, kMo));
    }
    if (k == 25) {
        OuBitChanged();
    }
}

void Model::ClearField(int field) {
    const FieldRow& f = kFieldRows[static_cast<std::size_t>(field)];
    for (int i = 0; i < f.width; ++i) {
        SetWordCell(f.topCell - i, 0);
    }
    // During an automatic run only the cells are cleared. Outside a run the zero text goes through
    // SetText, which finds the cells already 0.
    if (!runInProgress_) {
        SetText(f.entry, std::u32string(static_cast<std::size_t>(f.width), U'0'));
    }
}

// --- Addressing ----------------------------------------------------------------------------

void Model::SelectRadio(Control radio) {
    if (radio == Control::est && kind != Kind::Natural) {
        // The kind is set before the rule is called, because the rule calls SelectRadio again;
        // with the kind already in place that inner call does nothing.
        kind = Kind::Natural;
        SelectNatural();
    } else if (radio == Control::prinud && kind != Kind::Forced) {
        kind = Kind::Forced;
        SelectForced();
    }
}

void Model::SetBoxTicked(Control box, bool ticked) {
    bool* flag = nullptr;
    switch (box) {
    case Control::zap:
        flag = &zapTicked;
        break;
    case Control::vjp:
        flag = &vjpTicked;
        break;
    case Control::mk0:
        flag = &mk0Ticked;
        break;
    case Control::op:
        flag = &opTicked;
        break;
    case Control::one:
        flag = &oneTicked;
        break;
    case Control::two:
        flag = &twoTicked;
        break;
    default:
        return;
    }
    // A box that keeps its state must not run its rule, since the rule changes which controls are
    // offered or enabled.
    if (*flag == ticked) {
        return;
    }
    *flag = ticked;
    if (box == Control::one) {
        ApplyOneAddress();
    } else if (box == Control::two) {
        ApplyTwoAddress();
    } else {
        ModeBoxRule(box);
    }
}

void Model::SelectNatural() {
    groupShown[kOu] = true;
    groupShown[kA2] = false;
    // Bit 25 chooses the format under natural addressing: 0 means an operation word with MO, 1 a
    // jump word with LU and Address 1. The fields of the other format are hidden and zeroed.
    if (current.cell[25] == 0) {
        groupShown[kMo] = true;
        groupShown[kLu] = false;
        groupShown[kA1] = false;
        ClearField(kLu);
        ClearField(kA1);
    } else {
        groupShown[kMo] = false;
        ClearField(kMo);
        groupShown[kLu] = true;
        groupShown[kA1] = true;
    }
    SelectRadio(Control::est);
    SetBoxTicked(Control::one, false);
    SetBoxTicked(Control::two, false);
    // Has to follow the two calls above, as unticking a box offers the other one and may show
    // Address 2 again. Left on, an offer would make NextAddress apply a forced rule beside the
    // natural one.
    oneOffered = false;
    twoOffered = false;
    ClearField(kA2);
    groupShown[kA2] = false;
}

// Starts in the two-address form. The word keeps its cells here, since both address fields and MO
// are used at once; the О/У field is only hidden.
void Model::SelectForced() {
    SelectRadio(Control::prinud);
    SetBoxTicked(Control::two, true);
    oneOffered = false;
    twoOffered = true;
    groupShown[kOu] = false;
    groupShown[kMo] = true;
    groupShown[kLu] = true;
    groupShown[kA1] = true;
    groupShown[kA2] = true;
}

// Ticked, the form has a single address, so Address 2 is hidden and zeroed. Clearing twoOffered is
// what takes the two-address rule out of NextAddress.
void Model::ApplyOneAddress() {
    if (oneTicked) {
        twoOffered = false;
        groupShown[kA2] = false;
        ClearField(kA2);
    } else {
        twoOffered = true;
        groupShown[kA2] = true;
    }
}

// Unticking this box offers the other one but leaves twoOffered on. Until the one-address box is
// ticked, both offers can be true, a case that NextAddress settles by order.
void Model::ApplyTwoAddress() {
    oneOffered = !twoTicked;
}

void Model::OuBitChanged() {
    // Under forced addressing the fields of the forced formats stay shown and kept; only the
    // hidden О/У text follows the bit.
    const bool natural = kind != Kind::Forced;
    if (current.cell[25] == 0) {
        // An emptied О/У entry is left empty: the bit is 0 either way, and writing 0 would undo
        // the user's deletion.
        if (!texts[At(Entry::Edit34)].empty()) {
            SetText(Entry::Edit34, U"0");
        }
        if (natural) {
            groupShown[kMo] = true;
            groupShown[kLu] = false;
            groupShown[kA1] = false;
            ClearField(kLu);
            ClearField(kA1);
        }
    } else {
        SetText(Entry::Edit34, U"1");
        if (natural) {
            groupShown[kMo] = false;
            groupShown[kLu] = true;
            groupShown[kA1] = true;
        }
    }
}

// --- Tick and run --------------------------------------------------------------------------

void Model::Tick() {
    if (opTicked) {
        DataEntryStep();
    }
    if (mk0Ticked) {
        if (vjpTicked) {
            ExecuteStep();
        }
        if (zapTicked) {
            WriteStep();
        }
    }
}

void Model::DataEntryStep() {
    // Data entry fills cells 0 to 31. At 32 it is finished, and further ticks leave memory and the
    // address alone.
    if (dataEntryAddress == 32) {
        return;
    }
    mainMemory[static_cast<std::size_t>(dataEntryAddress)] = dataInput;
    ++depth.dataStores;
    dataEntryAddress = dataEntryAddress + 1;
    Show(Entry::Edit7, dataEntryAddress);
    dataInput = Cells8{};
    SetText(Entry::Edit30, U"00000000");
}

void Model::ShowWord(const Word& word) {
    // Bit 25 must go first. Under natural addressing its change to 0 clears LU and Address 1,
    // which would wipe out those cells if they had been loaded already.
    SetWordCell(25, word.cell[25]);
    for (int k = 24; k >= 0; --k) {
        SetWordCell(k, word.cell[static_cast<std::size_t>(k)]);
    }
    // In a run the cells change but these four texts keep what they showed before it. Edit34 is
    // different: OuBitChanged updates it even then.
    if (!runInProgress_) {
        for (int field : {kMo, kLu, kA1, kA2}) {
            SetText(kFieldRows[static_cast<std::size_t>(field)].entry, FieldBinary(word, field));
        }
    }
}

void Model::CountStep(std::string_view mnemonic) {
    ++depth.steps;
    if (mnemonic != "NOP") {
        ++depth.nonNopSteps;
    }
    // Index 0 counts natural steps, 1 two-address steps, 2 steps with the one-address form
    // offered, and 3 forced steps with neither offered. With both offered the step counts under 2,
    // matching the rule that wins in NextAddress.
    if (kind == Kind::Natural) {
        ++depth.stepsByAddressing[0];
    } else if (twoOffered && !oneOffered) {
        ++depth.stepsByAddressing[1];
    } else if (oneOffered) {
        ++depth.stepsByAddressing[2];
    } else {
        ++depth.stepsByAddressing[3];
    }
}

void Model::ExecuteStep() {
    // At 255 no word is loaded or executed, but the address is still advanced from the current
    // word. Under natural addressing with bit 25 at 0, (255 + 1) % 256 leads back to 0.
    if (microAddress != 255) {
        ShowWord(micro[static_cast<std::size_t>(microAddress)]);
        const Row* row = Lookup(moValueText);
        // Leaves before NextAddress, so the address still points at the invalid word after the
        // message window is closed.
        if (row == nullptr) {
            ++depth.invalidTicks;
            lastOutcome = 3;
            mainEnabled = false;
            Open(Window::TForm6);
            return;
        }
        CountStep(row->mnemonic);
        ExecuteMicroOp(row->mnemonic);
        lastOutcome = row->mnemonic == kRows[27].mnemonic ? 1 : 4; // row 28 stops
    } else {
        lastOutcome = 4;
    }
    // Shown before NextAddress, so Edit1 gives the address of the word just executed, not of the
    // next one.
    Show(Entry::Edit1, microAddress);
    RefreshDecimalViews();
    NextAddress();
}

void Model::WriteStep() {
    // Address 255 marks the end and never receives a word; the last one that can be written is
    // 254.
    if (microAddress == 255) {
        Show(Entry::Edit1, 255);
        return;
    }
    micro[static_cast<std::size_t>(microAddress)] = current;
    microWritten = true;
    if (!Empty(current)) {
        ++depth.wordsStored;
    }
    // Counted afresh after each write, because storing an empty word over a filled one lowers the
    // number. The peak in mostWords stays.
    int words = 0;
    for (const Word& w : micro) {
        words += Empty(w) ? 0 : 1;
    }
    depth.mostWords = std::max(depth.mostWords, words);
    microAddress = microAddress + 1;
    Show(Entry::Edit1, microAddress);
    // Loads the word at the new address, so the panel shows what the next write would replace.
    // After a write at 254 this reads micro[255].
    ShowWord(micro[static_cast<std::size_t>(microAddress)]);
}

void Model::RefreshDecimalViews() {
    Show(Entry::Edit2, Value(rgA));
    Show(Entry::Edit3, Value(rgB));
    Show(Entry::Edit4, Value(rgC));
    Show(Entry::Edit5, Value(ct1));
    Show(Entry::Edit6, Value(ct2));
}

// Changes registers, counters, memory and the views of the memory operations, but never the
// microprogram address. False means an unknown mnemonic; callers have already found the row
// through Lookup and ignore the result.
bool Model::ExecuteMicroOp(std::string_view mnemonic) {
    // Takes the position in kRows counted from 1, not the number column: row 28 has number 63 and
    // row 29 number 0. Reordering the table would tie these branches to other operations.
    const auto is = [&mnemonic](int row) {
        return mnemonic == kRows[static_cast<std::size_t>(row - 1)].mnemonic;
    };
    Cells8& A = rgA;
    Cells8& B = rgB;
    Cells8& C = rgC;
    // Cells are numbered from 1 as in the mnemonics.
    const auto a = [&A](int i) -> int& { return A[static_cast<std::size_t>(i - 1)]; };
    const auto b = [&B](int i) -> int& { return B[static_cast<std::size_t>(i - 1)]; };
    const auto c = [&C](int i) -> int& { return C[static_cast<std::size_t>(i - 1)]; };
    if (is(1)) {
        A = constA;
    } else if (is(2)) {
        B = constB;
    } else if (is(3)) {
        C = constC;
    } else if (is(4)) {
        ct1 = constCt1;
    } else if (is(5)) {
        ct2 = constCt2;
    } else if (is(6)) {
        B = A;
    } else if (is(7)) {
        // Counted before the increment, since afterwards a wrapped counter cannot be told from one
        // that was cleared.
        if (Value(ct1) == 31) {
            ++depth.ct1Wraps;
        }
        Increment(ct1);
    } else if (is(8)) {
        // Runs from the last cell down so that each cell is read before it is overwritten. The
        // value is halved: 00001101, 13, becomes 00000110, 6.
        for (int i = 8; i >= 2; --i) {
            a(i) = a(i - 1);
        }
        a(1) = 0;
    } else if (is(9)) {
        Increment(B);
    } else if (is(10)) {
        for (int i = 5; i <= 8; ++i) {
            a(i) = a(i) ^ b(i);
        }
    } else if (is(11)) {
        const int address = Value(ct1);
        Cells8& cell = mainMemory[static_cast<std::size_t>(address)];
        // Only a write that changes the cell is counted; the comparison has to come before the
        // assignment.
        if (cell != A) {
            ++depth.memoryWrites;
        }
        cell = A;
        Show(Entry::Edit7, address);
        Show(Entry::Edit13, Value(A));
    } else if (is(12)) {
        const int v = Value(A);
        Store(v == 0 ? 255 : v - 1, A);
    } else if (is(13)) {
        // Sets cells 1 and 2 and copies 5 and 6; cells 3, 4, 7 and 8 of B keep their values. With
        // B at 0 and A at 00001100 the result is 01001100, or 76.
        b(1) = 0;
        b(2) = 1;
        b(5) = a(5);
        b(6) = a(6);
    } else if (is(14)) {
        const int s = Value(A) + Value(B);
        // A sum over 255 stores 0, not the remainder: 200 + 100 gives 0 and not 44. Row 16 does
        // the same with C.
        Store(s <= 255 ? s : 0, A);
    } else if (is(15)) {
        A = Cells8{};
    } else if (is(16)) {
        const int s = Value(A) + Value(C);
        Store(s <= 255 ? s : 0, A);
    } else if (is(17)) {
        for (int i = 1; i <= 7; ++i) {
            a(i) = a(i + 1);
        }
        a(8) = 0;
    } else if (is(18)) {
        for (int i = 5; i <= 8; ++i) {
            a(i) = a(i) != 0 || c(i) != 0 ? 1 : 0;
        }
    } else if (is(19)) {
        // Saved before the shift overwrites it, which makes this a rotation: 10000001 becomes
        // 00000011, so 129 turns into 3. Row 21 shifts the same way but fills with 0.
        const int first = b(1);
        for (int i = 1; i <= 7; ++i) {
            b(i) = b(i + 1);
        }
        b(8) = first;
    } else if (is(20)) {
        for (int i = 5; i <= 8; ++i) {
            b(i) = b(i) ^ a(i);
        }
    } else if (is(21)) {
        for (int i = 1; i <= 7; ++i) {
            b(i) = b(i + 1);
        }
        b(8) = 0;
    } else if (is(22)) {
        C = A;
    } else if (is(23)) {
        ct2 = Cells5{};
    } else if (is(24)) {
        Increment(ct2);
    } else if (is(25)) {
        ct1 = Cells5{};
    } else if (is(26)) {
        const int v = Value(ct1);
        // From 0 the counter goes to 15, so its cells become 01111; other values drop by one.
        Store(v == 0 ? 15 : v - 1, ct1);
    } else if (is(27)) {
        const int address = Value(ct2);
        B = mainMemory[static_cast<std::size_t>(address)];
        // Counts only reads that bring a value other than zero. The address from five cells lies
        // between 0 and 31.
        if (Value(B) != 0) {
            ++depth.memoryReads;
        }
        Show(Entry::Edit7, address);
        Show(Entry::Edit13, Value(B));
    } else if (is(28)) {
        // Ends RunAutomatic after the current step. The takt control stays disabled until Reset or
        // a change of the zap or vjp box enables it again.
        stopFlag = true;
        enabled[At(Control::takt)] = false;
    } else if (is(29)) {
        // nothing
    } else {
        return false;
    }
    return true;
}

// The condition is the AND of its chosen cells; x is 1 to 3. Cells are numbered from 1 in terms,
// hence the subtraction below.
bool Model::Evaluate(int x) const {
    const std::vector<std::pair<int, int>>& list = terms[static_cast<std::size_t>(x - 1)];
    // A condition with no boxes chosen is false. Without this test the loop would run zero times
    // and report true.
    if (list.empty()) {
        return false;
    }
    for (const auto& [source, cellIndex] : list) {
        const auto i = static_cast<std::size_t>(cellIndex - 1);
        int cell = 0;
        switch (source) {
        case 1:
            cell = rgA[i];
            break;
        case 2:
            cell = rgB[i];
            break;
        case 3:
            cell = rgC[i];
            break;
        case 4:
        case 5:
            cell = ct1[i];
            break;
        default:
            cell = ct2[i];
            break;
        }
        // Codes 5 and 7 are the negated counter rows: they hold when the cell is 0, the others
        // when it is 1.
        const bool holds = source == 5 || source == 7 ? cell == 0 : cell == 1;
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Works from the current word and the registers as the operation left them, so it has to run after
// ExecuteMicroOp. A condition therefore sees the new register values.
void Model::NextAddress() {
    const int a1 = FieldValue(current, kA1);
    const int a2 = FieldValue(current, kA2);
    const int lu = FieldValue(current, kLu);
    const int ou = current.cell[25];
    const bool natural = kind == Kind::Natural;
    const bool two = twoOffered;
    const bool one = oneOffered;
    int address = microAddress;
    // The offer flags choose the forced rule, not the ticks. With LU at 0 both forced forms jump
    // to Address 1 without a condition.
    if (lu == 0 && two) {
        address = a1;
    }
    if (lu == 0 && one) {
        address = a1;
    }
    if (natural && ou == 0) {
        address = (address + 1) % 256;
    }
    if (natural && ou == 1 && lu == 0) {
        address = a1;
    }
    // LU 1 to 3 selects a condition. For 4 to 7 no rule below applies, so a forced word, or a
    // natural one with bit 25 set, leaves the address where it is and is executed again.
    if (lu >= 1 && lu <= 3) {
        const bool x = Evaluate(lu);
        ++depth.conditionsTested;
        if (x) {
            ++depth.conditionsTrue;
            if (two) {
                address = a2;
            }
            // Placed after the two-address rule, so it wins when both forms are offered. The
            // one-address form branches between neighbours: with Address 1 at 20, a true condition
            // leads to 21 and a false one to 20.
            if (one) {
                address = (a1 + 1) % 256;
            }
            if (natural && ou == 1) {
                address = a1;
            }
        } else {
            if (two) {
                address = a1;
            }
            if (one) {
                address = a1;
            }
            if (natural && ou == 1) {
                // Here address is still that of the executed word, since the earlier rules need LU
                // or bit 25 to be 0. A false condition at 40 goes on to 41, a true one to Address
                // 1.
                address = (address + 1) % 256;
            }
        }
    }
    microAddress = address;
}

// 0 end address, 1 stopped, 2 endless loop, 3 invalid command.
int Model::RunAutomatic() {
    // Clears what an earlier stop left behind; otherwise the run would end after its first step.
    // The run starts from the present microAddress, not from 0.
    stopFlag = false;
    int count = 0;
    int outcome = 2;
    runInProgress_ = true;
    for (;;) {
        ShowWord(micro[static_cast<std::size_t>(microAddress)]);
        const Row* row = Lookup(moValueText);
        if (row == nullptr) {
            outcome = 3;
            break;
        }
        CountStep(row->mnemonic);
        ExecuteMicroOp(row->mnemonic);
        Show(Entry::Edit1, microAddress);
        RefreshDecimalViews();
        NextAddress();
        ++count;
        // Tested before the end address and the stop, so outcome 2 wins on step 254. Plain natural
        // steps from address 1 reach 255 on exactly that step and count as a loop; from address 2
        // they need 253 steps and end with outcome 0.
        if (count == 254) {
            stopFlag = true;
            outcome = 2;
            break;
        }
        if (microAddress == 255) {
            outcome = 0;
            break;
        }
        if (stopFlag) {
            outcome = 1;
            break;
        }
    }
    runInProgress_ = false;
    ++depth.outcomes[static_cast<std::size_t>(outcome)];
    lastOutcome = outcome;
    return outcome;
}

// --- Modes and stepping --------------------------------------------------------------------

void Model::ModeBoxRule(Control box) {
    const auto set = [this](std::initializer_list<Control> controls, bool on) {
        for (Control c : controls) {
            enabled[At(c)] = on;
        }
    };
    // Each box disables its counterpart while ticked and frees it when unticked. Unticking zap or
    // vjp also turns off the stepping controls listed for it, so a step needs one of the two
    // boxes.
    switch (box) {
    case Control::zap:
        if (zapTicked) {
            set({Control::takt, Control::rew, Control::ff, Control::nah}, true);
            set({Control::vjp, Control::auto_}, false);
        } else {
            set({Control::vjp}, true);
            set({Control::nah, Control::takt, Control::rew, Control::ff}, false);
        }
        return;
    case Control::vjp:
        if (vjpTicked) {
            set({Control::sb, Control::takt, Control::auto_}, true);
            set({Control::zap, Control::rew, Control::ff}, false);
        } else {
            set({Control::zap}, true);
            set({Control::sb, Control::takt, Control::auto_}, false);
        }
        return;
    case Control::mk0:
        enabled[At(Control::op)] = !mk0Ticked;
        return;
    case Control::op:
        enabled[At(Control::mk0)] = !opTicked;
        return;
    default:
        return;
    }
}

// Address may be 32 here, one past the last cell that data entry fills, because Forward steps that
// far.
void Model::LoadMemoryCell(int address) {
    dataInput = mainMemory[static_cast<std::size_t>(address)];
    // SetText parses the text back into dataInput, which leaves the same cells; the assignment
    // above is needed because the text is made from them.
    SetText(Entry::Edit30, Binary(dataInput));
    Show(Entry::Edit13, Value(dataInput));
}

void Model::Forward() {
    if (opTicked) {
        if (dataEntryAddress != 32) {
            dataEntryAddress = dataEntryAddress + 1;
        }
        Show(Entry::Edit7, dataEntryAddress);
        LoadMemoryCell(dataEntryAddress);
    }
    if (mk0Ticked) {
        // At the last address the current word is left untouched. Anywhere else the word loaded
        // below replaces the one on the panel, so edits not yet written by a tick are lost.
        if (microAddress == 255) {
            return;
        }
        microAddress = microAddress + 1;
        Show(Entry::Edit1, microAddress);
        ShowWord(micro[static_cast<std::size_t>(microAddress)]);
    }
}

void Model::Back() {
    if (opTicked) {
        if (dataEntryAddress != 0) {
            dataEntryAddress = dataEntryAddress - 1;
        }
        Show(Entry::Edit7, dataEntryAddress);
        LoadMemoryCell(dataEntryAddress);
    }
    if (mk0Ticked) {
        // At 0 the address stays, but word 0 is loaded again, which also replaces unwritten edits.
        if (microAddress != 0) {
            microAddress = microAddress - 1;
        }
        Show(Entry::Edit1, microAddress);
        ShowWord(micro[static_cast<std::size_t>(microAddress)]);
    }
}

// Zeroes the word being edited and the address of the ticked target. Registers, stored words and
// main memory are kept.
void Model::InitialSetting() {
    SetText(Entry::Edit34, U"0");
    SetText(Entry::Edit24, U"000000");
    SetText(Entry::Edit31, U"000");
    SetText(Entry::Edit32, U"00000000");
    SetText(Entry::Edit33, U"00000000");
    if (mk0Ticked) {
        microAddress = 0;
        Show(Entry::Edit1, 0);
    }
    if (opTicked) {
        dataEntryAddress = 0;
        Show(Entry::Edit7, 0);
        Show(Entry::Edit13, 0);
    }
}

// Clears the current word and the registers. The stored microprogram, main memory, constants and
// data entry address are not touched.
void Model::Reset() {
    SetText(Entry::Edit24, U"000000");
    SetText(Entry::Edit34, U"0");
    SetText(Entry::Edit31, U"000");
    SetText(Entry::Edit32, U"00000000");
    SetText(Entry::Edit33, U"00000000");
    // Makes single steps possible again after a stop operation has disabled them.
    enabled[At(Control::takt)] = true;
    rgA = Cells8{};
    rgB = Cells8{};
    rgC = Cells8{};
    ct1 = Cells5{};
    ct2 = Cells5{};
    if (mk0Ticked) {
        microAddress = 0;
        Show(Entry::Edit1, 0);
    }
    // The decimal views follow the cleared registers whatever the step target, so that they
    // never show a value the registers no longer hold.
    RefreshDecimalViews();
}

// --- Windows -------------------------------------------------------------------------------

void Model::Open(Window window) {
    windowOpen[At(window)] = true;
    // Counts each request, even if the window is open already.
    ++openCount[At(window)];
}

void Model::WindowButton(Window window) {
    // A button or close event for a window that is not open is ignored, so it cannot enable the
    // main window or run Accept.
    if (!windowOpen[At(window)]) {
        return;
    }
    switch (window) {
    case Window::TForm4:
        // Must come before the texts are copied, since it rebuilds the three formulas from the
        // designer boxes.
        Accept();
        texts[At(Entry::Edit14)] = FromUtf8(formula[0]);
        texts[At(Entry::Edit15)] = FromUtf8(formula[1]);
        texts[At(Entry::Edit16)] = FromUtf8(formula[2]);
        mainEnabled = true;
        break;
    case Window::TForm5:
    case Window::TForm6:
    case Window::SaveQuestion: // its Escape: "Отмена"
        mainEnabled = true;
        break;
    case Window::TForm2:
    case Window::TForm3:
    case Window::TForm7:
    case Window::TForm8:
    case Window::TForm9:
    case Window::TForm10:
    case Window::TForm11:
        break;
    }
    windowOpen[At(window)] = false;
}

// Replaces both forms of each condition: terms, which Evaluate reads, and the formula text shown
// on the panel.
void Model::Accept() {
    for (std::size_t x = 0; x < 3; ++x) {
        terms[x].clear();
        int position = 0;
        for (const GridRow& row : kGridRows) {
            // The position keeps running across the rows, so it matches the flat box index: A has
            // 0 to 7, B 8 to 15, C 16 to 23, and CT1 begins at 24. Box 9 is therefore cell 2 of B.
            for (int cell = 1; cell <= row.cells; ++cell, ++position) {
                if (designer[x][static_cast<std::size_t>(position)]) {
                    terms[x].emplace_back(row.source, cell);
                }
            }
        }
        std::string text;
        for (const auto& [source, cell] : terms[x]) {
            if (!text.empty()) {
                text += "&";
            }
            text += kGridRows[static_cast<std::size_t>(source - 1)].name;
            // Terms count cells from 1, the text from 0, so box 9 appears as B[1]. Several terms
            // are joined with &, as in A[0]&B[1].
            text += "[" + std::to_string(cell - 1) + "]";
        }
        formula[x] = text;
    }
}

void Model::BuildListing() {
    listing.clear();
    listingBuilt = true;
    // Stops at 254, as no word is ever written at the end address.
    for (int k = 0; k <= 254; ++k) {
        const Word& word = micro[static_cast<std::size_t>(k)];
        std::string line = std::to_string(k);
        // Pads the address to three characters so that the columns line up. An empty word at 7
        // gives the 7, three spaces, 000000, three spaces, NOP and two trailing spaces.
        if (k < 10) {
            line += "  ";
        } else if (k < 100) {
            line += " ";
        }
        line += " ";
        for (char32_t c : FieldBinary(word, kMo)) {
            // The narrowing loses nothing, because FieldBinary returns only the characters 0 and
            // 1.
            line += static_cast<char>(c);
        }
        const Row* row = Lookup(std::to_string(FieldValue(word, kMo)));
        line += "   ";
        line += row != nullptr ? row->mnemonic
                               : "\u041E\u0448\u0438\u0431\u043A\u0430 \u0432 \u041C\u041A";
        line += "  ";
        const int lu = FieldValue(word, kLu);
        // LU 0 adds nothing to the line. The values 4 to 7 select no condition and get a message
        // instead of an X number.
        if (lu >= 1 && lu <= 3) {
            line += "\u041B\u0423 X" + std::to_string(lu);
        } else if (lu >= 4) {
            line += "\u041E\u0448\u0438\u0431\u043A\u0430 \u0432 \u041B\u0423";
        }
        listing.push_back(line);
    }
}

} // namespace wb::reference
