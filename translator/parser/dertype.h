// Derived-type definitions (TYPE [, access] [::] name ... END TYPE [name])
// and TYPE(name) specifiers: the type keeps its component list (Dlen) and
// its leaf component list (Strls); objects declared before the type was
// complete, or typed by an IMPLICIT rule, receive their qualified
// component symbols when it is.
#pragma once

namespace zolt {

// Reads the TYPE(name) specifier or the definition statement whose TYPE
// begins at position: status 0 when the statement was taken (length then
// counts its characters), left at -1 otherwise.
void F90DERTY(int position, int& length, int& status);

// END TYPE [name]: closes the definition being read.
void PRENDSTR();

// Completes the objects among symbols first..last that an IMPLICIT rule
// gave a derived type.
void F90IMPDT(int first, int last);

// True when the two symbols (types or objects) are of the same derived
// type.
bool F90CHKDT(int a, int b);

}  // namespace zolt

namespace zolt {

// The derived type named by the current declaration's TYPE(name) or
// RECORD /name/ specifier, 0 when none; the XIL count when the last TYPE
// statement began.
struct DerivedTypeWords {
    int STRTYP = 0;
    int STMSTART = 0;
};

extern DerivedTypeWords DTW;

// Load state: no derived type named, no definition open.
void resetDerivedTypeWords();

}  // namespace zolt
