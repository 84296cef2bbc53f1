// The dependence test of a block's generated loops and the second pass
// that scalarises a block whose loops may carry a dependence.
#pragma once

namespace zolt {

inline constexpr int DEP_WORK_MAX = 30;

// The loop work list the dependence tests fill, and the flag that is set
// while they run.
struct DepsafeWords {
    int WORK[DEP_WORK_MAX + 1] = {};
    int COUNT = 0;
    bool TESTING = false;
};

extern DepsafeWords DEPW;

// Load state: the work list empty, not testing.
void resetDepsafeWords();

// 0 when no loop of the list LIST[1..N] (XDO entries) carries a
// dependence, else the position in LIST of the first that may.
int ASBNLZ(const int* LIST, int N);

// The same test for the loops of the last nest CHNXDO[D1..D2]: RESULT 0 or
// the CHNXDO index of the loop found unsafe.
void ASSNLZ(int D1, int D2, int& RESULT);

// True when an assignment in one of the loops LOOPS[1..COUNT] may write,
// through a POINTER or TARGET array, storage another array of the loop
// reads; POSITION gets that loop's position.
bool ASPTRCFL(int COUNT, const int* LOOPS, int& POSITION);

// True when symbol S may share storage with an array named in expression E.
bool ASPTFEST(int S, int E);

// Scalarises the statements FIRST .. LAST again, a statement at a time,
// keeping every statement that cannot be made safe as written.
void ASBKDD(int FIRST, int LAST, int FIRSTLEVEL, int INDEXCOUNT);

}  // namespace zolt
