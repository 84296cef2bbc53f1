/*
 * Holds the one shared lexer context and resets it to defaults.
 */
#include "source/lexctx.h"

namespace zolt {

LexContext LEXC;

void resetLexContext() { LEXC = LexContext{}; }

}  // namespace zolt
