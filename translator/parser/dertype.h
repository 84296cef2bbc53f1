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
