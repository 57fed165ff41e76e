#pragma once

#include "json_writer.h"
#include "story.h"
#include "workbench.h"

#include <string>
#include <string_view>

namespace wb {

// Everything the windows show, as one JSON object for the page to render:
//
//     {"entries":{"Edit1":{"text":"0","shown":true},…},
//      "controls":{"takt":{"enabled":true,"ticked":false},…},
//      "groups":{"Ou":true,"Mo":true,"Lu":true,"Address1":true,"Address2":true},
//      "windows":{"TForm2":{"open":false,"openCount":0},…},
//      "mainEnabled":true,"windowHoldingMain":null,"exitRequested":false,"saveQuestion":"",
//      "listing":["…",…],"designer":[[false,…44],[…],[…]],"workDiffers":false,
//      "story":{"canUndo":false,"canRedo":false,"marking":true,"marked":["Edit1",…],
//               "trace":{"start":0,"end":0,"lines":0}}}
//
// Names are the desktop's control names; texts are UTF-8 as they are (JSON escapes only what
// JSON must). workDiffers: whether the work differs from the file it was opened from or saved to.
// "windows" holds every secondary window, the trace (TForm8) and the self-check (TForm9) among
// them; "marked" lists the views the last step changed while marking is on; "trace" is the span
// of the story's lines the present trace is, lines its length, rows the trace window's rows
// (TraceRowsJson gives their texts) and widest the characters of the longest row there can be.
struct StoryShown {
    const Story& story;
    bool marking = true;
};

// The trace window's rows from from on, count of them at most (and never more than kMaxRows), as
// the window shows them: a JSON array of strings.
inline constexpr std::size_t kMaxRows = 100'000;
std::string TraceRowsJson(const Story& story, std::size_t from, std::size_t count);
std::string PanelJson(const Workbench& bench, bool workDiffers, StoryShown story);

// What "Схема" (TForm11) shows for the step the story shows (ShownStep): how it looks, the line in
// words, the lit elements with their parts in the step, and each block's value by its name:
//
//     {"look":"data","line":"RG A + RG B → RG A; …","lit":[["RgA","written","записывается"],…],
//      "values":{"RgA":"00000101 (5)",…},"names":{"RgA":"RG A: 00000101 (5)",…}}
std::string DiagramStateJson(const Workbench& bench, const Story& story);

} // namespace wb
