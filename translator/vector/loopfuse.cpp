#include "vector/loopfuse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/sotbtab.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "loops/lixaft.h"
#include "loops/looppass.h"
#include "core/repltk.h"
#include "loops/joinlist.h"
#include "loops/subdep.h"
#include "vector/nestdrv.h"

namespace zolt {

namespace {

constexpr int XSTORG = 26, XEDORG = 27;       // DO columns: XDO and XENDDO before translation
constexpr int WORK = RPN_MAX + 2;

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

int nestSize(int inner) { return SEQ(DO(XED, inner)) - SEQ(DO(XST, inner)) + 1; }

// The loops of the tight nest from L inward (L first); empty when the
// entries after L's XDO are not all XDOs of the nest.
std::vector<int> tightNest(int L) {
    std::vector<int> nest{L};
    int e = DO(XST, L);
    for (int k = 1; k < DO(NST, L); ++k) {
        e = XIL.NXT[e];
        if (!xilSlot(e) || XIL.OPR[e] != XDO || !doSlot(XIL.P1[e])) return {};
        nest.push_back(XIL.P1[e]);
    }
    return nest;
}

// Entries of a detached copy made free again.
void dropCopy(int first, int last) {
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int next = e == last ? 0 : XIL.NXT[e];
        XIL.OPR[e] = XNOOP;
        XIL.ECRL[e] = 0;
        XIL.CMCHN[e] = 0;
        XIL.NXT[e] = XIL.LST[e] = 0;
        if (next == 0) break;
        e = next;
    }
}

// What a loop does with a scalar: bits of a mark.
constexpr std::uint8_t USE_READ = 1, USE_WRITE = 2, USE_SHARED = 4;

// The uses one loop makes of its scalars, a mark for each operand (token,
// pointer): symbols and scalar temporaries by their number, any other in a
// short list. A new pass empties them all in constant time.
class ScalarMarks {
public:
    // A new pass: no scalar marked.
    void clear() {
        others_.clear();
        if (++pass_ != 0) return;
        std::fill(std::begin(symPass_), std::end(symPass_), 0u);
        std::fill(std::begin(tmpPass_), std::end(tmpPass_), 0u);
        pass_ = 1;
    }
    // The bits of the operand in this pass.
    std::uint8_t get(int tok, int pnt) const {
        if (tok == NIDENT && pnt >= 1 && pnt <= SYM_MAX) return symPass_[pnt] == pass_ ? symUse_[pnt] : 0;
        if (tok == NTEMP && pnt >= 1 && pnt <= TMPSCL_MAX) return tmpPass_[pnt] == pass_ ? tmpUse_[pnt] : 0;
        const std::int64_t key = scalarKey(tok, pnt);
        for (const auto& [k, bits] : others_)
            if (k == key) return bits;
        return 0;
    }
    // Adds bits to the operand's mark.
    void add(int tok, int pnt, std::uint8_t bits) {
        if (tok == NIDENT && pnt >= 1 && pnt <= SYM_MAX) return addTo(symPass_[pnt], symUse_[pnt], bits);
        if (tok == NTEMP && pnt >= 1 && pnt <= TMPSCL_MAX) return addTo(tmpPass_[pnt], tmpUse_[pnt], bits);
        const std::int64_t key = scalarKey(tok, pnt);
        for (auto& [k, b] : others_)
            if (k == key) {
                b |= bits;
                return;
            }
        others_.emplace_back(key, bits);
    }

private:
    static std::int64_t scalarKey(int tok, int pnt) {
        return static_cast<std::int64_t>(tok) << 32 | static_cast<std::uint32_t>(pnt);
    }
    void addTo(std::uint32_t& pass, std::uint8_t& use, std::uint8_t bits) const {
        if (pass != pass_) {
            pass = pass_;
            use = 0;
        }
        use |= bits;
    }
    std::uint32_t pass_ = 1;
    std::uint32_t symPass_[SYM_MAX + 1] = {}, tmpPass_[TMPSCL_MAX + 1] = {};
    std::uint8_t symUse_[SYM_MAX + 1] = {}, tmpUse_[TMPSCL_MAX + 1] = {};
    std::vector<std::pair<std::int64_t, std::uint8_t>> others_;
};

// A variable that is no array: a symbol or a scalar temporary.
bool scalarOperand(int tok, int pnt) {
    if (tok == NIDENT) return pnt >= 1 && pnt <= SYM_MAX && SYM.Kd[pnt] != KARRAY && SYM.Kd[pnt] != KCPARM;
    return tok == NTEMP && pnt > 0;
}

// The scalars of a loop as a walk reports them: use(tok, pnt, write) for
// each reference, which answers false to end the walk.
template <class Use>
class ScalarWalk {
public:
    explicit ScalarWalk(Use& use) : use_(use) {}

