// INTERFACE blocks read from source units: the interface table, the XIL of
// a block, the messages of bad blocks, operators and their merging, and
// the ambiguity check of generic specifics.
#include "parser/interface.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/xil.h"
#include "core/tokens.h"
#include "parser/access.h"
#include "core/iftab.h"
#include "parser/intfchk.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "parser/unit_fixture.h"
#include "support/statement.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Tests read a whole source unit: parse runs the declaration part up to the INTERFACE statement,
// and F90INTER takes over from there.
class Interface : public test::UnitTest {
protected:
    // Reads the unit's declaration part and the INTERFACE block it stops
    // at; the block's status.
    int block(const std::string& source, const std::vector<std::string>& options = {}) {
        parse(source, options);
        // F90INTER works on the statement now in STMT, so the parse must have stopped at the
        // INTERFACE and not before or beyond it.
        EXPECT_EQ(std::string(STMT.keyword, 9), "INTERFACE");
        return F90INTER();
    }
    // The opcodes from the first XBINTF on.
    static std::vector<int> blockOpcodes() {
        // Entries of the surrounding unit that come before the first block are dropped; what
        // follows the block stays in.
        std::vector<int> out;
        bool in = false;
        for (int e : test::xilWalk()) {
            in = in || XIL.OPR[e] == XBINTF;
            if (in) out.push_back(XIL.OPR[e]);
        }
        return out;
    }
};

// Status -4 is a block that was reported and skipped, -6 one after which reading cannot go on, as
// when the input ends inside it. The name becomes part of the test's name, so it must be unique
// and free of blanks.
struct BadBlock {
    const char* name;
    const char* source;
    int status;
    int message;
};

class BadBlocks : public Interface, public ::testing::WithParamInterface<BadBlock> {};

// Whatever is wrong with a block, it must draw its message once and leave the parser ready for the
// host's next statement.
TEST_P(BadBlocks, ReportedAndSkipped) {
    const BadBlock& c = GetParam();
    EXPECT_EQ(block(c.source), c.status);
    EXPECT_EQ(count(c.message), 1) << ::testing::PrintToString(messages());
    // A skipped block leaves its END INTERFACE as the current statement. This is not asked after
    // message 449, which concerns the INTERFACE statement itself, nor after -6.
    if (c.status == -4 && c.message != 449) {
        EXPECT_EQ(std::string(STMT.keyword, 12), "ENDINTERFACE");
    }
    EXPECT_FALSE(PSCOPE.INTFBODY);
    // The END of an interface body must not count as the end of the host unit.
    EXPECT_FALSE(RUN.ENDUNIT);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BadBlocks,
    ::testing::Values(
        BadBlock{"AssignmentWithFunction",
                 "SUBROUTINE S\nINTERFACE ASSIGNMENT(=)\nFUNCTION F(A, B)\nREAL A, B\nEND FUNCTION\n"
                 "END INTERFACE\nEND\n",
                 -4, 452},
        BadBlock{"OperatorWithSubroutine",
                 "SUBROUTINE S\nINTERFACE OPERATOR(*)\nSUBROUTINE F(A, B)\nEND\nEND INTERFACE\nEND\n", -4, 452},
        BadBlock{"OperatorEquals", "SUBROUTINE S\nINTERFACE OPERATOR(=)\nEND INTERFACE\nEND\n", -4, 449},
        BadBlock{"OperatorWithoutDots", "SUBROUTINE S\nINTERFACE OPERATOR(ABC)\nEND INTERFACE\nEND\n", -4, 449},
        BadBlock{"TwoNames", "SUBROUTINE S\nINTERFACE A, B\nEND INTERFACE\nEND\n", -4, 449},
        BadBlock{"ExecutableStatementInBody",
                 "SUBROUTINE S\nINTERFACE\nSUBROUTINE B(X)\nX = 1\nEND\nEND INTERFACE\nEND\n", -4, 450},
        BadBlock{"MixedKinds",
                 "SUBROUTINE S\nINTERFACE G\nSUBROUTINE A(X)\nEND\nFUNCTION B(X)\nEND\nEND INTERFACE\nEND\n", -4,
                 453},
        BadBlock{"ThreeOperands",
                 "SUBROUTINE S\nINTERFACE OPERATOR(.X.)\nFUNCTION F(A, B, C)\nEND\nEND INTERFACE\nEND\n", -4, 454},
        BadBlock{"EndNamesAnother",
                 "SUBROUTINE S\nINTERFACE\nSUBROUTINE A(X)\nEND SUBROUTINE Q\nEND INTERFACE\nEND\n", -4, 440},
        BadBlock{"EndOfKindNotTheBody",
                 "SUBROUTINE S\nINTERFACE\nSUBROUTINE A(X)\nEND FUNCTION\nEND INTERFACE\nEND\n", -4, 440},
        BadBlock{"BadResult",
                 "SUBROUTINE S\nINTERFACE\nFUNCTION A(X) RESLT(Y)\nEND\nEND INTERFACE\nEND\n", -4, 90},
        BadBlock{"ModuleProcedureOutsideModule",
                 "SUBROUTINE S\nINTERFACE G\nMODULE PROCEDURE P\nEND INTERFACE\nEND\n", -4, 450},
        BadBlock{"ModuleProcedureWithoutGeneric",
                 "MODULE M\nINTERFACE\nMODULE PROCEDURE P\nEND INTERFACE\nEND\n", -4, 450},
        BadBlock{"TrailingComma", "MODULE M\nINTERFACE G\nMODULE PROCEDURE P,\nEND INTERFACE\nEND\n", -4, 450},
        BadBlock{"Ambiguous",
                 "SUBROUTINE S\nINTERFACE G\nSUBROUTINE A(X)\nEND\nSUBROUTINE B(Y)\nEND\nEND INTERFACE\nEND\n", -4,
                 455},
        BadBlock{"InputEndsInBlock", "SUBROUTINE S\nINTERFACE\nSUBROUTINE A(X)\n", -6, 79}),
    [](const ::testing::TestParamInfo<BadBlock>& info) { return std::string(info.param.name); });

