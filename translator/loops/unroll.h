// The loop unroller: replicates the body of one DO loop as its parameter
// block says, with a remainder part for the iterations the factor leaves
// over, and removes the given loop.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// A token string built for the unroller, positions 1..n().
struct Toks {
    std::vector<int> tok{0}, pnt{0};

    // The count of tokens.
    int n() const { return static_cast<int>(tok.size()) - 1; }
    // Appends a token and its pointer word.
    Toks& add(int t, int p = 0) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    // Appends the tokens of s.
    Toks& append(const Toks& s) {
        for (int k = 1; k <= s.n(); ++k) add(s.tok[k], s.pnt[k]);
        return *this;
    }
    // True for one integer NCONST token; its value.
    bool intConstant(int& value) const;
    // Simplified in place.
    void clean();
    // Stored in the expression table (id, 0 when it could not be).
    int expr() const;
    // Stored in the SOTB table (id, -1 when full).
    int sotb() const;
    // The tokens of expression id.
    static Toks ofExpr(int id);
    // The tokens of SOTB string id.
    static Toks ofSotb(int id);
};

// Plan classes.
inline constexpr int UNR_REMAINDER = 0;  // unrolled loop with a remainder part
inline constexpr int UNR_EXACT = 1;      // unrolled loop, nothing left over
inline constexpr int UNR_REFUSE = 2;     // not unrolled
inline constexpr int UNR_COMPLETE = 3;   // the loop replaced by copies of its body

struct UnrollWords {
    // Parameter block, set by the callers.
    int UNLOOP = 0;       // the loop
    int UNFACT = 0;       // body copies per iteration of the unrolled loop
    bool UNCOMP = false;  // complete unrolling: inner loops keep their entries
    bool UNBRAK = false;  // the unrolled code is bracketed for copy-through
    bool UNLABL = false;  // labels, CYCLE, EXIT, FORMAT and DATA are handled
    int UNINDX = 0;       // index of the loop under the unrolling checks

    // The plan of the last UNCSEI.
    int cls = UNR_REFUSE;
    int copies = 0;
    int N = 0;            // constant trip count, 0 when unknown
    int R = 0;            // remainder count when known
    int index = 0;
    int S = 0, E = 0, I = 0, T = 0;  // start, end, increment, trip count (SOTB ids)
    int remLast = 0, remTrip = 0;    // remainder part's last index and trip count
    int mainStart = 0, mainInc = 0, mainTrip = 0;
    int factorConst = 0;  // the factor as an integer constant
    int v = 0;            // scalar holding the remainder count, 0 none
    int vExpr = 0;        // the one-token expression v
    int rExpr = 0;        // the expression computing the remainder count
    int cond = 0;         // condition recorded for the main loop, 0 none
    bool openElse = false;
    int insert = 0;       // entry after which the next piece goes
    int straightFirst = 0;  // XBGNTR of the straight remainder code, 0 none
};

extern UnrollWords UNR;

// Load state: no loop to unroll, no plan.
void resetUnrollWords();

// Unrolls UNR.UNLOOP by UNR.UNFACT; result 0, or the remainder loop made for
// a known remainder count. A loop the unroller cannot prove it copies right
// is left as it was.
void UNROLL(int& result);

// The plan (class 0..3) for UNR.UNLOOP and UNR.UNFACT.
void UNCSEI(int& cls);

// Replaces the variable by TOK/PNT[1..len] in every expression of the
// statements first..last.
void UNXPRR(int first, int last, int variable, const int* tok, const int* pnt, int len);

// The expression with the variable replaced by TOK/PNT[1..len], simplified
// when flag is set and an occurrence is not a whole subscript or argument;
// result 0 when the variable does not occur.
void UNREPL(int expr, int variable, const int* tok, const int* pnt, int len, int& result, bool flag);

// Gives the labels defined in the copy copyFirst..copyLast of source range
// srcFirst..srcLast and used inside it new numbers, and removes the copy's
// other label definitions.
void UNLBFX(int srcFirst, int srcLast, int copyFirst, int copyLast);

// The XLABEL of the label in the source range, sought forward from the
// source statement (the copy stepped alongside) and then back to the
// range's start: the copy's entry at its place gets a fresh label unless it
// already has one. The copy entry and its label; 0 and 0 when not found.
void UNTSCN(int srcFirst, int copyFirst, int label, int srcLast, int srcStart, int& copyEntry, int& newLabel);

// Every loop inside the range gets a DO-table entry of its own, linked
// after parent; parent returns the last one made.
void UNDOFX(int first, int last, int& parent, int mode);

// A token string read where it stands: tokens and pointer words 0..n-1.
struct Held {
    const std::int32_t* tok = nullptr;
    const std::int32_t* pnt = nullptr;
    int n = 0;
};
// Expression id's tokens where they stand; none for an id below 1 or an
// empty entry.
Held heldExpr(int id);

// The expression an item of an I/O control list holds (item code and
// pointer word); 0 for a label item.
int controlItemExpr(int item, int pointer);

// Labels the unrolling of the body first..last by copies copies needs, and
// whether the translator's block can give them.
bool unrollLabelsAvailable(int first, int last, int copies);

}  // namespace zolt
