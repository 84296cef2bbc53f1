// Storage layout of the derived types made from a vendor structure: the
// components at their natural alignment, as Fortran compilers lay out
// SEQUENCE types. Every variant type places its components where the
// structure itself has them (fillers in between) and is as long as the
// structure, so that records agree in every unit and every variant.
#pragma once

#include <vector>

#include "core/symtab.h"

namespace zolt {

struct VaxLayoutTable {
    int ALIGN[SYM_MAX + 1] = {};   // per structure or type symbol: its alignment in bytes (0 unknown)
    int OFFSET[SYM_MAX + 1] = {};  // per component: its byte offset in its structure
};

extern VaxLayoutTable VXL;

// Load state: every alignment unknown, every offset 0.
void resetVaxLayout();

// The offset rounded up to a multiple of align.
constexpr int vaxAlignUp(int offset, int align) { return align <= 1 ? offset : (offset + align - 1) / align * align; }

// The alignment in bytes of one component: 1 for characters, the
// structure's for a record, half an element for complex, else an
// element's size up to 16.
int vaxAlignment(int c);
// The byte size of one component, all its elements.
int vaxBytes(int c);

// One variant laid out: the components taken (in order), a filler of
// `fill` bytes after the last component taken from a map (at the end when
// none is), their offsets, the offset after the last map component
// (`unionEnd`, the end of all components when none), the whole size rounded
// to the alignment, and that alignment.
struct VaxLayout {
    std::vector<int> offsets;  // parallel to the components taken
    int unionEnd = 0;
    int size = 0;
    int align = 1;
};
// Lays out the components taken with the filler.
VaxLayout vaxLayout(const std::vector<int>& taken, int fill);

// The structure as the vendor compiler lays it out: each UNION starts at
// its largest alignment, each of its MAPs from there, and it is as long as
// its longest MAP rounded to that alignment. Offsets are parallel to the
// component list; unionEnd is left 0. `sequence` is the structure's map
// sequence (0: no unions).
VaxLayout vaxStructureLayout(const std::vector<int>& comps, int sequence);

// The components of a list that a variant takes: those outside every
// union and those of the maps of column `column` of the variant matrix (0:
// no unions).
std::vector<int> vaxTaken(const std::vector<int>& comps, int column, int rows);

}  // namespace zolt
