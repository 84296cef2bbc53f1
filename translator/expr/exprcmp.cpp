/*
 * Decides whether expressions are equal, or by which single term they differ. Subtrees are
 * compared by one lockstep walk, which three entry points run with different rules for leaves. The
 * difference of two token strings comes from building both trees one above the other, splitting
 * each into signed terms stored in SOTB, cancelling equal positions and reading the result from
 * what remains. The sign of a position carries the sign of its term. Two further routines work on
 * stored expressions, comparing them token by token or extending a postfix list of names.
 */
#include "expr/exprcmp.h"

#include <cstdlib>
#include <vector>

#include "core/msg.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;

// Plain wants identical leaf pointers, Value also accepts equal constants at different positions,
// and ValueReal adds the one-way pairing of NREAL in A with NAIMAG in B.
enum class Match { Plain, Value, ValueReal };

// Two constants of equal value: same type, same second word and, for all
// but default integers, the same text.
bool sameConstant(int a, int b) {
    if (a == b) return true;
    if (!ctInRange(a) || !ctInRange(b) || ctType(a) != ctType(b) || CTAB.W[a + 1] != CTAB.W[b + 1])
        return false;
    // For this kind of constant the words compared above already settle the matter; the others
    // have their text compared from the third word on.
    if (ctIsInt(a)) return true;
    const int words = (ctLength(a) - 1) / 4 + 1;
    for (int k = 0; k < words; ++k)
        if (CTAB.W[a + 2 + k] != CTAB.W[b + 2 + k]) return false;
    return true;
}

bool leafMatch(int a, int b, Match how) {
    if (TREE.VARIETY[a] != TREE.VARIETY[b]) return false;
    if (TREE.LEFT[a] == TREE.LEFT[b]) return true;
    if (how == Match::Plain || TREE.VARIETY[a] != NCONST) return false;
    if (!sameConstant(TREE.LEFT[a], TREE.LEFT[b])) return false;
    // Giving B the pointer of A lets later plain comparisons of the two leaves succeed at once. A
    // comparison by value can therefore edit B even when the trees turn out unequal.
    TREE.LEFT[b] = TREE.LEFT[a];
    return true;
}

bool commutes(int t) { return t == NPLUS || t == NTIMES || t == NEQ || t == NNE; }

// Lockstep walk of the subtrees at A and B on the copy stack.
int compareTrees(int A, int B, Match how, std::string_view insert, int errType) {
    // Each level holds a node of A in node, its partner in B in aux, and in state how far it has
    // got: 0 not yet examined, 1 left operands taken, 2 right operands taken.
    WalkStack& st = TREE.CSTACK;
    auto fail = [&]() {
        MESOUT(errType, MSG_INTERNAL, insert, -1);
        return 0;
    };
    int depth = 1;
    st.node[1] = A;
    st.aux[1] = B;
    st.state[1] = 0;
    while (depth > 0) {
        const int a = st.node[depth], b = st.aux[depth];
        if (!isTreeNode(a) || !isTreeNode(b)) return fail();
        int nextA = 0, nextB = 0;
        if (st.state[depth] == 0) {
            const int va = TREE.VARIETY[a], vb = TREE.VARIETY[b];
            if (va != vb && !(how == Match::ValueReal && va == NREAL && vb == NAIMAG)) return 0;
            if (isTreeLeaf(a) != isTreeLeaf(b)) return 0;
            if (isTreeLeaf(a)) {
                if (!leafMatch(a, b, how)) return 0;
                --depth;
                continue;
            }
            // Different operand counts never match.
            if ((TREE.RIGHT[a] == 0) != (TREE.RIGHT[b] == 0)) return 0;
            const int la = TREE.LEFT[a], ra = TREE.RIGHT[a], lb = TREE.LEFT[b], rb = TREE.RIGHT[b];
            if (commutes(va) && isTreeNode(la) && isTreeNode(ra) && isTreeNode(lb) && isTreeNode(rb) &&
                isTreeLeaf(la) && isTreeLeaf(ra) && isTreeLeaf(lb) && isTreeLeaf(rb)) {
                // The crossed pairing is tried when the straight one fails, so x + 3 matches 3 +
                // x. With a deeper operand on either side the order counts.
                const bool straight = leafMatch(la, lb, how) && leafMatch(ra, rb, how);
                if (!straight && !(leafMatch(la, rb, how) && leafMatch(ra, lb, how))) return 0;
                --depth;
                continue;
            }
            st.state[depth] = 1;
            nextA = la;
            nextB = lb;
            // With both left links empty the level stays and goes on to its right operands. If
            // just one is empty, the node test at the top of the next round reports it.
            if (nextA < 1 && nextB < 1) continue;
        } else if (st.state[depth] == 1) {
            st.state[depth] = 2;
            nextA = TREE.RIGHT[a];
            nextB = TREE.RIGHT[b];
            if (nextA < 1 || nextB < 1) continue;
        } else {
            --depth;
            continue;
        }
        if (depth == TREE_STACK) return fail();
        ++depth;
        st.node[depth] = nextA;
        st.aux[depth] = nextB;
        st.state[depth] = 0;
    }
    return -1;
}

