#include "modernise/gendrop.h"

#include <cstdint>
#include <cstdlib>

#include "core/adtab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/order.h"
#include "core/passmarks.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

namespace {

constexpr int READ_LIST_OFFSET = 9000000;

bool symbolIn(int s) { return s >= 2 && s <= SYM.SYMCNT && s <= SYM_LAST; }

// Tokens that call a procedure: a statement holding one is kept whole.
constexpr bool callToken(int t) {
    return t == TK_FUNCREF || t == TK_SFREF || t == TK_PROCREF || t == TK_BINDEFOP || t == TK_UNDEFOP ||
           t == TK_USERKEY;
}

bool exprCalls(int id) {
    int start = 0, len = 0;
    if (!liveExprSpan(id, start, len)) return true;
    for (int k = 0; k < len; ++k)
        if (callToken(EXPTAB.TOK[start + k])) return true;
    return false;
}

// The one symbol an expression consists of, 0 otherwise.
int loneSymbol(int id) {
    int start = 0, len = 0;
    if (!liveExprSpan(id, start, len) || len != 1 || EXPTAB.TOK[start] != NIDENT) return 0;
    return EXPTAB.PNT[start];
}

class Scan {
public:
    explicit Scan(bool stores) : stores_(stores) {
        out_.ref.assign(static_cast<std::size_t>(SYM.SYMCNT) + 2, 0);
        loopSeen_.clear();
        exprSeen_.clear();
    }

    // Only whether the given symbols are named is asked: the scan ends as
    // soon as each of them is, the others' marks then left incomplete.
    Scan(bool stores, const std::vector<int>& wanted) : Scan(stores) {
        wanted_.assign(out_.ref.size(), 0);
        for (int s : wanted)
            if (symbolIn(s) && !wanted_[static_cast<std::size_t>(s)]) {
                wanted_[static_cast<std::size_t>(s)] = 1;
                ++left_;
            }
        watching_ = true;
    }

    GeneratedRefs run() {
        for (int e = XIL.NXT[1], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (watching_ && left_ == 0) return std::move(out_);
            entry(e);
            if (XIL.OPR[e] == XENDTK) break;
        }
        declarations();
        if (temps_) temporaries();
        flush();
        if (everything_) out_.ref.assign(out_.ref.size(), 1);
        return std::move(out_);
    }

private:
    bool stores_;
    bool temps_ = false;  // an expression names a temporary of TMPTAB
    bool everything_ = false;  // a statement the scan cannot read: all count
    GeneratedRefs out_;
    bool watching_ = false;     // the scan may end once the wanted are all named
    std::vector<char> wanted_;  // by symbol: its mark is asked for
    int left_ = 0;              // wanted symbols not named yet
    std::vector<int> pending_;  // expression ids still to read
    std::vector<int> loops_;    // loops still to read
    // Kept from scan to scan, emptied by a new pass.
    static inline PassMarks<DOTB_MAX> loopSeen_;
    static inline PassMarks<EXPTAB_MAX> exprSeen_;

    void mark(int s) {
        if (!symbolIn(s)) return;
        char& r = out_.ref[static_cast<std::size_t>(s)];
        if (watching_ && !r && wanted_[static_cast<std::size_t>(s)]) --left_;
        r = 1;
    }

    void loop(int L) {
        if (!doSlot(L) || L > DOTB.count || !loopSeen_.insert(static_cast<std::size_t>(L))) return;
        loops_.push_back(L);
    }

