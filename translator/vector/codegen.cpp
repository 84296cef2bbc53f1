/*
 * Prepares the current loop's vector block in the XIL for output, first rewriting its statements
 * and then sizing its temporaries. VCCGEN drives this: it shares common subexpressions through
 * COMSUB, folds single-use array temporaries, then lets YTEMP choose a length and call YSTRIP when
 * the temporaries do not fit. VC4ALL instead turns the block into a FORALL, and RCLEAN prunes
 * constant branches and empty brackets. The routines work on the block bounds and length in VCW,
 * the temporaries in TMPTAB and the strip words in RPLW. A loop that cannot be handled is refused
 * through RUN.GIVEUP, which callers test after a step before going on.
 */
#include "vector/codegen.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/replwords.h"
#include "core/tokens.h"
#include "core/xiledit.h"
#include "core/types.h"
#include "expr/sotb.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/artb.h"
#include "core/rpnbuf.h"
#include "expr/logsimp.h"
#include "expr/typexp.h"
#include "loops/mvsafe.h"
#include "vector/comsub.h"
#include "loops/condlink.h"
#include "vector/idxrepl.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

// An entry outside the table reads as opcode 0 and next 0, so a walk ends there instead of
// indexing the XIL arrays out of range.
int opAt(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }

// The condition is the single constant .TRUE. (1), .FALSE. (0), or
// neither (-1).
int constantCondition(int e) {
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len != 1 || EXPTAB.TOK[start] != NCONST) return -1;
    const int p = EXPTAB.PNT[start];
    // The test against 0 keeps a constant pointer that is still 0 from matching an operand whose
    // pointer is 0.
    if (p == CT_TRUE && CT_TRUE != 0) return 1;
    if (p == CT_FALSE && CT_FALSE != 0) return 0;
    return -1;
}

// The first entry after e at depth 0 whose opcode is one of ops; 0 when
// the chain or the range ends first.
int findAtDepth0(int e, std::initializer_list<int> ops, int stop) {
    int depth = 0;
    // The guard bounds the walk by the table size, so a chain linked into a ring still ends.
    for (int f = nextOf(e), guard = 0; f > 0 && guard <= XILT_MAX; f = nextOf(f), ++guard) {
        const int op = XIL.OPR[f];
        // The opcode is compared before the depth changes, so the XENDIF closing e's own block can
        // be found. After an XTHEN, a nested XTHEN raises the depth to 1 and its XENDIF lowers it
        // to 0, and the next XELSE then belongs to e.
        if (depth == 0)
            for (int o : ops)
                if (op == o) return f;
        if (op == XTHEN) ++depth;
        if (op == XENDIF && --depth < 0) return 0;
        if (f == stop) return 0;
    }
    return 0;
}

// Deletes a .. b along NXT; the entry after b.
int deleteThrough(int a, int b) {
    // Both successors are read before XILDEL, because a deleted entry's links can no longer be
    // followed.
    const int after = nextOf(b);
    for (int e = a, guard = 0; e > 0 && guard <= XILT_MAX; ++guard) {
        const int n = nextOf(e);
        XILDEL(e);
        if (e == b) break;
        e = n;
    }
    return after;
}

}  // namespace

void VC4ALL() {
    Trace trace{"VC4ALL"};
    const int L = DOTB.DOCUR;
    int first = 0, last = 0;
    for (int e = VCW.MARK, guard = 0; e > 0 && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        // first and last end up as the outermost assignments, which is where the FORALL opens and
        // closes; block and transfer brackets are passed over unchanged.
        if (op == XVASGN) {
            if (first == 0) first = e;
            last = e;
            int left = XIL.P1[e], right = XIL.P2[e];
            REP4AL(left);
            REP4AL(right);
            if (RUN.GIVEUP) return;
            XIL.P1[e] = left;
            XIL.P2[e] = right;
            XIL.OPR[e] = XASSGN;
        } else if (op != XENDTR && op != XBGNTR && op != XBGNVB && op != XENDVB) {
            makeCurrent(e);
            MESOUT(MSG_T, 141, " ", 0);
            RUN.GIVEUP = true;
            return;
        }
        if (e == VCW.COPYND) break;
    }
    if (first == 0 || !doSlot(L)) return;
    // The capacity is tested before the new row is written, since the row used is count + 1.
    if (F4LSTK.count >= F4LSTK_MAX) {
        MESOUT(MSG_F, 11, "F4LSTK", -1);
        return;
    }
    const int before = F4LSTK.count;
    const int row = before + 1;
    F4LSTK.index[row] = DO(INDX, L);
    F4LSTK.lower[row] = 1;
    F4LSTK.upper[row] = DO(VL, L);
    F4LSTK.stride[row] = 1;
    int made = 0;
    // XFORAL carries the row count before this construct and the number of its rows, here 1, so
    // its index row is before + 1. The count itself is raised last, once the row is filled.
    XILBEF(first, XFORAL, before, 1, 0, 0, made);
    XILINS(last, XE4ALL, 0, 0, 0, 0, made);
    F4LSTK.count = row;
}

