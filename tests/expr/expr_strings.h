// Token strings, symbols and constants for the expression tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/adtab.h"
#include "core/symtab.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "support/constants.h"

namespace zolt::test {

// A token string: tokens 1..n with NEOL (pointer 0) kept after the last.
class Toks {
public:
    Toks() = default;
    Toks(std::initializer_list<std::pair<int, int>> items) {
        for (auto [t, p] : items) add(t, p);
    }
    Toks& add(int t, int p = 0) {
        tok_.back() = t;
        pnt_.back() = p;
        tok_.push_back(NEOL);
        pnt_.push_back(0);
        return *this;
    }
    int n() const { return static_cast<int>(tok_.size()) - 2; }
    const int* T() const { return tok_.data(); }
    const int* P() const { return pnt_.data(); }
    int t(int k) const { return tok_[static_cast<std::size_t>(k)]; }
    int p(int k) const { return pnt_[static_cast<std::size_t>(k)]; }

    // The string in the reverse Polish work string.
    void toRpn() const {
        for (int k = 1; k <= n() + 1; ++k) {
            RPNBUF.RPN[k] = t(k);
            RPNBUF.RPP[k] = p(k);
        }
        RPNBUF.RT = n();
    }
    // The work string's tokens.
    static Toks fromRpn() {
        Toks s;
        for (int k = 1; k <= RPNBUF.RT; ++k) s.add(RPNBUF.RPN[k], RPNBUF.RPP[k]);
        return s;
    }
    static Toks of(const int* tok, const int* pnt, int n) {
        Toks s;
        for (int k = 1; k <= n; ++k) s.add(tok[k], pnt[k]);
        return s;
    }
    bool operator==(const Toks& o) const { return tok_ == o.tok_ && pnt_ == o.pnt_; }

    std::string show() const {
        std::string s;
        for (int k = 1; k <= n(); ++k) s += "(" + std::to_string(t(k)) + "," + std::to_string(p(k)) + ")";
        return s;
    }

private:
    std::vector<int> tok_{0, NEOL};
    std::vector<int> pnt_{0, 0};
};

// Expression tests: constants of the unit entered, expression table empty.
class ExprTest : public ConstantsTest {
protected:
    void SetUp() override {
        ConstantsTest::SetUp();
        exptabUnitStart();
    }

    static int var(const std::string& name, int type, int kind = KSCA) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        SYM.Kd[s] = static_cast<std::int16_t>(kind);
        return s;
    }
    // A named constant whose value is the constant at value.
    static int param(const std::string& name, int type, int value) {
        const int s = var(name, type, KCPARM);
        SYM.Ptkd[s] = static_cast<std::int16_t>(value);
        SYM.Intvl[s] = value;
        return s;
    }
    // An array with the given lower bounds (0: none declared).
    static int array(const std::string& name, int type, std::vector<int> lowers) {
        const int s = var(name, type, KARRAY);
        const int w = ADTAB.next;
        NDIM(w) = static_cast<int>(lowers.size());
        for (std::size_t d = 0; d < lowers.size(); ++d) ADTAB.PSTRT[w + 1 + static_cast<int>(d)] = lowers[d];
        ADTAB.next = w + static_cast<int>(lowers.size()) + 1;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    // A CHARACTER variable of a constant length.
    static int chars(const std::string& name, int length, int kind = KSCA) {
        const int s = var(name, TCHAR, kind);
        SYM.Dlen[s] = static_cast<std::int16_t>(enterInt(length));
        return s;
    }
    static int ic(int v) { return enterInt(v); }
    static int rc(const std::string& text) { return enter(text, TREAL); }
    static int cc(const std::string& text) { return enter(text, TCHAR); }
};

}  // namespace zolt::test
