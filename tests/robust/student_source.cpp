#include "student_source.h"

#include "tick.h"
#include "user_events.h"

#include <vector>

namespace wb::robust {

namespace {

// One word of a composed microprogram, by its field values.
struct Composed {
    unsigned ou = 0, mo = 0, lu = 0, a1 = 0, a2 = 0;
};

// What a word of the program does, before it is laid out in an addressing type's format.
struct Step {
    enum class Kind { Operation, Branch, Jump, Stay } kind = Kind::Operation;
    unsigned mo = 0;
    unsigned condition = 0; // 1..3 for a branch: true skips the next word
    unsigned target = 0;    // for a jump
};

Control Partner(Control box) {
    switch (box) {
    case Control::zap:
        return Control::vjp;
    case Control::vjp:
        return Control::zap;
    case Control::mk0:
        return Control::op;
    case Control::op:
        return Control::mk0;
    default:
        return box;
    }
}

bool TickedIn(const Workbench& bench, Control control) {
    return ViewOf(bench, control).ticked;
}

// The microoperations of a loop's body, weighted towards those that show: the memory
// operations, the counters, the arithmetic and the shifts.
unsigned BodyOperation(Choices& choices) {
    constexpr std::array<unsigned, 31> kBody{11, 11, 11, 27, 27, 27, 24, 24, 6,  8,  9,
                                             10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 1,  2,  3,  5,  23, 14, 16, 0};
    if (choices.Below(200) == 0) {
        return 28 + choices.Below(35); // a slip: a code with no microoperation
    }
    return kBody[choices.Below(kBody.size())];
}

// A grid with the given positions ticked.
SelectionGrid Grid(std::initializer_list<int> positions) {
    SelectionGrid grid{};
    for (int p : positions) {
        grid[static_cast<std::size_t>(p)] = true;
    }
    return grid;
}

} // namespace

void StudentSource::Type(Entry entry, unsigned value, int width) {
    std::u32string text;
    for (int i = width - 1; i >= 0; --i) {
        text += ((value >> i) & 1u) != 0 ? U'1' : U'0';
    }
    const std::uint32_t roll = choices_.Below(100);
    if (roll < 10) {
        // Leading zeros left out: the entry reads a short text right-aligned.
        const std::size_t one = text.find(U'1');
        text = one == std::u32string::npos ? U"" : text.substr(one);
    } else if (roll < 15) {
        // A zero typed as a look-alike letter, which reads as 0 as well.
        const std::size_t zero = text.find(U'0');
        if (zero != std::u32string::npos) {
            constexpr std::array<char32_t, 3> kLookAlikes{U'\u041E', U'o', U'O'};
            text[zero] = kLookAlikes[choices_.Below(kLookAlikes.size())];
        }
    } else if (roll < 18) {
        text += U"1"; // one key too many, refused by the limit
    }
    plan_.emplace_back(PanelEvent{EditEvent{entry, Text(text.begin(), text.end())}});
}

void StudentSource::ComposeAndStore() {
    Choices& c = choices_;
    // The program, as steps: constants in, a loop counted down by CT1 with memory work in its
    // body, a tail with a branch on X2 or X3, a stop.
    std::vector<Step> steps;
    const auto op = [&steps](unsigned mo) { steps.push_back({Step::Kind::Operation, mo, 0, 0}); };
    if (addressing_ == Addressing::ForcedNone) {
        // With no rule in force only word 0 is ever performed: one that counts, shifts or
        // adds, so that how often a run repeats it shows.
        constexpr std::array<unsigned, 7> kRepeated{7, 9, 12, 14, 19, 24, 26};
        op(kRepeated[c.Below(kRepeated.size())]);
    }
    op(4); // CT1:=const
    op(1); // A:=const
    if (c.Below(2) == 0) {
        op(2);
    }
    if (c.Below(2) == 0) {
        op(3);
    }
    op(c.Below(2) == 0 ? 5 : 23);
    const auto loops = 1 + c.Below(2);
    for (std::uint32_t l = 0; l < loops; ++l) {
        const auto start = static_cast<unsigned>(steps.size());
        // Now and then a loop counted up instead, from the constant through 31 until CT1 wraps
        // to 0: short, so that its thirty-odd rounds fit in one run.
        const bool up = c.Below(3) == 0;
        const auto body = up ? c.Below(3) : 2 + c.Below(6);
        for (std::uint32_t i = 0; i < body; ++i) {
            op(BodyOperation(c));
        }
        op(up ? 7 : 26); // CT1:=CT1+1 or CT1:=CT1-1
        // X1 is CT1 = 0: true leaves the loop, false goes on to the jump back.
        steps.push_back({Step::Kind::Branch, c.Below(3) == 0 ? BodyOperation(c) : 0, 1, 0});
        steps.push_back({Step::Kind::Jump, 0, 0, start});
        if (up) {
            op(26); // from the wrapped 0 down to 15, in the same run
        }
        if (l + 1 < loops) {
            op(4);
        }
    }
    const auto tail = c.Below(5);
    for (std::uint32_t i = 0; i < tail; ++i) {
        if (c.Below(3) == 0) {
            steps.push_back({Step::Kind::Branch, BodyOperation(c), 2 + c.Below(2), 0});
        }
        // After the loops CT1 is free again.
        op(c.Below(4) == 0 ? (c.Below(2) == 0 ? 7u : 25u) : BodyOperation(c));
    }
    if (c.Below(40) == 0) {
        steps.push_back({Step::Kind::Stay, BodyOperation(c), 0, 0});
    }
    if (c.Below(5) != 0) {
        op(63);
    } // else the program runs on into blank words, towards address 255

    // Laid out in the format of the addressing type: a branch's true case skips one word.
    std::vector<Composed> words;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const auto next = static_cast<unsigned>(i + 1) & 255u;
        const auto skip = static_cast<unsigned>(i + 2) & 255u;
        Composed w;
        w.mo = s.mo;
        switch (addressing_) {
        case Addressing::Natural:
            switch (s.kind) {
            case Step::Kind::Operation:
                break;
            case Step::Kind::Branch:
                w = {1, s.mo, s.condition, skip, 0};
                break;
            case Step::Kind::Jump:
                w = {1, s.mo, 0, s.target, 0};
                break;
            case Step::Kind::Stay:
                w = {1, s.mo, 4 + c.Below(4), 0, 0};
                break;
            }
            break;
        case Addressing::ForcedTwo:
        case Addressing::ForcedOne:
        case Addressing::ForcedNone:
            switch (s.kind) {
            case Step::Kind::Operation:
                w.a1 = next;
                break;
            case Step::Kind::Branch:
                w.lu = s.condition;
                w.a1 = next; // false; with one address true is a1 + 1
                w.a2 = addressing_ == Addressing::ForcedTwo ? skip : 0;
                break;
            case Step::Kind::Jump:
                w.a1 = s.target;
                break;
            case Step::Kind::Stay:
                w.lu = 4 + c.Below(4);
                break;
            }
            break;
        }
        words.push_back(w);
    }

