/*
 * Keeps guard conditions as sums of products: each expression is a doubly linked list of terms,
 * and a term gives each condition the value 0, 1 or don't-care. RGDAND and RGDORX combine guards,
 * RGNORM writes out don't-cares, RGMKEX turns the terms listed in QMT into a token string, and
 * RGCVEX turns such a stored string into an ordinary logical expression. All share GRD, and the
 * last two also RPNBUF, so the string from RGMKEX must be stored before RGCVEX overwrites the
 * buffer. Lists run by descending count of true conditions (NTRU), which insertion and duplicate
 * removal depend on.
 */
#include "flow/guard.h"

#include <string>

#include "core/dumpform.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/logsimp.h"
#include "flow/guardmin.h"

namespace zolt {

// Links in LINK are term numbers, or RG_END plus the term's own number at either end of a list, or
// RG_FREE. An expression with START 0 and no terms is empty; START RG_FREE marks it unreachable.
GuardTables GRD;

namespace {

constexpr int MSG_OVERLAP = 45;
constexpr std::uint32_t ALL_DONTCARE = 0xAAAA0000u;  // eight fields of value 2

void overflow(const char* insert) { MESOUT(MSG_T, MSG_OVERLAP, insert, -1); }

// Only the next link is marked; the last link and NTRU keep old values until RGVNTM rebuilds them.
void freeTerm(int t) { GRD.LINK[t] = withNext(GRD.LINK[t], RG_FREE); }

void setNext(int t, int v) { GRD.LINK[t] = withNext(GRD.LINK[t], v); }
void setLast(int t, int v) { GRD.LINK[t] = withLast(GRD.LINK[t], v); }
void setNtru(int t, int v) { GRD.LINK[t] = withNtru(GRD.LINK[t], v); }

// Conditions 1..NCOND of two terms agree.
bool sameValues(int a, int b) {
    // Fields above NCOND are not compared, so terms differing only there count as equal.
    for (int c = 1; c <= GRD.NCOND; ++c)
        if (termCond(a, c) != termCond(b, c)) return false;
    return true;
}

// The term after t in its list, 0 at the end.
int after(int t) {
    const int n = rgNext(t);
    return termSlot(n) ? n : 0;
}

// Unlinks term s (not the first) from its list and frees it.
void unlink(int s) {
    // The caller lowers NTERMS. A first term has no predecessor slot and is left alone, since
    // START would have to move with it.
    const int p = rgLast(s), n = rgNext(s);
    if (!termSlot(p)) return;
    if (termSlot(n)) {
        setNext(p, n);
        setLast(n, p);
    } else {
        // With s gone from the tail, p becomes the end and must carry its own end mark, not that
        // of s.
        setNext(p, RG_END + p);
    }
    freeTerm(s);
}

}  // namespace

void resetGuardTables() {
    GRD = GuardTables{};
    for (int t = 1; t <= RG_TERMS; ++t) GRD.LINK[t] = withNtru(withLast(withNext(0, RG_FREE), RG_FREE), 1);
}

bool guardDebug() { return OPT.DBGDMP && OPT.DUMP_8; }

void RGINIT() {
    Trace trace{"RGINIT"};
    // FACTORS is swapped out and back around the reset, so the vector comes back empty but keeps
    // its storage for the next use.
    std::vector<int> factors;
    factors.swap(GRD.FACTORS);
    factors.clear();
    GRD = GuardTables{};
    GRD.FACTORS.swap(factors);
    for (int t = 1; t <= RG_TERMS; ++t) GRD.LINK[t] = withNtru(withLast(withNext(0, RG_FREE), RG_FREE), 1);
    // Expression 1 is in use from the start as the current guard; RGVNEX therefore hands out
    // numbers from 2 on.
    GRD.NEXP = 1;
    GRD.CUREXP = 1;
}

// On a full table e is 0 and NEXP stays unchanged, so callers must test e before using it.
void RGVNEX(int& e) {
    e = 0;
    if (GRD.NEXP + 1 > RG_EXPRS) {
        overflow("NEXP");
        return;
    }
    e = ++GRD.NEXP;
    GRD.START[e] = 0;
    GRD.NTERMS[e] = 0;
}

// Takes the lowest free slot and makes it a list of one: both links are end marks, every condition
// is don't-care and NTRU is 0. The caller attaches it to an expression.
void RGVNTM(int& t) {
    t = 0;
    for (int k = 1; k <= RG_TERMS; ++k)
        if (termFree(k)) {
            t = k;
            break;
        }
    // A slot above RG_TERMS_USED is reported but still handed out; only a table with no free slot
    // gives 0.
    if (t == 0 || t > RG_TERMS_USED) overflow("TRMS");
    if (t == 0) return;
    GRD.COND[t] = ALL_DONTCARE;
    // The lowest bit of LINK survives the rebuilding of the other fields.
    const std::uint32_t reserved = GRD.LINK[t] & 1u;
    GRD.LINK[t] = withNtru(withLast(withNext(reserved, RG_END + t), RG_END + t), 0);
}

// NTRU is not adjusted here, so a caller that changes how many conditions are true must set the
// count itself.
void RGVSET(int c, int t, int v) {
    if (!termSlot(t) || c < 1 || c > RG_COND_FIELDS) return;
    GRD.COND[t] = withCond(GRD.COND[t], c, v);
}

// Values and NTRU are copied but not the links, so the target keeps its place in its own list.
void RGUTCP(int from, int to) {
    if (!termSlot(from) || !termSlot(to)) return;
    setNtru(to, rgNtru(from));
    GRD.COND[to] = GRD.COND[from];
}

// Inserts a copy of src behind term pos, or, when pos is RG_END plus a head term, in front of that
// head. For instance, RG_END + 7 puts the copy before term 7. NTERMS is left to the caller,
// because the owning expression is not known here.
void RGVNTX(int src, int pos, int& fresh) {
    RGVNTM(fresh);
    if (fresh == 0) return;
    RGUTCP(src, fresh);
    if (termSlot(pos)) {
        const int n = rgNext(pos);
        setLast(fresh, pos);
        if (termSlot(n)) {
            setNext(fresh, n);
            setLast(n, fresh);
        } else {
            setNext(fresh, RG_END + fresh);
        }
        setNext(pos, fresh);
        return;
    }
    const int t = pos - RG_END;
    if (!termSlot(t)) return;
    setNext(fresh, t);
    setLast(fresh, RG_END + fresh);
    setLast(t, fresh);
    // A new head must also replace the old one in START, or walks from the expression would miss
    // it.
    for (int e = 1; e <= RG_EXPRS + 1; ++e)
        if (GRD.START[e] == t) GRD.START[e] = fresh;
}

void RGVFRE(int e) {
    if (!exprSlot(e)) return;
    int t = GRD.START[e];
    for (int k = 0; k < GRD.NTERMS[e] && termSlot(t); ++k) {
        // The successor is read first because the next statement overwrites the link.
        const int n = rgNext(t);
        GRD.LINK[t] = withNtru(withLast(withNext(GRD.LINK[t], RG_FREE), RG_FREE), 1);
        t = n;
    }
    GRD.START[e] = 0;
    GRD.NTERMS[e] = 0;
}

// Copies the list in order. Old terms of dst are not released, so dst should hold none; an empty
// src leaves dst as it is.
void RGTXDP(int src, int dst) {
    if (!exprSlot(src) || !exprSlot(dst) || exprEmpty(src)) return;
    if (exprUnreachable(src)) {
        GRD.START[dst] = RG_FREE;
        GRD.NTERMS[dst] = 0;
        return;
    }
    GRD.START[dst] = 0;
    GRD.NTERMS[dst] = 0;
    int prev = 0;
    int t = GRD.START[src];
    for (int k = 0; k < GRD.NTERMS[src] && termSlot(t) && !RUN.GIVEUP; ++k) {
        int fresh = 0;
        // The first copy has no predecessor to be inserted behind, so it is allocated alone and
        // becomes START; later ones go behind the previous copy.
        if (prev == 0) {
            RGVNTM(fresh);
            if (fresh == 0) return;
            RGUTCP(t, fresh);
            GRD.START[dst] = fresh;
        } else {
            RGVNTX(t, prev, fresh);
            if (fresh == 0) return;
        }
        ++GRD.NTERMS[dst];
        prev = fresh;
        t = rgNext(t);
    }
}

// Gives the newest condition, number NCOND, the value v in each term of e. An empty e first
// receives one term of don't-cares, so that there is something to restrict.
void RGDAND(int v, int e, bool wasTrue) {
    if (!exprSlot(e) || exprUnreachable(e)) return;
    const int c = GRD.NCOND;
    if (c < 1 || c > RG_COND_FIELDS) return;
    if (exprEmpty(e)) {
        int t = 0;
        RGVNTM(t);
        if (t == 0) return;
        GRD.START[e] = t;
        GRD.NTERMS[e] = 1;
    }
    int t = GRD.START[e];
    for (int k = 0; k < GRD.NTERMS[e] && termSlot(t); ++k) {
        GRD.COND[t] = withCond(GRD.COND[t], c, v);
        // With wasTrue the count already includes this condition and gives it back: a term at 1
        // goes to 2 when the condition is set true, and back to 1 when it is turned to false. All
        // terms shift equally, so the list stays sorted.
        setNtru(t, wasTrue ? rgNtru(t) - 1 : rgNtru(t) + v);
        t = rgNext(t);
    }
}

// Adds the terms of src to dst without duplicates, then normalizes dst. An unreachable src
// contributes nothing; an unreachable dst becomes empty when src is empty, and a copy of src
// otherwise.
void RGDORX(int dst, int src) {
    Trace trace{"RGDORX"};
    if (!exprSlot(dst) || !exprSlot(src)) return;
    if (exprEmpty(src)) {
        if (exprUnreachable(dst)) {
            GRD.START[dst] = 0;
            GRD.NTERMS[dst] = 0;
        }
        return;
    }
    if (exprUnreachable(src)) return;
    if (exprEmpty(dst) || exprUnreachable(dst)) {
        RGTXDP(src, dst);
        if (!RUN.GIVEUP) RGNORM(dst);
        return;
    }
    int s = GRD.START[src];
    for (int k = 0; k < GRD.NTERMS[src] && termSlot(s) && !RUN.GIVEUP; ++k, s = rgNext(s)) {
        // Read again for each source term, so terms inserted earlier in this loop are searched
        // too.
        const int count = GRD.NTERMS[dst];
        int d = GRD.START[dst], last = 0, place = 0;
        bool present = false;
        for (int j = 0; j < count && termSlot(d); ++j, d = rgNext(d)) {
            if (rgNtru(d) == rgNtru(s) && GRD.COND[d] == GRD.COND[s]) {
                present = true;
                break;
            }
            // Counts descend, so the first smaller one ends the search: no equal term can follow,
            // and the new term belongs in front of it. With counts 3, 1 in dst, a term of count 2
            // goes between them.
            if (rgNtru(d) < rgNtru(s)) {
                place = d;
                break;
            }
            last = d;
        }
        if (present) continue;
        int fresh = 0;
        // In front of place: after its predecessor, or at the head.
        const int pos = place == 0 ? last : termSlot(rgLast(place)) ? rgLast(place) : RG_END + place;
        RGVNTX(s, pos, fresh);
        if (fresh == 0) return;
        ++GRD.NTERMS[dst];
    }
    if (!RUN.GIVEUP) RGNORM(dst);
}

// Splits each don't-care among conditions 1 to NCOND into a 0 term and a 1 term, leaving fully
// specified terms. With two conditions, (1, don't-care) of count 1 becomes (1,1) of count 2
// followed by (1,0) of count 1. A term with n don't-cares grows to 2 to the power n terms, which
// can exhaust the term table.
void RGNORM(int e) {
    Trace trace{"RGNORM"};
    if (e < 1 || e > 32 || !exprSlot(e) || exprEmpty(e) || exprUnreachable(e)) return;
    for (int c = 1; c <= GRD.NCOND && !RUN.GIVEUP; ++c) {
        // Count and successor are fixed before inserting. Copies land in front of t, so this pass
        // does not meet them; the pass for the next condition does.
        const int count = GRD.NTERMS[e];
        int t = GRD.START[e];
        for (int k = 0; k < count && termSlot(t) && !RUN.GIVEUP; ++k) {
            const int next = rgNext(t);
            if (termCond(t, c) == RG_DONTCARE) {
                GRD.COND[t] = withCond(GRD.COND[t], c, 0);
                // The copy goes right after the nearest predecessor with more
                // true conditions, or in front of the list.
                int p = rgLast(t);
                while (termSlot(p) && rgNtru(p) <= rgNtru(t) + 1) p = rgLast(p);
                int fresh = 0;
                RGVNTX(t, termSlot(p) ? p : RG_END + GRD.START[e], fresh);
                if (fresh == 0) return;
                ++GRD.NTERMS[e];
                // RGVNTX copied the count of t, in which this condition is not true; the copy has
                // it true, hence one more.
                setNtru(fresh, rgNtru(t) + 1);
                GRD.COND[fresh] = withCond(GRD.COND[fresh], c, 1);
            }
            t = next;
        }
    }
    // Splitting overlapping terms can yield the same term twice: (1, don't-care) and (don't-care,
    // 1) both produce (1,1).
    if (!RUN.GIVEUP) RGDPRG(e);
}

void RGDPRG(int e) {
    if (!exprSlot(e) || exprEmpty(e) || exprUnreachable(e)) return;
    for (int t = GRD.START[e]; termSlot(t); t = after(t)) {
        int s = after(t);
        // Equal terms have equal counts, so in a descending list the search for duplicates of t
        // can stop at the first smaller count.
        while (termSlot(s) && rgNtru(s) >= rgNtru(t)) {
            // Fetched before unlink, which overwrites the link of s.
            const int next = after(s);
            if (sameValues(s, t)) {
                unlink(s);
                --GRD.NTERMS[e];
            }
            s = next;
        }
    }
}

// Writes the terms in QMT.LIST to RPNBUF in postfix form, skipping entries that are no term slot.
// Terms (1, don't-care) and (0,1) give CPTR[1], -CPTR[1], CPTR[2], NTIMES, NPLUS, so length is 5.
// Tokens beyond RPN_MAX are dropped without a message.
void RGMKEX(int& length) {
    Trace trace{"RGMKEX"};
    length = 0;
    int terms = 0;
    auto put = [&](int tok, int pnt) {
        if (length + 1 > RPN_MAX) return;
        ++length;
        RPNBUF.RPN[length] = tok;
        RPNBUF.RPP[length] = pnt;
    };
    for (int k = 1; k <= QMT.END; ++k) {
        const int t = QMT.LIST[k];
        if (!termSlot(t)) continue;
        int literals = 0;
        for (int c = 1; c <= GRD.NCOND; ++c) {
            const int v = termCond(t, c);
            if (v == RG_DONTCARE) continue;
            // A negative pointer stands for the negated condition; RGCVEX reads the sign the same
            // way.
            put(NVECC, v == 1 ? GRD.CPTR[c] : -GRD.CPTR[c]);
            ++literals;
        }
        for (int j = 1; j < literals; ++j) put(NTIMES, 0);
        ++terms;
    }
    for (int j = 1; j < terms; ++j) put(NPLUS, 0);
    RPNBUF.RT = length;
    RPNBUF.RPN[length + 1] = NEOL;
    RPNBUF.RPP[length + 1] = 0;
    // Entries past NT are released once the string is written, with the sign removed because
    // negated entries name terms too. Entries up to NT stay allocated.
    for (int k = QMT.NT + 1; k <= QMT.END; ++k) {
        const int t = QMT.LIST[k] < 0 ? -QMT.LIST[k] : QMT.LIST[k];
        if (termSlot(t)) freeTerm(t);
    }
}

// Replaces each NVECC by the tokens of the condition it points to, and NPLUS and NTIMES by NOR and
// NAND. Gives the number of the new expression, or 0 when the guard is empty or the result exceeds
// RPN_MAX.
int RGCVEX(int g) {
    Trace trace{"RGCVEX"};
    int gstart = 0, glen = 0;
    EXPGET(g, gstart, glen);
    if (glen < 1) return 0;
    // The guard string is copied first: the expression table may move.
    std::vector<int> gtok(static_cast<std::size_t>(glen) + 1), gpnt(gtok.size());
    for (int k = 1; k <= glen; ++k) {
        gtok[static_cast<std::size_t>(k)] = EXPTAB.TOK[gstart + k - 1];
        gpnt[static_cast<std::size_t>(k)] = EXPTAB.PNT[gstart + k - 1];
    }
    int n = 0;
    auto put = [&](int tok, int pnt) {
        if (n + 1 > RPN_MAX) {
            MESOUT(MSG_T, 38, "RGCVEX", -1);
            return false;
        }
        ++n;
        RPNBUF.RPN[n] = tok;
        RPNBUF.RPP[n] = pnt;
        return true;
    };
    for (int k = 1; k <= glen; ++k) {
        const int tok = gtok[static_cast<std::size_t>(k)], pnt = gpnt[static_cast<std::size_t>(k)];
        if (tok == NVECC) {
            const int id = pnt < 0 ? -pnt : pnt;
            int s = 0, len = 0;
            EXPGET(id, s, len);
            // The condition is copied so that LOGNOT works on the copy and the stored expression,
            // which other guards may point to, stays intact. Indices start at 1.
            std::vector<int> ct(static_cast<std::size_t>(len) + 3), cp(ct.size());
            for (int j = 1; j <= len; ++j) {
                ct[static_cast<std::size_t>(j)] = EXPTAB.TOK[s + j - 1];
                cp[static_cast<std::size_t>(j)] = EXPTAB.PNT[s + j - 1];
            }
            if (pnt < 0) LOGNOT(len, ct.data(), cp.data(), len + 1);
            for (int j = 1; j <= len; ++j)
                if (!put(ct[static_cast<std::size_t>(j)], cp[static_cast<std::size_t>(j)])) return 0;
        } else if (tok == NPLUS) {
            if (!put(NOR, 0)) return 0;
        } else if (tok == NTIMES) {
            if (!put(NAND, 0)) return 0;
        } else if (!put(tok, pnt)) {
            return 0;
        }
    }
    // Up to four tokens go to the table without passing through TRLOGC.
    if (n > 4) TRLOGC(n, RPNBUF.RPN, RPNBUF.RPP);
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
    return EXPADD(n, RPNBUF.RPN, RPNBUF.RPP);
}

void RGDUMP() {
    if (!guardDebug()) return;
    const int e = GRD.CURENT;
    dumpReserve(2);
    dumpFmt("(A, I6, A, I6)", {FmtValue(" **** RG DUMP AFTER PROCESSING LINE "), xilSlot(e) ? LIN(e) : 0,
                               FmtValue("  XIL NO. "), e});
    dumpLine(" CONDITIONS - POINTERS TO EXPTAB  ");
    // Prints the condition numbers that head the columns of the term table below.
    for (int c = 1; c <= GRD.NCOND; ++c) {
        dumpEntry(1);
        dumpFmt("(2I8)", {c, GRD.CPTR[c]});
    }
    dumpReserve(1);
    dumpLine(" EXPR NO.  START   NTERMS ");
    for (int x = 1; x <= GRD.NEXP; ++x) {
        dumpEntry(1);
        dumpFmt("(3I8)", {x, GRD.START[x], GRD.NTERMS[x]});
    }
    dumpReserve(1);
    dumpFmt("(A, I6)", {FmtValue(" GUARD EXPRESSION - "), GRD.CUREXP});
    if (GRD.NBLKF > 0) {
        dumpReserve(1);
        dumpLine(" LEVEL  ENDIF  ELSE");
        for (int l = 1; l <= GRD.NBLKF; ++l) {
            dumpEntry(1);
            dumpFmt("(3I7)", {l, GRD.BENDIF[l], GRD.BELSE[l]});
        }
    }
    if (GRD.NGTGT > 0) {
        dumpReserve(1);
        dumpLine("        LABEL  EXPR");
        for (int l = 1; l <= GRD.NGTGT; ++l) {
            dumpEntry(1);
            dumpFmt("(I13, I6)", {GRD.GTLBL[l], GRD.GTEXP[l]});
        }
    }
    dumpReserve(2);
    dumpLine(" TERM TABLE DUMP");
    dumpLine(" N  NEXT  LAST  NTRU     CONDITIONS");
    for (int t = 1; t <= RG_TERMS; ++t) {
        // Free slots are skipped, so gaps in the printed numbers are normal.
        if (termFree(t)) continue;
        std::string conds;
        for (int c = 1; c <= GRD.NCOND; ++c) conds += " " + std::to_string(termCond(t, c));
        dumpEntry(1);
        dumpFmt("(I3, 3I6, A)", {t, rgNext(t), rgLast(t), rgNtru(t), FmtValue("     " + conds)});
    }
}

void RGGDMP() {
    if (!guardDebug()) return;
    const int e = GRD.CURENT;
    dumpReserve(1);
    dumpFmt("(A, I6, I6)", {FmtValue(" **** RG - QM : GUARD EXPRESSION AFTER LINE "), xilSlot(e) ? LIN(e) : 0, e});
    // Follows QMT.LIST rather than the list of an expression, so it shows the terms RGMKEX would
    // write.
    for (int k = 1; k <= QMT.END; ++k) {
        const int t = QMT.LIST[k];
        if (!termSlot(t)) continue;
        std::string conds;
        for (int c = 1; c <= GRD.NCOND; ++c) conds += " " + std::to_string(termCond(t, c));
        dumpEntry(1);
        dumpFmt("(I6, A)", {t, FmtValue(conds)});
    }
}

}  // namespace zolt
