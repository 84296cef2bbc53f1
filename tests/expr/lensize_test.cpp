// LEN and SIZE references folded to constants, and the small token-string
// utilities that go with them.
#include "expr/lensize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "core/looprange.h"

namespace zolt::test {
namespace {

constexpr int LEN90 = 1752;

class LenSizeTest : public ExprTest {
protected:
    // An array with constant extents (0: not constant) and a total size.
    static int shaped(const std::string& name, std::vector<int> extents) {
        const int s = var(name, TINT, KARRAY);
        // The entry takes slot w for the array and one slot per dimension behind it. With {10, 20}
        // that is w to w + 2, so the next free slot becomes w + 3; moving it on by less would let
        // the next array overwrite these extents.
        const int w = ADTAB.next;
        NDIM(w) = static_cast<int>(extents.size());
        long long total = 1;
        bool known = true;
        for (std::size_t d = 0; d < extents.size(); ++d) {
            // Extents are stored as constant ids, not as plain values, and 0 says that the extent
            // is not constant.
            ADTAB.PDIM[w + 1 + static_cast<int>(d)] = extents[d] > 0 ? ic(extents[d]) : 0;
            known = known && extents[d] > 0;
            total *= extents[d];
        }
        // One extent that is not constant makes the total unknown too, so SIZE becomes 0 and the
        // product is dropped. {10, 20} stores the id of 200.
        SIZE(w) = known ? ic(static_cast<int>(total)) : 0;
        ADTAB.next = w + static_cast<int>(extents.size()) + 1;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    // Copies the string to the table from index 1 and closes it with NEOL. MT points at that NEOL,
    // so three tokens give MT 4.
    static void toTable(const Toks& s) {
        for (int k = 1; k <= s.n(); ++k) {
            TKT.TKN[k] = s.t(k);
            TKT.TKP[k] = s.p(k);
        }
        TKT.MT = s.n() + 1;
        TKT.TKN[TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
    }
    // Reads up to MT, so a table closed by toTable comes back with its NEOL, and the expected
    // string has to end in one as well.
    static Toks table() { return Toks::of(TKT.TKN, TKT.TKP, TKT.MT); }
};

TEST_F(LenSizeTest, SizeOfAnArrayWithConstantBoundsIsItsValue) {
    const int a = shaped("A", {10, 20});
    const int k = var("K", TINT);
    const int alloc = shaped("B", {0});
    struct Case {
        Toks in, out;
    };
    // DIM counts from 1: DIM 2 of A(10, 20) is 20, and without DIM the result is the total, 200.
    // DIM 3 lies past the two extents and B has no constant size, so these calls must stay token
    // for token.
    const std::vector<Case> cases = {
        {Toks{{NIDENT, a}, {SIZE_FORM1, 1}}, Toks{{NCONST, ic(200)}}},
        {Toks{{NIDENT, a}, {NCONST, ic(2)}, {SIZE_FORM2, 2}}, Toks{{NCONST, ic(20)}}},
        {Toks{{NIDENT, a}, {NCONST, ic(3)}, {SIZE_FORM2, 2}}, Toks{{NIDENT, a}, {NCONST, ic(3)}, {SIZE_FORM2, 2}}},
        {Toks{{NIDENT, a}, {NIDENT, k}, {SIZE_FORM2, 2}}, Toks{{NIDENT, a}, {NIDENT, k}, {SIZE_FORM2, 2}}},
        {Toks{{NIDENT, alloc}, {SIZE_FORM1, 1}}, Toks{{NIDENT, alloc}, {SIZE_FORM1, 1}}},
        // A variable DIM drops the whole rewrite, also of the foldable call.
        {Toks{{NIDENT, a}, {SIZE_FORM1, 1}, {NIDENT, a}, {NIDENT, k}, {SIZE_FORM2, 2}, {NPLUS, 0}},
         Toks{{NIDENT, a}, {SIZE_FORM1, 1}, {NIDENT, a}, {NIDENT, k}, {SIZE_FORM2, 2}, {NPLUS, 0}}},
    };
    for (const Case& c : cases) {
        c.in.toRpn();
        toTable(Toks{{NEOL, 0}});
        // toTable has added its own NEOL and set MT to 2. Going back to 1 leaves an empty
        // statement, so the SIZE calls are found in the RPN string alone.
        TKT.MT = 1;
        int endpos = -1;
        RMSIZT(endpos);
        EXPECT_EQ(Toks::fromRpn(), c.out) << c.in.show();
    }
}

TEST_F(LenSizeTest, SizeItemOfTheTokenTableIsReplacedAndTheParserGoesOnAfterIt) {
    const int a = shaped("A", {10, 20});
    const int n = param("N", TINT, ic(0)), m = param("M", TINT, ic(0));
    const int size = var("SIZE", TINT, KFUNC);
    // N = SIZE(A), M = 5
    toTable(Toks{{NIDENT, n}, {NEQUAL, 0}, {NIDENT, size}, {NLPRN, 0}, {NIDENT, a}, {NRPRN, 0}, {NCOMMA, 0},
                 {NIDENT, m}, {NEQUAL, 0}, {NCONST, ic(5)}});
    // The same call now stands in both places: as source tokens 3 to 6 of the table and in RPN
    // form. RMSIZT has to fold the one and replace the other.
    Toks{{NIDENT, a}, {SIZE_FORM1, 1}}.toRpn();
    int endpos = 0;
    RMSIZT(endpos);
    EXPECT_EQ(table(), (Toks{{NIDENT, n}, {NEQUAL, 0}, {NCONST, ic(200)}, {NCOMMA, 0}, {NIDENT, m}, {NEQUAL, 0},
                             {NCONST, ic(5)}, {NEOL, 0}}));
    // Four tokens, SIZE ( A ), shrink to one constant at index 3, which moves the comma from 7 to
    // 4. endpos names that comma, so parsing can resume there and still reach M = 5.
    EXPECT_EQ(endpos, 4);
}

TEST_F(LenSizeTest, SizeInTheTokenTableBeforeConversion) {
    const int a = shaped("A", {10, 20});
    const int k = var("K", TINT);
    const int two = param("TWO", TINT, ic(2));
    const int size = var("SIZE", TINT, KFUNC);
    const int dim = var("DIM", TINT);
    const int L = NLPRN, R = NRPRN;
    struct Case {
        Toks in, out;
    };
    // RMSIZE works on source tokens, with parentheses and commas still in place. The named
    // constant TWO serves as DIM and gives 20, and the keyword form DIM = 1 gives 10. K is a plain
    // variable, so its call is kept.
    const std::vector<Case> cases = {
        {Toks{{NIDENT, size}, {L, 0}, {NIDENT, a}, {R, 0}, {NTIMES, 0}, {NCONST, ic(2)}},
         Toks{{NCONST, ic(200)}, {NTIMES, 0}, {NCONST, ic(2)}}},
        {Toks{{NIDENT, size}, {L, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, two}, {R, 0}}, Toks{{NCONST, ic(20)}}},
        {Toks{{NIDENT, size}, {L, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, dim}, {NEQUAL, 0}, {NCONST, ic(1)}, {R, 0}},
         Toks{{NCONST, ic(10)}}},
        {Toks{{NIDENT, size}, {L, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, k}, {R, 0}},
         Toks{{NIDENT, size}, {L, 0}, {NIDENT, a}, {NCOMMA, 0}, {NIDENT, k}, {R, 0}}},
    };
    for (const Case& c : cases) {
        toTable(c.in);
        int changed = 0;
        RMSIZE(changed);
        Toks want = c.out;
        want.add(NEOL, 0);
        EXPECT_EQ(table(), want) << c.in.show();
        // The flag starts at 0 and may become 1 only when the table was really rewritten; the call
        // with K must leave it alone.
        EXPECT_EQ(changed, c.in == c.out ? 0 : 1);
    }
}

TEST_F(LenSizeTest, LenOfFixedLengthConcatenationsIsFolded) {
    const int c5 = chars("C", 5);
    const int i = var("I", TINT);
    const int ab = cc("AB");
    struct Case {
        Toks in, out;
    };
    // The lengths of the parts add up: 'AB' has 2 and C has 5, so the concatenation gives 7. In
    // the second case 5 and 2 are folded on their own and the sum is folded as well, leaving one
    // constant.
    const std::vector<Case> cases = {
        {Toks{{NCONST, ab}, {NIDENT, c5}, {NCNCAT, 0}, {LEN90, 1}}, Toks{{NCONST, ic(7)}}},
        // Two calls: the second is found after the restart.
        {Toks{{NIDENT, c5}, {LEN90, 1}, {NCONST, ab}, {NLEN, 0}, {NPLUS, 0}}, Toks{{NCONST, ic(7)}}},
        // A substring has integer leaves, a function its own length.
        {Toks{{NIDENT, c5}, {NLPRN, 0}, {NCONST, ic(1)}, {NCOLON, 0}, {NCONST, ic(2)}, {NRPRN, 0}, {LEN90, 1}},
         Toks{{NIDENT, c5}, {NLPRN, 0}, {NCONST, ic(1)}, {NCOLON, 0}, {NCONST, ic(2)}, {NRPRN, 0}, {LEN90, 1}}},
        {Toks{{NIDENT, c5}, {1802, 1}, {LEN90, 1}}, Toks{{NIDENT, c5}, {1802, 1}, {LEN90, 1}}},
        {Toks{{NIDENT, i}, {LEN90, 1}}, Toks{{NIDENT, i}, {LEN90, 1}}},
    };
    for (const Case& c : cases) {
        c.in.toRpn();
        RMLEN();
        EXPECT_EQ(Toks::fromRpn(), c.out) << c.in.show();
        // A folded string is shorter than its input, so the closing NEOL has to move down to stand
        // right behind the new last token.
        EXPECT_EQ(RPNBUF.RPN[RPNBUF.RT + 1], NEOL);
    }
}

TEST_F(LenSizeTest, RemovingAUnaryPlusAtTheRootMovesTheRoot) {
    const int x = var("X", TREAL), y = var("Y", TREAL);
    // In source form this is +((+(+X)) + (+Y)): a doubled sign, a single one, and one at the very
    // top.
    Toks s{{NIDENT, x}, {NUPLUS, 0}, {NUPLUS, 0}, {NIDENT, y}, {NUPLUS, 0}, {NPLUS, 0}, {NUPLUS, 0}};
    TREBLD(s.T(), s.P(), s.n(), 0);
    int root = TREE.ROOT, err = 0;
    // root is updated by the call. The top node is itself an NUPLUS, so once it is gone the tree
    // begins at the NPLUS below it.
    RMVTKN(NUPLUS, root, err);
    EXPECT_EQ(err, 0);
    // Stops here if root is no node, since the next line uses it as an index.
    ASSERT_TRUE(isTreeNode(root));
    EXPECT_EQ(TREE.VARIETY[root], NPLUS);
    int tok[16] = {}, pnt[16] = {}, n = 0;
    TRETRV(root, tok, pnt, n, 15);
    EXPECT_EQ(Toks::of(tok, pnt, n), (Toks{{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}}));
}

TEST_F(LenSizeTest, SotbStringIsAppendedInPlaceOfTheClosingToken) {
    const int x = var("X", TREAL);
    Toks s{{NIDENT, x}, {NCONST, ic(2)}, {NTIMES, 0}};
    int n = s.n();
    std::vector<int> t(s.T(), s.T() + n + 2), p(s.P(), s.P() + n + 2);
    const int sot = SOTADD(n, t.data(), p.data());
    toTable(Toks{{NIDENT, x}, {NEQUAL, 0}});
    SOTARG(sot);
    // The table held X, = and NEOL, so MT was 3. The three stored tokens go to 3, 4 and 5, the
    // first over the NEOL, and no new NEOL is added.
    EXPECT_EQ(TKT.MT, 5);
    EXPECT_EQ(table(), (Toks{{NIDENT, x}, {NEQUAL, 0}, {NIDENT, x}, {NCONST, ic(2)}, {NTIMES, 0}}));
}

TEST_F(LenSizeTest, OperandReferencesInTheLoopWorkingRange) {
    const int x = var("X", TREAL), y = var("Y", TREAL), z = var("Z", TREAL);
    auto store = [](const Toks& s) { return EXPADD(s.n(), s.T(), s.P()); };
    XILADD(XDO, 0, 0, 0);
    const int before = xilCount();
    XILADD(XASSGN, store(Toks{{NIDENT, x}}), store(Toks{{NIDENT, y}}), 0);
    XILADD(XENDDO, 0, 0, 0);
    const int end = xilCount();
    XILADD(XASSGN, store(Toks{{NIDENT, z}}), store(Toks{{NIDENT, z}}), 0);
    // BEFORE is taken right after the XDO was added and END right after the XENDDO, so X = Y lies
    // inside the range and Z = Z behind it. X is found on the left side and Y on the right, and
    // both give 0.
    LRANGE.BEFORE = before;
    LRANGE.END = end;
    EXPECT_EQ(UTXTMP(NIDENT, x), 0);
    EXPECT_EQ(UTXTMP(NIDENT, y), 0);
    EXPECT_EQ(UTXTMP(NIDENT, z), 1);  // only after the range
}

}  // namespace
}  // namespace zolt::test
