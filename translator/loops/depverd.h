// Dependence verdicts of the vector dimension, the run-time conditions they
// prepare, the conflict classes of a recorded dependence and its message.
// A recorded dependence brackets a synchronised region, which the
// minimisation of regions reduces or gives up as "Data Dependent".
#pragma once

#include <cstdint>

#include "loops/deprepair.h"
#include "loops/depstr.h"

namespace zolt {

inline constexpr int DVCOND_MAX = 167;    // tokens of a condition string
inline constexpr int DVCOND_TOTAL = 157;  // running total of condition tokens per loop
inline constexpr int DVMSG_MAX = 16;      // dependence messages per loop
inline constexpr int DVWAIT_NONE = -99;   // no vector-length test for the loop

// The condition strings of the loop and of the pair under test.
struct VerdictStrings {
    std::int32_t WTOK[DVCOND_MAX + 2] = {}, WPNT[DVCOND_MAX + 2] = {};  // wait condition
    std::int32_t VTOK[DVCOND_MAX + 2] = {}, VPNT[DVCOND_MAX + 2] = {};  // vector-length condition
    std::int32_t PWTOK[DVCOND_MAX + 2] = {}, PWPNT[DVCOND_MAX + 2] = {};
    std::int32_t PVTOK[DVCOND_MAX + 2] = {}, PVPNT[DVCOND_MAX + 2] = {};
};

// The rest of the run-time condition state.
struct VerdictScalars {
    int WLEN = 0, WCNT = 0;
    int VLEN = 0;
    int TOTAL = 0;  // tokens added for the loop
    int PWLEN = 0;
    int PVLEN = 0;
    int CONDNO = 0;            // 1 once a condition entered the chain
    int CHHEAD = 0, CHTAIL = 0;  // condition chain (never linked into the statements)
    int SPL1 = 0, SPL2 = 0;    // split conditions (expression ids)
    int SPLSTMT = 0;           // the assignment the split conditions read, until used
    bool ONCE = false;
    int PEEL = 0;              // planned peel, negative at the end
    bool NESTFLAG = false;     // a verdict in whole-nest mode asks for DOBIT3 bit 22
    int RECDIST = 0;           // distance recorded by DVVCVC for reordering
    int REGFIRST = 0, REGLAST = 0, REGCLASS = 0;  // recorded region of the chain
    bool REGION = false;
    int MSGARR = 0, MSGNUM = 0, MSGL1 = 0, MSGL2 = 0;  // last dependence message
    int WORST = 0;             // 1 for 34, 2 for 163, 3 for 37
    int WAITW = 0;             // the loop's wait word (DVWAIT_NONE: no vector-length test)
    int PDP = 0;               // combined run-time tests of the loop
};

// The run-time condition state of the loop and of the pair under test.
struct VerdictWords : VerdictStrings, VerdictScalars {
    // A string was written since the strings were last cleared.
    bool stringsWritten = false;
};

extern VerdictWords DVV;

// Load state: no conditions, no messages.
void resetVerdictWords();
// DVANLZ starts on a loop.
void startLoopVerdicts();
// A chain of references starts: no region recorded.
void startChainVerdicts();
// A pair starts: condition strings, distance, first split condition.
void startPairVerdicts();
// End of DVANLZ: the chain's conditions become the loop's run-time tests.
void finishLoopVerdicts();

// Verdict of dimension k for two vector references running in it: 0 go
// on, 1 run-time testable dependence, 2 dependence, 3 independent. The
// direction code and the reorderable flag are set when reordering may
// remove the dependence.
int DVVCVC(int k, int a, int b, int& direction, bool& reorderable);
// The same for a vector reference against a loop-invariant element.
int DVVCAC(int k, int a, int b);
// Remainder of the distance by the smaller constant stride; 0 when not
// applicable.
int DVNDIV(int a, int b, int distance);
// 1 when two constant references moving towards each other never cross;
// may prepare the split conditions.
int DVDIFX(int k, int a, int b);
// Appends the equality of the subscripts of dimension k to the conditions.
void DVCDSY(int k, int a, int b);
// Conflict class (0 or 2) of the statements of two lists for direction d.
int DVCONF(int list1, int list2, int d, int& first, int& last);
// The conflict table: class for direction d (1..18) and order (1, 2).
int dvConflictClass(int d, int order);
// Region and repair of a dependence: status 1 removed, 0 it stands.
void DVDLN8(int a, int b, bool dependent, bool reorderable, int d, int& status);
// Records a dependence: 0 go on, 1 stop the analysis, 2 too many.
void DVMARK(int a, int b, bool keepGoing, int& status);
// The dependence message of the pair.
void DVMKMS(int a, int b);
// Enters the pair's conditions in the condition chain.
void DVPOTL(int& wait, int& advance);
// 1 when the loop length (SOTB string) equals the declared extent (a
// dimension reference).
int VLEQDM(int length, int extent);
// 4 when every operand is invariant in the loop, else -1.
int VCEXOT(const DepStr& s);
// The sum of the two SOTB strings simplifies to 0.
bool DVMNUS(int a, int b);
// Peels up to three iterations so that the element e (its subscript)
// falls outside the vector v: 1 when done, -1 otherwise (nothing changed).
int DVPEEL(int relation, int negDistance, int v, int k, int e);
// Brackets the recorded region with XAWAIT/XADVCE.
void DVSYNC(int a, int b, int kindA, int kindB);
// Widens a synchronised region first..last to the whole inner loops (one
// level deeper) it starts or ends in.
void DVSYOT(int& first, int& last);

}  // namespace zolt