    // Reports the scalars loop L reads and writes from its XDO to its
    // XENDDO, its bounds and the indices of the loops in it included; false
    // when the walk was ended.
    bool loop(int L) {
        const int xed = DO(XED, L);
        for (int e = DO(XST, L), g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int op = XIL.OPR[e];
            if (op == XDO && doSlot(XIL.P1[e])) {
                const int loop = XIL.P1[e];
                if (!use_(NIDENT, DO(INDX, loop), true)) return false;
                for (const int sot : {DO(STR, loop), DO(END, loop), DO(INC, loop)})
                    if (!sotb(sot)) return false;
            } else if (op == XELSIF) {
                if (!expression(XIL.P1[e], false, false)) return false;
            } else {
                int x[5] = {};
                UTGEXP(e, x[0], x[1], x[2], x[3], x[4]);
                // Assignments write their target, conditions and output lists
                // only read; any other statement may change what it names.
                const bool assign = op == XASSGN || op == XVASGN;
                const bool reads = assign || op == XTHEN || op == XIFGO || op == XWHERE || op == XCGOTO ||
                                   op == XWRITE || op == XPRINT || op == XTYPEX || op == XRETRN;
                for (const int id : x)
                    if (id != 0 && !expression(std::abs(id), assign && id < 0, !reads)) return false;
            }
            if (e == xed) break;
        }
        return true;
    }

private:
    // The scalars of a stored string (an SOTB string or an expression):
    // the first operand written when `firstWritten`, every other one read;
    // all of them written too when the string references a function or
    // the statement is `opaque`.
    bool operands(const std::int32_t* tok, const std::int32_t* pnt, int n, bool firstWritten, bool opaque) {
        bool call = false;
        for (int k = 0; k < n; ++k) call = call || tok[k] == TK_FUNCREF;
        for (int k = 0; k < n; ++k) {
            if (!scalarOperand(tok[k], pnt[k])) continue;
            const bool written = k == 0 && firstWritten;
            if (!use_(tok[k], pnt[k], written)) return false;
            if (!written && (call || opaque) && !use_(tok[k], pnt[k], true)) return false;
        }
        return true;
    }

    bool sotb(int id) {
        if (id < 1 || id > SOTB.count || SOTB.LEN(id) < 0 || id + SOTB.LEN(id) > SOTB.count) return true;
        return operands(&SOTB.TOK[id + 1], &SOTB.PNT[id + 1], SOTB.LEN(id), false, false);
    }

