// The lexical analyser: LXANLZ turns the statement buffer into the token
// table.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int TKT_MAX = 2501;  // 2500 tokens and the closing NEOL

struct TokenTable {
    int MT = 0;                           // index of the closing NEOL
    std::int32_t TKN[TKT_MAX + 1] = {};   // token codes 1..MT
    std::int32_t TKP[TKT_MAX + 1] = {};   // symbol, constant position or 0
    int LXSTOP = 0;                       // cell where the scan stopped
};

extern TokenTable TKT;

void resetTokenTable();

// Scans the statement buffer from cell |start| into the token table.
void LXANLZ(int start);

}  // namespace zolt
