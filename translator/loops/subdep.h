// The array dependence test of the loop under translation: the references
// of each array in the array table are paired and their subscripts
// compared dimension by dimension; pairs that may conflict go to the
// verdicts. Also the subscript comparisons other passes use.
#pragma once

#include <cstdint>

#include "loops/depstr.h"

namespace zolt {

// The words shared by the dependence test, its verdicts and repairs.
struct DependenceWords {
    int REL = 2;      // relation of the dimension under test
    int DIST = 0;     // its distance
    int UNK = 2;      // 0 decided, 1 some dimension unknown, 2 pair not tested
    int LOFF = 0;     // the last comparison found the subscripts a loop length apart
    bool BOTH = false;   // both references are loop-invariant elements
    bool VARL = false;   // the loop length is not a single constant
    bool INCT = false;   // a vector reference steps by the loop increment from 1
    int OREL = 0, OSGN = 0;  // relation and sign through an outer loop index
    int OACC = 0, OACS = 0;  // the same common to all dimensions, -1 when they disagree
    int CLAS = 0;
    int FRST = 0, LAST = 0;
    int CNT = 0, CNT0 = 0;   // dependences recorded for the loop
    // Modes of the vectoriser the tests read; it sets them before DVANLZ.
    bool WHLNST = false;   // whole-nest mode
    bool KEEPGO = false;   // whole-nest mode with an enclosing loop
    bool FUSTEST = false;  // a fusion test
    bool QUERY = false;    // a dependence-only query
};

extern DependenceWords DVW;

// Load state: nothing tested.
void resetDependenceWords();

// The array dependence analysis of the current loop.
void DVANLZ();
// Relation code of two subscripts given as SOTB strings; distance out.
int DVCOMP(int a, int b, int& distance);
// The same on token strings.
int DVDIFF(const DepStr& a, const DepStr& b, int& distance);
// Comparison through an index that runs in one of the two subscripts:
// 0 not applicable, else 1, 3 or 4.
int DVCMPV(const DepStr& a, const DepStr& b, int tokX, int tokY, int sym, int increment, int start,
           int end, int& distance, int& relation);
// 0 when x ends with s followed by + or -, else 1.
int DVDFND(const DepStr& x, const DepStr& s);
// Sets INCT from the vector references of the table.
void DVPINC(int increment);
// Sign code of a stride: 1 non-negative, 2 negative, 3 unknown.
int STRSGN(int stride);
// 1 when two references (one indirect) cannot meet in different iterations.
void DVINDR(int& status, int a, int b);
// 1 when the subscript is built from the loop index, names, constants and
// elements with + - * only, and holds the loop index.
int DVIXDM(const DepStr& s);
// 1 when an indirect store may hit one element in two iterations.
void DVAUTO(int entry, int& status);
// Gives the loop up when the array shares storage with a scalar of the loop.
void DVEQAS(int entry);
// Two arrays of one EQUIVALENCE class: 0 compare (b may become the mapped
// copy), 1 independent, 2 dependent.
void DVEQOF(int a, int& b, int& status);
// 1 when a directive of the kind before the loop names the array.
int DVEXDR(int array, int kind);
// Verdict for two loop-invariant elements: status 2 or 3.
void DVARCN(int k, int a, int b, int& status);
// 1 when the element lies outside the range of the vector reference.
int DVRNGE(int x, int y, int s);
// 4 when two offsets stride apart by at least the limit, else -1.
int DVRNGES(const DepStr& a, const DepStr& b, const DepStr& s, int m);
// Least common multiple of the absolute values; 0 when one is 0.
int DVLCM(int a, int b);
// True when all statements of one entry come before all of the other's.
bool DVCFCT(int a, int b, int& first, int& second);

}  // namespace zolt
