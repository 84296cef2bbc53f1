#include "core/dumps.h"

#include "core/trace.h"

namespace zolt {

void XILDMP() { Trace trace{"XILDMP"}; }
void EXPDMP(int, int) { Trace trace{"EXPDMP"}; }
void DODUMP() { Trace trace{"DODUMP"}; }
void DMPSO() { Trace trace{"DMPSO"}; }

}  // namespace zolt
