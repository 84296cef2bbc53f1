#include "driver/hooks.h"

#include "core/upcalls.h"
#include "driver/direct.h"
#include "driver/mainpg.h"
#include "driver/wrapup.h"
#include "expr/expcln.h"
#include "expr/treedump.h"
#include "flow/flowquery.h"
#include "modernise/declwriters.h"
#include "scalarise/asiols.h"
#include "scalarise/iolist90.h"
#include "scalarise/shape.h"
#include "vector/csedump.h"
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
    u.EXPCLN = EXPCLN;
    u.UTHREF = UTHREF;
    u.UTISUDEX = UTISUDEX;
    u.ASIO90 = [](bool dataMode, int e, int list, int& newList, int& first, int& followUp) {
        IOLW.DATAMODE = dataMode;
        const bool rewritten = ASIO90(e, list, newList, first, followUp);
        IOLW.DATAMODE = false;
        return rewritten;
    };
    u.CSEENTRY = cseEntry;
    u.CSESLOT = cseSlot;
    u.SHAPEENTRY = shapeEntry;
    installDeclarationWriters();
}

}  // namespace zolt
