// Variants of a vendor structure with UNIONs: which MAPs each derived type
// made for the structure lays out. XVAXINIT opens one candidate per MAP the
// unit references, merges neighbours whose choices agree and completes each
// so that every UNION it reaches has one MAP. The STRUCTURE/UNION/MAP
// nesting is held as a layout tree in the expression-tree node store.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int VAX_COLUMNS = 200;     // variants of one structure
inline constexpr int VAX_ROWS = 25;         // map ids of one variant
inline constexpr int VAX_UNIONS = 1000;     // union numbers of one structure
inline constexpr int VAX_OPEN_NODES = 400;  // open nodes while the tree is built
inline constexpr int VAX_WALK_LEVELS = 399; // levels of the checking and locating walks
inline constexpr int VAX_LINK = 188;        // link node of the layout tree

// Map id: union number x 1000 + map number.

// The union number of a map id (either sign).
constexpr int vaxUnionOf(int id) { return (id < 0 ? -id : id) / 1000; }
// The map number of a map id (either sign).
constexpr int vaxMapOf(int id) { return (id < 0 ? -id : id) % 1000; }

// The variant matrix: column c holds the map ids of variant c from row 1,
// ended by the first 0 (row VAX_ROWS + 1 stays 0).
struct VariantMatrix {
    std::int32_t ID[VAX_COLUMNS + 1][VAX_ROWS + 2] = {};
    int columns = 0;
    int rows = 0;
};

// Per union number: the selected map number and the tree node of that MAP.
struct UnionTables {
    std::int32_t SELMAP[VAX_UNIONS + 1] = {};
    std::int32_t MAPNODE[VAX_UNIONS + 1] = {};
    int highest = 0;  // highest union number the walks selected
};

extern VariantMatrix VXM;
extern UnionTables VXU;

// Load state: the variant matrix and the union tables empty.
void resetVariantMatrix();

// Result codes of XVAXINIT.
inline constexpr int VAX_INIT_OK = 0;
inline constexpr int VAX_INIT_FULL = -1;        // a table filled up (message 11 given)
inline constexpr int VAX_INIT_INCOMPLETE = -2;  // a variant could not be completed

// The variants of the structure (its component list in Dlen, its map
// sequence in Equv) into VXM; builds the layout tree.
int XVAXINIT(int structure);

// The layout tree of the map sequence (an SFTB entry) in the node store:
// 0, or -1 when the sequence is empty or a limit was reached.
int XVAXTREE(int sequence);

// -1 when columns a and b may form one variant, else 0.
int XVAXCHEK(int a, int b);

// Appends the ids of column a that column b lacks to column b.
void XVAXSQEZ(int a, int b);

// Completes column c: 0, or -1 when it could not be completed or a table
// filled up (message 11 given).
int XVAXFILL(int c);

// The MAP node of map m of union u below start, or 0.
int XVAXLOC(int start, int u, int m);

// From a MAP node up to stop: every UNION passed selects the MAP last
// passed; a UNION beside it under a link is completed.
void XVAXTRUP(int stop, int mapNode);

// Below start: every UNION reached selects one MAP (its selected one or its
// first) and the walk goes on in that MAP.
void XVAXTRDW(int start);

}  // namespace zolt
