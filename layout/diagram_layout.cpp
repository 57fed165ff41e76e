// The diagram's blocks and wires. The operational unit stands on the left: the constants over the
// registers and counters, the functions under them, the main memory at the bottom; the wires
// between the registers and the functions run in a channel of their own level each. The control
// unit stands on the right, from the microprogram memory down to "Адрес микрокоманды".
#include "diagram_layout.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace wblayout {

namespace {

using V = wb::ShownValue;

// The operational unit's columns: the constants and registers stand over each other.
constexpr std::array<int, 5> kColumn{18, 152, 286, 420, 554};
constexpr int kColumnWidth = 120;
constexpr int kRegisterTop = 112;
constexpr int kRegisterHeight = 44;
constexpr int kRegisterBottom = kRegisterTop + kRegisterHeight;
// The functions' row and the channel of levels above it.
constexpr int kFunctionTop = 356;
constexpr int kFunctionLeft = 18;
// The step of 74 over a width of 66 leaves 8 pixels between neighbouring functions, just room for
// one wire down the middle.
constexpr int kFunctionStep = 74;
constexpr int kFunctionWidth = 66;
// The channel starts 10 pixels under the registers, which end at 156. The 30 channel wires and 4
// memory wires take one level each, from 166 to 166 + 5 × 33 = 331, above the functions' top at
// 356. A 39th level would fall on that edge.
constexpr int kChannelTop = 166;
constexpr int kChannelStep = 5;
// The gap right of function i, where a wire passes down to the memory.
constexpr int Gap(int i) {
    // Gap(0) is 18 + 66 + 4 = 88, midway between function 0, which ends at 84, and function 1,
    // which starts at 92.
    return kFunctionLeft + kFunctionStep * i + kFunctionWidth + 4;
}
// Function(8), the last one used, spans 610 to 676, inside the operational unit's right edge at
// 706.
constexpr Rect Function(int i) {
    return {kFunctionLeft + kFunctionStep * i, kFunctionTop, kFunctionWidth, 52};
}

// The table is built on the first call and kept, so references into it stay valid. It stands apart
// from DiagramLayout because Wires needs the blocks while the diagram is still being initialised.
const std::vector<DiagramBlock>& Blocks() {
    // A block's name is its key: the wire tables, BlockNamed and FindBlock match it letter for
    // letter, so a renamed block must be renamed in the wire tables too.
    static const std::vector<DiagramBlock> blocks{
        {"ConstA",
         "Константа RG A",
         {kColumn[0], 34, kColumnWidth, 42},
         V::ConstA,
         BlockKind::Input},
        {"ConstB",
         "Константа RG B",
         {kColumn[1], 34, kColumnWidth, 42},
         V::ConstB,
         BlockKind::Input},
        {"ConstC",
         "Константа RG C",
         {kColumn[2], 34, kColumnWidth, 42},
         V::ConstC,
         BlockKind::Input},
        {"ConstCt1",
         "Константа CT1",
         {kColumn[3], 34, kColumnWidth, 42},
         V::ConstCt1,
         BlockKind::Input},
        {"ConstCt2",
         "Константа CT2",
         {kColumn[4], 34, kColumnWidth, 42},
         V::ConstCt2,
         BlockKind::Input},
        {"RgA", "RG A", {kColumn[0], kRegisterTop, kColumnWidth, kRegisterHeight}, V::RgA},
        {"RgB", "RG B", {kColumn[1], kRegisterTop, kColumnWidth, kRegisterHeight}, V::RgB},
        {"RgC", "RG C", {kColumn[2], kRegisterTop, kColumnWidth, kRegisterHeight}, V::RgC},
        {"Ct1", "CT1", {kColumn[3], kRegisterTop, kColumnWidth, kRegisterHeight}, V::Ct1},
        {"Ct2", "CT2", {kColumn[4], kRegisterTop, kColumnWidth, kRegisterHeight}, V::Ct2},
        {"ShiftA", "Сдвиг A\nR1, L1", Function(0), V::None, BlockKind::Function},
        {"IncDec", "±1\nA−1, B+1", Function(1), V::None, BlockKind::Function},
        {"Adder", "Сумматор\nA+B, A+C", Function(2), V::None, BlockKind::Function},
        {"Logic", "Логика\n(+), v", Function(3), V::None, BlockKind::Function},
        {"Copy", "Копия\nB:=A, C:=A", Function(4), V::None, BlockKind::Function},
        {"Merge", "Сборка\n01.A(5:6)", Function(5), V::None, BlockKind::Function},
        {"ShiftB", "Сдвиг B\nL1(B)\nB(2:8).B(1)", Function(6), V::None, BlockKind::Function},
        {"Counter", "Счётчики\n+1, −1", Function(7), V::None, BlockKind::Function},
        {"Clear", "Обнуление\n:=0", Function(8), V::None, BlockKind::Function},
        {"RgOp", "RGОП", {92, 452, 140, 50}, V::RgOp},
        {"MainMemory", "ОП", {270, 452, 180, 50}, V::MemoryCell},
        {"Aop", "АОП", {500, 452, 120, 50}, V::Aop},
        {"DataInput", "Данные", {270, 530, 130, 44}, V::DataInput, BlockKind::Input},
        {"DataEntryAddress",
         "Адрес ввода",
         {470, 530, 150, 44},
         V::DataEntryAddress,
         BlockKind::Input},
        {"MicroMemory", "Память микрокоманд", {740, 34, 332, 44}, V::MicroMemoryWord},
        {"Ou", "О/У", {740, 104, 44, 44}, V::Ou},
        {"Mo", "Поле МО", {792, 104, 280, 44}, V::Mo},
        {"Decoder", "Дешифратор МО", {792, 168, 280, 40}, V::Signal, BlockKind::Function},
        {"Lu", "ЛУ", {740, 230, 92, 44}, V::Lu},
        {"Address1", "Адрес 1", {840, 230, 112, 44}, V::Address1},
        {"Address2", "Адрес 2", {960, 230, 112, 44}, V::Address2},
        {"X1", "X1", {740, 296, 200, 34}, V::X1, BlockKind::Function},
        {"X2", "X2", {740, 336, 200, 34}, V::X2, BlockKind::Function},
        {"X3", "X3", {740, 376, 200, 34}, V::X3, BlockKind::Function},
        {"Addressing", "Выбор адреса", {740, 424, 230, 40}, V::Addressing, BlockKind::Function},
        {"NextPlus1", "+1", {740, 486, 76, 36}, V::None, BlockKind::Choice},
        {"NextA1", "Адрес 1", {822, 486, 76, 36}, V::None, BlockKind::Choice},
        {"NextA1Plus1", "Адрес 1 + 1", {904, 486, 86, 36}, V::None, BlockKind::Choice},
        {"NextA2", "Адрес 2", {996, 486, 76, 36}, V::None, BlockKind::Choice},
        {"MicroAddress", "Адрес микрокоманды", {740, 546, 332, 40}, V::MicroAddress},
    };
    return blocks;
}

// A wire between a register or counter and a function, through the channel: from one's edge
// down (or up) to its level, across, and on to the other's edge.
struct ChannelWire {
    std::string_view from;
    std::string_view to;
};
// Each row joins one block that IsRegister knows with one function, and its order gives the
// direction of the wire. The order of the rows also settles ties when ports and levels are sorted,
// so moving a row can shift wires in the drawing.
constexpr std::array kChannelWires{
    ChannelWire{"RgA", "ShiftA"},  ChannelWire{"ShiftA", "RgA"},  ChannelWire{"RgA", "IncDec"},
    ChannelWire{"RgB", "IncDec"},  ChannelWire{"IncDec", "RgA"},  ChannelWire{"IncDec", "RgB"},
    ChannelWire{"RgA", "Adder"},   ChannelWire{"RgB", "Adder"},   ChannelWire{"RgC", "Adder"},
    ChannelWire{"Adder", "RgA"},   ChannelWire{"RgA", "Logic"},   ChannelWire{"RgB", "Logic"},
    ChannelWire{"RgC", "Logic"},   ChannelWire{"Logic", "RgA"},   ChannelWire{"Logic", "RgB"},
    ChannelWire{"RgA", "Copy"},    ChannelWire{"Copy", "RgB"},    ChannelWire{"Copy", "RgC"},
    ChannelWire{"RgA", "Merge"},   ChannelWire{"RgB", "Merge"},   ChannelWire{"Merge", "RgB"},
    ChannelWire{"RgB", "ShiftB"},  ChannelWire{"ShiftB", "RgB"},  ChannelWire{"Ct1", "Counter"},
    ChannelWire{"Ct2", "Counter"}, ChannelWire{"Counter", "Ct1"}, ChannelWire{"Counter", "Ct2"},
    ChannelWire{"Clear", "RgA"},   ChannelWire{"Clear", "Ct1"},   ChannelWire{"Clear", "Ct2"},
};

// A wire from a register or counter that crosses the channel on its way to the memory, down
// the gap at x, then along the rest of its route.
struct MemoryWire {
    std::string_view from;
    std::string_view to;
    bool up; // drawn from the memory's end: the register is its end
    // The x at which the wire leaves its level. It also stands for the missing function end when
    // ports and levels are chosen.
    int gapX;
    // Listed in drawing order. For a wire going down the first point lies at gapX, for one going
    // up the last does, so the stretch through the gap is vertical.
    std::array<Point, 3> rest;
    // How many points of rest count; the others are filler.
    int restPoints;
};
constexpr std::array kMemoryWires{
    MemoryWire{"RgA", "RgOp", false, Gap(0), {{{Gap(0), 436}, {120, 436}, {120, 452}}}, 3},
    MemoryWire{"RgOp", "RgB", true, Gap(1), {{{200, 452}, {200, 442}, {Gap(1), 442}}}, 3},
    MemoryWire{"Ct1", "Aop", false, Gap(6), {{{Gap(6), 452}}}, 1},
    MemoryWire{"Ct2", "Aop", false, Gap(7), {{{Gap(7), 452}}}, 1},
};

// A wire whose whole route is written out by hand, in the diagram's own coordinates and in the
// direction from its source to its target.
struct FixedWire {
    std::string_view name; // empty: from-to
    std::string_view from;
    std::string_view to;
    std::array<Point, 6> route;
    // Only this many leading points are drawn; the array's size of 6 is set by the longest route,
    // Address1 to NextA1.
    int points;
};
// The constants' bottom edge, their top of 34 plus their height of 42. It must change together
// with those blocks.
constexpr int kConstBottom = 76;
// Middle(0) is 18 + 120 / 2 = 78. A constant and its register share a column, so one straight line
// joins them.
constexpr int Middle(int column) {
    return kColumn[static_cast<std::size_t>(column)] + kColumnWidth / 2;
}
// These points do not follow the blocks: moving a block means moving its wires' ends here. RgOp,
// for example, ends at 92 + 140 = 232, where its wire to MainMemory at 270 begins. "Signals" ends
// at a unit and not a block, which works because fixed routes never look a block up.
constexpr std::array kFixedWires{
    FixedWire{"", "ConstA", "RgA", {{{Middle(0), kConstBottom}, {Middle(0), kRegisterTop}}}, 2},
    FixedWire{"", "ConstB", "RgB", {{{Middle(1), kConstBottom}, {Middle(1), kRegisterTop}}}, 2},
    FixedWire{"", "ConstC", "RgC", {{{Middle(2), kConstBottom}, {Middle(2), kRegisterTop}}}, 2},
    FixedWire{"", "ConstCt1", "Ct1", {{{Middle(3), kConstBottom}, {Middle(3), kRegisterTop}}}, 2},
    FixedWire{"", "ConstCt2", "Ct2", {{{Middle(4), kConstBottom}, {Middle(4), kRegisterTop}}}, 2},
    FixedWire{"", "RgOp", "MainMemory", {{{232, 470}, {270, 470}}}, 2},
    FixedWire{"", "MainMemory", "RgOp", {{{270, 486}, {232, 486}}}, 2},
    FixedWire{"", "Aop", "MainMemory", {{{500, 477}, {450, 477}}}, 2},
    FixedWire{"", "DataInput", "MainMemory", {{{335, 530}, {335, 502}}}, 2},
    FixedWire{"", "DataEntryAddress", "MainMemory", {{{470, 552}, {430, 552}, {430, 502}}}, 3},
    // The control unit.
    FixedWire{
        "", "MicroAddress", "MicroMemory", {{{1072, 566}, {1082, 566}, {1082, 56}, {1072, 56}}}, 4},
    FixedWire{"", "MicroMemory", "Mo", {{{900, 78}, {900, 104}}}, 2},
    FixedWire{"", "Mo", "MicroMemory", {{{1040, 104}, {1040, 78}}}, 2},
    FixedWire{"", "Mo", "Decoder", {{{932, 148}, {932, 168}}}, 2},
    // The decoder's control signals to the operational unit's functions, along under their row.
    FixedWire{"Signals",
              "Decoder",
              "OperationalUnit",
              {{{792, 188}, {710, 188}, {710, 420}, {30, 420}}},
              4},
    FixedWire{"", "Lu", "X1", {{{760, 274}, {760, 296}}}, 2},
    FixedWire{"", "Lu", "X2", {{{750, 274}, {750, 284}, {730, 284}, {730, 353}, {740, 353}}}, 5},
    FixedWire{"", "Lu", "X3", {{{744, 274}, {744, 280}, {724, 280}, {724, 393}, {740, 393}}}, 5},
    FixedWire{"", "X1", "Addressing", {{{940, 313}, {950, 313}, {950, 424}}}, 3},
    FixedWire{"", "X2", "Addressing", {{{940, 353}, {958, 353}, {958, 424}}}, 3},
    FixedWire{"", "X3", "Addressing", {{{940, 393}, {966, 393}, {966, 424}}}, 3},
    FixedWire{"",
              "Address1",
              "NextA1",
              {{{930, 274}, {930, 288}, {976, 288}, {976, 478}, {860, 478}, {860, 486}}},
              6},
    FixedWire{"", "Address1", "NextA1Plus1", {{{944, 274}, {944, 282}, {986, 282}, {986, 486}}}, 4},
    FixedWire{"", "Address2", "NextA2", {{{1030, 274}, {1030, 486}}}, 2},
    FixedWire{"", "Addressing", "NextPlus1", {{{778, 464}, {778, 486}}}, 2},
    FixedWire{"", "Addressing", "NextA1", {{{842, 464}, {842, 486}}}, 2},
    FixedWire{"", "Addressing", "NextA1Plus1", {{{930, 464}, {930, 486}}}, 2},
    FixedWire{"", "MicroAddress", "NextPlus1", {{{756, 546}, {756, 522}}}, 2},
    FixedWire{"", "NextPlus1", "MicroAddress", {{{800, 522}, {800, 546}}}, 2},
    FixedWire{"", "NextA1", "MicroAddress", {{{860, 522}, {860, 546}}}, 2},
    FixedWire{"", "NextA1Plus1", "MicroAddress", {{{947, 522}, {947, 546}}}, 2},
    FixedWire{"", "NextA2", "MicroAddress", {{{1034, 522}, {1034, 546}}}, 2},
};

std::string_view Joined(std::string_view from, std::string_view to) {
    // The names live as long as the program, in a list whose texts never move.
    static std::deque<std::string> names;
    // A deque keeps its elements in place on push_back. A vector would move the strings as it
    // grew, and a view of a short text held inside the string object would dangle. Each call adds
    // an entry, but Wires, the one caller, runs once, inside the initialisation of DiagramLayout's
    // table.
    names.push_back(std::string(from) + '-' + std::string(to));
    return names.back();
}

// Searches Blocks() and not DiagramLayout(), since it runs while the diagram is being initialised
// and calling back into that initialisation would be undefined.
const DiagramBlock& BlockNamed(std::string_view name) {
    for (const DiagramBlock& block : Blocks()) {
        if (block.name == name) {
            return block;
        }
    }
    // An unknown name gives the first block, ConstA, so a misspelt name in a wire table shows as a
    // wire end placed by that block's column and not as an error.
    return Blocks().front();
}

// The blocks whose bottom edge borders the channel. RgOp is left out because it stands under the
// functions. Wires takes a channel wire's direction from this, so a new register in that row must
// be added here.
bool IsRegister(std::string_view name) {
    return name == "RgA" || name == "RgB" || name == "RgC" || name == "Ct1" || name == "Ct2";
}

// One end of a channel wire: a register's bottom edge or a function's top edge.
struct End {
    // The wire's index in the ends given to Ports, which still identifies it after the sort.
    std::size_t wire;
    std::string_view block;
    int otherX; // where the other end lies, to order the ends along the edge
};

// The x of each wire's end on each block, spread evenly along the edge in the order of where
// the other ends lie, so that the wires leaving one edge do not cross each other there.
std::vector<std::pair<int, int>> Ports(const std::vector<std::array<std::string_view, 2>>& ends,
                                       const std::vector<int>& gapX) {
    // One pair for each wire, in the order of ends: first is the x on the register, second the x
    // on the function. A memory wire's second stays 0 and is not read, because the callers take
    // its gap instead.
    std::vector<std::pair<int, int>> ports(ends.size(), {0, 0});
    const auto centre = [](std::string_view name) {
        const Rect& r = BlockNamed(name).place;
        return r.left + r.width / 2;
    };
    // Side 0 is the registers' bottom edge, side 1 the functions' top edge. The blocks of a side
    // are gathered once each, skipping the empty function name of a memory wire.
    for (int side = 0; side < 2; ++side) {
        std::vector<std::string_view> blocks;
        for (const auto& e : ends) {
            if (!e[static_cast<std::size_t>(side)].empty() &&
                std::find(blocks.begin(), blocks.end(), e[static_cast<std::size_t>(side)]) ==
                    blocks.end()) {
                blocks.push_back(e[static_cast<std::size_t>(side)]);
            }
        }
        for (std::string_view block : blocks) {
            std::vector<End> at;
            for (std::size_t w = 0; w < ends.size(); ++w) {
                if (ends[w][static_cast<std::size_t>(side)] == block) {
                    const std::string_view other = ends[w][static_cast<std::size_t>(1 - side)];
                    // The far end counts as its block's centre, because its exact port may not be
                    // set yet; a memory wire heads for its gap.
                    at.push_back({w, block, other.empty() ? gapX[w] : centre(other)});
                }
            }
            // Stable, so wires between the same two blocks keep their table order: RgA-ShiftA
            // comes before ShiftA-RgA on both edges.
            std::stable_sort(at.begin(), at.end(),
                             [](const End& a, const End& b) { return a.otherX < b.otherX; });
            const Rect& r = BlockNamed(block).place;
            const int n = static_cast<int>(at.size());
            for (int k = 0; k < n; ++k) {
                // n ends cut the edge into n + 1 parts, which keeps them off the corners. ShiftA,
                // at left 18 and width 66 with two ends, gets 18 + 66 / 3 = 40 and 18 + 132 / 3 =
                // 62. Multiplying before dividing loses less to integer rounding.
                const int x = r.left + r.width * (k + 1) / (n + 1);
                auto& port = ports[at[static_cast<std::size_t>(k)].wire];
                (side == 0 ? port.first : port.second) = x;
            }
        }
    }
    return ports;
}

// Works in three passes: collect the ends, choose a port and a level for each wire, then lay out
// the routes. ends, gapX, ports and level share one index, with the channel wires first and the
// memory wires after them.
std::vector<DiagramWire> Wires() {
    std::vector<DiagramWire> wires;
    // The ends on the channel's two edges: [register, function]; a memory wire has no function
    // end, its gap stands for it.
    std::vector<std::array<std::string_view, 2>> ends;
    std::vector<int> gapX;
    for (const ChannelWire& w : kChannelWires) {
        // A wire that starts at a function is turned round here, so that its register always comes
        // first in ends; its route is turned back below.
        const bool down = IsRegister(w.from);
        ends.push_back({down ? w.from : w.to, down ? w.to : w.from});
        // Not used for a channel wire, but it keeps gapX in step with ends.
        gapX.push_back(0);
    }
    for (const MemoryWire& w : kMemoryWires) {
        // An upward wire has its register as its target, a downward one as its source.
        ends.push_back({w.up ? w.to : w.from, {}});
        gapX.push_back(w.gapX);
    }
    const std::vector<std::pair<int, int>> ports = Ports(ends, gapX);
    // The levels: the wires with the shortest way across nearest the registers.
    std::vector<std::size_t> order(ends.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The horizontal distance the wire covers on its level, from the port on the register to the
    // port on the function or to the gap.
    const auto across = [&](std::size_t i) {
        const int to = ends[i][1].empty() ? gapX[i] : ports[i].second;
        return std::abs(to - ports[i].first);
    };
    // Equal distances keep the order of the tables, so the drawing comes out the same on each run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return across(a) < across(b); });
    std::vector<int> level(ends.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Turns the sorted order into a level by wire index. Ct2-Counter has the shortest way,
        // from 578 to 575, and gets 166; Clear-Ct2 with 9 pixels gets 171, and RgA-ShiftA, the
        // first of those with 13, gets 176.
        level[order[k]] = kChannelTop + kChannelStep * static_cast<int>(k);
    }
    for (std::size_t i = 0; i < kChannelWires.size(); ++i) {
        const ChannelWire& w = kChannelWires[i];
        const Point top{ports[i].first, kRegisterBottom};
        const Point bottom{ports[i].second, kFunctionTop};
        // Down, across and down again. RgA-ShiftA runs (27, 156), (27, 176), (40, 176), (40, 356).
        std::vector<Point> route{top, {top.x, level[i]}, {bottom.x, level[i]}, bottom};
        // The points were laid from register to function; a wire out of a function is reversed so
        // that its route starts at its source.
        if (!IsRegister(w.from)) {
            std::reverse(route.begin(), route.end());
        }
        wires.push_back({Joined(w.from, w.to), w.from, w.to, std::move(route)});
    }
    for (std::size_t m = 0; m < kMemoryWires.size(); ++m) {
        // Memory wires follow all the channel wires in the shared index.
        const std::size_t i = kChannelWires.size() + m;
        const MemoryWire& w = kMemoryWires[m];
        // The part inside the channel, from the register to the top of the gap; the table's own
        // points carry on from there.
        std::vector<Point> route{
            {ports[i].first, kRegisterBottom}, {ports[i].first, level[i]}, {w.gapX, level[i]}};
        if (w.up) {
            // Upward, the table's points come first and the channel part follows backwards.
            // RgOp-RgB runs (200, 452), (200, 442), (162, 442), (162, 196), (182, 196), (182,
            // 156).
            std::vector<Point> up(w.rest.begin(), w.rest.begin() + w.restPoints);
            up.insert(up.end(), route.rbegin(), route.rend());
            route = std::move(up);
        } else {
            route.insert(route.end(), w.rest.begin(), w.rest.begin() + w.restPoints);
        }
        wires.push_back({Joined(w.from, w.to), w.from, w.to, std::move(route)});
    }
    for (const FixedWire& w : kFixedWires) {
        // A wire without a name of its own gets one from its ends, such as "RgOp-MainMemory". The
        // route is cut to its real points, so the filler of the fixed array is not drawn.
        wires.push_back({w.name.empty() ? Joined(w.from, w.to) : w.name, w.from, w.to,
                         std::vector<Point>(w.route.begin(), w.route.begin() + w.points)});
    }
    return wires;
}

} // namespace

// Built once, on the first call, and constant from then on; callers may keep references and
// pointers into it. Nothing called during this initialisation may call DiagramLayout again.
const Diagram& DiagramLayout() {
    static const Diagram diagram{
        .width = 1092,
        .height = 600,
        .lineHeight = 44,
        .captionFont = {Face::Sans, 11, true},
        .valueFont = {Face::Fixed, 12, false},
        .colours = {.unit = Rgb(0x404040),
                    .block = Rgb(0xFFFFFF),
                    .input = Rgb(0xFFFBE6),
                    .function = Rgb(0xECECEC),
                    .choice = Rgb(0xECECEC),
                    .edge = Rgb(0x000000),
                    .wire = Rgb(0xA0A0A0),
                    .lit = Rgb(0x0B57D0),
                    .read = Rgb(0xCFE3FF),
                    .written = Rgb(0xFFD68A),
                    .way = Rgb(0xD3F0CC),
                    .stop = Rgb(0xFFC9C9),
                    .invalid = Rgb(0xFF9C9C),
                    .nop = Rgb(0xDADADA)},
        .legend = {{LitRole::Read, "читается", {18, 536, 16, 12}},
                   {LitRole::Written, "записывается", {18, 554, 16, 12}},
                   {LitRole::Way, "путь данных и адреса", {18, 572, 16, 12}}},
        .units = {{"OperationalUnit", "Операционный автомат", {6, 6, 700, 588}},
                  {"ControlUnit", "Управляющий автомат", {716, 6, 370, 588}}},
        .blocks = Blocks(),
        .wires = Wires(),
    };
    return diagram;
}

// Returns null for an unknown name, unlike BlockNamed, so the caller must check. The pointer stays
// valid for the rest of the program.
const DiagramBlock* FindBlock(std::string_view name) {
    for (const DiagramBlock& block : DiagramLayout().blocks) {
        if (block.name == name) {
            return &block;
        }
    }
    return nullptr;
}

// Looks up the final name: "RgA-ShiftA" for a joined one, but "Signals" for the decoder's wire. An
// unknown name gives null.
const DiagramWire* FindWire(std::string_view name) {
    for (const DiagramWire& wire : DiagramLayout().wires) {
        if (wire.name == name) {
            return &wire;
        }
    }
    return nullptr;
}

} // namespace wblayout