// Follows a sound generic block through the tables: the interface entry, the two specifics, their
// dummies and the entries on the list.
TEST_F(Interface, GenericBlockEntersItsBodies) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE TWICE\nREAL FUNCTION TWR(X)\nREAL X\nEND FUNCTION TWR\n"
                    "INTEGER FUNCTION TWI(K)\nINTEGER K\nEND\nEND INTERFACE\nEND\n"),
              0);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    EXPECT_EQ(std::string(STMT.keyword, 12), "ENDINTERFACE");
    ASSERT_EQ(IFTAB.count, 1);
    const int g = sym("TWICE"), r = sym("TWR"), i = sym("TWI");
    EXPECT_EQ(IFTAB.Type[1], IF_GENERIC);
    // For a generic block Ptr is the symbol of the generic name, and Lst leads to the specifics in
    // source order.
    EXPECT_EQ(IFTAB.Ptr[1], g);
    EXPECT_EQ(list(IFTAB.Lst[1]), (std::vector<int>{r, i}));
    EXPECT_TRUE(symBit(1, g, BS1GENRC));
    EXPECT_EQ(SYM.Kd[r], KFUNC);
    EXPECT_EQ(SYM.Ty[r], TREAL);
    EXPECT_EQ(SYM.Ty[i], TINT);
    // Storage class 7 marks the symbol that holds the function's result; without a RESULT clause
    // that is the function itself.
    EXPECT_EQ(SYM.St[r], 7);
    EXPECT_EQ(SYM.Args[r], 1);
    EXPECT_TRUE(symBit(4, r, BS4HASBODY));
    // The dummies are reached through the function's list, because their names can no longer be
    // looked up once the block is closed.
    const std::vector<int> dummies = list(SYM.Ptkd[i]);
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_EQ(SYM.Ty[dummies[0]], TINT);
    EXPECT_EQ(SYM.St[dummies[0]], 4);
    EXPECT_TRUE(symBit(3, dummies[0], BS3INTFC));
    // Each body gives four entries, from XPROCD to XEPROC, and the block adds one at either end:
    // ten in all.
    EXPECT_EQ(blockOpcodes(), (std::vector<int>{XBINTF, XPROCD, XBDECL, XDTYPE, XEPROC, XPROCD, XBDECL, XDTYPE,
                                                XEPROC, XEINTF}));
    // The body's dummies left the lookup; the specifics did not.
    EXPECT_EQ(sym("K"), 0);
    // Lookup is back in the host's own scope.
    EXPECT_EQ(SYM.CURBLK, 0);
    EXPECT_FALSE(PSCOPE.INTFBODY);
}

