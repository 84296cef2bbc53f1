/*
 * Reduces token strings to single CTAB constants by putting values in place of named constants. A
 * value is held in SYM.Ptkd as a positive CTAB position or as a negated SFTB position of a token
 * string, and the second kind can name further constants, so replacement repeats until none are
 * left or a limit stops it. EVALDIM and EVLNEXP share expandNamed and evaluate, and EVLNSB uses
 * EVLNEXP for its subscripts before picking an element from an array constructor. USEI4 has a loop
 * of its own, because it also converts small integer kinds. Work is done on copies in Work
 * buffers, and failure shows in what the caller gets back.
 */
#include "parser/boundeval.h"

#include <string>

#include "core/adtab.h"
#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/scratch.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "expr/expcln.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"

namespace zolt {

namespace {

// A token string of fixed capacity, 1-based, in room its holder gives.
struct Work {
    // Both arrays need cap + 2 entries: index 0 is unused by the tokens, and close writes the end
    // mark at n + 1, which is cap + 1 for a full string.
    Work(int cap, std::int32_t* tok, std::int32_t* pnt) : cap(cap), tok(tok), pnt(pnt) { tok[0] = pnt[0] = 0; }
    // A copy would share the holder's arrays but keep its own n, so copying is ruled out.
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    int cap;
    int n = 0;
    std::int32_t* tok;
    std::int32_t* pnt;
    bool add(int t, int p) {
        if (n >= cap) return false;
        ++n;
        tok[n] = t;
        pnt[n] = p;
        return true;
    }
    void close() {
        tok[n + 1] = NEOL;
        pnt[n + 1] = 0;
    }
};

// Work room borrowed from the pool.
struct PooledWork {
    explicit PooledWork(int cap) : t(static_cast<std::size_t>(cap) + 2), p(t.size()), w(cap, t.data(), p.data()) {}
    // t and p must be declared before w: members are initialised in this order, and w takes their
    // addresses.
    ScratchInts t, p;
    Work w;
};

// Work room of the usual capacity on the stack; nothing is cleared.
struct StackWork {
    StackWork() : w(BOUND_WORK_MAX, t, p) {}
    std::int32_t t[BOUND_WORK_MAX + 2], p[BOUND_WORK_MAX + 2];
    Work w;
};

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

// The SFTB string at position p into tok/pnt; its length, -1 when it is
// longer than cap.
int fetch(int p, std::int32_t* tok, std::int32_t* pnt, int cap) {
    // The entry at p holds the string's length, so it is checked against cap before anything is
    // copied. An empty string gives 0, which the callers treat as failure by testing for less than
    // 1.
    if (p < 1 || p > SFTB_MAX || SFTB.TOK[p] < 0 || SFTB.TOK[p] > cap) return -1;
    int n = 0;
    SFTGET(p, tok, pnt, n);
    return n;
}

// Replaces the operand at k of w by ins (with parentheses when asked);
// false when the result would not fit.
bool splice(Work& w, int k, const std::int32_t* itok, const std::int32_t* ipnt, int m, bool parens) {
    const int add = m + (parens ? 2 : 0);
    // The two parentheses count toward BOUND_INSERT_MAX, so with them a value can have at most 98
    // tokens. One operand goes away, hence n - 1 + add: 5 tokens with a 3-token value in
    // parentheses become 9.
    if (add > BOUND_INSERT_MAX || w.n - 1 + add > w.cap) return false;
    const int shift = add - 1;
    auto at = [](int i) { return static_cast<std::size_t>(i); };
    // The tail moves before the value is written. Growing copies from the end backwards and
    // shrinking from the front, so no token is overwritten before it has moved; a one-token value
    // without parentheses moves nothing.
    if (shift > 0)
        for (int i = w.n; i > k; --i) w.tok[at(i + shift)] = w.tok[at(i)], w.pnt[at(i + shift)] = w.pnt[at(i)];
    else if (shift < 0)
        for (int i = k + 1; i <= w.n; ++i) w.tok[at(i + shift)] = w.tok[at(i)], w.pnt[at(i + shift)] = w.pnt[at(i)];
    int j = k;
    if (parens) w.tok[at(j)] = NLPRN, w.pnt[at(j)] = 0, ++j;
    for (int i = 1; i <= m; ++i, ++j) w.tok[at(j)] = itok[at(i)], w.pnt[at(j)] = ipnt[at(i)];
    if (parens) w.tok[at(j)] = NRPRN, w.pnt[at(j)] = 0;
    w.n += shift;
    return true;
}

// Expands the named constants (Kd KCPARM) of w in place; false when a
// value is missing or an expansion does not fit.
bool expandNamed(Work& w, bool parens) {
    // Filled by fetch before each use.
    std::int32_t itok[BOUND_INSERT_MAX + 2], ipnt[BOUND_INSERT_MAX + 2];
    // Every expansion replaces one name; more than the buffer's worth of
    // them means the values refer to one another.
    int expansions = 0;
    for (int k = 1; k <= w.n; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        if (w.tok[kk] != NIDENT || !validSym(w.pnt[kk]) || SYM.Kd[w.pnt[kk]] != KCPARM) continue;
        const int s = w.pnt[kk];
        const int v = SYM.Ptkd[s];
        // Zero means that the constant has no value, the one failure here that gives a message.
        if (v == 0) {
            MESOUT(MSG_T, 41, "EVALDIM", -1);
            return false;
        }
        if (v > 0) {
            w.tok[kk] = NCONST;
            w.pnt[kk] = v;
            continue;
        }
        // A count is needed as well as the size test: a constant whose value is just its own name
        // would be replaced for ever without the string growing.
        if (++expansions > BOUND_WORK_MAX) return false;
        const int m = fetch(-v, itok, ipnt, BOUND_INSERT_MAX);
        if (m < 1 || !splice(w, k, itok, ipnt, m, parens)) return false;
        // With N standing for M+1 and M for 2, N first becomes M+1; stepping back lets the loop
        // meet M and turn it into 2.
        --k;  // the inserted tokens are scanned too
    }
    return true;
}

// EVCEXP over w: the CTAB position of a constant, else 0.
int evaluate(Work& w, int mode) {
    w.close();
    int result = 0;
    // mode is read again after the call, and the result counts only when mode is then positive.
    EVCEXP(w.tok, w.pnt, 1, result, mode);
    return mode > 0 ? result : 0;
}

// Traces why an evaluation ended, in debug mode only. EVLNSB and USEI4 number their reasons
// separately; 0 is success in both.
void reason(int code) {
    if (OPT.DBGMODE) LSTUNIT.line(" REASON = " + std::to_string(code));
}

// The range tests come first because ctIsInt looks p up in CTAB.
bool intConstant(int p) { return p > 0 && ctInRange(p) && ctIsInt(p); }

}  // namespace

void EVALDIM(int bound, int& value, int& found) {
    Trace trace{"EVALDIM"};
    // Only a negative bound refers to a string in SFTB. For others found is not touched, so the
    // caller has to set it beforehand.
    if (bound >= 0) return;
    StackWork room;
    Work& w = room.w;
    w.n = fetch(-bound, w.tok, w.pnt, BOUND_WORK_MAX);
    if (w.n < 1 || !expandNamed(w, false)) return;
    const int v = evaluate(w, EVC_RPN);
    if (v > 0) {
        value = v;
        found = 1;
    }
}

void EVLNEXP(std::int32_t* TOK, std::int32_t* PNT, int& count, int& value) {
    Trace trace{"EVLNEXP"};
    if (count < 1 || count > BOUND_WORK_MAX) return;
    PooledWork room(BOUND_WORK_MAX);
    Work& w = room.w;
    w.n = count;
    for (int k = 1; k <= count; ++k) w.tok[k] = TOK[k], w.pnt[k] = PNT[k];
    // Parentheses keep each value one operand: if N stands for 1+2, N*3 must give 9 and not 7. On
    // failure the caller's arrays are still as they were, because only the copy was changed.
    if (!expandNamed(w, true)) return;
    // The expanded string goes back before evaluation, so the caller gets it even when it is no
    // constant. It can be longer than the count passed in.
    for (int k = 1; k <= w.n; ++k) TOK[k] = w.tok[k], PNT[k] = w.pnt[k];
    count = w.n;
    // Lexer tokens, in source order.
    const int v = evaluate(w, 0);
    if (v > 0) value = v;
}

void EVLNSB(int position, int& value, int& status) {
    Trace trace{"EVLNSB"};
    status = -1;
    value = 0;
    auto tkn = [](int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; };
    if (tkn(position) != NRPRN) return reason(1);
    int open = position, depth = 0;
    // Walks back from the ")" and stops at the "(" that brings depth to 0; nested pairs such as
    // the one in A(F(1),2) cancel out on the way.
    for (; open >= 1; --open) {
        if (tkn(open) == NRPRN) ++depth;
        if (tkn(open) == NLPRN && --depth == 0) break;
    }
    if (open < 1) return reason(1);
    if (open < 2) return reason(2);
    if (tkn(open - 1) != NIDENT) return reason(3);
    const int array = TKT.TKP[open - 1];
    if (!validSym(array) || !symBit(2, array, BS2PRMAT)) return reason(4);
    if (position - open + 1 > BOUND_WORK_MAX) return reason(5);

    // The subscripts at depth 1, each evaluated to an integer.
    const int entry = SYM.Ptkd[array];
    const bool described = entry >= 1 && entry < ADTAB_MAX && NDIM(entry) >= 1;
    // Counted from 1 in Fortran's column-major order. For bounds (2,3) and subscripts (2,2) the
    // first dimension gives 1 + 1*1 = 2 and stride 2, the second 2 + 1*2 = 4.
    long long element = 1, stride = 1;
    int d = 0, first = open + 1;
    for (int k = open + 1; k <= position; ++k) {
        if (tkn(k) == NLPRN) ++depth;
        if (tkn(k) == NRPRN && depth > 0) {
            --depth;
            continue;
        }
        // A subscript ends at a comma outside nested parentheses or at the closing ")" itself,
        // which is why the loop includes position.
        if (depth > 0 || (tkn(k) != NCOMMA && k != position)) continue;
        ++d;
        ScratchInts t(BOUND_WORK_MAX + 2), p(t.size());
        int n = 0;
        t[0] = p[0] = 0;
        for (int j = first; j < k; ++j) ++n, t[static_cast<std::size_t>(n)] = TKT.TKN[j], p[static_cast<std::size_t>(n)] = TKT.TKP[j];
        first = k + 1;
        t[static_cast<std::size_t>(n) + 1] = p[static_cast<std::size_t>(n) + 1] = 0;
        // EVLNEXP leaves s alone when it finds no constant. It stores only positive positions, so
        // -1234 cannot be a result; an empty subscript ends this way too.
        int s = -1234;
        if (n == 1 && t[1] == NCONST) s = p[1];
        else EVLNEXP(t.data(), p.data(), n, s);
        if (s == -1234) return reason(5);
        if (!intConstant(s)) return reason(6);
        if (!described || d > NDIM(entry)) return reason(7);
        const int lo = ADTAB.PSTRT[entry + d], hi = ADTAB.PEND[entry + d];
        if (lo <= 0 || hi <= 0) return reason(7);
        if (!intConstant(lo) || !intConstant(hi)) return reason(8);
        // The casts make the difference and the product 64-bit, so wide bounds do not overflow
        // int.
        element += (static_cast<long long>(ctValue(s)) - ctValue(lo)) * stride;
        stride *= static_cast<long long>(ctValue(hi)) - ctValue(lo) + 1;
    }

    // The element of the array constructor of the value.
    const int init = SYM.Intvl[array];
    if (init >= 0) return reason(9);
    ScratchInts vt(SFTB_MAX + 2), vp(vt.size());
    const int vn = fetch(-init, vt.data(), vp.data(), SFTB_MAX);
    if (vn < 1) return reason(9);
    vt[static_cast<std::size_t>(vn) + 1] = vp[static_cast<std::size_t>(vn) + 1] = 0;
    // Nodes built from here on are temporary. Each return below must first set NODCNT back to
    // base, or they would stay in the tree.
    const int base = TREE.NODCNT;
    TREBLD(vt.data(), vp.data(), vn, -base);
    int node = TREE.ROOT;
    while (isTreeNode(node) && !isTreeLeaf(node) && TREE.VARIETY[node] != TK_ARRCONS) node = TREE.LEFT[node];
    if (!isTreeNode(node) || TREE.VARIETY[node] != TK_ARRCONS) {
        TREE.NODCNT = base;
        return reason(10);
    }
    int item = TREE.LEFT[node];
    int rest = TREE.RIGHT[node];
    // Items hang on a chain: a TK_ARGLINK node has an item on its left and the rest on its right,
    // and the last item stands without a link. For element 3 of 10, 20, 30, e = 2 selects 20 and e
    // = 3 selects 30.
    for (long long e = 2; e <= element && isTreeNode(rest); ++e) {
        if (TREE.VARIETY[rest] == TK_ARGLINK && !isTreeLeaf(rest)) {
            item = TREE.LEFT[rest];
            rest = TREE.RIGHT[rest];
        } else {
            item = rest;
            rest = 0;
        }
    }
    int result = 0;
    if (isTreeLeaf(item) && TREE.VARIETY[item] == NCONST) {
        if (!intConstant(TREE.LEFT[item])) {
            TREE.NODCNT = base;
            return reason(11);
        }
        result = TREE.LEFT[item];
    } else {
        PooledWork room(BOUND_WORK_MAX);
        Work& w = room.w;
        // An item that is not a plain constant is turned back into a token string and evaluated.
        TRETRV(item, w.tok, w.pnt, w.n, BOUND_WORK_MAX);
        result = w.n >= 1 ? evaluate(w, EVC_RPN) : 0;
    }
    TREE.NODCNT = base;
    if (result <= 0) return reason(12);
    value = result;
    status = 4;
    reason(0);
}

int USEI4(int count, const std::int32_t* TOK, const std::int32_t* PNT, int& status) {
    Trace trace{"USEI4"};
    status = 0;
    if (count < 1 || count > BOUND_WORK_MAX) return 0;
    // Room for a whole pass's output, which becomes the next pass's input.
    PooledWork inRoom(BOUND_OUTPUT_MAX);
    Work& in = inRoom.w;
    // The arrays hold BOUND_OUTPUT_MAX tokens because each pass copies its output back into them,
    // while the lower cap applies to the caller's string.
    in.cap = BOUND_WORK_MAX;
    for (int k = 1; k <= count; ++k) in.add(TOK[k], PNT[k]);
    // Filled by fetch before each use.
    std::int32_t vt[BOUND_INSERT_MAX + 2], vp[BOUND_INSERT_MAX + 2];
    int code = 0;
    // Each pass replaces the names it meets; a pass that inserted a value
    // string is followed by another over its output.
    PooledWork outRoom(BOUND_OUTPUT_MAX);
    Work& out = outRoom.w;
    // The limit on passes ends the loop for constants whose values refer to one another; a name
    // still left then fails the final test for a constant.
    for (int pass = 0; pass <= BOUND_WORK_MAX; ++pass) {
        out.n = 0;
        bool inserted = false;
        for (int k = 1; k <= in.n; ++k) {
            const int t = in.tok[static_cast<std::size_t>(k)], p = in.pnt[static_cast<std::size_t>(k)];
            int c = p, ct = 0;
            if (t == NCONST) {
                ct = ctInRange(p) ? ctType(p) : 0;
                // A wrong type is only noted, here and for names below. It becomes the reason if
                // the string does not reduce to one integer constant.
                if (ct != TINT1 && ct != TINT2 && ct != TINT) code = 2;
            } else if (t == NIDENT) {
                if (!validSym(p) || !symBit(2, p, BS2PRMAT)) {
                    reason(3);
                    return 0;
                }
                const int ty = SYM.Ty[p];
                if (ty != TINT && ty != TINT1 && ty != TINT2) code = 5;
                const int v = SYM.Ptkd[p];
                if (v < 0) {
                    const int m = fetch(-v, vt, vp, BOUND_INSERT_MAX);
                    if (m < 1) {
                        reason(4);
                        return 0;
                    }
                    for (int i = 1; i <= m; ++i)
                        if (!out.add(vt[i], vp[i])) return 0;
                    // The value's tokens are copied unconverted; the next pass handles the names
                    // and small constants among them.
                    inserted = true;
                    continue;
                }
                if (v == 0 || !ctInRange(v)) {
                    reason(4);
                    return 0;
                }
                c = v;
                ct = ctType(v);
            }
            if ((t == NCONST || t == NIDENT) && (ct == TINT1 || ct == TINT2)) {
                int value = 0, st = 0;
                C2INT4(c, value, st);
                if (st != 4) {
                    reason(t == NCONST ? 1 : 4);
                    return 0;
                }
                // The 1- or 2-byte constant is replaced by a default INTEGER constant of the same
                // value, so c now points at another CTAB entry.
                c = ECINT(value);
            }
            const bool operand = t == NCONST || t == NIDENT;
            // A name that got its value from CTAB leaves as NCONST, while operators keep their
            // token and pointer.
            if (!out.add(operand && ct != 0 ? NCONST : t, c)) return 0;
        }
        for (int k = 1; k <= out.n; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            in.tok[kk] = out.tok[kk];
            in.pnt[kk] = out.pnt[kk];
        }
        in.n = out.n;
        if (!inserted) break;
    }
    int len = in.n;
    // A single token needs no cleaning and goes straight to the test below.
    if (len > 1) {
        in.close();
        EXPCLN(in.tok, in.pnt, len, 0);
    }
    if (len == 1 && in.tok[1] == NCONST && intConstant(in.pnt[1])) {
        status = 4;
        reason(0);
        return in.pnt[1];
    }
    reason(code != 0 ? code : 6);
    return 0;
}

}  // namespace zolt
