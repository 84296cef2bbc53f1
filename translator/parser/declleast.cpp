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
#include "parser/declmarks.h"
#include "parser/fndtyp.h"
#include "parser/lexctx.h"
#include "parser/stmtchars.h"
#include "parser/unitflags.h"

namespace zolt {

DeclStatementWords DECLW;
int PRCMARK = 0;

void clearDeclStatementWords() { DECLW = DeclStatementWords{}; }

namespace {

// The ")" closing the "(" at k; 0 when it is not closed.
int closing(int k) {
    int depth = 0;
    for (int j = k; stmtChar(j) != '\0'; ++j) {
        if (stmtChar(j) == '(') ++depth;
        if (stmtChar(j) == ')' && --depth == 0) return j;
    }
    return 0;
}

// Attribute-only statements: the keyword and the word it sets.
struct AttributeStatement {
    std::string_view word;
    bool DeclStatementWords::*flag;
};
constexpr AttributeStatement ATTRSTMT[] = {
    {"PUBLIC", &DeclStatementWords::PUBLIC},       {"PRIVATE", &DeclStatementWords::PRIVATE},
    {"SEQUENCE", &DeclStatementWords::SEQUENCE},   {"ALLOCATABLE", &DeclStatementWords::ALLOCATABLE},
    {"OPTIONAL", &DeclStatementWords::OPTIONAL},   {"POINTER", &DeclStatementWords::POINTER},
    {"TARGET", &DeclStatementWords::TARGET},
};

// The array declarator at token position of the token table for sym: the
// name becomes an array of that rank with bounds not known yet. The tokens
// it takes, 0 when the parenthesis is not closed.
int arrayOfRank(int sym, int position) {
    int depth = 0, rank = 1;
    for (int k = position; k < TKT.MT; ++k) {
        if (TKT.TKN[k] == NLPRN) ++depth;
        if (TKT.TKN[k] == NCOMMA && depth == 1) ++rank;
        if (TKT.TKN[k] == NRPRN && --depth == 0) {
            if (sym >= 2 && sym <= SYM_LAST && (SYM.Kd[sym] == KSCA || SYM.Kd[sym] == KARRAY)) {
                SYM.Kd[sym] = KARRAY;
                if (SYM.Ptkd[sym] == 0 && rank <= ARRAY_RANK_MAX) {
                    std::int32_t none[ARRAY_RANK_MAX + 2] = {}, lower[ARRAY_RANK_MAX + 2] = {},
                                 upper[ARRAY_RANK_MAX + 2] = {}, span[ARRAY_RANK_MAX + 2] = {};
                    SYM.Ptkd[sym] = static_cast<std::int16_t>(ADDARR(rank, none, lower, upper, span));
                }
            }
            return k - position + 1;
        }
    }
    return 0;
}

}  // namespace

void FNDTYX(int start, int& type, int& position) {
    Trace trace{"FNDTYX"};
    type = 0;
    position = start - 1;
    int charlen = 0, count = 0;
    if (stmtTextAt(start, "TYPE(") || stmtTextAt(start, "RECORD/")) {
        type = TDERIV;
        const int end = stmtChar(start) == 'T' ? closing(start + 4) : 0;
        position = end > 0 ? end : start + 5;
    } else {
        FNDTYP(start, type, charlen, count);
        if (type != 0) {
            position = start + count - 1;
            DECLW.CHLEN = charlen;
            // A KIND selector of a non-character type: a plain value
            // gives the type of that kind.
            if (stmtChar(position + 1) == '(' && type != TCHAR && type != TNCHAR && type != 90) {
                const int end = closing(position + 1);
                if (end > 0) {
                    int k = position + 2;
                    if (stmtTextAt(k, "KIND=")) k += 5;
                    long long kind = 0;
                    const int first = k;
                    while (std::isdigit(static_cast<unsigned char>(stmtChar(k))))
                        kind = std::min(kind * 10 + (stmtChar(k++) - '0'), 2147483647LL);
                    if (k > first && k == end) {
                        const int sized = GETLTY(type, static_cast<int>(kind));
                        if (sized > 0) type = sized;
                        PRS.KINDSPEC = true;
                    }
                    position = end;
                }
            }
        } else {
            for (const AttributeStatement& a : ATTRSTMT) {
                const int n = static_cast<int>(a.word.size());
                if (!stmtTextAt(start, a.word)) continue;
                const char next = stmtChar(start + n);
                if (next != ':' && next != '\0' && !std::isalpha(static_cast<unsigned char>(next))) continue;
                DECLW.*a.flag = true;
                DECLW.F90FORM = true;
                type = 90;
                position = start + n - 1;
                break;
            }
        }
    }
    if (type == 0) return;
    if (stmtChar(position + 1) == ',') {
        DECLW.F90FORM = true;
        for (int j = position + 1; stmtChar(j) != '\0'; ++j)
            if (stmtChar(j) == ':' && stmtChar(j + 1) == ':') {
                DECLW.DCOLON = true;
                break;
            }
    } else if (stmtChar(position + 1) == ':' && stmtChar(position + 2) == ':') {
        DECLW.F90FORM = true;
        DECLW.DCOLON = true;
        position += 2;
    }
}

void ESPLST(int position, int type) {
    Trace trace{"ESPLST"};
    // Entities after "::" when written, else after the specification.
    int from = position;
    if (DECLW.DCOLON)
        for (int j = position; stmtChar(j) != '\0'; ++j)
            if (stmtChar(j) == ':' && stmtChar(j + 1) == ':') {
                from = j + 2;
                break;
            }
    const int first = xilCount();
    if (stmtChar(from) != '\0') {
        LXANLZ(from);
        int depth = 0;
        for (int k = 1; k < TKT.MT; ++k) {
            const int tok = TKT.TKN[k];
            if (tok == NLPRN) ++depth;
            if (tok == NRPRN) --depth;
            if (tok == NDIVID && depth == 0) {
                // An old-style value list is skipped.
                for (++k; k < TKT.MT && TKT.TKN[k] != NDIVID; ++k) {
                }
                continue;
            }
            if (tok == NEQUAL && depth == 0) {
                while (k + 1 < TKT.MT && !(TKT.TKN[k + 1] == NCOMMA && depth == 0)) {
                    ++k;
                    if (TKT.TKN[k] == NLPRN) ++depth;
                    if (TKT.TKN[k] == NRPRN) --depth;
                }
                continue;
            }
            if (tok != NIDENT || depth != 0) continue;
            const int s = TKT.TKP[k];
            if (s < 2 || s > SYM_LAST) continue;
            if (type >= 1 && type <= TYPE_LAST) {
                SYM.Ty[s] = static_cast<std::int16_t>(type);
                if ((type == TCHAR || type == TNCHAR) && DECLW.CHLEN > 0) SYM.Dlen[s] = static_cast<std::int16_t>(DECLW.CHLEN);
            }
            if (TKT.TKN[k + 1] == NLPRN) arrayOfRank(s, k + 1);
            if (DECLW.PARAMETER) SYM.Kd[s] = KCPARM;
        }
    }
    if (xilCount() == first) ADDDCL();
}

void CHDTYP(bool& special, bool& none) {
    Trace trace{"CHDTYP"};
    none = stmtTextAt(9, "NONE") && stmtChar(13) == '\0';
    special = none;
    // The unit's implicit types as the 28-token string; no class is named.
    for (int c = 1; c <= NCLASS; ++c) {
        TKT.TKN[c] = SYM.IMPTYA[c];
        TKT.TKP[c] = -1;
    }
    TKT.TKN[NCLASS + 1] = NEOL;
    TKT.TKP[NCLASS + 1] = 0;
    TKT.MT = NCLASS + 1;
}

void ECPARM() {
    Trace trace{"ECPARM"};
    LEXC.PARMST = true;
    LXANLZ(10);
    LEXC.PARMST = false;
    int depth = 0;
    for (int k = 1; k < TKT.MT; ++k) {
        const int tok = TKT.TKN[k];
        if (tok == NLPRN) ++depth;
        if (tok == NRPRN) --depth;
        if (tok == NIDENT && depth <= 1 && TKT.TKN[k + 1] == NEQUAL && (k == 1 || TKT.TKN[k - 1] != NEQUAL)) {
            const int s = TKT.TKP[k];
            if (s >= 2 && s <= SYM_LAST && (k == 1 || TKT.TKN[k - 1] == NLPRN || TKT.TKN[k - 1] == NCOMMA)) {
                SYM.Kd[s] = KCPARM;
                setSymBit(1, s, BS1NOSPC);
            }
        }
    }
    ADDDCL();
}

void ECOMMN(int mode) {
    Trace trace{"ECOMMN"};
    if (mode == 0) {
        LEXC.SLASHNM = true;
        LXANLZ(7);
        LEXC.SLASHNM = false;
        int depth = 0;
        for (int k = 1; k < TKT.MT; ++k) {
            if (TKT.TKN[k] == NLPRN) ++depth;
            if (TKT.TKN[k] == NRPRN) --depth;
            const int s = TKT.TKP[k];
            if (TKT.TKN[k] != NIDENT || depth != 0 || s < 2 || s > SYM_LAST || SYM.Kd[s] == KCOMMN) continue;
            SYM.St[s] = 2;
            if (TKT.TKN[k + 1] == NLPRN) arrayOfRank(s, k + 1);
        }
    }
    ADDDCL();
}

void EEQVS() { Trace trace{"EEQVS"}; }
void ESTRUC() { ADDDCL(); }
void EENDST() { ADDDCL(); }
void PRENDSTR() { ADDDCL(); }
void EAUTO() {}
void F90IMPDT(int, int) { Trace trace{"F90IMPDT"}; }

bool USESTMT() {
    return stmtTextAt(1, "USE") && std::isalpha(static_cast<unsigned char>(stmtChar(4))) && !STMT.zeroEquals;
}

void PRUSE() { ADDDCL(); }

int CHARKIND(int position, int mode, CharSelector& sel) {
    sel = CharSelector{};
    const int end = closing(position);
    if (end == 0) return 0;
    if (mode == CHARKIND_IMPLICIT && stmtChar(end + 1) != '(') return 0;
    int k = position + 1;
    if (stmtTextAt(k, "LEN=")) k += 4;
    if (stmtChar(k) == '*' && stmtChar(k + 1) == ')') {
        CTEXT[1] = cellOf('*');
        ECTAB(1, TCHAR, sel.length);
        sel.end = end;
        return 4;
    }
    long long value = 0;
    const int first = k;
    while (std::isdigit(static_cast<unsigned char>(stmtChar(k)))) value = std::min(value * 10 + (stmtChar(k++) - '0'), 2147483647LL);
    if (k == first || k != end) return 0;
    sel.length = ECINT(static_cast<int>(value));
    sel.end = end;
    return 4;
}

int EARDCL(int symbol, int position) {
    if (position < 1 || position >= TKT.MT || TKT.TKN[position] != NLPRN) return 0;
    return arrayOfRank(symbol, position);
}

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
