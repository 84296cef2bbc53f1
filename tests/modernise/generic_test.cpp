// Generic references replaced by their specific procedures: the choice by
// argument types, ranks, optional dummies and keywords, defined and
// overloaded operators, the intrinsic fallback and warning 476.
#include "modernise/generic.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/xil.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/iftab.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Builds symbols and interface entries by hand, then checks which specific procedure the generic
// lookup picks. Most tests store a postfix expression and pass it through F90XREPL, which yields
// the id of the resulting expression; others give F90XFACE or F90XFAC2 the argument types, ranks
// and keywords directly. The specifics have to exist before the interface entry that lists them,
// and the entry before the lookup. SetUp resets the shared tables and adds the one statement that
// the replacements refer to.
class Generic : public test::UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        sftbUnitStart();
        exptabUnitStart();
        XILADD(XASSGN, 0, 0, 0);
        stmt = XIL.XILTAL;
    }
    int stmt = 0;

    // A procedure with these dummies (symbols).
    int procedure(const std::string& name, const std::vector<int>& dummies, int type = TREAL) {
        const int p = sym(name, type);
        // Slot 0 is a filler because SFTADD is given lists that start at 1: two dummies make
        // vectors of three elements but a count of 2.
        std::vector<int> tok{0}, pnt{0};
        for (int d : dummies) {
            tok.push_back(NIDENT);
            pnt.push_back(d);
        }
        SYM.Kd[p] = KFUNC;
        SYM.Args[p] = static_cast<std::int16_t>(dummies.size());
        // A procedure without dummies gets no list, only the zero count in Args.
        if (!dummies.empty())
            SYM.Ptkd[p] = static_cast<std::int16_t>(SFTADD(static_cast<int>(dummies.size()), tok.data(), pnt.data()));
        return p;
    }
    // An interface entry listing the specifics.
    static int entry(int type, int ptr, const std::vector<int>& specifics) {
        // Entries start at 1, as the count is raised before use. The meaning of ptr depends on
        // type: a symbol for IF_GENERIC and IF_USEROP, an operator token such as NPLUS for
        // IF_OPERATOR.
        const int e = ++IFTAB.count;
        std::vector<int> tok{0}, pnt{0};
        for (int s : specifics) {
            tok.push_back(NIDENT);
            pnt.push_back(s);
        }
        IFTAB.Type[e] = type;
        IFTAB.Ptr[e] = ptr;
        IFTAB.Lst[e] = SFTADD(static_cast<int>(specifics.size()), tok.data(), pnt.data());
        return e;
    }
    // Only marks the name as generic; it has no specifics until entry() is called with the symbol
    // returned here.
    int generic(const std::string& name) {
        const int g = sym(name);
        SYM.Kd[g] = KFUNC;
        setSymBit(1, g, BS1GENRC);
        return g;
    }
    int replace(const test::TokPairs& toks, int* status = nullptr) {
        // One element more than the constant, so that args[1] to args[5] can be used; args[1]
        // comes back as the status.
        int args[UTCHEX_ARGS_FOR_TEST + 1] = {};
        const int id = F90XREPL(test::storeExpr(toks), stmt, args);
        if (status != nullptr) *status = args[1];
        return id;
    }
    static constexpr int UTCHEX_ARGS_FOR_TEST = 5;
};

TEST_F(Generic, TwiceOfARealIsTheRealSpecific) {
    const int g = generic("TWICE");
    const int twr = procedure("TWR", {sym("X", TREAL)}), twi = procedure("TWI", {sym("K", TINT)}, TINT);
    // TWI is listed first, so getting TWR for a REAL argument shows that the type decides and not
    // the order of the list.
    entry(IF_GENERIC, g, {twi, twr});
    const int two = test::enterConstant("2.0", TREAL);
    int status = 7;
    // In postfix order the argument comes first, then the argument count, then the reference. Only
    // the symbol of the last pair is expected to change.
    const int id = replace({NCONST, two, TK_ARGCOUNT, 1, TK_FUNCREF, g}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::exprTokens(id), (test::TokPairs{NCONST, two, TK_ARGCOUNT, 1, TK_FUNCREF, twr}));
    EXPECT_TRUE(bitOn(XIL.BITS1[stmt], 1));
    const int one = test::enterInteger(1);
    EXPECT_EQ(test::exprTokens(replace({NCONST, one, TK_ARGCOUNT, 1, TK_FUNCREF, g})),
              (test::TokPairs{NCONST, one, TK_ARGCOUNT, 1, TK_FUNCREF, twi}));
    EXPECT_TRUE(MSG.NMSG == 0);
}

