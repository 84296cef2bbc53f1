/*
 * Recognises a statement-function definition in the token table, enters its left side and its
 * reverse Polish body as expressions, and stores the body's source tokens in SFTB with the dummies
 * replaced by their numbers. ESTMFN walks the dummy list, converts the body, restores the token
 * table and then copies the body from it. A return before the ")" and "=" are confirmed can leave
 * ESTMFN_NOT, although dummies met by then already carry their marks. badExpand gathers conditions
 * that end in the BS2BADSF mark.
 */
#include "parser/stmtfn.h"

#include <algorithm>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "core/iftab.h"
#include "core/scope.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 2 && s <= SYM_LAST; }

bool isCharacter(int type) { return type == TCHAR || type == TNCHAR; }

// Marks a character function unless its Dlen is 0 or CT_INT_ONE. The error exits call it as well,
// so the mark does not depend on the definition being stored.
void closeCharacterFunction(int f) {
    if (isCharacter(SYM.Ty[f]) && SYM.Dlen[f] != 0 && SYM.Dlen[f] != CT_INT_ONE) setSymBit(2, f, BS2BADSF);
}

}  // namespace

void ESTMFN(int& status, int& left, int& body) {
    Trace trace{"ESTMFN"};
    status = ESTMFN_NOT;
    left = body = 0;
    const int f = TKT.TKP[1];
    if (TKT.TKN[1] != NIDENT || TKT.TKN[2] != NLPRN || !symbolOk(f)) return;

    int dummies[STMFN_DUMMIES + 1] = {};
    int count = 0;
    bool badExpand = false;
    int k = 3;
    // An empty list, f() = ..., skips the loop and goes on with count 0.
    if (TKT.TKN[k] == NIDENT) {
        for (;;) {
            if (PSCOPE.INTFBODY) {
                MESOUT(MSG_S, 739, " ", f);
                status = ESTMFN_ERR;
                closeCharacterFunction(f);
                return;
            }
            if (count >= STMFN_DUMMIES) {
                status = ESTMFN_ERR;
                closeCharacterFunction(f);
                return;
            }
            const int d = TKT.TKP[k];
            if (!symbolOk(d)) return;
            if (SYM.St[d] != 4) setSymBit(2, d, BS2TYPED);
            if (baseType(SYM.Ty[d]) == TCHAR) badExpand = true;
            // A character dummy of kind KFUNC becomes a scalar here, before the kind test below
            // would reject it.
            if (SYM.Kd[d] == KFUNC && isCharacter(SYM.Ty[d])) SYM.Kd[d] = KSCA;
            if (SYM.Kd[d] != KSCA && SYM.Kd[d] != KSTRUC) {
                MESOUT(MSG_S, 541, " ", d);
                status = ESTMFN_ERR;
                closeCharacterFunction(f);
                return;
            }
            // A repeated dummy is reported but still counted. The lookup in the body takes the
            // first match, so in f(a,a) an "a" of the body becomes dummy 1 while count is 2.
            if (std::find(dummies + 1, dummies + count + 1, d) != dummies + count + 1) MESOUT(MSG_S, 747, " ", d);
            dummies[++count] = d;
            setSymBit(4, d, BS4SFARG);
            ++k;
            // A comma without a name behind it leaves k on the comma, so the test for ")" and "="
            // fails and the status stays ESTMFN_NOT.
            if (TKT.TKN[k] == NCOMMA && TKT.TKN[k + 1] == NIDENT) {
                ++k;
                continue;
            }
            break;
        }
    }
    if (TKT.TKN[k] != NRPRN || TKT.TKN[k + 1] != NEQUAL) return;
    // For f(a,b)=a+b the "=" is token 7 and the NEOL token 11: the left side is tokens 1 to 6,
    // last is 10 and the body has 3 tokens.
    const int eq = k + 1;
    const int last = TKT.MT - 1;  // the token before the end of the statement

    // The left side as written; the body converted without expansion.
    left = EXPADD(eq - 1, TKT.TKN, TKT.TKP);
    // The copy into SFTB further down needs the source tokens, so the table is saved before RPNGEN
    // and put back whether or not the conversion worked.
    const int mt = TKT.MT;
    std::vector<std::int32_t> tok(TKT.TKN + 1, TKT.TKN + mt + 1), pnt(TKT.TKP + 1, TKT.TKP + mt + 1);
    RPW.NOXPND = true;
    int n = last - eq, next = 0;
    RPNGEN(eq + 1, n, next);
    RPW.NOXPND = false;
    std::copy(tok.begin(), tok.end(), TKT.TKN + 1);
    std::copy(pnt.begin(), pnt.end(), TKT.TKP + 1);
    TKT.MT = mt;
    if (RUN.GIVEUP || n < 1) {
        status = ESTMFN_ERR;
        closeCharacterFunction(f);
        return;
    }
    body = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    for (int j = 1; j <= RPNBUF.RT; ++j) {
        const int s = RPNBUF.RPP[j];
        if (RPNBUF.RPN[j] == TK_FUNCREF && symbolOk(s) && SYM.Kd[s] == KFUNC && symBit(3, s, BS3SF2FN))
            SYM.Kd[s] = KSTMFN;
    }
    const int bodyType = TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    const int fType = SYM.Ty[f];
    if (F90XTFND(IF_OPERATOR, NEQUAL) == 0 && fType != TDERIV && bodyType != TDERIV &&
        isCharacter(baseType(fType)) != isCharacter(baseType(bodyType)) && bodyType != TUNTYPED)
        MESOUT(MSG_S, 241, " ", 0);
    // An untyped body under an INTEGER function is the one type difference that does not set
    // badExpand.
    if (fType != bodyType && !(bodyType == TUNTYPED && baseType(fType) == TINT)) badExpand = true;

    // The body in SFTB, in source order, its dummies as token 207.
    status = ESTMFN_OK;
    const int L = last - eq;
    const int p = SFTB.next;
    // The test is on the next free word: with p = 100 and L = 3 the entry fills words 100 to 103
    // and next becomes 104.
    if (p + L + 1 > SFTB_BODY_LIMIT) {
        MESOUT(MSG_F, 11, "SFTAB", -1);
        status = ESTMFN_ERR;
        closeCharacterFunction(f);
        return;
    }
    for (int j = 1; j <= L; ++j) {
        int t = TKT.TKN[eq + j];
        int q = TKT.TKP[eq + j];
        if (t == NIDENT && symbolOk(q)) {
            // Leaving here keeps SFTB.next where it was, so the words copied so far are
            // overwritten by the next entry, and f does not become a KSTMFN.
            if (q == f) {
                MESOUT(MSG_S, 39, " ", f);
                closeCharacterFunction(f);
                return;
            }
            const int* d = std::find(dummies + 1, dummies + count + 1, q);
            if (d != dummies + count + 1) {
                // For the last body token this look-ahead reads the NEOL at MT, so it stays inside
                // the table.
                if (TKT.TKN[eq + j + 1] == NLPRN) badExpand = true;
                t = TK_SFDUMMY;
                // dummies[0] is unused, so the distance from the array's start is the dummy's
                // number, counted from 1.
                q = static_cast<int>(d - dummies);
            } else {
                setSymBit(4, q, BS4SFBDY);
                if (!symBit(2, q, BS2TYPED) && SYM.Kd[q] != KCPARM && !symBit(2, q, BS2PRMAT) && SYM.Kd[q] != KARRAY)
                    setSymBit(2, q, BS2UNTYP);
            }
        }
        SFTB.TOK[p + j] = t;
        SFTB.PNT[p + j] = q;
    }
    // The header word holds the body length in TOK and the number of dummies in PNT.
    SFTB.TOK[p] = L;
    SFTB.PNT[p] = count;
    SFTB.next = p + L + 1;
    SYM.Kd[f] = KSTMFN;
    // SFTB_BODY_LIMIT keeps p below 8979, so it fits the 16-bit field.
    SYM.Ptkd[f] = static_cast<std::int16_t>(p);
    if (badExpand) setSymBit(2, f, BS2BADSF);
    closeCharacterFunction(f);
}

}  // namespace zolt
