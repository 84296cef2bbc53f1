#include "modernise/rewrites.h"

#include "core/trace.h"

namespace zolt {

void F77PRE() { Trace trace{"F77PRE"}; }
void F77AFT() { Trace trace{"F77AFT", TraceClass::Major}; }

int F77XIL() {
    Trace trace{"F77XIL"};
    return 0;
}

void F90CHEK() { Trace trace{"F90CHEK"}; }
void F90DATA() { Trace trace{"F90DATA"}; }
void F90INITY() { Trace trace{"F90INITY", TraceClass::Major}; }
void EQRMVL() { Trace trace{"EQRMVL", TraceClass::Major}; }
void XVAX2F90() { Trace trace{"XVAX2F90"}; }
void SBF90MDS() { Trace trace{"SBF90MDS"}; }
void IMPNON() { Trace trace{"IMPNON"}; }


}  // namespace zolt
