// Directive arguments: the alternate-code threshold, the relation table,
// permutation marks, elemental functions and the unroll factor.
#include "driver/dirargs.h"

#include <string>

#include "core/dotb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "driver/direct.h"
#include "core/options.h"
#include "source/reader_fixture.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"

namespace zolt {
namespace {

// Runs directive arguments through the directive reader, or straight through the argument
// routines, and checks the global words they leave: the OPT levels, the DARG tables, symbol marks
// and held messages. A threshold is kept as an expression id rather than a number, so the tests
// follow that id through EXPTAB to the constant or symbol behind it. Tests preload words with
// marker values to show whether a call wrote them or left them alone.
class DirargsTest : public test::ReaderTest {
protected:
    // Carries out a directive line.
    static void directive(std::string_view line) { directiveLine(line, 1); }

    static int symbol(std::string_view name) { return FNDSYM(name, static_cast<int>(name.size())); }

    // The single constant of a one-token threshold expression.
    static int thresholdValue(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // Anything but a single integer constant yields -1, so the helper suits only thresholds
        // that cannot themselves be -1.
        if (len != 1 || EXPTAB.TOK[start] != NCONST) return -1;
        const int pos = EXPTAB.PNT[start];
        // The type word of a constant comes first and its value in the word after it: for position
        // p, W[p] must be TINT and W[p + 1] is the number.
        return CTAB.W[pos] == TINT ? CTAB.W[pos + 1] : -1;
    }
};

// Writes one cell per character and no end mark, so the caller's array must hold at least s.size()
// cells: 2 for "()", 3 for "(0)".
void cellsOf(std::string_view s, Cell* out) {
    for (std::size_t k = 0; k < s.size(); ++k) out[k] = cellOf(s[k]);
}

TEST_F(DirargsTest, ThresholdFromMinvl) {
    OPT.MINVL = 7;
    // With no argument text the threshold is built from MINVL, and this scope writes both the
    // active word and the unit copy with the same id.
    EALTCD(3, true, nullptr, 0);
    ASSERT_GT(OPT.ALTEXPR, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, OPT.ALTEXPR);
    EXPECT_EQ(thresholdValue(OPT.ALTEXPR), 7);
    EXPECT_EQ(EXPTAB.DUM(OPT.ALTEXPR), DUM_KEPT);
}

TEST_F(DirargsTest, EmptyParenthesesUseMinvl) {
    OPT.MINVL = 3;
    Cell cells[2];
    cellsOf("()", cells);
    EALTCD(1, true, cells, 2);
    EXPECT_EQ(thresholdValue(OPT.ALTEXPR), 3);
    EXPECT_EQ(OPT.ALTEXPR_U, 0);  // loop scope: the unit copy stays
}

TEST_F(DirargsTest, ZeroArgumentAndValueFalseGiveNoThreshold) {
    // Both words start nonzero so that clearing shows. The argument 0 at scope 2 clears the two of
    // them; the false call at scope 1 clears only the active word.
    OPT.ALTEXPR = OPT.ALTEXPR_U = 5;
    Cell zero[3];
    cellsOf("(0)", zero);
    EALTCD(2, true, zero, 3);
    EXPECT_EQ(OPT.ALTEXPR, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, 0);
    OPT.ALTEXPR = OPT.ALTEXPR_U = 5;
    EALTCD(1, false, nullptr, 0);
    EXPECT_EQ(OPT.ALTEXPR, 0);
    EXPECT_EQ(OPT.ALTEXPR_U, 5);
}

TEST_F(DirargsTest, ArgumentExpression) {
    directive("CZD$R ALTCODE(N)");
    ASSERT_GT(OPT.ALTEXPR_U, 0);
    int start = 0, len = 0;
    EXPGET(OPT.ALTEXPR_U, start, len);
    EXPECT_EQ(EXPTAB.TOK[start], NIDENT);
    // A variable cannot be folded to a number, so the stored expression keeps an identifier token
    // whose pointer is the symbol index of N.
    EXPECT_EQ(EXPTAB.PNT[start], symbol("N"));
    EXPECT_EQ(EXPTAB.DUM(OPT.ALTEXPR_U), DUM_KEPT);
    EXPECT_TRUE(OPT.ALTCODE_U);
}

TEST_F(DirargsTest, BadArgumentIsReported) {
    // The 9 is a marker: a refused argument must leave the earlier threshold in force.
    OPT.ALTEXPR = 9;
    directive("CZD$ ALTCODE(+)");
    // The conversion reports the operator without an operand first.
    EXPECT_EQ(messages(), (std::vector<test::HeldMessage>{{MSG_S, 106, "", 0}, {MSG_W, 77, "ALTCODE", 0}}));
    EXPECT_EQ(OPT.ALTEXPR, 9);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(DirargsTest, NoAltcodeLeavesTheThreshold) {
    OPT.ALTEXPR = OPT.ALTEXPR_U = 9;
    OPT.ALTCODE = OPT.ALTCODE_U = true;
    // The NO form clears the flags at both levels but does not turn its argument 5 into a
    // threshold, so the ids stay 9.
    directive("CZD$R NOALTCODE(5)");
    EXPECT_FALSE(OPT.ALTCODE);
    EXPECT_FALSE(OPT.ALTCODE_U);
    EXPECT_EQ(OPT.ALTEXPR, 9);
    EXPECT_EQ(OPT.ALTEXPR_U, 9);
}

TEST_F(DirargsTest, UnitStartRebuildsTheThresholdInTheUnit) {
    OPT.MINVL = 4;
    OPT.ALTEXPR_U = 12345;  // left from an earlier unit
    // A nonzero id only says that a threshold is wanted; the expression is made anew from MINVL.
    // Zero means no threshold and is carried to the active word as it is.
    startUnitAltcode();
    EXPECT_EQ(thresholdValue(OPT.ALTEXPR_U), 4);
    EXPECT_EQ(OPT.ALTEXPR, OPT.ALTEXPR_U);
    OPT.ALTEXPR_U = 0;
    startUnitAltcode();
    EXPECT_EQ(OPT.ALTEXPR, 0);
}

// Each operator is stored with its own code, in the direct and in the
// reversed-order update alike.
TEST_F(DirargsTest, RelationCodes) {
    directive("CZD$R RELATION(N.GT.M)");
    ASSERT_EQ(DARG.RELCNT, 1);
    EXPECT_EQ(DARG.RELOP1[1], symbol("N"));
    EXPECT_EQ(DARG.RELOP2[1], symbol("M"));
    EXPECT_EQ(DARG.RELCOD[1], REL_GT);
    EXPECT_EQ(DARG.RELLP[1], 0);
    // The entry for N and M is found in either order and updated in place. M.GT.N is N.LT.M in the
    // stored order, so the code becomes REL_LT and the count stays 1.
    directive("CZD$R RELATION(M.GT.N)");
    ASSERT_EQ(DARG.RELCNT, 1);
    EXPECT_EQ(DARG.RELCOD[1], REL_LT);
    directive("CZD$R RELATION(N.GE.M)");
    EXPECT_EQ(DARG.RELCOD[1], REL_GE);
    directive("CZD$R RELATION(M.LE.N)");
    EXPECT_EQ(DARG.RELCOD[1], REL_GE);
    directive("CZD$R RELATION(N.NE.M)");
    EXPECT_EQ(DARG.RELCOD[1], REL_NE);
}

TEST_F(DirargsTest, RelationWithConstants) {
    directive("CZD$R RELATION(N.GE.10)");
    directive("CZD$R RELATION(K.LT.-1)");
    ASSERT_EQ(DARG.RELCNT, 2);
    // The sign of an operand tells its kind: a symbol index is positive, a constant is the negated
    // CTAB position. An operand of -12 would have its value in W[13].
    ASSERT_LT(DARG.RELOP2[1], 0);
    EXPECT_EQ(CTAB.W[-DARG.RELOP2[1] + 1], 10);
    ASSERT_LT(DARG.RELOP2[2], 0);
    EXPECT_EQ(CTAB.W[-DARG.RELOP2[2] + 1], -1);
}

TEST_F(DirargsTest, RelationOfLoopScopeBelongsToTheNextLoop) {
    // With four loops counted the next loop is number 5, which is the value RELLP[2] must hold
    // below; routine scope stores 0 instead.
    DOTB.count = 4;
    directive("CZD$R RELATION(I.LT.J)");
    // A loop-scope relation sees only the entries of the next loop: the
    // routine's entry stays, a new entry is made.
    directive("CZD$ RELATION(I.GT.J)");
    ASSERT_EQ(DARG.RELCNT, 2);
    EXPECT_EQ(DARG.RELCOD[1], REL_LT);
    EXPECT_EQ(DARG.RELLP[1], 0);
    EXPECT_EQ(DARG.RELCOD[2], REL_GT);
    EXPECT_EQ(DARG.RELLP[2], 5);
    // J.GE.I turned round is I.LE.J, so the entry already made for loop 5 changes to REL_LE and no
    // third one appears.
    directive("CZD$ RELATION(J.GE.I)");
    ASSERT_EQ(DARG.RELCNT, 2);
    EXPECT_EQ(DARG.RELCOD[2], REL_LE);
}

TEST_F(DirargsTest, RelationSyntax) {
    // The faults in turn: an unknown operator, no opening parenthesis, no closing one, and no
    // operator between the names. Each gives one message 77 and no entry.
    for (const char* line : {"CZD$R RELATION(N.XX.M)", "CZD$R RELATIONN.GT.M)", "CZD$R RELATION(N.GT.M",
                             "CZD$R RELATION(NGTM)"})
        directive(line);
    EXPECT_EQ(messageNumbers(), (std::vector<int>{77, 77, 77, 77}));
    EXPECT_EQ(DARG.RELCNT, 0);
}

TEST_F(DirargsTest, FullRelationTable) {
    // Each line compares N with a different constant, so none updates an earlier entry and the
    // last one finds the table full.
    for (int k = 1; k <= RELTAB_MAX + 1; ++k) directive("CZD$R RELATION(N.LT." + std::to_string(k) + ")");
    EXPECT_EQ(DARG.RELCNT, RELTAB_MAX);
    EXPECT_EQ(messages(), (std::vector<test::HeldMessage>{{MSG_W, 11, "RELTAB", 0}}));
}

TEST_F(DirargsTest, Permutation) {
    directive("CZD$R PERMUTATION(A, B)");
    EXPECT_TRUE(symBit(1, symbol("A"), BS1PERM));
    EXPECT_TRUE(symBit(1, symbol("B"), BS1PERM));
    EXPECT_TRUE(messageNumbers().empty());
    directive("CZD$R PERMUTATION C");
    EXPECT_EQ(messageNumbers(), std::vector<int>{77});
}

TEST_F(DirargsTest, PermutationListWithoutClosingParenthesis) {
    std::string text = "PERMUTATION(A,B";
    text.resize(132, ' ');
    // Column 13 counts from 1: "PERMUTATION(" takes 12 characters, so the list starts at the A.
    ETPERM(13, text);
    // Names are marked as they are read, so A keeps its mark although the list turns out to have
    // no end.
    EXPECT_TRUE(symBit(1, symbol("A"), BS1PERM));
    EXPECT_EQ(messages(), (std::vector<test::HeldMessage>{{MSG_W, 334, "PERMUTATION", 0}}));
}

TEST_F(DirargsTest, Elemental) {
    directive("CZD$R ELMNTL(F, G)");
    const int f = symbol("F");
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_EQ(SYM.St[f], 9);
    ASSERT_EQ(DARG.ELMCNT, 2);
    EXPECT_EQ(DARG.ELMFUN[1], f);
    EXPECT_EQ(DARG.ELMFUN[2], symbol("G"));
    EXPECT_EQ(STMT.NT, 0);  // the statement buffer is left empty
    directive("CZD$R ELMNTL()");
    // An empty list adds nothing and does not clear the two functions entered before.
    EXPECT_EQ(DARG.ELMCNT, 2);
}

TEST_F(DirargsTest, FullElementalList) {
    std::string list;
    for (int k = 1; k <= ELMFUN_MAX + 1; ++k) list += (k > 1 ? "," : "") + std::string("F") + std::to_string(k);
    // Must hold the longest list plus its end mark, so a larger ELMFUN_MAX may need a larger
    // array.
    Cell cells[600];
    int n = 0;
    for (char c : list) cells[n++] = cellOf(c);
    cells[n++] = EOS_MARK;
    EVFUNC(3, cells, n);
    EXPECT_EQ(DARG.ELMCNT, ELMFUN_MAX);
    EXPECT_EQ(messages(), (std::vector<test::HeldMessage>{{MSG_T, 77, "VFUNC", 0}}));
}

struct UnrollCase {
    const char* line;
    int message;  // 0: accepted
    int factor;   // UNROLLN after it
};

TEST_F(DirargsTest, UnrollArguments) {
    // NP is made a named constant of value 8 by hand, while NV stays a plain symbol; that is why
    // only NP is accepted as a factor.
    const int n = symbol("NP");
    SYM.Kd[n] = KCPARM;
    SYM.Intvl[n] = ECINT(8);
    symbol("NV");
    const UnrollCase cases[] = {
        {"CZD$ UNROLL(4)", 0, 4},     {"CZD$ UNROLL(0)", 0, 0},      {"CZD$ UNROLL(64)", 0, 64},
        {"CZD$ UNROLL(NP)", 0, 8},    {"CZD$LUNROLL(65)", 271, 9999}, {"CZD$ UNROLL(-1)", 270, 9999},
        {"CZD$ UNROLL(2.5)", 270, 9999}, {"CZD$ UNROLL(NV)", 270, 9999}, {"CZD$ UNROLL(4", 68, 9999},
        {"CZD$ UNROLL4", 58, 9999},
    };
    for (const UnrollCase& c : cases) {
        MSG.NMSG = 0;
        // No accepted case yields 9999, so finding it afterwards proves the factor was not
        // written. The limit lies between 64, accepted, and 65, refused with 271.
        OPT.UNROLLN = 9999;
        OPT.UNROLLDIR = OPT.UNROLLDIR_L = false;
        directive(c.line);
        EXPECT_EQ(messageNumbers(), c.message == 0 ? std::vector<int>{} : std::vector<int>{c.message}) << c.line;
        EXPECT_EQ(OPT.UNROLLN, c.factor) << c.line;
        // A refused argument changes no UNROLL word.
        EXPECT_EQ(OPT.UNROLLDIR_L, c.message == 0) << c.line;
        EXPECT_EQ(OPT.UNROLLDIR, c.message == 0) << c.line;
    }
}

TEST_F(DirargsTest, UnrollScopes) {
    directive("CZD$R UNROLL(6)");
    EXPECT_EQ(OPT.UNROLLN_U, 6);
    EXPECT_EQ(OPT.UNROLLN_R, 6);
    EXPECT_EQ(OPT.UNROLLN_G, 4);
    EXPECT_TRUE(OPT.UNROLLDIR_U);
    EXPECT_FALSE(OPT.UNROLLDIR_L);
    directive("CZD$G UNROLL(3)");
    EXPECT_EQ(OPT.UNROLLN_G, 3);
    EXPECT_TRUE(OPT.UNROLLDIR_G);
    EXPECT_TRUE(OPT.UNROLLDIR_GS);
    // Plain UNROLL takes the unit's factor.
    directive("CZD$ UNROLL");
    // The factor is the 3 of the later global line, not the 6 of the earlier routine line.
    EXPECT_EQ(OPT.UNROLLN, 3);
    EXPECT_TRUE(OPT.UNROLLDIR_L);
    // The argument of the NO form is not taken: the flag goes off and the factor stays 3.
    directive("CZD$G NOUNROLL(5)");
    EXPECT_FALSE(OPT.UNROLLDIR_G);
    EXPECT_EQ(OPT.UNROLLN_G, 3);
}

}  // namespace
}  // namespace zolt
