/*
 * Reads the initial value of a declared entity, written = value or /values/, and keeps it in
 * SYM.Intvl: a positive number is a constant table entry, a negative one a stored token string, 0
 * nothing. initialValue picks the reader by the token at hand and returns the index of the token
 * after the value, or 0 on failure. The = form is converted through the work string, after which
 * the token table is put back for the caller. The slash form keeps its tokens or has F90MKIZ
 * rewrite them as an array constructor beyond the work string's end.
 */
#include "parser/attrspec.h"
#include "parser/initval.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "expr/chfold.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "core/exptab.h"
#include "expr/intrcall.h"
#include "expr/lensize.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/checks.h"
#include "parser/dclpsr.h"
#include "parser/chkinitx.h"
#include "parser/fndtyp.h"
#include "parser/f90struc.h"
#include "parser/headings.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 2 && s <= SYM_LAST; }

bool isCharacter(int type) { return type == TCHAR || type == TNCHAR; }

// Tokens are taken from slots 1 to n, so callers pass a pointer to the slot before the first one.
// The position is negated to tell a string from a constant; 0 means nothing was stored.
int storeSftb(int n, const std::int32_t* tok, const std::int32_t* pnt) {
    std::vector<int> t(tok, tok + n + 1), p(pnt, pnt + n + 1);
    const int pos = SFTADD(n, t.data(), p.data());
    return pos > 0 ? -pos : 0;
}

// The characters of a CTAB character constant.
std::string constantText(int c) {
    std::string s;
    // The length is in word c + 1 and the characters follow four to a word, low byte first:
    // character 5, counted from 0, is in word c + 3, shifted by 8 bits.
    const int n = CTAB.W[c + 1];
    for (int k = 0; k < n; ++k) s.push_back(static_cast<char>((CTAB.W[c + 2 + k / 4] >> (8 * (k % 4))) & 0xff));
    return s;
}

// A character constant cut or blank-padded to the entity's declared
// length; the constant itself when it has that length already.
int fitLength(int c, int sym) {
    // Dlen is itself a constant table entry, whose value is the length. For length 4, AB becomes
    // AB and two blanks, and ABCDE becomes ABCD. A length below 1 or above CTEXT_MAX leaves the
    // constant unchanged.
    const int len = SYM.Dlen[sym];
    if (c < 1 || CTAB.W[c] != TCHAR || len < 1 || CTAB.W[len] != TINT) return c;
    const int want = CTAB.W[len + 1];
    std::string text = constantText(c);
    if (static_cast<int>(text.size()) == want || want < 1 || want > CTEXT_MAX) return c;
    text.resize(static_cast<std::size_t>(want), ' ');
    for (int k = 0; k < want; ++k) CTEXT[k + 1] = cellOf(text[static_cast<std::size_t>(k)]);
    int pos = c;
    ECTAB(want, TCHAR, pos);
    return pos;
}

// Appends at w, the caller's own count, and leaves RPNBUF.RT alone. A full buffer gives the fatal
// message and false, and w stays as it was.
bool put(int& w, int tok, int pnt) {
    if (w >= RPN_MAX) {
        MESOUT(MSG_F, 11, "F90MKIZ", -1);
        return false;
    }
    ++w;
    RPNBUF.RPN[w] = tok;
    RPNBUF.RPP[w] = pnt;
    return true;
}

// The work string's intrinsic calls in their canonical form.
void normaliseIntrinsicCalls() {
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    const int norm = id > 0 ? FXINFC(id, 0) : 0;
    // No new expression means the work string is already canonical and is left untouched.
    if (norm <= 0 || norm == id) return;
    int n = 0;
    EXPOUT(norm, RPNBUF.RPN, RPNBUF.RPP, n);
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
}

