// TEMPORARY: see xilpending.h.
#include "driver/xilpending.h"
#include "core/dotb.h"
namespace zolt {
ParserUnitFlags PUF;
// Assigning a fresh object sets both flags back to their default, false.
void resetParserUnitFlags() { PUF = ParserUnitFlags{}; }
void CMNOFF() {}
// Whatever s held before the call is overwritten with 0.
void ALIGNMT(int& s) { s = 0; }
void PADBTWN(int& s) { s = 0; }
int cmnNext() { return 1; }
void resetCommonTable() {}
void REDIMEN(int& s) { s = 0; }
void REDIMIO() {}
void XILCLEAN(int, int) {}
void DOCOMP(int& c) { c = 0; }
void DOCHEK() {}
int DODISP(int loop) { return DO(PRB, loop); }
// The loop number comes back unchanged, whereas DODISP passes its loop to DO.
int DOINNR(int loop) { return loop; }
void XILDMP() {}
void EXPDMP(int, int) {}
void DODUMP() {}
void DMPSO() {}
void DMPSYM(int) {}
void DMPCON() {}
void DMPAD() {}
void DMPSF() {}
}  // namespace zolt
