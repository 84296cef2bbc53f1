// Statement-function definitions: ESTMFN reads f(a, b, ...) = expression
// from the token table, stores the body in SFTB for inline expansion and
// returns the two expressions of the XSTMFN entry.
#pragma once

namespace zolt {

inline constexpr int STMFN_DUMMIES = 101;    // dummy arguments of one definition
inline constexpr int SFTB_BODY_LIMIT = 8979; // last SFTB word a body may reach

// Results of ESTMFN.
inline constexpr int ESTMFN_OK = 0;    // a definition (left side and body set)
inline constexpr int ESTMFN_NOT = 1;   // no statement function: an executable statement
inline constexpr int ESTMFN_ERR = -1;  // an erroneous definition, reported: no entry

// Reads one statement-function definition from the token table.
void ESTMFN(int& status, int& left, int& body);

}  // namespace zolt