namespace {

// REAL-sized words of one element of a type.
int wordsOf(int type) {
    // The size is rounded up to whole REAL words. With a 4-byte REAL, 8 bytes give 2 words, 16
    // give 4 and 1 gives (1 + 3) / 4 = 1. A type of unknown size counts 0.
    const int bytes = typeBytes(PROTYP(type));
    const int real = typeBytes(TREAL);
    if (bytes <= 0 || real <= 0) return 0;
    if (bytes == real) return 1;
    if (bytes == 2 * real) return 2;
    return (bytes + real - 1) / real;
}

}  // namespace

int YTPCNT(int& word) {
    word = 0;
    int count = 0;
    // Entries with type 0 are free, among them those FOLDTP has folded away, and take no space.
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] > 0) count += wordsOf(TMPTAB.TYPE[t]);
    return count;
}

void YSTRIP(int& length) {
    Trace trace{"YSTRIP"};
    const int L = DOTB.DOCUR;
    int block = 0;
    // The strip entry has to follow the block's XBGNVB; without one nothing is changed and length
    // keeps the caller's value.
    for (int e = VCW.MARK, guard = 0; e > 0 && e != VCW.COPYND && guard <= XILT_MAX; e = nextOf(e), ++guard)
        if (XIL.OPR[e] == XBGNVB) {
            block = e;
            break;
        }
    if (block == 0 || !doSlot(L)) return;
    const int space = OPT.SPACE;
    int strip = space;
    int w = 0;
    const int words = YTPCNT(w);
    // Six elements per word are held back, matching the fit test in YTEMP. With SPACE 1000 and 4
    // words the strip is (1000 - 24) / 4 = 244, and 4 * (244 + 6) is exactly 1000.
    if (words > 0) strip = std::min(space, static_cast<int>(static_cast<double>(space - 6 * words) / words));
    length = strip;
    RPLW.STRIPL = strip;
    RPLW.STRIPC = ECINT(strip);
    if (BITTST(DO(DOBIT3, L), DOBIT3_LENGTH_TEST)) {
        // No strip loop: the vector version runs only when the count fits.
        auto extend = [&](std::int32_t& test) {
            TokenCopy vl = sotbCopy(DO(VL, L));
            // EXPADD reads its arrays from index 1, so element 0 is a filler and the count passed
            // is size() - 1.
            std::vector<std::int32_t> t{0}, p{0};
            if (test > 0) {
                int start = 0, len = 0;
                EXPGET(test, start, len);
                for (int k = 0; k < len; ++k) {
                    t.push_back(EXPTAB.TOK[start + k]);
                    p.push_back(EXPTAB.PNT[start + k]);
                }
            }
            for (int k = 1; k <= vl.n; ++k) {
                t.push_back(vl.tok[static_cast<std::size_t>(k)]);
                p.push_back(vl.pnt[static_cast<std::size_t>(k)]);
            }
            // In postfix order the result is: old test, length, strip, NLE, NAND. With no old test
            // the NAND is left out, as it would lack an operand.
            t.push_back(NCONST);
            p.push_back(RPLW.STRIPC);
            t.push_back(NLE);
            p.push_back(0);
            if (test > 0) {
                t.push_back(NAND);
                p.push_back(0);
            }
            const int fresh = EXPADD(static_cast<int>(t.size()) - 1, t.data(), p.data());
            if (fresh > 0) test = fresh;
        };
        // Equality is recorded before the first extension, which replaces DO(PDP, L). Compared
        // afterwards, two words that shared one test would look different and the test would be
        // built twice.
        const bool same = DO(PDP, L) == DO(DO_PDPV, L);
        extend(DO(PDP, L));
        if (same)
            DO(DO_PDPV, L) = DO(PDP, L);
        else
            extend(DO(DO_PDPV, L));
        RPLW.STRIP = false;
        BITCLR(DO(DOBIT3, L), DOBIT3_ITERATIONS);
        return;
    }
    // Both are scalar integer temporaries: ix holds the position of the strip and ln the number of
    // iterations in it.
    const int ix = TMPENT(1, TINT, 0), ln = TMPENT(1, TINT, 0);
    if (ix < 1 || ln < 1) {
        RUN.GIVEUP = true;
        return;
    }
    RPLW.STRIPIX = ix;
    RPLW.STRIPLN = ln;
    int made = 0;
    XILINS(block, XSTRIP, ix, ln, strip, 0, made);
    std::vector<std::int32_t> t{0}, p{0};
    for (int k = 1; k <= VCW.VLEN && k <= VLIST_MAX; ++k) {
        t.push_back(VCW.VTOK[k]);
        p.push_back(VCW.VPNT[k]);
    }
    // These tokens finish the postfix form of MIN0(length - ix, strip). For length 500 and strip
    // 244, ix = 244 gives 244 and ix = 488 gives the short last strip of 12.
    for (auto [tok, pnt] : {std::pair{NTEMP, ix}, std::pair{NMINUS, 0}, std::pair{NCONST, RPLW.STRIPC},
                            std::pair{NMIN0, 0}}) {
        t.push_back(tok);
        p.push_back(pnt);
    }
    std::int32_t target[2] = {0, NTEMP}, targetp[2] = {0, ln};
    const int left = EXPADD(1, target, targetp);
    const int right = EXPADD(static_cast<int>(t.size()) - 1, t.data(), p.data());
    int assign = 0;
    // Inserting after the XSTRIP entry puts the assignment inside the strip loop, so ln is
    // computed anew for every strip.
    XILINS(made, XASSGN, left, right, 0, 0, assign);
    // From here the block's length is ln. This must follow the loop that copied the old length
    // tokens, or ln would be defined by itself.
    VCW.VLEN = 1;
    VCW.VTOK[1] = NTEMP;
    VCW.VPNT[1] = ln;
    RPLW.STRIP = true;
    BITSET(DO(DOBITS, L), DOBITS_STRIP);
}

