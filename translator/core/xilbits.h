// Bits of the XIL's flag words: BITS1 and BITS2 of an entry, and the
// directive word that DIRS of an entry and DODIRS of a loop share. Every
// bit that a pass sets or tests is named here, once, with who sets it; a
// bit with two names holds different marks on different entries or at
// different times.
#pragma once

namespace zolt {

// BITS1.
// the statement references a function, so a block it heads is kept even when empty (the parser,
// generic resolution, the list helpers, restructuring, the scalariser)
inline constexpr int BITS1_FUNCREF = 1;
// a pruned region starting here leaves no XBGNTR/XENDTR pair (read by pruning; no pass sets it)
inline constexpr int BITS1_PRUNE_UNBRACKETED = 5;
// inside a synchronised region (the counting step)
inline constexpr int BITS1_SYNC_REGION = 6;
// written while scalar-statement mode is on (the final vectorisation, which sets or clears it on
// every entry it writes)
inline constexpr int BITS1_SCALAR_MODE = 6;
// the entry stays before the inserted count test (read by the vectoriser; no pass sets it)
inline constexpr int BITS1_KEEP_FRONT = 7;
// a condition linear in the iteration, or a block the vectoriser made from one (the index mask and
// the vectoriser)
inline constexpr int BITS1_LINEAR_COND = 8;
// the last-value assignment of a promoted scalar (the scalar steps)
inline constexpr int BITS1_LASTVAL = 9;
// the XENDIF of the zero-count test put around a translated loop (the vectoriser)
inline constexpr int BITS1_COUNT_TEST_END = 17;
// a statement rewritten for the new index of a DO WHILE (flow)
inline constexpr int BITS1_INDEX_REWRITTEN = 19;
// passed over by the vectoriser and the writers (no pass sets it)
inline constexpr int BITS1_PASSED_OVER = 22;
// the entry was made by a reduction (the vectoriser's reductions)
inline constexpr int BITS1_REDUCTION = 23;
// the .FALSE. start of a condition head's temporary (condition linking, IF conversion)
inline constexpr int BITS1_COND_INIT = 24;
// a condition decided by constant propagation
inline constexpr int BITS1_CONSTANT = 25;
// a defining statement whose index steps past its sequence number (read through the index table's
// copy IXBITS; no pass sets it)
inline constexpr int BITS1_INDEX_STEP = 26;
// the assignment is written as an array assignment (read by the final vectorisation; no pass sets
// it)
inline constexpr int BITS1_ARRAY_ASSIGN = 29;

// BITS2.
// an XBGNTR whose loop lost its body (the scalariser)
inline constexpr int BITS2_LOOP_EMPTIED = 0;
// a statement of merged block IFs (IF merging); an XENDIF with it leaves the writer's open-IF
// count alone
inline constexpr int BITS2_IF_MERGED = 1;
// the IF being unswitched and its copies (unswitching)
inline constexpr int BITS2_UNSWITCH = 1;
// a statement of a construct made by unswitching, already inside its brackets (unswitching; read
// by unrolling)
inline constexpr int BITS2_UNSWITCHED_CONSTRUCT = 2;
// counted inside a synchronised region (the counting step, the vectoriser's call expansion)
inline constexpr int BITS2_SYNC_COUNTED = 3;
// an XASSGN that is a matrix-product kernel statement (kernels)
inline constexpr int BITS2_KERNEL = 6;
// may move above the fused group (fusion)
inline constexpr int BITS2_MOVE_ABOVE = 9;
// may move below the fused group (fusion)
inline constexpr int BITS2_MOVE_BELOW = 10;
// a declaration of Fortran 90 form with ALLOCATABLE or POINTER (the entity-list parser)
inline constexpr int BITS2_DCL_F90PTR = 12;
// the statement holds array syntax, or is a WHERE, FORALL, ALLOCATE, DEALLOCATE or named construct
// entry (the parser, the scalariser, DO WHILE lowering)
inline constexpr int BITS2_ARRAY_SYNTAX = 15;
// a construct entry that carries a construct name (the parser)
inline constexpr int BITS2_NAMED = 19;
// the right side names a structure (read by the scalariser; no pass sets it)
inline constexpr int BITS2_STRUCT_RIGHT = 20;
// an XENDDO made at a labelled terminal statement (the parser; cleared by IF merging)
inline constexpr int BITS2_LABELLED_END = 22;
// a declaration with an old-style value list (the entity-list parser)
inline constexpr int BITS2_DCL_OLDVAL = 23;
// an assignment the translator made (read by unrolling; no pass sets it)
inline constexpr int BITS2_GENERATED_ASSIGN = 24;
// a statement of an internal procedure, after the first XCONTS (the flow graph)
inline constexpr int BITS2_INTERNAL = 25;
// an IF entry the scalariser made; an XENDIF with it leaves the writer's open-IF count alone
inline constexpr int BITS2_SCALARISER_IF = 26;
// the XPROCD of a main program without heading (the parser)
inline constexpr int BITS2_NO_HEADING = 26;
// the declaration is written with "::" (the entity-list parser, the type-declaration writers)
inline constexpr int BITS2_DCOLON = 27;

// The directive word.
// VECTOR
inline constexpr int DIR_VECTOR = 1;
// DEPCHK
inline constexpr int DIR_DEPCHK = 2;
// SPLIT
inline constexpr int DIR_SPLIT = 3;
// LSTVAL (cleared or set on the loops the scalariser makes)
inline constexpr int DIR_LSTVAL = 4;
// the debugging dump
inline constexpr int DIR_DBGDMP = 5;
// CNCALL
inline constexpr int DIR_CNCALL = 9;
// SPARSE
inline constexpr int DIR_SPARSE = 10;
// ASSOC
inline constexpr int DIR_ASSOC = 11;
// SELECT (also set by the location reductions)
inline constexpr int DIR_SELECT = 12;
// DODIRS only: the condition is tested after the body, so no zero-trip test (IF-loop
// restructuring)
inline constexpr int DODIRS_BOTTOM_TEST = 13;
// EQVCHK
inline constexpr int DIR_EQVCHK = 20;
// SHORTLOOP
inline constexpr int DIR_SHORTLOOP = 21;
// ALTCODE (also set on a loop by the loop display)
inline constexpr int DIR_ALTCODE = 22;
// SKIP
inline constexpr int DIR_SKIP = 23;
// CONDDEP: the conditional dependence test
inline constexpr int DIR_CONDDEP = 24;
// DODIRS only: a loop made from an IF loop by restructuring
inline constexpr int DODIRS_IF_LOOP = 28;
// UNROLL
inline constexpr int DIR_UNROLL = 31;

}  // namespace zolt
