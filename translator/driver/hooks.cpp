/*
 * Connects lower-level code to the services above it: installHooks stores functions in the shared
 * UPCALL table, and callers reach them through that table instead of including the headers listed
 * here. Where a service takes or reports something through a shared flag, a small lambda turns the
 * flag into an argument or a return value. The entries must be filled before anything calls
 * through them, so MAINPG runs installHooks ahead of the translator proper.
 */
#include "driver/hooks.h"

#include "core/upcalls.h"
#include "driver/direct.h"
#include "driver/mainpg.h"
#include "driver/wrapup.h"
#include "expr/expcln.h"
#include "expr/treedump.h"
#include "flow/bbtab.h"
#include "flow/flowquery.h"
#include "flow/udtab.h"
#include "loops/deptab.h"
#include "loops/lixaft.h"
#include "modernise/declwriters.h"
#include "modernise/generic.h"
#include "modernise/genfiles.h"
#include "scalarise/asiols.h"
#include "scalarise/iolist90.h"
#include "scalarise/shape.h"
#include "source/srclist.h"
#include "vector/csedump.h"
#include "vector/ixtb.h"
#include "vector/reduct.h"
#include "writer/copylines.h"
#include "writer/names.h"
#include "writer/rtinset.h"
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
    // ASIO90 reads its mode from IOLW.DATAMODE, not from an argument. The flag is set just for
    // this call and put back to false afterwards, so the result waits in a local until then.
    u.ASIO90 = [](bool dataMode, int e, int list, int& newList, int& first, int& followUp) {
        IOLW.DATAMODE = dataMode;
        const bool rewritten = ASIO90(e, list, newList, first, followUp);
        IOLW.DATAMODE = false;
        return rewritten;
    };
    u.CSEENTRY = cseEntry;
    u.CSESLOT = cseSlot;
    u.SHAPEENTRY = shapeEntry;
    u.LOUTRC = LOUTRC;
    u.listStoredLines = listStoredLines;
    u.LIXAFT = LIXAFT;
    u.RTINSET = RTINSET;
    u.TDYFCP = TDYFCP;
    u.copyFreeAsFixed = copyFreeAsFixed;
    u.TABEXP = TABEXP;
    u.F90XFACE = F90XFACE;
    u.constantSpelling = constantSpelling;
    u.SYTABRED = SYTABRED;
    u.ixNoteKind = ixNoteKind;
    // RDW.SKIP set after the call becomes a false return; it is cleared here so that it cannot
    // carry over into the next call.
    u.REDUCT = [](int kind, int operand, int statement) {
        REDUCT(kind, operand, statement);
        if (!RDW.SKIP) return true;
        RDW.SKIP = false;
        return false;
    };
    u.IXMXMN = IXMXMN;
    u.DDDUMP = DDDUMP;
    u.DSDUMP = DSDUMP;
    u.GFDUMP = GFDUMP;
    u.GFDMUD = GFDMUD;
    u.NOTDEF = NOTDEF;
    installDeclarationWriters();
}

}  // namespace zolt