namespace {

// The product of the known iteration counts of the other loops of a
// temporary's order: a temporary of a whole nest holds an element for
// every iteration of each (1 when a count is not known).
int outerCounts(int t, int L) {
    const int o = TMPTAB.ORDER[t];
    if (o < 1 || o > ORDT_MAX) return 1;
    long long product = 1;
    // ORDT.W[o] holds the number of loops in the order and the following words name them. The
    // current loop is skipped because YTEMP multiplies by its length separately; other loops of 10
    // and 20 iterations give 200.
    for (int k = 1; k <= ORDT.W[o] && o + k <= ORDT_MAX; ++k) {
        const int M = ORDT.W[o + k];
        if (M == L) continue;
        // One unknown count drops the whole product to 1, not just its own factor.
        if (!doSlot(M) || DO(DO_ICNT, M) < 1) return 1;
        product *= DO(DO_ICNT, M);
        // Stopping as soon as the product passes SPACE keeps it from overflowing and makes the
        // returned value fit an int.
        if (product > OPT.SPACE) return OPT.SPACE + 1;
    }
    return static_cast<int>(product);
}

}  // namespace

void YTEMP() {
    Trace trace{"YTEMP"};
    const int L = DOTB.DOCUR;
    RPLW.STRIP = false;
    if (!doSlot(L)) return;
    int n = 0, length = 0;
    // A constant vector length takes precedence; the loop's known iteration count is used further
    // down when there is none.
    if (VCW.VLEN == 1 && VCW.VTOK[1] == NCONST && ctIsInt(VCW.VPNT[1])) n = ctValue(VCW.VPNT[1]);
    // A negative SIZE marks a temporary that is not sized here, and a loop with no others needs
    // neither a length nor strips.
    bool any = false;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX && !any; ++t)
        any = TMPTAB.TYPE[t] != 0 && TMPTAB.SIZE[t] >= 0;
    if (!any) return;
    int word = 0;
    const int w = YTPCNT(word);
    // Temporaries of no word per element: nothing to size.
    if (w <= 0) return;
    if (n == 0 && DO(DO_ICNT, L) > 0) n = DO(DO_ICNT, L);
    bool sized = false;
    if (n <= 0) {
        if (BITTST(DO(DODIRS, L), DIR_SHORTLOOP) || OPT.ALLSHORT) {
            // A loop declared short gets all the space there is, less eight elements per word, and
            // is not stripped. With SPACE 1000 and w = 4 the length is (1000 - 32) / 4 = 242.
            length = (OPT.SPACE - 8 * w) / w;
            sized = true;
        } else {
            RPLW.STRIP = true;
        }
    }
    if (!sized) {
        // The product is formed in long long, since a large iteration count times the words could
        // overflow an int. With SPACE 1000 and w = 4, n = 244 fits and n = 245 needs 1004 and is
        // stripped.
        if (!RPLW.STRIP && n > 0 && static_cast<long long>(w) * (n + 6) > OPT.SPACE) RPLW.STRIP = true;
        if (RPLW.STRIP)
            YSTRIP(length);
        else
            length = n;
    }
    // A wrapped loop needs one element more per temporary. A length of 244 with other loops
    // totalling 10 iterations gives (244 + 1) * 10 = 2450, while TMPLEN stays 244.
    const int extra = BITTST(DO(DOBITS, L), DOBITS_WRAP) ? 1 : 0;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.SIZE[t] >= 0) TMPTAB.SIZE[t] = (length + extra) * outerCounts(t, L);
    RPLW.TMPLEN = length;
}

