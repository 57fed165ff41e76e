#pragma once

#include <QString>
#include <QStringList>

namespace wbapp {

// What the command line asks of the workbench.
enum class Request { Run, Help, Version, Refuse, NoDisplay };

struct Arguments {
    Request request = Request::Run;
    // The work to open at start-up; empty for none.
    QString file;
    // What Help and Version print on standard output, or why the program stops.
    QString text;
};

// Whether this session has no display for the windows: no X or Wayland display and no platform
// chosen through Qt's option or variable. Read before Qt starts, since starting Qt without a
// display ends the program with a message that blames the install.
bool DisplayMissing(int argc, const char* const* argv);

// Reads the arguments left after Qt took its own options (-platform, -style, …).
Arguments ParseArguments(const QStringList& arguments, bool displayMissing);

} // namespace wbapp
