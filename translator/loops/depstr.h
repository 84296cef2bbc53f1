// Token strings as the dependence tests handle them: 1-based token and
// pointer columns with their length, read from the stride/offset table or
// the expression table, simplified and compared.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

struct DepStr {
    std::vector<int> tok, pnt;  // positions 1..n, room for the clean-up
    int n = 0;
    DepStr();
};

// The SOTB string id (empty for an id that names no entry).
DepStr depFromSotb(int id);
// The expression-table string id.
DepStr depFromExpr(int id);
// Tokens and pointers given as 1-based columns.
DepStr depFromTokens(const int* tok, const int* pnt, int n);

// Tokens and pointer words equal.
bool depSame(const DepStr& a, const DepStr& b);
// Simplifies the string in place.
void depClean(DepStr& s);
// A followed by B and the operator (the string A op B), simplified.
DepStr depCombine(const DepStr& a, const DepStr& b, int op);
// A single INTEGER constant: its value.
bool depIntConst(const DepStr& s, int& value);
// The difference A - B: 0 equal; a constant sets value and answers 1;
// 0 when it is not a constant, -1 when it cannot be found.
int depDiff(const DepStr& a, const DepStr& b, int& value);
// A string of one integer constant.
DepStr depConst(int value);
// Enters the string in SOTB; its id, or 0.
int depToSotb(DepStr s);
// Replaces every NIDENT operand sym by the string r; false when a result
// would exceed max tokens.
bool depReplace(DepStr& s, int sym, const DepStr& r, int max);
// The string holds the operand (token, pointer).
bool depHas(const DepStr& s, int tok, int pnt);

}  // namespace zolt