// The specifics share the argument count and even the dummy name; the differing types are enough
// to tell the calls apart.
TEST_F(Interface, RealAgainstIntegerIsNotAmbiguous) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE G\nSUBROUTINE A(X)\nREAL X\nEND\nSUBROUTINE B(X)\nINTEGER X\nEND\n"
                    "END INTERFACE\nEND\n"),
              0);
    EXPECT_EQ(count(455), 0);
}

// A second block of the same generic name extends the existing entry, and its specifics go in
// front of the older ones.
TEST_F(Interface, TwoBlocksShareTheEntryNewestFirst) {
    parse("SUBROUTINE S\nINTERFACE G\nSUBROUTINE A(X)\nREAL X\nEND\nEND INTERFACE\n"
          "INTERFACE G\nSUBROUTINE B(X)\nINTEGER X\nEND\nEND INTERFACE\nEND\n");
    ASSERT_EQ(F90INTER(), 0);
    // Reads on from the first block's end to the next INTERFACE statement, which F90INTER needs as
    // its current statement.
    DCLPSR(2);
    ASSERT_EQ(std::string(STMT.keyword, 9), "INTERFACE");
    ASSERT_EQ(F90INTER(), 0);
    ASSERT_EQ(IFTAB.count, 1);
    EXPECT_EQ(list(IFTAB.Lst[1]), (std::vector<int>{sym("B"), sym("A")}));
}

// The same sign stands for two operators. The number of dummies decides: one gives NUPLUS, two
// give NPLUS, so the blocks are not merged.
TEST_F(Interface, UnaryAndBinaryPlusGetEntriesOfTheirOwn) {
    parse("SUBROUTINE S\nINTERFACE OPERATOR(+)\nFUNCTION U(A)\nREAL, INTENT(IN) :: A\nEND\nEND INTERFACE\n"
          "INTERFACE OPERATOR(+)\nFUNCTION B(A, C)\nREAL, INTENT(IN) :: A, C\nEND\nEND INTERFACE\nEND\n");
    ASSERT_EQ(F90INTER(), 0);
    DCLPSR(2);
    ASSERT_EQ(F90INTER(), 0);
    ASSERT_EQ(IFTAB.count, 2);
    EXPECT_EQ(IFTAB.Ptr[1], NUPLUS);
    EXPECT_EQ(IFTAB.Ptr[2], NPLUS);
    EXPECT_EQ(count(456), 0);
    // The XBINTF of the first block carries the unary form.
    for (int e : test::xilWalk())
        if (XIL.OPR[e] == XBINTF) {
            // The entry follows the form found in the body, although the INTERFACE statement shows
            // just a plus sign.
            EXPECT_EQ(XIL.P1[e], NUPLUS);
            break;
        }
}

// A wrong intent is reported but does not spoil the block, so the status stays 0.
TEST_F(Interface, OperandsWithoutIntentIn) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE ASSIGNMENT(=)\nSUBROUTINE SET(A, B)\nREAL, INTENT(IN) :: A\n"
                    "REAL, INTENT(IN) :: B\nEND\nEND INTERFACE\nEND\n"),
              0);
    EXPECT_EQ(count(456), 1);  // the first operand of an assignment is INTENT(OUT)
}

// An operator of the user's own becomes a symbol, entered with its dots, that records the number
// of operands.
TEST_F(Interface, DefinedOperator) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE OPERATOR(.CROSS.)\nFUNCTION CR(A, B)\nREAL, INTENT(IN) :: A, B\n"
                    "END\nEND INTERFACE\nEND\n"),
              0);
    const int op = sym(".CROSS.");
    ASSERT_GT(op, 0);
    EXPECT_EQ(SYM.Kd[op], KDEFOP);
    EXPECT_EQ(SYM.Args[op], 2);
    EXPECT_EQ(IFTAB.Type[1], IF_USEROP);
    EXPECT_EQ(IFTAB.Ptr[1], op);
}

