/*
 * Expands a statement-function reference in place in the lexer token table. XPNDFN splits the
 * actual arguments into side arrays, builds the bracketed body with the arguments put in, and
 * writes it over the reference only when the limits hold. An expansion too long for its place may
 * go to hoist, which enters the reference and a temporary in HOIST and emits the temporary. END is
 * negated in that case too; HOIST.hoisted marks it.
 */
#include "expr/xpndfn.h"

#include "core/msg.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/toktab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "core/sftb.h"
#include "core/tokens.h"

namespace zolt {

HoistList HOIST;

void resetHoistList() {
    static const HoistList fresh{};
    HOIST = fresh;
}

namespace {

constexpr int MSG_SF_REFERENCE = 14;

struct Buffer {
    std::int32_t tok[XPN_BUFFER + 1] = {};
    std::int32_t pnt[XPN_BUFFER + 1] = {};
    int n = 0;
    bool add(int t, int p) {
        if (n >= XPN_BUFFER) return false;
        ++n;
        tok[n] = t;
        pnt[n] = p;
        return true;
    }
};

// The reference from the name at `name` to its ")" at `close` goes to the
// hoist list; the conversion writes its temporary instead.
void hoist(int s, int name, int close) {
    if (HOIST.count >= HOIST_MAX) {
        HOIST.allowed = false;
        return;
    }
    const int len = close - name + 1;
    // Expression arrays count from 1, so the table pointers are moved back to make index 1 the
    // name.
    const int ref = EXPADD(len, TKT.TKN + (name - 1), TKT.TKP + (name - 1));
    const int temp = GETNID(-SYM.Ty[s]);
    const std::int32_t tok[2] = {0, NIDENT};
    const std::int32_t pnt[2] = {0, temp};
    const int tempId = EXPADD(1, tok, pnt);
    // The count rises only once all three ids are valid, so TEMP and REF stay paired.
    if (ref < 1 || tempId < 1 || temp < 1) return;
    ++HOIST.count;
    HOIST.TEMP[HOIST.count] = tempId;
    HOIST.REF[HOIST.count] = ref;
    HOIST.hoisted = true;
    HOIST.span = len - 1;
    rpnPut(NIDENT, temp);
}

}  // namespace

void XPNDFN(int POSITION, int& END) {
    Trace trace{"XPNDFN"};
    const int name = POSITION - 1;
    const int s = name >= 1 ? TKT.TKP[name] : 0;
    const int e = validSymbol(s) ? SYM.Ptkd[s] : 0;
    if (POSITION > END || TKT.TKN[POSITION] != NLPRN || e < 1 || e > SFTB_MAX) {
        MESOUT(MSG_S, MSG_SF_REFERENCE, " ", 0);
        return;
    }

    // The actual arguments.
    static std::int32_t argTok[XPN_ARGTOKS + 1], argPnt[XPN_ARGTOKS + 1];
    int argStart[XPN_ARGS + 2] = {}, argLen[XPN_ARGS + 2] = {};
    int argc = 1, used = 0, depth = 0, close = 0;
    bool overflow = false;
    // A comma splits arguments only at depth 0, and the first unmatched ")" closes the reference.
    // For F(A+B,3) argStart is 0 and 3, argLen 3 and 1; F() counts as one argument of length 0.
    for (int j = POSITION + 1; j <= END && close == 0 && !overflow; ++j) {
        const int t = TKT.TKN[j];
        if (t == NLPRN) ++depth;
        if (t == NRPRN && --depth < 0) {
            argLen[argc] = used - argStart[argc];
            close = j;
            break;
        }
        if (t == NCOMMA && depth == 0) {
            argLen[argc] = used - argStart[argc];
            if (argc == XPN_ARGS) {
                overflow = true;
                break;
            }
            ++argc;
            argStart[argc] = used;
            continue;
        }
        if (used == XPN_ARGTOKS) {
            overflow = true;
            break;
        }
        argTok[used + 1] = t;
        argPnt[used + 1] = TKT.TKP[j];
        ++used;
    }
    if (overflow) {
        END = -END;
        return;
    }
    if (close == 0) {
        MESOUT(MSG_S, MSG_SF_REFERENCE, " ", 0);
        return;
    }

    // The body with the arguments put in.
    static Buffer buf;
    buf.n = 0;
    buf.add(NLPRN, 0);
    const int bodyLen = SFTB.TOK[e];
    for (int b = 1; b <= bodyLen && e + b <= SFTB_MAX; ++b) {
        const int t = SFTB.TOK[e + b], p = SFTB.PNT[e + b];
        if (t != TK_SFDUMMY) {
            if (buf.n + 2 > XPN_BUFFER || !buf.add(t, p)) overflow = true;
        } else if (p < 1 || p > argc) {
            MESOUT(MSG_S, MSG_SF_REFERENCE, " ", s);
            return;
        } else {
            const int len = argLen[p];
            if (buf.n + len + 2 >= XPN_BUFFER) {
                overflow = true;
            } else {
                // An argument of several tokens gets its own parentheses, or A+B put in for X in
                // X*Y would group as A+(B*Y).
                if (len > 1) buf.add(NLPRN, 0);
                for (int a = 1; a <= len; ++a) buf.add(argTok[argStart[p] + a], argPnt[argStart[p] + a]);
                if (len > 1) buf.add(NRPRN, 0);
            }
        }
        if (overflow) {
            END = -END;
            return;
        }
    }
    if (buf.n + 3 > XPN_BUFFER) {
        END = -END;
        return;
    }
    buf.add(NRPRN, 0);
    // The value converted to the function's type.
    buf.add(-RPNBUF.RT, s);

    // The splice over the reference.
    const int replaced = close - name + 1;
    // With the name at 10 and its ")" at 17, F(A+B,3) takes 8 tokens. A body X*Y gives ((A+B)*3)
    // and the conversion, 10 tokens, so the gain is 2 and the tail moves from 18 to 20.
    const int gain = buf.n - replaced;
    const int rest = TKT.MT - close;
    // These limits are tested before the first write to the table, so a refusal has nothing to
    // undo.
    if (END + gain > XPN_STMT_LAST || buf.n + rest > XPN_BUFFER || TKT.MT + gain > TKT_MAX) {
        if (HOIST.allowed && gain >= 1 && gain <= XPN_STMT_LAST - 1) hoist(s, name, close);
        END = -END;
        return;
    }
    // The tail is copied into buf first, because with a positive gain the splice would overwrite
    // it before it was moved.
    for (int j = close + 1; j <= TKT.MT; ++j) buf.add(TKT.TKN[j], TKT.TKP[j]);
    for (int j = 1; j <= buf.n; ++j) {
        TKT.TKN[name + j - 1] = buf.tok[j];
        TKT.TKP[name + j - 1] = buf.pnt[j];
    }
    TKT.MT += gain;
    END += gain;
}

}  // namespace zolt
