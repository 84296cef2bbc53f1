// Utilities on stored expressions and statement ranges: leaf searches and
// replacement, the symbol search handed to the XIL expression walker, calls
// between two statements, joining two comma lists, and moving function
// references out of an expression.
#pragma once

#include <cstdint>

namespace zolt {

// 1 when the expression has an NIDENT or NTEMP leaf equal to one of the n
// (token, operand) pairs tokens/operands[0..n-1], else 0.
int UTLSCS(int n, const std::int32_t* tokens, const std::int32_t* operands, int expr);
// Overwrites every leaf (oldtok, oldpnt) of the stored expression with
// (newtok, newpnt) in place.
void UTLSRP(int oldtok, int oldpnt, int newtok, int newpnt, int expr);
// Expression-walker callback: found = 1 when the expression has an NIDENT
// leaf of the symbol; returns the expression. The word is not read.
int UTSYMB(int expr, int& word, int& symbol, int& found);
// True when an XCALL or an entry with BITS1 bit 1 lies between the
// statements with the two sequence numbers.
bool UTEXRF(int seq1, int seq2);
// The two comma lists joined as a new expression.
void UTCMLST(int list1, int list2, int& result);
// Moves every function reference of the expression tokens/operands[1..length]
// out into a new variable, assigned by an XASSGN inserted before the entry
// (BITS1 bit 1 set on it); the string is written back (length updated, cap
// the places the arrays have from 1) and stored, and the entry's BITS1 bit 1
// cleared. The new expression, or -1 when the give-up flag is set (nothing
// is then inserted and the string is left as it was).
int UTFUNCSP(int entry, int* tokens, int* operands, int& length, int cap);

}  // namespace zolt
