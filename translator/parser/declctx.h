// Where the declaration being read stands: the kind of the unit being
// parsed and the scope words that the declaration checks read.
#pragma once

#include "core/symtab.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/scope.h"
#include "core/unitflags.h"

namespace zolt {

// Kd of the unit symbol; KPROG for a unit without a heading symbol.
inline int unitKind() {
    const int u = PSCOPE.CURUNIT;
    if (u < 2 || u > SYM_LAST) return PUF.BLKDATA ? KBLOCKDATA : KPROG;
    return SYM.Kd[u];
}

// Outside interface bodies and the CONTAINS part.
inline bool outerScope() { return !PSCOPE.INTFBODY && !PSCOPE.CONTAINSPART; }

// A unit whose declaration part admits no automatic objects: BLOCK
// DATA, or a MODULE or main program outside interface bodies and the
// CONTAINS part (the extensions option admits them everywhere).
inline bool automaticRefused() {
    if (OPT.VENDOREXT) return false;
    const int k = unitKind();
    return PUF.BLKDATA || k == KBLOCKDATA || (outerScope() && (k == KMODULE || k == KPROG));
}

// The Fortran 77 to Fortran 90 direction or the Fortran 90 mode word.
inline bool f90Output() { return OPT.OLDNEWMODE || OPT.KEEPINCLUDE; }

}  // namespace zolt