void VCCGEN(int& status) {
    Trace trace{"VCCGEN"};
    status = 0;
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || BITTST(DO(DOBIT3, L), DOBIT3_KERNEL_NEST)) {
        RUN.GIVEUP = true;
        return;
    }
    if (OPT.VECTORCSE && !BITTST(DO(DOBITS, L), DOBITS_NO_CSE)) {
        int done = 0;
        // Both bounds are passed by reference and COMSUB may put a rewritten copy in the block's
        // place. It may also create array temporaries, so it has to run before the folding, the
        // length test check and the sizing below.
        COMSUB(VCW.MARK, VCW.VBEND, done);
        if (RUN.GIVEUP) return;
    }
    if (OPT.FOLDVECTEMPS) {
        // The bounds are read again here because COMSUB may have changed them; WHRSET then relinks
        // the conditions before FOLDTP walks the block.
        const int after = xilSlot(VCW.VBEND) ? XIL.NXT[VCW.VBEND] : 0;
        const int base = xilSlot(VCW.MARK) ? XIL.CD[VCW.MARK] : 0;
        WHRSET(VCW.MARK, after, base);
        FOLDTP(1, 1);
        if (RUN.GIVEUP) return;
    }
    // Array temporaries span the whole loop, not one version's iterations.
    if (BITTST(DO(DOBIT3, L), DOBIT3_LENGTH_TEST))
        for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
            if (TMPTAB.TYPE[t] != 0) {
                RUN.GIVEUP = true;
                return;
            }
    if (!OPT.ALLOCTEMPS) YTEMP();
}

