// Pruning of IF statements and constructs whose conditions became
// constant, folding of computed GO TOs with a constant index, and IF
// constructs holding one GO TO made logical IFs.
#pragma once

#include <vector>

namespace zolt {

// Branch links of the block IFs of a range: for every XTHEN, XELSIF and
// XELSE its next branch of the same construct (0 at the last) and the
// construct's XENDIF, indexed by XIL entry.
struct IfLinks {
    std::vector<int> next, endif;
};

// Links the block IFs between first and last (last 0: to the end).
void LGBLOK(int first, int last, IfLinks& links);

// Prunes first..last (last 0: to the end of the list). A whole-unit run
// (first 1) decides only the conditions of statements a constant was
// substituted in. Returns 4 when something changed, -1 otherwise.
int LGPRUN(int first, int last);

// IF-GOTOs inside a branch of a block IF whose condition (or its
// negation) that branch already decides, while no variable of it changes
// on the way: GO TO when it holds, deleted when it fails. True when one
// changed (the flow graph then needs a rebuild).
bool pruneDecidedByConstruct();

}  // namespace zolt
