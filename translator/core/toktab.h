// The token table: the tokens of the statement the lexer scanned last,
// which the expression and statement parsers read.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int TKT_MAX = 2501;  // 2500 tokens and the closing NEOL

struct TokenTable {
    int MT = 0;                           // index of the closing NEOL
    std::int32_t TKN[TKT_MAX + 1] = {};   // token codes 1..MT
    std::int32_t TKP[TKT_MAX + 1] = {};   // symbol, constant position or 0
    int LXSTOP = 0;                       // cell where the last complete scan stopped
    int CURW = 0;                         // last symbol looked up or constant entered
};

extern TokenTable TKT;

// Load state: no tokens.
void resetTokenTable();

}  // namespace zolt
