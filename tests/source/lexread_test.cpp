// Statements read from source files by the statement reader and scanned by
// the lexer: blank-insensitive fixed form, Hollerith constants kept by the
// reader, and the lexer's messages as the listing prints them.
#include <algorithm>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symtab.h"
#include "source/lexer.h"
#include "source/reader_fixture.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "source/lexctx.h"
#include "support/constants.h"

namespace zolt {
namespace {

class LexReadTest : public test::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        ctabUnitStart();
    }

    // Reads the next statement and scans it from start.
    static void scan(int start) {
        GETCRD();
        RUN.GIVEUP = false;
        LXANLZ(start);
    }

    // Token k as text: a name, a constant's text or value, or the code.
    static std::string token(int k) {
        const int p = TKT.TKP[k];
        switch (TKT.TKN[k]) {
            case NIDENT: return symName(p);
            case NCONST: return ctIsInt(p) ? std::to_string(ctValue(p)) : test::constantText(p);
            default: return "#" + std::to_string(TKT.TKN[k]);
        }
    }
    static std::vector<std::string> tokens() {
        std::vector<std::string> out;
        for (int k = 1; k < TKT.MT; ++k) out.push_back(token(k));
        return out;
    }

    // The unit's messages as the listing prints them.
    std::vector<std::string> printed() {
        LSTUNIT.clearText();
        MESVOT();
        std::vector<std::string> out;
        for (const std::string& l : listing())
            if (l.find(" S ") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(LexReadTest, FixedFormIsBlankInsensitive) {
    source({"      DO 360 HELIX = KLOW, KUPP", "      X = Y", "  360 CONTINUE", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "DO360HELIX=KLOW,KUPP$");
    // The DO statement is scanned after its label.
    LXANLZ(6);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"HELIX", "#8", "KLOW", "#11", "KUPP"}));
    // From just after DO the label is an integer, never a Hollerith count.
    LXANLZ(3);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"360", "HELIX", "#8", "KLOW", "#11", "KUPP"}));
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(LexReadTest, HollerithKeptByTheReader) {
    source({"      DATA X /4HAB C/, Y /2*3Ha b/", "      END"});
    RUN.PHASE = PHASE_SPEC;
    LEXC.DATAST = true;
    scan(5);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"X", "#19", "4HAB C", "#19", "#11", "Y", "#19", "2", "#17",
                                                  "3Ha b", "#19"}));
    EXPECT_EQ(MSG.NMSG, 0);
}

struct Printed {
    const char* line;
    int number;
    const char* shown;
};

class LexMessageTest : public LexReadTest, public ::testing::WithParamInterface<Printed> {};

TEST_P(LexMessageTest, PrintedUnderTheLine) {
    const Printed& c = GetParam();
    RUN.PHASE = PHASE_PARSE;
    source({c.line, "      END"});
    scan(1);
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, c.number);
    EXPECT_EQ(MSG.MSGBUF[1].type, MSG_S);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.shown), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, LexMessageTest,
    ::testing::Values(
        Printed{"      X = A # B", 4, "Illegal character found in input line (#)"},
        // A held message keeps 16 characters of its insert.
        Printed{"      ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF = 1", 5,
                "Identifier exceeds maximum number of characters (ABCDEFGHIJKLMNOP)"},
        Printed{"      I = B'0101'", 657, "BOZ-literal-constants may appear only in a DATA statement."},
        Printed{"      X = 1.A5", 277, "Constant contains illegal letter as exponent separator"}));

TEST_F(LexReadTest, HollerithOf600CharactersAcrossContinuationLines) {
    // 600 characters after 600H: 58 on the initial line, then 66 a line.
    std::vector<std::string> lines = {"      X = 600H" + std::string(58, 'A')};
    for (int left = 600 - 58; left > 0; left -= 66) lines.push_back("     1" + std::string(std::min(left, 66), 'B'));
    lines.push_back("      END");
    source(lines);
    RUN.PHASE = PHASE_PARSE;
    scan(1);
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(test::heldCount(MSG_S, 7, "600"), 1);
    const auto out = printed();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("Illegal hollerith constant (600)"), std::string::npos) << out[0];
}

TEST_F(LexReadTest, HollerithOf509CharactersPasses) {
    std::vector<std::string> lines = {"      X = 509H" + std::string(58, 'A')};
    for (int left = 509 - 58; left > 0; left -= 66) lines.push_back("     1" + std::string(std::min(left, 66), 'B'));
    lines.push_back("      END");
    source(lines);
    RUN.PHASE = PHASE_PARSE;
    scan(1);
    EXPECT_EQ(MSG.NMSG, 0);
    ASSERT_EQ(TKT.MT, 4);
    EXPECT_EQ(TKT.TKN[3], NCONST);
    EXPECT_EQ(ctType(TKT.TKP[3]), THLRTH);
    const std::string text = test::constantText(TKT.TKP[3]);
    EXPECT_EQ(text.size(), 4u + 509);
    EXPECT_EQ(text.substr(0, 5), "509HA");
    EXPECT_EQ(text.back(), 'B');
}

}  // namespace
}  // namespace zolt
