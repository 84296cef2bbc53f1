#include "driver/hooks.h"

#include "core/upcalls.h"
#include "driver/direct.h"
#include "driver/mainpg.h"
#include "driver/wrapup.h"
#include "expr/treedump.h"
#include "modernise/declwriters.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

void wrapUp(int flag) { WRAPUP(flag); }

}  // namespace

void installHooks() {
    UpCalls& u = UPCALL;
    u.GETDIR = GETDIR;
    u.DIRECT = DIRECT;
    u.INCDIR = INCDIR;
    u.CHKDIR = CHKDIR;
    u.applyRoutineDirectives = applyRoutineDirectives;
    u.WRAPUP = wrapUp;
    u.FAREND = FAREND;
    u.TDYOUT = TDYOUT;
    u.TREDMP = TREDMP;
    installDeclarationWriters();
}

}  // namespace zolt
