#include <string>
#include <vector>

#include "core/dumps.h"
#include "core/listing.h"
#include "support/fixture.h"
#include "vector/comsub.h"
#include "vector/csedump.h"

namespace zolt {
namespace {

// The core dump of the common subexpression tables reads them through the
// driver's hooks: entries 1 to k and every operand slot in use.
class CseDumpTest : public test::ZoltTest {};

TEST_F(CseDumpTest, EntriesUpToTheCountAndTheSlotsInUse) {
    LST.LSTLIN = 0;
    CSE.count = 3;
    const int rows[3][4] = {{5, 1, 2, 7}, {0, 0, 3, 0}, {6, 3, -1, 9}};
    for (int e = 1; e <= 3; ++e) {
        CSE.OP[e] = rows[e - 1][0];
        CSE.LEFT[e] = rows[e - 1][1];
        CSE.RITE[e] = rows[e - 1][2];
        CSE.XT[e] = csePack(rows[e - 1][3], e == 1 ? 4 : 0);
    }
    CSE.TOK[1] = 12;
    CSE.PNT[1] = 40;
    CSE.TOK[7] = -3;  // killed: shown by its absolute value
    CSE.PNT[7] = 41;

    DMPCSE(2);  // only the first two entries
    const std::vector<std::string> out = listing();
    const std::vector<std::string> want = {
        "",
        " +++ COMMON SUBEXPRESSION TABLES +++",
        "",
        "        OP LEFT RITE  XIL TEMP",
        "",
        "    1    5    1    2    7    4",
        "    2    0    0    3    0    0",
        "",
        "       TOK  PNT",
        "",
        "    1   12   40",
        "    7    3   41",
    };
    EXPECT_EQ(out, want);

    int words[5];
    EXPECT_FALSE(cseEntry(4, words));
    int tok = 0, pnt = 0;
    EXPECT_FALSE(cseSlot(CSE_OPERANDS + 1, tok, pnt));
}

}  // namespace
}  // namespace zolt
