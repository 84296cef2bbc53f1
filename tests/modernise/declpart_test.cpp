// Declaration parts written in Fortran 90 form: PARAMETER declarations,
// dummy arguments with INTENT, local variables, kind parameters, boxes and
// the refusal that sends a unit to the copy path.
#include "modernise/declpart.h"

#include <gtest/gtest.h>

#include <cstring>

#include <array>

#include "support/scratch_dir.h"
#include "../writer/writer_fixture.h"
#include "core/adtab.h"
#include "core/cmdwords.h"
#include "core/common.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/sftb.h"
#include "modernise/constdecl.h"
#include "modernise/dummydecl.h"
#include "core/order.h"
#include "writer/kindmodule.h"

namespace zolt {
namespace {

class DeclPartTest : public test::WriterTest {
protected:
    test::ScratchDir dir;  // the kind module file lands here
    void SetUp() override {
        WriterTest::SetUp();
        resetKindUse();
        OPT.OLDNEWMODE = true;
        OPT.F90DECLS = true;
        OPT.COMMONMOD = true;
    }
    static int local(const std::string& name, int type) {
        const int s = var(name, type);
        SYM.St[s] = 1;
        return s;
    }
    static int dummy(const std::string& name, int type, bool in, bool out) {
        const int s = var(name, type);
        SYM.St[s] = 4;
        if (in) setSymBit(1, s, BS1IN);
        if (out) setSymBit(1, s, BS1OUT);
        return s;
    }
    static int dimmed(int s, int upper) {
        SYM.Kd[s] = KARRAY;
        const int w = ADTAB.next;
        NDIM(w) = 1;
        ADTAB.PSTRT[w + 1] = ic(1);
        ADTAB.PEND[w + 1] = upper;
        ADTAB.next = w + 2;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    // Dummies N (IN), X(N) (IN and OUT), Y (OUT) and K; X and Y.
    static std::pair<int, int> fourDummies() {
        const int n = dummy("N", TINT, true, false);
        const int x = dimmed(dummy("X", TREAL, true, true),
                             -SFTADD(1, std::array<int, 2>{0, NIDENT}.data(), std::array<int, 2>{0, n}.data()));
        const int y = dummy("Y", TREAL, false, true);
        dummy("K", TINT, false, false);
        return {x, y};
    }
    // The scalar dummies' declarations, then the arrays'.
    static std::vector<std::string> dummyDeclarations() {
        int status = 1;
        F90DCTYP(GRP_DUMMY, status, 1);
        F90DCTYP(GRP_DUMMYARR, status, 1);
        EXPECT_EQ(status, 0);
        return output();
    }
    static int exprOf(int sym, int c) {
        int tok[4] = {0, NIDENT, NCONST, NTIMES}, pnt[4] = {0, sym, c, 0};
        return -SFTADD(3, tok, pnt);
    }
    static std::string joined() {
        std::string s;
        for (const std::string& l : output()) s += l + "\n";
        return s;
    }
    static std::string joined_after_declared() {
        declared();
        return joined();
    }
    static std::vector<std::string> declared() {
        int e = entry(XNDDCL);
        F90DECL(e, 1);
        return output();
    }
};

TEST_F(DeclPartTest, ParameterDeclarations) {
    struct Case {
        int sym;
        const char* text;
    };
    const int n = param("N", TINT, ic(100));
    const Case cases[] = {
        {param("PI", TREAL, rc("3.14159")), "      REAL, PARAMETER :: PI = 3.14159"},
        {n, "      INTEGER, PARAMETER :: N = 100"},
        {[&] { const int s = param("M", TINT, 0); SYM.Intvl[s] = exprOf(n, ic(2)); return s; }(),
         "      INTEGER, PARAMETER :: M = N*2"},
        {[&] { const int s = param("C", TCHAR, cc("HELLO")); SYM.Dlen[s] = static_cast<std::int16_t>(ic(5)); return s; }(),
         "      CHARACTER*5, PARAMETER :: C = 'HELLO'"},
        {param("T", TCHAR, cc("ABC")), "      CHARACTER*(*), PARAMETER :: T = 'ABC'"},
    };
    for (const Case& k : cases) {
        OUTUNIT.clearText();
        int status = 1;
        F90DPARM(k.sym, 0, status);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(output().size(), 1u) << k.text;
        EXPECT_EQ(output()[0], k.text);
    }
}

TEST_F(DeclPartTest, ParameterWithoutValueIsAnInternalError) {
    const int s = param("BAD", TINT, 0);
    int status = 0;
    F90DPARM(s, 0, status);
    EXPECT_EQ(status, -3);
    EXPECT_TRUE(output().empty());
    EXPECT_TRUE(test::held(41, "F90DPARM"));
}

TEST_F(DeclPartTest, DummyArgumentsOnePerStatementWithIntent) {
    fourDummies();
    EXPECT_EQ(dummyDeclarations(), (std::vector<std::string>{
                                       "      INTEGER, INTENT(IN) :: N",
                                       "      INTEGER :: K",
                                       "      REAL, INTENT(OUT) :: Y",
                                       "      REAL, INTENT(INOUT) :: X(N)",
                                   }));
}

// Heads in the keyword case, attributes in their order; the four-byte kind
// of INTEGER when the default integer is eight bytes long.
TEST_F(DeclPartTest, DummyHeadsInLowerCaseWithTheirAttributes) {
    TDYBUF.KWCASE = 2;
    CMD.DEFINT = TINT8;
    const auto [x, y] = fourDummies();
    setSymBit(2, x, BS2PTDAT);
    setSymBit(1, x, BS1OPTN);
    setSymBit(1, y, BS1OPTN);
    EXPECT_EQ(dummyDeclarations(), (std::vector<std::string>{
                                       "      integer(selected_int_kind(9)), intent(in) :: N",
                                       "      integer(selected_int_kind(9)) :: K",
                                       "      real, optional, intent(out) :: Y",
                                       "      real, target, optional, intent(inout) :: X(N)",
                                   }));
    CMD.DEFINT = 0;
}

TEST_F(DeclPartTest, LocalsByTypeWithKindsAndSharedDimension) {
    local("Z", TCMPLX);
    local("D", TDBLPR);
    local("I", TINT);
    const int a = dimmed(local("A", TREAL), ic(10));
    const int b = local("B", TREAL);
    SYM.Kd[b] = KARRAY;
    SYM.Ptkd[b] = SYM.Ptkd[a];
    local("Q", TEXTCX);
    local("S", TINT2);
    TDYNEWTY();
    int status = 1;
    F90DCTYP(GRP_LOCAL, status, 1);
    EXPECT_EQ(output(), (std::vector<std::string>{
                            "      INTEGER :: I",
                            "      REAL, DIMENSION(10) :: A, B",
                            "      REAL(DOUBLE) :: D",
                            "      COMPLEX :: Z",
                            "      INTEGER(SHORT) :: S",
                            "      COMPLEX(EXT_COMPLEX) :: Q",
                        }));
}

// Each group declares its own symbols only, type by type; a variable the
// translator made comes before the source's of its type though it stands
// later in the table.
TEST_F(DeclPartTest, GroupsDeclareTheirOwnSymbolsOnly) {
    local("I", TINT);
    dummy("N", TINT, true, false);
    local("R", TREAL);
    setSymBit(2, local("T1", TINT), BS2NDDCL);
    dimmed(dummy("V", TREAL, true, false), ic(3));
    const struct {
        int group;
        std::vector<std::string> lines;
    } cases[] = {
        {GRP_LOCAL, {"      INTEGER :: T1, I", "      REAL :: R"}},
        {GRP_DUMMY, {"      INTEGER, INTENT(IN) :: N"}},
        {GRP_DUMMYARR, {"      REAL, INTENT(IN) :: V(3)"}},
        {GRP_STMFN, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        OUTUNIT.clearText();
        int status = 1;
        F90DCTYP(c.group, status, 1);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(output(), c.lines);
    }
}

TEST_F(DeclPartTest, KindSymbolMissingKeepsThePrecision) {
    local("D", TDBLPR);
    int status = 1;
    F90DCTYP(GRP_LOCAL, status, 1);
    ASSERT_EQ(output().size(), 1u);
    EXPECT_EQ(output()[0], "      DOUBLE PRECISION :: D");
}

TEST_F(DeclPartTest, MainProgramBoxes) {
    freeForm();
    param("PI", TREAL, rc("3.14159"));
    local("X", TREAL);
    const std::string text = [&] { declared(); return joined(); }();
    EXPECT_EQ(text,
              "      IMPLICIT NONE\n"
              "!-----------------------------------------------\n"
              "!   L o c a l   P a r a m e t e r s\n"
              "!-----------------------------------------------\n"
              "      REAL, PARAMETER :: PI = 3.14159\n"
              "!-----------------------------------------------\n"
              "!   L o c a l   V a r i a b l e s\n"
              "!-----------------------------------------------\n"
              "      REAL :: X\n"
              "!-----------------------------------------------\n");
}

TEST_F(DeclPartTest, ParametersFollowThoseTheyReferTo) {
    const int m = param("M", TINT, 0);
    const int n = param("N", TINT, ic(2));
    SYM.Intvl[m] = exprOf(n, ic(3));
    const int p = param("P", TINT, 0);
    const int q = param("Q", TINT, 0);
    SYM.Intvl[p] = exprOf(q, ic(2));
    SYM.Intvl[q] = exprOf(p, ic(2));
    const auto out = declared();
    std::vector<std::string> params;
    for (const auto& l : out)
        if (l.find("PARAMETER ::") != std::string::npos) params.push_back(l);
    EXPECT_EQ(params, (std::vector<std::string>{"      INTEGER, PARAMETER :: N = 2", "      INTEGER, PARAMETER :: M = N*3"}));
}

TEST_F(DeclPartTest, KindUseLineAndLowerCase) {
    freeForm();
    local("S", TINT2);
    local("D", TDBLPR);
    TDYNEWTY();
    TDYBUF.KWCASE = 2;
    const auto out = declared();
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(out[1], "!   M o d u l e s ");
    EXPECT_EQ(out[3], "      USE zolt_kind_param, ONLY:  SHORT, DOUBLE");
    EXPECT_EQ(out[4], "      implicit none");
}

TEST_F(DeclPartTest, RefusalsSendTheUnitToTheCopyPath) {
    const int first = entry(XDTYPE);
    entry(XNDDCL);
    EXPECT_EQ(declPartRefusal(first), "");
    TMPTAB.scount = 1;  // temporaries are declared with the rest
    EXPECT_EQ(declPartRefusal(first), "");
    TMPTAB.scount = 0;
    const int other = entry(XBINTF);
    EXPECT_EQ(declPartRefusal(other), "INTERFACE block");
}

// FORMAT statements and record structures are written in place; a FORMAT
// without its edit list and record structures turned into derived types
// (-xj) are not.
TEST_F(DeclPartTest, FormatsAndRecordStructuresAmongTheDeclarations) {
    struct Case {
        const char* what;
        int opr, p3;
        bool vaxstruct;
        const char* refusal;
    };
    const Case cases[] = {
        {"FORMAT with its edit list", XFORMT, 7, false, ""},
        {"FORMAT without its edit list", XFORMT, 0, false, "FORMAT edit list"},
        {"STRUCTURE", XBSTRC, 0, false, ""},
        {"RECORD", XRECRD, 0, false, ""},
        {"STRUCTURE under -xj", XBSTRC, 0, true, "record structure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetXil();
        OPT.VAXSTRUCT = c.vaxstruct;
        const int first = entry(XDTYPE);
        entry(c.opr, 0, 0, c.p3);
        entry(XNDDCL);
        EXPECT_EQ(declPartRefusal(first), c.refusal);
    }
    OPT.VAXSTRUCT = false;
}

// A COMMON member given DATA values or equivalenced is refused only while
// its block is taken from a module; a block kept as COMMON declares it.
TEST_F(DeclPartTest, CommonMembersWithDataOrEquivalence) {
    const int first = entry(XDTYPE);
    entry(XNDDCL);
    const int x = var("X", TREAL), y = var("Y", TREAL);
    const int b = var("/ABC/", 0, KCOMMN);
    const int members[2] = {x, y};
    ADDCMN(b, 2, members);
    SYM.St[x] = SYM.St[y] = 2;
    struct Case {
        bool data, equivalenced, module;
        const char* refusal;
    };
    const Case cases[] = {
        {false, false, true, ""},
        {true, false, true, "COMMON DATA"},
        {false, true, true, "COMMON EQUIV"},
        {true, false, false, ""},
        {false, true, false, ""},
    };
    for (const Case& c : cases) {
        if (c.data) setSymBit(1, y, BS1DATA);
        else clearSymBit(1, y, BS1DATA);
        SYM.Equv[y] = c.equivalenced ? 1 : 0;
        if (c.module) setSymBit(1, b, BS1MODSY);
        else clearSymBit(1, b, BS1MODSY);
        EXPECT_EQ(declPartRefusal(first), c.refusal) << c.data << c.equivalenced << c.module;
    }
}

// A structure's component may have the name of a variable of the unit, and
// a module's entity may come twice; two variables of one name cannot be
// declared.
TEST_F(DeclPartTest, ComponentsNamedLikeVariables) {
    const int first = entry(XDTYPE);
    entry(XNDDCL);
    local("N", TINT);
    const int c = LKUPNM("N", 1, LK_STRUCTURE, LK_NEW, 0);
    ASSERT_GE(c, 2);
    SYM.Kd[c] = KSCA;
    SYM.Ty[c] = TINT;
    setSymBit(2, c, BS2DERID);
    EXPECT_EQ(declPartRefusal(first), "");
    clearSymBit(2, c, BS2DERID);
    EXPECT_EQ(declPartRefusal(first), "duplicate name");
    // One entity of a module reached through two USE statements.
    setSymBit(2, c, BS2DERID);
    int twice[2] = {};
    for (int& m : twice) {
        m = LKUPNM("NB", 2, LK_ORDINARY, LK_NEW, 0);
        ASSERT_GE(m, 2);
        SYM.Kd[m] = KCPARM;
        SYM.Ty[m] = TINT;
        SYM.Intvl[m] = ic(3);
        setSymBit(1, m, BS1MODSY);
    }
    EXPECT_EQ(declPartRefusal(first), "");
}

// The first refusal in table order is the one given: a PARAMETER without
// its value before the second of two variables of one name, then the
// repeated name once the value is known.
TEST_F(DeclPartTest, RepeatedNameReportedInTableOrder) {
    const int first = entry(XDTYPE);
    entry(XNDDCL);
    local("N", TINT);
    const int p = local("P", TINT);
    SYM.Kd[p] = KCPARM;
    const int again = LKUPNM("N", 1, LK_STRUCTURE, LK_NEW, 0);
    ASSERT_GT(again, p);
    SYM.Kd[again] = KSCA;
    SYM.Ty[again] = TINT;
    EXPECT_EQ(declPartRefusal(first), "PARAMETER value");
    SYM.Intvl[p] = ic(3);
    EXPECT_EQ(declPartRefusal(first), "duplicate name");
}

// Names are told apart by every character and by their length: names that
// share a long prefix, or that are prefixes of one another, are not
// repeated; the same long name twice is.
TEST_F(DeclPartTest, RepeatedNamesToldApartByEveryCharacter) {
    struct Case {
        std::vector<std::string> names;
        const char* refusal;
    };
    // Many names: one repeated far from its first, or none.
    std::vector<std::string> many;
    for (int n = 1; n <= 300; ++n) many.push_back("V" + std::to_string(n));
    std::vector<std::string> manyRepeated = many;
    manyRepeated.push_back("V17");
    const std::vector<Case> cases = {
        {{"ABCDEFGHIJ", "ABCDEFGHIK", "ABCDEFGHI", "ABCD", "ABC", "ABCDE"}, ""},
        {{"LONGNAMEX1", "A", "B", "LONGNAMEX2", "LONGNAMEX1"}, "duplicate name"},
        {{"XY", "XYZ", "XYZW", "XYZ"}, "duplicate name"},
        {many, ""},
        {manyRepeated, "duplicate name"},
    };
    for (const Case& c : cases) {
        SetUp();
        const int first = entry(XDTYPE);
        entry(XNDDCL);
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            const std::string& n = c.names[k];
            // A repeated name is a second entity of the structure table.
            const bool again = std::find(c.names.begin(), c.names.begin() + static_cast<std::ptrdiff_t>(k), n) !=
                               c.names.begin() + static_cast<std::ptrdiff_t>(k);
            if (!again) {
                local(n, TINT);
                continue;
            }
            const int s = LKUPNM(n, static_cast<int>(n.size()), LK_STRUCTURE, LK_NEW, 0);
            ASSERT_GE(s, 2) << n;
            SYM.Kd[s] = KSCA;
            SYM.Ty[s] = TINT;
        }
        EXPECT_EQ(declPartRefusal(first), c.refusal) << c.names.front();
    }
}

// The compiler's temporaries follow the local variables: scalars by type,
// arrays ALLOCATABLE with deferred shape.
TEST_F(DeclPartTest, TemporariesAfterTheLocals) {
    freeForm();
    local("X", TREAL);
    auto packed = [](const char* text) {
        std::uint32_t w = 0;
        for (int k = 3; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(k < static_cast<int>(std::strlen(text)) ? text[k] : ' ');
        return static_cast<std::int32_t>(w);
    };
    TMPTAB.scount = 1;
    TMPTAB.TYP[1] = TINT;
    TMPTAB.SNAME1[1] = packed("I1");
    TMPTAB.SNAME2[1] = packed("");
    TMPTAB.acount = 1;
    TMPTAB.TYPE[1] = TREAL;
    TMPTAB.MAP[1] = 1;
    TMPTAB.NAME1[1] = packed("T1");
    TMPTAB.NAME2[1] = packed("");
    TMPTAB.ORDER[1] = 1;
    ORDT.W[1] = 1;
    ORDT.W[2] = 3;
    EXPECT_EQ(joined_after_declared(),
              "      IMPLICIT NONE\n"
              "!-----------------------------------------------\n"
              "!   L o c a l   V a r i a b l e s\n"
              "!-----------------------------------------------\n"
              "      REAL :: X\n"
              "      INTEGER I1\n"
              "      REAL, ALLOCATABLE :: T1(:)\n"
              "!-----------------------------------------------\n");
}

}  // namespace
}  // namespace zolt
