// Copy-through of a unit's executable part: source lines copied as they
// stand, translated regions (XBGNTR .. XENDTR) written from their entries.
#pragma once

#include <functional>

namespace zolt {

// Writes the entries first..last from the XIL.
using RegionWriter = std::function<void(int first, int last)>;

// The entries from first up to (not including) end: source lines from
// the first statement's first line up to endLine - 1 are copied except
// those of translated regions, which writeRegion writes; DATA and ENTRY
// statements are written from their entries too. The end of a contained
// procedure's declarations (its XNDDCL) goes to endDeclarations, once its
// declaration lines are copied.
void UNTRNS(int first, int end, int endLine, const RegionWriter& writeRegion,
            const std::function<void(int)>& endDeclarations = {});

// The translated region opened by the XBGNTR entry begin: its XENDTR, or
// 0 when the list ends first.
int regionEnd(int begin);

}  // namespace zolt
