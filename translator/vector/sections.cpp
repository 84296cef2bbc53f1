#include "parser/stmtexpr.h"
#include "vector/sections.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "core/types.h"
#include "core/trace.h"
#include "expr/cleanresults.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "loops/cleanmemo.h"
#include "core/vecwords.h"

namespace zolt {

// The tokens of SOTB string id (none for an id that names no string).
bool sotbTokens(int id, int& start, int& len) {
    start = len = 0;
    if (id < 1 || id > SOTB.count || id > SOTB_MAX) return false;
    len = SOTB.TOK[id];
    start = id + 1;
    if (len < 1 || id + len > SOTB_MAX) {
        len = 0;
        return false;
    }
    return true;
}

namespace {

constexpr int UNIT_STRIDE = 1;  // SOTB string 1: the constant 1
constexpr int WORK_MAX = EXPCLN_MAX + 2;

// A token string with its length, 1-based.
struct Str {
    int n = 0;
    std::int32_t tok[WORK_MAX + 1] = {};
    std::int32_t pnt[WORK_MAX + 1] = {};
    bool add(int t, int p) {
        if (n >= WORK_MAX) return false;
        ++n;
        tok[n] = t;
        pnt[n] = p;
        return true;
    }
};

bool holdsToken(int id, int token) {
    int start = 0, len = 0;
    sotbTokens(id, start, len);
    for (int k = 0; k < len; ++k)
        if (SOTB.TOK[start + k] == token) return true;
    return false;
}

// Appends to the output string; past its end message 11 gives the loop up.
bool put(int t, int p) {
    if (RPNBUF.RT >= RPN_MAX) {
        if (!RUN.GIVEUP) MESOUT(MSG_T, 11, "REPLAR", -1);
        RUN.GIVEUP = true;
        return false;
    }
    return rpnAppend(t, p);
}

void putSotb(int id) {
    int start = 0, len = 0;
    sotbTokens(id, start, len);
    for (int k = 0; k < len; ++k) put(SOTB.TOK[start + k], SOTB.PNT[start + k]);
}

void putExpr(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) put(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
}

void addSotb(Str& s, int id, bool& ok) {
    int start = 0, len = 0;
    sotbTokens(id, start, len);
    for (int k = 0; k < len; ++k) ok = ok && s.add(SOTB.TOK[start + k], SOTB.PNT[start + k]);
}

void addExpr(Str& s, int id, bool& ok) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) ok = ok && s.add(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
}

// The bounds and values written for one loop repeat the same few strings.
CleanMemo rewritingCleaned;

bool lastIs(int t, int p) { return RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == t && RPNBUF.RPP[RPNBUF.RT] == p; }

// The upper bound of a unit-stride section from subscript 1 over a length
// of one INTEGER variable V is (V - 1) * 1 + 1, whose clean form is V: the
// commonest bound is written without a clean-up.
bool lengthOnly(const Str& s) {
    static constexpr int ONE_SUM[] = {0, 0, NCONST, NMINUS, NCONST, NTIMES, NCONST, NPLUS};
    if (s.n != 7 || s.tok[1] != NIDENT || plainSymbolWords(s.pnt[1]) < 0 || baseType(SYM.Ty[s.pnt[1]]) != TINT)
        return false;
    for (int k = 2; k <= 7; ++k) {
        if (s.tok[k] != ONE_SUM[k]) return false;
        if (s.pnt[k] != (s.tok[k] == NCONST ? CT_INT_ONE : 0)) return false;
    }
    return true;
}

// Cleans output positions from + 1 .. RT in place.
void cleanOutput(int from, bool cancelFactors) {
    // EXPCLN reads and writes 1..n only: the room is kept, not cleared.
    static Str s;
    s.n = 0;
    for (int k = from + 1; k <= RPNBUF.RT && s.n < EXPCLN_MAX; ++k) s.add(RPNBUF.RPN[k], RPNBUF.RPP[k]);
    if (s.n != RPNBUF.RT - from) return;  // too long to clean: kept as written
    if (lengthOnly(s)) {
        // What the clean-up leaves besides: a tree at the base, a change.
        TREE.NODCNT = 0;
        CLW.changedAtAll = true;
        RPNBUF.RT = from;
        put(s.tok[1], s.pnt[1]);
        return;
    }
    const bool saved = CLW.divisorCancel;
    CLW.divisorCancel = cancelFactors;
    rewritingCleaned.clean(s.tok, s.pnt, s.n, 0);
    CLW.divisorCancel = saved;
    RPNBUF.RT = from;
    for (int k = 1; k <= s.n; ++k) put(s.tok[k], s.pnt[k]);
}

bool subIndexFree(int loop) { return doSlot(loop) && BITTST(DO(DOBIT4, loop), DOBIT4_KEEP_START); }

// The linear forms REPOUT found, kept for one rewriting: while a block is
// rewritten no string of the stride/offset table changes and the tree of a
// subscript in the index of a loop reads nothing else, so a subscript met
// again in the same loop gives the same form and the same strings.
class OuterForms {
public:
    static constexpr int TOKENS = 24;  // longer forms are found again
    static constexpr int ENTRIES = 32;
    struct Form {
        int subscript = 0, loop = 0;  // loop 0: no form kept here
        bool linear = false;
        int offset = 0, stride = 0;
        int nodes = 0, root = 0, pivotStatus = 0, pivotNode = 0;
        int form = 0, strLen = 0, offLen = 0;
        bool shuffle = false;
        std::int32_t strTok[TOKENS + 1] = {}, strPnt[TOKENS + 1] = {};
        std::int32_t offTok[TOKENS + 1] = {}, offPnt[TOKENS + 1] = {};
    };

