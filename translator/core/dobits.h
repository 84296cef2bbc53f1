// Bits of the DO table's flag words DOBITS, DOBIT3, DOBIT4, DOBIT5,
// DOBITC and DOBITU (the directive word DODIRS is named in xilbits.h).
// Every bit that a pass sets or tests is named here, once, with who sets
// it; a bit with two names holds different marks at different times.
#pragma once

#include "core/xilbits.h"

namespace zolt {

// DOBITS.
// the loop has a partner in the loop-pair map (loop pairing)
inline constexpr int DOBITS_PAIRED = 1;
// an exchange: an expression of the loop names symbol 1 (the vectoriser's exchange check, the nest
// transformations; read by the verdicts)
inline constexpr int DOBITS_EXCHANGE = 2;
// a loop the scalariser made from array syntax (the unit summary shows "Array Syntax")
inline constexpr int DOBITS_GENERATED = 3;
// the vectoriser's call screening ran on the loop (read by unrolling)
inline constexpr int DOBITS_SCREENED = 5;
// bracket the loop with region marks when it is not translated (flow, unswitching, re-rolling, the
// vectoriser)
inline constexpr int DOBITS_BRACKET = 7;
// wrap-around scalars were promoted (the scalar steps)
inline constexpr int DOBITS_WRAP = 10;
// the loop's count is its VL string (re-rolling; read by the vectoriser)
inline constexpr int DOBITS_COUNT_VL = 12;
// kept out of the loop choice and the SELECT directive: a directive marker was pending when the
// loop was entered, or unrolling deselected it
inline constexpr int DOBITS_DESELECTED = 13;
// the loop is strip-mined (code generation)
inline constexpr int DOBITS_STRIP = 14;
// the loop holds a location reduction (MAXLOC/MINLOC rewriting)
inline constexpr int DOBITS_REDUCTION = 15;
// column 15 holds the count of a loop-count directive (DO-table entry)
inline constexpr int DOBITS_DIRECTIVE_COUNT = 16;
// a collapsed loop whose count is its VL (the clean-up after the nest transformations; read by the
// vectoriser and the scalariser's temporaries)
inline constexpr int DOBITS_COLLAPSED = 17;
// the nest was put back as written (the nest driver, the index table)
inline constexpr int DOBITS_PUT_BACK = 18;
// the scalar version of a two-version loop (alternate code)
inline constexpr int DOBITS_SCALAR_VERSION = 19;
// the loop was made by copying (DO-table copies, unswitching, unrolling)
inline constexpr int DOBITS_COPY = 24;
// the index table could not express an index after the loop (the index table)
inline constexpr int DOBITS_INDEX_GIVEUP = 26;
// the loop was moved by the nest transformations
inline constexpr int DOBITS_MOVED = 28;
// no common subexpressions or clean-up in the loop (the index mask; read by code generation and
// unrolling)
inline constexpr int DOBITS_NO_CSE = 30;

// DOBIT3.
// not to be unrolled: a loop-count directive without a positive count, an unknown remainder, a
// refused loop
inline constexpr int DOBIT3_NO_UNROLL = 1;
// an inner loop was chosen (loop choice)
inline constexpr int DOBIT3_INNER_CHOSEN = 1;
// the count names the loop's own index (the vectoriser's screening)
inline constexpr int DOBIT3_OWN_INDEX = 2;
// an IGNORE (NODEPCHK) name list was pending when the loop was entered
inline constexpr int DOBIT3_NODEP_LIST = 3;
// iterations were peeled off the loop (peeling)
inline constexpr int DOBIT3_PEELED = 5;
// the nest is not to be collapsed (loop choice)
inline constexpr int DOBIT3_NO_COLLAPSE = 6;
// a length test stands in place of the strip loop (the index mask); two versions of the loop (the
// verdicts)
inline constexpr int DOBIT3_LENGTH_TEST = 7;
// column 31 holds a loop-iteration directive value (DO-table entry; cleared by code generation)
inline constexpr int DOBIT3_ITERATIONS = 11;
// the loop shares its terminal statement with the loop that follows (the DO parser)
inline constexpr int DOBIT3_SHARED_END = 13;
// a zero-count test was put around the loop, or the kernel counts as unconditional (the
// vectoriser, kernels)
inline constexpr int DOBIT3_COUNT_TEST = 19;
// an array reference runs out of step with the loop (the vectoriser's expressions, under DEPCHK)
inline constexpr int DOBIT3_OUT_OF_STEP = 21;
// the loop or one it encloses was peeled (peeling)
inline constexpr int DOBIT3_NEST_PEELED = 22;
// a dependence carried by an outer loop (the verdicts, subscript dependence)
inline constexpr int DOBIT3_OUTER_DEP = 22;
// a carried value was saved for later uses (the scalar steps)
inline constexpr int DOBIT3_SAVED = 22;
// left by the verdicts and the kernels: the loop keeps out of fusion trials
inline constexpr int DOBIT3_MARKED = 23;
// the loop was unswitched (also set on the root loop); the unit summary counts it as translated
inline constexpr int DOBIT3_UNSWITCHED = 24;
// a reference was promoted to an array temporary (the vectoriser)
inline constexpr int DOBIT3_PROMOTED = 26;
// the first extent of the loop's temporary was sized (read by conformability repair; no pass sets
// it)
inline constexpr int DOBIT3_SIZED1 = 27;
// the second extent was sized; the extent is in column 41 (read by conformability repair and the
// allocation writer; no pass sets it)
inline constexpr int DOBIT3_SIZED2 = 28;
// the nest holds a matrix-product kernel statement (kernels): only the dependence test is run
inline constexpr int DOBIT3_KERNEL_NEST = 29;
// cached answer of the loop-index query: the index is used after the loop
inline constexpr int DOBIT3_INDEX_LIVE = 30;
// cached answer of the loop-index query: the index is dead after the loop
inline constexpr int DOBIT3_INDEX_DEAD = 31;

// DOBIT4.
// the loop holds a reduction that needed ASSOC (the reductions)
inline constexpr int DOBIT4_REDUCTION = 1;
// a synchronised region spans the loop (the verdicts)
inline constexpr int DOBIT4_WIDE_SYNC = 3;
// the iteration count was wrapped in INT (the DO parser)
inline constexpr int DOBIT4_INT_COUNT = 4;
// the body can leave the loop early (the flow graph)
inline constexpr int DOBIT4_EARLY_EXIT = 5;
// a carried variable went to the reduction code (the scalar steps)
inline constexpr int DOBIT4_CARRIED_REDUCTION = 6;
// the count is a known constant (the vectoriser's screening)
inline constexpr int DOBIT4_CONST_COUNT = 7;
// the loop is written with its own END DO, not the label of its enclosing loop (alternate code;
// the writers)
inline constexpr int DOBIT4_OWN_END = 10;
// array syntax in the DO parameters or the DO WHILE condition (the DO parsers)
inline constexpr int DOBIT4_ARRAY_SYNTAX = 19;
// an expression of the loop was rewritten into vector form (the vectoriser)
inline constexpr int DOBIT4_TRANSLATED = 20;
// the loop has last-value code (the scalar steps)
inline constexpr int DOBIT4_LASTVAL = 20;
// the loop is not to be interchanged (loop choice)
inline constexpr int DOBIT4_NOSWAP = 20;
// the temporary's extent takes one more element (read by the temporaries' declarations; no pass
// sets it)
inline constexpr int DOBIT4_PLUS_ONE = 21;
// an array reference takes an element of an outer loop (array references)
inline constexpr int DOBIT4_OUTER_ELEMENT = 22;
// a region left unmerged gives the loop up (read by region minimisation; no pass sets it)
inline constexpr int DOBIT4_STRICT_MERGE = 24;
// the loop was gathered (sparse)
inline constexpr int DOBIT4_GATHERED = 29;
// the strip block keeps the loop's start and increment, so the substituted index needs no "- 1"
inline constexpr int DOBIT4_KEEP_START = 30;

// DOBIT5.
// the head of a fused group (fusion, loop fusion); the source listing shows it as -19
inline constexpr int DOBIT5_FUSED_HEAD = 2;
// a loop of the FORALL conversion (the unit summary shows "Forall")
inline constexpr int DOBIT5_FORALL = 4;
// the strip loop of a strip-mined nest (nest transformations)
inline constexpr int DOBIT5_STRIP_LOOP = 5;
// the "Optimized" display becomes blank (read by the loop display; no pass sets it)
inline constexpr int DOBIT5_BLANK_DISPLAY = 6;
// the kernel's accumulator starts at zero (kernels)
inline constexpr int DOBIT5_ZEROED = 10;
// the loop's sub-blocks are kept and not handled by the final rewriting
inline constexpr int DOBIT5_KEEP_SUBBLOCKS = 11;
// the count names the loop's own index (the vectoriser's screening)
inline constexpr int DOBIT5_COUNT_OWN_INDEX = 12;
// the loop takes a new index (read by loop choice; no pass sets it)
inline constexpr int DOBIT5_NEWINDEX = 12;
// an outer loop sets an inner loop's count (the vectoriser)
inline constexpr int DOBIT5_SETS_COUNT = 13;
// statements of the loop are vectorised alone (read by loop choice; no pass sets it)
inline constexpr int DOBIT5_STMTVEC = 13;
// the trip count varies: the inner loop whose count the outer sets, or a strip-mined loop; its
// vector length is rewritten
inline constexpr int DOBIT5_VARTRIP = 14;
// a reference by the loop's index needs a loop of its own (read by the scalariser's temporaries;
// no pass sets it)
inline constexpr int DOBIT5_OWN_LOOP = 14;
// the nest can be collapsed (loop choice)
inline constexpr int DOBIT5_COLLAPSIBLE = 15;
// the trip count equals the extent of its dimension (loop choice; read by the final vectorisation)
inline constexpr int DOBIT5_EXACT_FIT = 16;
// a loop of an intrinsic's expansion (the scalariser)
inline constexpr int DOBIT5_EXPANSION = 24;
// statements were moved below the fused group (fusion)
inline constexpr int DOBIT5_MOVED_BELOW = 25;
// the loop's index counts as constant (read by the scalariser's temporaries; no pass sets it)
inline constexpr int DOBIT5_CONSTANT = 26;

// DOBITC.
// chosen: a fused loop, or a loop picked by the loop choice
inline constexpr int DOBITC_CHOSEN = 1;
// tight around its single inner loop (loop choice)
inline constexpr int DOBITC_TIGHT1 = 2;
// tight down to the innermost loop (loop choice)
inline constexpr int DOBITC_TIGHTALL = 3;
// only plain assignments between the loops (loop choice)
inline constexpr int DOBITC_PLAIN = 4;
// temporaries assigned between the loops (loop choice)
inline constexpr int DOBITC_TEMPS = 5;
// not tight (loop choice)
inline constexpr int DOBITC_LOOSE = 6;
// distribute the nest (loop choice)
inline constexpr int DOBITC_DISTRIB = 7;
// the index runs outside the first dimension (loop choice)
inline constexpr int DOBITC_NONFIRST = 11;
// an enclosing loop a move may pass (loop choice)
inline constexpr int DOBITC_OUTSIDE1 = 12;
// a move is requested (loop choice)
inline constexpr int DOBITC_MOVE = 13;
// move outside the enclosing loop (loop choice)
inline constexpr int DOBITC_MVOUT = 14;
// move outside the marked enclosing loops (loop choice)
inline constexpr int DOBITC_MVOUTALL = 15;
// move inside by one level (loop choice)
inline constexpr int DOBITC_MVIN1 = 16;
// move inside below the innermost loop (loop choice)
inline constexpr int DOBITC_MVINALL = 17;
// the "Not Chosen" display becomes "unrolled out" (read by the loop display; no pass sets it)
inline constexpr int DOBITC_UNROLL_OUT = 18;
// remove invariant references (loop choice)
inline constexpr int DOBITC_INVAR = 19;
// collapse the inner loops (loop choice)
inline constexpr int DOBITC_COLLAPSE = 20;
// no two-version code for the loop (read by alternate code; no pass sets it)
inline constexpr int DOBITC_NO_TWO_VERSION = 21;
// inside a nest wrapper (nest transformations)
inline constexpr int DOBITC_WRAPPED = 21;
// the plain-assignment class (loop choice)
inline constexpr int DOBITC_WORSTPLAIN = 22;
// kept out of the loop choice: a synchronised dependence with run-time conditions, a loop not
// translated at this level, a nest too deep, an induction index, a kernel nest (the verdicts,
// subscript dependence, the phases, the index table, kernels)
inline constexpr int DOBITC_NO_CHOICE = 23;
// translated with its chosen enclosing loop (loop choice)
inline constexpr int DOBITC_WITHOUTER = 24;

// DOBITU.
// the vectoriser's inner-index step (no pass sets it yet)
inline constexpr int DOBITU_INNER_INDEX = 1;
// the unroller handled the loop; the writer and kernels read it as made by the unroller
inline constexpr int DOBITU_HANDLED = 2;
// the loop was unrolled (the unit summary counts it)
inline constexpr int DOBITU_UNROLLED = 3;

}  // namespace zolt
