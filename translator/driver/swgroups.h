// Switch-group readers: one per letter group of the switch language. Each
// is called with the value to store and the switch-text position where it
// starts, reads its letters and digits, and returns with the position of
// the last cell it consumed. What a letter stores is its row of the switch
// table (core/switchtable).
#pragma once

namespace zolt {

void RDSOPT(bool value, int& pos);  // OPTON / OPTOFF, -e / -d
void RDSOP2(bool value, int& pos);  // OPTON2 / OPTOF2, -g / -f
void RDSF90(bool value, int& pos);  // -x / -y
void RDSXON(bool value, int& pos);  // XON / XOFF
void RDSLST(bool value, int& pos);  // LSTON / LSTOFF, -p / -q
void RDSTDY(bool value, int& pos);  // TDYON / TDYOFF, -r / -n
void RDSMEM(bool value, int& pos);  // MEMOPT, -m
void RDDMP1(bool value, int& pos);  // DUMP=
void RDDMP2(bool value, int& pos);  // DUMP2=

// Keyword numbers of the output-layout keywords.
enum LayoutKeyword : int {
    KW_RENUMB = 17, KW_FORMAT = 18, KW_LABELS = 19, KW_INDDO = 20, KW_INDIF = 21,
    KW_INDWH = 22, KW_INDCN = 23, KW_ILCCOL = 24, KW_INDAL = 26, KW_LSTCOL = 27,
    KW_ZLTLBL = 28,
};

// RENUMB FORMAT LABELS INDDO INDIF INDWH INDCN ILCCOL INDAL LSTCOL ZLTLBL.
void RDSTDP(int keyword, int& pos);

// The level words of an optimisation level (the main program's SETOPT):
// the rows of the switch table that name a level.
void setLevelWords(int level);

}  // namespace zolt