    // Forgets every form.
    void clear() { used_ = next_ = 0; }
    // The form of the subscript in the loop's index, or none.
    const Form* find(int subscript, int loop) const {
        for (int e = 0; e < used_; ++e)
            if (forms_[e].loop == loop && forms_[e].subscript == subscript) return &forms_[e];
        return nullptr;
    }
    // The entry the next form goes to, holding the words the tree walk
    // left (the linear form when there is one); none when the form's
    // strings are too long to keep. It is found once kept.
    Form* take(bool linear) {
        if (linear && (LINF.STRLEN > TOKENS || LINF.OFFLEN > TOKENS)) return nullptr;
        Form& f = forms_[used_ < ENTRIES ? used_ : next_];
        f.loop = 0;
        f.linear = linear;
        f.offset = f.stride = 0;
        f.nodes = TREE.NODCNT;
        f.root = TREE.ROOT;
        f.pivotStatus = TREE.PIVSTS;
        f.pivotNode = TREE.PIVNOD;
        f.form = LINF.FORM;
        f.shuffle = LINF.SHUFFLE;
        f.strLen = linear ? LINF.STRLEN : 0;
        f.offLen = linear ? LINF.OFFLEN : 0;
        copyTokens(f.strTok, f.strPnt, LINF.STRTOK, LINF.STRPNT, f.strLen);
        copyTokens(f.offTok, f.offPnt, LINF.OFFTOK, LINF.OFFPNT, f.offLen);
        return &f;
    }
    // Keeps the form taken last under its subscript and loop.
    void keep(Form& f, int subscript, int loop) {
        f.subscript = subscript;
        f.loop = loop;
        if (used_ < ENTRIES)
            ++used_;
        else
            next_ = (next_ + 1) % ENTRIES;
    }
    // Puts back the words the tree walk of a kept form left.
    static void restore(const Form& f) {
        TREE.NODCNT = f.nodes;
        TREE.ROOT = f.root;
        TREE.PIVSTS = f.pivotStatus;
        TREE.PIVNOD = f.pivotNode;
        LINF.FORM = f.form;
        LINF.SHUFFLE = f.shuffle;
        if (!f.linear) return;
        LINF.STRLEN = f.strLen;
        LINF.OFFLEN = f.offLen;
        copyTokens(LINF.STRTOK, LINF.STRPNT, f.strTok, f.strPnt, f.strLen);
        copyTokens(LINF.OFFTOK, LINF.OFFPNT, f.offTok, f.offPnt, f.offLen);
    }

private:
    Form forms_[ENTRIES];
    int used_ = 0;
    int next_ = 0;  // the entry a new form replaces once all are used
};

OuterForms outerForms;

// The answers of SFDLCMPR over one rewriting: neither the declared bounds
// nor the use/definition table it asks change while a block is rewritten,
// and a block compares the same few subscripts and bounds again and again.
class BoundAnswers {
public:
    static constexpr int TOKENS = 6;  // longer strings are compared again
    static constexpr int ENTRIES = 32;

