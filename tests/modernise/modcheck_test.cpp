// The module check over a whole run: the units that share a COMMON block
// take it from the module the first of them made, each after reading the
// block's description back.
#include "modernise/modcheck.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace zolt {
namespace {

using test::ScratchDir;

class ModuleCheckRun : public test::FilesTest {
protected:
    // The lines of the translation that name a unit, a module or a block.
    static std::vector<std::string> useLines() {
        std::vector<std::string> out;
        for (const std::string& l : lines(ScratchDir::read("p.f90")))
            if (l.find("SUBROUTINE S") != std::string::npos || l.find("USE ") != std::string::npos ||
                l.find("COMMON /") != std::string::npos)
                out.push_back(l);
        return out;
    }
};

// Six units with one block: the same members, a member of another name
// (renamed, ONLY since the unit has a local of the module's name), the
// block cut short (ONLY), an array of another shape (the block stays a
// COMMON block, warning 488) and the first layout once more.
TEST_F(ModuleCheckRun, UnitsSharingABlockUseItsModule) {
    const std::string unit = "      SUBROUTINE S%\n      COMMON /SHR/ @\n      INTEGER N\n      A = 1.0\n      END\n";
    const std::vector<std::string> blocks = {"A, B(10), N", "A, B(10), N", "P, B(10), N",
                                             "A, B(10)",    "A, B(5), N",  "A, B(10), N"};
    std::string source;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        std::string u = unit;
        u.replace(u.find('%'), 1, std::to_string(k + 1));
        u.replace(u.find('@'), 1, blocks[k]);
        source += u;
    }
    ASSERT_EQ(translate(source), 0) << TERMINAL.text();
    EXPECT_EQ(useLines(), (std::vector<std::string>{
                              "      SUBROUTINE S1", "      USE SHR_C", "      END SUBROUTINE S1",
                              "      SUBROUTINE S2", "      USE SHR_C", "      END SUBROUTINE S2",
                              "      SUBROUTINE S3", "      USE SHR_C, ONLY: P=>A, B, N", "      END SUBROUTINE S3",
                              "      SUBROUTINE S4", "      USE SHR_C, ONLY: A, B", "      END SUBROUTINE S4",
                              "      SUBROUTINE S5", "      COMMON /SHR/ A, B(5), N", "      END SUBROUTINE S5",
                              "      SUBROUTINE S6", "      USE SHR_C", "      END SUBROUTINE S6"}));
    const std::string shown = TERMINAL.text();
    const std::size_t warning = shown.find("Cannot create module file for common block. (/SHR/)");
    ASSERT_NE(warning, std::string::npos) << shown;
    EXPECT_EQ(shown.find("Cannot create module file", warning + 1), std::string::npos) << shown;
    // The description the first unit wrote.
    const std::vector<std::string> desc = lines(ScratchDir::read("shr_C.tmp"));
    ASSERT_EQ(desc.size(), 5u);
    EXPECT_EQ(desc[2], "      COMMON /SHR/ A, B(10), N");
    EXPECT_EQ(desc[3], "      INTEGER N");
    EXPECT_EQ(desc[4], "      REAL A, B");
}

}  // namespace
}  // namespace zolt
