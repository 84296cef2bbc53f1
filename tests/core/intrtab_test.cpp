/*
 * Checks the tables of Fortran intrinsic names and the lookups built on them. The first tests pin
 * table rows by position, id and array form; the next ask intrinsicByName for the code of a name;
 * the last ask INTRNF the same question about a symbol, whose own state may rule an intrinsic out.
 * A code below 1701 is a position in the Fortran 77 table and one from 1701 up is a Fortran 90 id.
 * INFCAS and OPT.EXTF77 are shared state that both lookups depend on, so the order of those
 * settings and the queries matters.
 */
#include "core/intrtab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/options.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class IntrinsicTest : public test::ZoltTest {};

// Walks every position and checks that the token follows from it. Up to F77_GROUP1 the distance is
// 33, so position 99 has token 132. In the second group it is 295: position 106 has 401, 116 has
// 411 and 149 has 444.
TEST_F(IntrinsicTest, Fortran77TableLayout) {
    int named = 0;
    for (int pos = 1; pos <= F77_ROWS; ++pos) {
        const F77Row& r = F77TAB[pos];
        if (pos <= F77_GROUP1) {
            EXPECT_EQ(r.token, pos + 33) << pos;
        } else if (pos <= 116 || pos >= 149) {
            EXPECT_EQ(r.token, pos + F77_GROUP2_OFFSET) << pos;
        } else {
            // Positions 117 to 148 have no fixed distance to their tokens: 117 has 700 and 118 has
            // 722, so just the kind of token is checked.
            EXPECT_TRUE(isArrayFormToken(r.token)) << pos;
        }
        EXPECT_LE(std::string(r.name).size(), 8u);
        if (*r.name) ++named;
        EXPECT_EQ(f77Token(pos), r.token);
        // The way back from token to position is checked outside the array forms only. Several
        // forms can share one position, as 700 and 703 both belong to 117 in the ArrayForms test.
        if (pos <= 116 || pos >= 149) {
            EXPECT_EQ(f77Position(r.token), pos);
        }
    }
    // Blank: 7 empty rows, 4 long names, 5 extension names.
    EXPECT_EQ(named, 165 - 7 - 4 - 5);
    // These are the 16 positions counted off above. Names over 8 characters, such as DOT_PRODUCT
    // at 148, and the extension names, such as FIRSTLOC at 130, are still found by
    // intrinsicByName, but f77Name gives an empty string for their rows.
    for (int pos : {94, 100, 101, 102, 103, 104, 105, 118, 130, 131, 136, 137, 138, 142, 144, 148})
        EXPECT_EQ(f77Name(pos), "") << pos;

    struct Row { int pos; const char* name; int token; int args; int arg; int result; };
    // The samples sit mostly at the edges of the ranges, where an inserted or dropped row would
    // shift the numbers: 1, 99, 106, 116, 117, 149 and 165. CMPLX appears twice, at 8 with two
    // arguments and at 149 with one.
    const Row rows[] = {
        {1, "INT", 34, 1, ARG_ANY, TINT},          {8, "CMPLX", 41, 2, ARG_ANY, TCMPLX},
        {11, "AINT", 44, 1, ARG_ANY, RESULT_AS_ARG}, {20, "CABS", 53, 1, TCMPLX, TREAL},
        {86, "AND", 119, 2, ARG_TYPELESS, RESULT_TYPELESS}, {91, "%LOC", 124, 1, ARG_ANY, TINT},
        {99, "ISHFT", 132, 2, ARG_ANY, TINT},       {106, "DCMPLX", 401, 2, ARG_ANY, TDBLCX},
        {116, "CDABS", 411, 1, TDBLCX, TDBLPR},     {117, "SUM", 700, 3, ARG_ANY, RESULT_AS_ARG},
        {118, "", 722, 2, ARG_ANY, RESULT_AS_ARG},  {134, "SHAPE", 738, 4, ARG_ANY, TINT},
        {146, "SEQ", 758, 3, ARG_ANY, RESULT_AS_ARG}, {147, "EXTENT", 759, 2, ARG_ANY, RESULT_AS_ARG},
        {149, "CMPLX", 444, 1, ARG_ANY, TCMPLX},    {165, "DCONJG", 460, 1, TDBLCX, TDBLCX},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(f77Name(r.pos), r.name) << r.pos;
        EXPECT_EQ(F77TAB[r.pos].token, r.token) << r.pos;
        EXPECT_EQ(F77TAB[r.pos].args, r.args) << r.pos;
        EXPECT_EQ(F77TAB[r.pos].argType, r.arg) << r.pos;
        EXPECT_EQ(F77TAB[r.pos].resultType, r.result) << r.pos;
    }
}

