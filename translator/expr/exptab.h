// The expression table: every token string of the unit, by id.
//
// Not built yet: this is the least form its callers can rely on. No string
// can be stored, so EXPADD gives 0 (no expression) and nothing is kept.
#pragma once

namespace zolt {

// Ids of the kept one-token expressions of .TRUE. and .FALSE. made at the
// start of every unit; 0 while none was made.
extern int EXPTRUE, EXPFALSE;

// The id of an entry holding TOK/PNT[1..|n|] (n negated: a new entry is
// kept); 0 when the string could not be stored.
int EXPADD(int n, const int* TOK, const int* PNT);

// Makes entry id kept (never collected); ids below 1 are ignored.
void EXPMARK(int id);

void resetExptab();

}  // namespace zolt
