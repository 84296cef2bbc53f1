// Checks of one DATA pair (GFDATA) and statement-function definitions
// (ESTMFN) on token strings built by hand.
#include "parser/datastmt.h"

#include <string>
#include <vector>

#include "core/cells.h"
#include "driver/reset.h"
#include "core/symbits.h"
#include "core/stmtbuf.h"
#include "core/options.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "core/scope.h"
#include "parser/stmtfn.h"
#include "core/unitflags.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Builds object and value lists as stored token strings and hands them to GFDATA, runs DCLDTA over
// the text of a DATA statement, and runs ESTMFN over a token table filled by hand. Each GFDATA
// check starts a fresh message list, but the symbols live through the whole test, so a value
// recorded in Ptkd by one check is still there in the next. Constants are given by their CTAB
// position throughout.
class DataPair : public test::UnitTablesTest {
protected:
    void SetUp() override {
        // Comes first so that the symbols are entered after the base class has done its set-up.
        test::UnitTablesTest::SetUp();
        i = sym("I", TINT);
        j = sym("J", TINT);
        k = sym("K", TINT);
        x = sym("X", TREAL);
        a = sym("A", TREAL);
    }
    // Objects a, b, ... separated by commas.
    static int objects(const std::vector<int>& syms) {
        test::TokPairs t;
        for (std::size_t n = 0; n < syms.size(); ++n) {
            if (n > 0) t.insert(t.end(), {NCOMMA, 0});
            t.insert(t.end(), {NIDENT, syms[n]});
        }
        return test::storeExpr(t);
    }
    // A value list between its slashes.
    static int values(test::TokPairs inner) {
        // The slashes around the values are the same token as the division operator.
        test::TokPairs t{NDIVID, 0};
        t.insert(t.end(), inner.begin(), inner.end());
        t.insert(t.end(), {NDIVID, 0});
        return test::storeExpr(t);
    }
    static std::vector<int> check(const std::vector<int>& objs, const test::TokPairs& vals) {
        startUnitMessages();
        int status = 0;
        GFDATA(objects(objs), values(vals), status);
        std::vector<int> out;
        for (int m = 1; m <= MSG.NMSG; ++m) out.push_back(MSG.MSGBUF[m].number);
        return out;
    }
    // Turns a number into its CTAB position, the form in which tokens and Ptkd carry it.
    static int c(int v) { return ECINT(v); }
    int i = 0, j = 0, k = 0, x = 0, a = 0;
};

TEST_F(DataPair, CountsOfObjectsAndValues) {
    // 2*5 supplies two values, one for each object, and both symbols record the constant 5.
    EXPECT_TRUE(check({i, j}, {NCONST, c(2), NTIMES, 0, NCONST, c(5)}).empty());
    EXPECT_EQ(SYM.Ptkd[i], c(5));
    EXPECT_EQ(SYM.Ptkd[j], c(5));
    EXPECT_EQ(check({i, j}, {NCONST, c(1), NCOMMA, 0, NCONST, c(2), NCOMMA, 0, NCONST, c(3)}),
              std::vector<int>{412});
    // The repeat count is included: 1, 2*3 makes three values for two objects.
    EXPECT_EQ(check({i, j}, {NCONST, c(1), NCOMMA, 0, NCONST, c(2), NTIMES, 0, NCONST, c(3)}),
              std::vector<int>{412});
    EXPECT_EQ(check({i, j, k}, {NCONST, c(1), NCOMMA, 0, NCONST, c(2)}), std::vector<int>{413});
    // The message names K, the first object left without a value.
    EXPECT_EQ(MSG.MSGBUF[1].value, k);
}

TEST_F(DataPair, SignsAndKnownValues) {
    // The constant itself is positive; the sign is a separate token in front of it.
    const int minusOne = test::enterConstant("1.0", TREAL);
    // Clears the known value, so that the 5 found below must come from this check.
    SYM.Ptkd[i] = 0;
    EXPECT_TRUE(check({x, i}, {NUMNUS, 0, NCONST, minusOne, NCOMMA, 0, NCONST, c(5)}).empty());
    EXPECT_EQ(SYM.Ptkd[i], c(5));
    EXPECT_TRUE(check({i}, {NUMNUS, 0, NCONST, c(7)}).empty());
    // The sign is worked into the recorded value: Ptkd leads to a constant -7, not to 7.
    EXPECT_EQ(SYM.Ptkd[i], c(-7));
    EXPECT_TRUE(symBit(1, i, BS1DATA));
}

TEST_F(DataPair, FormOfTheValueList) {
    const int one = test::enterConstant("1.0", TREAL);
    const int two = test::enterConstant("2.0", TREAL);
    // A sign may not precede a repeat count, but it may follow the asterisk, as the next check
    // shows.
    EXPECT_EQ(check({a}, {NUMNUS, 0, NCONST, c(2), NTIMES, 0, NCONST, one}), std::vector<int>{534});
    EXPECT_TRUE(check({a}, {NCONST, c(2), NTIMES, 0, NUMNUS, 0, NCONST, one}).empty());
    // The parenthesised pair counts as a single value; taken as two it would be one too many for
    // A.
    EXPECT_TRUE(check({a}, {NLPRN, 0, NCONST, one, NCOMMA, 0, NCONST, two, NRPRN, 0}).empty());
    EXPECT_EQ(check({a}, {NCONST, one, NCONST, two}), std::vector<int>{534});
    // The repeat count here is a real constant, which is refused.
    EXPECT_EQ(check({a}, {NCONST, one, NTIMES, 0, NCONST, two}), std::vector<int>{534});
}