// Ids run from 1701 to 1874 with two gaps of seven, 1853 to 1859 and 1863 to 1869. Rows are packed
// without the gaps, so 174 ids less 14 leave 160 rows, and id 1874 lands in row 160.
TEST_F(IntrinsicTest, Fortran90TableLayout) {
    for (int id = 1701; id <= 1874; ++id) {
        const int row = f90Row(id);
        // Row 0 is the answer for an id inside a gap, so a caller has to test for it before using
        // the row.
        if (row == 0) {
            EXPECT_TRUE((id > 1852 && id < 1860) || (id > 1862 && id < 1870)) << id;
            continue;
        }
        EXPECT_EQ(F90TAB[row].id, id);
        // The permitted name width depends on the id range. SELECTED_REAL_KIND at 1861 fills the
        // 18 characters of the middle range exactly.
        const std::size_t width = id <= 1852 ? 11 : id <= 1862 ? 18 : 13;
        EXPECT_LE(f90Name(id).size(), width) << id;
        if (id <= F90_GENERIC_LAST) {
            EXPECT_NE(std::string("EIT").find(F90TAB[row].cls), std::string::npos) << id;
        } else {
            EXPECT_EQ(F90TAB[row].cls, ' ') << id;
        }
        // Names rise strictly in two separate runs. VERIFY at 1805 ends the first and ALOG at 1806
        // starts the second, so the comparison across that border is left out.
        if (id > 1701 && id != 1806 && id <= 1852) {
            EXPECT_LT(f90Name(id - 1), f90Name(id)) << id;
        }
    }
    EXPECT_EQ(f90Row(1860), 153);
    EXPECT_EQ(f90Row(1874), 160);

    const F90Row& maxRow = F90TAB[f90Row(1762)];
    EXPECT_EQ(f90Name(1762), "MAX");
    EXPECT_EQ(maxRow.maxArgs, 5);
    // A negative keyword marks an argument that may be omitted. MAX needs A1 and A2 and accepts up
    // to three more, while both arguments of SELECTED_REAL_KIND are optional, which is why its
    // first key is already negative.
    const int maxKeys[5] = {KW_A1, KW_A2, -KW_A3, -KW_A4, -KW_A5};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(maxRow.keys[k], maxKeys[k]);
    EXPECT_EQ(F90TAB[f90Row(1873)].maxArgs, 1);  // RANDOM_SEED: at most one
    EXPECT_EQ(f90Name(1861), "SELECTED_REAL_KIND");
    EXPECT_EQ(F90TAB[f90Row(1861)].keys[0], -KW_P);
    EXPECT_EQ(F90TAB[f90Row(1805)].result, TINT);
    EXPECT_EQ(f90Name(1852), "SNGL");
    // An id in a gap gives an empty name rather than that of a neighbouring row.
    EXPECT_EQ(f90Name(1853), "");

    EXPECT_STREQ(KEYNAM_UPPER[1], "A");
    EXPECT_STREQ(KEYNAM_UPPER[KW_DIM], "DIM");
    EXPECT_STREQ(KEYNAM_UPPER[65], "ZONE");
    EXPECT_STREQ(KEYNAM_LOWER[KW_VECTOR_B], "vector_b");
    // A keyword's number is KEYWORD_BASE plus its index in the KEYNAM tables, so reordering those
    // names changes the numbers. KW_NCOPIES lies 18 places after KW_DIM, hence 835 against 817.
    EXPECT_EQ(KEYWORD_BASE + KW_DIM, 817);
    EXPECT_EQ(KEYWORD_BASE + KW_NCOPIES, 835);
    EXPECT_EQ(KEYWORD_BASE + KW_SOURCE, 848);
}

