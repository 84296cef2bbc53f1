/*
 * Holds the generated-declaration flags; a reset assigns a fresh struct, restoring each declared
 * default.
 */
#include "core/gendecl.h"

namespace zolt {

GenDeclState GDS;

void resetGenDecl() { GDS = GenDeclState{}; }

}  // namespace zolt