    // Reads the expressions and loops met so far, and those they lead to.
    void flush() {
        while (!pending_.empty() || !loops_.empty()) {
            if (!pending_.empty()) {
                const int x = pending_.back();
                pending_.pop_back();
                int start = 0, len = 0;
                if (!liveExprSpan(x, start, len) || !exprSeen_.insert(static_cast<std::size_t>(x))) continue;
                for (int k = 0; k < len; ++k) token(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
                continue;
            }
            const int L = loops_.back();
            loops_.pop_back();
            mark(DO(INDX, L));
            for (int col : {int{STR}, int{END}, int{INC}, int{VL}, DO_COUNT0}) sotb(DO(col, L));
            mark(DO(DO_CNAME, L));
        }
    }

    void sotb(int w) {
        if (w < 1 || w > SOTB.count || w > SOTB_MAX) return;
        const int n = SOTB.LEN(w);
        if (n < 1 || w + n > SOTB_MAX) return;
        for (int k = 1; k <= n; ++k) token(SOTB.TOK[w + k], SOTB.PNT[w + k]);
    }

    // Every pointer word names a symbol unless the token says otherwise;
    // a wrong guess only keeps a declaration.
    void token(int t, int p) {
        if (isLoopIndexToken(t)) {
            loop(p);
        } else if (t == NTEMP) {
            temps_ = true;
        } else if (t == NARRCN && p < 0) {
            pending_.push_back(-p);
        } else if (t != NCONST && t != NDUM3) {
            mark(p);
        }
    }

    void expr(int id) {
        pending_.push_back(id);
        flush();
    }

    // The entity list of a type statement: a loop index declared there is
    // not named by it (its bounds and lengths are read as references).
    void declared(int id) {
        int start = 0, len = 0;
        if (!liveExprSpan(id, start, len)) return;
        int depth = 0;
        for (int k = 0; k < len; ++k) {
            const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
            if (t == NLPRN) ++depth;
            if (t == NRPRN) --depth;
            if (depth == 0 && t == NIDENT && droppableIndex(p)) continue;
            token(t, p);
        }
        flush();
    }

    // An I/O control list: each item's value is an expression id.
    void controlList(int id) {
        int start = 0, len = 0;
        if (!liveExprSpan(id, start, len)) return;
        // The scan only reads the expression table: the span stays put.
        for (int k = 0; k < len; ++k) expr(std::abs(EXPTAB.PNT[start + k]));
        expr(id);
    }

    // A field of unknown meaning: a symbol, an expression, a control list
    // or a loop, whichever it may be.
    void unknown(int v) {
        const int a = std::abs(v);
        mark(a);
        controlList(a);
        if (v > READ_LIST_OFFSET) controlList(v - READ_LIST_OFFSET);
        loop(v);
    }

    void entry(int e) {
        const int op = XIL.OPR[e];
        const int p1 = XIL.P1[e], p2 = XIL.P2[e], p3 = XIL.P3[e];
        switch (op) {
            case XNOOP: case XENDTK: case XEXEC: case XNDDCL: case XDECLR: case XBDECL: case XCMMNT: case XECHO:
            case XIMPLC: case XFORMT: case XCONTS: case XEPROC: case XPROCD: case XBGNTR: case XENDTR:
            case XLABEL: case XGOTO: case XELSE: case XOTHRW: case XENDWH: case XINCLD: case XNDINC:
            case XDFLT: case XNSLCT:
                return;
            case XASSGN: case XVASGN: case XPASGN:
                if (stores_ && op == XASSGN && setAside(e)) {
                    expr(p2);
                    return;
                }
                expr(p1);
                expr(p2);
                return;
            case XTHEN: case XELSIF: case XIFGO: case XRETRN: case XWHERE: case XNLIFY:
                if (p1 > 0) expr(p1);
                return;
            case XSLCT:
                if (p1 > 0) expr(p1);
                mark(p3);
                return;
            case XCASE:
                if (p1 > 0) expr(p1);
                return;
            case XBGNVB:
                // The vectorised loop's statements: temporaries of the block
                // and the vector length may be written with it.
                if (p3 != 0) temps_ = true;
                if (doSlot(p1) && p1 <= DOTB.count) sotb(DO(VL, p1));
                return;
            case XENDVB: case XTEXT: case XDCL: case XDATA:
                return;
            case XDTYPE:
                declared(p1);
                if (p2 == TDERIV) mark(p3);
                if (p3 < 0) expr(-p3);
                return;
            case XENDSB: case XDOINT: case XENDOI: case XALLOC:
            case XFREE: case XVLSTR: case XVLEND: case XPACK: case XUNPCK: case XIDTFY: case XSTRIP: case XEXTNS:
                // Vector blocks are written from the writer's own tables.
                everything_ = true;
                return;
            case XENDIF: mark(p1); return;
            case XDO: case XENDDO: case XCYCLE: case XLEAVE: loop(p1); return;
            case XCALL:
                mark(p1);
                if (p2 > 0) expr(p2);
                return;
            case XPRINT: case XTYPEX: case XACCPT:
                if (p2 < 0) expr(-p2);
                if (p3 > 0) expr(p3);
                return;
            case XREAD:
                if (p2 < 0) expr(-p2);
                if (p2 > READ_LIST_OFFSET) controlList(p2 - READ_LIST_OFFSET);
                if (p3 > 0) expr(p3);
                return;
            case XWRITE:
                controlList(p2);
                if (p3 > 0) expr(p3);
                return;
            default:
                for (int v : {p1, p2, p3, XIL.CD[e]}) unknown(v);
                return;
        }
    }

    // "v = expr" with a droppable scalar v, expr calling nothing, and not
    // the only statement of a block whose header calls something (the
    // block would go with it).
    bool setAside(int e) {
        const int v = loneSymbol(XIL.P1[e]);
        if (!symbolIn(v) || SYM.Kd[v] != KSCA || !droppableGenerated(v) || exprCalls(XIL.P2[e])) return false;
        const int before = XIL.LST[e], after = XIL.NXT[e];
        if (xilSlot(before) && xilSlot(after)) {
            const int b = XIL.OPR[before], a = XIL.OPR[after];
            const bool alone = (b == XTHEN || b == XELSIF || b == XELSE || b == XDO) &&
                               (a == XENDIF || a == XELSE || a == XELSIF || a == XENDDO);
            if (alone && b == XDO) {
                const int L = XIL.P1[before];
                if (!doSlot(L)) return false;
                for (int col : {STR, END, INC})
                    if (sotbCalls(DO(col, L))) return false;
            } else if (alone && b != XELSE && exprCalls(XIL.P1[before])) {
                return false;
            }
        }
        out_.stores.push_back(e);
        return true;
    }

    static bool sotbCalls(int w) {
        if (w < 1 || w > SOTB.count || w > SOTB_MAX) return w != 0;
        const int n = SOTB.LEN(w);
        for (int k = 1; k <= n && w + k <= SOTB_MAX; ++k)
            if (callToken(SOTB.TOK[w + k])) return true;
        return false;
    }

    // Names in array bounds, lengths, initial values, statement-function
    // bodies and lists of the declaration part.
    void declarations() {
        for (int p = 1; p < SFTB.next && p <= SFTB_MAX; ++p)
            if (SFTB.TOK[p] == NIDENT) mark(SFTB.PNT[p]);
        for (int p = 1; p < ADTAB.next && p <= ADTAB_MAX; ++p)
            for (int b : {ADTAB.PSTRT[p], ADTAB.PEND[p]})
                if (b < 0) sftbEntry(-b);
    }

    void sftbEntry(int p) {
        static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
        int n = 0;
        SFTGET(p, tok, pnt, n);
        for (int k = 1; k <= n; ++k) token(tok[k], pnt[k]);
    }

    // Temporaries are written with the names and loop indices they stand for.
    void temporaries() {
        for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) {
            // A freed temporary is written nowhere.
            if (TMPTAB.TYPE[a] == 0) continue;
            mark(TMPTAB.POINT[a]);
            mark(TMPTAB.TSYM[a]);
            mark(static_cast<int>(static_cast<std::uint32_t>(TMPTAB.STOR[a]) & 0x3ffffu));
            const int o = std::abs(TMPTAB.ORDER[a]);
            if (o < 1 || o > ORDT_MAX) continue;
            for (int k = 1; k <= ORDT.W[o] && o + k <= ORDT_MAX; ++k) loop(ORDT.W[o + k]);
        }
        for (int s = 1; s <= TMPTAB.scount && s <= TMPSCL_MAX; ++s) mark(TMPTAB.SSYM[s]);
        for (int k = 1; k <= TMPTAB.NREPL && k <= TMPREPL_MAX; ++k) mark(TMPTAB.RVAL[k]);
    }
};

}  // namespace

