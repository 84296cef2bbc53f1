// EQUIVALENCE statements resolved at the end of the declaration part.
#include "parser/equivalence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/units.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

class EquivalenceTest : public test::DeclPart {
protected:
    struct Entry {
        std::string name;
        int cls;
        int offset;
        bool operator==(const Entry&) const = default;
    };
    static std::vector<Entry> table() {
        std::vector<Entry> out;
        for (int e = 1; e <= EQVT.NEQ; ++e) out.push_back({symName(EQVT.SYM[e]), EQVT.CLASS[e], EQVT.OFFSET[e]});
        return out;
    }
};

TEST_F(EquivalenceTest, OffsetsOfElements) {
    parse("SUBROUTINE S\nREAL A(10), B\nINTEGER M(2,3), J\nEQUIVALENCE (A(3), B), (M(2,2), J)\nEND\n");
    EXPECT_EQ(table(), (std::vector<Entry>{{"A", 1, 64}, {"B", 1, 0}, {"M", 2, 96}, {"J", 2, 0}}));
    EXPECT_EQ(SYM.Equv[sym("B")], 1);
    EXPECT_EQ(SYM.Equv[sym("J")], 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EquivalenceTest, CharacterOffsetsCountBytes) {
    // Element 3 of CHARACTER*10 starts 20 bytes in; a substring starts
    // where its first character stands.
    parse("SUBROUTINE S\nCHARACTER*10 C(5)\nCHARACTER*8 E\nCHARACTER*2 D, F\n"
          "EQUIVALENCE (C(3), D), (E(3:4), F)\nEND\n");
    EXPECT_EQ(table(), (std::vector<Entry>{{"C", 1, 160}, {"D", 1, 0}, {"E", 2, 16}, {"F", 2, 0}}));
}

TEST_F(EquivalenceTest, SetsSharingAVariableMerge) {
    parse("SUBROUTINE S\nREAL A(4), B(4), C, D\nEQUIVALENCE (A(2), C), (B(3), D)\n"
          "EQUIVALENCE (A(1), B(1))\nEND\n");
    // The third set joins both earlier classes into one, with offsets that
    // keep every pair where it was.
    const int cls = EQVT.CLASS[1];
    for (const Entry& e : table()) EXPECT_EQ(e.cls, cls) << e.name;
    auto offset = [&](const std::string& name) {
        for (const Entry& e : table())
            if (e.name == name) return e.offset;
        return -1;
    };
    EXPECT_EQ(offset("A") - offset("C"), 32);  // C is A(2)
    EXPECT_EQ(offset("B") - offset("D"), 64);  // D is B(3)
    EXPECT_EQ(offset("A"), offset("B"));
    EXPECT_EQ(SYM.Equv[sym("C")], cls);
    EXPECT_EQ(table().size(), 4u);
}

TEST_F(EquivalenceTest, CommonMembersPulledIntoTheClass) {
    parse("SUBROUTINE S\nCOMMON /K/ P, Q, R\nREAL V(3)\nEQUIVALENCE (P, V)\nEND\n");
    EXPECT_EQ(messages(), (std::vector<int>{284}));
    EXPECT_EQ(table(), (std::vector<Entry>{{"P", 1, 0}, {"V", 1, 0}, {"Q", 1, 32}, {"R", 1, 64}}));
    EXPECT_TRUE(symBit(3, sym("Q"), BS3CMNEQV));
}

TEST_F(EquivalenceTest, TableDumpInDebuggingMode) {
    // Letter A of the DUMP switch sets the word and its unit and global copies.
    auto debugging = [] { OPT.DBGMODE = OPT.DBGDMP = OPT.DBGDMP_U = OPT.DBGDMP_G = true; };
    parse("SUBROUTINE S\nREAL A(10), B\nEQUIVALENCE (A(3), B)\nEND\n", debugging);
    const std::vector<std::string> out = listing();
    std::vector<std::string> dump;
    for (std::size_t k = 0; k < out.size(); ++k)
        if (out[k] == " --- EQUIVALENCE TABLE DUMP ---") dump.assign(out.begin() + k, out.begin() + std::min(k + 4, out.size()));
    ASSERT_EQ(dump.size(), 4u);
    EXPECT_EQ(dump[1], "    NO.     SYM   CLASS   OFFSET");
    const int a = sym("A"), b = sym("B");
    EXPECT_EQ(dump[2], intField(1, 8) + intField(a, 8) + intField(1, 8) + intField(64, 8));
    EXPECT_EQ(dump[3], intField(2, 8) + intField(b, 8) + intField(1, 8) + intField(0, 8));
}

// A record's component references share the record's class, those made
// before the EQUIVALENCE statements were read too.
TEST_F(EquivalenceTest, ComponentsShareTheRecordClass) {
    parse("SUBROUTINE S\nSTRUCTURE /T/\nINTEGER I\nINTEGER J\nEND STRUCTURE\nRECORD /T/ X, Y\nINTEGER K\n"
          "DATA X.I /1/, Y.I /2/\nEQUIVALENCE (X, K)\nEND\n");
    EXPECT_TRUE(messages().empty());
    const int x = sym("X");
    ASSERT_GE(SYM.Equv[x], 1);
    int xi = 0, yi = 0;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (SYM.Strcu[s] <= 0 || SYM.Strcr[s] <= 0) continue;
        if (symName(s) == "X%I") xi = s;
        if (symName(s) == "Y%I") yi = s;
    }
    ASSERT_GT(xi, 0);
    ASSERT_GT(yi, 0);
    EXPECT_EQ(SYM.Equv[xi], SYM.Equv[x]);
    EXPECT_EQ(SYM.Equv[yi], 0);
}

TEST_F(EquivalenceTest, Faults) {
    expectMessages({
        {"SUBROUTINE S(A)\nREAL A(10), B\nEQUIVALENCE (A(3), B)\nEQUIVALENCE (X, Y)\nEND\n", {75}},
        {"SUBROUTINE S\nCOMMON /K/ X, Y\nEQUIVALENCE (X, Y)\nEND\n", {76}},
        {"SUBROUTINE S\nREAL A(10)\nEQUIVALENCE (A(1,2), B)\nEND\n", {72}},
        {"SUBROUTINE S\nREAL A(10)\nEQUIVALENCE (A(N), B)\nEND\n", {708}},
        {"SUBROUTINE S\nPARAMETER (N = 1)\nEQUIVALENCE (N, B)\nEND\n", {561}},
        {"SUBROUTINE S\nREAL A(10)\nEQUIVALENCE A, B\nEND\n", {70}},
        // A record of the vendor extension may be equivalenced.
        {"SUBROUTINE S\nSTRUCTURE /T/\nINTEGER I\nEND STRUCTURE\nRECORD /T/ X\nINTEGER K\nEQUIVALENCE (X, K)\nEND\n",
         {}},
    });
    // A derived type without SEQUENCE may not.
    parse("SUBROUTINE S\nTYPE T\nINTEGER I\nEND TYPE\nTYPE(T) X\nINTEGER K\nEQUIVALENCE (X, K)\nEND\n",
          [] { OPT.F90TYPE = true; });
    EXPECT_EQ(messages(), (std::vector<int>{561}));
    parse("SUBROUTINE S(A)\nREAL A(10), B\nEQUIVALENCE (A(3), B)\nEQUIVALENCE (X, Y)\nEND\n");
    EXPECT_EQ(table(), (std::vector<Entry>{{"X", 2, 0}, {"Y", 2, 0}}));  // the next statement is read
}

}  // namespace
}  // namespace zolt
