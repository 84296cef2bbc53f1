// The counter idiom: K = K + 1 under a WHERE with B(K) stored or fetched
// becomes PACK/UNPACK of B(T:K); every refusal leaves the loop and its
// dependence lists as they were.
#include <string>
#include <tuple>
#include <vector>

#include "core/artb.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "loops/scaldep.h"
#include "loops/scalxfrm.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// Array-table entries of the fixture.
constexpr int EA = 1;   // A(I)
// This entry and EBI stand for the same symbol B under different subscripts, so a reference
// through EBI is also a reference to the list.
constexpr int EB = 2;   // B(K), the list
constexpr int EC = 3;   // C(I)
constexpr int EM = 4;   // M(I), the mask
constexpr int EBI = 5;  // B(I)

// Assignments here link their array references themselves, as DSBLD is relied on for the scalar
// lists only. The array lists must exist before the rewrite, which consults and changes them.
class PackTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        sotbUnitStart();
        OPT.LISTING_U = true;
        OPT.FLOWDEPTEST = false;
        OPT.OPTLEVEL = 3;
        // Cases that call SetUp again start numbering from the beginning.
        seq = 0;
        XILADD(XNOOP, 0, 0, 0);
        I = scalar("I", TINT);
        K = scalar("K", TINT);
        loop = DOENTR(0, I, 1, 1, 1, 1);
        DOTB.DOCUR = loop;
        DO(STR, loop) = 1;
        DO(NST, loop) = 1;
        xdo = add(XDO, loop, 0, 0);
        LRANGE.BEFORE = xdo;
        const int a = sym("A"), b = sym("B"), c = sym("C"), m = sym("M", TLOGIC);
        // The order must match the constants EA to EBI: the entries are numbered 1 to 5 as they
        // are made, and B comes twice, for EB and EBI.
        for (const int s : {a, b, c, m, b}) {
            const int e = ++ARTB.count;
            ARTB.PT[e] = s;
            SYM.Kd[s] = KARRAY;
            ARTB.KD[e] = AK_VECTOR;
        }
    }
    static int scalar(const std::string& n, int type = TREAL) {
        const int s = sym(n, type);
        SYM.Kd[s] = KSCA;
        return s;
    }
    int add(int op, int p1, int p2, int cd) { return test::addNumbered(seq, op, p1, p2, cd); }
    // An array assignment; its array-table references linked.
    int assign(const TokPairs& target, const TokPairs& value, int cd) {
        const int e = add(XVASGN, test::storeExpr(target), test::storeExpr(value), cd);
        link(target, e, true);
        link(value, e, false);
        return e;
    }
    int where(const TokPairs& mask) {
        const int e = add(XWHERE, test::storeExpr(mask), 0, 0);
        link(mask, e, false);
        return e;
    }
    static void link(const TokPairs& t, int e, bool target) {
        for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
            // Only these two tokens carry an array-table entry in their pointer. Scalars,
            // constants and operators are passed over, so the K inside B(K) makes no array link.
            if (t[k] != NVECC && t[k] != NARRCN) continue;
            const int a = t[k + 1];
            // Only the first pair of a target is the stored array; whatever else a target contains
            // is read and goes to the RH list.
            DDRELS(target && k == 0 ? ARTB.LH[a] : ARTB.RH[a], 0, e);
        }
    }
    void close() {
        LRANGE.END = add(XENDDO, loop, 0, 0);
        // The entry behind the loop has to exist before the scalar analysis runs, as VCW.AFTER
        // marks the place after the loop.
        VCW.AFTER = add(XNOOP, 0, 0, 0);
        DSBLD();
    }
    TokPairs increment() const { return {NIDENT, K, NCONST, 1, NPLUS, 0}; }
    TokPairs list() const { return {NARRCN, EB, NLPRN, 0, NIDENT, K, NRPRN, 0}; }
    static TokPairs vec(int a) { return {NVECC, a}; }
    // Call this after close(), which builds the table that dsEntry looks K up in. DSPACK reports
    // through status: the tests expect 4 for the rewrite under ELSEWHERE and -1 for a refusal.
    int pack() {
        const int d = dsEntry(K);
        int status = 0;
        DSPACK(K, DSTB.LHS[d], DSTB.RHS[d], status);
        return status;
    }
    std::vector<int> opcodes() const {
        std::vector<int> out;
        // The walk follows NXT because entries inserted by the rewrite have higher numbers than
        // their neighbours.
        for (int e = XIL.NXT[xdo]; e != 0 && e != LRANGE.END; e = XIL.NXT[e]) out.push_back(XIL.OPR[e]);
        return out;
    }
    // An operand below 1 is no expression and gives an empty list.
    static TokPairs tokens(int id) { return id >= 1 ? test::exprTokens(id) : TokPairs{}; }
    // Everything a refusal must leave as it was.
    using Row = std::tuple<int, TokPairs, TokPairs, TokPairs, int>;
    // Operands are compared by their tokens and not by expression number, while statements and
    // links are compared in order. A refusal that left a reordered body or one altered link would
    // be noticed.
    struct State {
        std::vector<Row> xil;
        std::vector<int> links;
        bool operator==(const State&) const = default;
    };
    State state() const {
        State s;
        for (int e = XIL.NXT[xdo]; e != 0 && e != LRANGE.END; e = XIL.NXT[e])
            s.xil.emplace_back(XIL.OPR[e], tokens(XIL.P1[e]), tokens(XIL.P2[e]), tokens(XIL.P3[e]), XIL.CD[e]);
        for (int l = 1; l <= DDL.count; ++l) {
            s.links.push_back(DDL.POINT[l]);
            s.links.push_back(DDL.NEXT[l]);
        }
        // The heads are recorded along with the links, as a list can change by its head alone.
        for (int d = 1; d <= DSTB.NUMB; ++d) {
            s.links.push_back(DSTB.LHS[d]);
            s.links.push_back(DSTB.RHS[d]);
        }
        for (int a = 1; a <= ARTB.count; ++a) {
            s.links.push_back(ARTB.LH[a]);
            s.links.push_back(ARTB.RH[a]);
        }
        return s;
    }
    int I = 0, K = 0, loop = 0, xdo = 0, seq = 0;
};

