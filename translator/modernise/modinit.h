// The companion subroutine symbol of a MODULE whose variables are
// initialised with array or structure constructors: the module's name
// followed by "BDX", linked from the module symbol, so that the module
// symbol file records it.
#pragma once

namespace zolt {

// Makes the symbol for the current unit when it is such a module.
void F90MINIT();

}  // namespace zolt
