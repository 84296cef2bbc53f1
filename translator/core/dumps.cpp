#include "core/dumps.h"

#include "core/trace.h"

namespace zolt {

void XILDMP() { Trace trace{"XILDMP"}; }
void EXPDMP(int, int) { Trace trace{"EXPDMP"}; }
void DODUMP() { Trace trace{"DODUMP"}; }
void DMPSO() { Trace trace{"DMPSO"}; }
void DMPSYM(int) { Trace trace{"DMPSYM"}; }
void DMPCON() { Trace trace{"DMPCON"}; }
void DMPAD() { Trace trace{"DMPAD"}; }
void DMPSF() { Trace trace{"DMPSF"}; }

}  // namespace zolt