// A missing dummy list is accepted and counts as zero arguments.
TEST_F(Interface, FunctionWithoutParenthesesHasNoDummies) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE\nFUNCTION F\nEND\nEND INTERFACE\nEND\n"), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(SYM.Args[sym("F")], 0);
    // A block without a name or operator is a plain one.
    EXPECT_EQ(IFTAB.Type[1], IF_PLAIN);
}

// With a RESULT clause the roles are split: F stays the function, and the variable R holds the
// value and takes the type.
TEST_F(Interface, ResultVariable) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE\nINTEGER FUNCTION F(X) RESULT(R)\nEND\nEND INTERFACE\nEND\n"), 0);
    const int f = sym("F");
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_EQ(SYM.St[f], 1);
    // Equv leads from the function to its result variable; 0 would mean that there is none.
    const int r = SYM.Equv[f];
    ASSERT_GT(r, 0);
    EXPECT_EQ(SYM.St[r], 7);
    EXPECT_EQ(SYM.Ty[r], TINT);
}

// F is a dummy of SOLVE, described by a block inside SOLVE's body, so the reader must come back to
// the outer body afterwards.
TEST_F(Interface, NestedBlockForADummyProcedure) {
    EXPECT_EQ(block("SUBROUTINE S\nINTERFACE\nSUBROUTINE SOLVE(F, X)\nREAL X\nINTERFACE\nREAL FUNCTION F(T)\n"
                    "REAL T\nEND FUNCTION\nEND INTERFACE\nEND SUBROUTINE\nEND INTERFACE\nEND\n"),
              0);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    // The inner block lies between the declaration of X and the XEPROC of SOLVE, complete with its
    // own begin and end.
    EXPECT_EQ(blockOpcodes(), (std::vector<int>{XBINTF, XPROCD, XBDECL, XDTYPE, XBINTF, XPROCD, XBDECL, XDTYPE,
                                                XEPROC, XEINTF, XEPROC, XEINTF}));
    EXPECT_EQ(SYM.Args[sym("SOLVE")], 2);
    // The outer and the inner block have an entry each.
    EXPECT_EQ(IFTAB.count, 2);
}

TEST_F(Interface, PrivateModuleDefault) {
    EXPECT_EQ(block("MODULE M\nPRIVATE\nINTERFACE G\nMODULE PROCEDURE A, B\nEND INTERFACE\nEND\n"), 0);
    ASSERT_EQ(IFTAB.count, 1);
    // A private entry records the unit that owns it.
    EXPECT_EQ(IFTAB.Private[1], PSCOPE.CURUNIT);
    // The entry is found while its owner is the current unit.
    EXPECT_EQ(F90XTFND(IF_GENERIC, IFTAB.Ptr[1]), 1);
    const int unit = PSCOPE.CURUNIT;
    // Any other symbol would serve as a foreign unit; from there the private entry must stay
    // hidden. The true unit is put back afterwards.
    PSCOPE.CURUNIT = sym("A");
    EXPECT_EQ(F90XTFND(IF_GENERIC, IFTAB.Ptr[1]), 0);
    PSCOPE.CURUNIT = unit;
    EXPECT_TRUE(symBit(1, sym("A"), BS1MODPR));
    // The MODULE PROCEDURE statement makes one entry for both names and opens no body.
    EXPECT_EQ(blockOpcodes(), (std::vector<int>{XBINTF, XECHO, XEINTF}));
}

// The first overflow is reported and later ones are silent, yet both return -6.
TEST_F(Interface, TableFullOnceThenFatal) {
    parse("SUBROUTINE S\nINTERFACE\nEND INTERFACE\nINTERFACE\nEND INTERFACE\nEND\n");
    // Filled by setting the count, which leaves the entries themselves untouched.
    IFTAB.count = IFTAB_MAX;
    EXPECT_EQ(F90INTER(), -6);
    EXPECT_EQ(count(579), 1);
    // The count now holds a special value instead of a number of entries; it is what tells the
    // next block that the message was already given.
    EXPECT_EQ(IFTAB.count, IFTAB_OVERFLOWED);
    // Cleared by hand so that the test can read on to the second block.
    RUN.ABANDON = false;
    DCLPSR(2);
    EXPECT_EQ(F90INTER(), -6);
    EXPECT_EQ(count(579), 1);
}

