// Dependence verdicts, their run-time conditions and the repairs of a
// recorded dependence.
// Least forms until the verdicts and repairs are built: every pair that
// needs a verdict is a dependence, no dependence is repaired, and a
// recorded dependence gives the loop up as "Data Dependent" without a
// message. They may keep a loop scalar; they never let a wrong one
// through.
#pragma once

namespace zolt {

// Verdict of the vector dimension k of two vector references (DVVCVC) or
// of a vector reference and an element (DVVCAC): 2, a dependence.
int DVVCVC(int k, int a, int b);
int DVVCAC(int k, int a, int b);
// Symbolic run-time condition of an unknown dimension: none is made, 2.
int DVCDSY(int k, int a, int b);
// Repair of a recorded dependence: status 0, not handled.
void DVDLN8(int a, int b, int& status);
// Records the dependence: the loop is "Data Dependent" and given up
// (unless the vectoriser keeps going); status 1 ends the analysis.
void DVMARK(int a, int b, bool keepGoing, int& status);
// Wait analysis of a conflict: nothing is synchronised.
void DVWAIT(int a, int b);
void DVWTV(int a, int b);
// Synchronisation of conflicting regions: nothing.
void DVSYNC();
// Combination of the run-time conditions into the loop's tests: 0, none.
int CMBCND();

}  // namespace zolt
