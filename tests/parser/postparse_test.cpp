// Checks after parsing: block nesting, logical conditions, the types and
// combinations of I/O specifiers, symbol completion and reference marks.
#include "parser/checks.h"

#include <string>
#include <vector>

#include "core/options.h"
#include "expr/utchex.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

class PostParseTest : public ExecTest {
protected:
    // Runs after the base set-up and adds what these checks need: RPNGEN as the token converter,
    // and names of known type, so that a wrong type in a condition or specifier can be produced at
    // will.
    void SetUp() override {
        ExecTest::SetUp();
        tokenConverter = RPNGEN;
        declare("K", TINT);
        declare("I", TINT);
        declare("X", TREAL);
        declare("F", TINT);
        declare("S", TCHAR);
    }
    void parseAllThen(const std::vector<std::string>& texts) {
        parseAll(texts);
        // Drops whatever the parser reported, so that the counts afterwards belong to the check
        // alone.
        MSG.NMSG = 0;
    }
};

TEST_F(PostParseTest, BlockNesting) {
    struct Case {
        std::vector<int> ops;
        int message;
    };
    // The operators are entered straight into the list, which allows nestings the parser would
    // have rejected itself. In the first case the second XENDDO finds no open loop and gives 235;
    // in the last case several well-nested blocks follow one another and nothing is reported.
    const std::vector<Case> cases = {
        {{XDO, XENDDO, XENDDO}, 235},
        {{XTHEN, XASSGN}, 156},
        {{XWHERE, XDO}, 234},
        {{XWHERE, XTHEN}, 236},
        {{XWHERE, XWHERE}, 238},
        {{XELSE}, 237},
        {{XTHEN, XELSE, XELSIF}, 237},
        {{XOTHRW}, 239},
        {{XDO}, 240},
        {{XWHERE, XOTHRW}, 159},
        {{XTHEN, XELSIF, XELSE, XENDIF, XWHERE, XOTHRW, XENDWH, XDOWHL, XENDDO}, 0},
    };
    for (const Case& c : cases) {
        resetXil();
        MSG.NMSG = 0;
        for (int op : c.ops) XILADD(op, 0, 0, 0);
        CHKBLK();
        if (c.message == 0) {
            EXPECT_EQ(MSG.NMSG, 0);
        } else {
            EXPECT_EQ(MSG.NMSG, 1);  // the first message ends the check
            EXPECT_TRUE(held(c.message, "")) << c.message;
        }
    }
}

TEST_F(PostParseTest, ConditionsMustBeLogical) {
    parseAllThen({"IF(K)THEN", "ENDIF", "IF(L)THEN", "ELSEIF(X)THEN", "ENDIF"});
    LOGCHK();
    // The integer K and the real X are refused and L is accepted, hence two messages. The first
    // must carry the line of the first entry after XEXECE, which is IF(K)THEN.
    EXPECT_EQ(test::heldCount(MSG_S, 242, ""), 2);
    EXPECT_EQ(MSG.MSGBUF[1].line, LIN(XIL.NXT[PRS.XEXECE]));
}

TEST_F(PostParseTest, SpecifierTypes) {
    struct Case {
        std::string text;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"OPEN(10,FILE=F)", true},
        {"OPEN(10,FILE=S)", false},
        {"OPEN(UNIT=X)", true},
        {"INQUIRE(10,EXIST=K)", true},
        {"INQUIRE(10,EXIST=L,NUMBER=K)", false},
        {"READ(10,*,IOSTAT=X)K", true},
    };
    for (const Case& c : cases) {
        // Each case gets a new list opened by SCNXEXEC, so CHKIOLST sees one I/O statement only.
        // Messages from parsing are cleared just before the check.
        resetXil();
        SCNXEXEC();
        parse(c.text);
        MSG.NMSG = 0;
        CHKIOLST();
        EXPECT_EQ(held(686, ""), c.refused) << c.text;
    }
}