    // Forgets every answer.
    void clear() { used_ = next_ = 0; }
    // SFDLCMPR(ref, n, TOK, PNT), TOK/PNT read 1..n; traced runs list
    // every comparison.
    int compare(int ref, int n, const int* TOK, const int* PNT) {
        if (ref >= 0 || n < 1 || n > TOKENS || traceWanted(TraceClass::Ordinary)) return SFDLCMPR(ref, n, TOK, PNT);
        for (int e = 0; e < used_; ++e) {
            const Entry& x = entries_[e];
            if (x.ref != ref || x.n != n) continue;
            bool same = true;
            for (int k = 1; k <= n && same; ++k) same = x.tok[k] == TOK[k] && x.pnt[k] == PNT[k];
            if (same) return x.answer;
        }
        const int answer = SFDLCMPR(ref, n, TOK, PNT);
        int slot = next_;
        if (used_ < ENTRIES)
            slot = used_++;
        else
            next_ = (next_ + 1) % ENTRIES;
        Entry& x = entries_[slot];
        x.ref = ref;
        x.n = n;
        copyTokens(x.tok, x.pnt, TOK, PNT, n);
        x.answer = answer;
        return answer;
    }

private:
    struct Entry {
        int ref = 0, n = 0, answer = 0;
        std::int32_t tok[TOKENS + 1] = {}, pnt[TOKENS + 1] = {};
    };
    Entry entries_[ENTRIES];
    int used_ = 0;
    int next_ = 0;  // the entry a new answer replaces once all are used
};

BoundAnswers boundAnswers;

}  // namespace

void resetRewritingMemo() {
    rewritingCleaned.clear();
    outerForms.clear();
    boundAnswers.clear();
}

CleanMemo& rewritingMemo() { return rewritingCleaned; }

void LRPCPY(int subscript, int stride, std::int32_t* tokens, std::int32_t* pointers, int& count) {
    Trace trace{"LRPCPY"};
    count = 0;
    static Str s;  // only 1..n is read: kept, not cleared
    s.n = 0;
    bool ok = true;
    for (int k = 1; k <= VCW.VLEN && k <= VLIST_MAX; ++k) ok = ok && s.add(VCW.VTOK[k], VCW.VPNT[k]);
    if (const int off = bracketOffset(); off > 0) {
        addExpr(s, off, ok);
        ok = ok && s.add(NPLUS, 0);
    }
    const bool unit = stride == UNIT_STRIDE;
    ok = ok && s.add(NCONST, CT_INT_ONE) && s.add(NMINUS, 0);
    addSotb(s, stride, ok);
    ok = ok && s.add(NTIMES, 0);
    addSotb(s, subscript, ok);
    ok = ok && s.add(NPLUS, 0);
    if (RPLW.STRIP) {
        // The strip's lower bound adds strip offset x stride to the
        // subscript (negated offset for a subscript running down the
        // length); the upper bound adds the same.
        ok = ok && s.add(NTEMP, RPLW.STRIPIX);
        if (!unit) {
            if (holdsToken(subscript, TK_STRIPLEN)) ok = ok && s.add(NUMNUS, 0);
            addSotb(s, stride, ok);
            ok = ok && s.add(NTIMES, 0);
        }
        ok = ok && s.add(NPLUS, 0);
    }
    if (!ok || s.n > LRPCPY_MAX) {
        MESOUT(MSG_T, 38, "LRPCPY", -1);
        return;
    }
    for (int k = 1; k <= s.n; ++k) {
        tokens[k] = s.tok[k];
        pointers[k] = s.pnt[k];
    }
    count = s.n;
}

