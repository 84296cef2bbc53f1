// The module symbol file of a MODULE unit: written after the unit's checks,
// read back by every USE of the module.
#pragma once

#include <string_view>

namespace zolt {

// Writes a MODULE unit's tables to its module symbol file of that name;
// message 41 and no file when it cannot be written whole.
void SYTABDMP(std::string_view name, int length);

// Reads the module symbol file at that path into the unit's tables for a
// USE statement (with an ONLY list, with a rename list); a file that is
// damaged or does not hold together gives message 41 and sets the
// statement-error flag before anything is merged.
void SYTABRED(std::string_view name, int length, bool only, bool rename);

}  // namespace zolt
