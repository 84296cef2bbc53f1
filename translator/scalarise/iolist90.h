// Array syntax in input/output lists, control lists and formats, and
// array expressions that reduce to a scalar in scalar places.
#pragma once

namespace zolt {

// Rewrites the array sections and implied DOs of the list LIST of
// statement E into loops. True when it changed something; NEWLIST gets the
// new list, FOLLOWUP the first statement placed in front of E (0: none).
// REGIONFIRST gets the translated region's XBGNTR when one was placed.
bool ASIO90(int E, int LIST, int& NEWLIST, int& REGIONFIRST, int& FOLLOWUP);

// Rewrites array-valued UNIT, REC and RECL items, internal files given as
// sections and formats given as character array sections in the control
// list of statement E. True when it changed something: REGIONFIRST gets the
// XBGNTR placed in front, LAST the XENDTR closing the code after E.
bool ASIOKW(int E, int& REGIONFIRST, int& LAST);

// Evaluates the format FORMAT (an expression id) of statement E, a
// character array section, into one CHARACTER temporary built in front of
// E: the id of the expression naming it, or 0 when nothing was done. FIRST
// gets the first entry placed. A format whose length is not known gives
// message 16 (type T) and stays as written.
int ASFRMT(int E, int& FIRST, int FORMAT);

// An internal file UNIT (an expression id) of statement E given as a
// section becomes a rank-1 temporary copied from the section in front of a
// READ and back after a WRITE: its symbol, or 0 when nothing was done.
// AFTER gets the first entry placed in front of E; for a WRITE, LAST the
// end of the copy-back loops.
int ASNTRN(int E, int& AFTER, int& LAST, int UNIT);

// The parts of the array reference REFERENCE: per dimension (at most 7)
// start, end and stride (expression ids; end and stride 0 when absent), the
// substring's start and end, the dimensions and how many are sections.
void ASSSAR(int REFERENCE, int* STARTS, int* ENDS, int* STRIDES, int& SUBSTART, int& SUBEND, int& DIMS,
            int& SECTIONS);

// EXPR made one identifier holding its value when it holds a call to
// expand (evaluated in front of POSITION); absent or omitted stays.
void ASIQAN(int& EXPR, int POSITION);

// Clears the array-syntax mark of input/output statement E when its list,
// control list and format hold no array syntax any more.
void clearIoMark(int E);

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
