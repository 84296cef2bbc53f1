// Array syntax in input/output lists, control lists and formats, and
// array expressions that reduce to a scalar in scalar places.
#pragma once

namespace zolt {

// Rewrites the array sections and implied DOs of the list LIST of
// statement E into loops. True when it changed something; NEWLIST gets the
// new list, FOLLOWUP the first statement placed in front of E (0: none).
// REGIONFIRST gets the translated region's XBGNTR when one was placed.
bool ASIO90(int E, int LIST, int& NEWLIST, int& REGIONFIRST, int& FOLLOWUP);

// Rewrites array-valued control items of statement E. True when it changed
// something; LAST gets the last entry of the region it made.
bool ASIOKW(int E, int& REGIONFIRST, int& LAST);

// Evaluates the format expression FMT of PRINT E into a temporary: the new
// format's id, or 0 when nothing was done.
int ASFRMT(int E, int FMT);

// Modes of ASXPRN.
inline constexpr int XPRN_VARIABLE = 0;  // answer a variable holding the value
inline constexpr int XPRN_KEEPFLAG = 2;  // answer the rewritten expression; a give-up stays set

// Evaluates the transformational calls of expression EXPR with code placed
// in front of entry POSITION. Mode 0: the symbol of a variable holding the
// value (the one identifier the rewritten expression is, else a new
// variable of its type assigned in front of POSITION), 0 when nothing
// changed. Mode 2: the rewritten expression's id, or 0. The give-up flag is
// cleared on return except in mode 2.
int ASXPRN(int POSITION, int EXPR, int MODE);

// ASXPRN in mode 0 that also tells a failed expansion apart from one with
// nothing to do: FAILED is set when an expansion was begun and did not
// finish (what it placed in front of POSITION is then still there).
int ASXPRN(int POSITION, int EXPR, bool& FAILED);

}  // namespace zolt
