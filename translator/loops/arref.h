// Entering the array references of the loop under analysis in the array
// table, rebuilding their dependence lists, and resolving ambiguous
// subscripts through RELATION facts and reaching definitions.
#pragma once

#include <cstdint>

#include "loops/depstr.h"

namespace zolt {

// Appends an entry (other columns zero); its number, or -1 when the table
// is full (message 38 "ARTB").
int ARTNEW(int array, int nsub, int vd, int kd);

// A loop-invariant element handed over by the vectoriser's expression
// builders: the array, its subscripts, whether it is the statement's store,
// and the modes of the vectoriser that the entry depends on.
struct ElementRef {
    int array = 0;
    int nsub = 0;
    DepStr subs[8];       // 1..nsub
    bool store = false;   // the assignment target
    bool wholeNest = false;
    bool confMode = false;
    // Results: the operand that replaces the element, the reference
    // level's status and the enclosing level's status (raised to 3).
    int tok = 0, pnt = 0;
    int status = 0;
    int enclosing = 0;
};

// Links a new entry after the last earlier entry of its array (or of its
// EQUIVALENCE class while EQUIVALENCE checking is on).
void ARLINK(int entry);
// VD of an indirect reference: the dimensions with indirect subscripts, in
// the order found, as the digits of a negative number (1 and 3: -13).
int indirectVd(const int* dims, int count);

// Enters the element (or finds the entry it repeats) and sets the results.
void ARRCNS(ElementRef& ref);
// b when the subscripts of a and b agree up to the loop-pair map, else 0.
int ARIMAP(int a, int b);
// The whole-array entry of an array, found or added.
void ARNWOF(int array, int& entry);
// The dependence lists of every entry rebuilt from the loop range.
void ARDBLD();
// The current statement added to the lists of the array operands of an
// expression: mode 1 the first operand is stored, 2 all are fetched.
void ARDADD(int expression, int mode);

// Relation code 1-4 of two subscripts from RELATION facts and reaching
// definitions; distance and offset flag out.
int AMBGSB(const DepStr& a, const DepStr& b, int& distance, int& offset);
// The next RELATION fact about a symbol from position on: its replacement
// expression (expression id, 0 none), the position after it, and how the
// fact binds the symbol: 0 equal to the replacement, -1 at most, +1 at
// least, 2 no direction.
void FNDREL(int& position, int sym, int& expression, int& bound);
// The unique assignment that defines one of the symbols on every path into
// the blocks first..last; 0 when none.
int FNDDEF(const int* syms, int count, int first, int last);

}  // namespace zolt
