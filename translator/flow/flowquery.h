// Flow queries over the use/definition table.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// Walks the symbol's use/definition chain (from its Globl) and reports a
// plain use, a definition and a use as an actual argument (each 1 or 0).
// A chain longer than the table gives message 41 with "UTHREF-UDP".
void UTHREF(int sym, int& used, int& defined, int& argument);

// True when some identifier of the token string (tok/pnt[1..count]) is one
// the translator made, or passes UTISUD over first..last with the mode;
// without a flow graph any identifier answers true.
bool UTISUDEX(int count, const std::int32_t* tok, const std::int32_t* pnt, int first, int last, int mode);
// True when the first assignment (or WHERE) from first up to last that holds
// the token string holds it as a value (its right side or mask); false when
// an assignment holds it in its target first, or none holds it.
bool UTUSEFST(const std::int32_t* tok, const std::int32_t* pnt, int length, int first, int last);

// An entry of the symbol, or of a member of its EQUIVALENCE class, in the
// range matches the mode (1 definitions, 0 uses, -1 definitions or entries
// marked as actual argument). A symbol >= 0 takes first/last as XIL
// entries (below 1: the unit's first/last statement); -s asks about s over
// use/definition entries first..last.
bool UTISUD(int sym, int first, int last, int mode);
// The same test for the symbol alone.
bool UTISUD1(int sym, int first, int last, int mode);
// Sets used (and marks the symbol) when it stands in a bound of an array
// that has use/definition entries; otherwise leaves used as it is.
void UTUSEDIM(int sym, int& used);

// Reach and dominance over the blocks of the last build. Statements are
// given by sequence number (SEQ). A walk that meets a table limit (1600
// stack levels, 2400 visited blocks, 200 open predecessor lists) or a bad
// block number gives the cautious answer named with each query.

// The block holding statement SEQ; 0 without blocks or past the last.
int blockOfSeq(int seq);
// True when some path leads from statement a to statement b (through a
// loop when b is not after a in one block). Cautious answer: false (no
// path), also without blocks.
bool GFPATH(int a, int b);
// GFPATH from one statement to many: the walk from a's block is made once,
// recording the order in which it first meets each block, and every answer
// is read off it (the walk GFPATH makes stops where it meets b's block, the
// same step). Only for a graph that does not change while it is asked.
class PathsFrom {
public:
    explicit PathsFrom(int a);
    // True when a path leads from a to statement b.
    bool to(int b) const;

private:
    int a_ = 0, block_ = 0;
    bool exact_ = true;  // false: each answer asks GFPATH (its messages wanted)
    bool ordered_ = false;  // block ends rise with the block number
    std::vector<int> met_;  // by block: met by the walk (0: never)
};
// GFPATH from many statements to one: in a graph small enough that no walk
// can reach its limits, a path from a to b is a path of blocks, found for
// every block at once by going back from b's block along the successor
// links. Otherwise each answer asks GFPATH. Only for a graph that does not
// change while it is asked.
class PathsTo {
public:
    explicit PathsTo(int b);
    // True when a path leads from statement a to b.
    bool from(int a) const;

private:
    void build() const;  // made at the first question
    int b_ = 0;
    mutable int block_ = 0;
    mutable bool built_ = false, exact_ = false;
    mutable std::vector<char> reaches_;  // by block: a path of one step or more leads to b's block
};
// True when every path from a to c passes b, by a forward walk from a.
// Cautious answer: false (not dominated).
bool GFDMN8(int a, int b, int c);
// The same question by a backward walk over the predecessor lists from c.
// Cautious answer: false.
bool GFDMN9(int a, int b, int c);
// Where a variable has use/definition entries outside the loop's XDO ..
// XENDDO: 0 none, 1 only uses, 2 only definitions, 3 both, or the
// variable is not a plain local (the cautious answer).
int GFAOUT(int sym, int loop);

// The stop statement of GFDED2 (a SEQ; 0 or below, or 999999: none) and
// its result flag: 0 after a walk with a stop statement completed.
struct DeadQueryWords {
    int stopSeq = 0;
    int stopResult = -1;
};

extern DeadQueryWords DQW;

// Load state: no stop statement, no result.
void resetDeadQueryWords();

// True when the value a variable holds after a position is dead: redefined
// or never read again on every path. kind 1 a variable, 4 an array
// reference of the loop under analysis (sym is then its array-table
// entry); a negative kind counts a use as actual argument as a
// redefinition. A positive sym also lets the position's own entry decide
// when the position ends its block. position: a SEQ, 0 the unit's entry,
// -b the left successor of block b. Cautious answer: false (not dead),
// also without blocks.
bool GFDED2(int kind, int sym, int position);

}  // namespace zolt

#include <type_traits>

namespace zolt {

// A block visitor handed to a walk without a copy: it refers to the
// caller's callable, which outlives the walk.
class BlockVisit {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, BlockVisit>>>
    BlockVisit(F&& f)
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, int b) { return static_cast<int>((*static_cast<std::remove_reference_t<F>*>(o))(b)); }) {}
    int operator()(int b) const { return call_(object_, b); }

private:
    void* object_;
    int (*call_)(void*, int);
};

// What a walk's visitor answers for a block entered.
inline constexpr int WALK_GO = 0;     // the path goes on through its successors
inline constexpr int WALK_END = 1;    // the path ends at the block
inline constexpr int WALK_FOUND = 2;  // the walk stops: the answer is found

// Forward walk from the successors of block start, each block entered once
// (start too, when a loop leads back to it). Returns 1 when a visit answered
// WALK_FOUND, 0 when every path ended, -1 when the walk failed (1600 stack
// levels, 2400 entered blocks, a bad block number): the caller's cautious
// answer then holds.
int GFWALK(int start, BlockVisit visit);

// Backward walk over the predecessor lists from block start, each block
// visited once (start too, when a loop leads back to it). A visited block without
// predecessors ends its path. Returns as GFWALK; the limits are 200 open
// lists and 2400 visited blocks (warning 74 with LSTON letter 9).
int GFBACK(int start, BlockVisit visit);

}  // namespace zolt

namespace zolt {

// True when every path from the unit's entry defines the scalar before
// reading it and before leaving the unit, so the value it came in with is
// never seen, by the unit or by its caller. Cautious answer: false (also
// for arrays, whose element definitions leave the other elements, and for
// a unit with ENTRY statements).
bool GFENTRYDEAD(int sym);

}  // namespace zolt

namespace zolt {

// True when the operand (token and pointer word) appears in the
// statements first up to, not including, end. loop is not looked at.
bool FDAPPR(int token, int pointer, int first, int end, int loop);

}  // namespace zolt
