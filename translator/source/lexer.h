// The lexical analyser: LXANLZ turns the statement buffer into the token
// table, entering every name in the symbol table and every constant in the
// constant table on its way. Statement processors steer it through the
// lexer context (parser/lexctx.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/toktab.h"

namespace zolt {

// Codes the lexer emits beyond the named ones of core/tokens.h.
inline constexpr int TK_AMPER = 197;  // "&", as in an alternate-return label

// Dotted operators: the word between the periods and its token code. The
// output writer spells the operators from it.
struct DotOperator {
    std::string_view word;
    int code;
};
inline constexpr int DOTOP_COUNT = 11;
inline constexpr DotOperator DOTOP[DOTOP_COUNT] = {
    {"LT", 23}, {"LE", 24}, {"EQ", 25},  {"NE", 26},  {"GT", 27},   {"GE", 28},
    {"NOT", 29}, {"AND", 30}, {"OR", 31}, {"EQV", 32}, {"NEQV", 33},
};

// Scans the statement buffer from cell |start| into the token table. A
// positive start scans to the end of the statement; a negative one also
// stops at the ")" that closes more than it opened (not a token), whose
// cell becomes LXSTOP.
void LXANLZ(int start);

// During a scan, where a name begins at position: Z and hexadecimal digits
// in a value list give 1, with a typeless constant in TKN/TKP(MT) and
// position on its last digit; otherwise 0 with position unchanged.
int HEXFIX(int& position, int start, int slashState);

}  // namespace zolt
