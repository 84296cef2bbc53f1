// EQUIVALENCE statements, resolved once the declaration part has been
// read: every equivalenced object with its class (the set it belongs to,
// sets sharing a variable merged) and the offset of the referenced element
// within it. Offsets are element index x 8 x the byte size of the type
// code (bits for every type but CHARACTER, whose type code counts one
// byte).
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int EQVTAB_MAX = 999;

struct EquivalenceTable {
    int NEQ = 0;     // entries in use
    int CLASSES = 0; // classes made in the unit
    std::int32_t SYM[EQVTAB_MAX + 1] = {};
    std::int32_t CLASS[EQVTAB_MAX + 1] = {};
    std::int32_t OFFSET[EQVTAB_MAX + 1] = {};
    int high = 0;    // highest entry made since the last reset
};

extern EquivalenceTable EQVT;

// Load state: no entries, no classes.
void resetEquivalenceTable();

// Reads the unit's recorded EQUIVALENCE statements into the table.
void EEQVS();

// Checks the set of entries first..NEQ against the COMMON storage of its
// first member in COMMON: a set reaching past that member pulls the
// members that follow into the class (warning 284).
void EEQOVR(int first);

// A component reference q of an equivalenced record (or SEQUENCE object)
// takes the record's class: its storage is shared with the class.
void shareRecordClass(int q);

// The table on the listing: a title, a heading and one line per entry.
void DMPEQV();

}  // namespace zolt
