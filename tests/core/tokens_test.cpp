/*
 * Pins the numeric codes of tokens, data types and symbol kinds, together with the priorities,
 * operand counts, sizes and names looked up from them. The larger tests put literal expected
 * values in a local table and run each row through the lookup functions, printing the code so that
 * a failure points to its row. Because the numbers are written out, renumbering a constant fails
 * here even if the lookups still agree with one another. The tests share no state and can run in
 * any order.
 */
#include "core/tokens.h"

#include <gtest/gtest.h>

#include <string>

namespace zolt {
namespace {

// A higher priority binds tighter: NTIMES at 10 goes before NPLUS at 9, and NEXPON at 11 before
// both. NUMNUS has the same 9 as binary NMINUS, so a minus sign in front of a power applies to the
// whole power.
TEST(Tokens, OperatorCodesPrioritiesAndArities) {
    struct Row { int code; int expected; int prior; int arity; };
    const Row rows[] = {
        {NPLUS, 15, 9, 2},   {NMINUS, 16, 9, 2}, {NTIMES, 17, 10, 2}, {NEXPON, 18, 11, 2},
        {NDIVID, 19, 10, 2}, {NCNCAT, 20, 8, 2}, {NUMNUS, 21, 9, 1},  {NUPLUS, 22, 9, 1},
        {NLT, 23, 7, 2},     {NLE, 24, 7, 2},    {NEQ, 25, 7, 2},     {NNE, 26, 7, 2},
        {NGT, 27, 7, 2},     {NGE, 28, 7, 2},    {NNOT, 29, 6, 1},    {NAND, 30, 5, 2},
        {NOR, 31, 4, 2},     {NEQV, 32, 3, 2},   {NNEQV, 33, 3, 2},
        // Punctuation: priority 0.
        {NEQUAL, 8, 0, 2},   {NLPRN, 9, 0, 1},   {NRPRN, 10, 0, 2},   {NCOMMA, 11, 0, 2},
        {NDLSGN, 12, 0, ARITY_NONE}, {NCOLON, 13, 0, 2}, {NEOL, 14, 0, ARITY_NONE},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, r.expected);
        EXPECT_EQ(PRIOR(r.code), r.prior) << r.code;
        EXPECT_EQ(tokenArity(r.code), r.arity) << r.code;
    }
    // Operands have priority 0, and so has 34, the first code after the last operator, NNEQV at
    // 33.
    EXPECT_EQ(PRIOR(NIDENT), 0);
    EXPECT_EQ(PRIOR(34), 0);