    plan_.emplace_back(BoxGoal{Control::vjp, false});
    plan_.emplace_back(BoxGoal{Control::zap, true});
    plan_.emplace_back(BoxGoal{Control::op, false});
    plan_.emplace_back(BoxGoal{Control::mk0, true});
    plan_.emplace_back(AddressingGoal{addressing_});
    plan_.emplace_back(PanelEvent{ClickEvent{Control::nah}});
    for (const Composed& w : words) {
        if (addressing_ == Addressing::Natural) {
            Type(Entry::Edit34, 0, 1);
            Type(Entry::Edit24, w.mo, 6);
            if (w.ou == 1) {
                Type(Entry::Edit34, 1, 1);
                Type(Entry::Edit31, w.lu, 3);
                Type(Entry::Edit32, w.a1, 8);
            }
        } else {
            Type(Entry::Edit24, w.mo, 6);
            Type(Entry::Edit31, w.lu, 3);
            Type(Entry::Edit32, w.a1, 8);
            if (addressing_ == Addressing::ForcedTwo) {
                Type(Entry::Edit33, w.a2, 8);
            }
        }
        plan_.emplace_back(PanelEvent{ClickEvent{Control::takt}});
    }
    if (c.Below(4) == 0) {
        // A look back over what was stored.
        for (std::uint32_t i = c.Below(6); i > 0; --i) {
            plan_.emplace_back(
                PanelEvent{ClickEvent{c.Below(2) == 0 ? Control::rew : Control::ff}});
        }
    }
}

