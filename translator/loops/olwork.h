// Small shared pieces of the restructuring strategy's loop choice, nest
// transformations and clean-up: the DO-table bits they name, walks over
// the nest, and token strings read from and stored into the tables.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// DOBITC
inline constexpr int BC_CHOSEN = 1;      // chosen for vectorisation
inline constexpr int BC_TIGHT1 = 2;      // tight around its single inner loop
inline constexpr int BC_TIGHTALL = 3;    // tight down to the innermost loop
inline constexpr int BC_PLAIN = 4;       // only plain assignments between the loops
inline constexpr int BC_TEMPS = 5;       // temporaries assigned between the loops
inline constexpr int BC_LOOSE = 6;       // not tight
inline constexpr int BC_DISTRIB = 7;     // distribute
inline constexpr int BC_NONFIRST = 11;   // index outside the first dimension
inline constexpr int BC_OUTSIDE1 = 12;   // enclosing loop a move may pass
inline constexpr int BC_MOVE = 13;       // a move is requested
inline constexpr int BC_MVOUT = 14;      // move outside the enclosing loop
inline constexpr int BC_MVOUTALL = 15;   // move outside the marked enclosing loops
inline constexpr int BC_MVIN1 = 16;      // move inside by one level
inline constexpr int BC_MVINALL = 17;    // move inside below the innermost loop
inline constexpr int BC_INVAR = 19;      // remove invariant references
inline constexpr int BC_COLLAPSE = 20;   // collapse the inner loops
inline constexpr int BC_WRAPPED = 21;    // inside a nest wrapper
inline constexpr int BC_WORSTPLAIN = 22; // plain-assignment class
inline constexpr int BC_SYNC = 23;       // synchronised dependence
inline constexpr int BC_WITHOUTER = 24;  // translated with its chosen enclosing loop
// DOBITS
inline constexpr int BS_PAIRED = 1;
inline constexpr int BS_EXCHANGE = 2;
inline constexpr int BS_INVLOOP = 7;
inline constexpr int BS_NOSELECT = 13;
inline constexpr int BS_COLLAPSED = 17;
inline constexpr int BS_MOVED = 28;
// DOBIT3
inline constexpr int B3_INNERCHOSEN = 1;
inline constexpr int B3_NOCOLLAPSE = 6;
inline constexpr int B3_CARRIES = 22;
inline constexpr int B3_PROMOTED = 26;
inline constexpr int B3_KERNEL = 29;
// DOBIT4
inline constexpr int B4_REDUCTION = 1;
inline constexpr int B4_NOSWAP = 20;
inline constexpr int B4_INDEXARR = 22;
inline constexpr int B4_BOUNDS = 30;
// DOBIT5
inline constexpr int B5_FUSED = 2;
inline constexpr int B5_NOSUBBLOCK = 11;
inline constexpr int B5_NEWINDEX = 12;
inline constexpr int B5_STMTVEC = 13;
inline constexpr int B5_VARTRIP = 14;
inline constexpr int B5_COLLAPSIBLE = 15;
inline constexpr int B5_EXACTFIT = 16;
// DODIRS
// Unnamed DO-table columns read here.
inline constexpr int DO_OXST_COL = 26;  // the loop's XDO before translation
inline constexpr int DO_OXED_COL = 27;  // its XENDDO
inline constexpr int COL_WHERE = 15;     // share of work under WHERE masks
inline constexpr int COL_SPAN = 25;      // largest stride span
inline constexpr int COL_NONUNIT = 30;   // percentage of non-unit-stride references
inline constexpr int COL_EXPECT = 31;    // expected trip count
inline constexpr int COL_SYNC = 40;      // run-time conditions of synchronised dependences
inline constexpr int COL_KNOWNVL = 41;   // known vector length

bool dobit(int col, int loop, int bit);
void setDobit(int col, int loop, int bit);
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

OlToks olFromExpr(int id);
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
