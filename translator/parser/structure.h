// Vendor STRUCTURE definitions: STRUCTURE /name/ opens a level (nested
// statements declare fields of the enclosing structure), END STRUCTURE
// closes it and stores the members declared in it, and the UNION/MAP
// markers it holds, as the structure's lists.
#pragma once

namespace zolt {

inline constexpr int STRUCT_LEVELS = 20;    // nesting levels 0..19
inline constexpr int STRUCT_FIELDS = 99;    // fields of one nested STRUCTURE statement

struct StructureLevels {
    int SYMB[STRUCT_LEVELS] = {};     // the level's structure (an unnamed one: its first field)
    int START[STRUCT_LEVELS] = {};    // member-list position where its members start
    int SMSTART[STRUCT_LEVELS] = {};  // struct-map count at its STRUCTURE
    int NFIELD[STRUCT_LEVELS] = {};
    int FIELD[STRUCT_LEVELS][STRUCT_FIELDS + 1] = {};
};

extern StructureLevels STRL;

// Load state: no levels, no STRUCTURE definition open.
void resetStructureLevels();

// The union/map number of a record field declared now: the open UNION's
// number x 1000 + its current MAP number, 0 outside every UNION.
int unionMapNumber();

// The STRUCTURE statement in the buffer.
void ESTRUC();

// The END STRUCTURE statement in the buffer.
void EENDST();

}  // namespace zolt
