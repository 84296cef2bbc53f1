// Guard expressions over the conditions of a loop body, and their
// minimisation: terms kept as packed words, ORs and ANDs, the expansion
// into minterms, the guard string and the cover the minimiser picks.
#include "flow/guard.h"

#include <string>
#include <vector>

#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "flow/guardmin.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

// Runs guard expressions through the RG routines and checks the terms, the token string and the
// cover that come out. The routines share the global tables GRD, QMT and RPNBUF, so the helpers
// write those tables directly and read them back as digit strings, one digit per condition. A
// typical test resets with RGINIT, stores conditions, fills GRD.CUREXP and calls RGQM. After that,
// cover() or guardString() shows what was left in QMT, which depends on the RGQM call before it.
class GuardTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        exptabUnitStart();
        RGINIT();
    }
    // n conditions, each a one-token expression of its own symbol.
    void conditions(int n) {
        for (int c = 1; c <= n; ++c) {
            const int s = sym("C" + std::to_string(c), TLOGIC);
            GRD.CPTR[c] = test::storeExpr({NIDENT, s});
            // DropRetiresClosedConditions changes this to 0 for one condition, and RGDROP then
            // removes that condition.
            GRD.COWNER[c] = -1;
        }
        GRD.NCOND = n;
    }
    // A term from its values, condition 1 first ("10" = c1 true, c2 false;
    // "2" don't care).
    static int term(const std::string& values) {
        int t = 0;
        RGVNTM(t);
        int tru = 0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int v = values[k] - '0';
            RGVSET(static_cast<int>(k) + 1, t, v);
            tru += v == 1 ? 1 : 0;
        }
        // The number of true values is packed into the link word apart from the values themselves,
        // so it has to be set here to agree with them: "1021" gives 2.
        GRD.LINK[t] = withNtru(GRD.LINK[t], tru);
        return t;
    }
    // Guard expression e holding the terms in this order.
    static void fill(int e, const std::vector<std::string>& terms) {
        // The terms are chained in the order given, without sorting or removing repeats, so a test
        // can build lists that are out of order or hold duplicates.
        int prev = 0;
        for (const auto& v : terms) {
            int t = 0;
            if (prev == 0) {
                t = term(v);
                GRD.START[e] = t;
            } else {
                const int src = term(v);
                // The term is first built in a slot of its own, src, and RGVNTX then places it
                // behind prev and returns the linked slot in t.
                RGVNTX(src, prev, t);
                // The scratch slot is marked free again. Without this, inUse() would count one
                // extra slot for each term after the first.
                GRD.LINK[src] = withNext(GRD.LINK[src], RG_FREE);
            }
            prev = t;
        }
        GRD.NTERMS[e] = static_cast<int>(terms.size());
    }
    static int fresh(const std::vector<std::string>& terms) {
        int e = 0;
        RGVNEX(e);
        fill(e, terms);
        return e;
    }
    // The terms of e as value strings over the counted conditions.
    static std::vector<std::string> values(int e) {
        std::vector<std::string> out;
        int t = GRD.START[e];
        // The last term's next link holds 2000 plus its own number, not zero, so termSlot is
        // needed to recognise the end as well as the term count.
        for (int k = 0; k < GRD.NTERMS[e] && termSlot(t); ++k, t = rgNext(t)) {
            std::string v;
            for (int c = 1; c <= GRD.NCOND; ++c) v += static_cast<char>('0' + termCond(t, c));
            out.push_back(v);
        }
        return out;
    }
    // The terms the minimiser left: surviving minterms, then implicants.
    static std::vector<std::string> cover() {
        std::vector<std::string> out;
        for (int k = 1; k <= QMT.END; ++k) {
            const int t = QMT.LIST[k];
            // An entry that no longer holds a term slot is a minterm that was combined into an
            // implicant, so it is skipped.
            if (!termSlot(t)) continue;
            std::string v;
            for (int c = 1; c <= GRD.NCOND; ++c) v += static_cast<char>('0' + termCond(t, c));
            out.push_back(v);
        }
        return out;
    }
    // Scans the whole term table instead of following an expression, so a slot that nothing links
    // to any more still shows up.
    static int inUse() {
        int n = 0;
        for (int t = 1; t <= RG_TERMS; ++t) n += termFree(t) ? 0 : 1;
        return n;
    }
    // Returns the pairs flattened as token, operand, token, operand. RPNBUF keeps the string
    // afterwards, which lets a test pass it on to EXPADD.
    static TokPairs guardString() {
        int n = 0;
        RGMKEX(n);
        TokPairs out;
        for (int k = 1; k <= n; ++k) {
            out.push_back(RPNBUF.RPN[k]);
            out.push_back(RPNBUF.RPP[k]);
        }
        return out;
    }
};

