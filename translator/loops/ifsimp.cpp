/*
 * Reduces the IFs of a loop body once the value of one condition is known. KNKPTR and KNKPFL take
 * the holding and the failing case: both call UTUDIF, hand the condition or its negation to
 * KNDDIF, and then cut down the given IF with UTDLIF. KNDDIF walks the body and asks UTLGCM about
 * the conditions it meets. UTLGCM compares token strings first and expression trees next, and
 * settles relationals against constants through UVCMPN and UVLGDP. The XIL list and the DO table
 * are edited in place, and the shared TREE is rebuilt by the comparison.
 */
#include "loops/ifsimp.h"

#include <cstdint>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "loops/exprtext.h"
#include "expr/exprcmp.h"
#include "expr/tree.h"
#include "loops/unswitch.h"

namespace zolt {

namespace {

constexpr int WORK = RPN_MAX + 2;

using Str = ExprText;

bool load(int id, Str& s) { return loadExprText(id, s); }

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

bool isRelational(int t) { return t >= NLT && t <= NGE; }

// Deletes the entries from first up to (not including) stop; the loops
// among them leave the DO table.
void deleteUpTo(int first, int stop) {
    // stop has to lie behind first on the list; if it is not met, the deletion runs on to the end
    // of the list. The counter g ends the walk should the links form a ring.
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; ++g) {
        // Read before XILDEL, because e is gone afterwards.
        const int next = XIL.NXT[e];
        if (opensLoop(XIL.OPR[e])) {
            const int loop = XIL.P1[e];
            // The slot is dropped when it is in use and its XST is this very entry, so a slot
            // whose loop now starts at another entry survives.
            if (doSlot(loop) && DO(PRB, loop) != PRB_HOLE && DO(XST, loop) == e) DODLET(loop, DOINNR(loop));
        }
        XILDEL(e);
        e = next;
    }
}

// Errs towards true: a string that cannot be loaded counts as a function reference, so the caller
// keeps the statement.
bool referencesFunction(int s) {
    if (BITTST(XIL.BITS1[s], BITS1_FUNCREF)) return true;
    for (int id : {XIL.P1[s], XIL.P2[s]}) {
        Str v;
        if (!load(id, v)) return true;
        for (int k = 1; k <= v.n; ++k)
            if (v.tok[k] == TK_FUNCREF) return true;
    }
    return false;
}

bool isAssignment(int e) { return xilSlot(e) && (XIL.OPR[e] == XASSGN || XIL.OPR[e] == XVASGN); }

// Decision rows of cases 1 and 3: [case 1 or 3][comparison 1..3][a's
// relational][b's relational], 'T', 'F' or '?'.
constexpr const char* DECIDE[2][3][6] = {
    {{"TTFTFF", "?T????", "FTTFFT", "??FT??", "FFFTTT", "?????T"},
     {"??????", "??????", "FFFTTT", "??????", "FFFTTT", "FFFTTT"},
     {"TTFTFF", "TTFTFF", "TTFTFF", "??????", "??????", "??????"}},
    {{"FFFTTT", "?????T", "FTTFFT", "??FT??", "TTFTFF", "?T????"},
     {"??????", "??????", "TTFTFF", "??????", "TTFTFF", "TTFTFF"},
     {"FFFTTT", "FFFTTT", "FFFTTT", "??????", "??????", "??????"}},
};

// A relational and its opposite have codes that add up to 51, so .LT. turns into .GE. and .EQ.
// into .NE.; renumbering the tokens would break this and the column order of DECIDE.
constexpr int complement(int r) { return 51 - r; }

// A real constant equal to 0 or 1 as its integer value; false otherwise.
bool smallReal(int c, int& value) {
    if (ISZCNST(c)) {
        value = 0;
        return true;
    }
    if (UTCSTEQ(c, 1, '1')) {
        value = 1;
        return true;
    }
    return false;
}

bool negativeText(int c) { return !ctIsInt(c) && ctLength(c) >= 1 && ctChar(c, 1) == cellOf('-'); }

bool isReal(int t) { return t == TREAL || t == TDBLPR; }

}  // namespace

