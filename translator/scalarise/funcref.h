// Function references in array statements evaluated once in front of the
// statement, and the small routines the expansions share: the array-syntax
// test, the implied DOs a call depends on, the character length and size
// of an expression, the reuse of temporaries, and the running-number forms
// of RESHAPE.
#pragma once

namespace zolt {

inline constexpr int REUSE_MAX = 99;

// The implied DOs a call depends on, after ASCPRS: the DO variable's
// symbol, start, end and step as expression ids (step 0 when absent).
struct KeptImpliedDos {
    int count = 0;
    int var[8] = {};
    int start[8] = {};
    int end[8] = {};
    int step[8] = {};
};

extern KeptImpliedDos ASKEPT;

// The temporary reuse list emptied.
void resetReuseList();

// Expands the function reference ASW.PTR2SC of statement S into a variable
// assigned in front of S. RESULT: the rewritten expression; FOLLOWUP: the
// entry where the scan resumes, or 0.
void AST2FN(int H, int S, int LEFT, int code, int& RESULT, int& FOLLOWUP);

// T made an array over H's extents and the trip counts of the kept implied
// DOs, the call replaced by its reference, and T = V assigned inside a nest
// of those implied DOs. NEWENTRY: that assignment; RESULT the rewritten
// expression. Failure sets the give-up flag.
void ASIDDM(int H, int S, int T, int V, int& NEWENTRY, int& RESULT);

// For an assignment whose value is a function reference with array-syntax
// arguments: the rebuilt reference, else 0.
int ASFUNC(int E, int& FOLLOWUP);

// True when a token of the string is of the array-syntax class.
bool ASANYS(const int* TOK, const int* PNT, int LEN);

// Keeps in ASKEPT the implied DOs of the last shape walk whose variable
// the string names.
void ASCPRS(const int* TOK, const int* PNT, int LEN);

// The character length of an expression; -1 when it is not a known
// constant.
int GTCHLN(int LEN, const int* TOK, const int* PNT);

// The size of an array expression (the product of its extents), stored;
// 0 when it cannot be told.
int ASSIZE(const int* TOK, const int* PNT, int LEN, int TREENODE);

// Each of the N extents (stride/offset entries) that names the DO
// variable of one of the M implied DOs (VARS, with STARTS, ENDS and STEPS
// as expression ids, a step 0 meaning 1) becomes, in NEWEXTENTS, a new
// INTEGER variable set before statement S to the extent's largest value
// over those implied DOs: their end for the bare variable of one implied
// DO without step, else the maximum over a nest of the implied DOs. An
// extent that names none is kept.
void ASTPDM(const int* EXTENTS, int* NEWEXTENTS, int N, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS, int M, int S);

// The temporary to use in place of T in statement S.
int ASRUTP(int T, int S);

// Contiguity class of an array reference: 0 one block in array element
// order, 1 unstrided sections not spanning the leading extents, 2 strided
// or interleaved, 3 not a plain reference or vector-subscripted.
int ASXTYP(int LEN, const int* TOK, const int* PNT);

// The element form driven by the running number R: the lowest index
// variable named becomes R, the others 1.
int ASRSH1(int LEN, const int* TOK, const int* PNT, int RANK, int R);

// The element form driven by running number L over shape H: new
// subscripts q1..qr computed from L in front of S.
int ASRSH2(int LEN, const int* TOK, const int* PNT, int H, int S, int L);

}  // namespace zolt
