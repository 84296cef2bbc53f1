/*
 * Derives writer options from the direction flags, which must be set beforehand; a LOOPOPTFIRST
 * given by the user replaces the derived one.
 */
#include "writer/rtinset.h"

#include "core/trace.h"
#include "core/options.h"
#include "writer/names.h"

namespace zolt {

void RTINSET() {
    Trace trace{"RTINSET"};
    const bool oldNew = OPT.OLDNEWMODE;
    setDoublePrecisionName(oldNew);
    OPT.ALLOCTEMPS = oldNew;
    OPT.LOOPOPTFIRST = !oldNew;
    if (OPT.LOOPOPTFIRST_GIVEN) OPT.LOOPOPTFIRST = OPT.LOOPOPTFIRST_USER;
    if (OPT.NEWOLDMODE) OPT.AGGRVECTOR = true;
    OPT.OPTLEVEL3 = true;
}

}  // namespace zolt
