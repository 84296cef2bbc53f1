// Expression clean-up: a token string reduced to a short normal form.
//
// Not built yet: this is the least form its callers can rely on. A string
// comes back as it was given and nothing is reported as simplified.
#pragma once

namespace zolt {

struct CleanWords {
    bool cacheSwitch = false;   // results of short strings are cached while set
    bool changedAtAll = false;  // the last clean-up rewrote something
};

extern CleanWords CLW;

void resetCleanWords();

// Cleans TOK/PNT[1..LEN] in place; LEN is updated. NSTART is the node base.
void EXPCLN(int* TOK, int* PNT, int& LEN, int NSTART);

}  // namespace zolt
