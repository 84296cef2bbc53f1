#include "loops/looppass.h"

#include "core/trace.h"

namespace zolt {

LoopPassWords LPS;

void resetLoopPassWords() { LPS = LoopPassWords{}; }

void LPTRXN(int&) { Trace trace{"LPTRXN"}; }

void CPYBTS() { Trace trace{"CPYBTS"}; }

void CVRTDO() { Trace trace{"CVRTDO"}; }

void FUSENEST() { Trace trace{"FUSENEST"}; }

void KNIIFR() { Trace trace{"KNIIFR", TraceClass::Major}; }

void UNRFIRST() { Trace trace{"UNRFIRST", TraceClass::Major}; }

void UNRAFTER() { Trace trace{"UNRAFTER", TraceClass::Major}; }

}  // namespace zolt
