#pragma once

namespace wbui {

// Registers the faces built into the program (Liberation Sans regular and bold, Liberation Mono),
// so that the fixed layout looks the same whatever fonts the machine has. Call once, after the
// application object exists and before the first window.
void RegisterFaces();

} // namespace wbui