// The clean-up that SOTADD runs on a new term builds above the trees held
// here, so they survive it.
SotbCleaner heldCleaner = nullptr;
void cleanAboveHeldTrees(int* TOK, int* PNT, int& LEN, int) { heldCleaner(TOK, PNT, LEN, TREE.NODCNT); }

// Puts the wrapper above in place of sotbCleaner for the life of the object. Guards nest, as
// EXPCMP holds one while GTTRMS makes another: the inner one finds the wrapper installed and
// leaves heldCleaner alone, since pointing it at the wrapper would make the wrapper call itself
// without end.
class HoldTrees {
public:
    HoldTrees() : saved_(sotbCleaner) {
        if (sotbCleaner != cleanAboveHeldTrees) {
            heldCleaner = sotbCleaner;
            sotbCleaner = cleanAboveHeldTrees;
        }
    }
    ~HoldTrees() { sotbCleaner = saved_; }
    HoldTrees(const HoldTrees&) = delete;
    HoldTrees& operator=(const HoldTrees&) = delete;

private:
    SotbCleaner saved_;
};

// The signed value of a term that is one integer constant.
bool termValue(int signedPos, long long& value) {
    const int p = std::abs(signedPos);
    if (p < 1 || p > SOTB.count || SOTB.LEN(p) != 1 || SOTB.TOK[p + 1] != NCONST) return false;
    const int c = SOTB.PNT[p + 1];
    if (!ctInRange(c) || !ctIsInt(c)) return false;
    value = signedPos < 0 ? -static_cast<long long>(ctValue(c)) : ctValue(c);
    return true;
}

// The signed stride/offset position of the integer constant d.
int differenceTerm(long long d) {
    // The table gets the magnitude and the returned position gets the sign: for -3 the constant 3
    // is stored at p and -p comes back.
    const auto c = intConstant(d < 0 ? -d : d);
    if (!c) return EXPCMP_UNKNOWN;
    int tok[2] = {0, NCONST}, pnt[2] = {0, *c};
    int n = 1;
    const int p = SOTADD(n, tok, pnt);
    if (p < 1) return EXPCMP_UNKNOWN;
    return d < 0 ? -p : p;
}

bool oneIntConst(const int* TOK, const int* PNT, int LEN, int& value) {
    if (LEN != 1 || TOK[1] != NCONST || !ctInRange(PNT[1]) || !ctIsInt(PNT[1])) return false;
    value = ctValue(PNT[1]);
    return true;
}

}  // namespace

int TRCMPR(int A, int B) {
    Trace trace{"TRCMPR"};
    return compareTrees(A, B, Match::Plain, "TRCMPR", MSG_T);
}

int TRCMCX(int A, int B) {
    Trace trace{"TRCMCX"};
    return compareTrees(A, B, Match::ValueReal, "TRCMCX", MSG_F);
}

int TRCMCZ(int A, int B) {
    Trace trace{"TRCMCZ"};
    return compareTrees(A, B, Match::Value, "TRCMCZ", MSG_F);
}

