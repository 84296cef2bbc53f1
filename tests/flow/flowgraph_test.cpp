// Dead code after unconditional transfers, removed by the flow-graph build,
// through whole runs.
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace zolt {
namespace {

class DeadCodeTest : public test::FilesTest {
protected:
    std::string run(const std::string& body) {
        translate("      PROGRAM P\n      INTEGER K, I\n      K = 0\n" + body + "      END\n");
        return test::ScratchDir::readCode("p.f90");
    }
};

TEST_F(DeadCodeTest, StatementsUpToTheNextLabelGo) {
    struct Case {
        const char* what;
        const char* body;
        // Fragments that may occur nowhere in the output; an empty list means that the case
        // removes nothing.
        std::vector<std::string> gone;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"after GO TO", "      GO TO 10\n      K = 11\n      K = 12\n   10 K = K + 1\n      WRITE (6, *) K\n",
         {"K = 11", "K = 12"}, {"K = K + 1"}},
        {"after STOP, a loop among them",
         "      IF (K .GT. 0) GO TO 10\n      STOP 2\n      DO 5 I = 1, 3\n      K = K + 77\n    5 CONTINUE\n"
         "   10 WRITE (6, *) K\n",
         {"K + 77", "DO I"}, {"STOP 2", "WRITE (6, *) K"}},
        {"after STOP in a block IF up to ELSE",
         "      IF (K .EQ. 0) THEN\n      WRITE (6, *) K\n      STOP\n      K = 31\n      ELSE\n      K = 32\n"
         "      END IF\n",
         {"K = 31"}, {"K = 32", "ELSE"}},
        // A DO loop opens between the GO TO and its label: nothing goes.
        {"loop opened before the label",
         "      GO TO 10\n      K = 41\n      DO 10 I = 1, 2\n      K = K + I\n   10 CONTINUE\n      WRITE (6, *) K\n",
         {}, {"K = 41"}},
        // A FORMAT ends the run and stays.
        {"FORMAT after them",
         "      GO TO 10\n      K = 51\n   20 FORMAT (I5)\n   10 WRITE (6, 20) K\n", {"K = 51"}, {"FORMAT"}},
    };
    for (const Case& c : cases) {
        const std::string out = run(c.body);
        // Non-fatal, so one run reports every fragment that is wrong, each with its case and the
        // whole output.
        for (const std::string& g : c.gone) EXPECT_EQ(out.find(g), std::string::npos) << c.what << ": " << g << "\n" << out;
        for (const std::string& k : c.kept) EXPECT_NE(out.find(k), std::string::npos) << c.what << ": " << k << "\n" << out;
    }
}

}  // namespace
}  // namespace zolt