void StudentSource::Run() {
    Choices& c = choices_;
    plan_.emplace_back(BoxGoal{Control::zap, false});
    plan_.emplace_back(BoxGoal{Control::op, false});
    plan_.emplace_back(BoxGoal{Control::vjp, true});
    plan_.emplace_back(BoxGoal{Control::mk0, true});
    plan_.emplace_back(PanelEvent{c.Below(2) == 0 ? PanelEvent{ClickEvent{Control::sb}}
                                                  : PanelEvent{ShortcutEvent{Shortcut::CtrlR}}});
    const std::uint32_t how = c.Below(10);
    const std::uint32_t ticks = how < 4 ? 0 : how < 8 ? 10 + c.Below(80) : 1 + c.Below(20);
    for (std::uint32_t i = 0; i < ticks; ++i) {
        plan_.emplace_back(PanelEvent{c.Below(3) == 0 ? PanelEvent{ShortcutEvent{Shortcut::CtrlT}}
                                                      : PanelEvent{ClickEvent{Control::takt}}});
    }
    if (how < 4 || how >= 8) {
        plan_.emplace_back(PanelEvent{c.Below(3) == 0 ? PanelEvent{ShortcutEvent{Shortcut::CtrlA}}
                                                      : PanelEvent{ClickEvent{Control::auto_}}});
        if (c.Below(3) == 0) {
            // Once more from where the run ended.
            plan_.emplace_back(PanelEvent{ShortcutEvent{Shortcut::CtrlA}});
        }
    }
    if (c.Below(4) == 0) {
        plan_.emplace_back(PanelEvent{ShortcutEvent{Shortcut::CtrlM}});
        plan_.emplace_back(PanelEvent{WindowButtonEvent{Window::TForm3}});
    }
}

void StudentSource::PlanLesson(const Workbench& bench) {
    Choices& c = choices_;
    constexpr std::array<Addressing, 3> kTypes{Addressing::Natural, Addressing::ForcedTwo,
                                               Addressing::ForcedOne};
    addressing_ = c.Below(2) == 0 ? Addressing::Natural : kTypes[1 + c.Below(2)];
    if (addressing_ != Addressing::Natural && c.Below(6) == 0) {
        addressing_ = Addressing::ForcedNone;
    }

    const bool noConditions = bench.panel.TextOf(Entry::Edit14).empty();
    if (noConditions || c.Below(3) == 0) {
        // X1: CT1 = 0, every CT1 bit inverted. X2: CT2 odd, CT2 even (its lowest bit
        // inverted) or one bit of the registers or of CT1. X3: one or two such bits. Each is
        // true about half or a quarter of the time.
        const auto bit = [&c] { return static_cast<int>(c.Below(24 + 5)); };
        const int ct2Low = 38;    // CT2 bit 4: CT2 odd
        const int notCt2Low = 43; // неCT2 bit 4: CT2 even
        DesignGoal goal{};
        goal.grids[0] = Grid({29, 30, 31, 32, 33});
        const unsigned x2 = c.Below(3);
        goal.grids[1] = x2 == 0 ? Grid({ct2Low}) : x2 == 1 ? Grid({notCt2Low}) : Grid({bit()});
        goal.grids[2] = c.Below(2) == 0 ? Grid({bit()}) : Grid({bit(), bit()});
        plan_.emplace_back(goal);
    }
    Type(Entry::Edit28, 1 + c.Below(6), 5);
    if (c.Below(2) == 0) {
        Type(Entry::Edit25, c.Below(256), 8);
        Type(Entry::Edit26, c.Below(256), 8);
        Type(Entry::Edit27, c.Below(256), 8);
        Type(Entry::Edit29, c.Below(32), 5);
    }
    if (c.Below(2) == 0) {
        plan_.emplace_back(BoxGoal{Control::vjp, false});
        plan_.emplace_back(BoxGoal{Control::zap, true});
        plan_.emplace_back(BoxGoal{Control::mk0, false});
        plan_.emplace_back(BoxGoal{Control::op, true});
        plan_.emplace_back(PanelEvent{ClickEvent{Control::nah}});
        for (std::uint32_t i = 4 + c.Below(12); i > 0; --i) {
            Type(Entry::Edit30, c.Below(256), 8);
            plan_.emplace_back(PanelEvent{ClickEvent{Control::takt}});
        }
        plan_.emplace_back(BoxGoal{Control::op, false});
    }
    ComposeAndStore();
    for (std::uint32_t runs = 1 + c.Below(3); runs > 0; --runs) {
        Run();
    }
}