void GTTRMS(int NODE, int* TERMS, int& NTERMS) {
    Trace trace{"GTTRMS"};
    // Stays zero until all terms are stored, so an early return tells the caller that there are no
    // usable terms.
    NTERMS = 0;
    TREE.SUMTOP = NODE;
    int found[GTTRMS_MAX + 1] = {};
    int count = 0;
    bool tooMany = false;
    const WalkEnd end = walkTree(
        NODE, TREE.SSTACK,
        [&](int n) {
            if (isSumToken(TREE.VARIETY[n]) && !isTreeLeaf(n)) return WALK_LEFT | WALK_RIGHT;
            if (count == GTTRMS_MAX) {
                tooMany = true;
                return -1;
            }
            found[++count] = n;
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "GTTRMS", -1);
        return;
    }
    if (tooMany) return;
    int negated[GTTRMS_MAX + 1] = {};
    // The sign is taken from the tree here, because the string written out for a term below does
    // not include the operator above it.
    for (int k = 1; k <= count; ++k) negated[k] = TRNEGP(found[k]);

    // Every term is written out before any is stored.
    // TRETRV writes from position 1 and reads only what it wrote: no clear,
    // and static, so that only the pages written are touched.
    constexpr int cap = 2 * TREE_MAX + 2;
    static int tok[cap + 2], pnt[cap + 2];
    std::vector<std::vector<int>> strings(static_cast<std::size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        int len = 0;
        TRETRV(found[k], tok, pnt, len, cap);
        if (len > GTTRMS_TERM_MAX) MESOUT(MSG_T, MSG_TOO_LARGE, "GTTRMS", -1);
        if (len < 1 || len > GTTRMS_TERM_MAX) return;
        auto& s = strings[static_cast<std::size_t>(k)];
        s.assign(tok + 1, tok + 1 + len);
        s.insert(s.end(), pnt + 1, pnt + 1 + len);
    }
    HoldTrees hold;
    for (int k = 1; k <= count; ++k) {
        const auto& s = strings[static_cast<std::size_t>(k)];
        int len = static_cast<int>(s.size()) / 2;
        for (int j = 1; j <= len; ++j) {
            tok[j] = s[static_cast<std::size_t>(j - 1)];
            pnt[j] = s[static_cast<std::size_t>(len + j - 1)];
        }
        const int p = SOTADD(len, tok, pnt);
        if (p < 1) return;
        TERMS[k] = negated[k] != 0 ? -p : p;
    }
    NTERMS = count;
}

void EXPCMP(const int* TOKA, const int* PNTA, int LENA, const int* TOKB, const int* PNTB, int LENB,
            int& RESULT, int NSTART) {
    Trace trace{"EXPCMP"};
    const bool positive = RESULT == EXPCMP_POSITIVE;
    RESULT = EXPCMP_UNKNOWN;
    int a = 0, b = 0;
    if (oneIntConst(TOKA, PNTA, LENA, a) && oneIntConst(TOKB, PNTB, LENB, b)) {
        const long long d = static_cast<long long>(a) - b;
        RESULT = d == 0 ? 0 : differenceTerm(d);
    } else {
        if (LENA < 1 || LENB < 1) return;
        HoldTrees hold;
        TREBLD(TOKA, PNTA, LENA, NSTART);
        const int rootA = TREE.ROOT;
        if (!isTreeNode(rootA) || TREE.NODCNT <= std::abs(NSTART)) return;
        // The second tree starts above the last node of the first, so both exist together when
        // their terms are collected.
        TREBLD(TOKB, PNTB, LENB, TREE.NODCNT);
        const int rootB = TREE.ROOT;
        if (!isTreeNode(rootB) || rootB <= rootA) return;
        int ta[GTTRMS_MAX + 1] = {}, tb[GTTRMS_MAX + 1] = {};
        int na = 0, nb = 0;
        GTTRMS(rootA, ta, na);
        if (na == 0) return;
        GTTRMS(rootB, tb, nb);
        // Counts further apart than one leave at least two terms over, which a single position
        // cannot express.
        if (nb == 0 || std::abs(na - nb) > 1) return;
        for (int j = 1; j <= nb; ++j) {
            for (int i = 1; i <= na; ++i) {
                if (ta[i] != 0 && ta[i] == tb[j]) {
                    // Zero marks a used term, and the break pairs it once: in i + i against i, one
                    // i is left over.
                    ta[i] = tb[j] = 0;
                    break;
                }
            }
        }
        int leftA = 0, leftB = 0, lastA = 0, lastB = 0;
        for (int i = 1; i <= na; ++i)
            if (ta[i] != 0) ++leftA, lastA = ta[i];
        for (int j = 1; j <= nb; ++j)
            if (tb[j] != 0) ++leftB, lastB = tb[j];
        if (na == nb) {
            long long va = 0, vb = 0;
            if (leftA == 0 && leftB == 0) {
                RESULT = 0;
            } else if (leftA == 1 && leftB == 1 && termValue(lastA, va) && termValue(lastB, vb)) {
                // i + 5 against i + 2 loses i on both sides and leaves 5 - 2 = 3 to be stored.
                // Leftovers that are not integer constants keep the result unknown.
                RESULT = differenceTerm(va - vb);
            }
        } else if (leftA + leftB == 1) {
            // A = i + j against B = i gives the position of j; with A and B exchanged the same
            // position comes back negative.
            RESULT = leftA == 1 ? lastA : -lastB;
        }
    }
    // EXPCMP_UNKNOWN is itself negative and must not be taken for a position to negate.
    if (positive && RESULT < 0 && RESULT != EXPCMP_UNKNOWN) {
        int tok[GTTRMS_TERM_MAX + 3] = {}, pnt[GTTRMS_TERM_MAX + 3] = {};
        const int p = -RESULT;
        if (SOTB.LEN(p) > GTTRMS_TERM_MAX) {
            RESULT = EXPCMP_UNKNOWN;
            return;
        }
        int n = 0;
        SOTGET(p, tok, pnt, n);
        NEGCNS(tok, pnt, n);
        const int q = SOTADD(n, tok, pnt);
        RESULT = q > 0 ? q : EXPCMP_UNKNOWN;
    }
}