TEST_F(GuardTest, PackedFieldsKeepTheirNeighbours) {
    const int t = term("1021");
    // Set before the packing below, to show that writing the next and last fields leaves this bit
    // alone.
    GRD.LINK[t] |= 1u;  // the reserved bit
    // 4097 is 4096 + 1, so it needs 13 bits and sets both the top and the bottom one; a field one
    // bit too narrow would lose the top.
    GRD.LINK[t] = withNext(withLast(GRD.LINK[t], 2000 + t), 4097);
    EXPECT_EQ(rgNext(t), 4097);
    EXPECT_EQ(rgLast(t), 2000 + t);
    EXPECT_EQ(rgNtru(t), 2);
    EXPECT_EQ(GRD.LINK[t] & 1u, 1u);
    EXPECT_EQ(termCond(t, 1), 1);
    EXPECT_EQ(termCond(t, 2), 0);
    EXPECT_EQ(termCond(t, 3), 2);
    EXPECT_EQ(termCond(t, 4), 1);
    EXPECT_EQ(termCond(t, 8), 2) << "unused fields are don't care";
    EXPECT_EQ(GRD.COND[t] >> 30, 1u) << "condition 1 in the two highest bits";
}

TEST_F(GuardTest, AndIntoEmptyExpressionIsOneTermOfTheNewestCondition) {
    conditions(3);
    const int e = GRD.CUREXP;
    RGDAND(1, e, false);
    EXPECT_EQ(values(e), (std::vector<std::string>{"221"}));
    EXPECT_EQ(rgNtru(GRD.START[e]), 1);
    // The expression is not emptied in between: the same single term goes from "221" to "220", and
    // its count of true values from 1 to 0.
    RGDAND(0, e, true);  // the true turned false
    EXPECT_EQ(values(e), (std::vector<std::string>{"220"}));
    EXPECT_EQ(rgNtru(GRD.START[e]), 0);
}

TEST_F(GuardTest, OrOfEmptyAndUnreachableExpressions) {
    conditions(2);
    struct Case {
        const char* what;
        int dst, src;  // 0 empty, 1 unreachable, 2 a term (1,1)
        int want;      // the same codes for dst afterwards
    };
    const Case cases[] = {
        {"empty into unreachable: reachable again, empty", 1, 0, 0},
        {"empty into terms: unchanged", 2, 0, 2},
        {"unreachable into empty: unchanged", 0, 1, 0},
        {"unreachable into terms: unchanged", 2, 1, 2},
        {"terms into unreachable: a copy", 1, 2, 2},
        {"terms into empty: a copy", 0, 2, 2},
    };
    for (const Case& c : cases) {
        RGINIT();
        conditions(2);
        auto make = [&](int code) {
            int e = 0;
            RGVNEX(e);
            // An unreachable expression is told from an empty one by RG_FREE in START; a new
            // expression from RGVNEX is empty.
            if (code == 1) GRD.START[e] = RG_FREE;
            if (code == 2) fill(e, {"11"});
            return e;
        };
        const int dst = make(c.dst), src = make(c.src);
        RGDORX(dst, src);
        const int got = exprEmpty(dst) ? 0 : exprUnreachable(dst) ? 1 : 2;
        EXPECT_EQ(got, c.want) << c.what;
        if (got == 2) {
            EXPECT_EQ(values(dst), (std::vector<std::string>{"11"})) << c.what;
        }
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
    }
}