// Nests one block more than INTF_DEPTH_MAX, each inside the body of the one before.
TEST_F(Interface, DepthIsChecked) {
    std::string source = "SUBROUTINE S\n";
    // The bodies are B0, B1 and so on; they need no ends, as reading stops at the level that is
    // too deep.
    for (int d = 0; d < INTF_DEPTH_MAX + 1; ++d) source += "INTERFACE\nSUBROUTINE B" + std::to_string(d) + "(X)\n";
    source += "END\nEND\n";
    EXPECT_EQ(block(source), -6);
    EXPECT_TRUE(test::held(11, "INTERFACE depth"));
}

// The procedures of one block are collected before they are entered, and the collection has a
// limit.
TEST_F(Interface, ProcedureListIsChecked) {
    std::string source = "MODULE M\nINTERFACE G\n";
    // 76 statements of ten names give 760 procedures; the names are spread over several statements
    // to keep the lines short.
    for (int s = 0; s < 76; ++s) {
        source += "MODULE PROCEDURE ";
        // No name repeats: statement 2 and position 3 give P23.
        for (int k = 0; k < 10; ++k) source += (k ? ",P" : "P") + std::to_string(s * 10 + k);
        source += "\n";
    }
    source += "END INTERFACE\nEND\n";
    EXPECT_EQ(block(source), -6);
    EXPECT_TRUE(test::held(11, "INTERFACE proced"));
}

// ---- Operators.

struct OpCase {
    const char* text;
    int token;  // -1: a defined operator
};

// Calls F90INTOP on the text between the parentheses, without reading a unit.
class Operators : public Interface, public ::testing::WithParamInterface<OpCase> {};

