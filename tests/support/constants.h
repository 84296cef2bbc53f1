// Constants entered through the constant-text area, for tests.
#pragma once

#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/ctab.h"
#include "support/fixture.h"

namespace zolt::test {

// Enters text of the given type; the position ECTAB gives.
inline int enterConstant(std::string_view text, int type) {
    int n = 0;
    for (char c : text) CTEXT[++n] = cellOf(c);
    int pos = -99;
    ECTAB(n, type, pos);
    return pos;
}

inline int enterInteger(int value) {
    int pos = -99;
    ECTAB(value, -1, pos);
    return pos;
}

// The stored text of a text-form constant.
inline std::string constantText(int pos) {
    std::string s;
    for (int k = 1; k <= ctLength(pos); ++k) s.push_back(charOf(ctChar(pos, k)));
    return s;
}

// A clean state with the unit's constants entered.
class ConstantsTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        ctabUnitStart();
    }
    static int enter(std::string_view text, int type) { return enterConstant(text, type); }
    static int enterInt(int value) { return enterInteger(value); }
    static std::string textOf(int pos) { return constantText(pos); }
};

}  // namespace zolt::test
