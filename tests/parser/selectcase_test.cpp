// SELECT CASE constructs: the case-value-range state machine, the overlap
// and type tests, the construct entries and their removal, and the typing
// of values against their selectors.
#include "parser/selectcase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ctab.h"
#include "parser/checks.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// Fixture with an integer, a character and a real selector, so that case values can be tried
// against selectors of matching and of different type.
class SelectCaseTest : public ExecTest {
protected:
    void SetUp() override {
        ExecTest::SetUp();
        tokenConverter = RPNGEN;
        declare("K", TINT);
        declare("C", TCHAR);
        declare("X", TREAL);
    }

    // The ranges of the newest record as (lo, hi) positions.
    static std::vector<int> lastRanges() {
        // A record lies in the flat array W from position r: the count is at CVR_CVRCNT and pair k
        // at CVR_RANGES + 2k and the place after it. For (1:5,7) the count is 2 and the result is
        // 1, 5, 7, 7, given as constant positions. Without a record the result is empty.
        std::vector<int> out;
        const int r = CVRTB.last;
        if (r < 1) return out;
        for (int k = 0; k < CVRTB.W[r + CVR_CVRCNT]; ++k) {
            out.push_back(CVRTB.W[r + CVR_RANGES + 2 * k]);
            out.push_back(CVRTB.W[r + CVR_RANGES + 2 * k + 1]);
        }
        return out;
    }

    static int intPos(int v) { return ECINT(v); }
};

TEST_F(SelectCaseTest, CaseValueStateMachine) {
    struct Case {
        std::string list;
        std::vector<int> ranges;  // expected (lo, hi) pairs; empty when refused
        int message;              // 0 none
    };
    const int t = CT_TRUE;
    // A single value is stored as a range whose two ends are equal, and an open end as
    // CVR_OMIT_LOW or CVR_OMIT_HIGH. A message does not always mean a refusal: (1,1) and (5:1) are
    // reported but recorded in full, and (1,'A') keeps the range read before the fault.
    const std::vector<Case> cases = {
        {"(1:5,7)", {intPos(1), intPos(5), intPos(7), intPos(7)}, 0},
        {"(:0)", {CVR_OMIT_LOW, intPos(0)}, 0},
        {"(10:)", {intPos(10), CVR_OMIT_HIGH}, 0},
        {"(1,1)", {intPos(1), intPos(1), intPos(1), intPos(1)}, 716},
        {"(5:1)", {intPos(5), intPos(1)}, 714},
        {"(.TRUE.:.FALSE.)", {}, 711},
        {"(.TRUE.)", {t, t}, 0},
        {"(1,'A')", {intPos(1), intPos(1)}, 713},
        {"(1,)", {intPos(1), intPos(1)}, 711},
        {"(,1)", {}, 711},
        {"(:)", {CVR_OMIT_LOW, CVR_OMIT_HIGH}, 0},
        {"(K)", {}, 606},
        {"(1.5)", {}, 712},
    };
    for (const Case& c : cases) {
        // Without this reset a refused list would show the record of the previous case instead of
        // none.
        resetCaseTables();
        MSG.NMSG = 0;
        parse("SELECTCASE(K)");
        parse("CASE" + c.list);
        EXPECT_EQ(lastRanges(), c.ranges) << c.list;
        if (c.message == 0) EXPECT_EQ(MSG.NMSG, 0) << c.list;
        else EXPECT_TRUE(held(c.message, "")) << c.list;
        parse("ENDSELECT");
    }
}

TEST_F(SelectCaseTest, OverlapWithAnEarlierCase) {
    // The value 3 lies inside 1:5, so the later CASE is reported. The range 6: starts just above
    // it and passes.
    parse("SELECTCASE(K)");
    parse("CASE(3)");
    EXPECT_EQ(MSG.NMSG, 0);
    parse("CASE(1:5)");
    EXPECT_TRUE(held(715, ""));
    MSG.NMSG = 0;
    parse("CASE(6:)");
    EXPECT_EQ(MSG.NMSG, 0);
    parse("ENDSELECT");
    // Another construct may use the same values.
    parse("SELECTCASE(K)");
    parse("CASE(3)");
    EXPECT_EQ(MSG.NMSG, 0);
    parse("ENDSELECT");
}