// Array forms are numbered from FORM_FIRST and the number less that base is the index. A zero in
// f90id, pos or ext means there is no such link: form 754 has neither a Fortran 90 id nor a
// position, but extension entry 5, whose name is RANK.
TEST_F(IntrinsicTest, ArrayForms) {
    struct Row { int form; int f90id; int operands; int pos; int ext; };
    const Row rows[] = {
        {700, 1796, 1, 117, 0}, {703, 1796, 3, 117, 0}, {711, 1762, 3, 120, 0},
        {722, 1729, 2, 118, 0}, {728, 1801, 1, 138, 0}, {737, 1784, 4, 143, 0},
        {743, 0, 1, 0, 0},      {747, 1782, 2, 4, 0},   {749, 1720, 3, 8, 0},
        {753, 1751, 2, 133, 0}, {754, 0, 3, 0, 5},      {756, 0, 2, 0, 1},
        {758, 0, 1, 0, 2},      {760, 0, 2, 0, 0},
    };
    for (const Row& r : rows) {
        const ArrayForm& f = ARRAY_FORMS[r.form - FORM_FIRST];
        EXPECT_EQ(f.f90id, r.f90id) << r.form;
        EXPECT_EQ(f.operands, r.operands) << r.form;
        EXPECT_EQ(f.f77pos, r.pos) << r.form;
        EXPECT_EQ(f.extName, r.ext) << r.form;
    }
    EXPECT_STREQ(F77EXT[ARRAY_FORMS[754 - FORM_FIRST].extName].name, "RANK");
    EXPECT_STREQ(F77EXT[ARRAY_FORMS[757 - FORM_FIRST].extName].name, "PROJECT");
}

