#include "flow/flowgraph.h"

#include "core/trace.h"

namespace zolt {

FlowWords FLW;

void resetFlowWords() { FLW = FlowWords{}; }

void GFBUILD(int) { Trace trace{"GFBUILD", TraceClass::Major}; }

void GFUDST() { Trace trace{"GFUDST"}; }

void GFUDTR() { Trace trace{"GFUDTR", TraceClass::Major}; }

bool UTISUD(int, int, int, int) {
    Trace trace{"UTISUD"};
    return true;
}

}  // namespace zolt
