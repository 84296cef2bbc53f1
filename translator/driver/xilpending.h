// TEMPORARY: declarations of core services being built on another branch;
// removed when that branch lands.
#pragma once
namespace zolt {
void CMNOFF();
void ALIGNMT(int& status);
void PADBTWN(int& status);
int cmnNext();
void resetCommonTable();
void REDIMEN(int& status);
void REDIMIO();
void XILCLEAN(int first, int last);
void DOCOMP(int& changed);
void DOCHEK();
int DODISP(int loop);
int DOINNR(int loop);
void XILDMP();
void EXPDMP(int first, int last);
void DODUMP();
void DMPSO();
void DMPSYM(int k);
void DMPCON();
void DMPAD();
void DMPSF();
struct ParserUnitFlags {
    bool BLKDATA = false;
    bool TYPSPEC = false;
};
extern ParserUnitFlags PUF;
void resetParserUnitFlags();
}  // namespace zolt