TEST_F(SelectCaseTest, CharacterRangesCompareBlankPadded) {
    // The ranges A to M and N to Z do not touch. 'K ' is longer than the end values, but they are
    // compared as if padded with blanks, so it falls between 'A' and 'M' and overlaps.
    parse("SELECTCASE(C)");
    parse("CASE('A':'M')");
    parse("CASE('N':'Z')");
    EXPECT_EQ(MSG.NMSG, 0);
    parse("CASE('K ')");
    EXPECT_TRUE(held(715, ""));
    parse("ENDSELECT");
}

TEST_F(SelectCaseTest, ConstructEntriesAndDefaults) {
    EXPECT_EQ(parse("SELECTCASE(K)"), std::vector<int>{XSLCT});
    const int select = newest();
    EXPECT_EQ(parse("CASE(1)"), std::vector<int>{XCASE});
    EXPECT_EQ(XIL.P2[newest()], 1);
    EXPECT_EQ(parse("CASEDEFAULT"), std::vector<int>{XDFLT});
    EXPECT_EQ(parse("CASEDEFAULT"), std::vector<int>{XDFLT});
    EXPECT_TRUE(held(761, ""));
    EXPECT_EQ(CASETB.NDFLT[1], 2);
    // The duplicate default is counted in NDFLT but not in NCASE, which holds CASE(1) and one
    // default.
    EXPECT_EQ(CASETB.NCASE[1], 2);
    EXPECT_EQ(parse("ENDSELECT"), std::vector<int>{XNSLCT});
    EXPECT_EQ(XIL.P2[select], 1);
    EXPECT_EQ(CASESTK.depth, 0);
}

TEST_F(SelectCaseTest, CaseTableDumpInDebuggingMode) {
    OPT.DBGMODE = OPT.DBGDMP = true;
    parse("SELECTCASE(K)");
    // Taken at once, because newest() moves on with each entry and the dump names the construct by
    // this number.
    const int select = newest();
    parse("CASE(1)");
    parse("CASE(2:3)");
    parse("CASEDEFAULT");
    parse("ENDSELECT");
    OPT.DBGMODE = OPT.DBGDMP = false;
    // The three labels are the two CASE statements and the default; the range 2:3 counts as one
    // label.
    const std::string line = " Dump of Case Table Structure Xil Number -- Select Case " + std::to_string(select) +
                             " # Case Labels in Select 3";
    const std::vector<std::string> out = terminal();
    EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << TERMINAL.text();
}

// The range table dump: one entry per CASE along the chain, its first
// range on the entry's line and the others under the last two columns; a
// CASE DEFAULT has no range.
TEST_F(SelectCaseTest, RangeTableDump) {
    LSTUNIT.toMemory();
    DMPCVR();
    EXPECT_EQ(listing(), (std::vector<std::string>{"---- CASE-VALUE-RANGE TABLE DUMP ----", " ---- Table Empty "}));
    LSTUNIT.toMemory();
    parse("SELECTCASE(K)");
    const int select = newest();
    parse("CASE(1,4:6)");
    const int first = CVRTB.last;
    parse("CASEDEFAULT");
    parse("CASE(9)");
    const int second = CVRTB.last;
    parse("ENDSELECT");
    DMPCVR();
    // Prints each number right-aligned in eight columns, like the heading of the dump.
    auto row = [](std::vector<int> v) {
        std::string out;
        for (int x : v) out += std::string(8 - std::to_string(x).size(), ' ') + std::to_string(x);
        return out;
    };
    const int sel = CVRTB.W[first + CVR_SEL_ID];
    const int type = CVRTB.W[first + CVR_TYPE];
    // A neighbour of -1 marks an end of the chain. CASEDEFAULT makes no record, so the first CASE
    // links directly to the CASE(9) after it. The second range of CASE(1,4:6) has only its two
    // limits, indented by the seven columns before them: 7 times 8 gives 56 blanks.
    const std::vector<std::string> want = {
        "---- CASE-VALUE-RANGE TABLE DUMP ----",
        "  CAS_ID  SEL_ID    PREV    NEXT    TYPE  XIL_ID  CVRCNT  CVRMIN  CVRMAX",
        row({first, sel, -1, second, type, CVRTB.W[first + CVR_XIL_ID], 2, intPos(1), intPos(1)}),
        std::string(56, ' ') + row({intPos(4), intPos(6)}),
        row({second, sel, first, -1, CVRTB.W[second + CVR_TYPE], CVRTB.W[second + CVR_XIL_ID], 1, intPos(9), intPos(9)}),
    };
    EXPECT_EQ(listing(), want);
    EXPECT_GT(CVRTB.W[first + CVR_XIL_ID], select);
}

