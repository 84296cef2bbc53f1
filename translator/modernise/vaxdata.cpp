#include "modernise/vaxdata.h"

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "modernise/vaxstruct.h"
#include "scalarise/iolist90.h"

namespace zolt {

namespace {

constexpr int MSG_DATA_SHORT = 413;  // more variables than data items
constexpr int MSG_DATA_VALUES = 534; // illegal value list

bool isArray(int s) { return SYM.Kd[s] == KARRAY && SYM.Ptkd[s] >= 1 && SYM.Ptkd[s] <= ADTAB_MAX; }

bool knownCount(int s) {
    const int size = SIZE(SYM.Ptkd[s]);
    return size > 0 && size <= CTAB_MAX && ctIsInt(size);
}

}  // namespace

int vaxInitialValue(int m) {
    if (m < 2 || m > SYM_LAST) return 0;
    if (SYM.Intvl[m] != 0) return SYM.Intvl[m];
    const int f = SYM.Strcr[m];
    return f >= 2 && f <= SYM_LAST ? SYM.Intvl[f] : 0;
}

int XVAXSTAT(int m, int entry) {
    Trace trace{"XVAXSTAT"};
    if (m < 2 || m > SYM_LAST) return VAX_DATA_NONE;
    const int r = SYM.Strcu[m], f = SYM.Strcr[m], v = vaxInitialValue(m);
    if (r < 2 || r > SYM_LAST || f < 2 || f > SYM_LAST || v == 0) return VAX_DATA_NONE;
    // A value list is held as an array constructor; its DATA form waits for
    // the scalariser's expansion.
    if (v < 0) return VAX_DATA_EXPAND;
    if (isArray(f)) {
        MESOUT(MSG_W, MSG_DATA_SHORT, " ", f);
        return VAX_DATA_NONE;
    }
    if (isArray(r)) {
        if (!knownCount(r)) {
            MESOUT(MSG_W, MSG_DATA_VALUES, " ", r);
            return VAX_DATA_NONE;
        }
        // DATA over the component in every record needs an implied loop.
        return VAX_DATA_EXPAND;
    }
    const int object[2] = {0, NIDENT}, objectPnt[2] = {0, m};
    const int values[4] = {0, NDIVID, NCONST, NDIVID}, valuePnt[4] = {0, 0, v, 0};
    const int objId = EXPADD(1, object, objectPnt);
    const int valId = EXPADD(3, values, valuePnt);
    if (objId < 1 || valId < 1) return VAX_DATA_NONE;
    const int data = vaxInsertBefore(entry, XDATA3, objId, valId, 0, SYM.File[r]);
    // A list that holds array syntax is listed element by element.
    int list = 0, first = 0, follow = 0;
    if (xilSlot(data) && ASIO90(data, objId, list, first, follow) && list > 0) {
        XILMOD(data, XDATA3, list, valId, 0, XIL.CD[data]);
        int t = 0;
        XILINS(data, XENDTR, 0, 0, 0, 0, t);
    }
    return VAX_DATA_MADE;
}

}  // namespace zolt