void NEGCNS(int* TOK, int* PNT, int& LEN) {
    Trace trace{"NEGCNS"};
    int v = 0;
    if (oneIntConst(TOK, PNT, LEN, v)) {
        // A lone integer constant is replaced by its negative, 3 by -3. When no such constant can
        // be made, the general path below is used.
        if (const auto c = intConstant(-static_cast<long long>(v))) {
            PNT[1] = *c;
            return;
        }
    }
    // In postfix order a final NUMNUS applies to the whole string, so dropping it negates the
    // string and keeps minus signs from piling up.
    if (LEN >= 1 && TOK[LEN] == NUMNUS) {
        --LEN;
        return;
    }
    ++LEN;
    TOK[LEN] = NUMNUS;
    PNT[LEN] = 0;
}

int EXPSAME(int ID1, int ID2) {
    Trace trace{"EXPSAME"};
    if (ID1 == ID2) return 4;
    int s1 = 0, n1 = 0, s2 = 0, n2 = 0;
    EXPGET(ID1, s1, n1);
    EXPGET(ID2, s2, n2);
    if (n1 != n2 || s1 < 1 || s2 < 1) return -1;
    for (int k = 0; k < n1; ++k)
        if (EXPTAB.TOK[s1 + k] != EXPTAB.TOK[s2 + k] || EXPTAB.PNT[s1 + k] != EXPTAB.PNT[s2 + k]) return -1;
    return 4;
}

void UTACLS(int N, const int* SYMS, int& EXPR) {
    Trace trace{"UTACLS"};
    if (N < 1) return;
    static int tok[UTACLS_MAX + 2], pnt[UTACLS_MAX + 2];
    int n = 0;
    if (EXPR >= 1) {
        int start = 0, len = 0;
        EXPGET(EXPR, start, len);
        if (len > UTACLS_MAX) {
            MESOUT(MSG_T, MSG_TOO_LARGE, "UTACLS", -1);
            return;
        }
        for (int k = 0; k < len; ++k) {
            tok[k + 1] = EXPTAB.TOK[start + k];
            pnt[k + 1] = EXPTAB.PNT[start + k];
        }
        n = len;
    }
    // The list is postfix, a b , c , for three names, hence one token for the first name and two
    // for a later one. Names appended in this loop are searched too, so a repeat within SYMS is
    // added once.
    for (int s = 0; s < N; ++s) {
        bool present = false;
        for (int k = 1; k <= n && !present; ++k) present = tok[k] == NIDENT && pnt[k] == SYMS[s];
        if (present) continue;
        const int need = n == 0 ? 1 : 2;
        if (n + need > UTACLS_MAX) {
            MESOUT(MSG_T, MSG_TOO_LARGE, "UTACLS", -1);
            return;
        }
        tok[++n] = NIDENT;
        pnt[n] = SYMS[s];
        if (need == 2) {
            tok[++n] = NCOMMA;
            pnt[n] = 0;
        }
    }
    if (n < 1) return;
    const int id = EXPADD(n, tok, pnt);
    // A failed store leaves EXPR at the old list.
    if (id > 0) EXPR = id;
}

}  // namespace zolt
