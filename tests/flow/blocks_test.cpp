// The block graph of a unit: block cut and successors of multi-way
// branches, I/O branches and loop headers, predecessor order, branches
// into block IFs, and the capacities that give the graph up.
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "flow/ifloop.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

using test::FlowTest;

// Compiles short fixed-form Fortran units and checks the tables the flow analysis leaves: the
// statement list XIL, the block table BBT, the block count FLW.BBCNT and the messages in MSG. A
// test calls build first, then uses entry, label and block to turn an opcode or a statement number
// into a table index, and succ or preds to read the edges. These indices belong to the latest
// build, so a test that builds again looks them up again. A count of 0 blocks means the graph was
// given up, so edges are read only after an ASSERT on it. HEAD opens a program without its END,
// which the test must add.
const char* const HEAD = "      PROGRAM P\n      INTEGER K, I, N\n      K = 2\n      N = 3\n";

TEST_F(FlowTest, ComputedGotoChainsItsPseudoBlocks) {
    build(std::string(HEAD) +
          "      GO TO (10, 20, 30), K\n      K = 5\n   10 K = K + 1\n   20 K = K + 2\n   30 WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int g = entry(XCGOTO);
    // A block has two successors, the next block on the left and a branch target on the right, so
    // three targets take three blocks. block gives the first of them, and the others follow as b +
    // 1 and b + 2.
    const int b = block(g);
    EXPECT_EQ(BBT.SEQBG[b + 1], SEQ(g));  // two pseudo-blocks of the GO TO itself
    EXPECT_EQ(BBT.SEQED[b + 2], SEQ(g));
    EXPECT_EQ(block(XIL.NXT[g]), b + 3);  // K = 5 starts a block of its own
    EXPECT_EQ(succ(b), (Edges{b + 1, block(label(10))}));
    EXPECT_EQ(succ(b + 1), (Edges{b + 2, block(label(20))}));
    // Only the last pseudo-block falls out of the GO TO. That is the path of an index outside 1 to
    // 3, which in Fortran goes on to the next statement, here K = 5.
    EXPECT_EQ(succ(b + 2), (Edges{b + 3, block(label(30))}));
}

TEST_F(FlowTest, SelectCaseBranchesAndTheirEnd) {
    struct Case {
        const char* what;
        const char* cases;
        bool deflt;
    };
    const Case cases[] = {
        {"no default", "      CASE (1)\n      K = 10\n      CASE (2)\n      K = 20\n", false},
        {"with default", "      CASE (1)\n      K = 10\n      CASE DEFAULT\n      K = 20\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(std::string(HEAD) + "      SELECT CASE (K)\n" + c.cases + "      END SELECT\n      WRITE (6, *) K\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        const int s = entry(XSLCT), end = entry(XNSLCT);
        const int first = entry(XCASE), second = c.deflt ? entry(XDFLT) : entry(XCASE, 1);
        const int b = block(s);  // the first of the two pseudo-blocks, where a branch to the SELECT enters
        // Both sources give 2, since CASE DEFAULT counts as a branch just as CASE (2) does.
        EXPECT_EQ(XIL.P2[s], 2);
        EXPECT_EQ(BBT.SEQBG[b], SEQ(s));
        // The block in front must fall into the first pseudo-block; entering at the second would
        // miss the edge to the first CASE.
        EXPECT_EQ(succ(b - 1).left, b);
        EXPECT_EQ(succ(b), (Edges{b + 1, block(first)}));
        // The last pseudo-block reaches the second branch by its left edge. The right edge is the
        // way out when no CASE matches: K = 3 goes to END SELECT in the first source, while CASE
        // DEFAULT takes such values in the second and leaves the edge 0.
        EXPECT_EQ(succ(b + 1), (Edges{block(second), c.deflt ? 0 : block(end)}));
        // The end of the first branch goes past the second.
        EXPECT_EQ(succ(block(second) - 1).left, block(end));
    }
}

TEST_F(FlowTest, ReadWithErrAndEndPacksBothTargets) {
    build(std::string(HEAD) +
          "      READ (5, *, ERR=10, END=20) K\n      K = K + 1\n   10 K = 0\n   20 WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int r = entry(XREAD);
    // One integer holds both targets, ERR= in the low part and END= multiplied by IO_TARGET_PACK.
    // They can be told apart only while a label's entry number stays below IO_TARGET_PACK.
    EXPECT_EQ(XIL.CD[r], label(10) + IO_TARGET_PACK * label(20));
    const int b = block(r);
    EXPECT_EQ(BBT.SEQBG[b + 1], SEQ(r));
    EXPECT_EQ(succ(b), (Edges{b + 1, block(label(10))}));
    // The second block carries the END= branch and also the normal path of a READ that succeeds,
    // on to K = K + 1.
    EXPECT_EQ(succ(b + 1), (Edges{b + 2, block(label(20))}));
}

TEST_F(FlowTest, LoopHeaderExitEdges) {
    struct Case {
        const char* what;
        const char* loop;
        // True where the header itself can leave the loop. A loop from 1 to 5 is sure to enter its
        // body, and .TRUE. cannot fail, so those two headers have no such edge.
        bool exits;
    };
    const Case cases[] = {
        {"constant trip", "      DO 10 I = 1, 5\n      K = K + I\n   10 CONTINUE\n", false},
        {"trip from a variable", "      DO 10 I = 1, N\n      K = K + I\n   10 CONTINUE\n", true},
        {"DO WHILE (.TRUE.)", "      DO WHILE (.TRUE.)\n      K = K + 1\n      IF (K .GT. 9) EXIT\n      END DO\n", false},
        {"DO WHILE with a condition", "      DO WHILE (K .LT. 9)\n      K = K + 1\n      END DO\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(std::string(HEAD) + c.loop + "      WRITE (6, *) K\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        int header = entry(XDO);
        // entry gives 0 when the unit has no such statement, so the DO WHILE sources are found by
        // this second lookup.
        if (header == 0) header = entry(XDOWHL);
        const int end = entry(XENDDO);
        ASSERT_NE(header, 0);
        // The exit edge goes to the statement after the loop's end, not to the end itself, which
        // would count as another round. The value N = 3 set in HEAD plays no part: a variable
        // bound keeps the edge.
        EXPECT_EQ(succ(block(header)), (Edges{block(header) + 1, c.exits ? block(XIL.NXT[end]) : 0}));
    }
}

TEST_F(FlowTest, EqualCountLoopsExitPastTheChain) {
    // The second loop's count is changed in the first: no chain there.
    const char* kept = "      DO 10 I = 1, N\n      K = K + I\n   10 CONTINUE\n      DO 20 I = 1, N\n      K = K - I\n"
                       "   20 CONTINUE\n";
    build(std::string(HEAD) + kept + "      WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    // Both loops run N times, so if the first is skipped the second is too, and the first header's
    // exit can go straight to the WRITE.
    EXPECT_EQ(succ(block(entry(XDO))).right, block(XIL.NXT[entry(XENDDO, 1)]));
    // The second header is reached only after the first loop has run, so its count is at least 1
    // and it needs no exit of its own.
    EXPECT_EQ(succ(block(entry(XDO, 1))).right, 0);
    // The count of a DO is fixed on entry: with N = 3 the first loop makes three rounds and leaves
    // N = 0, so the second makes none. Equal bounds in the text are therefore not enough for the
    // chain.
    const char* changed = "      DO 10 I = 1, N\n      N = N - 1\n   10 CONTINUE\n      DO 20 I = 1, N\n      K = K - I\n"
                          "   20 CONTINUE\n";
    build(std::string(HEAD) + changed + "      WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_EQ(succ(block(entry(XDO))).right, block(entry(XDO, 1)));
    EXPECT_EQ(succ(block(entry(XDO, 1))).right, block(XIL.NXT[entry(XENDDO, 1)]));
}

TEST_F(FlowTest, PredecessorsFirstFoundThenNewestFirst) {
    build(std::string(HEAD) +
          "      IF (K .EQ. 1) GO TO 30\n      IF (K .EQ. 2) GO TO 30\n      K = 3\n   30 WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    // The block before label 30 holds K = 3 and reaches the label by falling through, so it is the
    // third predecessor beside the two IF branches.
    const int a = block(entry(XIFGO)), b = block(entry(XIFGO, 1)), c = block(label(30)) - 1;
    // The blocks are found in the order a, b, c. The first keeps its place and a later one goes in
    // right behind it, so a, b becomes a, c, b.
    EXPECT_EQ(preds(block(label(30))), (std::vector<int>{a, c, b}));
    EXPECT_EQ(BBT.NPRED[block(label(30))], 3);
}

TEST_F(FlowTest, BranchIntoBlockIfMarksTheLoopsAroundIt) {
    build(std::string(HEAD) +
          "      DO 50 I = 1, N\n      IF (K .GT. 5) GO TO 20\n      IF (K .GT. 0) THEN\n   20 K = K + 1\n"
          "      END IF\n   50 CONTINUE\n      WRITE (6, *) K\n      END\n");
    EXPECT_EQ(count(157), 1);
    // P1 of the DO statement is the loop's number in the DO table, and PRB is the mark set there
    // for the loop that encloses the IF.
    EXPECT_EQ(DO(PRB, XIL.P1[entry(XDO)]), 1);
    // Only the first build reports it.
    MSG.NMSG = 0;
    // Builds the graph again from the statement list already in place, without reading the source
    // a second time. The message count was cleared just before, so a 157 found now could only come
    // from this build.
    GFBUILD(2);
    EXPECT_EQ(count(157), 0);
}

// Every form of branch is checked, on the line of the branch, and the
// construct links chain a block IF's parts and give each label its IF.
TEST_F(FlowTest, BranchesIntoBlockIfsOfEveryForm) {
    struct Case {
        const char* what;
        const char* body;
        int branchOp;  // the statement that branches into the IF; 0: none does
    };
    const Case cases[] = {
        {"IF-GOTO", "      IF (K .GT. 5) GO TO 20\n      IF (K .GT. 0) THEN\n   20 K = K + 1\n      END IF\n", XIFGO},
        {"computed GO TO", "      GO TO (10, 20), K\n   10 K = 1\n      IF (K .GT. 0) THEN\n   20 K = K + 1\n"
                           "      END IF\n", XCGOTO},
        {"READ with ERR=", "      READ (5, *, ERR=20) K\n      IF (K .GT. 0) THEN\n   20 K = K + 1\n      END IF\n",
         XREAD},
        {"REWIND with ERR=", "      REWIND (5, ERR=20)\n      IF (K .GT. 0) THEN\n   20 K = K + 1\n      END IF\n",
         XREWND},
        {"into the ELSE part", "      IF (K .GT. 5) GO TO 20\n      IF (K .GT. 0) THEN\n      K = 2\n      ELSE\n"
                               "   20 K = K + 1\n      END IF\n", XIFGO},
        {"to the label after END IF", "      IF (K .GT. 5) GO TO 20\n      IF (K .GT. 0) THEN\n      K = 2\n"
                                      "      END IF\n   20 K = K + 1\n", 0},
    };
    for (const Case& c : cases) {
        build(std::string(HEAD) + c.body + "      WRITE (6, *) K\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0) << c.what;
        std::vector<int> lines;
        // Messages are numbered from 1 to NMSG, so slot 0 is not read.
        for (int k = 1; k <= MSG.NMSG; ++k)
            if (MSG.MSGBUF[k].number == 157) lines.push_back(MSG.MSGBUF[k].line);
        if (c.branchOp == 0) {
            EXPECT_TRUE(lines.empty()) << c.what;
        } else {
            // Comparing the whole list checks two things at once: the message comes exactly once,
            // and it carries the line of the branch rather than that of the label or the IF.
            EXPECT_EQ(lines, std::vector<int>{LIN(entry(c.branchOp))}) << c.what;
        }
        // THEN -> (ELSE ->) END IF, and the label inside names its IF part.
        const int then = entry(XTHEN), endif = entry(XENDIF), els = entry(XELSE);
        EXPECT_EQ(XIL.CD[then], els != 0 ? els : endif) << c.what;
        if (els != 0) {
            EXPECT_EQ(XIL.CD[els], endif) << c.what;
        }
        const int inside = label(20);
        // The link names the part that directly holds the label: the ELSE in the fifth source, the
        // THEN in the ones before it. After END IF the label belongs to no part and the link is 0.
        EXPECT_EQ(XIL.CD[inside], c.branchOp == 0 ? 0 : (els != 0 ? els : then)) << c.what;
    }
}

TEST_F(FlowTest, FullWorkListsGiveTheGraphUp) {
    struct Case {
        const char* what;
        std::string body;
        const char* insert;
    };
    std::string assigns, nested, sequential, procedures;
    // Running k from 0 up to and including the limit writes one item more than the list holds. The
    // other three sources are made the same way.
    for (int k = 0; k <= GF_ASSIGNS; ++k) assigns += "      ASSIGN 10 TO K\n";
    assigns += "   10 CONTINUE\n";
    // All the constructs are opened before the first END SELECT, so they are open at the same time
    // and fill the list of open ones.
    for (int k = 0; k <= GF_SELECT_OPEN; ++k) nested += "      SELECT CASE (K)\n      CASE (1)\n";
    for (int k = 0; k <= GF_SELECT_OPEN; ++k) nested += "      END SELECT\n";
    // Each construct closes before the next begins, so only one is open at a time and it is the
    // total for the unit that overflows.
    for (int k = 0; k <= GF_SELECT_UNIT; ++k) sequential += "      SELECT CASE (K)\n      CASE (1)\n      K = 2\n      END SELECT\n";
    procedures = "      CONTAINS\n";
    for (int k = 0; k <= GF_PROCEDURES; ++k) procedures += "      SUBROUTINE S" + std::to_string(k) + "\n      END SUBROUTINE\n";
    const Case cases[] = {
        {"ASSIGN list", assigns, "ASSIGN"},
        {"SELECT CASE constructs open", nested, "SELECT"},
        {"SELECT CASE constructs of a unit", sequential, "SELECT"},
        {"internal procedures", procedures, "GFBB4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(std::string(HEAD) + c.body + "      END\n");
        // An overflow costs the unit its graph, not the run: no blocks, message 30 once, no
        // entries in UDT, and RUN.ABANDON still false.
        EXPECT_EQ(FLW.BBCNT, 0);
        EXPECT_EQ(count(30), 1);
        EXPECT_EQ(UDT.count, 0);
        EXPECT_FALSE(RUN.ABANDON);
    }
}

TEST_F(FlowTest, BranchCheckNotedOnTheDeadCodeWalkEqualsItsOwnWalk) {
    // Dead runs after transfers hold branches, a construct and an ASSIGN
    // that go; the branch check of the build must see only what stays.
    const char* sources[] = {
        "      SUBROUTINE S(K, N)\n      INTEGER K, N\n      GO TO 20\n      K = 1\n      ASSIGN 40 TO N\n      GO TO 30\n"
        "      IF (K .GT. 0) THEN\n      K = 2\n      END IF\n   20 ASSIGN 30 TO N\n      GO TO N, (30)\n"
        "   30 GO TO (20, 40) K\n      ASSIGN 20 TO N\n      K = 3\n   40 IF (K .GT. 2) GO TO 30\n      RETURN\n"
        "      K = 4\n      END\n",
        "      SUBROUTINE S(K)\n      INTEGER K\n      IF (K .EQ. 1) THEN\n      RETURN\n      K = 5\n      ELSE\n"
        "      GO TO 10\n      K = 6\n      END IF\n   10 CALL T(K, *20)\n   20 K = K + 1\n      CONTAINS\n"
        "      SUBROUTINE T(J, *)\n      INTEGER J\n      IF (J .GT. 0) RETURN 1\n      END SUBROUTINE\n      END\n",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        build(source, 3);
        ASSERT_GT(FLW.BBCNT, 0);
        // Target lists by their contents: they are entered again as new
        // expressions.
        auto words = [] {
            // Flattens the statement list to opcode, P1, P2 and CD per entry, so that two states
            // of the unit compare as plain vectors.
            std::vector<int> w;
            for (int e = 1; xilSlot(e); e = XIL.NXT[e]) {
                const int op = XIL.OPR[e];
                for (int v : {op, XIL.P1[e], XIL.P2[e]}) w.push_back(v);
                // For these three opcodes a positive CD is the number of a target list in EXPTAB.
                // Other values, such as the 0 of a CALL without label arguments, go in as they
                // are.
                if ((op == XCGOTO || op == XAGOTO || op == XCALL) && XIL.CD[e] > 0) {
                    int start = 0, len = 0;
                    EXPGET(XIL.CD[e], start, len);
                    for (int k = 0; k < len; ++k) w.push_back(EXPTAB.TOK[start + k]);
                } else {
                    w.push_back(XIL.CD[e]);
                }
            }
            return w;
        };
        // Both snapshots must be taken before CHKBR2, which does the branch check again as a walk
        // of its own and enters the target lists anew.
        const std::vector<int> built = words();
        const bool gotos = holdsGotoAfterBranchCheck();
        CHKBR2();
        int status = 0;
        GFBB1(status);
        EXPECT_EQ(status, 0);
        // Equal contents show that the check made during the build missed nothing: the separate
        // walk over the finished list found no more to change.
        EXPECT_EQ(words(), built);
        EXPECT_EQ(holdsGotoAfterBranchCheck(), gotos);
    }
}

TEST_F(FlowTest, PruningDeletesWhatNoEntryReaches) {
    // Has to be set before build, which does the pruning as part of its work.
    prune = true;
    build("      SUBROUTINE S(K)\n      INTEGER K\n"
          "      GO TO 20\n   10 K = 77\n      IF (K .GT. 0) THEN\n      K = 78\n      END IF\n   20 WRITE (6, *) K\n"
          "      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_EQ(label(10), 0);  // nothing jumps to 10
    EXPECT_EQ(entry(XTHEN), 0);
    // An empty bracket marks the deleted region.
    ASSERT_NE(entry(XBGNTR), 0);
    EXPECT_EQ(XIL.NXT[entry(XBGNTR)], entry(XENDTR));
    // The GO TO 20 is live and still needs its label, so the deletion has to stop just before it.
    EXPECT_NE(label(20), 0);
}

TEST_F(FlowTest, PruningKeepsWhatAnEntryReaches) {
    prune = true;
    // K = 79 stands after a RETURN and nothing above leads to it. Only the ENTRY does, so a walk
    // that started from the SUBROUTINE statement alone would delete it.
    build("      SUBROUTINE S(K)\n      INTEGER K\n      K = 1\n      RETURN\n      ENTRY E(K)\n      K = 79\n"
          "   30 WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_NE(entry(XENTRY), 0);
    EXPECT_NE(label(30), 0);
    EXPECT_EQ(count(42), 0);
}

TEST_F(FlowTest, WithoutPruningOnlyGotoToTheNextStatementGoes) {
    // Label 10 stands between the GO TO and label 20, so this jump is not one to the next
    // statement. With prune left unset, the unreachable K = 77 and its label stay.
    build(std::string(HEAD) + "      GO TO 20\n   10 K = 77\n   20 WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_NE(label(10), 0);
    EXPECT_EQ(count(42), 0);
}

// A GO TO right before its label becomes a no-op in every build mode, and
// so does the label when that jump was its only way in, with the ASSIGN
// of that label; a label another branch names stays.
TEST_F(FlowTest, GotoToTheNextStatementGoesInEveryMode) {
    // Three jumps stand right before their labels. Label 10 has no other use and goes; label 20 is
    // also named by the ASSIGN, which does not count as a way in, so both go; label 30 is still
    // the target of the IF and stays.
    const std::string source = std::string(HEAD) +
                               "      ASSIGN 20 TO N\n      GO TO 10\n   10 K = K + 1\n      GO TO 20\n"
                               "   20 K = K + 2\n      IF (K .LT. 9) GO TO 30\n      GO TO 30\n   30 WRITE (6, *) K\n"
                               "      END\n";
    for (int mode : {1, 2, 3}) {
        build(source, mode);
        ASSERT_GT(FLW.BBCNT, 0) << mode;
        EXPECT_EQ(entry(XGOTO), 0) << mode;
        EXPECT_EQ(label(10), 0) << mode;
        EXPECT_EQ(label(20), 0) << mode;
        EXPECT_EQ(entry(XASSNL), 0) << mode;
        EXPECT_NE(label(30), 0) << mode;
        EXPECT_EQ(XIL.CD[entry(XIFGO)], label(30)) << mode;
        EXPECT_EQ(count(41), 0) << mode;
    }
}

TEST_F(FlowTest, EveryBranchKindFindsItsLabelBeforeAndAfterIt) {
    build(std::string(HEAD) +
          "   10 K = K + 1\n      IF (K .LT. 4) GO TO 10\n      GO TO 30\n   20 K = 7\n"
          "   30 GO TO (10, 20, 40), K\n   40 OPEN (7, FILE='X', ERR=20)\n      WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    // CD holds the entry of the label in the statement list, not the number written in the source.
    // Label 10 lies before its branch and label 30 after it, so both directions are covered.
    EXPECT_EQ(XIL.CD[entry(XIFGO)], label(10));
    EXPECT_EQ(XIL.CD[entry(XGOTO)], label(30));
    // With ERR= alone there is no second target to pack, and CD is the label's entry itself.
    EXPECT_EQ(XIL.CD[entry(XOPEN)], label(20));
    const int g = entry(XCGOTO);
    int start = 0, len = 0;
    EXPGET(XIL.CD[g], start, len);
    // Has to stop the test on failure, because the next lines read three tokens from start on.
    // Their order is that of the source, since the index of the GO TO picks by position.
    ASSERT_EQ(len, 3);
    EXPECT_EQ(EXPTAB.TOK[start], label(10));
    EXPECT_EQ(EXPTAB.TOK[start + 1], label(20));
    EXPECT_EQ(EXPTAB.TOK[start + 2], label(40));
    EXPECT_EQ(count(41), 0);
}

TEST_F(FlowTest, IfLoopsWithNoGotoLeftStillDropTheNoOps) {
    // The GO TO to the next statement and its label become no-ops.
    build(std::string(HEAD) + "      GO TO 10\n   10 K = K + 1\n      WRITE (6, *) K\n      END\n", 3);
    auto noOps = [] {
        int n = 0;
        // Entry 1 is the list head and is left out. A no-op counts only while it is still linked.
        for (int e = XIL.NXT[1]; e != 0; e = XIL.NXT[e]) n += XIL.OPR[e] == XNOOP ? 1 : 0;
        return n;
    };
    ASSERT_GT(FLW.BBCNT, 0);
    ASSERT_EQ(entry(XGOTO), 0);
    ASSERT_EQ(noOps(), 2);
    // Starts at -1 so that the 0 expected below must have been set by IFLOOP.
    int status = -1;
    IFLOOP(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(noOps(), 0);
}

}  // namespace
}  // namespace zolt
