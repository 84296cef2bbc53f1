// Generic references: the specific procedure a generic name, a defined
// operator or an overloaded intrinsic operator stands for, chosen by the
// types and ranks of the actual arguments, and the rewrite of a unit's
// expressions that calls the specifics directly.
#pragma once

namespace zolt {

inline constexpr int XFACE_ARGS = 100;   // actual arguments described
inline constexpr int XFACE_KEYS = 124;   // keyword arguments
inline constexpr int XFACE_USED = 400;   // dummy positions of F90XFAC2
inline constexpr int XREPL_STACK = 399;  // levels of F90XREPL's tree walk

// The specific procedure of interface entry ENTRY for the reference at tree
// node NODE, or, when NODE <= 0, for the -NODE arguments described in
// TYPES, DERIVED and RANKS (from index 0); 0 when none matches.
int F90XFACE(int ENTRY, int NODE, const int* TYPES, const int* DERIVED, const int* RANKS);

// The same with keyword arguments: KEYWORDS holds each argument's keyword
// symbol (0 for a positional one); COUNT arguments from index 0.
int F90XFAC2(const int* TYPES, const int* DERIVED, const int* RANKS, const int* KEYWORDS, int COUNT, int ENTRY);

// The type, derived type and rank of one argument: minus a tree node, or an
// expression id.
void GETTDR(int ARG, int& TYPE, int& DERIVED, int& RANK);

// A UTCHEX visitor: generic references of expression EXPR replaced by their
// specific procedures; the expression's id. args[1] receives the status
// (0; -3 internal error; -4 the unit has syntax errors; -6 abandoned).
int F90XREPL(int EXPR, int& STMT, int* args);

}  // namespace zolt
