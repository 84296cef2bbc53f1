// Forward IF-GOTO branches turned into block IF constructs, the tidying of
// translated-region marks, and the ELSE part of a block IF or WHERE.
#pragma once

namespace zolt {

// Capacity of the candidate list and of the open-branch stack of a scan.
inline constexpr int IFG2TH_CANDIDATES = 500;

// Turns forward IF-GOTO branches (and IF-GOTO ... GOTO ... pairs) into
// block IF (and IF ... ELSE) constructs, innermost first, rebuilding the
// blocks after each that changes them. status := 1 when something changed, else unchanged.
// asBuilt: the caller knows that nothing has changed the list, the loop
// table or the stored expressions since the last block build, so that
// build's graph may stand for the first conversion's build as for the others.
void IFG2TH(int& status, bool asBuilt = false);
// When set (by default in checking builds), each block build that IFG2TH
// skips after a conversion that leaves the blocks as they are is made all
// the same and compared with what was skipped; a checking build stops at a
// difference.
extern bool CHECK_SKIPPED_BUILDS;
// Cleared, IFG2TH makes every block build (for the tests).
extern bool SKIP_IN_PLACE_BUILDS;
// Block builds IFG2TH skipped, and those the check found different (run
// totals, for the tests).
extern int SKIPPED_BUILDS;
extern int SKIPPED_BUILD_MISMATCHES;
// GFBUILD(3) right after IFG2TH changed the list; the blocks are not cut
// again when its last block build left them as a new build would.
void rebuildAfterIfBlocks();
// Keeps only the outermost XBGNTR/XENDTR pair of each nest of marks made
// by the restructuring passes (P1 0) between first and last (0: the end of
// the list). status := 4 when marks were removed, else 0.
void CNSLD8TR(int& status, int first, int last);
// The ELSE (ELSEWHERE) part of the block IF (WHERE) at head, made when it
// has none; 0 for any other construct.
int FNELSE(int head);

// The negation of condition id entered as a new expression; 0 when it
// cannot be made, or with exactOnly when it would only be a .NOT. put
// around the condition (an ordering of values that may be NaN).
int negatedCondition(int id, bool exactOnly = false);

// The GO TOs that later rewrites leave (assigned GO TO, alternate returns,
// scalarised DO WHILE tests) restructured in Fortran 90 output: when the
// unit holds a GO TO, the flow graph is rebuilt and the IF-GOTO (with
// loops, before the loop pass, the IF-loop) rewrites run again, for
// Fortran 77 input also CYCLE, EXIT and SELECT CASE; then block IFs whose
// branches jump past the statements after them take those as ELSE part.
void restructureLate(bool loops);

// The next ELSE, ELSE IF or END IF of the construct whose part holds e
// (nested constructs passed over); 0 when a loop or SELECT closes first, the
// unit ends, or stop is met.
int nextBranchEnd(int e, int stop);
// True when control at the part end E (an ELSE, ELSE IF or END IF) goes
// straight on to statement T: past the other parts of each construct to
// its END IF, followed by T or by the end of a part of the construct
// around it.
bool partEndLeadsTo(int E, int T);

// Removes the label statement of label when, by the last build, nothing but
// the statement before it reaches it (by falling through) and no ASSIGN or
// DO loop names it; true when removed.
bool dropUnreachedLabel(int label);

}  // namespace zolt
