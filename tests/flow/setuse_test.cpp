// Set and use diagnostics over small units: which message each variable
// gets, on which line.
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symtab.h"
#include "flow/setuse.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

// Each test hands over fixed-form Fortran source and compares the full message list in order, so a
// message too many, or two swapped, fails just as a missing one does.
class SetUseTest : public test::FlowTest {
protected:
    struct Seen {
        int number, line;
        std::string name;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* os) {
            *os << s.number << " line " << s.line << " (" << s.name << ")";
        }
    };
    // The messages of the checks; afterBuild: through the form the driver
    // calls right after the build, which takes the statements the build
    // entered.
    std::vector<Seen> check(const std::string& source, const std::vector<std::string>& options = {},
                            bool afterBuild = false) {
        build(source, 1, options);
        // A unit whose flow data was dropped has a block count of 0. Without this check, a case
        // that expects no messages could pass although no graph was there to examine.
        EXPECT_GT(FLW.BBCNT, 0);
        // Setting the count back to 0 forgets what the build itself reported, so only messages
        // raised by the checks below are collected.
        MSG.NMSG = 0;
        OPT.MSGON_N = true;  // notes 421 and 342 are held too
        if (afterBuild) {
            setUseChecksAfterBuild();
        } else {
            GFUDST();
            GFUDTR();
        }
        std::vector<Seen> out;
        // The buffer counts from 1: slot 0 is not read, and NMSG is itself the index of the last
        // entry.
        for (int k = 1; k <= MSG.NMSG; ++k) {
            const MsgEntry& m = MSG.MSGBUF[k];
            // The value is looked up as a symbol only from 2 to SYMCNT. Outside that range the
            // name stays empty, so symName is not called with an index beyond the table.
            out.push_back({m.number, m.line, m.value >= 2 && m.value <= SYM.SYMCNT ? symName(m.value) : ""});
        }
        return out;
    }
};

TEST_F(SetUseTest, MessagesByVariable) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<Seen> want;
    };
    const Case cases[] = {
        // First, so that no unit read before helps the parse.
        {"block IF on a LOGICAL dummy",
         "      SUBROUTINE S(L, X)\n      LOGICAL L\n      IF (L) THEN\n      X = 1.0\n      END IF\n      END\n",
         {}},
        {"only assigned", "      SUBROUTINE S(A, B)\n      X = A\n      B = 2.0\n      END\n", {{161, 2, "X"}}},
        {"passed and never assigned", "      SUBROUTINE S\n      CALL T(K)\n      END\n", {{229, 2, "K"}}},
        {"passed and read elsewhere", "      SUBROUTINE S\n      CALL T(K)\n      PRINT *, K\n      END\n", {}},
        {"read and never assigned", "      SUBROUTINE S\n      PRINT *, K\n      END\n", {{126, 2, "K"}}},
        {"a DO index", "      SUBROUTINE S(A)\n      REAL A(5)\n      DO 10 I = 1, 5\n      A(I) = 0.0\n   10 CONTINUE\n"
                       "      END\n",
         {}},
        {"dummy as DO index", "      SUBROUTINE S(N, A)\n      REAL A(10)\n      DO 10 N = 1, 10\n      A(N) = 0.0\n"
                              "   10 CONTINUE\n      END\n",
         {{423, 3, "N"}}},
        {"assigned twice in one block",
         "      SUBROUTINE S(Y)\n      X = 1.0\n      X = 2.0\n      Y = X\n      END\n", {{124, 2, "X"}}},
        {"set by DATA and read", "      SUBROUTINE S\n      DATA K /3/\n      PRINT *, K\n      END\n", {}},
        {"dummy never used", "      SUBROUTINE S(A, B)\n      B = 1.0\n      END\n", {{422, 2, "A"}}},
        {"local declared, never used", "      SUBROUTINE S(B)\n      REAL Q\n      B = 1.0\n      END\n",
         {{421, 3, "Q"}}},
        // Read on one path before any assignment: only the all-paths check tells.
        {"defined on one path",
         "      SUBROUTINE S(A, B)\n      IF (A .GT. 0.0) GO TO 10\n      X = 1.0\n   10 B = X\n      END\n",
         {}},
        {"IOSTAT and INQUIRE answers are set, not read",
         "      SUBROUTINE S\n      OPEN (8, IOSTAT=IOS)\n      INQUIRE (UNIT=8, NUMBER=N)\n"
         "      PRINT *, IOS, N\n      END\n",
         {}},
        {"IOLENGTH answer is set, not read",
         "      SUBROUTINE S(X)\n      REAL X\n      INTEGER L\n      INQUIRE (IOLENGTH=L) X\n"
         "      PRINT *, L\n      END\n",
         {}},
    };
    for (const Case& c : cases) {
        // Both calls build the source afresh, so the second form does not work on what the first
        // one left behind.
        EXPECT_EQ(check(c.source), c.want) << c.what;
        EXPECT_EQ(check(c.source, {}, true), c.want) << c.what << " (right after the build)";
    }
}

// Statements deleted and pruned while the graph is built renumber the
// list: the messages still name the lines of the statements concerned.
TEST_F(SetUseTest, RightAfterTheBuildMessagesStayOnTheirLines) {
    struct Case {
        const char* what;
        bool prune;
        const char* source;
        std::vector<Seen> want;
    };
    const Case cases[] = {
        {"dead code after a GO TO", false,
         "      SUBROUTINE S(B)\n      GO TO 10\n      X = 1.0\n   10 Y = 2.0\n      Y = 3.0\n"
         "      B = Y + Z\n      END\n",
         {{126, 6, "Z"}, {124, 4, "Y"}}},
        {"a block no path reaches, pruned", true,
         "      SUBROUTINE S(B)\n      GO TO 10\n   20 X = 1.0\n      GO TO 20\n   10 Y = 2.0\n"
         "      Y = 3.0\n      B = Y + Z\n      END\n",
         {{126, 7, "Z"}, {124, 5, "Y"}}},
    };
    for (const Case& c : cases) {
        // This has to be set before check(), because the build runs inside it.
        prune = c.prune;
        const std::vector<Seen> plain = check(c.source);
        EXPECT_EQ(plain, c.want) << c.what;
        EXPECT_EQ(check(c.source, {}, true), plain) << c.what;
    }
}

TEST_F(SetUseTest, AllPathsOptionTellsAUseBeforeDefinition) {
    OPT.PATHCHECK = true;
    const std::string source =
        "      SUBROUTINE S(A, B)\n      IF (A .GT. 0.0) GO TO 10\n      X = 1.0\n   10 B = X\n      END\n";
    EXPECT_EQ(check(source), (std::vector<Seen>{{342, 4, "X"}}));
}

}  // namespace
}  // namespace zolt
