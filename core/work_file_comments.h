#pragma once

// A workbench file's comments: the comment the writer generates for a word it writes anew;
// a kept statement's own comment is read by OwnComment (work_file.h, defined here).

#include "micro_instruction.h"
#include "work.h"

#include <string>

namespace wb::work_file {

// What a word does: its microoperation and, unless it simply goes on to the next address under
// natural addressing, where it goes.
std::string WordComment(MicroInstruction word, unsigned address, WorkAddressing addressing);

} // namespace wb::work_file
