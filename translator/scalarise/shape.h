// The shape table and the process-wide words of the scalariser: rank and
// extents of the array expressions of the statement under analysis, the
// mode words the callers of the shape walk set around it, and the
// scalariser index variables.
//
// An extent is a stride/offset entry holding the extent as a token string:
// one NCONST for a constant extent, the integer -1 for an extent known
// only at run time, the integer 0 for an empty section.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int SHAPE_MAX = 1702;     // entries 1..SHAPE_MAX
inline constexpr int SHAPE_KEPT = 3;       // entries kept across statements
inline constexpr int SHAPE_WHERE = 1;      // shape of the WHERE mask in force
inline constexpr int SHAPE_GROUP = 2;      // shape of the open DO nest
inline constexpr int SHAPE_RANK_MAX = 7;
inline constexpr int SOTB_ONE = 1;        // the stride/offset string of the integer 1
inline constexpr int AS_INDEX_MAX = 7;     // scalariser index variables

struct ShapeTable {
    int SHRANK[SHAPE_MAX + 1] = {};
    int SHXTNT[SHAPE_MAX + 1][SHAPE_RANK_MAX + 1] = {};
    int count = 0;  // entries in use
};

extern ShapeTable SHP;

// The mode and result words shared by the shape walk, its callers and the
// scalariser passes.
struct AsWords {
    bool REWRITE = false;    // rewrite mode: the walk rewrites the tree into element form
    int RWRESULT = 0;        // expression id of the last element form
    bool FINDCALL = false;   // find-call mode: stop at the first call to expand
    int PTR2SC = 0;          // tree node of that call
    bool CHECKPASS = false;  // the statement checks run
    bool RANKONLY = false;   // only the rank is wanted
    bool EXPANSION = false;  // the walked expression holds a call to expand
    bool MATMUL = false;     // a MATMUL of two rank-2 operands was seen
    bool ELEMRW = false;     // a REAL or CMPLX call with KIND was met
    int ROOT = 0;            // root of the tree being walked
    int CURSTMT = 0;         // XIL entry the scalariser works on
    int ASMIND[SHAPE_RANK_MAX + 1] = {};  // per result dimension: best known constant extent
    int EXTEXP[SHAPE_RANK_MAX + 1] = {};  // per result dimension: its expression id, or 0
    int J[AS_INDEX_MAX + 1] = {};         // scalariser index variables (symbols, 0 none)
    int INDEXCOUNT = 0;      // index variables the generated loops use
    // Walk state the callers read after a call.
    bool STOPPED = false;    // the walk ended before the root without an error status
    int SERRORS = 0;         // type-S messages the walks have issued
    bool OPEN = false;       // a walk is under way
};

extern AsWords ASW;

// Load state: everything empty.
void resetShapeWords();
// Start of a unit: no shape entries, no extent copies, no index variables.
void shapeUnitStart();
// Entry e's rank and extents, for the table's dump; false past the count.
bool shapeEntry(int e, int& rank, int (&extents)[7]);

// A new entry of rank 0, or 0 when the table is full (message 41,
// "SHAPE-OVRFL", fatal).
int newShapeEntry();

// Copies entry FROM into entry TO; FROM 0 gives TO rank 0.
void ASCOPY(int FROM, int TO);

// Rank of an entry; 0 for entry 0.
inline int shapeRank(int e) { return e >= 1 && e <= SHAPE_MAX ? SHP.SHRANK[e] : 0; }

// The stride/offset entry of the unknown extent.
int unknownExtent();
// The stride/offset entry of the zero extent.
int zeroExtent();

// Issues record `record` of the array-syntax message table with message
// type `type` and the value; counts type S in ASW.SERRORS.
void asMessage(int type, int record, int value);

// MESOUT with the same line and count.
void asMesout(int type, int number, std::string_view insert, int value);

// The index variable of dimension r: its symbol, 0 when not made.
inline int indexVariable(int r) { return r >= 1 && r <= AS_INDEX_MAX ? ASW.J[r] : 0; }
// True when the symbol is one of the index variables.
bool isIndexVariable(int sym);

}  // namespace zolt
