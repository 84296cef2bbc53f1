/*
 * Binds the declaration writers to the table DCLWRT by storing each one's address under its own
 * name, so that a caller can reach them through the table.
 */
#include "modernise/declwriters.h"

#include "modernise/declpart.h"
#include "modernise/dummydecl.h"
#include "modernise/f77decl.h"
#include "modernise/intflines.h"
#include "modernise/tmpdecl.h"
#include "modernise/uselines.h"
#include "writer/declwriters.h"

namespace zolt {

void installDeclarationWriters() {
    // A reference, so the assignments land in DCLWRT itself; a copy would be lost on return.
    DeclarationWriters& w = DCLWRT;
    w.F90DECL = F90DECL;
    w.F90DCLUS = F90DCLUS;
    w.kindUseStatement = kindUseStatement;
    // The cast selects the form taking one int and returning void, which keeps the choice
    // unambiguous if the name is overloaded.
    w.includeLine = static_cast<void (*)(int)>(includeLine);
    w.dataStatement = dataStatement;
    w.declPartRefusal = declPartRefusal;
    w.headingRefusal = headingRefusal;
    w.f77Regeneration = f77Regeneration;
    w.DCRGEN = DCRGEN;
    w.INCINTFS = INCINTFS;
    w.TMPDIN = TMPDIN;
    w.TMPA90 = TMPA90;
    w.TMPD8X = TMPD8X;
    w.DCLIDO = DCLIDO;
    w.allocatableTemporaries = allocatableTemporaries;
    w.declareInternalDummy = declareInternalDummy;
    w.declKeyword = declKeyword;
}

}  // namespace zolt