// An integer and a real are ordered when the real is 0 or 1: 3 against 1.0 gives CMP_GREATER, 3
// against 2.5 gives CMP_UNKNOWN. Two reals are told apart by sign or by one being zero, not by
// size, so 2.5 against 3.5 is CMP_UNKNOWN as well.
int UVCMPN(int c1, int c2) {
    Trace trace{"UVCMPN"};
    if (c1 < 1 || c2 < 1) return CMP_UNKNOWN;
    const int t1 = ctType(c1), t2 = ctType(c2);
    if (t1 != TINT && !isReal(t1)) return CMP_UNKNOWN;
    auto order = [](int a, int b) { return a == b ? CMP_EQUAL : a > b ? CMP_GREATER : CMP_SMALLER; };
    if (t1 == TINT && t2 == TINT) return order(ctValue(c1), ctValue(c2));
    if (t1 == TINT || t2 == TINT) {
        const int realOne = t1 == TINT ? c2 : c1;
        if (!isReal(ctType(realOne))) return CMP_UNKNOWN;
        int v = 0;
        if (!smallReal(realOne, v)) return CMP_UNKNOWN;
        return t1 == TINT ? order(ctValue(c1), v) : order(v, ctValue(c2));
    }
    if (!isReal(t2)) return CMP_UNKNOWN;
    const bool n1 = negativeText(c1), n2 = negativeText(c2);
    const bool z1 = ISZCNST(c1), z2 = ISZCNST(c2);
    if (n1 && !n2) return CMP_SMALLER;
    if (n2 && !n1) return CMP_GREATER;
    if (z1 && z2) return CMP_EQUAL;
    if (z1) return n2 ? CMP_GREATER : CMP_SMALLER;
    if (z2) return n1 ? CMP_SMALLER : CMP_GREATER;
    return CMP_UNKNOWN;
}

// kase tells where the shared operand stands: 1 left in both, 2 right in both, 3 left in a and
// right in b, 4 right in a and left in b. cmp orders the remaining constants, a's against b's. For
// a = (X .LT. 3) and b = (X .LT. 5), kase is 1 and cmp is CMP_SMALLER, so the row TTFTFF gives T
// in its first column and the answer is LG_TRUE.
int UVLGDP(int ra, int rb, int cmp, int kase) {
    if (!isRelational(ra) || !isRelational(rb) || cmp < 1 || cmp > 3 || kase < 1 || kase > 4) return LG_UNKNOWN;
    // Cases 2 and 4 read the rows of 1 and 3 with the order of the
    // constants turned round.
    if (kase == 2 || kase == 4) cmp = cmp == CMP_GREATER ? CMP_SMALLER : cmp == CMP_SMALLER ? CMP_GREATER : cmp;
    const int row = kase == 1 || kase == 2 ? 0 : 1;
    const char d = DECIDE[row][cmp - 1][ra - NLT][rb - NLT];
    return d == 'T' ? LG_TRUE : d == 'F' ? LG_FALSE : LG_UNKNOWN;
}