TEST_P(Operators, Classified) {
    // A text that is no operator may draw a message, which is held instead of put out.
    test::holdMessages();
    const OpCase& c = GetParam();
    test::putStatement(std::string("INTERFACEOPERATOR(") + c.text + ")");
    // INTERFACE, OPERATOR and the parenthesis fill cells 1 to 18, so the operator starts at 19.
    const int t = F90INTOP(19);
    if (c.token == -1) {
        // A defined operator comes back as its symbol number with a minus sign; intrinsic ones are
        // positive tokens, and 0 means no operator.
        ASSERT_LT(t, 0);
        EXPECT_EQ(symName(-t), c.text);
    } else {
        // Two spellings of one operator give the same token, as "/=" and ".NE." both give NNE.
        EXPECT_EQ(t, c.token);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Operators,
                         ::testing::Values(OpCase{"*", NTIMES}, OpCase{"**", NEXPON}, OpCase{"//", NCNCAT},
                                           OpCase{"/=", NNE}, OpCase{".NE.", NNE}, OpCase{".NEQV.", NNEQV},
                                           OpCase{"+", NPLUS}, OpCase{"=", 0}, OpCase{"ABC", 0},
                                           OpCase{"<>", 0}, OpCase{".X.", -1}, OpCase{".CROSS.", -1}));

// .TRUE. has the dotted shape of a defined operator but is a logical constant, so it is refused
// with message 655.
TEST_F(Interface, TrueIsNoOperator) {
    test::holdMessages();
    test::putStatement("INTERFACEOPERATOR(.TRUE.)");
    EXPECT_EQ(F90INTOP(19), 0);
    EXPECT_EQ(count(655), 1);
    // Without the closing parenthesis the sign is not accepted either.
    test::putStatement("INTERFACEOPERATOR(+");
    EXPECT_EQ(F90INTOP(19), 0);
}

// F90INFRS settles what a block could not: how many arguments a module procedure has is not known
// when its name is listed.
TEST_F(Interface, PlusEntriesMergedAndSettled) {
    block("MODULE M\nINTERFACE OPERATOR(-)\nMODULE PROCEDURE NEG\nEND INTERFACE\nEND\n");
    const int neg = sym("NEG");
    // One argument makes the minus unary, which turns the entry's NMINUS into NUMNUS.
    SYM.Args[neg] = 1;
    // A second entry of the same form, as a later block leaves it.
    const int second = ++IFTAB.count;
    IFTAB.Type[second] = IF_OPERATOR;
    IFTAB.Ptr[second] = NMINUS;
    // The module's own symbol merely serves as a second specific here.
    const int other = sym("M");
    // Lists are passed from index 1, so cell 0 is filler.
    int tok[2] = {0, NIDENT}, pnt[2] = {0, other};
    IFTAB.Lst[second] = SFTADD(1, tok, pnt);
    SYM.Args[other] = 1;
    EXPECT_EQ(F90INFRS(), 0);
    EXPECT_EQ(IFTAB.Ptr[1], NUMNUS);
    // The merged entry keeps its place in the table, marked by type -1 and with its list gone, so
    // the entries behind it need not move.
    EXPECT_EQ(IFTAB.Type[second], -1);
    EXPECT_EQ(IFTAB.Lst[second], 0);
    // The second entry's specifics are added behind those of the first.
    EXPECT_EQ(list(IFTAB.Lst[1]), (std::vector<int>{neg, other}));
}

// ---- Ambiguity of specifics, on hand-made procedures.

class Ambiguity : public test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        test::holdMessages();
        // The procedures below put their dummy lists into this table, so it is started before any
        // is made.
        sftbUnitStart();
    }
    // Makes a subroutine with the given dummies; a 0 in the list stands for an alternate return,
    // which has no symbol.
    static int procedure(const std::string& name, const std::vector<int>& dummies) {
        const int p = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        std::vector<int> tok{0}, pnt{0};
        for (int d : dummies) {
            tok.push_back(d > 0 ? NIDENT : TK_ALTRET);
            pnt.push_back(d > 0 ? d : 0);
        }
        SYM.Kd[p] = KSUB;
        SYM.Args[p] = static_cast<std::int16_t>(dummies.size());
        // A procedure without dummies has no list, shown by 0.
        SYM.Ptkd[p] = dummies.empty() ? 0 : static_cast<std::int16_t>(SFTADD(static_cast<int>(dummies.size()),
                                                                             tok.data(), pnt.data()));
        return p;
    }
    // Makes a dummy; a rank above 0 makes it an array.
    static int dummy(const std::string& name, int type, int rank = 0) {
        const int d = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Ty[d] = static_cast<std::int16_t>(type);
        if (rank > 0) {
            SYM.Kd[d] = KARRAY;
            const int a = ADTAB.next;
            // Takes one cell for the head and one for each dimension; just the rank is filled in,
            // which is what the pairs below differ in.
            ADTAB.next += rank + 1;
            NDIM(a) = rank;
            SYM.Ptkd[d] = static_cast<std::int16_t>(a);
        }
        return d;
    }
};

TEST_F(Ambiguity, Pairs) {
    const int x = dummy("X", TREAL), y = dummy("Y", TREAL), k = dummy("K", TINT);
    const int v = dummy("V", TREAL, 1), w = dummy("W", TREAL, 2);
    // The dummies differ in name alone, so no call could choose between them: -1.
    int a[] = {procedure("A", {x}), procedure("B", {y})};
    EXPECT_EQ(F90CHKXF(a, 2), -1);
    int b[] = {procedure("C", {x}), procedure("D", {k})};
    EXPECT_EQ(F90CHKXF(b, 2), 0);
    // Two procedures without arguments cannot be told apart either.
    int c[] = {procedure("E", {}), procedure("F", {})};
    EXPECT_EQ(F90CHKXF(c, 2), -1);
    // Both are real; the ranks 1 and 2 make the difference.
    int d[] = {procedure("G", {v}), procedure("H", {w})};
    EXPECT_EQ(F90CHKXF(d, 2), 0);
    // The same procedure listed twice is not in conflict with itself.
    int e[] = {a[0], a[0]};
    EXPECT_EQ(F90CHKXF(e, 2), 0);
    int f[] = {procedure("P", {x, 0}), procedure("Q", {y, 0, k})};
    EXPECT_EQ(F90CHKXF(f, 2), 0);  // other argument counts
    int g[] = {procedure("R", {0, x}), procedure("T", {0, k})};
    EXPECT_EQ(F90CHKXF(g, 2), 0);  // alternate returns passed over
    // One message for each of the two ambiguous pairs, A with B and E with F.
    EXPECT_EQ(count(455), 2);
}

}  // namespace
}  // namespace zolt
