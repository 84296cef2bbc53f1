#include "core/xil.h"

#include <algorithm>

#include "core/msg.h"
#include "core/trace.h"
#include "driver/infiles.h"
#include "driver/srcread.h"

namespace zolt {

Xilt XIL;

void resetXil() {
    static const Xilt fresh{};
    XIL = fresh;
}

void XILADD(int opr, int p1, int p2, int p3) {
    Trace trace{"XILADD"};
    const int n = xilCount() + 1;
    if (n > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        return;
    }
    XIL.OPR[n] = opr;
    XIL.P1[n] = p1;
    XIL.P2[n] = p2;
    XIL.P3[n] = p3;
    XIL.CD[n] = 0;
    XIL.LINSEQ[n] = packHalves(XIL.CURSEQ > 0 ? XIL.CURSEQ : n, XIL.CURLIN);
    XIL.BB[n] = XIL.CURBB;
    XIL.DIRS[n] = XIL.CURDIR;
    const int level = std::clamp(XIL.XINCLV, 0, INCLUDE_DEPTH_MAX);
    XIL.FLLN[n] = packHalves(INF.FILNUM[level], SRC.INCOFF[level] + SRC.LINBAS + XIL.CURLIN);
    XIL.ECRL[n] = 0;
    XIL.ICRS[n] = 0;
    XIL.BITS1[n] = 0;
    XIL.BITS2[n] = 0;
    XIL.XSPARE[n] = 0;
    XIL.OPR[0] = n;

    if (opr == XINCLD) XIL.XINCLV += 1;
    if (opr == XNDINC) XIL.XINCLV -= 1;

    XIL.LST[n] = XIL.XILTAL;
    XIL.NXT[n] = 0;
    if (XIL.XILTAL != 0) XIL.NXT[XIL.XILTAL] = n;
    XIL.XILTAL = n;
    XIL.XILCUR = n;
}

void XILBEF(int b, int opr, int p1, int p2, int p3, int cd, int& n) {
    Trace trace{"XILBEF"};
    if (b < 1 || b > xilCount()) {
        MESOUT(MSG_T, 41, "XILBEF", -1);
        return;
    }
    const int k = xilCount() + 1;
    if (k > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        return;
    }
    XIL.OPR[0] = k;
    XIL.OPR[k] = opr;
    XIL.P1[k] = p1;
    XIL.P2[k] = p2;
    XIL.P3[k] = p3;
    XIL.CD[k] = cd;
    XIL.LINSEQ[k] = XIL.LINSEQ[b];
    XIL.BB[k] = XIL.BB[b];
    XIL.DIRS[k] = XIL.DIRS[b];
    XIL.FLLN[k] = XIL.FLLN[b];
    XIL.ECRL[k] = XIL.ECRL[b];
    XIL.ECRL[b] = 0;
    XIL.ICRS[k] = 0;
    XIL.BITS1[k] = 0;
    XIL.BITS2[k] = 0;
    XIL.XSPARE[k] = 0;
    const int p = XIL.LST[b];
    XIL.NXT[k] = b;
    XIL.LST[k] = p;
    if (p >= 1 && p <= XILT_MAX) XIL.NXT[p] = k;
    XIL.LST[b] = k;
    XIL.XILCUR = k;
    n = k;
}

}  // namespace zolt
