// Words of the loop passes that the message routine reads: the quiet modes
// set around trial analyses, and the two lines of a data-dependency message.
#pragma once

namespace zolt {

struct LoopWords {
    // Trial analyses: W and D messages are dropped, T only gives up.
    bool TRIAL1 = false;
    bool TRIAL2 = false;
    // Quiet analysis: S, T and D messages only give up.
    bool QUIET = false;
    // The scalariser's dependence test of its generated loops, and its test
    // of the FORALL nests: W and D messages are dropped, T only gives up;
    // the dependence test leaves out the automatic vector-subscript step.
    bool ASDEPTEST = false;
    bool FORALLTEST = false;
    // Set by the dependence tests before a type-D message: its line and the
    // line of the conflicting reference (a negative value stands for its
    // absolute value).
    int DEPLN1 = 0;
    int DEPLN2 = 0;
    // A fusion trial is testing the loop under analysis.
    bool FUSTRY = false;
    // Folding of the loop's scalars is off (a carried scalar was rewritten).
    bool NOFOLD = false;
};

extern LoopWords LPW;

// Load state: no quiet mode, no dependency lines.
void resetLoopWords();

}  // namespace zolt
