#include "parser/declleast.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "driver/lexer.h"
#include "driver/options.h"
#include "driver/srcread.h"
#include "driver/stmtbuf.h"
#include "expr/ctab.h"
#include "expr/rpngen.h"
#include "expr/tokens.h"
#include "parser/dclpsr.h"
#include "parser/attrspec.h"
#include "parser/declmarks.h"
#include "parser/fndtyp.h"
#include "parser/lexctx.h"
#include "parser/typespec.h"
#include "parser/stmtchars.h"
#include "parser/unitflags.h"

namespace zolt {

int PRCMARK = 0;

void clearDeclStatementWords() {
    clearStatementAttributes();
    clearTypeSpecMarks();
}


bool USESTMT() {
    return stmtTextAt(1, "USE") && std::isalpha(static_cast<unsigned char>(stmtChar(4))) && !STMT.zeroEquals;
}

void PRUSE() { ADDDCL(); }


int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode) {
    if (mode == 2) {
        for (int k = 1; k <= count; ++k) {
            const int s = pointers[k];
            if (tokens[k] == NIDENT && s >= 2 && s <= SYM_LAST && SYM.Kd[s] != KCPARM && !symBit(2, s, BS2PRMAT)) {
                MESOUT(MSG_S, 682, " ", 0);
                return -4;
            }
        }
        return 0;
    }
    const int s = symbol < 0 ? -symbol : symbol;
    if (s < 2 || s > SYM_LAST) return 0;
    if (SYM.St[s] == 2 && !PUF.BLKDATA && RPW.DATAMD && !OPT.F90_Z) {
        MESOUT(MSG_S, 703, " ", s);
        return -4;
    }
    if (SYM.St[s] == 4 || symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD)) {
        MESOUT(MSG_S, 595, " ", s);
        return -4;
    }
    return 0;
}

}  // namespace zolt
