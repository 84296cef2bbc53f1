// Expression comparison: equality of two subtrees (TRCMPR, and by value
// TRCMCX and TRCMCZ), the difference of two token strings by their signed
// terms (EXPCMP with GTTRMS and NEGCNS), the identity of two stored
// expressions (EXPSAME) and the extension of a stored list of names
// (UTACLS).
#pragma once

namespace zolt {

inline constexpr int EXPCMP_UNKNOWN = -9999;   // the difference cannot be found
inline constexpr int EXPCMP_POSITIVE = 9999;   // RESULT on entry: a difference that is never negative
inline constexpr int GTTRMS_MAX = 12;          // terms of a sum that are compared
inline constexpr int GTTRMS_TERM_MAX = 1000;   // tokens of one term
inline constexpr int UTACLS_MAX = 900;         // tokens of a list UTACLS builds

// -1 when the subtrees at A and B are equal, else 0. a + b equals b + a
// where all four operands are leaves.
int TRCMPR(int A, int B);
// As TRCMPR, constants compared by value (B's pointers unified to A's), and
// a REAL node in A matching an AIMAG node in B.
int TRCMCX(int A, int B);
// As TRCMCX without the REAL/AIMAG rule.
int TRCMCZ(int A, int B);

// The difference of the strings A and B: 0 equal, +-p the stride/offset
// position of the one term they differ by (negative: to be subtracted),
// EXPCMP_UNKNOWN otherwise. RESULT = EXPCMP_POSITIVE on entry asks for a
// negated term rather than a negative position. NSTART is the node base.
void EXPCMP(const int* TOKA, const int* PNTA, int LENA, const int* TOKB, const int* PNTB, int LENB,
            int& RESULT, int NSTART);

// The signed stride/offset positions of the terms of the sum at NODE;
// NTERMS 0 when there are more than GTTRMS_MAX.
void GTTRMS(int NODE, int* TERMS, int& NTERMS);

// Negates TOK/PNT[1..LEN] in place; LEN may grow by one.
void NEGCNS(int* TOK, int* PNT, int& LEN);

// 4 when the stored expressions are token for token the same, else -1.
int EXPSAME(int ID1, int ID2);

// Adds the N symbols SYMS[0..N-1] not yet in the comma list EXPR (a new
// list when EXPR < 1); EXPR gets the new id.
void UTACLS(int N, const int* SYMS, int& EXPR);

}  // namespace zolt
