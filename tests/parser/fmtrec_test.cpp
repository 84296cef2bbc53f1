/*
 * Feeds FORMAT statements to WFADFM and compares the record it returns with a line of text. The
 * helper record puts the statement into the buffer, calls WFADFM, has EXPOUT unpack the record
 * into token and pointer pairs, and joins the words that element makes of them. Correct lists must
 * raise no message, faulty ones must raise message 695 and still show what was kept. The message
 * buffer is restarted between table cases, since the counts would otherwise run on from one case
 * to the next.
 */
#include <gtest/gtest.h>

#include "core/options.h"
#include "parser/fmtrec.h"
#include "parser/io_fixture.h"

namespace zolt::test {
namespace {

class FmtrecTest : public IoTest {
protected:
    void SetUp() override {
        IoTest::SetUp();
        // The plain tables expect the commas as written; the standard-form test switches this
        // option on for itself.
        OPT.F90STYLE = false;
    }

    static std::string element(int t, int p) {
        switch (t) {
        // Letters are numbered from 1, so pointer 1 gives A and pointer 9 gives I.
        case FMT_LETTER: return std::string(1, static_cast<char>('A' + p - 1));
        case FMT_PAIR: return FMT_PAIRS[p - 1];
        case FMT_COLON: return ":";
        case FMT_DOLLAR: return "$";
        case FMT_VOPEN: return "<";
        case FMT_VCLOSE: return ">";
        case FMT_SLASH: return "/";
        case NCONST:
            // Integers stand bare, while r, h and s mark real, Hollerith and other constants, so
            // that 12.4 read as one real cannot pass for separate numbers.
            if (ctIsInt(p)) return std::to_string(ctValue(p));
            if (ctType(p) == TREAL) return "r" + constantText(p);
            if (ctType(p) == THLRTH) return "h" + constantText(p);
            return "s" + constantText(p);
        default: return word(t, p);
        }
    }

    // The record of the FORMAT statement, one word an element.
    std::string record(std::string_view text) {
        statement(text);
        RUN.GIVEUP = false;
        const int id = WFADFM();
        // Both results stand for no list to unpack, so they are answered before EXPOUT is called.
        if (id == FMT_EMPTY_LIST) return "empty";
        if (id == 0) return "not kept";
        // Elements are numbered from 1 and cell 0 stays unused.
        std::int32_t tok[2600], pnt[2600];
        int n = 0;
        EXPOUT(id, tok, pnt, n);
        std::string s;
        for (int k = 1; k <= n; ++k) s += (k > 1 ? " " : "") + element(tok[k], pnt[k]);
        return s;
    }
};

TEST_F(FmtrecTest, RecordsOfEditLists) {
    struct Case {
        const char* text;
        const char* record;
    } cases[] = {
        {"FORMAT(I5,2X,'ab''c')", "I 5 , 2 X , s'ab''c'"},
        {"FORMAT(1PE12.4E3)", "1 P E r12.4 E 3"},
        {"FORMAT(3HA C,I2)", "hA C , I 2"},
        {"FORMAT(F10.2,SP,BN,TL3,TR2,T10)", "F r10.2 , SP , BN , TL 3 , TR 2 , T 10"},
        {"FORMAT(2(I3,:,\"x\"\"y\"),/,L2,A,G12.5,D20.10,SS,BZ,S,-2PF8.3,$)",
         "2 ( I 3 , : , s\"x\"\"y\" ) , / , L 2 , A , G r12.5 , D r20.10 , SS , BZ , S , -2 P F r8.3 , $"},
        {"FORMAT(ES12.3,EN9.2)", "ES r12.3 , EN r9.2"},
        {"FORMAT()", "empty"},
    };
    for (const Case& c : cases) {
        startUnitMessages();
        EXPECT_EQ(record(c.text), c.record) << c.text;
        EXPECT_EQ(MSG.NMSG, 0) << c.text;
    }
}

TEST_F(FmtrecTest, FaultyEditLists) {
    // The record is what remains after the message: I0 loses its width and leaves "I", whereas
    // F5.7 is kept whole.
    struct Case {
        const char* text;
        int type;
        const char* insert;
        const char* record;
    } cases[] = {
        {"FORMAT(I0)", MSG_S, "", "I"},
        {"FORMAT(F5.7)", MSG_S, "", "F r5.7"},
        {"FORMAT(' text'I5)", MSG_W, "Comma assumed.", "s' text' I 5"},
        {"FORMAT(I5' text')", MSG_W, "Comma assumed.", "I 5 s' text'"},
        {"FORMAT(I5,' text'I5)", MSG_S, "", "I 5 , s' text' I 5"},
        {"FORMAT(I<N>)", MSG_S, "", "I < sN >"},
        {"FORMAT(I5,Q)", MSG_S, "", "I 5 , Q"},
        {"FORMAT(I,A)", MSG_S, "", "I , A"},
        {"FORMAT(5_I3)", MSG_S, "", "I 3"},
    };
    for (const Case& c : cases) {
        startUnitMessages();
        EXPECT_EQ(record(c.text), c.record) << c.text;
        // The severity and the insert are matched too, so a missing comma reported as a warning is
        // told from one reported as severe.
        EXPECT_EQ(heldCount(c.type, 695, c.insert), 1) << c.text;
    }
}

TEST_F(FmtrecTest, StandardFormCommas) {
    // With this option on, commas are put in around a colon (I5:A gives "I 5 , : , A") and before
    // a slash, but none after the slash.
    OPT.F90STYLE = true;
    EXPECT_EQ(record("FORMAT(1PF8.3/2X)"), "1 P , F r8.3 , / 2 X");
    EXPECT_EQ(record("FORMAT(I5:A)"), "I 5 , : , A");
    EXPECT_EQ(record("FORMAT(I5,2X)"), "I 5 , 2 X");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(FmtrecTest, TextRunningPastTheStatement) {
    // A Hollerith count or a string that runs past the list stops there.
    EXPECT_EQ(record("FORMAT(9HAB)"), "hAB");
    startUnitMessages();
    // With no closing quote the string takes the final parenthesis as part of its text.
    EXPECT_EQ(record("FORMAT(I2,'ab)"), "I 2 , s'ab)");
    // Beyond the token table's capacity the record stops with message 11.
    std::string many = "FORMAT(";
    // 1300 repeats and the last X make 1301 letters and 1300 commas, 2601 elements.
    for (int k = 0; k < 1300; ++k) many += "X,";
    many += "X)";
    startUnitMessages();
    record(many);
    EXPECT_TRUE(held(11, "WFADFM"));
}

}  // namespace
}  // namespace zolt::test
