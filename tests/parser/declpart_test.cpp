// The declaration-part driver on small units: headings, declaration
// marks, leading statements, ENTRY, UNION and MAP, EQUIVALENCE, SAVE,
// EXTERNAL, INTRINSIC, VOLATILE, PUBLIC and PRIVATE, DATA and statement
// functions, read from a source file as the main program reads them.
#include "parser/dclpsr.h"

#include <string>
#include <vector>

#include "core/listing.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "support/scratch_dir.h"
#include "source/srcread.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/cells.h"
#include "core/dotb.h"
#include "core/stmtbuf.h"
#include "parser/declmarks.h"
#include "parser/entry.h"
#include "parser/parse.h"
#include "parser/selectcase.h"
#include "core/iftab.h"
#include "core/scope.h"
#include "core/unitflags.h"
#include "support/tables.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

using test::DeclPart;

// A small unit and the complete list of opcodes it must leave, in list order.
struct MarkCase {
    const char* name;
    const char* source;
    std::vector<int> opcodes;
};

class Marks : public DeclPart, public ::testing::WithParamInterface<MarkCase> {};

// The lists are compared as a whole: an extra, missing or misplaced entry fails the case.
TEST_P(Marks, PlacedInOrder) {
    parse(GetParam().source);
    EXPECT_EQ(test::xilOpcodes(), GetParam().opcodes);
}