TEST_F(DataPair, CommonObjectsOutsideBlockData) {
    SYM.St[i] = 2;
    RPW.DATAMD = true;  // as while a DATA statement is read
    EXPECT_EQ(check({i}, {NCONST, c(1)}), std::vector<int>{703});
    PUF.BLKDATA = true;
    EXPECT_TRUE(check({i}, {NCONST, c(1)}).empty());
    // An accepted COMMON object is marked with this bit.
    EXPECT_TRUE(symBit(4, i, BS4XQREF));
}

TEST(DataStatement, ValuesKeepTheirConstantsWhateverTheKeepingWord) {
    // This test has no fixture, so it prepares the tables itself and clears them again at the end.
    resetProcessState();
    test::holdMessages();
    resetSymtabUnit();
    ctabUnitStart();
    const std::string text = "DATAX/2.5/";
    // The text fills cells 1 to 10 and the end mark goes into cell 11, the one NT points at.
    STMT.NT = static_cast<int>(text.size()) + 1;
    for (std::size_t k = 0; k < text.size(); ++k) STMT.TXT[k + 1] = cellOf(text[k]);
    STMT.TXT[STMT.NT] = EOS_MARK;
    OPT.CTKEEP = false;
    DCLDTA();
    EXPECT_FALSE(OPT.CTKEEP);  // restored
    ASSERT_GE(TKT.MT, 4);
    // The tokens are X, slash, 2.5, slash, as the keyword is not among them; the value is
    // therefore token 3.
    EXPECT_EQ(TKT.TKN[3], NCONST);
    const int pos = TKT.TKP[3];
    // The value needs an entry of its own and may not share the one of the real constant one.
    EXPECT_NE(pos, CT_REAL_ONE);
    EXPECT_EQ(CTAB.W[pos], TREAL);
    resetProcessState();
}

// Fills the token table TKT directly, because ESTMFN reads the statement from there and its three
// arguments only bring results back. The tests then look at the status, the messages and the
// symbols of the function and its dummies.
class StatementFunction : public test::UnitTablesTest {
protected:
    // The token table of f(dummies) = body.
    static void tokens(const test::TokPairs& pairs) {
        // MT counts the end mark as well, so n pairs give n + 1. Pair n lies at 2n - 2 and 2n - 1
        // of the flat list.
        TKT.MT = static_cast<int>(pairs.size() / 2) + 1;
        for (int n = 1; n < TKT.MT; ++n) {
            TKT.TKN[n] = pairs[2 * n - 2];
            TKT.TKP[n] = pairs[2 * n - 1];
        }
        TKT.TKN[TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
    }
    static int run() {
        // The start value 9 differs from the statuses expected, so ESTMFN must set one itself.
        int status = 9, left = 0, body = 0;
        RUN.GIVEUP = false;
        ESTMFN(status, left, body);
        return status;
    }
};

TEST_F(StatementFunction, DummyListErrors) {
    const int f = sym("F"), x = sym("X"), y = sym("Y");
    // F(X, X) = X. The repeated dummy is reported, yet X is still marked as a statement-function
    // argument.
    tokens({NIDENT, f, NLPRN, 0, NIDENT, x, NCOMMA, 0, NIDENT, x, NRPRN, 0, NEQUAL, 0, NIDENT, x});
    run();
    EXPECT_TRUE(test::held(747, " "));
    EXPECT_TRUE(symBit(4, x, BS4SFARG));

    SYM.Kd[y] = KARRAY;
    tokens({NIDENT, f, NLPRN, 0, NIDENT, y, NRPRN, 0, NEQUAL, 0, NIDENT, y});
    EXPECT_EQ(run(), ESTMFN_ERR);
    EXPECT_TRUE(test::held(541, " "));
    // A refused definition must not leave F with the kind of a statement function.
    EXPECT_NE(SYM.Kd[f], KSTMFN);

    PSCOPE.INTFBODY = true;
    // F(X) = X is well formed; it is refused here only because an interface body is being read.
    tokens({NIDENT, f, NLPRN, 0, NIDENT, x, NRPRN, 0, NEQUAL, 0, NIDENT, x});
    EXPECT_EQ(run(), ESTMFN_ERR);
    EXPECT_TRUE(test::held(739, " "));
}

TEST_F(StatementFunction, NotAStatementFunction) {
    const int f = sym("F"), x = sym("X");
    // F(X, ) = X and F(X) + 1 = X
    tokens({NIDENT, f, NLPRN, 0, NIDENT, x, NCOMMA, 0, NRPRN, 0, NEQUAL, 0, NIDENT, x});
    EXPECT_EQ(run(), ESTMFN_NOT);
    tokens({NIDENT, f, NLPRN, 0, NIDENT, x, NRPRN, 0, NPLUS, 0, NCONST, 1, NEQUAL, 0, NIDENT, x});
    EXPECT_EQ(run(), ESTMFN_NOT);
    // Neither form may leave a message: the status alone says that the statement is something
    // else.
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