    // Expression `id` with the subscripts of the array references in it.
    // `target`: its first operand is written. `opaque`: the statement may
    // change every scalar it names.
    bool expression(int id, bool target, bool opaque) {
        // Not re-entered: one room serves every call.
        static std::vector<int> work;
        work.assign(1, id);
        for (std::size_t w = 0; w < work.size() && w <= EXPTAB_MAX; ++w) {
            int start = 0, len = 0;
            EXPGET(work[w], start, len);
            if (len < 1) continue;
            const std::int32_t* tok = &EXPTAB.TOK[start];
            const std::int32_t* pnt = &EXPTAB.PNT[start];
            if (!operands(tok, pnt, len, target && w == 0, opaque)) return false;
            for (int k = 0; k < len; ++k) {
                if ((tok[k] != NVECC && tok[k] != NARRCN)) continue;
                if (tok[k] == NARRCN && pnt[k] < 0) {
                    work.push_back(-pnt[k]);
                } else if (artbSlot(pnt[k])) {
                    for (int d = 1; d <= std::min<int>(ARTB.NS[pnt[k]], ARTB_DIMS); ++d)
                        if (!sotb(ARTB.SS[d][pnt[k]])) return false;
                }
            }
        }
        return true;
    }

    Use& use_;
};

int symbolExpression(int sym) {
    std::int32_t tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, sym, 0};
    return EXPADD(1, tok, pnt);
}

}  // namespace

int FUSCHXOP(int L) {
    if (!doSlot(L)) return FUSE_NO;
    const int xed = DO(XED, L);
    for (int e = DO(XST, L), g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XCYCLE || XIL.OPR[e] == XLEAVE) return FUSE_NO;
    return FUSE_YES;
}

int FUSCHECK(int A, int B) {
    Trace trace{"FUSCHECK"};
    if (!doSlot(A) || !doSlot(B)) return FUSE_NO;
    if (DO(NST, A) != DO(NST, B) || DO(PRB, A) != 0 || DO(PRB, B) != 0 || DO(VL, A) != DO(VL, B) ||
        DO(DODIRS, A) != DO(DODIRS, B) || BITTST(DO(DOBIT3, B), DOBIT3_MARKED) || DO(INC, A) != DO(INC, B))
        return FUSE_NO;
    // A NODEPCHK name list speaks for its own loop only: fused, it would
    // excuse the other loop's statements too.
    if (BITTST(DO(DOBIT3, A), DOBIT3_NODEP_LIST) || BITTST(DO(DOBIT3, B), DOBIT3_NODEP_LIST)) return FUSE_NO;
    const int altA = DO(DO_ALTCODE, A), altB = DO(DO_ALTCODE, B);
    if (altA != altB && UTEXIDN(altA, altB) != 1) return FUSE_NO;
    if (OPT.DEADNOLAST && (LIXAFT(A) || LIXAFT(B))) return FUSE_NO;
    if (FUSSCALR(A, B)) return FUSE_NO;
    return FUSE_YES;
}

bool FUSSCALR(int A, int B) {
    Trace trace{"FUSSCALR"};
    if (!doSlot(A) || !doSlot(B)) return true;
    // Not re-entered: one set of marks serves every call.
    static ScalarMarks marks;
    marks.clear();
    // The indices the two nests share level by level stay the fused nest's.
    std::vector<int> nestA = tightNest(A), nestB = tightNest(B);
    if (nestA.empty() || nestB.empty()) nestA.assign(1, A), nestB.assign(1, B);
    for (std::size_t k = 0; k < nestA.size() && k < nestB.size(); ++k)
        if (DO(INDX, nestA[k]) == DO(INDX, nestB[k])) marks.add(NIDENT, DO(INDX, nestA[k]), USE_SHARED);
    auto mark = [](int tok, int pnt, bool write) {
        marks.add(tok, pnt, write ? USE_WRITE : USE_READ);
        return true;
    };
    ScalarWalk<decltype(mark)>{mark}.loop(A);
    // B's uses against A's: a write meets any use, a read meets a write.
    bool meets = false;
    auto check = [&meets](int tok, int pnt, bool write) {
        const std::uint8_t a = marks.get(tok, pnt);
        meets = !(a & USE_SHARED) && (a & (write ? USE_READ | USE_WRITE : USE_WRITE));
        return !meets;
    };
    ScalarWalk<decltype(check)>{check}.loop(B);
    return meets;
}