TEST_F(SelectCaseTest, ConstructWithOnlyDefaultIsRemoved) {
    parse("SELECTCASE(K)");
    parse("CASEDEFAULT");
    parse("K=1");
    parse("ENDSELECT");
    const std::vector<int> ops = listAfterExec();
    // With no CASE there is nothing to select, so the construct's own entries are gone. The
    // statement of the default part stays, followed by an XNOOP.
    EXPECT_EQ(ops, (std::vector<int>{XASSGN, XNOOP}));
}

TEST_F(SelectCaseTest, NestedConstructsKeepTheirDefaults) {
    parse("SELECTCASE(K)");
    parse("CASEDEFAULT");
    parse("SELECTCASE(K)");
    parse("CASE(1)");
    parse("CASEDEFAULT");
    parse("ENDSELECT");
    parse("ENDSELECT");
    // The outer construct has only a default and is dissolved. The inner one has a CASE of its
    // own, so it keeps its entries and its default even though it stood in the removed part.
    EXPECT_EQ(listAfterExec(), (std::vector<int>{XSLCT, XCASE, XDFLT, XNSLCT, XNOOP}));
}

TEST_F(SelectCaseTest, NamedConstructs) {
    parse("SEL:SELECTCASE(K)");
    const int name = symbol("SEL");
    EXPECT_EQ(XIL.OPR[newest()], XSLCT);
    EXPECT_EQ(XIL.P3[newest()], name);
    parse("CASE(1)SEL");
    EXPECT_EQ(MSG.NMSG, 0);
    // The wrong name is reported, yet the construct stays open under its own name, and
    // ENDSELECTSEL then closes it without a message.
    parse("CASEDEFAULTOTHER");
    EXPECT_TRUE(held(437, "CASE construct"));
    MSG.NMSG = 0;
    parse("ENDSELECTSEL");
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(XIL.P3[newest()], name);
}

TEST_F(SelectCaseTest, CapacityOfConstructsIsChecked) {
    for (int k = 0; k < CASETB_MAX; ++k) {
        // The XSLCT entry is added before the construct is opened, as no statement is parsed here.
        // None is closed, so the table fills up; the next attempt must fail and leave count
        // unchanged.
        XILADD(XSLCT, 0, 0, 0);
        ASSERT_TRUE(openCaseConstruct(0));
    }
    XILADD(XSLCT, 0, 0, 0);
    EXPECT_FALSE(openCaseConstruct(0));
    EXPECT_TRUE(held(11, "CASETB"));
    EXPECT_EQ(CASETB.count, CASETB_MAX);
}

TEST_F(SelectCaseTest, RangeTableCapacityIsChecked) {
    parse("SELECTCASE(K)");
    parse("CASE(0)");
    // Moves the free position close to the end instead of filling the table with statements. The
    // record with three ranges then does not fit, and next may stand at most one past the last
    // place.
    CVRTB.next = CVRTB_MAX - 7;  // room for a record and one range
    parse("CASE(1,2,3)");
    EXPECT_TRUE(held(11, "CVRTB"));
    EXPECT_LE(CVRTB.next, CVRTB_MAX + 1);
}

TEST_F(SelectCaseTest, ValuesAreTypedAgainstTheSelector) {
    parse("SELECTCASE(X)");
    parse("CASE(1)");
    parse("ENDSELECT");
    parse("SELECTCASE(C)");
    parse("CASE(1)");
    parse("ENDSELECT");
    // Clears what parsing reported, because the values are typed against their selectors only now,
    // by CASECNS. The real and the character selector lead to different messages for the same
    // integer value 1.
    MSG.NMSG = 0;
    EXPECT_EQ(CASECNS(), -4);
    EXPECT_TRUE(held(604, ""));
    EXPECT_TRUE(held(605, ""));
    EXPECT_EQ(test::heldCount(MSG_S, 605, ""), 1);
}

}  // namespace
}  // namespace zolt