TEST_F(GuardTest, OrMergesInDescendingOrderWithoutRepeatedTerms) {
    conditions(2);
    const int dst = fresh({"11", "00"});
    // The source is not in descending order: "10" has one true value and "11" has two. The merged
    // list must still come out as 2, 1, 0 true values, with "11" once.
    const int src = fresh({"10", "11"});
    RGDORX(dst, src);
    EXPECT_EQ(values(dst), (std::vector<std::string>{"11", "10", "00"}));
    EXPECT_EQ(GRD.NTERMS[dst], 3);
    const int again = fresh({"10"});
    RGDORX(dst, again);
    EXPECT_EQ(GRD.NTERMS[dst], 3) << "a term already present adds nothing";
}

TEST_F(GuardTest, NormalFormExpandsIntoMinterms) {
    conditions(3);
    // Each don't care doubles the terms, so two of them give four minterms, all with condition 2
    // true and sorted by their number of true values.
    const int e = fresh({"212"});
    RGNORM(e);
    EXPECT_EQ(values(e), (std::vector<std::string>{"111", "011", "110", "010"}));
    std::vector<int> ntru;
    for (int t = GRD.START[e], k = 0; k < GRD.NTERMS[e]; ++k, t = rgNext(t)) ntru.push_back(rgNtru(t));
    EXPECT_EQ(ntru, (std::vector<int>{3, 2, 2, 1}));
    EXPECT_EQ(inUse(), 4) << "no term is left behind";
    // Links run both ways.
    int last = 0;
    for (int t = GRD.START[e]; termSlot(t); t = termSlot(rgNext(t)) ? rgNext(t) : 0) {
        // The first term has no predecessor, so its last link holds 2000 plus its own number, the
        // same form that ends the chain at the other side.
        EXPECT_EQ(rgLast(t), last == 0 ? 2000 + t : last);
        last = t;
    }
    EXPECT_EQ(rgNext(last), 2000 + last);
}

TEST_F(GuardTest, DuplicatesArePurgedAndFreed) {
    conditions(2);
    // "11" is repeated next to itself and "10" with another term between, so comparing neighbours
    // alone would not be enough. The first of each is kept, in place.
    const int e = fresh({"11", "11", "10", "01", "10"});
    RGDPRG(e);
    EXPECT_EQ(values(e), (std::vector<std::string>{"11", "10", "01"}));
    EXPECT_EQ(inUse(), 3);
}

TEST_F(GuardTest, CopyAndFree) {
    conditions(2);
    const int src = fresh({"11", "01"});
    int dst = 0;
    RGVNEX(dst);
    RGTXDP(src, dst);
    EXPECT_EQ(values(dst), values(src));
    EXPECT_NE(GRD.START[dst], GRD.START[src]);
    RGVFRE(src);
    EXPECT_TRUE(exprEmpty(src));
    // Two slots are left of four: the copy has terms of its own, and freeing the source gave back
    // just the source's.
    EXPECT_EQ(inUse(), 2);
    EXPECT_EQ(values(dst), (std::vector<std::string>{"11", "01"}));
}

