/*
 * Keeps the parser's per-unit words. Lists are cleared only up to their marks, so markParserLists
 * must run after entries are written and before the counts fall.
 */
#include "core/prswords.h"

#include <algorithm>

#include "core/colclear.h"
#include "core/msg.h"
#include "core/msgtext.h"
#include "core/options.h"
#include "core/trace.h"

namespace zolt {

ParserWords PRS;

void resetParserWords() {
    static const ParserScalars fresh{};
    // MAXMIN is itself a scalar, so the list is cleared before the scalars go back to fresh.
    clearUnitFront(PRS.MAXMINE, PRS.MAXMIN);
    clearUnitFront(PRS.EQVID, PRS.EQVHIGH);
    clearUnitFront(PRS.EQVLIN, PRS.EQVHIGH);
    clearUnitFront(PRS.SMCODE, PRS.SMHIGH);
    clearUnitFront(PRS.SMNUM, PRS.SMHIGH);
    clearUnitFront(PRS.UNSMAP, PRS.UNHIGH);
    clearUnitFront(PRS.UNSNUM, PRS.UNHIGH);
    PRS.EQVHIGH = PRS.SMHIGH = PRS.UNHIGH = 0;
    // The cast assigns the scalar base alone; the large lists are not copied.
    static_cast<ParserScalars&>(PRS) = fresh;
}

void markParserLists() {
    PRS.EQVHIGH = std::max(PRS.EQVHIGH, PRS.EQVCNT);
    PRS.SMHIGH = std::max(PRS.SMHIGH, PRS.SMCNT);
    PRS.UNHIGH = std::max(PRS.UNHIGH, PRS.UNDEPTH);
}

void CHKRDM(int& result) {
    Trace trace{"CHKRDM"};
    result = 0;
    // The first refusal gives the message and -4; later calls give -3 silently until a reset
    // clears RDMREF.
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
