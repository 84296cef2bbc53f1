// Scratch COMMON marks (MRKSCRCM) and name variants (GETNIDSF).
#include "core/symnames.h"

#include "core/common.h"
#include "core/symbits.h"
#include "support/tables.h"

namespace zolt {
namespace {

class ScratchNames : public test::UnitTablesTest {};

TEST_F(ScratchNames, MembersOfScratchBlocksAndTheirEquivalences) {
    const int block = sym("WORK");
    SYM.Kd[block] = KCOMMN;
    const int other = sym("KEEP");
    SYM.Kd[other] = KCOMMN;
    const int a = sym("A"), b = sym("B"), c = sym("C"), e = sym("E"), f = sym("F");
    const int work[] = {a, b};
    ADDCMN(block, 2, work);
    const int keep[] = {c};
    ADDCMN(other, 1, keep);
    // Equal numbers in SYM.Equv put symbols in one group. E shares group 3 with A and is marked
    // through it, while F in group 4 has no member in a scratch block.
    SYM.Equv[a] = 3;
    SYM.Equv[e] = 3;  // EQUIVALENCEd with the block's first member
    SYM.Equv[f] = 4;
    // The block name is padded with blanks to SCRATCH_NAME_LEN. NONE names no block of the unit
    // and must do no harm.
    SCRCOM.names = {"WORK" + std::string(SCRATCH_NAME_LEN - 4, ' '), "NONE"};
    MRKSCRCM();
    EXPECT_TRUE(symBit(5, a, BS5SCRCM));
    EXPECT_TRUE(symBit(5, b, BS5SCRCM));
    EXPECT_TRUE(symBit(5, e, BS5SCRCM));
    EXPECT_FALSE(symBit(5, c, BS5SCRCM));
    EXPECT_FALSE(symBit(5, f, BS5SCRCM));
    SCRCOM.names.clear();
}

TEST_F(ScratchNames, VariantsOverwriteTheEnd) {
    sym("ABC");
    sym("AB1");
    std::string name = "ABC";
    int length = 0;
    // ABC is taken, and so is AB1, so the last character becomes 2; the length stays 3 because it
    // is overwritten, not extended.
    GETNIDSF(name, length);
    EXPECT_EQ(name, "AB2");
    EXPECT_EQ(length, 3);
    name = "FREE";
    GETNIDSF(name, length);
    EXPECT_EQ(name, "FREE");  // no symbol has it
}

}  // namespace
}  // namespace zolt