int equalsValue(int sym, int at) {
    // The value up to the next "," outside parentheses and constructors.
    int end = at + 1, depth = 0;
    // In A = (/1,2/), B the comma inside the constructor has depth 1 and is passed over; the scan
    // ends at the one before B, or at MT when no other entity follows.
    for (; end < TKT.MT; ++end) {
        const int t = TKT.TKN[end];
        if (t == NLPRN || t == TK_LCONS) ++depth;
        if (t == NRPRN || t == TK_RCONS) --depth;
        if (t == NCOMMA && depth == 0) break;
    }
    const int mt = TKT.MT;
    // The conversion changes the token table, but the caller goes on from end in the original
    // list. The copy is therefore put back after RPNGEN, before any early return, and again after
    // RMSIZT.
    std::vector<std::int32_t> tok(TKT.TKN + 1, TKT.TKN + mt + 1), pnt(TKT.TKP + 1, TKT.TKP + mt + 1);
    RUN.GIVEUP = false;
    RPW.DATAMD = true;
    int n = end - at - 1, next = 0;
    RPNGEN(at + 1, n, next);
    RPW.DATAMD = false;
    std::copy(tok.begin(), tok.end(), TKT.TKN + 1);
    std::copy(pnt.begin(), pnt.end(), TKT.TKP + 1);
    TKT.MT = mt;
    if (RUN.GIVEUP || RPNBUF.RT < 1) return 0;
    // SIZE references of constant value; the token table stays as read.
    int endpos = 0;
    RMSIZT(endpos);
    std::copy(tok.begin(), tok.end(), TKT.TKN + 1);
    std::copy(pnt.begin(), pnt.end(), TKT.TKP + 1);
    TKT.MT = mt;
    if (CHKINITX(sym, RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0) == -4) return 0;

    // Kept from before the folding below, which can change RPNBUF.RT.
    const int rt = RPNBUF.RT;
    if (SATTR.PARAMETER) {
        // An array or derived-type constant is not folded to a single value; it is only marked,
        // and its value is stored further down.
        if (SYM.Kd[sym] == KARRAY || SYM.Ty[sym] == TDERIV) {
            setSymBit(3, sym, BS3DCPRM);
        } else {
            int folded = 0;
            CHCNEX(folded);
            normaliseIntrinsicCalls();
            // KIND of a constant becomes the kind's number first, as in a
            // PARAMETER statement.
            int kindStatus = 0, value = 0;
            KINDRP(kindStatus, value);
            int mode = EVC_RPN_REAL;
            if (kindStatus != 4 || value < 1) {
                value = 0;
                EVCEXP(RPNBUF.RPN, RPNBUF.RPP, 1, value, mode);
            }
            // The folded constant is used only when its base type is the entity's. An integer
            // result for a REAL parameter is stored as a string instead, so the type difference is
            // not lost.
            const bool same = value > 0 && baseType(CTAB.W[value]) == baseType(SYM.Ty[sym]);
            SYM.Ptkd[sym] = static_cast<std::int16_t>(same ? value : storeSftb(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP));
        }
        setSymBit(1, sym, BS1NOSPC);
        setSymBit(2, sym, BS2PRMAT);
    }
    if ((SYM.Kd[sym] == KCPARM || SYM.Kd[sym] == KARRAY) && symBit(2, sym, BS2UNTYP) && symBit(4, sym, BS4SFBDY))
        MESOUT(MSG_S, 39, " ", sym);
    if (SATTR.ALLOCATABLE) MESOUT(MSG_S, 595, " ", sym);

    int intvl = 0;
    if (RPNBUF.RT == 1 && RPNBUF.RPN[1] == NCONST)
        intvl = RPNBUF.RPP[1];
    else if (rt == 1 && !(TKT.TKN[at + 1] == NIDENT && symbolOk(TKT.TKP[at + 1]) && SYM.Kd[TKT.TKP[at + 1]] == KARRAY))
        intvl = storeSftb(1, TKT.TKN + at, TKT.TKP + at);
    else
        intvl = storeSftb(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    SYM.Intvl[sym] = intvl;
    if (SATTR.PARAMETER && SYM.Ty[sym] == TDERIV && symBit(2, sym, BS2TYPED) && intvl < 0) F90SPARM(sym, -intvl);
    // CHARACTER*(*) takes its length from the value: with 'ABC' the length becomes the constant 3.
    // This needs a constant, so a stored string leaves the length assumed.
    if (isCharacter(SYM.Ty[sym]) && assumedLengthConstant(SYM.Dlen[sym]) && intvl > 0)
        SYM.Dlen[sym] = static_cast<std::int16_t>(ECINT(CHARCNT(intvl)));
    if (intvl != 0) SYM.Args[sym] = lineWord(XIL.CURLIN);
    // Fills Ptkd only when it is empty, so an array's dimension entry or a folded parameter value
    // is not overwritten.
    if (SYM.Ptkd[sym] == 0) SYM.Ptkd[sym] = static_cast<std::int16_t>(intvl);
    // An initialised variable must keep its value between calls, so it gets the static storage
    // class unless its class is 2.
    if (!SATTR.PARAMETER && SYM.St[sym] != 2) SYM.St[sym] = 3;
    return end;
}

int slashValue(int sym, int at, int nameAt, bool& oldStyle) {
    int close = 0, depth = 0;
    bool arraySyntax = false;
    for (int k = at + 1; k < TKT.MT; ++k) {
        const int t = TKT.TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        // A slash inside parentheses is a division; only one at depth 0 closes the list.
        if (t == NDIVID && depth == 0) {
            close = k;
            break;
        }
        const int s = TKT.TKP[k];
        if (t == TK_LCONS || t == NCOLON ||
            (t == NIDENT && symbolOk(s) && SYM.Kd[s] == KARRAY && TKT.TKN[k + 1] != NLPRN && k + 1 < TKT.MT))
            arraySyntax = true;
    }
    if (close == 0) {
        MESOUT(MSG_S, 32, " ", sym);
        return 0;
    }
    if (arraySyntax) {
        int result = 0;
        CHKRDM(result);
    }
    setSymBit(1, sym, BS1DATA);
    // A DATA statement of the value for declarations regenerated from the
    // tables; Fortran 90 declarations carry it themselves.
    if (OPT.MEMOPT_U || PRS.TOPDOWN) {
        // The string is the name followed by everything from slash to slash: I/5/ gives four
        // tokens.
        std::vector<std::int32_t> tok{0, TKT.TKN[nameAt]}, pnt{0, TKT.TKP[nameAt]};
        for (int k = at; k <= close; ++k) {
            tok.push_back(TKT.TKN[k]);
            pnt.push_back(TKT.TKP[k]);
        }
        const int id = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
        XILADD(XBGNTR, 0, 0, 0);
        XILADD(XDATA2, id, 0, 0);
        XILADD(XENDTR, 0, 0, 0);
    }
    if (SATTR.ALLOCATABLE) MESOUT(MSG_S, 595, " ", sym);
    const int count = close - at - 1;
    // An empty list // has count 0 and leaves Intvl as it was. The count includes commas, so
    // /1,2,3/ gives 5.
    if (count >= 1) {
        if (count == 1 && TKT.TKN[at + 1] == NCONST) {
            SYM.Intvl[sym] = TKT.TKP[at + 1];
        } else if (OPT.OLDNEWMODE) {
            // F90MKIZ appends after the current work string without moving RT, so only the part
            // from RT + 1 to last belongs to this value.
            const int from = RPNBUF.RT + 1;
            int last = RPNBUF.RT;
            F90MKIZ(sym, count, at + 1, last);
            SYM.Intvl[sym] = last >= from ? storeSftb(last - from + 1, RPNBUF.RPN + from - 1, RPNBUF.RPP + from - 1) : 0;
        } else {
            SYM.Intvl[sym] = storeSftb(count, TKT.TKN + at, TKT.TKP + at);
        }
        setSymBit(1, sym, BS1DATA);
        oldStyle = true;
    }
    if (TKT.TKN[close + 1] != NCOMMA && TKT.TKN[close + 1] != NEOL) {
        MESOUT(MSG_S, 32, " ", sym);
        return 0;
    }
    return close + 1;
}

}  // namespace

