#include "parser/checks.h"

#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "parser/dclpsr.h"

namespace zolt {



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

void SAVEALL() {
    Trace trace{"SAVEALL"};
    for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s)
        if (SYM.St[s] == 1 && !symBit(1, s, BS1NOSPC)) SYM.St[s] = 3;
}

}  // namespace zolt
