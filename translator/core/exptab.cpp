#include "core/exptab.h"

#include <algorithm>
#include <vector>

#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "core/sotbtab.h"
#include "core/tokens.h"

namespace zolt {

Exptab EXPTAB;
int EXPTRUE = 0, EXPFALSE = 0;

namespace {

constexpr int NO_VALUE = 0;
constexpr int IO_FORMAT_ITEM = 98;  // a format given by position in a control list
constexpr int IO_LIST_OFFSET = 9000000;

// Entry starts of the table while a collection runs; empty otherwise.
std::vector<bool> entryStarts;

void copyIn(int p, int L, const std::int32_t* TOK, const std::int32_t* PNT) {
    for (int k = 1; k <= L; ++k) {
        EXPTAB.TOK[p + k] = TOK[k];
        EXPTAB.PNT[p + k] = PNT[k];
    }
}

// A one-token entry of the cache holding (tok, pnt); 0 when none.
int findInCache(std::int32_t tok, std::int32_t pnt) {
    // The ring holds entries of the filled part, -1 for those a collection
    // dropped and 0 in the slots not written since the unit's start, which
    // all follow the last one written until the ring first wraps. The
    // pointer word of a one-token entry, after[id], is a word of the table
    // for each of them, so the walk compares it first and tests the id only
    // on a match; it takes the slots five at a time, up to the block that
    // holds the last slot in use (a slot past it is 0 and never matches).
    static_assert(EXCACHE_SLOTS % 5 == 0);
    const std::int32_t* after = EXPTAB.PNT + 1;
    const int last = EXPTAB.EXCHPP;
    const int used = last < EXCACHE_SLOTS && EXPTAB.EXCACH[last + 1] == 0 ? last : EXCACHE_SLOTS;
    // An id is in the filled part when id - 1 < fill - 1 unsigned; 0 and
    // the dropped -1 are not.
    const auto inside = static_cast<unsigned>(EXPTAB.fill - 1);
    const auto match = [&](int id) {
        return static_cast<unsigned>(id) - 1u < inside && EXPTAB.DUM(id) == DUM_LIVE && EXPTAB.LEN(id) == 1 &&
               EXPTAB.TOK[id + 1] == tok;
    };
    for (int s = 1; s <= used; s += 5) {
        const std::int32_t* slot = EXPTAB.EXCACH + s;
#pragma GCC unroll 5
        for (int k = 0; k < 5; ++k) {
            const int id = slot[k];
            if (after[id] == pnt && match(id)) return id;
        }
    }
    return 0;
}

// First-fit hole for L tokens: its size is L, or L + 2 and more (a remainder
// of one word could hold no token). 0 when none.
int findHole(int L) {
    for (int p = 1; p < EXPTAB.fill && EXPTAB.LEN(p) > 0; p += EXPTAB.LEN(p) + 1) {
        const int H = EXPTAB.LEN(p);
        if (EXPTAB.DUM(p) < 0 && H >= L && H != L + 1) return p;
    }
    return 0;
}

// True when id names an entry that marking may touch: inside the filled part,
// not a hole and, during a collection, the start of an entry. A stray number
// (a label in a list, a corrupt field) then cannot overwrite a pointer word.
bool markable(int id) {
    if (id < 1 || id >= EXPTAB.fill) return false;
    if (!entryStarts.empty() && !entryStarts[static_cast<std::size_t>(id)]) return false;
    const int L = EXPTAB.LEN(id);
    return L >= 1 && static_cast<long long>(id) + L < EXPTAB.fill && EXPTAB.DUM(id) != DUM_HOLE;
}

// Marks one entry as reached. A kept entry stays kept.
void markEntry(int id) {
    if (!markable(id)) return;
    if (EXPTAB.DUM(id) == DUM_LIVE) EXPTAB.DUM(id) = DUM_MARKED;
}

void markIfPositive(int id) {
    if (id > 0) markEntry(id);
}

// The expression ids held by one statement.
void markStatement(int e) {
    const int p1 = XIL.P1[e], p2 = XIL.P2[e], p3 = XIL.P3[e], cd = XIL.CD[e];
    switch (XIL.OPR[e]) {
        case XASSGN: case XPASGN: case XVASGN: case XIDTFY: case XSTMFN: case XVLSTR:
            markIfPositive(p1);
            markIfPositive(p2);
            break;
        case XCGOTO:
            markIfPositive(p1);
            markIfPositive(p2);
            markIfPositive(cd);  // target list
            break;
        case XTHEN: case XELSIF: case XIFGO: case XRETRN: case XTEXT: case XDCL: case XWHERE:
        case XNMLST: case XNLIFY:
            markIfPositive(p1);
            break;
        case XIMPLC:
            markIfPositive(cd);  // the implicit-type string; P1 is a source line
            break;
        case XCALL: case XAGOTO:
            markIfPositive(p2);
            markIfPositive(cd);  // target list
            break;
        case XAWAIT: case XADVCE: case XCNAWT: case XCNADV: case XIDNT2: case XALLC2:
        case XFREE2: case XBGNVB: case XPROCD:
            markIfPositive(p2);
            break;
        case XPACK: case XUNPCK: case XEXTNS: case XUCODE:
            markIfPositive(p1);
            markIfPositive(p2);
            markIfPositive(p3);
            break;
        case XENTRY: case XFORMT: case XFORAL:
            markIfPositive(p3);
            break;
        case XDOINT:
            markIfPositive(p3);
            markIfPositive(cd);
            break;
        case XDATA2: case XPARAM: case XCOMMN: case XDTYPE: case XROWSE: case XEQUIV: case XSLCT:
            markIfPositive(p1);
            break;
        case XDIREC:
            markIfPositive(p2);
            break;
        case XCASE: case XDFLT: case XDATA3:
            markIfPositive(p1);
            markIfPositive(p2);
            break;
        case XREAD:
            if (p2 < 0) markEntry(-p2);
            if (p2 > IO_LIST_OFFSET) EXPLMARK(p2 - IO_LIST_OFFSET);
            markIfPositive(p3);
            break;
        case XWRITE:
            if (p2 > 0) EXPLMARK(p2);
            markIfPositive(p3);
            break;
        case XPRINT: case XACCPT: case XTYPEX:
            if (p2 < 0) markEntry(-p2);
            markIfPositive(p3);
            break;
        case XBCKSP: case XENDFL: case XREWND:
            if (p1 > 0) EXPLMARK(p1);
            else markIfPositive(p2);
            break;
        case XINQRE: case XOPEN: case XCLOSE:
            if (p1 > 0) EXPLMARK(p1);
            if (XIL.OPR[e] == XINQRE) markIfPositive(p2);
            break;
        case XDECOD: case XENCOD:
            if (p1 > 0) EXPLMARK(p1);
            markIfPositive(p2);
            break;
        default:
            break;
    }
}

void internalError(int type, const char* insert) { MESOUT(type, 41, insert, NO_VALUE); }

}  // namespace

namespace {

// A unit start as exptabKeepUnitStart found it.
struct KeptStart {
    bool held = false;
    std::vector<std::int32_t> tok, pnt;  // words 1..fill
    int highWater = 0;
    std::int32_t cache[EXCACHE_SLOTS + 1] = {};
    int cacheSlot = 0;
    int expTrue = 0, expFalse = 0;
};
KeptStart keptStart;

}  // namespace

void resetExptab() {
    keptStart = KeptStart{};
    static const Exptab fresh{};
    EXPTAB = fresh;
    entryStarts.clear();
    EXPTRUE = 0;
    EXPFALSE = 0;
}

void exptabUnitStart() {
    EXPTAB.fill = 1;
    EXPTAB.TOK[1] = 0;
    EXPTAB.highWater = 0;
    EXPTAB.collectedOnce = false;
    std::fill(std::begin(EXPTAB.EXCACH), std::end(EXPTAB.EXCACH), 0);
    EXPTAB.EXCHPP = 0;
    const std::int32_t tok[2] = {0, NCONST};
    std::int32_t pnt[2] = {0, CT_FALSE};
    EXPFALSE = EXPADD(-1, tok, pnt);
    pnt[1] = CT_TRUE;
    EXPTRUE = EXPADD(-1, tok, pnt);
}

void exptabKeepUnitStart() {
    KeptStart& k = keptStart;
    k.held = !EXPTAB.collectedOnce && entryStarts.empty() && EXPTAB.fill >= 1;
    if (!k.held) return;
    k.tok.assign(EXPTAB.TOK + 1, EXPTAB.TOK + EXPTAB.fill + 1);
    k.pnt.assign(EXPTAB.PNT + 1, EXPTAB.PNT + EXPTAB.fill + 1);
    k.highWater = EXPTAB.highWater;
    std::copy(std::begin(EXPTAB.EXCACH), std::end(EXPTAB.EXCACH), std::begin(k.cache));
    k.cacheSlot = EXPTAB.EXCHPP;
    k.expTrue = EXPTRUE;
    k.expFalse = EXPFALSE;
}

bool exptabUnitStartKept() { return keptStart.held; }

void exptabRelayUnitStart() {
    const KeptStart& k = keptStart;
    std::copy(k.tok.begin(), k.tok.end(), EXPTAB.TOK + 1);
    std::copy(k.pnt.begin(), k.pnt.end(), EXPTAB.PNT + 1);
    EXPTAB.fill = static_cast<int>(k.tok.size());
    EXPTAB.highWater = k.highWater;
    EXPTAB.collectedOnce = false;
    std::copy(std::begin(k.cache), std::end(k.cache), std::begin(EXPTAB.EXCACH));
    EXPTAB.EXCHPP = k.cacheSlot;
    EXPTRUE = k.expTrue;
    EXPFALSE = k.expFalse;
}

int EXPADD(int n, const std::int32_t* TOK, const std::int32_t* PNT) {
    Trace trace{"EXPADD"};
    if (n == 0) {
        internalError(MSG_F, "EXPADD");
        return 0;
    }
    if (n < -EXPTAB_MAX || n > EXPTAB_MAX || EXPTAB.fill + (n < 0 ? -n : n) + 1 > EXPTAB_MAX) {
        MESOUT(MSG_F, 11, "EXPADD", NO_VALUE);
        return 0;
    }
    const int L = n < 0 ? -n : n;
    if (L == 1) {
        const int id = findInCache(TOK[1], PNT[1]);
        if (id != 0) return id;
    }
    if (EXPTAB.fill >= EXPTAB_HALF && OPT.NESTTABLES && EXPTAB.collectedOnce) {
        const int p = findHole(L);
        if (p != 0) {
            const int H = EXPTAB.LEN(p);
            EXPTAB.LEN(p) = L;
            EXPTAB.DUM(p) = DUM_LIVE;
            copyIn(p, L, TOK, PNT);
            if (H > L) {
                const int rest = p + L + 1;
                EXPTAB.LEN(rest) = H - L - 1;
                EXPTAB.DUM(rest) = DUM_HOLE;
            }
            EXPTAB.highWater = std::max(EXPTAB.highWater, p);
            return p;
        }
    }
    const int p = EXPTAB.fill;
    EXPTAB.LEN(p) = L;
    EXPTAB.DUM(p) = n < 0 ? DUM_KEPT : DUM_LIVE;
    copyIn(p, L, TOK, PNT);
    EXPTAB.fill = p + L + 1;
    EXPTAB.TOK[EXPTAB.fill] = 0;
    EXPTAB.highWater = std::max(EXPTAB.highWater, EXPTAB.fill);
    if (L == 1) {
        EXPTAB.EXCHPP = EXPTAB.EXCHPP % EXCACHE_SLOTS + 1;
        EXPTAB.EXCACH[EXPTAB.EXCHPP] = p;
    }
    return p;
}

void expgetReported(int id, int& start, int& len) {
    start = 0;
    len = 0;
    if (id < 1 || id > EXPTAB_MAX || EXPTAB.LEN(id) < 0 ||
        static_cast<long long>(id) + EXPTAB.LEN(id) > EXPTAB_MAX) {
        internalError(MSG_F, "EXPGET");
        if (OPT.DBGMODE) {
            pageLines(1);
            LSTUNIT.line(" ILLEGAL POINTER = " + intField(id, 12));
        }
        return;
    }
    if (EXPTAB.DUM(id) == DUM_HOLE) internalError(MSG_T, "EXPGET-DELETED");
    start = id + 1;
    len = EXPTAB.LEN(id);
}

void EXPOUT(int id, std::int32_t* TOK, std::int32_t* PNT, int& n) {
    int start = 0;
    EXPGET(id, start, n);
    for (int k = 1; k <= n; ++k) {
        TOK[k] = EXPTAB.TOK[start + k - 1];
        PNT[k] = EXPTAB.PNT[start + k - 1];
    }
    TOK[n + 1] = NEOL;
    PNT[n + 1] = 0;
}

void EXPMARK(int id) {
    if (id < 1 || id >= EXPTAB.fill) return;
    EXPTAB.DUM(id) = DUM_KEPT;
}

void EXPLMARK(int id) {
    if (!markable(id)) return;
    markEntry(id);
    const int L = EXPTAB.LEN(id);
    for (int k = id + 1; k <= id + L; ++k) {
        const int tok = EXPTAB.TOK[k], pnt = EXPTAB.PNT[k];
        if (tok == NCONST || tok == NDUM2) continue;
        if (tok == NARRCN || tok == IO_FORMAT_ITEM) {
            if (pnt < 0) markEntry(-pnt);
        } else {
            markIfPositive(pnt);
        }
    }
}

void EXPGBC() {
    Trace trace{"EXPGBC", TraceClass::Major};
    if (EXPTAB.fill < EXPTAB_HALF) return;
    if (EXPTAB.highWater < EXPTAB_QUARTER && EXPTAB.fill < EXPTAB_FOURFIFTHS) return;
    EXPTAB.collectedOnce = true;

    entryStarts.assign(static_cast<std::size_t>(EXPTAB.fill) + 1, false);
    for (int p = 1; p < EXPTAB.fill && EXPTAB.LEN(p) > 0; p += EXPTAB.LEN(p) + 1)
        entryStarts[static_cast<std::size_t>(p)] = true;

    // Marking from the statement list, along NXT from entry 1.
    for (int e = 1, steps = 0; e >= 1 && e <= XILT_MAX && steps < XILT_MAX; e = XIL.NXT[e], ++steps)
        markStatement(e);

    // Marking from the expression copies of stride/offset strings.
    for (int p = 1; p <= SOTB.count && p <= SOTB_MAX && SOTB.LEN(p) > 0; p += SOTB.LEN(p) + 1) {
        if (p + 1 <= SOTB_MAX && SOTB.TOK[p + 1] != SOTB_FREED && SOTB.CLEAN(p) < 0)
            markEntry(-SOTB.CLEAN(p));
    }
    entryStarts.clear();

    for (int s = 1; s <= EXCACHE_SLOTS; ++s) {
        const int id = EXPTAB.EXCACH[s];
        if (id > 0 && (id >= EXPTAB.fill || EXPTAB.DUM(id) != DUM_MARKED)) EXPTAB.EXCACH[s] = -1;
    }

    // Sweep: dead entries become holes, merged with a hole just before them.
    int hole = 0;  // hole made or grown by this sweep just before the walk
    int p = 1;
    while (p < EXPTAB.fill && EXPTAB.LEN(p) > 0) {
        const int L = EXPTAB.LEN(p);
        const int state = EXPTAB.DUM(p);
        if (state == DUM_MARKED) {
            EXPTAB.DUM(p) = DUM_LIVE;
            hole = 0;
        } else if (state == DUM_KEPT) {
            hole = 0;
        } else if (hole != 0) {
            EXPTAB.LEN(hole) += L + 1;
        } else {
            EXPTAB.DUM(p) = DUM_HOLE;
            hole = p;
        }
        p += L + 1;
    }
    if (hole != 0 && p == EXPTAB.fill) {
        EXPTAB.fill = hole;
        EXPTAB.TOK[hole] = 0;
    }
    EXPTAB.highWater = 0;
}

int UTEXIDN(int a, int b) {
    if (a == b) return 1;
    if (a == 0 || b == 0) return 0;
    int sa = 0, la = 0, sb = 0, lb = 0;
    EXPGET(a, sa, la);
    EXPGET(b, sb, lb);
    if (la != lb) return 0;
    for (int k = 0; k < la; ++k) {
        if (EXPTAB.TOK[sa + k] != EXPTAB.TOK[sb + k]) return 0;
        if (EXPTAB.PNT[sa + k] != EXPTAB.PNT[sb + k]) return 0;
    }
    return 1;
}

int UTRPTOK(int oldtok, int oldpnt, int newtok, int newpnt, int id, int& changed) {
    Trace trace{"UTRPTOK"};
    changed = 0;
    if (id < 1) return id;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return id;

    // The copy is built in the work string; a longer entry in a scratch copy.
    std::vector<std::int32_t> scratchTok, scratchPnt;
    std::int32_t* tok = RPNBUF.RPN;
    std::int32_t* pnt = RPNBUF.RPP;
    if (len > RPN_MAX) {
        scratchTok.assign(static_cast<std::size_t>(len) + 2, 0);
        scratchPnt.assign(static_cast<std::size_t>(len) + 2, 0);
        tok = scratchTok.data();
        pnt = scratchPnt.data();
    } else {
        RPNBUF.RT = len;
    }
    bool any = false;
    for (int k = 1; k <= len; ++k) {
        tok[k] = EXPTAB.TOK[start + k - 1];
        pnt[k] = EXPTAB.PNT[start + k - 1];
        if (tok[k] == oldtok && pnt[k] == oldpnt) {
            tok[k] = newtok;
            pnt[k] = newpnt;
            any = true;
        }
    }
    tok[len + 1] = NEOL;
    pnt[len + 1] = 0;
    if (!any) return id;
    const int added = EXPADD(len, tok, pnt);
    if (added == 0) return id;  // table full: reported, the old string stays
    changed = 1;
    return added;
}

ExprTokens exprTokens(int id) {
    int start = 0, len = 0;
    if (id >= 1) EXPGET(id, start, len);
    if (len < 1) return ExprTokens{};
    // Each column copied once from the word before the tokens (the entry's
    // length and state words), position 0 then cleared.
    ExprTokens s{std::vector<std::int32_t>(EXPTAB.TOK + start - 1, EXPTAB.TOK + start + len),
                 std::vector<std::int32_t>(EXPTAB.PNT + start - 1, EXPTAB.PNT + start + len)};
    s.tok[0] = 0;
    s.pnt[0] = 0;
    return s;
}

int storeTokens(const ExprTokens& s) { return s.n() >= 1 ? EXPADD(s.n(), s.tok.data(), s.pnt.data()) : 0; }

bool liveExprSpan(int id, int& start, int& len) {
    if (id < 1 || id >= EXPTAB.fill || id > EXPTAB_MAX) return false;
    len = EXPTAB.LEN(id);
    if (len < 0 || EXPTAB.DUM(id) == DUM_HOLE || static_cast<long long>(id) + len >= EXPTAB.fill) return false;
    start = id + 1;
    return true;
}

bool singleTokenOf(int id, int& tok, int& pnt) {
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len != 1) return false;
    tok = EXPTAB.TOK[start];
    pnt = EXPTAB.PNT[start];
    return true;
}

}  // namespace zolt
