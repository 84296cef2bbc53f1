#include "writer/tdyout.h"

#include "core/trace.h"
#include "driver/echo.h"

namespace zolt {

WriterUnitWords WUW;

void resetWriterUnitWords() { WUW = WriterUnitWords{}; }

void TDYOUT(int, int) {
    Trace trace{"TDYOUT", TraceClass::Major};
    if (EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
}

void TDYNEWTY() { Trace trace{"TDYNEWTY", TraceClass::Major}; }

void TDINCI() { Trace trace{"TDINCI"}; }

void TDMOVLIN() { Trace trace{"TDMOVLIN"}; }

void XLCMNT() { Trace trace{"XLCMNT"}; }

void TDYSCR(int) {
    Trace trace{"TDYSCR"};
    WUW.STMTXT.clear();
    WUW.STMLEN = 0;
}

}  // namespace zolt
