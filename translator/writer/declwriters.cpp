#include "writer/declwriters.h"

namespace zolt {

DeclarationWriters DCLWRT;

bool declarationWritersInstalled() {
    const DeclarationWriters& w = DCLWRT;
    return w.F90DECL && w.F90DCLUS && w.includeLine && w.dataStatement && w.declPartRefusal && w.headingRefusal &&
           w.f77Regeneration && w.DCRGEN && w.INCINTFS && w.TMPDIN && w.TMPA90 && w.TMPD8X && w.declKeyword;
}

}  // namespace zolt
