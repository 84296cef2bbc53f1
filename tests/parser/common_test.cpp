// COMMON and NAMELIST statements read by the declaration-part driver.
#include "parser/common.h"

#include <string>
#include <vector>

#include "core/common.h"
#include "core/symbits.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

// Runs small program units through the declaration-part driver and checks what COMMON and NAMELIST
// leave in the tables. The members of a block are found through GETCMN in the CMN array, those of
// a group through the Ptkd of its name in a token string. Block names are looked up with their
// slashes, which keeps block /K/ apart from a variable K, and // is the blank block.
class CommonStatementTest : public test::DeclPart {
protected:
    // The members of a block, in order.
    static std::vector<int> members(const std::string& block) {
        int first = 0, countPos = -1;
        GETCMN(sym(block), first, countPos);
        std::vector<int> out;
        // For a block that was not found countPos may still be -1, so it must not be used as an
        // index.
        if (first == 0) return out;
        // GETCMN gives the position of the count, not the count itself; the members lie side by
        // side from first.
        for (int k = 0; k < CMN.W[countPos]; ++k) out.push_back(CMN.W[first + k]);
        return out;
    }
    static std::vector<std::string> group(const std::string& name) { return sftNames(SYM.Ptkd[sym(name)]); }
};

TEST_F(CommonStatementTest, BlocksAndTheirMembers) {
    // Both the blank block and /K/ are named twice, and the later members are appended to the
    // earlier ones.
    parse("SUBROUTINE S\nCOMMON A, B /K/ X /L/ Y, Z // C\nCOMMON /K/ W\nEND\n");
    EXPECT_EQ(members("//"), (std::vector<int>{sym("A"), sym("B"), sym("C")}));
    EXPECT_EQ(members("/K/"), (std::vector<int>{sym("X"), sym("W")}));
    EXPECT_EQ(members("/L/"), (std::vector<int>{sym("Y"), sym("Z")}));
    EXPECT_EQ(SYM.St[sym("X")], 2);
    EXPECT_TRUE(symBit(5, sym("A"), 28));  // first of a blank COMMON without "//"
    EXPECT_FALSE(symBit(5, sym("C"), 28));
    EXPECT_TRUE(messages().empty());
}

TEST_F(CommonStatementTest, SlashFormAndCommaBeforeABlockAgree) {
    parse("SUBROUTINE S\nCOMMON // A, B /K/ X, /L/ Y\nEND\n");
    EXPECT_EQ(members("//"), (std::vector<int>{sym("A"), sym("B")}));
    // The written // makes the difference: A is first in the blank block here too, but without the
    // bit.
    EXPECT_FALSE(symBit(5, sym("A"), 28));
    EXPECT_EQ(members("/L/"), (std::vector<int>{sym("Y")}));
}

TEST_F(CommonStatementTest, ArrayDeclaratorInTheList) {
    parse("SUBROUTINE S\nCOMMON /K/ V(10), N\nEND\n");
    EXPECT_EQ(SYM.Kd[sym("V")], KARRAY);
    EXPECT_TRUE(symBit(1, sym("V"), BS1DIMED));
    EXPECT_EQ(members("/K/"), (std::vector<int>{sym("V"), sym("N")}));
}

TEST_F(CommonStatementTest, Faults) {
    // The numbers are compared in order and with repeats, so the named constant N declared as an
    // array has to give 572 twice and then 595.
    expectMessages({
        {"SUBROUTINE S(A)\nCOMMON A\nEND\n", {531}},           // a dummy argument, still a member
        {"SUBROUTINE S\nCOMMON /K/\nEND\n", {32}},             // a block without members
        {"SUBROUTINE S\nCOMMON /K/ // X\nEND\n", {32}},
        {"SUBROUTINE S\nCOMMON /K/ X\nCOMMON /L/ X\nEND\n", {749}},
        {"SUBROUTINE S\nPARAMETER (N = 2)\nCOMMON /K/ N(3)\nEND\n", {572, 572, 595}},
    });
    parse("SUBROUTINE S(A)\nCOMMON A\nEND\n");
    // Message 531 does not stop the statement: A still gets the storage class of a COMMON member.
    EXPECT_EQ(SYM.St[sym("A")], 2);
}

TEST_F(CommonStatementTest, NamelistGroups) {
    parse("SUBROUTINE S\nNAMELIST /G/ A /H/ B\nNAMELIST /G/ C\nEND\n");
    EXPECT_EQ(group("G"), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(group("H"), (std::vector<std::string>{"B"}));
    // The group has two symbols: G carries the kind and the member list, /G/ a bit of its own.
    EXPECT_EQ(SYM.Kd[sym("G")], KNLMN);
    EXPECT_TRUE(symBit(4, sym("/G/"), 0));
    EXPECT_TRUE(symBit(2, sym("A"), BS2NMLST));
    EXPECT_TRUE(messages().empty());
}

TEST_F(CommonStatementTest, NamelistObjectsRefused) {
    // One message is due, for C with its assumed length; X adds none, and D is not in the group.
    parse("SUBROUTINE S(C, D)\nCHARACTER*(*) C\nREAL D(*)\nNAMELIST /G/ C, X\nEND\n");
    EXPECT_EQ(messages(), (std::vector<int>{685}));
}

// Handed to parse by the cases that contain TYPE definitions.
void derivedTypes() { OPT.F90TYPE = true; }

TEST_F(CommonStatementTest, NamelistStructureObjects) {
    // Allowed unless a component is a pointer.
    parse("MODULE M\nTYPE T\nREAL X\nEND TYPE\nTYPE(T) V\nNAMELIST /G/ V\nEND\n", derivedTypes);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(RUN.SYNERR);
    // Only the POINTER on the component differs from the source above.
    parse("MODULE M\nTYPE T\nREAL, POINTER :: P\nEND TYPE\nTYPE(T) V\nNAMELIST /G/ V\nEND\n", derivedTypes);
    EXPECT_EQ(messages(), (std::vector<int>{685}));
}

}  // namespace
}  // namespace zolt