PanelEvent StudentSource::Next(const Workbench& bench) {
    const Panel& panel = bench.panel;
    for (int guard = 0; guard < 64; ++guard) {
        // The error windows are answered at once; the designer when no design is under way.
        for (Window window : {Window::TForm5, Window::TForm6}) {
            if (panel.IsOpen(window)) {
                return WindowButtonEvent{window};
            }
        }
        if (panel.IsOpen(Window::TForm4) &&
            (plan_.empty() || !std::holds_alternative<DesignGoal>(plan_.front()))) {
            return WindowButtonEvent{Window::TForm4};
        }
        if (choices_.Below(200) == 0) {
            return NextEvent(choices_, bench); // a slip
        }
        if (plan_.empty()) {
            PlanLesson(bench);
        }
        Item& item = plan_.front();
        if (const auto* event = std::get_if<PanelEvent>(&item)) {
            PanelEvent next = *event;
            plan_.pop_front();
            attempts_ = 0;
            return next;
        }
        if (++attempts_ > 200) {
            plan_.pop_front(); // a goal that cannot be reached from here
            attempts_ = 0;
            continue;
        }
        if (const auto* box = std::get_if<BoxGoal>(&item)) {
            if (TickedIn(bench, box->box) != box->ticked) {
                const Control partner = Partner(box->box);
                if (box->ticked && TickedIn(bench, partner)) {
                    return ClickEvent{partner};
                }
                return ClickEvent{box->box};
            }
        } else if (const auto* goal = std::get_if<AddressingGoal>(&item)) {
            const bool forced = TickedIn(bench, Control::prinud);
            switch (goal->type) {
            case Addressing::Natural:
                if (!TickedIn(bench, Control::est)) {
                    return ClickEvent{Control::est};
                }
                break;
            case Addressing::ForcedTwo:
                if (!forced) {
                    return ClickEvent{Control::prinud};
                }
                if (TickedIn(bench, Control::one)) {
                    return ClickEvent{Control::one};
                }
                if (!TickedIn(bench, Control::two)) {
                    return ClickEvent{Control::two};
                }
                break;
            case Addressing::ForcedOne:
                if (!forced) {
                    return ClickEvent{Control::prinud};
                }
                if (TickedIn(bench, Control::two)) {
                    return ClickEvent{Control::two};
                }
                if (!TickedIn(bench, Control::one)) {
                    return ClickEvent{Control::one};
                }
                break;
            case Addressing::ForcedNone: {
                // Forced with one address, then Shift+F2 ticks "с двумя адресами" beside it and
                // withdraws the one-address rule, and Shift+F3 withdraws the other.
                const AddressRules rules = RulesOf(bench.machine.addressing);
                if (!forced) {
                    return ClickEvent{Control::prinud};
                }
                if (!rules.one && !rules.two) {
                    break;
                }
                if (TickedIn(bench, Control::one) && TickedIn(bench, Control::two)) {
                    return ShortcutEvent{rules.two ? Shortcut::ShiftF3 : Shortcut::ShiftF4};
                }
                if (TickedIn(bench, Control::one)) {
                    return ShortcutEvent{Shortcut::ShiftF2};
                }
                return ClickEvent{TickedIn(bench, Control::two) ? Control::two : Control::one};
            }
            }
        } else if (const auto* design = std::get_if<DesignGoal>(&item)) {
            if (!panel.IsOpen(Window::TForm4)) {
                return choices_.Below(2) == 0 ? PanelEvent{ClickEvent{Control::SpeedButton3}}
                                              : PanelEvent{ShortcutEvent{Shortcut::CtrlL}};
            }
            for (int x = 0; x < kConditionCount; ++x) {
                for (int p = 0; p < kGridPositions; ++p) {
                    const auto xi = static_cast<std::size_t>(x);
                    const auto pi = static_cast<std::size_t>(p);
                    if (panel.designer[xi][pi] != design->grids[xi][pi]) {
                        return DesignerBoxEvent{x, p};
                    }
                }
            }
            plan_.pop_front();
            attempts_ = 0;
            return WindowButtonEvent{Window::TForm4};
        }
        plan_.pop_front();
        attempts_ = 0;
    }
    return ShortcutEvent{Shortcut::CtrlT};
}

} // namespace wb::robust
