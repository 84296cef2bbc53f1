#include "loops/depverd.h"

#include "core/dotb.h"
#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

int DVVCVC(int, int, int) {
    Trace trace{"DVVCVC"};
    return 2;
}

int DVVCAC(int, int, int) {
    Trace trace{"DVVCAC"};
    return 2;
}

int DVCDSY(int, int, int) {
    Trace trace{"DVCDSY"};
    return 2;
}

void DVDLN8(int, int, int& status) {
    Trace trace{"DVDLN8"};
    status = 0;
}

void DVMARK(int, int, bool keepGoing, int& status) {
    Trace trace{"DVMARK"};
    const int L = DOTB.DOCUR;
    if (doSlot(L)) DO(PRB, L) = PRB_DATADEP;
    if (!keepGoing) RUN.GIVEUP = true;
    status = 1;
}

void DVWAIT(int, int) { Trace trace{"DVWAIT"}; }

void DVWTV(int, int) { Trace trace{"DVWTV"}; }

void DVSYNC() { Trace trace{"DVSYNC"}; }

int CMBCND() {
    Trace trace{"CMBCND"};
    return 0;
}

}  // namespace zolt