void FUSINDEX(int E, int A, int B) {
    Trace trace{"FUSINDEX"};
    if (!xilSlot(E) || !doSlot(A) || !doSlot(B)) return;
    for (int e = XIL.LST[E], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g)
        if (XIL.OPR[e] == XENDDO) {
            XILDEL(e);
            break;
        }
    const int ia = DO(INDX, A);
    int target = DO(INDX, B);
    const bool sameStart = DO(STR, A) == DO(STR, B);
    if (target == ia) {
        if (sameStart) {
            XILDEL(E);
            return;
        }
        // B's body reads its index under a name of its own.
        const int fresh = GETNID(target);
        if (fresh < 1) return;
        setSymBit(2, fresh, BS2INTRN);
        int depth = 0;
        for (int e = XIL.NXT[E], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (opensLoop(XIL.OPR[e])) ++depth;
            if (XIL.OPR[e] == XENDDO && depth-- == 0) break;
            REPLTK(e, NIDENT, target, NIDENT, fresh);
        }
        target = fresh;
    }
    int value = 0;
    if (sameStart) {
        value = symbolExpression(ia);
    } else {
        std::vector<std::int32_t> tok(WORK + 1, 0), pnt(WORK + 1, 0), st(WORK + 1, 0), sp(WORK + 1, 0);
        int n = 0;
        tok[++n] = NIDENT;
        pnt[n] = ia;
        int m = 0;
        SOTGET(DO(STR, A), st.data(), sp.data(), m);
        for (int k = 1; k <= m && n < WORK - 4; ++k) tok[++n] = st[k], pnt[n] = sp[k];
        tok[++n] = NMINUS;
        pnt[n] = 0;
        SOTGET(DO(STR, B), st.data(), sp.data(), m);
        for (int k = 1; k <= m && n < WORK - 4; ++k) tok[++n] = st[k], pnt[n] = sp[k];
        tok[++n] = NPLUS;
        pnt[n] = 0;
        tok[n + 1] = NEOL;
        EXPCLN(tok.data(), pnt.data(), n, 0);
        if (n >= 1) value = EXPADD(n, tok.data(), pnt.data());
    }
    const int lhs = symbolExpression(target);
    if (value < 1 || lhs < 1) return;
    XILMOD(E, XASSGN, lhs, value, 0, 0);
}

