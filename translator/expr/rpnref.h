// References in reverse Polish token strings: function references rebuilt
// into call form (FNCREF) and structure component chains turned into one
// identifier each (RPNSET, RPNSTR, RPNSTRSC), with the check of intrinsic
// operators on derived-type operands (RPNDERTY).
#pragma once

namespace zolt {

inline constexpr int RPNSTR_PARTS = 24;      // parts of one component chain
inline constexpr int RPNSTR_NAME = 132;      // characters of a flattened name
inline constexpr int RPNSTR_SUBS = 1001;     // tokens of a gathered subscript list
inline constexpr int RPNSTRSC_WORK = 1000;   // tokens of the saved work string

// Rebuilds the reference whose name stands at RPNBUF position RT, its
// arguments up to the end word, into call form; RT and the end word then
// hold the new end.
void FNCREF();

// Resolves the component references of the finished work string.
void RPNSET();

// Rewrites RPNBUF[START .. START+LENGTH-1] with its component chains
// flattened; NEWLEN gets the length of the rewritten part.
void RPNSTR(int START, int LENGTH, int& NEWLEN);

// Rank check of one chain of COUNT parts (NODES, SYMS from the last
// component, 1-based) on base BASE; STATUS 0, or -3 when illegal.
void RPNSTRSC(int& STATUS, int COUNT, const int* NODES, const int* SYMS, int BASE, int NODCNT);

// Checks that no intrinsic operator below ROOT applies to a derived-type
// operand without an interface (message 445).
void RPNDERTY(int ROOT);

}  // namespace zolt