bool droppableGenerated(int s) {
    if (!symbolIn(s) || SYM.CHKSYM < 1 || s <= SYM.CHKSYM) return false;
    if (!symBit(4, s, BS4ZLTID) || !symBit(2, s, BS2NDDCL)) return false;
    if (SYM.Kd[s] != KSCA && SYM.Kd[s] != KARRAY) return false;
    if (SYM.St[s] != 1 || SYM.Ty[s] < 1 || SYM.Ty[s] >= TDERIV) return false;
    if (SYM.Equv[s] != 0 || SYM.Intvl[s] != 0 || SYM.Commn[s] != 0) return false;
    if (SYM.Strcu[s] != 0 || SYM.Strcr[s] != 0 || SYM.Dlen[s] < 0) return false;
    for (int b : {BS1DATA, BS1MODSY, BS1COMNM})
        if (symBit(1, s, b)) return false;
    for (int b : {BS2ALLOC, BS2PNTRD, BS2PTDAT, BS2NMLST})
        if (symBit(2, s, b)) return false;
    return !symBit(3, s, BS3DUMAR);
}

bool droppableIndex(int s) {
    if (!symbolIn(s) || SYM.Kd[s] != KSCA || SYM.St[s] != 1 || SYM.Ty[s] < 1 || SYM.Ty[s] >= TDERIV) return false;
    if (SYM.Equv[s] != 0 || SYM.Intvl[s] != 0 || SYM.Commn[s] != 0 || SYM.Strcu[s] != 0 || SYM.Strcr[s] != 0)
        return false;
    for (int b : {BS1DATA, BS1MODSY, BS1COMNM})
        if (symBit(1, s, b)) return false;
    for (int b : {BS2ALLOC, BS2PNTRD, BS2PTDAT, BS2NMLST})
        if (symBit(2, s, b)) return false;
    if (symBit(3, s, BS3DUMAR)) return false;
    // The index of a loop that is no loop any more.
    for (int L = 2; L <= DOTB.count && L <= DOTB_MAX; ++L)
        if (DO(INDX, L) == s && DO(PRB, L) != PRB_HOLE) return true;
    return false;
}