TEST_F(PostParseTest, SpecifierCombinations) {
    struct Case {
        std::string text;
        int message;
        std::string insert;
    };
    // NC is made a named constant. It may be read, as in UNIT=NC, but not be a specifier that
    // receives a value, as in IOSTAT=NC or NUMBER=NC.
    SYM.Kd[declare("NC", TINT)] = KCPARM;
    setSymBit(2, symbol("NC"), BS2PRMAT);
    const std::vector<Case> cases = {
        {"READ(5,REC=3,END=10)K", 690, "END"},
        {"WRITE(*,ADVANCE='NO')K", 690, "ADVANCE"},
        {"WRITE(*,*,ADVANCE='NO')K", 690, "FMT"},
        {"REWIND(IOSTAT=K)", 768, "UNIT"},
        {"READ(5,*,IOSTAT=NC)K", 763, ""},
        {"INQUIRE(10,NUMBER=NC)", 763, ""},
        {"INQUIRE(UNIT=NC,EXIST=L)", 0, ""},
        {"INQUIRE(FILE='A',NAMED=L,NUMBER=K)", 0, ""},
    };
    for (const Case& c : cases) {
        MSG.NMSG = 0;
        // These combinations are reported while the statement is parsed; no separate check is
        // called here.
        parse(c.text);
        if (c.message == 0) EXPECT_EQ(MSG.NMSG, 0) << c.text;
        else EXPECT_TRUE(held(c.message, c.insert)) << c.text;
    }
}

TEST_F(PostParseTest, FunctionTakesItsResultsShape) {
    const int f = declare("FN", TINT);
    const int r = declare("FNRES", TREAL);
    SYM.Kd[f] = KFUNC;
    // Links the function to its result variable. SYMCHK follows the link and copies type, array
    // mark and Commn from FNRES to FN, so the function's declared integer type gives way to real.
    SYM.Equv[f] = static_cast<std::int16_t>(r);
    setSymBit(3, r, BS3ARRAY);
    SYM.Commn[r] = 7;
    SYMCHK();
    EXPECT_EQ(SYM.Ty[f], TREAL);
    EXPECT_TRUE(symBit(3, f, BS3ARRAY));
    EXPECT_EQ(SYM.Commn[f], 7);
    // The last symbol checked equals the symbol count, so the pass has reached the end of the
    // table.
    EXPECT_EQ(SYM.CHKSYM, SYM.SYMCNT);
}

TEST_F(PostParseTest, AdjustableLocalArray) {
    const int a = declare("AL", TREAL);
    SYM.St[a] = 3;
    setSymBit(3, a, BS3ADJDM);
    SYMCHK();
    EXPECT_TRUE(held(484, ""));
}

TEST_F(PostParseTest, ReferenceMarks) {
    const int e = declare("EQ", TREAL);
    // EQ does not occur in the statement; a nonzero Equv is enough to have it marked. X is
    // declared but neither used nor linked, and stays unmarked.
    SYM.Equv[e] = 1;
    parse("K=I+1");
    MRKXQREF();
    EXPECT_TRUE(symBit(4, symbol("K"), BS4XQREF));
    EXPECT_TRUE(symBit(4, symbol("I"), BS4XQREF));
    EXPECT_TRUE(symBit(4, e, BS4XQREF));
    EXPECT_FALSE(symBit(4, symbol("X"), BS4XQREF));
}

// The marks made over the expressions another walk handed over are those
// of the mark's own walk.
std::vector<int> walked;

// Visitor for UTCHEX: it notes the expression and returns it unchanged, so the walk alters
// nothing. It is a plain function without captures, which is why the list it fills lives outside
// the test.
int noteExpression(int expr, int&, int*) {
    walked.push_back(expr);
    return expr;
}

TEST_F(PostParseTest, ReferenceMarksOverAnotherWalksExpressions) {
    const int e = declare("EQ", TREAL);
    SYM.Equv[e] = 1;
    parse("K=I+1");
    walked.clear();
    int args[UTCHEX_ARGS + 1] = {};
    int status = 0;
    UTCHEX(1, 0, noteExpression, args, status);
    // An empty list would make the marks below say nothing about the walk, so the test stops here
    // in that case.
    ASSERT_FALSE(walked.empty());
    MRKXQREF(walked);
    EXPECT_TRUE(symBit(4, symbol("K"), BS4XQREF));
    EXPECT_TRUE(symBit(4, symbol("I"), BS4XQREF));
    EXPECT_TRUE(symBit(4, e, BS4XQREF));
    EXPECT_FALSE(symBit(4, symbol("X"), BS4XQREF));
}

}  // namespace
}  // namespace zolt
