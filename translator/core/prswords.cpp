#include "core/prswords.h"

#include "core/msg.h"
#include "core/msgtext.h"
#include "core/options.h"
#include "core/trace.h"

namespace zolt {

ParserWords PRS;

void resetParserWords() {
    static const ParserWords fresh{};
    PRS = fresh;
}

void CHKRDM(int& result) {
    Trace trace{"CHKRDM"};
    result = 0;
    if (PRS.RDMREF != 0) {
        result = -3;
        return;
    }
    if (OPT.EXTENTPAD && PRS.ARRSYN) {
        MESONE(MSG_S, asmsgRecord(47), " ", 0, 0, 0);
        PRS.RDMREF = 1;
        result = -4;
    }
}

}  // namespace zolt
