#include "flow/restruct.h"

#include "core/trace.h"

namespace zolt {

void GCPROP(int) { Trace trace{"GCPROP", TraceClass::Major}; }

void LGPRUN(int, int, int) { Trace trace{"LGPRUN", TraceClass::Major}; }

void IFG2TH(int& changed) {
    Trace trace{"IFG2TH", TraceClass::Major};
    changed = 0;
}

void IFLOOP(int& changed) {
    Trace trace{"IFLOOP", TraceClass::Major};
    changed = 0;
}

void CSAGEN(int& changed) {
    Trace trace{"CSAGEN", TraceClass::Major};
    changed = 0;
}

void POMAIN() { Trace trace{"POMAIN", TraceClass::Major}; }

void ARTHIF(int) { Trace trace{"ARTHIF", TraceClass::Major}; }

void LABCNF() { Trace trace{"LABCNF", TraceClass::Major}; }

}  // namespace zolt
