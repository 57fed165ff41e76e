// Prints the layout tables (`layout`) or the windows' accessible names (`names`) as JSON.
#include "accessible_names.h"
#include "window_layout.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    // Any count but one argument falls to the usage message and exit status 2.
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what != "layout" && what != "names") {
        std::fputs("usage: workbench-layout-json layout|names\n", stderr);
        return 2;
    }
    const std::string json =
        what == "layout" ? wblayout::LayoutJson() : wblayout::AccessibleNamesJson();
    // fwrite may only fill the buffer, so the flush is checked too: a full disk can show up there
    // first. Either failure gives a nonzero status.
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout)) {
        std::fputs("workbench-layout-json: cannot write the standard output\n", stderr);
        return 2;
    }
    return 0;
}