int initialValue(int sym, int at, int nameAt, bool& oldStyle) {
    Trace trace{"INITVAL"};
    if (!symbolOk(sym) || at < 1 || at >= TKT.MT) return 0;
    return TKT.TKN[at] == NEQUAL ? equalsValue(sym, at) : slashValue(sym, at, nameAt, oldStyle);
}

void F90MKIZ(int sym, int count, int first, int& last) {
    Trace trace{"F90MKIZ"};
    int w = RPNBUF.RT;
    int elements = 1, depth = 0;
    const bool character = isCharacter(SYM.Ty[sym]) && SYM.Dlen[sym] > 0;
    // The tokens are rewritten in postfix order, operands before the operator that counts them.
    // Commas at depth 0 are dropped and only counted, so 3*0,5 makes two elements, the first an
    // implied-DO.
    const int end = first + count;
    for (int k = first; k < end; ++k) {
        const int t = TKT.TKN[k];
        int p = TKT.TKP[k];
        if (t == NCONST && TKT.TKN[k + 1] == NTIMES && k + 2 < end) {
            // r*c becomes the implied-DO (c, i = 1, r).
            int c = TKT.TKP[k + 2];
            if (character) c = fitLength(c, sym);
            // Each repeat gets its own new integer index. 3*0 becomes 0, index, 1, 3, then the
            // control token with 3 operands and the list token with 2.
            const int index = GETNID(-TINT);
            if (!put(w, TKT.TKN[k + 2], c) || !put(w, NIDENT, index) || !put(w, NCONST, CT_INT_ONE) ||
                !put(w, NCONST, p) || !put(w, TK_IMPDOCTL, 3) || !put(w, TK_IMPDOLIST, 2))
                break;
            // With the loop's own step this passes the asterisk and the repeated constant, which
            // are already written.
            k += 2;
            continue;
        }
        if (t == NLPRN) {
            // A complex constant (re, im) is one constant.
            if (k + 4 < end && TKT.TKN[k + 1] == NCONST && TKT.TKN[k + 2] == NCOMMA && TKT.TKN[k + 3] == NCONST &&
                TKT.TKN[k + 4] == NRPRN) {
                if (!put(w, NCONST, GETCC(TKT.TKP[k + 1], TKT.TKP[k + 3]))) break;
                // Passes the four tokens after the opening parenthesis; otherwise the inner comma
                // and both parts would be written again.
                k += 4;
                continue;
            }
            ++depth;
        } else if (t == NRPRN) {
            --depth;
        } else if (t == NCOMMA && depth == 0) {
            ++elements;
            continue;
        } else if (character && (t == NCONST || t == NIDENT)) {
            if (t == NCONST) p = fitLength(p, sym);
        }
        if (!put(w, t, p)) break;
    }
    if (SYM.Kd[sym] == KARRAY && SYM.Ptkd[sym] > 0) {
        put(w, TK_ARRCONS, elements);
        const int d = SYM.Ptkd[sym];
        const int rank = NDIM(d);
        // A constructor has rank 1, so a higher rank needs RESHAPE with two operands: the values
        // and a second constructor made from the dimensions. For rank 2 that one is closed with
        // count 2.
        if (rank >= 2) {
            for (int k = 1; k <= rank; ++k) {
                std::int32_t tok[ADTAB_WORK_MAX + 1], pnt[ADTAB_WORK_MAX + 1];
                int n = 0;
                ARDTKS(ADTAB.PDIM[d + k], tok, pnt, n);
                for (int j = 1; j <= n; ++j) put(w, tok[j], pnt[j]);
            }
            put(w, TK_ARRCONS, rank);
            put(w, TK_RESHAPE, 2);
        }
    }
    // Only last reports the new end; RPNBUF.RT still marks the string that was there before.
    last = w;
}

}  // namespace zolt