TEST_F(GuardTest, TableLimits) {
    for (int k = 1; k <= RG_TERMS_USED; ++k) {
        int t = 0;
        RGVNTM(t);
        ASSERT_EQ(t, k);
    }
    EXPECT_FALSE(RUN.GIVEUP);
    int t = 0;
    RGVNTM(t);
    // Going past the limit reports and sets GIVEUP but still hands out a slot number, so a caller
    // learns of the overflow from the flag and not from t.
    EXPECT_EQ(t, 281) << "the term is still given";
    EXPECT_TRUE(test::held(45, "TRMS"));
    EXPECT_TRUE(RUN.GIVEUP);

    RGINIT();
    RUN.GIVEUP = false;
    int e = 0;
    // Starts at 2 because one expression is already taken after RGINIT; the last call here
    // therefore returns RG_EXPRS, and the next one overflows.
    for (int k = 2; k <= RG_EXPRS; ++k) RGVNEX(e);
    EXPECT_EQ(e, RG_EXPRS);
    EXPECT_FALSE(RUN.GIVEUP);
    RGVNEX(e);
    EXPECT_TRUE(test::held(45, "NEXP"));
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(GuardTest, GuardStringAndItsLogicalExpression) {
    conditions(3);
    const int a = GRD.CPTR[1], b = GRD.CPTR[2], c = GRD.CPTR[3];
    // One term with one true literal.
    fill(GRD.CUREXP, {"122"});
    RGQM();
    EXPECT_EQ(guardString(), (TokPairs{NVECC, a}));
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    // A string of one positive literal converts to the condition's own tokens, with no operator
    // around them.
    EXPECT_EQ(test::exprTokens(RGCVEX(id)), test::exprTokens(a)) << "the condition itself";

    // Terms (a, not b) and (c): a -b AND c OR.
    RGINIT();
    // a, b and c were read before the reset, so the comparison below relies on equal expressions
    // getting the same numbers when stored again.
    conditions(3);
    // The list is filled by hand in place of RGQM. With no minterms counted, both entries are
    // taken as implicants, which building the string then frees.
    QMT.NT = 0;
    QMT.END = 2;
    QMT.LIST[1] = term("102");
    QMT.LIST[2] = term("221");
    // A negative operand stands for the negated condition. NTIMES follows the second literal of a
    // term, and NPLUS follows the second term.
    EXPECT_EQ(guardString(), (TokPairs{NVECC, a, NVECC, -b, NTIMES, 0, NVECC, c, NPLUS, 0}));
    EXPECT_EQ(inUse(), 0) << "the implicants are freed";
}

TEST_F(GuardTest, NegatedRelationalThroughLognot) {
    const int x = sym("X"), y = sym("Y");
    const int lt = test::storeExpr({NIDENT, x, NIDENT, y, NLT, 0});
    const int flag = test::storeExpr({NIDENT, sym("F", TLOGIC)});
    const int g = test::storeExpr({NVECC, -lt, NVECC, flag, NTIMES, 0});
    const TokPairs got = test::exprTokens(RGCVEX(g));
    const int f = test::exprTokens(flag)[1];
    EXPECT_EQ(got, (TokPairs{NIDENT, x, NIDENT, y, NLT, 0, NNOT, 0, NIDENT, f, NAND, 0}))
        << "X .LT. Y of reals negated is .NOT. (X .LT. Y): a NaN fails both X .LT. Y and X .GE. Y";
    const int i = sym("I", TINT), j = sym("J", TINT);
    const int ilt = test::storeExpr({NIDENT, i, NIDENT, j, NLT, 0});
    const int gi = test::storeExpr({NVECC, -ilt, NVECC, flag, NTIMES, 0});
    EXPECT_EQ(test::exprTokens(RGCVEX(gi)), (TokPairs{NIDENT, i, NIDENT, j, NGE, 0, NIDENT, f, NAND, 0}))
        << "I .LT. J of integers negated is I .GE. J";
}

TEST_F(GuardTest, MinimisationCases) {
    struct Case {
        const char* what;
        int conds;
        std::vector<std::string> minterms;  // in descending order of true values
        std::vector<std::string> cover;     // surviving minterms, then implicants
        int survive;
    };
    // In the last case "112" covers 111 and 110, while "221" covers 111, 101, 011 and 001. A
    // minterm may be covered twice, as 111 is here and 11 is in the third case.
    const Case cases[] = {
        {"(a, b) and (a, not b) combine", 2, {"11", "10"}, {"12"}, 0},
        {"(a, b) and (not a, not b) do not", 2, {"11", "00"}, {"11", "00"}, 2},
        {"three minterms: (a) then (b)", 2, {"11", "10", "01"}, {"12", "21"}, 0},
        {"one minterm", 3, {"101"}, {"101"}, 1},
        {"four of three conditions: (a, b) and (c)", 3, {"111", "110", "101", "011", "001"}, {"112", "221"}, 0},
    };
    for (const Case& c : cases) {
        RGINIT();
        RUN.GIVEUP = false;
        conditions(c.conds);
        fill(GRD.CUREXP, c.minterms);
        RGQM();
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        auto got = cover();
        EXPECT_EQ(got, c.cover) << c.what;
        EXPECT_EQ(QMT.SURVIVE, c.survive) << c.what;
        // NT still counts the minterms that went in, even when none of them survives.
        EXPECT_EQ(QMT.NT, static_cast<int>(c.minterms.size())) << c.what;
    }
}

TEST_F(GuardTest, AllMintermsAreAlwaysTrue) {
    conditions(2);
    fill(GRD.CUREXP, {"11", "10", "01", "00"});
    RGQM();
    // Two conditions have four minterms, so the guard holds whatever their values. That is
    // expressed as an empty expression with no conditions left, not as a term of don't cares.
    EXPECT_TRUE(exprEmpty(GRD.CUREXP));
    EXPECT_EQ(GRD.NCOND, 0);
    EXPECT_EQ(inUse(), 0);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(GuardTest, MintermLimit) {
    conditions(6);
    std::vector<std::string> all;
    // Takes 63 down to 31, which is 33 minterms, one more than the 32 that the next test minimises
    // without giving up.
    for (int m = 63; m >= 0 && all.size() < 33; --m) {
        std::string v;
        for (int c = 5; c >= 0; --c) v += (m >> c) & 1 ? '1' : '0';
        all.push_back(v);
    }
    fill(GRD.CUREXP, all);
    RGQM();
    EXPECT_TRUE(test::held(45, "QM-O"));
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_EQ(GRD.NTERMS[GRD.CUREXP], 33) << "the guard is left as it was";
}

TEST_F(GuardTest, ManyConditionsMinimiseToTheirCover) {
    // All 32 minterms with condition 1 true over six conditions: the cover
    // is (c1) alone, after five passes of combination.
    conditions(6);
    std::vector<std::string> half;
    // Groups the minterms by their number of ones, giving 1, 5, 10, 10, 5 and 1 of them, 32 in
    // all, to keep the descending order of true values.
    for (int ones = 5; ones >= 0; --ones)
        for (int m = 31; m >= 0; --m)
            if (__builtin_popcount(static_cast<unsigned>(m)) == ones) {
                std::string v = "1";
                for (int c = 4; c >= 0; --c) v += (m >> c) & 1 ? '1' : '0';
                half.push_back(v);
            }
    fill(GRD.CUREXP, half);
    RGQM();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(cover(), (std::vector<std::string>{"122222"}));
    // The combined minterms are gone from the list in QMT but still hold their 32 slots; the
    // implicant takes one more.
    EXPECT_EQ(inUse(), 33) << "the minterms and the one implicant";
}

TEST_F(GuardTest, DropRetiresClosedConditions) {
    conditions(2);
    // Condition 2 is the one to retire. The minterms 11 and 10 combine to "12", so the guard does
    // not depend on it.
    GRD.COWNER[2] = 0;
    fill(GRD.CUREXP, {"11", "10"});
    RGQM();
    ASSERT_EQ(QMT.SURVIVE, 0);
    RGDROP();
    EXPECT_EQ(GRD.NCOND, 1);
    // values() prints one digit per counted condition, so after the drop the term reads "1" and
    // not "12".
    EXPECT_EQ(values(GRD.CUREXP), (std::vector<std::string>{"1"}));
    EXPECT_EQ(rgNtru(GRD.START[GRD.CUREXP]), 1);
}

}  // namespace
}  // namespace zolt
