// A token string under construction for the conformability pass: tokens
// and pointer words from index 1, as EXPADD takes them.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

struct CfString {
    std::vector<std::int32_t> tok{0}, pnt{0};
    int n() const { return static_cast<int>(tok.size()) - 1; }
    void add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    void append(const CfString& s) {
        for (int k = 1; k <= s.n(); ++k) add(s.tok[k], s.pnt[k]);
    }
    int last() const { return n() >= 1 ? tok.back() : 0; }
};

// The tokens of stored expression id (empty for an id below 1).
CfString cfExpression(int id);
// Enters the string as a new expression: its id, 0 when empty or refused.
int cfStore(const CfString& s);
// The k-th loop of the order at position p.
int cfLoopAt(int p, int k);
// True when the order at p holds the loop.
bool cfHolds(int p, int loop);
// The tokens of SOTB string id: SOTB.TOK/PNT[start..start+len-1]; false
// for an id that names none.
bool cfSotbString(int id, int& start, int& len);
// True when orders a and b hold the same loops (as many, each of b in a).
bool cfSameLoops(int a, int b);

}  // namespace zolt
