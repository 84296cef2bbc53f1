// The initialisation-expression check: what may take an initial value, and
// which operands and intrinsics an initial value, a CASE value or a DATA
// subscript may use.
#include "parser/chkinitx.h"

#include <string>
#include <vector>

#include "core/common.h"
#include "core/symbits.h"
#include "expr/rpngen.h"
#include "parser/attrspec.h"
#include "core/unitflags.h"
#include "support/constants.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Calls CHKINITX on postfix token strings and compares both its result and the numbers of the
// messages held. A result of 0 accepts the value and -4 refuses it; the quiet mode refuses without
// a message. The first test keeps the target fixed and varies operands, operators, intrinsics and
// mode, while the second keeps the value simple and varies the target symbol and the global flags
// that decide whether it may be initialised.
class ChkinitxTest : public test::UnitTablesTest {
protected:
    // (token, pointer) pairs checked for target in mode; the result and
    // the held message numbers.
    static std::pair<int, std::vector<int>> check(int target, const test::TokPairs& toks, int mode) {
        // Slot 0 is a filler, as the strings count from 1. The length passed below leaves it out,
        // so an empty pair list arrives as length 0.
        std::vector<int> tok{0}, pnt{0};
        for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
            tok.push_back(toks[i]);
            pnt.push_back(toks[i + 1]);
        }
        // Without this the numbers collected below would include those of earlier calls.
        MSG.NMSG = 0;
        const int r = CHKINITX(target, tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1, mode);
        std::vector<int> numbers;
        for (int k = 1; k <= MSG.NMSG; ++k) numbers.push_back(MSG.MSGBUF[k].number);
        return {r, numbers};
    }
};

TEST_F(ChkinitxTest, OperandsAndIntrinsicsOfEachMode) {
    const int k = sym("K", TINT);
    const int n = sym("N", TINT);
    // This bit is what makes N usable as an operand; V, declared the same way without it, is
    // refused.
    setSymBit(2, n, BS2PRMAT);
    const int v = sym("V", TINT);
    const int c = sym("C", TCHAR);
    const int i = ECINT(1), two = ECINT(2);
    const int half = test::enterConstant("0.5", TREAL);
    const int a = test::enterConstant("'A'", TCHAR);
    struct Case {
        const char* what;
        int mode;
        test::TokPairs tokens;
        int result;
        std::vector<int> messages;
    };
    // Operands come before their operator or intrinsic, so N*2 is N, 2, NTIMES. The mode picks the
    // message for a plain variable: 594 for an entity, 606 for a CASE value, 682 for a DATA
    // subscript. The same variable passes as the argument of KIND, where its value is not needed.
    // REPEAT passes in quiet mode but not as a CASE value, and a defined operator is reported
    // although the result stays 0.
    const std::vector<Case> cases = {
        {"constant", CHKINITX_ENTITY, {NCONST, i}, 0, {}},
        {"N*2, N a named constant", CHKINITX_ENTITY, {NIDENT, n, NCONST, two, NTIMES, 0}, 0, {}},
        {"a variable", CHKINITX_ENTITY, {NIDENT, v}, -4, {594}},
        {"SIN: elemental, real result", CHKINITX_ENTITY, {NCONST, half, 1790, 0}, -4, {594}},
        {"MOD: result of its integer arguments", CHKINITX_ENTITY, {NCONST, i, NCONST, two, 1771, 0}, 0, {}},
        {"LEN of a variable", CHKINITX_ENTITY, {NIDENT, c, 76, 0}, 0, {}},
        {"KIND of a variable", CHKINITX_ENTITY, {NIDENT, v, 1750, 0}, 0, {}},
        {"SET_EXPONENT", CHKINITX_ENTITY, {NCONST, half, NCONST, i, 1862, 0}, -4, {594}},
        {"real exponent", CHKINITX_ENTITY, {NCONST, two, NCONST, half, NEXPON, 0}, -4, {594}},
        {"integer exponent", CHKINITX_ENTITY, {NCONST, two, NCONST, two, NEXPON, 0}, 0, {}},
        {"character value for an integer", CHKINITX_ENTITY, {NCONST, a}, -4, {241}},
        {"REPEAT as an initial value", CHKINITX_QUIET, {NCONST, a, NCONST, two, 1783, 0}, 0, {}},
        {"REPEAT as a CASE value", CHKINITX_CASE, {NCONST, a, NCONST, two, 1783, 0}, -4, {606}},
        {"TRIM as a CASE value", CHKINITX_CASE, {NCONST, a, 1802, 0}, 0, {}},
        {"a variable as a CASE value", CHKINITX_CASE, {NIDENT, v}, -4, {606}},
        {"a variable as a DATA subscript", CHKINITX_SUBSCRIPT, {NIDENT, v}, -4, {682}},
        {"quiet test", CHKINITX_QUIET, {NIDENT, v}, -4, {}},
        {"defined operator reported, scan goes on", CHKINITX_CASE,
         {NCONST, i, NCONST, two, TK_BINDEFOP, v}, 0, {762}},
        {"a whole-array form", CHKINITX_QUIET, {NCONST, i, 700, 0}, -4, {}},
        {"SIZE form", CHKINITX_QUIET, {NCONST, i, 739, 0}, 0, {}},
    };
    for (const Case& t : cases) {
        // Only the entity mode gets a target. K is an integer, which is why the character constant
        // draws message 241.
        const auto [r, numbers] = check(t.mode == CHKINITX_ENTITY ? k : 0, t.tokens, t.mode);
        EXPECT_EQ(r, t.result) << t.what;
        EXPECT_EQ(numbers, t.messages) << t.what;
    }
}