GeneratedRefs scanGeneratedRefs(bool stores) { return Scan(stores).run(); }

namespace {

// A variable whose declaration goes when nothing names it: a droppable
// generated one, or with indices a loop index left unused.
bool droppable(int s, bool indices) { return droppableGenerated(s) || (indices && droppableIndex(s)); }

// The unit's symbols that may be dropped (scalars when scalarOnly): without
// one no scan can drop anything, and once each is named the scan can drop
// nothing.
std::vector<int> droppables(bool scalarOnly, bool indices) {
    std::vector<int> out;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if ((!scalarOnly || SYM.Kd[s] == KSCA) && droppable(s, indices)) out.push_back(s);
    return out;
}

}  // namespace

int DRPSTORE() {
    Trace trace{"DRPSTORE"};
    // Only an assignment to a droppable scalar is set aside.
    const std::vector<int> candidates = droppables(true, false);
    if (candidates.empty()) return 0;
    int dropped = 0;
    // A store dropped may leave another generated variable unread.
    for (int round = 0; round < 4; ++round) {
        const GeneratedRefs refs = Scan(true, candidates).run();
        int now = 0;
        for (int e : refs.stores) {
            const int v = loneSymbol(XIL.P1[e]);
            if (!symbolIn(v) || refs.ref[static_cast<std::size_t>(v)]) continue;
            XILDEL(e);
            ++now;
        }
        dropped += now;
        if (now == 0) break;
    }
    return dropped;
}

int DRPGNDCL() {
    Trace trace{"DRPGNDCL"};
    const std::vector<int> candidates = droppables(false, OPT.OLDNEWMODE);
    if (candidates.empty()) return 0;
    const GeneratedRefs refs = Scan(false, candidates).run();
    int dropped = 0;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        if (refs.ref[static_cast<std::size_t>(s)]) continue;
        // A loop index left unused by the loops' translation goes too.
        if (!droppable(s, OPT.OLDNEWMODE)) continue;
        clearSymBit(2, s, BS2NDDCL);
        setSymBit(4, s, BS4NODCL);
        ++dropped;
    }
    return dropped;
}

}  // namespace zolt
