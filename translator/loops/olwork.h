// Small shared pieces of the restructuring strategy's loop choice, nest
// transformations and clean-up: walks over
// the nest, and token strings read from and stored into the tables.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// Unnamed DO-table columns read here.
inline constexpr int DO_OXST_COL = 26;  // the loop's XDO before translation
inline constexpr int DO_OXED_COL = 27;  // its XENDDO
inline constexpr int COL_WHERE = 15;     // share of work under WHERE masks
inline constexpr int COL_SPAN = 25;      // largest stride span
inline constexpr int COL_NONUNIT = 30;   // percentage of non-unit-stride references
inline constexpr int COL_EXPECT = 31;    // expected trip count
inline constexpr int COL_SYNC = 40;      // run-time conditions of synchronised dependences
inline constexpr int COL_KNOWNVL = 41;   // known vector length

// True when bit of DO-table column col of loop is set.
bool dobit(int col, int loop, int bit);
// Sets bit of DO-table column col of loop.
void setDobit(int col, int loop, int bit);
// Clears bit of DO-table column col of loop.
void clearDobit(int col, int loop, int bit);

// The loops of the nest DONEST..DONSTE in program order.
std::vector<int> olNestLoops();
// The loop and the loops inside it, in program order.
std::vector<int> olLoopNest(int loop);
// True when inner lies inside outer (POU chain).
bool olEncloses(int outer, int inner);

// A token string, 1-based, with room for the end token.
struct OlToks {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    // Appends a token and its pointer word.
    void push(int t, int p) {
        ++n;
        if (static_cast<int>(tok.size()) <= n + 1) {
            tok.resize(static_cast<std::size_t>(n) + 8);
            pnt.resize(static_cast<std::size_t>(n) + 8);
        }
        tok[static_cast<std::size_t>(n)] = t;
        pnt[static_cast<std::size_t>(n)] = p;
    }
};

// The tokens of expression id; empty when it has none or too many.
OlToks olFromExpr(int id);
// The tokens of SOTB string id; empty when it has none or too many.
OlToks olFromSotb(int id);
// The string entered as an expression (id, 0 when it cannot be).
int olToExpr(OlToks& t);
// The string entered in SOTB (id, 0 when it cannot be).
int olToSotb(OlToks& t);
// The constant's value when the string is a single integer constant.
bool olSingleInt(const OlToks& t, int& value);
// The first token of an expression, 0 when empty.
int olFirstToken(int id, int* pointer = nullptr);

}  // namespace zolt