    // On the conversion's operator stack.
    EXPECT_EQ(conversionPriority(NCOLON), 1);
    // The conversion adds levels of its own around those of PRIOR. TK_COMPSEL and TK_UNDEFOP rank
    // above NEXPON at 11, TK_BINDEFOP ranks below NEQV at 3, and NCOLON rises from 0 to 1. NEXPON
    // keeps its usual value.
    EXPECT_EQ(conversionPriority(TK_COMPSEL), 13);
    EXPECT_EQ(conversionPriority(TK_UNDEFOP), 12);
    EXPECT_EQ(conversionPriority(TK_BINDEFOP), 2);
    EXPECT_EQ(conversionPriority(NEXPON), 11);
}

TEST(Tokens, OperandCodes) {
    const int operands[] = {NIDENT, NCONST, NVECC, NARRCN, NTEMP, NDUM2, NDUM3};
    for (int k = 0; k < 7; ++k) {
        // Operand codes run from 1 to 7 without a gap, and NEQUAL at 8 is the first code beyond
        // them.
        EXPECT_EQ(operands[k], k + 1);
        EXPECT_TRUE(isOperandToken(operands[k]));
    }
    EXPECT_FALSE(isOperandToken(NEQUAL));
    EXPECT_TRUE(isLoopIndexToken(201));
    EXPECT_TRUE(isLoopIndexToken(203));
    EXPECT_FALSE(isLoopIndexToken(204));
}

TEST(Tokens, InternalAndListArities) {
    struct Row { int code; int arity; };
    // Many rows sit where the count changes from one code to the next: 144 takes two operands and
    // 145 one, then 153 takes one and 154 two.
    const Row rows[] = {
        {139, 2}, {144, 2}, {145, 1}, {153, 1}, {154, 2}, {155, 1}, {159, 1},
        {160, ARITY_NONE}, {183, ARITY_NONE}, {TK_KEEPPAREN, 1}, {TK_FUNCREF, ARITY_VARIABLE},
        {TK_IGNORE, ARITY_NONE}, {TK_ARGLINK, 2}, {189, 2}, {190, 1}, {195, 1}, {TK_ALTRET, 1},
        {TK_SUBSTR, 1}, {TK_SFREF, ARITY_VARIABLE}, {TK_ARGCOUNT, ARITY_NONE}, {TK_LOOPMARK, 1},
        {205, 3}, {206, 2}, {210, 1}, {211, 1}, {TK_BINDEFOP, 2}, {TK_UNDEFOP, 1},
        {NPOINT, ARITY_NONE}, {215, 1}, {216, 1}, {217, 2}, {218, 1}, {220, 1},
        {221, ARITY_NONE}, {226, ARITY_NONE}, {227, 3},
        {300, 3}, {301, 2}, {303, 2}, {304, 1}, {306, 2}, {307, ARITY_NONE}, {310, 2},
        {311, 1}, {313, 1}, {TK_SEQNODE, 2}, {315, 1}, {316, 2}, {324, 2}, {325, ARITY_NONE},
        {TK_COMPSEL, 2}, {TK_KEYARG, 2}, {TK_ARRCONS, ARITY_VARIABLE}, {TK_IMPDOCTL, ARITY_VARIABLE},
        {TK_IMPDOLIST, ARITY_VARIABLE}, {TK_LCONS, ARITY_NONE}, {1795, ARITY_VARIABLE},
        // Array forms: their fixed counts.
        {700, 1}, {703, 3}, {722, 2}, {728, 1}, {737, 4}, {741, 0}, {743, 1}, {754, 3}, {758, 1},
        {760, 2},
        // Fortran 77 intrinsic functions: their argument counts.
        {NINTF, 1}, {NCMPLX, 2}, {NMAX, 2}, {NDBLCX, 2}, {NCMPL1, 1}, {460, 1}, {127, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(tokenArity(r.code), r.arity) << r.code;
}

TEST(Tokens, IntrinsicFunctionCodes) {
    struct Row { int code; int expected; };
    const Row rows[] = {
        {NINTF, 34},  {NIFIX, 35},  {NCMPLX, 41}, {NCHAR, 43},  {NABS, 51},   {NMOD, 54},
        {NMAX, 64},   {NMIN1, 75},  {NLEN, 76},   {NINDEX, 77}, {NSQRT, 80},  {NDTAN, 100},
        {NDASIN, 102}, {NDTANH, 114}, {NBAND, 119}, {NIAND, 128}, {NDBLCX, 401}, {NCMPL1, 444},
        {NDBLC1, 445},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, r.expected);
        EXPECT_TRUE(isF77IntrinsicToken(r.code)) << r.code;
    }
    // Intrinsic codes lie in separate groups, so a number between two of them, such as 139, must
    // be refused, as must 461.
    EXPECT_FALSE(isF77IntrinsicToken(139));
    EXPECT_FALSE(isF77IntrinsicToken(461));
}

TEST(Tokens, TypeTables) {
    struct Row { int type; int base; int bytes; int generic; int conversion; };
    const Row rows[] = {
        {TINT, 1, 4, 1, 34},     {TREAL, 2, 4, 2, 37},   {TDBLPR, 3, 8, 2, 40},
        {TLOGIC, 4, 4, 4, 0},    {THLRTH, 5, 4, 5, 0},   {TCHAR, 6, 1, 6, 0},
        {TBOOL, 7, 1, 7, 0},     {TCMPLX, 8, 8, 8, 41},  {TNULL, 9, 32, 9, 0},
        {THALF, 4, 2, 4, 0},     {TEXTND, 3, 16, 2, 507}, {TBIT, 4, 1, 4, 0},
        {TBYTE, 1, 1, 1, 0},     {TINT2, 1, 2, 1, 34},   {TDBLCX, 8, 16, 8, 401},
        {TVECTR, 4, 8, 4, 0},    {TNCHAR, 17, 2, 6, 0},  {TINT1, 1, 1, 1, 0},
        {TINT8, 1, 8, 1, 34},    {TEXTCX, 20, 32, 8, 0}, {TDERIV, 21, 0, 21, 0},
    };
    int expectedType = 1;
    for (const Row& r : rows) {
        // The rows must stay in order of type code, since the counter also checks that the codes
        // run from 1 to 21 without a gap.
        EXPECT_EQ(r.type, expectedType++);
        EXPECT_EQ(baseType(r.type), r.base) << r.type;
        EXPECT_EQ(typeBytes(r.type), r.bytes) << r.type;
        EXPECT_EQ(genericType(r.type), r.generic) << r.type;
        EXPECT_EQ(typeConversionToken(r.type), r.conversion) << r.type;
    }
    // A type outside that run comes back unchanged.
    EXPECT_EQ(baseType(TUNTYPED), 90);
    EXPECT_EQ(TVECCONST, 96);
}

TEST(Tokens, NamesForTheDebugger) {
    EXPECT_EQ(tokenName(NIDENT), "NIDENT");
    EXPECT_EQ(tokenName(14), "NEOL");
    EXPECT_EQ(tokenName(100), "NDTAN");
    EXPECT_EQ(tokenName(445), "NDBLC1");
    EXPECT_EQ(tokenName(101), "");
    EXPECT_EQ(tokenName(0), "");
    EXPECT_EQ(typeName(TINT), "TINT");
    EXPECT_EQ(typeName(TEXTCX), "TEXTCX");
    // The name table for types ends before TDERIV, so code 21 gives an empty name although the
    // type exists.
    EXPECT_EQ(typeName(21), "");
    EXPECT_EQ(kindName(KSCA), "KSCA");
    EXPECT_EQ(kindName(KSTRUC), "KSTRUC");
    EXPECT_EQ(kindName(16), "");
    const int kinds[] = {KSCA, KARRAY, KFUNC, KSTMFN, KCPARM, KCII, KPRPSC, KUSCA,
                         KREDFN, KSUB, KCARRY, KNLMN, KCOMMN, KPROG, KSTRUC};
    for (int k = 0; k < 15; ++k) EXPECT_EQ(kinds[k], k + 1);
    // Kinds 1 to 15 are consecutive, but 16 has no name and KMODULE is 17, so a loop over kinds
    // cannot assume an unbroken range.
    EXPECT_EQ(KMODULE, 17);
}

}  // namespace
}  // namespace zolt
