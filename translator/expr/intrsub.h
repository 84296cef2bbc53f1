// The argument lists of CALL statements: FXCALL brings the argument tree of
// a CALL into the form the rest of the translator expects. Calls of the
// intrinsic subroutines carry their full argument lists (HFISUB);
// RANDOM_NUMBER and RANDOM_SEED become calls of support routines with the
// section of their array argument described in extra arguments (HFRAND,
// HFRANS); calls of routines with a recorded dummy list are matched to it.
//
// An argument list is a single argument or a left-nested chain of NCOMMA
// nodes whose topmost node holds the last argument as its right child.
#pragma once

namespace zolt {

inline constexpr int ISUB_COUNT = 5;       // intrinsic subroutines
inline constexpr int ISUB_NAME_WIDTH = 13;
inline constexpr int ISUB_DESCRIPTOR_RANK = 7;  // elements of the section descriptor arrays

// Intrinsic subroutine k (1..5): DATE_AND_TIME, MVBITS, RANDOM_NUMBER,
// RANDOM_SEED, SYSTEM_CLOCK; 0 when name is none of them.
int intrinsicSubroutine(const char* name, int length);

// Normalises the argument tree root of XIL statement stmt calling sym;
// root may be replaced; changed -1 when the tree changed.
void FXCALL(int& root, int stmt, int sym, int& changed);

// Normalises a call of intrinsic subroutine k.
void HFISUB(int& root, int stmt, int k, int& changed);

// RANDOM_NUMBER and RANDOM_SEED become calls of their support routines;
// the statements computing the extra arguments go before stmt.

// RANDOM_NUMBER (HARVEST= or a REAL, DOUBLE PRECISION or extended argument).
void HFRAND(int& root, int stmt, int& changed);
// RANDOM_SEED: no argument, SIZE=, PUT= or GET=, the array's element count,
// first element and stride passed for PUT and GET; a wrong argument gives
// its message and changes nothing.
void HFRANS(int& root, int stmt, int& changed);

// node 0: slot gets a new root node (token, left and right 0, parent
// 9999). Otherwise appends an empty argument slot after argument node.
void UTADSA(int node, int& slot);

// Exchanges nodes a and b in their parents.
void UTSWAP(int a, int b);

// Folds the ACHAR call at node into a one-character constant: 0 when
// folded, -1 otherwise.
int HFACHAR(int node);

// Replaces the argument node of derived type sym by one generated
// variable per component (mode 0: NCOMMA list in reverse order; else
// argument links in order): 0 when done, -1 otherwise.
int FXXPARGS(int sym, int node, int mode);

}  // namespace zolt