TEST_F(ChkinitxTest, EntitiesThatTakeNoInitialValue) {
    const test::TokPairs one = {NCONST, ECINT(1)};
    // Target 0 stands for no entity at all and is refused.
    EXPECT_EQ(check(0, one, CHKINITX_ENTITY), (std::pair<int, std::vector<int>>{-4, {595}}));

    const int d = sym("D", TINT);
    // Storage class 4 makes D a dummy argument.
    SYM.St[d] = 4;
    EXPECT_EQ(check(d, one, CHKINITX_ENTITY).second, std::vector<int>{595});
    const int f = sym("F", TINT);
    // A function has a message of its own, even with the named-constant bit set.
    SYM.Kd[f] = KFUNC;
    setSymBit(2, f, BS2PRMAT);
    EXPECT_EQ(check(f, one, CHKINITX_ENTITY).second, std::vector<int>{725});
    const int p = sym("P", TINT);
    setSymBit(2, p, BS2ALLOC);
    EXPECT_EQ(check(p, one, CHKINITX_ENTITY).second, std::vector<int>{595});

    // A COMMON member: refused outside BLOCK DATA, in a DATA statement
    // with its own message unless -xz.
    const int m = sym("M", TINT);
    // From here to the last reset M stays the same and only the flags change, so each must go back
    // before the next expectation: with VENDOREXT left on, acceptance in BLOCK DATA would prove
    // nothing.
    SYM.St[m] = 2;
    EXPECT_EQ(check(m, one, CHKINITX_ENTITY).second, std::vector<int>{595});
    RPW.DATAMD = true;
    // The minus sign asks for the check of the symbol alone, so no value is needed.
    EXPECT_EQ(check(-m, {}, CHKINITX_ENTITY).second, std::vector<int>{703});
    OPT.VENDOREXT = true;
    EXPECT_EQ(check(-m, {}, CHKINITX_ENTITY), (std::pair<int, std::vector<int>>{0, {}}));
    OPT.VENDOREXT = false;
    RPW.DATAMD = false;
    PUF.BLKDATA = true;
    EXPECT_EQ(check(m, one, CHKINITX_ENTITY), (std::pair<int, std::vector<int>>{0, {}}));
    PUF.BLKDATA = false;

    // A negated target is checked alone: its value is not scanned.
    const int k = sym("K", TINT);
    const int v = sym("V", TINT);
    // V as a value draws 594 in the table of the first test; with the target negated it goes
    // unnoticed.
    EXPECT_EQ(check(-k, {NIDENT, v}, CHKINITX_ENTITY), (std::pair<int, std::vector<int>>{0, {}}));
}

}  // namespace
}  // namespace zolt