// Goes from cheap to costly: same id, same string, strings that differ in the relational alone,
// then operands compared as trees and constants. What it cannot settle, a failed load included,
// gives LG_UNKNOWN, and KNDDIF then leaves the IF alone.
int UTLGCM(int a, int b) {
    Trace trace{"UTLGCM"};
    if (a == b && a > 0) return LG_TRUE;
    Str x, y;
    if (!load(a, x) || !load(b, y)) return LG_UNKNOWN;
    bool na = false, nb = false;
    // The strings are in postfix order, so an outer .NOT. is the last token. Stripping it and
    // keeping the parity lets .NOT. P match P: n comes out true and the answer is LG_FALSE.
    while (x.n > 1 && x.tok[x.n] == NNOT) {
        --x.n;
        na = !na;
    }
    while (y.n > 1 && y.tok[y.n] == NNOT) {
        --y.n;
        nb = !nb;
    }
    const bool n = na != nb;
    if (x.n == y.n && UTEXEQ1(x.n, x.tok.data() + 1, x.pnt.data() + 1, y.tok.data() + 1, y.pnt.data() + 1))
        return n ? LG_FALSE : LG_TRUE;
    // One relational each and nothing of a higher operator.
    auto single = [](const Str& s, int& rel, int& at) {
        int count = 0;
        for (int k = 1; k <= s.n; ++k) {
            if (isRelational(s.tok[k])) {
                ++count;
                rel = s.tok[k];
                at = k;
            } else if (s.tok[k] > NGE && s.pnt[k] < 34) {
                return false;
            }
        }
        return count == 1;
    };
    int ra = 0, rb = 0, pa = 0, pb = 0;
    if (!single(x, ra, pa) || !single(y, rb, pb)) return LG_UNKNOWN;
    // Strings that are equal but for opposite relationals in the same place, as X .LT. Y and X
    // .GE. Y, exclude each other: b is false, or true when just one side had an odd number of
    // .NOT.
    if (complement(ra) == rb && x.n == y.n && pa == pb) {
        bool same = true;
        for (int k = 1; k <= x.n && same; ++k)
            same = x.pnt[k] == y.pnt[k] && (k == pa || x.tok[k] == y.tok[k]);
        if (same) return n ? LG_TRUE : LG_FALSE;
    }
    // Compare the operands through the two trees.
    TREBLD(x.tok.data(), x.pnt.data(), x.n, 0);
    const int rootA = TREE.ROOT;
    // The node count of the first tree goes along so that its nodes stay available for the
    // comparisons below.
    TREBLD(y.tok.data(), y.pnt.data(), y.n, TREE.NODCNT);
    const int rootB = TREE.ROOT;
    if (!isTreeNode(rootA) || !isTreeNode(rootB) || rootA == rootB) return LG_UNKNOWN;
    if (TREE.VARIETY[rootA] != ra || TREE.VARIETY[rootB] != rb) return LG_UNKNOWN;
    const int al = TREE.LEFT[rootA], ar = TREE.RIGHT[rootA], bl = TREE.LEFT[rootB], br = TREE.RIGHT[rootB];
    if (!isTreeNode(al) || !isTreeNode(ar) || !isTreeNode(bl) || !isTreeNode(br)) return LG_UNKNOWN;
    // A result of -1 from TRCMPR is taken as equal subtrees.
    const bool ll = TRCMPR(al, bl) == -1, rr = TRCMPR(ar, br) == -1;
    const bool lr = TRCMPR(al, br) == -1, rl = TRCMPR(ar, bl) == -1;
    const bool equalRel = ra == rb, complRel = complement(ra) == rb;
    if (equalRel || complRel) {
        if (ll && rr) return equalRel != n ? LG_TRUE : LG_FALSE;
        // Swapped operands: X .EQ. Y and Y .EQ. X say the same, but X .LT. Y and Y .LT. X do not,
        // so just the symmetric .EQ. and .NE. are decided here.
        if (lr && rl) {
            if (ra != NEQ && ra != NNE) return LG_UNKNOWN;
            return equalRel != n ? LG_TRUE : LG_FALSE;
        }
    }
    int kase = 0, ca = 0, cb = 0;
    if (ll) {
        kase = 1, ca = ar, cb = br;
    } else if (rr) {
        kase = 2, ca = al, cb = bl;
    } else if (lr) {
        kase = 3, ca = ar, cb = bl;
    } else if (rl) {
        kase = 4, ca = al, cb = br;
    } else {
        return LG_UNKNOWN;
    }
    if (!isTreeLeaf(ca) || !isTreeLeaf(cb) || TREE.VARIETY[ca] != NCONST || TREE.VARIETY[cb] != NCONST)
        return LG_UNKNOWN;
    const int cmp = UVCMPN(TREE.LEFT[ca], TREE.LEFT[cb]);
    if (cmp == CMP_UNKNOWN) return LG_UNKNOWN;
    // The stripped .NOT. goes back into the relationals here, since the branches above used its
    // parity in n instead. With a = .NOT. (X .LT. 5) and b = (X .GT. 3), ra becomes .GE., cmp is
    // CMP_GREATER, and the row FFFTTT gives T for .GT.
    if (na) ra = complement(ra);
    if (nb) rb = complement(rb);
    return UVLGDP(ra, rb, cmp, kase);
}

