// Removal of the forward branches of a loop body: the statements end up
// inside block IFs whose conditions are their minimised guards.
#include "flow/ifguard.h"

#include <string>
#include <vector>

#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "flow/flow_fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

// Wraps a few statements in a subroutine with a single loop, runs RGOTOS over that loop and
// compares what is left of its body, line by line, with the expected text. convert() marks the
// loop as the region through XIL.XRNGFS and XIL.XRNGND, and body() walks the entries between those
// same marks, so it only makes sense after a conversion. The condition and assignment texts come
// from expr() and token(), which read the expression table. Input, result and refusal all travel
// through global tables, so the checks must come before the next unit is built.
class IfGuardTest : public test::FlowTest {
protected:
    // Reads the subroutine, makes its only loop the region and converts it.
    void convert(const std::string& body, const std::vector<std::string>& options = {}) {
        build("      SUBROUTINE S(A, B, C, D, N, X, L)\n      REAL A(N), B(N), C(N), D(N)\n      LOGICAL L\n"
              "      DO I = 1, N\n" +
                  body + "      END DO\n      END\n",
              1, options);
        // Cleared before the pass, so that a true value afterwards is this run's own refusal.
        RUN.GIVEUP = false;
        XIL.XRNGFS = entry(XDO);
        XIL.XRNGND = entry(XENDDO);
        RGOTOS();
    }
    // Constants all print as "k", so the expected texts cannot tell 0.0 from 1.0 or .FALSE.; a
    // test that cares must compare the expression itself. A token without a case prints as its
    // number in angle brackets, which makes it show up in a failed comparison.
    static std::string token(int t, int p) {
        switch (t) {
        case NIDENT: return symName(p);
        case NCONST: return "k";
        case NTEMP: return "T" + std::to_string(p);
        case NLPRN: return "(";
        case NRPRN: return ")";
        case NGT: return ".GT.";
        case NLT: return ".LT.";
        case NGE: return ".GE.";
        case NLE: return ".LE.";
        case NEQ: return ".EQ.";
        case NNE: return ".NE.";
        case NNOT: return ".NOT.";
        case NAND: return ".AND.";
        case NOR: return ".OR.";
        default: return "<" + std::to_string(t) + ">";
        }
    }
    // Joins the tokens in stored order, which puts operators after their operands: X .GT. 0.0
    // reads "X k .GT.", and its negation "X k .GT. .NOT.".
    static std::string expr(int id) {
        std::string out;
        int start = 0, len = 0;
        EXPGET(id, start, len);
        for (int k = 0; k < len; ++k) {
            if (!out.empty()) out += ' ';
            out += token(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
        }
        return out;
    }
    // The body between the DO and END DO, one line per entry.
    static std::vector<std::string> body() {
        std::vector<std::string> out;
        // A link of 0 ends the walk too, so a chain that misses the end mark cannot run on.
        for (int e = XIL.NXT[XIL.XRNGFS]; e != 0 && e != XIL.XRNGND; e = XIL.NXT[e]) {
            std::string name(XOPNAM(XIL.OPR[e]));
            // Strips trailing blanks. For a name of blanks only the search gives npos, npos + 1
            // wraps to 0, and the whole name is erased.
            name.erase(name.find_last_not_of(' ') + 1);
            switch (XIL.OPR[e]) {
            case XASSGN: name += " " + expr(XIL.P1[e]) + " = " + expr(XIL.P2[e]); break;
            case XTHEN: case XWHERE: case XIFGO: name += " " + expr(XIL.P1[e]); break;
            default: break;
            }
            out.push_back(name);
        }
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(IfGuardTest, BranchesBecomeGuards) {
    struct Case {
        const char* what;
        const char* body;
        Lines want;
    };
    // A statement jumped over is guarded by the negated test of the jump: B(I) = 1.0 behind IF
    // (A(I) .GT. 0.0) GOTO 10 runs only when that test fails. Where the paths meet again the guard
    // disappears. In the third case B needs .NOT. L and label 10 needs L, while D at label 20 is
    // reached either way and so stands after the END IF.
    const Case cases[] = {
        {"IF-GOTO over one statement",
         "      IF (A(I) .GT. 0.0) GOTO 10\n      B(I) = 1.0\n   10 C(I) = 2.0\n",
         {"XTHEN A ( I ) k .GT. .NOT.", "XASSGN B ( I ) = k", "XENDIF", "XASSGN C ( I ) = k"}},
        {"block IF with ELSE: the statements after END IF are unguarded",
         "      IF (A(I) .GT. 0.0) THEN\n      B(I) = 1.0\n      ELSE\n      B(I) = 2.0\n      END IF\n"
         "      C(I) = 3.0\n",
         {"XTHEN A ( I ) k .GT.", "XASSGN B ( I ) = k", "XELSE", "XASSGN B ( I ) = k", "XENDIF",
          "XASSGN C ( I ) = k"}},
        {"unconditional GOTO: the dead statement goes, the label's path becomes the ELSE",
         "      IF (L) GOTO 10\n      B(I) = 1.0\n      GOTO 20\n      C(I) = 5.0\n   10 C(I) = 1.0\n"
         "   20 D(I) = 1.0\n",
         {"XTHEN L .NOT.", "XASSGN B ( I ) = k", "XELSE", "XASSGN C ( I ) = k", "XENDIF",
          "XASSGN D ( I ) = k"}},
        {"two branches to one label: both tests guard the statement between",
         "      IF (L) GOTO 10\n      IF (X .GT. 0.0) GOTO 10\n      B(I) = 1.0\n   10 C(I) = 2.0\n",
         {"XTHEN L .NOT. X k .GT. .NOT. .AND.", "XASSGN B ( I ) = k", "XENDIF", "XASSGN C ( I ) = k"}},
        {"directly nested IFs collapse into one",
         "      IF (L) THEN\n      IF (X .GT. 0.0) THEN\n      B(I) = 1.0\n      END IF\n      END IF\n",
         {"XTHEN L X k .GT. .AND.", "XASSGN B ( I ) = k", "XENDIF"}},
        {"a block opened in dead code closes its level",
         "      IF (L) THEN\n      GOTO 10\n      IF (X .GT. 0.0) THEN\n      B(I) = 1.0\n      END IF\n"
         "      C(I) = 1.0\n      END IF\n   10 D(I) = 1.0\n",
         {"XASSGN D ( I ) = k"}},
        {"a test whose variable is assigned after it is saved first",
         "      IF (X .GT. 0.0) GOTO 10\n      X = A(I)\n      B(I) = X\n   10 C(I) = 1.0\n",
         {"XASSGN T1 = X k .GT. .NOT.", "XTHEN T1", "XASSGN X = A ( I )", "XASSGN B ( I ) = X", "XENDIF",
          "XASSGN C ( I ) = k"}},
    };
    for (const Case& c : cases) {
        convert(c.body);
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(body(), c.want) << c.what;
    }
}

TEST_F(IfGuardTest, TestOfAnEarlierAssignmentIsSavedWhereItIsMade) {
    // X is assigned inside IF (L): the saved test is cleared at the top of
    // the body, so a pass that skips the IF reads .FALSE., not an old value.
    convert("      IF (L) THEN\n      X = A(I)\n      IF (X .GT. 0.0) GOTO 10\n      B(I) = X\n"
            "   10 CONTINUE\n      END IF\n");
    EXPECT_FALSE(RUN.GIVEUP);
    // T1 holds the test as written and is negated where it is used. The inner guard names only T1,
    // because the IF on L already encloses it.
    EXPECT_EQ(body(), (Lines{"XASSGN T1 = k", "XTHEN L", "XASSGN X = A ( I )", "XASSGN T1 = X k .GT.",
                             "XTHEN T1 .NOT.", "XASSGN B ( I ) = X", "XENDIF", "XENDIF"}));
    // The text shows the clearing value merely as "k", so the first entry of the body is checked
    // against the .FALSE. expression directly.
    EXPECT_EQ(XIL.P2[XIL.NXT[XIL.XRNGFS]], EXPFALSE);
}

TEST_F(IfGuardTest, RefusedRegions) {
    struct Case {
        const char* what;
        const char* body;
        // The message number and insert text that must be held after the refusal; number 45 serves
        // several reasons, told apart by the insert.
        int number;
        const char* insert;
    };
    // The seven nested IFs make the innermost assignment depend on seven different tests at once.
    // In the last case label 10 stands ahead of its GOTO, so the jump repeats statements, which a
    // guard on later statements cannot express.
    const Case cases[] = {
        {"a division in a test", "      IF (A(I) / X .GT. 0.0) GOTO 10\n      B(I) = 1.0\n   10 CONTINUE\n", 45,
         "RGADCD-SNGL"},
        {"a square root in a test", "      IF (SQRT(X) .GT. 1.0) THEN\n      B(I) = 1.0\n      END IF\n", 45,
         "RGADCD-SNGL"},
        {"seven conditions at once",
         "      IF (A(1) .GT. 0.0) THEN\n      IF (A(2) .GT. 0.0) THEN\n      IF (A(3) .GT. 0.0) THEN\n"
         "      IF (A(4) .GT. 0.0) THEN\n      IF (A(5) .GT. 0.0) THEN\n      IF (A(6) .GT. 0.0) THEN\n"
         "      IF (A(7) .GT. 0.0) THEN\n      B(I) = 1.0\n      END IF\n      END IF\n      END IF\n"
         "      END IF\n      END IF\n      END IF\n      END IF\n",
         45, "ADCD"},
        {"a backward branch", "   10 B(I) = B(I) + 1.0\n      IF (B(I) .LT. 5.0) GOTO 10\n", 128, " "},
    };
    for (const Case& c : cases) {
        convert(c.body);
        EXPECT_TRUE(RUN.GIVEUP) << c.what;
        EXPECT_TRUE(test::held(c.number, c.insert)) << c.what;
    }
}

// Converts the same loop with FLOWNOTES off and then on. MSGON_N is true both times, so the note
// can depend on FLOWNOTES alone. The off run goes first, so a note held from the on run cannot
// disturb its check.
TEST_F(IfGuardTest, NoteOfBranchRemovalUnderListingSwitch) {
    for (const bool on : {false, true}) {
        build("      SUBROUTINE S(A, B, N)\n      REAL A(N), B(N)\n      DO I = 1, N\n"
              "      IF (A(I) .GT. 0.0) GOTO 10\n      B(I) = 1.0\n   10 CONTINUE\n      END DO\n      END\n");
        // convert() leaves no room between build() and RGOTOS() for setting these switches, so its
        // steps are spelled out here.
        OPT.FLOWNOTES = on;
        OPT.MSGON_N = true;
        XIL.XRNGFS = entry(XDO);
        XIL.XRNGND = entry(XENDDO);
        RGOTOS();
        EXPECT_FALSE(RUN.GIVEUP);
        EXPECT_EQ(test::held(122, " "), on);
    }
}

}  // namespace
}  // namespace zolt