TEST_F(Generic, UnresolvedReferenceWarns) {
    const int g = generic("TWICE");
    entry(IF_GENERIC, g, {procedure("TWI", {sym("K", TINT)}, TINT)});
    // A CHARACTER argument fits no INTEGER dummy, and TWICE is no intrinsic either, so the tokens
    // stay as they are and one warning is held.
    const int c = test::enterConstant("'A'", TCHAR);
    const test::TokPairs toks{NCONST, c, TK_ARGCOUNT, 1, TK_FUNCREF, g};
    const int id = test::storeExpr(toks);
    int args[6] = {};
    EXPECT_EQ(test::exprTokens(F90XREPL(id, stmt, args)), test::exprTokens(id));
    EXPECT_EQ(test::heldCount(MSG_W, 476, ""), 1);
}

TEST_F(Generic, GenericNamedLikeAnIntrinsicFallsBack) {
    const int g = generic("SIN");
    // The only specific takes an INTEGER, so the REAL argument X has to fall through to the
    // intrinsic SIN.
    entry(IF_GENERIC, g, {procedure("MYSIN", {sym("K", TINT)}, TINT)});
    const int x = sym("X", TREAL);
    const test::TokPairs out = test::exprTokens(replace({NIDENT, x, TK_ARGCOUNT, 1, TK_FUNCREF, g}));
    // Two pairs remain, the argument and the intrinsic's token; the argument count pair is
    // dropped.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], NIDENT);
    EXPECT_EQ(out[2], INTRNF(g) <= 165 ? f77Token(INTRNF(g)) : INTRNF(g));  // the intrinsic's own token
    EXPECT_EQ(test::heldCount(MSG_W, 476, ""), 0);
}

TEST_F(Generic, OptionalDummiesAndRanks) {
    const int g = generic("G");
    const int opt = sym("O", TREAL);
    setSymBit(1, opt, BS1OPTN);
    const int a = sym("A", TREAL), req = sym("R", TREAL);
    const int v = sym("V", TREAL);
    SYM.Kd[v] = KARRAY;
    // A descriptor of rank 1 takes three slots here, so next moves on by three to keep later
    // descriptors clear of it.
    const int desc = ADTAB.next;
    ADTAB.next += 3;
    NDIM(desc) = 1;
    SYM.Ptkd[v] = static_cast<std::int16_t>(desc);
    const int withRequired = procedure("P1", {a, req}), withOptional = procedure("P2", {a, opt});
    const int ofArray = procedure("P3", {v});
    const int e = entry(IF_GENERIC, g, {withRequired, withOptional, ofArray});
    const int types[] = {TREAL}, derived[] = {0}, scalar[] = {0}, vector[] = {1};
    // P1 comes first in the list but lacks an argument for its required R; P2 fits because O is
    // optional.
    EXPECT_EQ(F90XFACE(e, -1, types, derived, scalar), withOptional);
    // The same type with rank 1 rules out the scalar dummy A of P1 and P2.
    EXPECT_EQ(F90XFACE(e, -1, types, derived, vector), ofArray);
    const int ints[] = {TINT};
    // Zero means that no specific matched: each first dummy is REAL.
    EXPECT_EQ(F90XFACE(e, -1, ints, derived, scalar), 0);
}

TEST_F(Generic, KeywordsInAnotherOrder) {
    const int x = sym("X", TREAL), n = sym("N", TINT);
    const int p = procedure("P", {x, n});
    const int e = entry(IF_GENERIC, generic("G"), {p});
    const int types[] = {TINT, TREAL}, derived[] = {0, 0}, ranks[] = {0, 0};
    // The arguments come as INTEGER, REAL while the dummies are X, N. Pairing by keyword gives N
    // the INTEGER and X the REAL.
    const int keys[] = {sym("N", TINT), sym("X", TREAL)};
    EXPECT_EQ(F90XFAC2(types, derived, ranks, keys, 2, e), p);
    // With the keywords swapped, X would get the INTEGER and N the REAL, so P no longer fits.
    const int wrong[] = {sym("X", TREAL), sym("N", TINT)};
    EXPECT_EQ(F90XFAC2(types, derived, ranks, wrong, 2, e), 0);
}