// Errs towards true for assignments whose shape it cannot take apart; an entry that is no
// assignment gives false. For A(I,2) = A(I,3) the target's stretches are (3,1) and (5,1), and the
// second dimension holds two different constants, so the answer is false.
bool UTLONR(int s) {
    Trace trace{"UTLONR"};
    if (!isAssignment(s)) return false;
    if (BITTST(XIL.BITS1[s], BITS1_FUNCREF) || XIL.P1[s] == XIL.P2[s]) return true;
    Str t, v;
    if (!load(XIL.P1[s], t) || !load(XIL.P2[s], v)) return true;
    const int first = t.tok[1];
    const bool arrayRef = first == NVECC || first == NARRCN;
    if (first != NIDENT && first != NTEMP && !arrayRef) return true;
    const bool single = t.n == 1;
    // The target's subscripts as token stretches (start, length).
    std::vector<std::pair<int, int>> subs;
    if (!single && first == NIDENT) {
        if (t.tok[2] != NLPRN || t.tok[t.n] != NRPRN) return true;
        int depth = 0, start = 3;
        for (int k = 3; k < t.n; ++k) {
            // A comma within nested parentheses belongs to an inner subscript, so a stretch ends
            // at depth 0 alone.
            if (t.tok[k] == NLPRN) ++depth;
            if (t.tok[k] == NRPRN) --depth;
            if (t.tok[k] == NCOMMA && depth == 0) {
                subs.emplace_back(start, k - start);
                start = k + 1;
            }
        }
        subs.emplace_back(start, t.n - start);
    }
    for (int k = 1; k <= v.n; ++k) {
        const int tk = v.tok[k], pk = v.pnt[k];
        if (tk == NIDENT && pk > 0 && pk <= SYM_MAX && SYM.Kd[pk] == KFUNC) return true;
        if (tk == first && pk == t.pnt[1]) {
            if (arrayRef || single || subs.empty()) return true;
            if (k + 1 > v.n || v.tok[k + 1] != NLPRN) return true;
            // The occurrence's subscripts.
            std::vector<std::pair<int, int>> other;
            int depth = 0, start = k + 2, end = 0;
            for (int j = k + 2; j <= v.n; ++j) {
                if (v.tok[j] == NLPRN) ++depth;
                if (v.tok[j] == NRPRN) {
                    if (depth == 0) {
                        end = j;
                        break;
                    }
                    --depth;
                }
                if (v.tok[j] == NCOMMA && depth == 0) {
                    other.emplace_back(start, j - start);
                    start = j + 1;
                }
            }
            if (end == 0) return true;
            other.emplace_back(start, end - start);
            if (other.size() != subs.size()) return true;
            bool differs = false;
            for (std::size_t d = 0; d < subs.size() && !differs; ++d) {
                const auto [ts, tl] = subs[d];
                const auto [os, ol] = other[d];
                differs = tl == 1 && ol == 1 && t.tok[ts] == NCONST && v.tok[os] == NCONST && t.pnt[ts] != v.pnt[os];
            }
            if (!differs) return true;
        }
    }
    return false;
}

// Takes an IF with at most one ELSE. On an ELSE IF, or where no ENDIF follows, the list stays as
// it is and next is the entry behind the IF. The answers of UTLGCM serve as modes, LG_TRUE being 1
// and LG_FALSE being 3.
void UTDLIF(int ifEntry, int mode, int& next) {
    Trace trace{"UTDLIF"};
    next = xilSlot(ifEntry) ? XIL.NXT[ifEntry] : 0;
    if (!xilSlot(ifEntry) || XIL.OPR[ifEntry] != XTHEN) return;
    const int br = chainNext(ifEntry);
    if (!xilSlot(br) || XIL.OPR[br] == XELSIF) return;
    const int elseEntry = XIL.OPR[br] == XELSE ? br : 0;
    const int endif = elseEntry != 0 ? chainNext(br) : br;
    if (!xilSlot(endif) || XIL.OPR[endif] != XENDIF) return;
    if (mode == 1) {
        const int s = XIL.NXT[ifEntry], p = XIL.LST[ifEntry];
        // With X = A in front of the IF and X = B as its whole THEN branch, the first value is
        // overwritten unread, so X = A can go. A second assignment that may read X keeps it, and
        // so does a function reference in the first, whose call may do more than deliver a value.
        if (isAssignment(s) && XIL.NXT[s] == br && isAssignment(p) && UTEXIDN(XIL.P1[p], XIL.P1[s]) == 1 &&
            !UTLONR(s) && !referencesFunction(p))
            XILDEL(p);
        if (elseEntry != 0) deleteUpTo(XIL.NXT[elseEntry], endif);
        next = XIL.NXT[ifEntry];
    } else {
        deleteUpTo(XIL.NXT[ifEntry], br);
        next = XIL.NXT[br];
    }
    if (elseEntry != 0) XILDEL(elseEntry);
    // An empty kept branch can leave next on the ENDIF, which is deleted below.
    if (next == endif) next = XIL.NXT[endif];
    XILDEL(endif);
    XILDEL(ifEntry);
}

