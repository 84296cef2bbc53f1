#include "parser/checks.h"

#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "driver/options.h"
#include "parser/dclpsr.h"

namespace zolt {

void SYMCHK() {
    Trace trace{"SYMCHK"};
    SYM.CHKSYM = SYM.SYMCNT;
    for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) SYM.Ptsave[s] = SYM.Ptkd[s];
}

void CHKIOLST() { Trace trace{"CHKIOLST", TraceClass::Major}; }
void LOGCHK() { Trace trace{"LOGCHK"}; }
void CASECNS() { Trace trace{"CASECNS", TraceClass::Major}; }
void CHKBLK() { Trace trace{"CHKBLK", TraceClass::Major}; }
void CHKATTRB() { Trace trace{"CHKATTRB", TraceClass::Major}; }
void CHKF77() { Trace trace{"CHKF77"}; }
void CHKINTNT() { Trace trace{"CHKINTNT"}; }

int CHKINTN2(int expr, int&, int*) {
    Trace trace{"CHKINTN2"};
    return expr;
}

void CHKRDM(int& result) {
    Trace trace{"CHKRDM"};
    result = 0;
    if (PRS.RDMREF != 0) {
        result = -3;
        return;
    }
    if (OPT.MEMOPT_Q && PRS.ARRSYN) {
        MESONE(MSG_S, asmsgRecord(47), " ", 0, 0, 0);
        PRS.RDMREF = 1;
        result = -4;
    }
}

void PRUNMX(int) { Trace trace{"PRUNMX"}; }

void MRKXQREF() { Trace trace{"MRKXQREF", TraceClass::Major}; }

void SAVEALL() {
    Trace trace{"SAVEALL"};
    for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s)
        if (SYM.St[s] == 1 && !symBit(1, s, BS1NOSPC)) SYM.St[s] = 3;
}

}  // namespace zolt