void REFIDX(int loop, int& token, int& value) {
    for (int k = std::min(RPLW.SBCNT, REPL_SUBBLOCKS); k >= 1; --k) {
        if (std::abs(RPLW.SBLOOP[k]) != loop) continue;
        const int sub = RPLW.SBSUB[k];
        token = sub > 0 ? NIDENT : NTEMP;
        value = sub > 0 ? sub : -sub;
        return;
    }
    token = NIDENT;
    value = doSlot(loop) ? DO(INDX, loop) : 0;
}

void REPLIX(int position, int& changed) {
    Trace trace{"REPLIX"};
    changed = 1;
    if (position < 1 || position > TKT_MAX - 2) return;
    const int t = TKT.TKN[position];
    const bool iteration = t == NIDENT;
    const int L = iteration ? DOTB.DOCUR : TKT.TKP[position];
    const bool adjust = L >= 2 && !subIndexFree(L);
    std::int32_t& next = TKT.TKN[position + 1];
    // 1. A constant before the index absorbs the index's - 1.
    bool folded = false;
    if (adjust && RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == NCONST && ctIsInt(RPNBUF.RPP[RPNBUF.RT]) &&
        (next == NPLUS || next == NMINUS)) {
        const int c = RPNBUF.RPP[RPNBUF.RT];
        if (next == NPLUS && c == CT_INT_ONE) {
            --RPNBUF.RT;
            next = TK_IGNORE;
            folded = true;
        } else {
            const int value = CTAB.W[c + 1] + (next == NPLUS ? -1 : 1);
            const int fresh = ECINT(value);
            if (fresh > 0) {
                RPNBUF.RPP[RPNBUF.RT] = fresh;
                folded = true;
            }
        }
    }
    // 2. The substituted index.
    int tok = NIDENT, val = 0;
    if (!ORDT.NESTPASS && RPLW.SBCNT >= 1) {
        const int sub = RPLW.SBSUB[1];
        tok = sub < 0 ? NTEMP : NIDENT;
        val = sub < 0 ? -sub : sub;
    } else {
        REFIDX(iteration ? DOTB.DOCUR : L, tok, val);
    }
    put(tok, val);
    // 3. The index is 1-based: k + 1 is the index, else index - 1.
    if (adjust && !folded) {
        if (next == NCONST && TKT.TKP[position + 1] == CT_INT_ONE && TKT.TKN[position + 2] == NPLUS) {
            next = TK_IGNORE;
            TKT.TKN[position + 2] = TK_IGNORE;
        } else {
            put(NCONST, CT_INT_ONE);
            put(NMINUS, 0);
        }
    }
    // 4. and 5. The bracket's offset and the strip offset.
    if (const int off = bracketOffset(); off > 0) {
        putExpr(off);
        put(NPLUS, 0);
    }
    if (RPLW.STRIP && (iteration || L == DOTB.DOCUR)) {
        put(NTEMP, RPLW.STRIPIX);
        put(NPLUS, 0);
    }
}