// c has to stay true through the whole body, because the walk takes no notice of assignments
// between the IFs. ifEntry is passed over, as the caller removes it afterwards.
void KNDDIF(int c, int ifEntry, int L) {
    Trace trace{"KNDDIF"};
    if (!doSlot(L) || !xilSlot(DO(XST, L))) return;
    const int xed = DO(XED, L);
    for (int e = XIL.NXT[DO(XST, L)], g = 0; xilSlot(e) && e != xed && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e];
        if (op == XTHEN && e != ifEntry) {
            const int br = chainNext(e);
            // An IF with an ELSE IF is skipped unless KNCHEI reports status 4. UTDLIF reads the
            // chain again and changes nothing while an ELSE IF is still there.
            if (xilSlot(br) && XIL.OPR[br] == XELSIF) {
                int status = 0;
                KNCHEI(br, status);
                if (status != 4) {
                    e = XIL.NXT[e];
                    continue;
                }
            }
            const int r = UTLGCM(c, XIL.P1[e]);
            if (r == LG_TRUE || r == LG_FALSE) {
                int next = 0;
                UTDLIF(e, r, next);
                e = next;
                continue;
            }
        } else if (op == XIFGO && e != ifEntry) {
            const int r = UTLGCM(c, XIL.P1[e]);
            if (r == LG_TRUE) {
                int go = 0;
                XILBEF(e, XGOTO, XIL.P2[e], 0, 0, 0, go);
                // Without the new GOTO the conditional jump has to stay, or control would fall
                // through where it must jump.
                if (go == 0) {
                    e = XIL.NXT[e];
                    continue;
                }
                // What follows the jump up to the next place a branch or a
                // construct can reach is dead.
                int stop = XIL.NXT[e], depth = 0;
                for (int g2 = 0; xilSlot(stop) && stop != xed && g2 <= XILT_MAX; stop = XIL.NXT[stop], ++g2) {
                    const int o = XIL.OPR[stop];
                    if (opensLoop(o)) {
                        ++depth;
                    } else if (o == XENDDO && depth > 0) {
                        --depth;
                    } else if (depth == 0 &&
                               (o == XLABEL || o == XTHEN || o == XELSE || o == XELSIF || o == XENDIF ||
                                o == XENDVB || o == XENDSB || o == XENDDO || o == XCASE || o == XDFLT ||
                                o == XNSLCT || o == XENDWH || o == XOTHRW || o == XBGNTR || o == XENDTR ||
                                o == XENTRY || o == XFORMT || o == XDATA)) {
                        break;
                    }
                }
                // The scan ended within a loop it had entered, so nothing is deleted rather than
                // part of a loop.
                if (depth != 0) stop = XIL.NXT[e];
                // The dead stretch is reached through XIL.NXT[e], so it goes before e itself.
                deleteUpTo(XIL.NXT[e], stop);
                XILDEL(e);
                e = XIL.NXT[go];
                continue;
            }
            if (r == LG_FALSE) {
                const int next = XIL.NXT[e];
                XILDEL(e);
                e = next;
                continue;
            }
        }
        e = XIL.NXT[e];
    }
}

void KNKPTR(int L, int ifEntry) {
    Trace trace{"KNKPTR"};
    if (!doSlot(L) || !xilSlot(ifEntry)) return;
    UTUDIF(L);
    // Comes before UTDLIF, which deletes ifEntry and with it the condition read here.
    KNDDIF(XIL.P1[ifEntry], ifEntry, L);
    int next = 0;
    UTDLIF(ifEntry, 1, next);
}

void KNKPFL(int L, int ifEntry) {
    Trace trace{"KNKPFL"};
    if (!doSlot(L) || !xilSlot(ifEntry)) return;
    UTUDIF(L);
    Str c;
    // The bound leaves room for the added .NOT. token. Where the negation cannot be built, the
    // other IFs stay as they are and the given IF is still cut to its ELSE branch.
    if (load(XIL.P1[ifEntry], c) && c.n < RPN_MAX) {
        c.tok[c.n + 1] = NNOT;
        c.pnt[c.n + 1] = 0;
        const int negated = EXPADD(c.n + 1, c.tok.data(), c.pnt.data());
        if (negated > 0) KNDDIF(negated, ifEntry, L);
    }
    int next = 0;
    UTDLIF(ifEntry, 3, next);
}

}  // namespace zolt
