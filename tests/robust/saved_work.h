#pragma once

#include "reference_model.h"
#include "work_file.h"

#include <cstddef>
#include <optional>
#include <string>

namespace wb::robust {

// A session saves its work and opens the file again after every this many events: at this rate
// the saves take about a tenth of a batch's time in the sanitizers' build.
inline constexpr std::size_t kSaveEvery = 1000;

inline bool SaveDue(std::size_t eventIndex) {
    return (eventIndex + 1) % kSaveEvery == 0;
}

// The work as the model holds it, built from the model's cells alone.
Work ModelWork(const reference::Model& model);

// Saves the workbench's work as a file, on the basis of the file saved last (a new file the
// first time), reads the file back and opens it into a workbench just started: the work read and
// the work opened must both be the model's, and saving what was read on itself must give the
// same bytes. Empty when all hold; basis becomes the file read.
std::string SaveAndReopen(const Workbench& bench, const reference::Model& model,
                          std::optional<WorkFile>& basis);

} // namespace wb::robust
