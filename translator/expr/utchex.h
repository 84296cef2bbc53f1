// The expression walks: UTCHEX hands every expression of a range of XIL
// statements to a visitor and stores what the visitor returns in its place.
// UTCHEX2 is its twin with eight caller words; UTCHDO/UTCHDO2 hand over a
// loop's bounds kept in the DO-loop table, UTCHEXIO/UTCHEXO2 the items of
// an I/O control list. UTCHGXCN re-targets the loop synchronisation
// statements of a loop.
#pragma once

namespace zolt {

inline constexpr int UTCHEX_ARGS = 5;
inline constexpr int UTCHEX2_ARGS = 8;
inline constexpr int UTCHEXIO_WORK = 4096;  // tokens of a control list, UTCHEXIO
inline constexpr int UTCHEXO2_WORK = 1000;  // tokens of a control list, UTCHEXO2
inline constexpr int IDOFFSET_READ = 9000000;  // a READ control list in P2

// I/O control-list items the walks treat apart.
inline constexpr int IOK_ERR = 2, IOK_FMT = 4, IOK_END = 6, IOK_EOR = 59;
inline constexpr int IOK_FMTPOS = 98, IOK_UNITPOS = 99;

// A visitor: the expression's id, the statement being walked (it may be
// changed to move the walk), the caller's words args[1..5] (UTCHEX) or
// args[1..8] (UTCHEX2); the id to keep.
using ExprVisitor = int (*)(int expr, int& stmt, int* args);

// Walks the XIL from entry |first| along the links up to last (0: to the
// end of the chain). A negative first also hands over CALLs without an
// argument list. status is always 0: the walk reports nothing itself.
void UTCHEX(int first, int last, ExprVisitor visitor, int* args, int& status);
// As UTCHEX, an assignment's target visited before its value, the loop
// count word after the vector length, ASSIGN and assigned-GOTO symbols not
// visited, and args[1..8].
void UTCHEX2(int first, int last, ExprVisitor visitor, int* args);

// One DO-table word (a SOTB position) through the visitor; a changed result
// is entered in SOTB and stored back into word.
void UTCHDO(int& word, int& stmt, int* args, ExprVisitor visitor);
// The same walk as UTCHDO, for the UTCHEX2 family.
void UTCHDO2(int& word, int& stmt, int* args, ExprVisitor visitor);

// The value of each item of the control list through the visitor; list
// becomes the id of the rebuilt list when an item changed.
void UTCHEXIO(int& list, ExprVisitor visitor, int& stmt, int* args);
// As UTCHEXIO, EOR items visited too, each item read back after the
// visitor, on a larger work string.
void UTCHEXO2(int& list, ExprVisitor visitor, int& stmt, int* args);

// Within loop's statements, XCNAWT and XCNADV naming loop old name loop.
void UTCHGXCN(int loop, int old);

}  // namespace zolt
