// The extent-copy list: variables of declared array bounds that the unit
// assigns get a copy holding their value at unit entry, so that extents
// built from the bounds keep the values the bounds had when the arrays were
// made.
#pragma once

namespace zolt {

inline constexpr int XCOPY_MAX = 199;

struct ExtentCopies {
    int count = 0;
    int high = 0;                   // highest count since the last reset
    int bound[XCOPY_MAX + 1] = {};  // the bound variable
    int copy[XCOPY_MAX + 1] = {};   // its copy
};

extern ExtentCopies XCOPY;

// Load state: no bounds copied.
void resetExtentCopies();

// Substitutes the copies for the bound variables of the declared bound
// string TOK/PNT[1..LEN], in place, making a copy (assigned after the
// start of the executable part and after every later entry point) for
// every variable the unit may assign. A full list gives message 11
// "AS-XCOPY" (type T): the statement is given up.
void ASRSET(int LEN, int* TOK, int* PNT);

// Takes back every copy made since the list was empty: the assignments
// are deleted and the copies lose their declaration mark. Used when the
// unit is left as written.
void dropExtentCopies();

}  // namespace zolt