void RCLEAN(int first, int last) {
    Trace trace{"RCLEAN"};
    for (int e = first, guard = 0; e > 0 && guard <= XILT_MAX; ++guard) {
        // The entry last is a fence: it is neither examined nor used as a block to clean.
        if (e == last) break;
        const int op = XIL.OPR[e];
        // The successor is taken before any deletion, and the branches below move it on when it is
        // itself deleted.
        int next = nextOf(e);
        // The flag restricts the clean-up to conditions marked in BITS1; an unmarked constant
        // condition stays as it stands.
        const bool made = BITTST(XIL.BITS1[e], BITS1_LINEAR_COND);
        if (op == XTHEN && made) {
            const int c = constantCondition(XIL.P1[e]);
            if (c == 1) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                const int end = opAt(other) == XENDIF ? other : findAtDepth0(e, {XENDIF}, last);
                // With a second branch present, that branch through XENDIF goes, then the XTHEN,
                // leaving the first branch's statements bare. Without one, other equals end and
                // the block is left alone.
                if (other > 0 && end > 0 && other != end) {
                    const int after = deleteThrough(other, end);
                    if (next == other) next = after;
                    XILDEL(e);
                }
            } else if (c == 0) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                if (opAt(other) == XELSIF) {
                    // The XELSIF becomes the block's opening XTHEN and everything before it goes.
                    // Resuming at that entry lets its own condition be examined as an XTHEN in the
                    // next round.
                    XIL.OPR[other] = XTHEN;
                    deleteThrough(e, XIL.LST[other]);
                    next = other;
                } else if (opAt(other) == XELSE) {
                    // The search starts at e, so the end has to be found before e is deleted. An
                    // empty XELSE branch makes next the XENDIF, which is stepped over before it
                    // goes too.
                    const int end = findAtDepth0(e, {XENDIF}, last);
                    if (end > 0) {
                        next = deleteThrough(e, other);
                        if (next == end) next = nextOf(end);
                        XILDEL(end);
                    }
                }
            }
        } else if (op == XELSIF && made) {
            const int c = constantCondition(XIL.P1[e]);
            if (c == 1) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                // A true XELSIF takes all remaining cases, so it becomes the XELSE and later
                // branches go. The XENDIF is kept because the earlier branches still need it.
                XIL.OPR[e] = XELSE;
                if (opAt(other) == XELSE || opAt(other) == XELSIF) {
                    const int end = findAtDepth0(e, {XENDIF}, last);
                    if (end > 0) {
                        const int after = deleteThrough(other, XIL.LST[end]);
                        if (next == other) next = after;
                    }
                }
            } else if (c == 0) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                if (other > 0) {
                    // Deletion stops just before the next branch or XENDIF, so the preceding
                    // branch now falls through to that entry.
                    deleteThrough(e, XIL.LST[other]);
                    next = other;
                }
            }
        } else if (op == XVLSTR && XIL.P2[e] > 0) {
            int start = 0, len = 0;
            EXPGET(XIL.P2[e], start, len);
            // A bracket is empty when its length is a constant of 0 or less, or the strip index
            // with a negation; the postfix order puts the index first.
            const bool empty =
                (len == 1 && EXPTAB.TOK[start] == NCONST && ctIsInt(EXPTAB.PNT[start]) &&
                 ctValue(EXPTAB.PNT[start]) <= 0) ||
                (len == 2 && EXPTAB.TOK[start] == NTEMP && EXPTAB.PNT[start] == RPLW.STRIPIX &&
                 EXPTAB.TOK[start + 1] == NUMNUS);
            if (empty) {
                int depth = 0, end = 0;
                // Brackets may nest, so an inner XVLSTR has to be paired off before an XVLEND
                // counts as the end of e's own bracket.
                for (int f = nextOf(e), g = 0; f > 0 && f != last && g <= XILT_MAX; f = nextOf(f), ++g) {
                    if (XIL.OPR[f] == XVLSTR) ++depth;
                    if (XIL.OPR[f] == XVLEND && depth-- == 0) {
                        end = f;
                        break;
                    }
                }
                if (end > 0) next = deleteThrough(e, end);
            }
        }
        e = next;
    }
}

namespace {

constexpr int FOLD_TOKENS_MAX = 50;  // a use is rewritten only below this length
constexpr int MSG_FOLDED = 133;

// The folding columns of one temporary: defining statement, the .FALSE.
// initialisation before it, the single use; -1 in def excludes it.
struct FoldColumns {
    // A 0 means nothing seen yet and a positive value is an XIL entry. A use of -1 means a second
    // use was met or the temporary was excluded.
    int def = 0, falseInit = 0, use = 0;
};

struct FoldKind {
    int kind = 1;  // 1 array temporaries, 2 scalar temporaries
    int first = 0, last = 0;
    std::vector<FoldColumns> col;  // by temporary number - first