TEST_F(PackTest, StoresAndFetchesBecomePackAndUnpack) {
    // WHERE (M) K = K + 1; B(K) = A(I) (store) or C(I) = B(K) (fetch); the
    // scalar analysis runs the rewrite with no message 19.
    for (const bool store : {true, false}) {
        SetUp();
        const int w = where(vec(EM));
        // The two cases also cover both ways of writing the step, K + 1 and 1 + K.
        const int inc = assign({NIDENT, K}, store ? increment() : TokPairs{NCONST, 1, NIDENT, K, NPLUS, 0}, w);
        const int s = store ? assign(list(), vec(EA), w) : assign(vec(EC), list(), w);
        add(XENDWH, 0, 0, w);
        close();
        // The rewrite is reached here through the scalar analysis and not by calling DSPACK, so
        // the check on message 19 shows that K was not bracketed as a carried scalar.
        DSANLZ();
        ASSERT_FALSE(RUN.GIVEUP) << store;
        EXPECT_EQ(test::heldCount(MSG_D, 19, ""), 0) << store;
        EXPECT_TRUE(LPW.NOFOLD) << "nothing is folded after the rewrite";
        // The WHERE becomes an XNOOP and the END WHERE is gone, so nothing that follows is masked
        // any longer.
        EXPECT_EQ(opcodes(), (std::vector<int>{XNOOP, XASSGN, XVASGN, store ? XPACK : XUNPCK})) << store;
        // T = K + 1, then K = K + COUNT(M).
        const int first = XIL.LST[inc];
        const TokPairs t = test::exprTokens(XIL.P1[first]);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0], NTEMP) << "a scalar temporary, released with the loop's others";
        const int T = t[1];
        ASSERT_GE(T, 1);
        EXPECT_EQ(TMPTAB.TYP[T], TINT);
        EXPECT_EQ(test::exprTokens(XIL.P2[first]), increment());
        EXPECT_EQ(XIL.CD[first], 0);
        // The order of the two assignments matters: T must take K + 1 before K grows. With K = 4
        // and three true mask elements, T is 5, K becomes 7 and the section is B(5:7), three
        // elements long.
        EXPECT_EQ(test::exprTokens(XIL.P2[inc]), (TokPairs{NIDENT, K, NVECC, EM, NRCNT, 0, NPLUS, 0}));
        EXPECT_EQ(XIL.CD[inc], 0) << "no longer under the WHERE";
        const TokPairs section{NARRCN, EB, NLPRN, 0, NTEMP, T, NCOLON, 0, NIDENT, K, NRPRN, 0};
        EXPECT_EQ(test::exprTokens(XIL.P1[s]), store ? section : vec(EC));
        EXPECT_EQ(test::exprTokens(XIL.P2[s]), store ? vec(EA) : section);
        // The mask moves into the third operand, since the statement has left the WHERE that used
        // to supply it.
        EXPECT_EQ(test::exprTokens(XIL.P3[s]), vec(EM));
        EXPECT_EQ(XIL.CD[s], 0);
        // The list's element is no longer stored or read one at a time;
        // the mask is read by the count.
        EXPECT_EQ(store ? ARTB.LH[EB] : ARTB.RH[EB], 0);
        // The WHERE no longer evaluates the mask, so the first link of the mask's read list must
        // name the count's statement.
        EXPECT_EQ(DDL.POINT[ARTB.RH[EM]], inc);
    }
}

