// Entity lists of type declarations and attribute statements: ESPLST gives
// every listed name its type, length, shape, attributes and storage class
// and appends the statement's declaration entry; F90DINFO carries the
// attributes of an attribute statement over to the parts of a
// derived-type object.
#pragma once

#include "parser/saveext.h"

namespace zolt {

// Codes of an attribute-only statement's entry (P3), in the order tried.
inline constexpr int ATTR_OPTIONAL = 1, ATTR_PRIVATE = 2, ATTR_PUBLIC = 3, ATTR_INTENT = 4,
                     ATTR_ALLOCATABLE = 6, ATTR_POINTER = 7, ATTR_TARGET = 8;

// Bits of the declaration entry.

// Words of the unit that the entity lists read.
struct EntityWords {
    bool OLDVAL = false;   // the statement had an old-style value list
};

extern EntityWords ENTW;

// Load state: no old-style value list.
void resetEntityWords();

// Reads the entity list that starts at statement position `position` of a
// statement of type code `type` (1-21, or 90 for an attribute statement).
void ESPLST(int position, int type);

// Carries symbol's ALLOCATABLE, POINTER, PRIVATE and SAVE attributes over to
// the components of its derived type, nested types included.
void F90DINFO(int symbol);

}  // namespace zolt
