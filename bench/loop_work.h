#pragma once

// A work file of four words looping under forced one-address addressing: a register, a counter
// and a memory cell change at every turn, a memory read among them.
namespace wbbench {

inline constexpr const char* kLoopWork = "format microprogram-workbench 1\n"
                                         "addressing forced one\n"
                                         "constant B 00000001\n"
                                         "word 0 0 000010 000 00000001 00000000\n"
                                         "word 1 0 001110 000 00000010 00000000\n"
                                         "word 2 0 001011 000 00000011 00000000\n"
                                         "word 3 0 000111 000 00000001 00000000\n";

} // namespace wbbench