void REPLAR(int entry, int) {
    Trace trace{"REPLAR"};
    if (entry < 1 || entry > ARTB_SCRATCH) return;
    const bool f90 = fortran90Output();
    const int array = ARTB.PT[entry];
    const int name = RPNBUF.RT + 1;
    put(NIDENT, array);
    put(NLPRN, 0);
    const int base = f90 && array >= 1 && array <= SYM_MAX ? SYM.Ptkd[array] : 0;
    int whole = 0;
    const int ns = std::min<int>(ARTB.NS[entry], ARTB_DIMS);
    for (int k = 1; k <= ns && !RUN.GIVEUP; ++k) {
        int s = ARTB.SS[k][entry];
        if (f90 && ORDT.NESTPASS && !OPT.LOOPOPTFIRST) REPOUT(s, entry, k);
        const int start = RPNBUF.RT;
        putSotb(s);
        const bool holds209 = holdsToken(s, TK_STRIPLEN);
        // A dimension already written whole (a folded one, or ":" as read).
        if (k != ARTB.VD[entry] && RPNBUF.RT == start + 1 && RPNBUF.RPN[RPNBUF.RT] == TK_WHOLE) whole += 1;
        if (k == ARTB.VD[entry]) {
            const int st = ARTB.ST[entry];
            const bool unit = st == UNIT_STRIDE;
            if (const int off = bracketOffset(); off > 0) {
                putExpr(off);
                if (!unit) {
                    putSotb(st);
                    put(NTIMES, 0);
                }
                put(NPLUS, 0);
                cleanOutput(start, false);
            }
            if (RPLW.STRIP) {
                const bool zero = RPNBUF.RT == start + 1 && lastIs(NCONST, CT_INT_ZERO);
                if (zero) --RPNBUF.RT;
                put(NTEMP, RPLW.STRIPIX);
                if (!unit) {
                    if (holds209) put(NUMNUS, 0);
                    putSotb(st);
                    put(NTIMES, 0);
                }
                if (!zero) put(NPLUS, 0);
            }
            if (RPLW.SCALAR)
                REPLSP(st, start);
            else if (f90)
                REPLVE(s, st, base, start, entry, whole);
        }
        put(NCOMMA, 0);
    }
    if (RUN.GIVEUP) return;
    if (RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == NCOMMA) RPNBUF.RPN[RPNBUF.RT] = NRPRN;
    if (f90 && !RPLW.BRACKET && ns >= 1 && whole == ns) {
        RPNBUF.RT = name;
        RPNBUF.RPN[name + 1] = NEOL;
        RPNBUF.RPP[name + 1] = 0;
    }
}

void REPLVE(int subscript, int stride, int base, int start, int entry, int& wholeCount) {
    Trace trace{"REPLVE"};
    const int v = ARTB.VD[entry];
    const int dim = base >= 1 && v >= 1 && base + v <= ADTAB_MAX ? base + v : 0;
    // 1. The declared lower bound is left out.
    bool omitted = false;
    if (!RPLW.STRIP && bracketOffset() == 0 && dim > 0) {
        int s0 = 0, n = 0;
        sotbTokens(subscript, s0, n);
        if (n >= 1 && boundAnswers.compare(ADTAB.PSTRT[dim], n, &SOTB.TOK[s0 - 1], &SOTB.PNT[s0 - 1]) == 4) {
            RPNBUF.RT = start;
            put(NDUM3, -1);
            omitted = true;
        }
    }
    put(NCOLON, 0);
    if (RPLW.STRIP) {
        VCW.VLEN = 1;
        VCW.VTOK[1] = NTEMP;
        VCW.VPNT[1] = RPLW.STRIPLN;
    }
    // 2. The upper bound.
    std::int32_t tok[LRPCPY_MAX + 1], pnt[LRPCPY_MAX + 1];
    int n = 0;
    LRPCPY(subscript, stride, tok, pnt, n);
    if (n == 0) return;
    const int upperAt = RPNBUF.RT;
    for (int k = 1; k <= n; ++k) put(tok[k], pnt[k]);
    if (n > 3) {
        const int L = DOTB.DOCUR;
        const bool keep = doSlot(L) && (BITTST(DO(DOBITS, L), DOBITS_COPY) || BITTST(DO(DOBITS, L), DOBITS_COUNT_VL) ||
                                        BITTST(DO(DODIRS, L), DODIRS_IF_LOOP));
        cleanOutput(upperAt, !keep);
    }
    // 3. A unit stride from the declared lower to the declared upper bound
    // is the whole dimension.
    if (stride == UNIT_STRIDE) {
        if (omitted && !RPLW.BRACKET && dim > 0) {
            const int m = RPNBUF.RT - upperAt;
            if (m >= 1 && boundAnswers.compare(ADTAB.PEND[dim], m, &RPNBUF.RPN[upperAt], &RPNBUF.RPP[upperAt]) == 4) {
                RPNBUF.RT = start;
                put(TK_WHOLE, 0);
                wholeCount += 1;
            }
        }
        return;
    }
    put(NCOLON, 0);
    putSotb(stride);
}