    bool mine(int tok, int pnt) const {
        if (tok != NTEMP) return false;
        // Array temporaries are written with a negative pointer and scalars with a positive one:
        // (NTEMP, -7) is array temporary 7 and (NTEMP, 7) is scalar 7.
        const int t = kind == 1 ? -pnt : pnt;
        return t >= first && t <= last;
    }
    int number(int pnt) const { return kind == 1 ? -pnt : pnt; }
    // There is no range check here, so the number must first have passed mine() or a test against
    // first and last.
    FoldColumns& of(int t) { return col[static_cast<std::size_t>(t - first)]; }
    void exclude(int t) {
        // Exclusion is final: once def and use are -1, no later definition or use makes them
        // positive again.
        if (t >= first && t <= last) of(t).def = of(t).use = -1;
    }
    void used(int t, int e) {
        FoldColumns& c = of(t);
        if (c.use == 0) c.use = e;
        else c.use = -1;
    }
};

bool isFalse(const ExprTokens& s) { return s.n() == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_FALSE; }

// Uses of the kind's temporaries in expression id by entry e; for scalar
// temporaries a subscript that names one excludes it.
void readUses(FoldKind& k, int id, int e, int from = 1) {
    const ExprTokens s = exprTokens(id);
    for (int j = from; j <= s.n(); ++j) {
        const int t = s.tok[static_cast<std::size_t>(j)], p = s.pnt[static_cast<std::size_t>(j)];
        if (k.mine(t, p)) {
            k.used(k.number(p), e);
        } else if (k.kind == 2 && (t == NVECC || t == NARRCN) && p >= 1 && p <= ARTB.count) {
            // Subscripts live in ARTB and not in the expression's tokens, so replaced() could not
            // rewrite a temporary named there and deleting its definition would leave it
            // undefined.
            for (int d = 1; d <= ARTB.NS[p] && d <= ARTB_DIMS; ++d) {
                const TokenCopy sub = sotbCopy(ARTB.SS[d][p]);
                for (int m = 1; m <= sub.n; ++m)
                    if (k.mine(sub.tok[static_cast<std::size_t>(m)], sub.pnt[static_cast<std::size_t>(m)]))
                        k.exclude(k.number(sub.pnt[static_cast<std::size_t>(m)]));
            }
        }
    }
}

// Every use of the kind's temporaries in expression id excludes them.
void excludeUses(FoldKind& k, int id) {
    const ExprTokens s = exprTokens(id);
    for (int j = 1; j <= s.n(); ++j)
        if (k.mine(s.tok[static_cast<std::size_t>(j)], s.pnt[static_cast<std::size_t>(j)]))
            k.exclude(k.number(s.pnt[static_cast<std::size_t>(j)]));
}

// Step 2: the columns of every temporary of the kind; false when the kind
// is not folded at all.
bool collect(FoldKind& k) {
    // The block's own start is read too: its length may name a temporary.
    for (int e = VCW.MARK, guard = 0; e > 0 && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        if (e == VCW.MARK && op != XBGNVB) continue;
        switch (op) {
            case XVASGN: case XASSGN: {
                // The right side is read before the target is recorded. A temporary that reads
                // itself, or is read ahead of its definition, therefore has a use already and is
                // excluded below.
                readUses(k, XIL.P2[e], e);
                const ExprTokens left = exprTokens(XIL.P1[e]);
                int from = 1;
                if (left.n() >= 1 && k.mine(left.tok[1], left.pnt[1])) {
                    from = 2;
                    const int t = k.number(left.pnt[1]);
                    FoldColumns& c = k.of(t);
                    if (c.def != 0 || c.use != 0) {
                        // A second definition would leave it open which value the use reads. One
                        // .FALSE. assignment ahead of the definition is tolerated and remembered
                        // for deletion.
                        k.exclude(t);
                    } else if (isFalse(exprTokens(XIL.P2[e]))) {
                        if (c.falseInit == 0) c.falseInit = e;
                        else k.exclude(t);
                    } else {
                        c.def = e;
                    }
                }
                // The tokens after the target can name temporaries as well; from = 2 keeps the
                // target itself from counting as a use.
                if (left.n() > 1) readUses(k, XIL.P1[e], e, from);
                break;
            }
            case XPACK: case XUNPCK:
                readUses(k, XIL.P2[e], e);
                // When both operands are the same expression it is read once, or its temporaries
                // would seem to be used twice.
                if (XIL.P3[e] != XIL.P2[e]) readUses(k, XIL.P3[e], e);
                excludeUses(k, XIL.P1[e]);
                break;
            case XCALL:
                // The use is counted so that another one excludes the temporary, but foldOne does
                // not rewrite an XCALL, so a single use here is not folded either.
                if (XIL.P2[e] > 0) readUses(k, XIL.P2[e], e);
                break;
            case XWHERE: case XTHEN: readUses(k, XIL.P1[e], e); break;
            // Conditions and bounds that are never rewritten keep what they name.
            case XELSIF: case XIFGO: excludeUses(k, XIL.P1[e]); break;
            case XDOINT:
                excludeUses(k, XIL.P3[e]);
                excludeUses(k, XIL.CD[e]);
                break;
            case XEXTNS: excludeUses(k, XIL.P1[e]); break;
            // One vector-length bracket in the block stops folding for the whole kind.
            case XVLSTR: return false;
            case XBGNVB: {
                const int L = XIL.P1[e];
                if (!doSlot(L)) break;
                const TokenCopy vl = sotbCopy(DO(VL, L));
                for (int m = 1; m <= vl.n; ++m)
                    if (k.mine(vl.tok[static_cast<std::size_t>(m)], vl.pnt[static_cast<std::size_t>(m)]))
                        k.exclude(k.number(vl.pnt[static_cast<std::size_t>(m)]));
                break;
            }
            case XSTRIP:
                // These operands are plain temporary numbers, not expressions; as YSTRIP writes
                // them they are the strip index and strip length.
                for (const int p : {XIL.P1[e], XIL.P2[e]})
                    if (k.kind == 2) k.exclude(p);
                break;
            default: break;
        }
        if (e == VCW.COPYND) break;
    }
    return true;
}

// The use u lies in the block of d: no construct closes or changes branch
// between them. -1 for an entry outside the XIL.
int sameBlock(int d, int u) {
    // A use in a nested block opened after d still qualifies. Leaving d's block, or reaching
    // another branch of it at depth 0, does not, as d might then not have been executed before u.
    int depth = 0;
    for (int e = nextOf(d), guard = 0; guard <= XILT_MAX; e = nextOf(e), ++guard) {
        if (!xilSlot(e)) return -1;
        if (e == u) return 1;
        switch (XIL.OPR[e]) {
            case XWHERE: case XTHEN: ++depth; break;
            case XENDWH: case XENDIF:
                if (--depth < 0) return 0;
                break;
            case XOTHRW: case XELSE: case XELSIF:
                if (depth == 0) return 0;
                break;
            default: break;
        }
    }
    return -1;
}

// Rewrites every NTEMP t of expression id with the tokens of with; the new
// id, or 0 when t is not in it or the expression is too long.
int replaced(const FoldKind& k, int id, int t, const ExprTokens& with) {
    const ExprTokens s = exprTokens(id);
    // The limit applies to the expression before replacement; 0 leaves the temporary in place,
    // since foldOne treats it as a failure.
    if (s.n() < 1 || s.n() >= FOLD_TOKENS_MAX) return 0;
    ExprTokens out;
    bool any = false;
    for (int j = 1; j <= s.n(); ++j) {
        const int tok = s.tok[static_cast<std::size_t>(j)], pnt = s.pnt[static_cast<std::size_t>(j)];
        if (k.mine(tok, pnt) && k.number(pnt) == t) {
            out.append(with);
            any = true;
        } else {
            out.add(tok, pnt);
        }
    }
    return any ? storeTokens(out) : 0;
}

// A mask that names no array operand, array temporary or iteration.
bool scalarMask(int id) {
    const ExprTokens s = exprTokens(id);
    for (int j = 1; j <= s.n(); ++j) {
        const int tok = s.tok[static_cast<std::size_t>(j)], pnt = s.pnt[static_cast<std::size_t>(j)];
        if (tok == NVECC || (tok == NTEMP && pnt < 0) || (tok == NIDENT && pnt == 1) ||
            (tok >= 201 && tok <= 203))
            return false;
    }
    return true;
}

// The WHERE block opened at w becomes an IF block.
void whereToIf(int w) {
    XIL.OPR[w] = XTHEN;
    // Inner WHERE blocks are counted so that their XOTHRW and XENDWH keep their form and just the
    // parts belonging to w change.
    int depth = 0;
    for (int e = nextOf(w), guard = 0; e > 0 && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        if (op == XWHERE) ++depth;
        if (depth == 0 && op == XOTHRW) XIL.OPR[e] = XELSE;
        if (op == XENDWH && depth-- == 0) {
            XIL.OPR[e] = XENDIF;
            return;
        }
    }
}

// Step 3 for temporary t: true when it was folded into its use.
bool foldOne(FoldKind& k, int t) {
    const FoldColumns c = k.of(t);
    const int d = c.def, u = c.use;
    if (d <= 0 || u <= 0 || !xilSlot(d) || !xilSlot(u)) return false;
    const ExprTokens right = exprTokens(XIL.P2[d]);
    if (right.n() < 1) return false;
    const int type = k.kind == 1 ? TMPTAB.TYPE[t] : TMPTAB.TYP[t];
    // Assigning to the temporary converts the value to its type; an expression of another type
    // would lose that conversion when folded.
    if (TYPEXP(right.n(), right.tok.data(), right.pnt.data()) != type) return false;
    // MVSAFE is told the destination through MVW.FWD, so the whole of MVW is saved and put back
    // around the call.
    const MoveWords saved = MVW;
    MVW.FWD = u;
    const int safe = MVSAFE(d, MV_EXPRESSION, 4, right.n(), right.tok.data(), right.pnt.data());
    MVW = saved;
    if (safe == 0) return false;
    const int block = sameBlock(d, u);
    if (block < 0) {
        MESOUT(MSG_T, 41, "FOLDTP", 0);
        return false;
    }
    if (block == 0) return false;
    const int op = XIL.OPR[u];
    if (op != XVASGN && op != XASSGN && op != XWHERE && op != XTHEN) return false;
    ExprTokens with = right;
    // Without reassociation the grouping must survive. Folding t = b + c into a - t has to stay a
    // - (b + c), so a mark is added after an expression of more than one token.
    if (right.n() > 1 && !OPT.ASSOC) with.add(TK_KEEPPAREN, 0);
    const bool assignment = op == XVASGN || op == XASSGN;
    int fresh = replaced(k, assignment ? XIL.P2[u] : XIL.P1[u], t, with);
    bool onLeft = false;
    // The right side is tried first, and the left side, where a subscript may hold the use, when
    // the temporary is not found there.
    if (fresh == 0 && assignment) {
        fresh = replaced(k, XIL.P1[u], t, with);
        onLeft = true;
    }
    if (fresh <= 0) return false;
    if (op == XTHEN) {
        ExprTokens cond = exprTokens(fresh);
        int n = cond.n();
        // LGSMPL simplifies in place with room for RPN_MAX tokens, so the buffers are enlarged
        // first. If it returns no tokens, the unsimplified condition is kept.
        cond.tok.resize(static_cast<std::size_t>(RPN_MAX) + 2, 0);
        cond.pnt.resize(static_cast<std::size_t>(RPN_MAX) + 2, 0);
        LGSMPL(n, cond.tok.data(), cond.pnt.data(), RPN_MAX);
        if (n >= 1) fresh = EXPADD(n, cond.tok.data(), cond.pnt.data());
        if (fresh <= 0) return false;
    }
    if (assignment && !onLeft) XIL.P2[u] = fresh;
    else XIL.P1[u] = fresh;
    // The temporary may have been what made the mask an array; a mask left with scalars alone
    // cannot control a WHERE.
    if (op == XWHERE && scalarMask(fresh)) whereToIf(u);
    if (OPT.FLOWNOTES) {
        // The note is placed at the definition, so it has to be issued before that entry is
        // deleted.
        AtEntry at{d};
        MESOUT(MSG_N, MSG_FOLDED, " ", 0);
    }
    XILDEL(d);
    if (c.falseInit > 0 && xilSlot(c.falseInit)) XILDEL(c.falseInit);
    // Clearing the type frees the temporary: later passes exclude it, and YTPCNT and YTEMP give it
    // no space.
    if (k.kind == 1) TMPTAB.TYPE[t] = TMPTAB.MAP[t] = 0;
    else TMPTAB.TYP[t] = TMPTAB.SMAP[t] = 0;
    return true;
}

// One pass over a kind: true when a temporary was folded.
bool foldPass(int kind) {
    FoldKind k;
    k.kind = kind;
    if (kind == 1) {
        k.first = std::max(VCW.FIRSTAT, 1);
        k.last = std::min(TMPTAB.acount, TMPARR_MAX);
    } else {
        k.first = std::max(VCW.FIRSTST, 1);
        k.last = std::min(TMPTAB.scount, TMPSCL_MAX);
    }
    if (k.last < k.first) return false;
    // The columns are built afresh on every pass, because a fold deletes entries and moves uses to
    // other statements.
    k.col.assign(static_cast<std::size_t>(k.last - k.first + 1), FoldColumns{});
    bool candidate = false;
    for (int t = k.first; t <= k.last; ++t) {
        const bool live = kind == 1 ? TMPTAB.TYPE[t] != 0 : TMPTAB.TYP[t] != 0;
        if (!live || (kind == 1 && (BITTST(TMPTAB.REFW[t], REFW_PROMOTED) || BITTST(TMPTAB.REFW[t], REFW_NOFOLD)))) k.exclude(t);
        else candidate = true;
    }
    if (!candidate || !collect(k)) return false;
    for (int t = k.first; t <= k.last; ++t) {
        if (k.of(t).def <= 0 || k.of(t).use <= 0) continue;
        // The pass ends at the first success as the other columns may now be stale. For t1 = a +
        // b, t2 = t1 * c, x = t2, one pass folds t1 into t2 and the next folds t2 into x.
        if (foldOne(k, t)) return true;
        if (RUN.GIVEUP) return false;
    }
    return false;
}

}  // namespace

void FOLDTP(int firstKind, int lastKind) {
    Trace trace{"FOLDTP"};
    // Passes repeat until one folds nothing. Every success frees a temporary, so the guard is a
    // bound and not the usual way out.
    for (int kind = std::max(firstKind, 1); kind <= std::min(lastKind, 2); ++kind)
        for (int guard = 0; guard <= TMPARR_MAX && foldPass(kind); ++guard) {
        }
}

}  // namespace zolt
