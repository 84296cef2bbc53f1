// Strings read in place: the view gives what a copy out of the table
// gives, and nothing for ids that name no entry.
#include <vector>

#include "core/sotbtab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Strings kept as given.
void keepAsGiven(int*, int*, int&, int) {}

class SotbViewTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        sotbUnitStart();
        saved = sotbCleaner;
        sotbCleaner = keepAsGiven;
    }
    void TearDown() override {
        sotbCleaner = saved;
        ZoltTest::TearDown();
    }
    static int add(std::vector<int> tok, std::vector<int> pnt) {
        int n = static_cast<int>(tok.size()) - 1;
        return SOTADD(n, tok.data(), pnt.data());
    }
    SotbCleaner saved = nullptr;
};

TEST_F(SotbViewTest, EntryIsReadInPlaceWithItsTokensAndPointerWords) {
    const int id = add({0, NIDENT, NCONST, NPLUS}, {0, 7, 3, 0});
    ASSERT_GT(id, 0);
    const SotbView v = sotbView(id);
    const std::int32_t *tok = v.tok, *pnt = v.pnt;
    ASSERT_EQ(v.n, 3);
    EXPECT_EQ(tok, &SOTB.TOK[id]);
    EXPECT_EQ(pnt, &SOTB.PNT[id]);
    EXPECT_EQ((std::vector<int>{tok[1], tok[2], tok[3]}), (std::vector<int>{NIDENT, NCONST, NPLUS}));
    EXPECT_EQ((std::vector<int>{pnt[1], pnt[2], pnt[3]}), (std::vector<int>{7, 3, 0}));
}

TEST_F(SotbViewTest, EveryIdAgreesWithTheCopyOutOfTheTable) {
    add({0, NIDENT, NCONST, NPLUS}, {0, 7, 3, 0});
    add({0, NIDENT}, {0, 9});
    add({0, NCONST, NIDENT, NTIMES, NIDENT, NPLUS}, {0, 2, 5, 0, 6, 0});
    // Ids inside entries, before the first and past the last are asked too:
    // a copy leaves its count unchanged for those that name no entry.
    for (int id = -2; id <= SOTB.count + 3; ++id) {
        std::vector<int> t(64, -1), p(64, -1);
        int n = 0;
        SOTGET(id, t.data(), p.data(), n);
        const SotbView v = sotbView(id);
        const std::int32_t *tok = v.tok, *pnt = v.pnt;
        const int m = v.n;
        ASSERT_EQ(m, n) << "id " << id;
        for (int k = 1; k <= m; ++k) {
            EXPECT_EQ(tok[k], t[static_cast<std::size_t>(k)]) << "id " << id << " token " << k;
            EXPECT_EQ(pnt[k], p[static_cast<std::size_t>(k)]) << "id " << id << " pointer " << k;
        }
    }
}

}  // namespace
}  // namespace zolt