void REPLSP(int stride, int start) {
    Trace trace{"REPLSP"};
    const int sub = RPLW.SBIDX;
    const int itok = sub > 0 ? NIDENT : NTEMP, ival = sub > 0 ? sub : -sub;
    put(itok, ival);
    if (!subIndexFree(DOTB.DOCUR)) {
        put(NCONST, CT_INT_ONE);
        put(NMINUS, 0);
    }
    if (stride != UNIT_STRIDE) {
        putSotb(stride);
        put(NTIMES, 0);
    }
    put(NPLUS, 0);
    // b + (index - 1): for b = 1 the index, for b = 0 index - 1.
    const int at = start + 1;
    if (RPNBUF.RT - start == 5 && RPNBUF.RPN[at] == NCONST && RPNBUF.RPN[at + 1] == itok &&
        RPNBUF.RPP[at + 1] == ival && RPNBUF.RPN[at + 2] == NCONST && RPNBUF.RPP[at + 2] == CT_INT_ONE &&
        RPNBUF.RPN[at + 3] == NMINUS && RPNBUF.RPN[at + 4] == NPLUS) {
        const int b = RPNBUF.RPP[at];
        if (b == CT_INT_ONE) {
            RPNBUF.RT = start;
            put(itok, ival);
            return;
        }
        if (b == CT_INT_ZERO) {
            RPNBUF.RT = start;
            put(itok, ival);
            put(NCONST, CT_INT_ONE);
            put(NMINUS, 0);
            return;
        }
    }
    cleanOutput(start, true);
}

void REPOUT(int& subscript, int entry, int position) {
    Trace trace{"REPOUT"};
    int s0 = 0, n = 0;
    sotbTokens(subscript, s0, n);
    int L = 0;
    for (int k = 0; k < n && L == 0; ++k)
        if (SOTB.TOK[s0 + k] == TK_LOOPIDX1) L = SOTB.PNT[s0 + k];
    if (L == 0 || !doSlot(L)) {
        ARTB.VD[entry] = 0;
        return;
    }
    DOTB.DOCUR = L;
    int offset = 0, stride = 0;
    if (const OuterForms::Form* kept = outerForms.find(subscript, L)) {
        OuterForms::restore(*kept);
        if (!kept->linear) {
            RUN.GIVEUP = true;
            return;
        }
        offset = kept->offset;
        stride = kept->stride;
    } else {
        const int held = cleanMessagesHeld();
        TREBLD(&SOTB.TOK[s0 - 1], &SOTB.PNT[s0 - 1], n, 0);
        FNDPVT(TK_LOOPIDX1, L);
        if (TREE.PIVSTS == 0) TRESHF();
        const bool linear = TREE.PIVSTS == 0 && LINF.OFFLEN >= 1 && LINF.STRLEN >= 1;
        // A walk that said something or gave up is made again next time.
        OuterForms::Form* form = RUN.GIVEUP || cleanMessagesHeld() != held ? nullptr : outerForms.take(linear);
        if (!linear) {
            if (form != nullptr) outerForms.keep(*form, subscript, L);
            // Not linear in the loop's index: no section can be written.
            RUN.GIVEUP = true;
            return;
        }
        int on = LINF.OFFLEN, sn = LINF.STRLEN;
        offset = SOTADD(on, LINF.OFFTOK, LINF.OFFPNT);
        stride = SOTADD(sn, LINF.STRTOK, LINF.STRPNT);
        if (form != nullptr && offset >= 1 && stride >= 1 && !RUN.GIVEUP && cleanMessagesHeld() == held) {
            form->offset = offset;
            form->stride = stride;
            outerForms.keep(*form, subscript, L);
        }
    }
    int v0 = 0, vn = 0;
    sotbTokens(DO(VL, L), v0, vn);
    if (offset < 1 || stride < 1 || vn > VLIST_MAX) {
        MESOUT(MSG_T, 38, "REPOUT", -1);
        return;
    }
    ARTB.ST[entry] = stride;
    VCW.VLEN = vn;
    for (int k = 1; k <= vn; ++k) {
        VCW.VTOK[k] = SOTB.TOK[v0 + k - 1];
        VCW.VPNT[k] = SOTB.PNT[v0 + k - 1];
    }
    ARTB.VD[entry] = position;
    subscript = offset;
}

}  // namespace zolt
