// Derived-type definitions and TYPE(name) specifiers.
//
// Least form until derived types are built: no statement beginning with
// TYPE is taken.
#pragma once

namespace zolt {

// Reads the TYPE(name) specifier or the definition statement whose TYPE
// begins at position: status 0 when the statement was taken (length then
// counts its characters), left at -1 otherwise.
void F90DERTY(int position, int& length, int& status);

}  // namespace zolt

namespace zolt {

// The derived type named by the current declaration's TYPE(name) or
// RECORD /name/ specifier, 0 when none.
struct DerivedTypeWords {
    int STRTYP = 0;
};

extern DerivedTypeWords DTW;

void resetDerivedTypeWords();

}  // namespace zolt