// A name present in both tables has one fixed answer. INT and CMPLX give their Fortran 90 ids
// although the Fortran 77 table names them at 1 and 8, whereas SUM gives position 117 although its
// forms carry id 1796. Zero means no match, and a partial name such as SQR or one in the other
// case such as sqrt does not match.
TEST_F(IntrinsicTest, LookUpByName) {
    struct Case { const char* name; int code; };
    const Case cases[] = {
        {"SQRT", 1795}, {"ALOG", 1806}, {"DABS", 1819}, {"SUM", 117}, {"MAXVAL", 120},
        {"DOT_PRODUCT", 148}, {"TRANSPOSE", 138}, {"TRANSFER", 1800}, {"MAXLOC", 1764},
        {"MINLOC", 1769}, {"DFLOAT", 92}, {"IMAG", 93}, {"CDSIN", 110}, {"ACOSD", 152},
        {"AND", 86}, {"SELECTED_REAL_KIND", 1861}, {"SYSTEM_CLOCK", 1874}, {"%LOC", 91},
        {"REPEAT", 1783}, {"TRIM", 1802}, {"LBOUND", 133}, {"UBOUND", 132}, {"SIZE", 135},
        {"MERGE", 127}, {"SHAPE", 134}, {"RESHAPE", 143}, {"DOTPRODUCT", 118},
        {"REPLICATE", 142}, {"SEQ", 146}, {"INT", 1746}, {"CMPLX", 1720}, {"LEN", 1752},
        {"KIND", 1750}, {"MVBITS", 1871}, {"SET_EXPONENT", 1862}, {"PRESENT", 1778},
        {"%FOO", 0}, {"FOO", 0}, {"FIRSTLOC", 0}, {"DSIZE", 0}, {"sqrt", 0}, {"SQR", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(intrinsicByName(c.name, false), c.code) << c.name;

    // The extension names only under the array-extension option.
    const Case ext[] = {
        {"FIRSTLOC", 130}, {"LASTLOC", 131}, {"DIAGONAL", 137}, {"PROJECT", 144}, {"RANK", 136},
        {"DSIZE", 135},    {"DSHAPE", 134},  {"DLBOUND", 133},  {"DUBOUND", 132}, {"SQRT", 1795},
    };
    // With the option on, DSIZE, DSHAPE, DLBOUND and DUBOUND share the codes of SIZE, SHAPE,
    // LBOUND and UBOUND. SQRT is in the list to show that ordinary names keep their answers.
    for (const Case& c : ext) EXPECT_EQ(intrinsicByName(c.name, true), c.code) << c.name;
}

// Matching is exact in case, so after INFCAS(1) the lower-case names answer and the upper-case
// ones give 0. INFCAS(2) turns this round again, for the long names too.
TEST_F(IntrinsicTest, CaseOfTheTables) {
    INFCAS(1);
    EXPECT_EQ(intrinsicByName("abs", false), 1701);
    EXPECT_EQ(intrinsicByName("ABS", false), 0);
    EXPECT_EQ(intrinsicByName("dfloat", false), 92);
    EXPECT_EQ(intrinsicByName("dot_product", false), 148);
    EXPECT_EQ(intrinsicByName("selected_int_kind", false), 1860);
    EXPECT_EQ(intrinsicByName("random_seed", false), 1873);
    EXPECT_EQ(intrinsicByName("%loc", false), 91);
    EXPECT_EQ(f77Name(1), "int");
    // The extension names keep their case.
    EXPECT_EQ(intrinsicByName("FIRSTLOC", true), 130);
    EXPECT_EQ(intrinsicByName("firstloc", true), 0);

    INFCAS(2);
    EXPECT_EQ(intrinsicByName("ABS", false), 1701);
    EXPECT_EQ(intrinsicByName("abs", false), 0);
    EXPECT_EQ(longName(4), "DOT_PRODUCT");

    INFCAS(1);
    // The reset has to undo the lower case left by the call before it, so id 1805 reads VERIFY and
    // not verify.
    resetIntrinsicNames();
    EXPECT_EQ(f90Name(1805), "VERIFY");
}

// The length passed in takes part in the match. LOG10 with trailing blanks is found at length 5,
// but the bare name with length 6 is not, and neither is LOG with length 5. Zero means not found.
TEST_F(IntrinsicTest, DigitEndingNames) {
    struct Case { std::string name; int len; int index; };
    const Case cases[] = {
        {"MAX1", 4, 1},        {"LOG10", 5, 9},   {"QXPC10", 6, 42}, {"LOG1", 4, 0},
        {"LOG10   ", 5, 9},    {"LOG10", 6, 0},   {"IDNINT2", 7, 27}, {"DXPC10", 6, 41},
        {"log10", 5, 0},       {"LOG", 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(INTRNCHK(c.name, c.len), c.index) << c.name << "/" << c.len;
}

// Adds a fresh symbol table to the fixture. INTRNF takes a symbol index and not a name, so sym has
// to enter the name first.
class IntrnfTest : public IntrinsicTest {
protected:
    void SetUp() override {
        IntrinsicTest::SetUp();
        resetSymtabUnit();
    }
    static int sym(const std::string& n) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
    }
};

TEST_F(IntrnfTest, SymbolsNamedLikeIntrinsics) {
    struct Case { const char* name; int code; };
    const Case cases[] = {
        {"SQRT", 1795}, {"ALOG", 1806}, {"DABS", 1819}, {"SUM", 117}, {"DOT_PRODUCT", 148},
        {"TRANSFER", 1800}, {"MAXLOC", 1764}, {"DFLOAT", 92}, {"ACOSD", 152},
        {"SELECTED_REAL_KIND", 1861}, {"SYSTEM_CLOCK", 1874}, {"FIRSTLOC", 0}, {"X", 0},
    };
    for (const Case& c : cases) {
        const int s = sym(c.name);
        // The assertion stops the test before INTRNF and the bit check are given an index that
        // stands for no entered symbol.
        ASSERT_GT(s, 1) << c.name;
        EXPECT_EQ(INTRNF(s), c.code) << c.name;
        EXPECT_FALSE(symBit(1, s, BS1INTRN)) << c.name;
    }
    // FIRSTLOC was answered with 0 a moment ago. Turning the option on has to change that answer
    // to 130, so an earlier result must not outlive the option it was found under.
    OPT.EXTF77 = true;
    EXPECT_EQ(INTRNF(sym("FIRSTLOC")), 130);
    EXPECT_EQ(INTRNF(sym("DSIZE")), 135);
}

TEST_F(IntrnfTest, PercentNames) {
    const int loc = sym("%LOC");
    EXPECT_EQ(INTRNF(loc), 91);
    EXPECT_FALSE(symBit(1, loc, BS1INTRN));
    const int foo = sym("%FOO");
    EXPECT_EQ(INTRNF(foo), 0);
    // An unknown percent name still gives 0 but gets marked as intrinsic, a side effect that the
    // known name %LOC does not show.
    EXPECT_TRUE(symBit(1, foo, BS1INTRN));
}

// SIN answers 1790 at first, then one change at a time to the symbol must turn that into 0. The
// exclusions therefore outrank the name tables.
TEST_F(IntrnfTest, ExclusionsComeFirst) {
    const int s = sym("SIN");
    ASSERT_EQ(INTRNF(s), 1790);
    struct Case {
        const char* what;
        void (*apply)(int);
    };
    const Case cases[] = {
        {"dummy argument", [](int x) { SYM.St[x] = 4; }},
        {"EXTERNAL", [](int x) { SYM.St[x] = 6; }},
        {"interface body", [](int x) { SYM.St[x] = 9; }},
        {"dummy-argument bit", [](int x) { setSymBit(3, x, BS3DUMAR); }},
        {"from a module", [](int x) { setSymBit(1, x, BS1MODSY); }},
        {"statement function", [](int x) { SYM.Kd[x] = KSTMFN; }},
        {"statement function made a function", [](int x) { setSymBit(3, x, BS3SF2FN); }},
        {"bad statement function", [](int x) { setSymBit(2, x, BS2BADSF); }},
    };
    for (const Case& c : cases) {
        // The five words a case may change are saved and put back, so the cases do not add up. The
        // second query after the restore shows that the 0 was not remembered for the name.
        const std::int16_t st = SYM.St[s], kd = SYM.Kd[s];
        const std::int32_t b1 = SYM.Bits1[s], b2 = SYM.Bits2[s], b3 = SYM.Bits3[s];
        c.apply(s);
        EXPECT_EQ(INTRNF(s), 0) << c.what;
        SYM.St[s] = st;
        SYM.Kd[s] = kd;
        SYM.Bits1[s] = b1;
        SYM.Bits2[s] = b2;
        SYM.Bits3[s] = b3;
        EXPECT_EQ(INTRNF(s), 1790) << c.what;
    }
    // A name from a module that is intrinsic there stays intrinsic.
    setSymBit(1, s, BS1MODSY);
    // The module bit alone gave 0 in the cases above; together with the intrinsic bit the answer
    // is 1790 again.
    setSymBit(1, s, BS1INTRN);
    EXPECT_EQ(INTRNF(s), 1790);
}

TEST_F(IntrnfTest, LowerCaseTables) {
    // Both symbols are entered before the case changes, so the swap of answers comes from the
    // tables alone. INFCAS(0) brings back upper case here, as INFCAS(2) does in the other tests.
    const int lower = sym("abs"), upper = sym("ABS");
    INFCAS(1);
    EXPECT_EQ(INTRNF(lower), 1701);
    EXPECT_EQ(INTRNF(upper), 0);
    INFCAS(0);
    EXPECT_EQ(INTRNF(lower), 0);
    EXPECT_EQ(INTRNF(upper), 1701);
}

// The answers INTRNF keeps by name are those of the tables: for every name
// the tables hold, asked once and again, with and without the array
// extension, after the case of the tables changed, and for names the tables
// do not hold or that are too long to be kept.
TEST_F(IntrnfTest, KeptAnswersAreTheTables) {
    std::vector<std::string> names;
    for (int id = 1701; id <= F90_SPECIFIC_LAST; ++id) names.emplace_back(f90Name(id));
    for (int pos = 1; pos <= F77_ROWS; ++pos) names.emplace_back(f77Name(pos));
    for (int k = 1; k <= LONG_NAMES; ++k) names.emplace_back(longName(k));
    for (int k = 1; k <= EXT_NAMES; ++k) names.emplace_back(F77EXT[k].name);
    names.insert(names.end(), {"SELECTED_INT_KIND", "RANDOM_SEED", "FOO", "SQRTX", "SQR",
                               "A_NAME_OF_MORE_THAN_THIRTY_TWO_CHARACTERS"});
    // Rows with a blank name, such as position 94, put empty strings in the list. They are dropped
    // because there is no symbol to enter for them.
    std::erase(names, std::string{});
    for (const bool extension : {false, true}) {
        OPT.EXTF77 = extension;
        for (int pass = 0; pass < 2; ++pass)
            for (const std::string& n : names)
                EXPECT_EQ(INTRNF(sym(n)), intrinsicByName(n, extension)) << n << " " << extension << " " << pass;
    }
    OPT.EXTF77 = false;
    const int lower = sym("sqrt");
    EXPECT_EQ(INTRNF(sym("SQRT")), 1795);
    // Both spellings have been asked before, so kept answers exist for them. After the case change
    // SQRT must fall from 1795 to 0 and sqrt must rise to 1795, which a stale answer would
    // prevent.
    INFCAS(1);
    EXPECT_EQ(INTRNF(sym("SQRT")), 0);
    EXPECT_EQ(INTRNF(lower), 1795);
    INFCAS(2);
    EXPECT_EQ(INTRNF(lower), 0);
    EXPECT_EQ(INTRNF(sym("SQRT")), 1795);
}

// UTISNT gives 0 when the name collides with a symbol and -1 when it does not. The whole name has
// to agree, so REA does not hit REAL, and INT is free because no symbol was entered for it,
// intrinsic or not.
TEST_F(IntrnfTest, NameCollisions) {
    EXPECT_EQ(UTISNT("REAL", 4), -1);
    const int r = sym("REAL");
    EXPECT_EQ(UTISNT("REAL", 4), 0);
    EXPECT_EQ(UTISNT("REA", 3), -1);
    EXPECT_EQ(UTISNT("INT", 3), -1);
    // A symbol marked intrinsic does not collide.
    setSymBit(1, r, BS1INTRN);
    EXPECT_EQ(UTISNT("REAL", 4), -1);
}

}  // namespace
}  // namespace zolt
