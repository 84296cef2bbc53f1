#include "writer/rtinset.h"

#include "core/trace.h"
#include "core/options.h"
#include "writer/names.h"

namespace zolt {

void RTINSET() {
    Trace trace{"RTINSET"};
    const bool oldNew = OPT.OLDNEWMODE;
    setDoublePrecisionName(oldNew);
    OPT.OPTON_W = oldNew;
    OPT.OPTON_C = !oldNew;
    if (OPT.OPTON_C_GIVEN) OPT.OPTON_C = OPT.OPTON_C_USER;
    if (OPT.NEWOLDMODE) OPT.F90_R = true;
    OPT.OPTON_Z = true;
}

}  // namespace zolt
