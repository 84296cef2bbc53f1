// Generated files of the modernisation passes that the phases write: the
// module symbol file.
//
// Least forms until the generated files are built: none is written, none
// is named in the generated-file list, and nothing is reported.
#pragma once

#include <string_view>

namespace zolt {

// Writes a MODULE unit's tables to its module symbol file of that name.
void SYTABDMP(std::string_view name, int length);

// Reads the module symbol file at that path into the unit's tables for a
// USE statement (with an ONLY list, with a rename list); sets the
// statement-error flag when it could not. Not built yet: it reports that
// it cannot read the file.
void SYTABRED(std::string_view name, int length, bool only, bool rename);

}  // namespace zolt
