// Modules made from include files: every include file a unit read becomes
// a module holding what the include declared (its named constants, derived
// types and COMMON blocks turned into modules; under -xw everything), and
// the unit names the module in a USE line instead of declaring it again.
// A module file that exists already is used as it stands.
#pragma once

#include <string>

namespace zolt {

// The modules and USE lines of the unit's include files; entry is the XIL
// entry the statement walk of -xw starts from.
void F90DMODI(int entry);

// The module file name of include file f of the unit's file table.
std::string includeModuleFile(int f);

}  // namespace zolt
