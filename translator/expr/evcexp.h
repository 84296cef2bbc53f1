// Constant expressions: EVCEXP decides whether an expression is made of
// constants and named constants and enters its integer value in the
// constant table; F90INTRN gives the kinds of SELECTED_INT_KIND and
// SELECTED_REAL_KIND; CNFOLD folds one integer operation on two constants.
#pragma once

namespace zolt {

// Modes of EVCEXP (the mode/status word on entry).
inline constexpr int EVC_RPN_REAL = 98763;    // reverse Polish, real operands allowed
inline constexpr int EVC_RPN = 98764;         // reverse Polish, integers only
inline constexpr int EVC_LEXER_REAL = 98765;  // lexer tokens, real operands allowed
// Any other value: lexer tokens, integers only.

inline constexpr int EVC_STACK = 20;  // values pending during an evaluation

struct EvalWords {
    bool PRMFLG = false;  // set by the PARAMETER processor: "=" admitted in parentheses
    bool RKEYWD = false;  // the keyword R was met in the expression
    bool FOLDOV = false;  // CNFOLD refused its last operation for overflow
};

extern EvalWords EVW;

// Load state: the three flags clear.
void resetEvalWords();

// Evaluates the expression that starts at TOK/PNT[START]. MODE selects the
// input form and is overwritten by the status: the number of tokens of a
// constant expression, or minus the number scanned when it is not constant.
// RESULT gets the constant's CTAB position, or 0.
// Lexer tokens are converted to the work string (RPNGEN) in expression mode;
// the statement's token table is as it was afterwards.
void EVCEXP(const int* TOK, const int* PNT, int START, int& RESULT, int& MODE);

// The kind number of SELECTED_INT_KIND (1860) or SELECTED_REAL_KIND (1861)
// for the COUNT integer arguments ARGS[0..COUNT-1]; -1 otherwise.
int F90INTRN(int ID, const int* ARGS, int COUNT);

// The CTAB position of FIRST op SECOND for two default INTEGER constants and
// op NPLUS, NMINUS, NTIMES or NDIVID; 0 when it does not fold.
int CNFOLD(int FIRST, int SECOND, int OP);

}  // namespace zolt