TEST_F(PackTest, UnderElsewhereTheMaskIsNegated) {
    // WHERE (M) C(I) = A(I) ELSEWHERE K = K + 1; B(K) = A(I): the WHERE
    // part stays and ends before the pack.
    const int w = where(vec(EM));
    assign(vec(EC), vec(EA), w);
    const int o = add(XOTHRW, 0, 0, w);
    const int inc = assign({NIDENT, K}, increment(), o);
    const int s = assign(list(), vec(EA), o);
    add(XENDWH, 0, 0, o);
    close();
    int status = pack();
    ASSERT_EQ(status, 4);
    // An XENDWH now comes before the pack's entries, which keeps C(I) = A(I) masked and leaves the
    // rest outside. The END WHERE that used to close the whole construct is gone.
    EXPECT_EQ(opcodes(), (std::vector<int>{XWHERE, XVASGN, XENDWH, XASSGN, XVASGN, XPACK}));
    EXPECT_EQ(XIL.CD[o], w);
    EXPECT_EQ(test::exprTokens(XIL.P2[inc]), (TokPairs{NIDENT, K, NVECC, EM, NNOT, 0, NRCNT, 0, NPLUS, 0}));
    // The count and the pack must use the same negated mask; otherwise the section would differ in
    // length from the number of elements packed into it.
    EXPECT_EQ(test::exprTokens(XIL.P3[s]), (TokPairs{NVECC, EM, NNOT, 0}));
}

TEST_F(PackTest, RefusedShapesLeaveTheLoopAsItWas) {
    struct Case {
        const char* what;
        TokPairs step;             // right-hand side of the increment
        TokPairs stored;           // stored into B(K)
        TokPairs mask;
        bool extraInWhere;         // C(I) = A(I) inside the WHERE after the store
        bool listReadAfter;        // C(I) = B(I) after the WHERE
        bool equivalenced;         // B shares storage
        bool thenChangesMask;      // ELSEWHERE form; the WHERE part stores M(I)
    };
    const TokPairs plus1{NIDENT, 0, NCONST, 1, NPLUS, 0};  // K filled in below
    // Each row departs in one point from a shape that is accepted. A step of two, for example,
    // would leave gaps in B, which a section T:K cannot describe.
    const std::vector<Case> cases = {
        {"the counter steps by two", {NIDENT, 0, NCONST, 2, NPLUS, 0}, vec(EA), vec(EM), false, false, false, false},
        {"the stored value names the counter", plus1, {NVECC, EA, NIDENT, 0, NPLUS, 0}, vec(EM), false, false,
         false, false},
        {"the stored value divides", plus1, {NVECC, EA, NVECC, EC, NDIVID, 0}, vec(EM), false, false, false, false},
        {"the stored value is no array operand", plus1, {NCONST, 1}, vec(EM), false, false, false, false},
        {"the mask reads the list", plus1, vec(EA), vec(EBI), false, false, false, false},
        {"the WHERE holds another statement", plus1, vec(EA), vec(EM), true, false, false, false},
        {"the loop reads the list elsewhere", plus1, vec(EA), vec(EM), false, true, false, false},
        {"the list shares storage", plus1, vec(EA), vec(EM), false, false, true, false},
        {"the WHERE part changes the mask", plus1, vec(EA), vec(EM), false, false, false, true},
    };
    // The case is copied because its token lists are patched below.
    for (Case c : cases) {
        SetUp();
        // K has no number until SetUp has run. Only an identifier with pointer 0 is replaced; the
        // 0 of an operator stays.
        for (TokPairs* t : {&c.step, &c.stored})
            for (std::size_t k = 0; k + 1 < t->size(); k += 2)
                if ((*t)[k] == NIDENT && (*t)[k + 1] == 0) (*t)[k + 1] = K;
        if (c.equivalenced) SYM.Equv[ARTB.PT[EB]] = 1;
        int w = where(c.mask);
        if (c.thenChangesMask) {
            // M is inverted in the WHERE part, so a count of the mask taken after it would no
            // longer select the elements the ELSEWHERE was entered for.
            assign(vec(EM), {NVECC, EM, NNOT, 0}, w);
            w = add(XOTHRW, 0, 0, w);
        }
        assign({NIDENT, K}, c.step, w);
        assign(list(), c.stored, w);
        if (c.extraInWhere) assign(vec(EC), vec(EA), w);
        add(XENDWH, 0, 0, w);
        // The read goes through EBI, so a search for entry EB alone would miss it.
        if (c.listReadAfter) assign(vec(EC), vec(EBI), 0);
        close();
        // The snapshot comes after close(), because DSBLD itself fills the lists.
        const State before = state();
        EXPECT_EQ(pack(), -1) << c.what;
        EXPECT_TRUE(state() == before) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
    }
}

}  // namespace
}  // namespace zolt
