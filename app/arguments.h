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

// The arguments as the program got them, before Qt starts: only Help and Version, which need
// no display and win over everything else; Run for anything else. Qt's own options are still
// among them and are passed over.
Arguments ParseEarly(const QStringList& arguments);

// Why the program stops when its windows have no display: the arguments' refusal where they
// are wrong (Qt's own options passed over), as with a display; else that there is none, the
// trial command naming the program as it was started (the first argument), which may be a path
// into a build.
Arguments NoDisplay(const QStringList& arguments);

// Reads the arguments left after Qt took its own options (-platform, -style, …).
Arguments ParseArguments(const QStringList& arguments);

} // namespace wbapp
