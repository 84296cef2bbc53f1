// LEN and SIZE references whose values the declarations fix become integer
// constants: RMSIZT and RMLEN on the reverse Polish work string, RMLENA for
// one LEN call of the current tree, RMSIZE on the statement's token table.
// With them: RMVTKN removes nodes of a token from the current tree, SOTARG
// appends a SOTB string to the token table, UTXTMP asks whether an operand
// is referenced in the loop working range.
#pragma once

namespace zolt {

inline constexpr int SIZE_FORM1 = 739;  // SIZE(array)
inline constexpr int SIZE_FORM2 = 740;  // SIZE(array, dim)

// SIZE references of constant value in the work string; when the token
// table was rewritten too, endpos is the position after the replaced item,
// else 0.
void RMSIZT(int& endpos);

// LEN references of constant value in the work string.
void RMLEN();

// Folds the LEN call at node; changed 4 when folded, else 0.
void RMLENA(int node, int& changed);

// SIZE references of constant value in the token table; changed 1 when one
// was replaced.
void RMSIZE(int& changed);

// Removes every node of token tok under root (root may move); err 1 after a
// walk fault.
void RMVTKN(int tok, int& root, int& err);

// Replaces the token table's closing NEOL by SOTB string sot.
void SOTARG(int sot);

// 1 when no statement of the loop working range references (tok, opnd).
int UTXTMP(int tok, int opnd);

}  // namespace zolt