int FUSLOOPS(int L) {
    Trace trace{"FUSLOOPS"};
    if (!doSlot(L) || DO(NST, L) < 2 || !BITTST(DO(DODIRS, L), DIR_VECTOR) || BITTST(DO(DODIRS, L), DIR_SKIP) ||
        BITTST(DO(DOBIT3, L), DOBIT3_MARKED) || FUSCHXOP(L) != FUSE_YES)
        return FUSE_NO;
    const int levels = DO(NST, L);
    const std::vector<int> nest = tightNest(L);
    if (static_cast<int>(nest.size()) != levels) return FUSE_NO;
    const int groupLimit = std::clamp(OPT.FUSE_10, 2, FUSE_GROUP_MAX);

    // The liveness answers cached on the loops while the group is sought
    // are dropped again when nothing is fused.
    std::vector<std::pair<int, std::int32_t>> cached;
    auto check = [&](int a, int b) {
        for (int x : {a, b})
            if (doSlot(x)) cached.emplace_back(x, DO(DOBIT3, x));
        return FUSCHECK(a, b);
    };
    auto refuse = [&]() {
        for (auto it = cached.rbegin(); it != cached.rend(); ++it) DO(DOBIT3, it->first) = it->second;
        return FUSE_NO;
    };

    // The group: nests that follow each other directly with the same shape.
    std::vector<int> group{L};
    int cur = L, total = 0;
    for (int g = 0; g <= DOTB_MAX; ++g) {
        const int next = XIL.NXT[DO(XED, cur)];
        if (!xilSlot(next) || XIL.OPR[next] != XDO) break;
        const int M = XIL.P1[next];
        if (!doSlot(M) || DO(XST, M) != next || FUSCHXOP(M) != FUSE_YES || check(cur, M) != FUSE_YES) break;
        // FUSCHECK sees neighbours only; the scalars of the earlier nests too.
        if (std::any_of(group.begin(), group.end() - 1, [M](int g) { return FUSSCALR(g, M); })) break;
        int a = DO(XST, cur), b = DO(XST, M), ea = DO(XED, cur), eb = DO(XED, M);
        bool same = true;
        for (int k = 1; k < levels && same; ++k) {
            a = XIL.NXT[a], b = XIL.NXT[b], ea = XIL.LST[ea], eb = XIL.LST[eb];
            same = xilSlot(a) && xilSlot(b) && xilSlot(ea) && xilSlot(eb) && XIL.OPR[a] == XDO && XIL.OPR[b] == XDO &&
                   XIL.OPR[ea] == XENDDO && XIL.OPR[eb] == XENDDO && XIL.P1[ea] == XIL.P1[a] &&
                   XIL.P1[eb] == XIL.P1[b] && check(XIL.P1[a], XIL.P1[b]) == FUSE_YES;
        }
        if (!same) break;
        const int sizeCur = nestSize(XIL.P1[a]), sizeM = nestSize(XIL.P1[b]);
        if (sizeCur > OPT.FUSE_40 || sizeM > OPT.FUSE_40) break;
        total = total == 0 ? sizeCur + sizeM : total + sizeM;
        if (total > OPT.FUSE_N) break;
        group.push_back(M);
        if (static_cast<int>(group.size()) >= groupLimit) break;
        cur = M;
    }
    if (group.size() < 2) return refuse();

    // The fused nest is built on a copy of the whole range.
    const int first = DO(XST, L), last = DO(XED, group.back());
    int span = 0;
    for (int e = first; xilSlot(e) && span <= XILT_MAX; e = XIL.NXT[e]) {
        ++span;
        if (e == last) break;
    }
    if (xilCount() + span + 4 >= XILT_MAX) return refuse();
    int nf = 0, nl = 0;
    XILCPY(first, last, nf, nl);
    if (!xilSlot(nf) || !xilSlot(nl)) return refuse();

    // The later nests' levels joined into the first nest's.
    std::vector<int> starts;
    for (int e = nf, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (e != nf && XIL.OPR[e] == XDO && std::find(group.begin() + 1, group.end(), XIL.P1[e]) != group.end())
            starts.push_back(e);
        if (e == nl) break;
    }
    for (int e : starts) {
        std::vector<int> entries;
        for (int x = e, k = 0; k < levels && xilSlot(x); ++k, x = XIL.NXT[x]) entries.push_back(x);
        int B = XIL.P1[e];
        for (int k = 0; k < levels && k < static_cast<int>(entries.size()); ++k) {
            FUSINDEX(entries[static_cast<std::size_t>(k)], nest[static_cast<std::size_t>(k)], B);
            B = DO(NEXT, B);
        }
    }

    // The trial: the first nest's loops on the copy.
    const bool quiet = LPW.QUIET, fusTry = LPW.FUSTRY, fusTest = DVW.FUSTEST, giveUp = RUN.GIVEUP;
    // The nest's rows as they stood: the trial's queries leave nothing in them.
    std::vector<std::array<std::int32_t, DOTB_COLS>> rows(nest.size());
    for (std::size_t k = 0; k < nest.size(); ++k)
        for (int c = 0; c < DOTB_COLS; ++c) rows[k][static_cast<std::size_t>(c)] = DO(c, nest[k]);
    const int current = DOTB.DOCUR;
    LPW.QUIET = LPW.FUSTRY = DVW.FUSTEST = true;
    // The scalar test of the trial finds each nest's body by its outermost loop.
    const JoinedLoops joinedBefore = JNDL;
    resetJoinedLoops();
    for (const int g : group) joinedLoopAdd(g, 0);
    std::vector<int> ends;
    for (int e = nl, k = 0; k < levels && xilSlot(e); ++k, e = XIL.LST[e]) ends.push_back(e);
    int e = nf;
    for (int k = 0; k < levels && xilSlot(e) && k < static_cast<int>(ends.size()); ++k, e = XIL.NXT[e]) {
        const int loop = nest[static_cast<std::size_t>(k)];
        DO(XST, loop) = e;
        DO(XED, loop) = ends[static_cast<std::size_t>(k)];
        XIL.P1[ends[static_cast<std::size_t>(k)]] = loop;
    }
    bool dependent = false;
    for (auto it = nest.rbegin(); it != nest.rend() && !dependent; ++it) dependent = LPDEPEND(*it) == -1;
    JNDL = joinedBefore;
    LPW.QUIET = quiet;
    LPW.FUSTRY = fusTry;
    DVW.FUSTEST = fusTest;
    RUN.GIVEUP = giveUp;
    if (dependent || RUN.ABANDON) {
        dropCopy(nf, nl);
        if (nl == xilCount()) XIL.OPR[0] = nf - 1;
        DOXLSTED(first, last);
        for (std::size_t k = 0; k < nest.size(); ++k)
            for (int c = 0; c < DOTB_COLS; ++c) DO(c, nest[k]) = rows[k][static_cast<std::size_t>(c)];
        DOTB.DOCUR = current;
        return refuse();
    }
    for (std::size_t k = 0; k < nest.size(); ++k)
        for (int c = 0; c < DOTB_COLS; ++c)
            if (c != XST && c != XED) DO(c, nest[k]) = rows[k][static_cast<std::size_t>(c)];
    DOTB.DOCUR = current;

    // The copy takes the range's place.
    const int before = XIL.LST[first], after = XIL.NXT[last];
    if (xilSlot(before)) XIL.NXT[before] = nf;
    XIL.LST[nf] = before;
    if (xilSlot(after)) XIL.LST[after] = nl;
    XIL.NXT[nl] = after;
    int s = 0;
    XILBEF(nf, XBGNTR, 0, 0, 0, 0, s);
    XILINS(nl, XENDTR, 0, 0, 0, 0, s);

    const int inner = nest.back(), lastInner = DOINNR(group.back());
    const int follow = DO(NEXT, lastInner);
    DO(NEXT, inner) = follow;
    if (doSlot(follow)) DO(LAST, follow) = inner;
    for (int loop : nest) {
        DO(XSTORG, loop) = DO(XST, loop);
        DO(XEDORG, loop) = DO(XED, loop);
        BITSET(DO(DOBIT5, loop), DOBIT5_FUSED_HEAD);
        BITSET(DO(DOBITC, loop), DOBITC_CHOSEN);
    }
    for (std::size_t g = 1; g < group.size(); ++g) {
        int loop = group[g];
        for (int k = 0; k < levels && doSlot(loop); ++k, loop = DO(NEXT, loop)) DO(PRB, loop) = PRB_FUSED;
    }
    const int lowered = static_cast<int>(group.size() - 1) * levels;
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(NST, o) -= lowered;
    messageAt(DO(XST, L), MSG_N, 772, " ", DO(INDX, L));
    return FUSE_YES;
}

void FUSENEST() {
    Trace trace{"FUSENEST", TraceClass::Major};
    for (int L = DO(NEXT, 1), g = 0; doSlot(L) && g <= DOTB_MAX * 4; L = DO(NEXT, L), ++g) {
        if (RUN.ABANDON) break;
        if (DO(PRB, L) == PRB_HOLE || DO(NST, L) < 2) continue;
        if (FUSLOOPS(L) == FUSE_YES) {
            LPS.FUSED = true;
            RUN.UNITCHG = true;
        }
    }
}

}  // namespace zolt