// XDECLR and XNDDCL appear even when nothing is declared. A leading IMPLICIT goes between XBDECL
// and XDECLR, while type statements follow XDECLR. The executable statement that ends the
// declarations, such as X = 1 or the DO, leaves no entry, because the parser stops before handling
// it.
INSTANTIATE_TEST_SUITE_P(
    Units, Marks,
    ::testing::Values(
        MarkCase{"SubroutineWithDeclaration", "SUBROUTINE S(A)\nINTEGER A\nA = 1\nEND\n",
                 {XNOOP, XPROCD, XBDECL, XDECLR, XDTYPE, XNDDCL}},
        MarkCase{"LeadingImplicitBeforeTheMark", "PROGRAM P\nIMPLICIT NONE\nINTEGER K\nEND\n",
                 {XNOOP, XPROCD, XBDECL, XIMPLC, XDECLR, XDTYPE, XNDDCL}},
        MarkCase{"EmptyUnitStillEndsItsDeclarations", "SUBROUTINE S\nEND\n", {XNOOP, XPROCD, XDECLR, XNDDCL}},
        MarkCase{"MainWithoutHeading", "X = 1\nEND\n", {XNOOP, XPROCD, XBDECL, XDECLR, XNDDCL}},
        MarkCase{"TypeStatementFirst", "INTEGER FUNCTIONA(10)\nEND\n",
                 {XNOOP, XPROCD, XBDECL, XDECLR, XDTYPE, XNDDCL}},
        MarkCase{"DoStatementEndsTheDeclarations", "PROGRAM P\nREAL X\nDO 10 I = 1, 2\n10 CONTINUE\nEND\n",
                 {XNOOP, XPROCD, XBDECL, XDECLR, XDTYPE, XNDDCL}},
        MarkCase{"UnionAndMap", "PROGRAM P\nUNION\nMAP\nEND MAP\nEND UNION\nEND\n",
                 {XNOOP, XPROCD, XBDECL, XDECLR, XBUNIO, XBMAP, XEMAP, XEUNIO, XNDDCL}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Whatever starts the unit, an XPROCD entry must exist, and its P1 and one bit tell how the unit
// began.
TEST_F(DeclPart, EveryUnitGetsItsProcd) {
    struct Case {
        const char* source;
        int p1;  // -1: the symbol MAIN
        // Also true when a heading was written but refused, as with PROGRAM without a name or
        // FUNCTION F without an argument list.
        bool withoutHeading;
    };
    const Case cases[] = {
        {"X = 1.0\nEND\n", -1, true},
        {"INTEGER N\nEND\n", 0, true},
        {"INTEGER FUNCTIONA(10)\nEND\n", 0, true},
        {"PROGRAM\nEND\n", -1, true},           // heading refused: a main program
        {"FUNCTION F\nF = 1.0\nEND\n", -1, true},
        {"BLOCK DATA\nEND\n", 0, false},
    };
    for (const Case& c : cases) {
        parse(c.source);
        const int e = first(XPROCD);
        ASSERT_GT(e, 0) << c.source;
        // The symbol number of MAIN is known only after the parse, which is why the table holds -1
        // in its place.
        EXPECT_EQ(XIL.P1[e], c.p1 < 0 ? sym("MAIN") : c.p1) << c.source;
        EXPECT_EQ(bitOn(XIL.BITS2[e], 26), c.withoutHeading) << c.source;
    }
    // These two checks read the state left by the last case of the table, so the BLOCK DATA case
    // has to stay last.
    EXPECT_EQ(PSCOPE.CURUNIT, 1);  // the unnamed BLOCK DATA
    EXPECT_TRUE(PUF.BLKDATA);
}

// The program name is not in the source: MAIN has to be entered as a symbol and made the current
// unit, just as a written name would be.
TEST_F(DeclPart, MainWithoutHeadingIsNamedMain) {
    parse("X = 1.0\nEND\n");
    const int main = sym("MAIN");
    ASSERT_GT(main, 0);
    EXPECT_EQ(PSCOPE.CURUNIT, main);
    EXPECT_EQ(SYM.Kd[main], KPROG);
    EXPECT_TRUE(symBit(1, main, BS1INTRN));
    EXPECT_EQ(LST.UNITNAME, "MAIN    ");
    EXPECT_EQ(terminal(), std::vector<std::string>{"   main program "});
    EXPECT_TRUE(messages().empty());
}

// The alternate return is not counted as an argument: S(A, *, B) has two, and a bit on S records
// the asterisk. The token string of the XPROCD entry still keeps it as NTIMES, while the list hung
// on the symbol holds only A and B.
TEST_F(DeclPart, SubroutineHeading) {
    parse("SUBROUTINE S(A, *, B)\nEND\n");
    const int s = sym("S");
    EXPECT_EQ(SYM.Kd[s], KSUB);
    EXPECT_EQ(SYM.Args[s], 2);
    EXPECT_TRUE(symBit(5, s, BS5TY2LT));
    EXPECT_EQ(SYM.St[sym("A")], 4);
    EXPECT_EQ(SYM.St[sym("B")], 4);
    const int e = first(XPROCD);
    EXPECT_EQ(test::exprTokens(XIL.P2[e]),
              (test::TokPairs{NIDENT, sym("A"), NCOMMA, 0, NTIMES, 0, NCOMMA, 0, NIDENT, sym("B")}));
    int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
    SFTGET(SYM.Ptkd[s], tok, pnt, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pnt[1], sym("A"));
    EXPECT_EQ(pnt[2], sym("B"));
}

// A faulty dummy list costs one message but not the unit: the entry is still made, so later
// statements have a unit to belong to. Empty parentheses are no fault and leave P2 zero, as no
// token string is needed.
TEST_F(DeclPart, BadDummyListStillMakesTheHeading) {
    parse("SUBROUTINE S(A+B)\nEND\n");
    EXPECT_EQ(count(68), 1);
    EXPECT_GT(first(XPROCD), 0);
    parse("SUBROUTINE S()\nEND\n");
    EXPECT_EQ(XIL.P2[first(XPROCD)], 0);
    EXPECT_TRUE(messages().empty());
}

// The prefix is held in PRS.RECURS until the heading is reached and must be cleared there, or it
// would mark the next unit too. A type between the prefix and FUNCTION must not lose it.
TEST_F(DeclPart, RecursiveFlagIsConsumed) {
    parse("RECURSIVE SUBROUTINE R\nEND\n");
    EXPECT_TRUE(symBit(1, sym("R"), BS1RECUR));
    EXPECT_FALSE(PRS.RECURS);
    parse("RECURSIVE INTEGER FUNCTION F(X)\nEND\n");
    EXPECT_TRUE(symBit(1, sym("F"), BS1RECUR));
    EXPECT_EQ(SYM.Ty[sym("F")], TINT);
}

TEST_F(DeclPart, FunctionHeadings) {
    parse("FUNCTION F(X, Y)\nEND\n");
    const int f = sym("F");
    EXPECT_EQ(PSCOPE.CURUNIT, f);
    EXPECT_EQ(SYM.St[f], 7);
    EXPECT_TRUE(symBit(2, f, BS2UNTYP));
    EXPECT_EQ(SYM.Args[f], 2);
    EXPECT_EQ(SYM.St[sym("X")], 4);
    // Unlike the subroutine's string, the function's argument string ends with an NEOL token, so
    // code that walks both must cope with either ending.
    EXPECT_EQ(test::exprTokens(XIL.P2[first(XPROCD)]),
              (test::TokPairs{NIDENT, sym("X"), NCOMMA, 0, NIDENT, sym("Y"), NEOL, 0}));

    struct Suffix {
        const char* heading;
        int type;
    };
    // A length behind the function name changes the type given in front: REAL with *8 becomes
    // TDBLPR and LOGICAL with *2 becomes THALF. INTEGER with *8 stays TINT, and COMPLEX with *8
    // stays TCMPLX.
    for (const Suffix& c : {Suffix{"REAL FUNCTION G*8(A)", TDBLPR}, Suffix{"COMPLEX FUNCTION G*16(A)", TDBLCX},
                            Suffix{"LOGICAL FUNCTION G*2(A)", THALF}, Suffix{"INTEGER FUNCTION G*8(A)", TINT},
                            Suffix{"COMPLEX FUNCTION G*8(A)", TCMPLX}}) {
        parse(std::string(c.heading) + "\nEND\n");
        EXPECT_EQ(SYM.Ty[sym("G")], c.type) << c.heading;
    }
}

// With RESULT the value belongs to R: F points to it through Equv, and R carries the type and the
// state 7 that F itself has in a function without RESULT. Naming the function as its own result
// gives message 668.
TEST_F(DeclPart, FunctionResult) {
    parse("REAL FUNCTION F(X) RESULT(R)\nEND\n");
    const int f = sym("F"), r = sym("R");
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_EQ(SYM.Equv[f], r);
    EXPECT_EQ(SYM.St[r], 7);
    EXPECT_EQ(SYM.Ty[r], TREAL);
    EXPECT_TRUE(symBit(5, r, BS5RESLT));
    EXPECT_EQ(count(668), 0);
    parse("FUNCTION F(X) RESULT(F)\nEND\n");
    EXPECT_EQ(count(668), 1);
}

// Unlike SUBROUTINE, FUNCTION needs its parentheses, even when there are no arguments.
TEST_F(DeclPart, FunctionWithoutArgumentList) {
    parse("FUNCTION F\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{90});
}

// An ENTRY in a function may leave out its list, although the heading may not. E therefore gives
// no message, and P3 of its entry is zero.
TEST_F(DeclPart, FunctionEntry) {
    parse("FUNCTION F(X)\nENTRY E\nENTRY G(Y)\nEND\n");
    const int e = sym("E");
    EXPECT_EQ(SYM.Kd[e], KUNITNAME);
    EXPECT_EQ(SYM.St[e], 7);
    EXPECT_TRUE(symBit(3, e, BS3FNNTR));
    EXPECT_EQ(SYM.St[sym("Y")], 4);
    EXPECT_TRUE(PRS.ENTRYSEEN);
    EXPECT_TRUE(messages().empty());
    const int x = first(XENTRY);
    EXPECT_EQ(XIL.P2[x], e);
    EXPECT_EQ(XIL.P3[x], 0);
}

// As in a heading, the asterisk sets a bit and is not counted, so T(B, *) has one argument.
TEST_F(DeclPart, SubroutineEntry) {
    parse("SUBROUTINE S(A)\nENTRY T(B, *)\nEND\n");
    const int t = sym("T");
    EXPECT_EQ(SYM.Kd[t], KUNITNAME);
    EXPECT_TRUE(symBit(1, t, BS1SBNTR));
    EXPECT_EQ(SYM.Args[t], 1);
    EXPECT_TRUE(symBit(5, t, BS5TY2LT));
}

// With the mode off, the ENTRY entries stay where they were read, ahead of XDECLR. With it on they
// move behind that mark in their old order, followed by an XNOOP.
TEST_F(DeclPart, EntryMovesBehindTheMarkToFortran90) {
    parse("FUNCTION F(X)\nENTRY E1\nENTRY E2\nINTEGER K\nEND\n", [] { OPT.OLDNEWMODE = false; });
    std::vector<int> plain;
    for (int e : test::xilWalk()) plain.push_back(XIL.OPR[e]);
    EXPECT_EQ(plain, (std::vector<int>{XNOOP, XPROCD, XBDECL, XENTRY, XENTRY, XDECLR, XDTYPE, XNDDCL}));

    parse("FUNCTION F(X)\nENTRY E1\nENTRY E2\nINTEGER K\nEND\n", [] { OPT.OLDNEWMODE = true; });
    std::vector<int> order;
    // Each ENTRY is shown as its negated symbol number, so the list proves the order of E1 and E2
    // and cannot confuse them with opcodes.
    for (int e : test::xilWalk())
        order.push_back(XIL.OPR[e] == XENTRY ? -XIL.P2[e] : XIL.OPR[e]);
    EXPECT_EQ(order, (std::vector<int>{XNOOP, XPROCD, XBDECL, XDECLR, -sym("E1"), -sym("E2"), XNOOP, XDTYPE,
                                        XNDDCL}));
}

// Order matters for some pairs: PARAMETER before IMPLICIT NONE is refused, the reverse is
// accepted. FORMAT gives 735 in a BLOCK DATA, 679 in a module and 127 when its label is missing.
// Each list is exact, so one fault must not set off further messages.
TEST_F(DeclPart, LeadingStatementMessages) {
    struct Case {
        const char* source;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"SUBROUTINE S\nIMPLICIT REAL (A-H)\nIMPLICIT NONE\nEND\n", {684}},
        {"SUBROUTINE S\nIMPLICIT NONE\nIMPLICIT REAL (A-H)\nEND\n", {684}},
        {"SUBROUTINE S\nPARAMETER (N = 1)\nIMPLICIT NONE\nEND\n", {684}},
        {"SUBROUTINE S\nIMPLICIT NONE\nPARAMETER (N = 1)\nEND\n", {}},
        {"PROGRAM P\nENTRY E\nEND\n", {740}},
        {"BLOCK DATA B\n   10 FORMAT (I5)\nEND\n", {735}},
        {"MODULE M\n   10 FORMAT (I5)\nEND\n", {679}},
        {"SUBROUTINE S\nINTEGER K\nFORMAT (I5)\nEND\n", {127}},
        {"BLOCK DATA B\nEXTERNAL F\nEND\n", {734}},
        {"BLOCK DATA B\nNAMELIST /L/ X\nEND\n", {676}},
        {"PROGRAM P\nEND TYPE\nEND\n", {444}},
        {"MODULE\nEND\n", {203}},
        {"PROGRAM\nEND\n", {312}},
    };
    for (const Case& c : cases) {
        parse(c.source);
        EXPECT_EQ(messages(), c.numbers) << c.source;
    }
}

// IMPLICIT NONE is marked by -1 in P2. The string in CD holds one token for each of the NCLASS
// classes; exprTokens returns token and pointer in turn, hence twice that size.
TEST_F(DeclPart, ImplicitKeepsItsClassesString) {
    parse("PROGRAM P\nIMPLICIT NONE\nEND\n");
    int e = first(XIMPLC);
    ASSERT_GT(e, 0);
    EXPECT_EQ(XIL.P2[e], -1);
    EXPECT_EQ(test::exprTokens(XIL.CD[e]).size(), 2u * NCLASS);
    // With the source layout kept the statement is echoed; the string goes
    // with the echo entry.
    parse("PROGRAM P\nIMPLICIT NONE\nEND\n", [] { OPT.RENUMBER = false; });
    EXPECT_EQ(first(XIMPLC), 0);
    e = first(XECHO);
    ASSERT_GT(e, 0);
    EXPECT_GT(XIL.CD[e], 0);
}

// Every MAP and END MAP takes one record, so the hundred pairs ask for 200 and UNION for one more.
// The overflow is reported once, the count is left one past STRMAP_MAX, and the UNION gets no
// mark.
TEST_F(DeclPart, StructMapOverflowEndsTheDeclarationPart) {
    std::string source = "PROGRAM P\n";
    for (int k = 0; k < 100; ++k) source += "MAP\nEND MAP\n";
    source += "UNION\nINTEGER K\nEND\n";
    parse(source);
    EXPECT_EQ(PRS.SMCNT, STRMAP_MAX + 1);
    EXPECT_EQ(count(360), 1);
    EXPECT_EQ(first(XBUNIO), 0);
}

// Each loop writes one statement more than the table holds. Here the counters must stay at their
// maximum, unlike SMCNT, which is left one past its own.
TEST_F(DeclPart, CapacitiesAreCheckedBeforeTheyAreWritten) {
    std::string unions = "PROGRAM P\n";
    for (int k = 0; k <= UNION_DEPTH_MAX; ++k) unions += "UNION\n";
    parse(unions + "END\n");
    EXPECT_EQ(PRS.UNDEPTH, UNION_DEPTH_MAX);
    EXPECT_EQ(count(11), 1);
    EXPECT_TRUE(test::held(11, "union depth"));

    std::string equivalences = "PROGRAM P\n";
    for (int k = 0; k <= EQVLST_MAX; ++k) equivalences += "EQUIVALENCE (A, B)\n";
    parse(equivalences + "END\n");
    EXPECT_EQ(PRS.EQVCNT, EQVLST_MAX);
    EXPECT_TRUE(test::held(11, "EQUIVALENCE list"));
}

// Unions and maps are numbered separately in the order they open, and an end takes the number of
// what it closes. The inner union is number 2 inside map 2; the last END UNION goes back to 1. The
// record arrays count from 1.
TEST_F(DeclPart, UnionNumbersAndTheirMaps) {
    parse("PROGRAM P\nUNION\nMAP\nEND MAP\nMAP\nUNION\nEND UNION\nEND MAP\nEND UNION\nEND\n");
    std::vector<int> codes, numbers;
    for (int k = 1; k <= PRS.SMCNT; ++k) {
        codes.push_back(PRS.SMCODE[k]);
        numbers.push_back(PRS.SMNUM[k]);
    }
    EXPECT_EQ(codes, (std::vector<int>{SM_UNION, SM_MAP, SM_ENDMAP, SM_MAP, SM_UNION, SM_ENDUNION, SM_ENDMAP,
                                        SM_ENDUNION}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 1}));
    EXPECT_EQ(PRS.UNDEPTH, 0);
}

// Each statement keeps its source line and its token string. The XEQUIV entry shares the string's
// number with the list instead of holding a string of its own.
TEST_F(DeclPart, EquivalenceStatementsAreListed) {
    parse("PROGRAM P\nREAL A, B\nEQUIVALENCE (A, B)\nEQUIVALENCE (A, C)\nEND\n");
    ASSERT_EQ(PRS.EQVCNT, 2);
    EXPECT_EQ(PRS.EQVLIN[1], 3);
    EXPECT_EQ(PRS.EQVLIN[2], 4);
    const int e = first(XEQUIV);
    EXPECT_EQ(XIL.P1[e], PRS.EQVID[1]);
    EXPECT_EQ(test::exprTokens(PRS.EQVID[1]),
              (test::TokPairs{NLPRN, 0, NIDENT, sym("A"), NCOMMA, 0, NIDENT, sym("B"), NRPRN, 0}));
}

// A bare SAVE may follow a SAVE with names, but not come before one. EXTERNAL F followed by
// INTRINSIC F is faulted twice, for the conflict and because F is no known intrinsic.
TEST_F(DeclPart, SaveExternalIntrinsicVolatile) {
    struct Case {
        const char* statements;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"SAVE A(1)", {186}},
        {"SAVE A, /C/, B", {}},
        {"INTRINSIC FOO", {698}},
        {"INTRINSIC SIN", {}},
        {"EXTERNAL F\nEXTERNAL F", {515}},
        {"EXTERNAL F\nINTRINSIC F", {520, 698}},
        {"VOLATILE :: X", {32}},
        {"PARAMETER (N = 1)\nVOLATILE N", {32}},
        {"SAVE A\nSAVE", {}},
        {"SAVE\nSAVE A", {680}},
    };
    for (const Case& c : cases) {
        parse(std::string("SUBROUTINE S(D)\n") + c.statements + "\nEND\n");
        EXPECT_EQ(messages(), c.numbers) << c.statements;
    }
    // D is a dummy argument: SAVE is refused and must leave its state 4 untouched, or the argument
    // would be lost.
    parse("SUBROUTINE S(D)\nSAVE D\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{653});
    EXPECT_EQ(SYM.St[sym("D")], 4);

    // FOO draws a message, yet it is still entered as an intrinsic function. H has no type and
    // becomes a subroutine. A common block is looked up under its name with the slashes.
    parse("SUBROUTINE S\nINTRINSIC FOO\nREAL G\nEXTERNAL G, H\nSAVE A, /C/\nEND\n");
    EXPECT_EQ(SYM.St[sym("FOO")], 5);
    EXPECT_EQ(SYM.Kd[sym("FOO")], KFUNC);
    EXPECT_EQ(SYM.St[sym("H")], 6);
    EXPECT_EQ(SYM.Kd[sym("H")], KSUB);
    EXPECT_EQ(SYM.St[sym("A")], 3);
    EXPECT_EQ(SYM.St[sym("/C/")], 3);
    EXPECT_TRUE(symBit(5, sym("A"), BS5XPLSV));
}

// Repeating the bare PRIVATE gives 673, repeating it for one name gives 515.
TEST_F(DeclPart, AccessStatementsInAModule) {
    parse("MODULE M\nPRIVATE\nPRIVATE\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{673});
    EXPECT_TRUE(PRS.DEFPRIV);
    EXPECT_TRUE(symBit(1, PSCOPE.CURUNIT, BS1PRIVT));

    parse("MODULE M\nPUBLIC :: OPERATOR(+), ASSIGNMENT(=), F\nPRIVATE G\nPRIVATE G\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{515});
    EXPECT_GT(F90XTFND(IF_OPERATOR, NPLUS), 0);
    // ASSIGNMENT(=) is filed with the operators under the equals token, so it is looked up as
    // IF_OPERATOR; ASSIGNMENT with any other sign is a syntax fault, as the last case shows for +.
    EXPECT_GT(F90XTFND(IF_OPERATOR, NEQUAL), 0);
    EXPECT_TRUE(symBit(1, sym("F"), 4));
    EXPECT_TRUE(symBit(1, sym("G"), BS1PRIVT));

    parse("MODULE M\nPUBLIC :: ASSIGNMENT(+)\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{32});
}

TEST_F(DeclPart, DataStatementChecks) {
    parse("SUBROUTINE S(N)\nREAL W(5)\nDATA (W(I), I = 1, 5) /5*0.0/\nDATA W(N+1) /1.0/\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{682});  // the implied-DO variable is no fault
    EXPECT_EQ(MSG.MSGBUF[1].line, 4);

    parse("SUBROUTINE S\nINTEGER N\nPARAMETER (N = 3)\nDATA N /4/\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{554});
}

// The repeated dummy is reported once, and X is still marked as a statement function argument.
TEST_F(DeclPart, StatementFunctionDummies) {
    parse("SUBROUTINE S\nF(X, X) = X\nEND\n");
    EXPECT_EQ(count(747), 1);
    EXPECT_TRUE(symBit(4, sym("X"), BS4SFARG));
}

// A(I) = 0 has the shape of a statement function. The earlier DIMENSION decides: A stays an array,
// and the statement ends the declarations without leaving an entry.
TEST_F(DeclPart, ArrayElementAssignmentIsNoStatementFunction) {
    parse("SUBROUTINE S\nDIMENSION A(10)\nA(I) = 0\nEND\n");
    EXPECT_EQ(SYM.Kd[sym("A")], KARRAY);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(first(XSTMFN), 0);
    EXPECT_EQ(test::xilOpcodes().back(), XNDDCL);
}

TEST_F(DeclPart, MessagesCarryTheStatementsLine) {
    parse("SUBROUTINE S\nIMPLICIT REAL (A-H)\nC a comment\nIMPLICIT NONE\nX = 1\nEND\n");
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].line, 4);
}

// P1 and P2 of an echo entry are the first and last source line it covers: 2 to 2 for J, then 3 to
// 4 for K and L together.
TEST_F(DeclPart, EchoesOfConsecutiveStatementsMerge) {
    parse("SUBROUTINE S\nVOLATILE J\nVOLATILE K\nVOLATILE L\nEND\n");
    std::vector<int> echoes;
    for (int e : test::xilWalk())
        if (XIL.OPR[e] == XECHO) echoes.push_back(e);
    // The statement right after the mark has an entry of its own; the
    // next ones share one.
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(XIL.P1[echoes[0]], 2);
    EXPECT_EQ(XIL.P2[echoes[0]], 2);
    EXPECT_EQ(XIL.P1[echoes[1]], 3);
    EXPECT_EQ(XIL.P2[echoes[1]], 4);
}

// ADDBLOCK returns the string's position negated, so the sign is turned before SFTGET. Given such
// a result as its first item, it extends that string: 5 and 7 joined with 9 make three items, not
// a string within a string.
TEST_F(DeclPart, AddblockJoinsItems) {
    parse("SUBROUTINE S\nEND\n");
    int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
    const int plain = ADDBLOCK(5, 7);
    SFTGET(-plain, tok, pnt, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(tok[1], 5);
    EXPECT_EQ(tok[2], 7);
    const int joined = ADDBLOCK(plain, 9);
    SFTGET(-joined, tok, pnt, n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(tok[3], 9);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// ENTRY statements among the executable statements (PRNTRY), read after a
// heading has set the unit up.
class ExecutableEntry : public DeclPart {
protected:
    // Runs PRNTRY on a statement given in upper case without blanks, as the reader would leave it.
    // The held messages are restarted on each call, so MSGBUF[1] belongs to this statement, while
    // symbols stay from call to call until the next parse.
    int entry(const std::string& text) {
        // The buffer counts from 1 and NT includes the end mark: ENTRYE fills cells 1 to 6 and NT
        // is 7.
        STMT.NT = static_cast<int>(text.size()) + 1;
        for (std::size_t k = 0; k < text.size(); ++k) STMT.TXT[k + 1] = cellOf(text[k]);
        STMT.TXT[STMT.NT] = EOS_MARK;
        startUnitMessages();
        RUN.GIVEUP = false;
        // Preset to a value the tests never expect, so a path that forgets to set the status shows
        // up.
        int status = -1;
        PRNTRY(status);
        return status;
    }
};

// A misplaced RESULT or a dummy argument used as the entry name gives a message, but the status
// stays 0. The new entry is always read at XILTAL, the tail of the list.
TEST_F(ExecutableEntry, InASubroutine) {
    parse("SUBROUTINE S(A)\nEND\n");
    EXPECT_EQ(entry("ENTRYE"), 0);
    const int e = sym("E");
    EXPECT_EQ(SYM.Kd[e], KUNITNAME);
    EXPECT_TRUE(symBit(1, e, BS1SBNTR));
    EXPECT_TRUE(PRS.ENTRYSEEN);
    EXPECT_EQ(XIL.P2[XIL.XILTAL], e);
    EXPECT_EQ(XIL.P3[XIL.XILTAL], 0);

    EXPECT_EQ(entry("ENTRYT(X,*,Y)"), 0);
    const int t = sym("T");
    EXPECT_EQ(SYM.Args[t], 3);  // the alternate return counts here
    EXPECT_EQ(test::exprTokens(XIL.P3[XIL.XILTAL]),
              (test::TokPairs{NIDENT, sym("X"), NCOMMA, 0, NTIMES, 0, NCOMMA, 0, NIDENT, sym("Y")}));
    EXPECT_EQ(SYM.St[sym("Y")], 4);

    EXPECT_EQ(entry("ENTRYU(X)RESULT(R)"), 0);
    EXPECT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, 731);

    EXPECT_EQ(entry("ENTRYA"), 0);  // A is a dummy argument
    EXPECT_EQ(MSG.MSGBUF[1].number, 729);
}

// The same clash with a dummy argument has its own number here, 727 instead of 729. Text left over
// behind the list is a syntax fault with status 2, whereas a missing list is accepted.
TEST_F(ExecutableEntry, InAFunction) {
    parse("REAL FUNCTION F(X)\nEND\n");
    EXPECT_EQ(entry("ENTRYX"), 0);
    EXPECT_EQ(MSG.MSGBUF[1].number, 727);
    EXPECT_EQ(entry("ENTRYE(Y)RESULT(R)"), 0);
    const int e = sym("E"), r = sym("R");
    EXPECT_EQ(XIL.CD[XIL.XILTAL], r);
    EXPECT_EQ(SYM.St[r], 7);
    EXPECT_EQ(SYM.Equv[e], r);
    EXPECT_TRUE(symBit(3, e, BS3FNNTR));
    EXPECT_EQ(entry("ENTRYG(Y)Z"), 2);
    EXPECT_EQ(entry("ENTRYH"), 0);
    EXPECT_EQ(XIL.P3[XIL.XILTAL], 0);
}

TEST_F(ExecutableEntry, InsideAConstruct) {
    // An open DO loop, block IF or SELECT CASE: message 730, the entry is
    // made all the same.
    for (int* depth : {&DOTB.depth, &IFSTAK.depth, &CASESTK.depth}) {
        // The unit is parsed afresh for each construct, so E is a new name every time. The depth
        // is raised only after the parse and put back before the next one.
        parse("SUBROUTINE S\nEND\n");
        *depth = 1;
        EXPECT_EQ(entry("ENTRYE"), 0);
        *depth = 0;
        EXPECT_EQ(MSG.NMSG, 1);
        EXPECT_EQ(MSG.MSGBUF[1].number, 730);
        EXPECT_EQ(SYM.Kd[sym("E")], KUNITNAME);
    }
    // Behind CONTAINS the statement is refused outright with status 2, not merely reported as it
    // is inside a construct.
    PSCOPE.CONTAINSPART = true;
    EXPECT_EQ(entry("ENTRYG"), 2);
    EXPECT_EQ(MSG.MSGBUF[1].number, 607);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// Statement functions are read before the declarations end, yet their entries must stand behind
// XNDDCL. Z = G(2.0) is the executable statement that stops the parser and adds none.
TEST_F(DeclPart, StatementFunctionIsRecordedAfterTheEndOfDeclarations) {
    parse("SUBROUTINE S\nREAL X\nF(X) = X + 1.0\nG(Y) = F(Y)\nZ = G(2.0)\nEND\n");
    const std::vector<int> ops = test::xilOpcodes();
    const std::vector<int> tail(ops.end() - 4, ops.end());
    EXPECT_EQ(tail, (std::vector<int>{XDTYPE, XNDDCL, XSTMFN, XSTMFN}));
    const int f = sym("F");
    EXPECT_EQ(SYM.Kd[f], KSTMFN);
    int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
    SFTGET(SYM.Ptkd[f], tok, pnt, n);
    ASSERT_EQ(n, 3);
    // In the stored body X + 1.0 the dummy is replaced by its place in the argument list, here 1,
    // so the REAL X declared outside is not meant.
    EXPECT_EQ(tok[1], TK_SFDUMMY);
    EXPECT_EQ(pnt[1], 1);
    EXPECT_EQ(tok[2], NPLUS);
    EXPECT_EQ(SFTB.PNT[SYM.Ptkd[f]], 1);  // one dummy argument
    EXPECT_TRUE(messages().empty());
}

// The name is not made a statement function when its body refers to itself, so a later expansion
// cannot go round for ever.
TEST_F(DeclPart, RecursiveStatementFunctionIsRefused) {
    parse("SUBROUTINE S\nF(X) = F(X) + 1\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{39});
    EXPECT_NE(SYM.Kd[sym("F")], KSTMFN);
}

// One XDATA3 is made for each list of names with its values: A, B and C give two entries, not
// three.
TEST_F(DeclPart, DataPairsAreRecorded) {
    parse("SUBROUTINE S\nREAL A, B, C\nDATA A, B /1.0, 2.0/, C /3.0/\nEND\n");
    int pairs = 0;
    for (int e : test::xilWalk()) pairs += XIL.OPR[e] == XDATA3;
    EXPECT_EQ(pairs, 2);
    EXPECT_TRUE(messages().empty());
    const int e = first(XDATA3);
    EXPECT_EQ(test::exprTokens(XIL.P2[e]).front(), NDIVID);
    // The string is flat, token and pointer in turn, so its last token is the second element from
    // the end; the slashes on both sides are kept.
    EXPECT_EQ(test::exprTokens(XIL.P2[e])[test::exprTokens(XIL.P2[e]).size() - 2], NDIVID);

    // The missing slash spoils only the second group; the entry for A, already complete, stays.
    parse("SUBROUTINE S\nREAL A, B\nDATA A /1.0/, B /2.0\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{32});
    EXPECT_GT(first(XDATA3), 0);

    parse("SUBROUTINE S(N)\nREAL W(5)\nDATA (W(I), I = 1, 5) /5*0.0/\nDATA W(N+1) /1.0/\nEND\n");
    EXPECT_EQ(messages(), std::vector<int>{682});  // the implied-DO variable is no fault
    EXPECT_EQ(MSG.MSGBUF[1].line, 4);

    parse("SUBROUTINE S\nINTEGER N\nPARAMETER (N = 3)\nDATA N /4/\nEND\n");
    EXPECT_GT(first(XDATA3), 0) << ::testing::PrintToString(messages());  // still recorded
}

}  // namespace
}  // namespace zolt