TEST_F(Generic, DefinedOperatorBecomesACall) {
    const int op = sym(".PLUS.");
    SYM.Kd[op] = 18;
    const int specific = procedure("ADDR", {sym("A", TREAL), sym("B", TREAL)});
    entry(IF_USEROP, op, {specific});
    const int x = sym("X", TREAL), y = sym("Y", TREAL);
    // The operands stay where they are and become the argument list; the operator pair gives way
    // to a count of 2 and the reference.
    EXPECT_EQ(test::exprTokens(replace({NIDENT, x, NIDENT, y, TK_BINDEFOP, op})),
              (test::TokPairs{NIDENT, x, NIDENT, y, TK_ARGCOUNT, 2, TK_FUNCREF, specific}));
}

TEST_F(Generic, OverloadedPlusBecomesACall) {
    const int specific = procedure("ADDI", {sym("A", TINT), sym("B", TINT)}, TINT);
    entry(IF_OPERATOR, NPLUS, {specific});
    const int i = sym("I", TINT), j = sym("J", TINT), x = sym("X", TREAL);
    EXPECT_EQ(test::exprTokens(replace({NIDENT, i, NIDENT, j, NPLUS, 0})),
              (test::TokPairs{NIDENT, i, NIDENT, j, TK_ARGCOUNT, 2, TK_FUNCREF, specific}));
    // REAL operands keep the intrinsic operator.
    EXPECT_EQ(test::exprTokens(replace({NIDENT, x, NIDENT, x, NPLUS, 0})),
              (test::TokPairs{NIDENT, x, NIDENT, x, NPLUS, 0}));
}

TEST_F(Generic, ArgumentListsAreChecked) {
    const int g = generic("G");
    const int x = sym("X", TREAL);
    entry(IF_GENERIC, g, {procedure("P", {x})});
    test::TokPairs toks;
    // The bound is inclusive, which makes XFACE_ARGS + 1 arguments, one over the limit.
    for (int k = 0; k <= XFACE_ARGS; ++k) toks.insert(toks.end(), {NIDENT, x});
    toks.insert(toks.end(), {TK_ARGCOUNT, XFACE_ARGS + 1, TK_FUNCREF, g});
    replace(toks);
    EXPECT_TRUE(test::held(11, "F90XFACE-ARGS"));

    // A specific with more dummies than the used-dummy table holds.
    std::vector<int> many(XFACE_USED + 1, x);
    const int e = entry(IF_GENERIC, generic("H"), {procedure("Q", many)});
    const int types[] = {TREAL}, derived[] = {0}, ranks[] = {0}, keys[] = {x};
    // A single argument keeps the call within the argument limit, so it is the number of dummies
    // that makes the lookup give up with 0.
    EXPECT_EQ(F90XFAC2(types, derived, ranks, keys, 1, e), 0);
    EXPECT_TRUE(test::held(11, "F90XFAC2-USED"));
}

TEST_F(Generic, NothingToReplaceKeepsTheId) {
    const int x = sym("X", TREAL);
    const int id = test::storeExpr({NIDENT, x, NIDENT, x, NPLUS, 0});
    int args[6] = {};
    // The id itself is compared, not just the tokens: an untouched expression must not be stored
    // anew.
    EXPECT_EQ(F90XREPL(id, stmt, args), id);
    EXPECT_EQ(args[1], 0);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// The rank of an argument expression is the rank of its shape.
TEST_F(Generic, RankOfAnArgumentExpression) {
    const auto array = [&](const std::string& name, int rank) {
        const int s = sym(name, TREAL);
        SYM.Kd[s] = KARRAY;
        const int desc = ADTAB.next;
        // Reserves rank + 2 slots, four for a matrix. Only the rank is filled in, not the bounds.
        ADTAB.next += rank + 2;
        NDIM(desc) = rank;
        SYM.Ptkd[s] = static_cast<std::int16_t>(desc);
        return s;
    };
    const int g = generic("G");
    // Both dummies are REAL, so only the rank can tell P1 from P2.
    const int ofVector = procedure("P1", {array("V", 1)}), ofMatrix = procedure("P2", {array("W", 2)});
    entry(IF_GENERIC, g, {ofVector, ofMatrix});
    const int m = array("M", 2);
    const int two = test::enterConstant("2.0", TREAL);
    // M*2.0 combines rank 2 with a scalar and so has rank 2, which selects P2. Taking the rank
    // from the last operand would give 0 and match neither.
    const test::TokPairs out = test::exprTokens(replace({NIDENT, m, NCONST, two, NTIMES, 0, TK_ARGCOUNT, 1, TK_FUNCREF, g}));
    EXPECT_EQ(out, (test::TokPairs{NIDENT, m, NCONST, two, NTIMES, 0, TK_ARGCOUNT, 1, TK_FUNCREF, ofMatrix}));
}

}  // namespace
}  // namespace zolt
