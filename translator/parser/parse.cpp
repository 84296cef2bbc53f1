#include "parser/parse.h"

#include "core/trace.h"
#include "core/xil.h"
#include "driver/runstate.h"
#include "parser/dclpsr.h"

namespace zolt {

void SCNXEXEC() {
    Trace trace{"SCNXEXEC"};
    if (PRS.XNDDCLE == 0) {
        XILADD(XNDDCL, 0, 0, 0);
        if (XIL.XILTAL >= 1 && XIL.OPR[XIL.XILTAL] == XNDDCL) PRS.XNDDCLE = XIL.XILTAL;
    }
    XILADD(XEXEC, 0, 0, 0);
    if (XIL.XILTAL >= 1 && XIL.OPR[XIL.XILTAL] == XEXEC) PRS.XEXECE = XIL.XILTAL;
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
}

void PARSE() {
    Trace trace{"PARSE"};
    RUN.ABANDON = true;
}

}  // namespace zolt
