#pragma once

#include <array>
#include <string_view>

namespace wb {

// The lines of the microoperation reference list, codes 1..27 and 63 (UTF-8): code, three
// spaces, the number in a column of four, the mnemonic. The first 16 form the left column.
inline constexpr std::array<std::string_view, 28> kReferenceLines{
    "000001   1   A(1:8):=const",
    "000010   2   B(1:8):=const",
    "000011   3   C(1:8):=const ",
    "000100   4   CT1(1:4):=const",
    "000101   5   CT2(1:4):=const",
    "000110   6   B:=A",
    "000111   7   CT1:=CT1+1",
    "001000   8   A:=R1(A)",
    "001001   9   B:=B+1",
    "001010   10  A(5:8):=A(5:8)(+)B(5:8)",
    "001011   11  АОП:=СТ1,RGОП:=А,ЗПОП",
    "001100   12  A:=A-1",
    "001101   13  B:=01.A(5:6)",
    "001110   14  A:=A+B",
    "001111   15  A:=0",
    "010000   16  A:=A+C",
    "010001   17  A:=L1(A)",
    "010010   18  A(5:8):=A(5:8)vC(5:8)",
    "010011   19  B:=B(2:8).B(1)",
    "010100   20  B(5:8):=A(5:8)(+)B(5:8)",
    "010101   21  B:=L1(B)",
    "010110   22  C:=A",
    "010111   23  CT2:=0",
    "011000   24  CT2:=CT2+1",
    "011001   25  CT1:=0",
    "011010   26  CT1:=CT1-1",
    "011011   27  АОП:=СТ2,ЧТОП,B:=RGОП",
    "111111   63  (СТОП)",
};
inline constexpr int kReferenceLeftColumn = 16;

} // namespace wb
