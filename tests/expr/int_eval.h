// Evaluation of integer reverse Polish strings, to check that a rewritten
// string computes what the original did.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "core/ctab.h"
#include "core/tokens.h"
#include "expr_strings.h"

namespace zolt::test {

// The value of an integer string for the given variable values; none when
// it holds anything else, divides by zero or leaves 32 bits.
inline std::optional<long long> evalInt(const Toks& s, const std::map<int, long long>& vars) {
    // Operands wait here until an operator takes them. With I = 5, the string I 2 - 3 * leaves 5,
    // then 5 and 2, then 3, then 3 and 3, then 9.
    std::vector<long long> st;
    auto pop = [&st]() {
        const long long v = st.back();
        st.pop_back();
        return v;
    };
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.t(k), p = s.p(k);
        if (t == NIDENT) {
            auto it = vars.find(p);
            // A variable without a value gives no result instead of counting as zero, so a wrong
            // symbol in a rewritten string cannot pass as a match.
            if (it == vars.end()) return std::nullopt;
            st.push_back(it->second);
            continue;
        }
        if (t == NCONST) {
            if (!ctIsInt(p)) return std::nullopt;
            st.push_back(ctValue(p));
            continue;
        }
        if (t == NUMNUS || t == NUPLUS || t == TK_KEEPPAREN || t == NABS || t == NIABS) {
            if (st.empty()) return std::nullopt;
            const long long a = pop();
            st.push_back(t == NUMNUS ? -a : (t == NABS || t == NIABS) ? std::llabs(a) : a);
            continue;
        }
        if (st.size() < 2) return std::nullopt;
        // The right operand lies on top, and the declarators run left to right, so b must be
        // popped before a. 7 2 - then gives 5, not -5.
        const long long b = pop(), a = pop();
        long long r = 0;
        switch (t) {
            case NPLUS: r = a + b; break;
            case NMINUS: r = a - b; break;
            case NTIMES: r = a * b; break;
            case NDIVID:
                if (b == 0) return std::nullopt;
                // Truncates toward zero like Fortran integer division: -7 / 2 is -3, and the
                // remainder below is -1.
                r = a / b;
                break;
            case NMOD:
                if (b == 0) return std::nullopt;
                r = a % b;
                break;
            case NMAX: r = a > b ? a : b; break;
            case NMIN: r = a < b ? a : b; break;
            default: return std::nullopt;
        }
        // Tested after each binary operator, so a passing overflow counts even if later terms undo
        // it: 2147483647 1 + 1 - has no value.
        if (r > INT32_MAX || r < INT32_MIN) return std::nullopt;
        st.push_back(r);
    }
    // Catches the empty string and one with operands left over.
    if (st.size() != 1) return std::nullopt;
    return st.back();
}

// Random integer strings over the given variables: sums, differences,
// products, negations and quotients by nonzero constants; with rich also
// quotients by any operand, MOD, MAX, MIN and ABS.
class RandomIntStrings {
public:
    // The vector must not be empty, since its size becomes a divisor in pick. The fixed default
    // seed makes a failing string come up again on the next run.
    explicit RandomIntStrings(std::vector<int> vars, unsigned seed = 7, bool rich = false)
        : vars_(std::move(vars)), rng_(seed), rich_(rich) {}

    Toks make(int depth) {
        Toks s;
        grow(s, depth);
        return s;
    }

private:
    std::vector<int> vars_;
    std::mt19937 rng_;
    bool rich_;

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void grow(Toks& s, int depth) {
        // Only depth 0 forces an operand; above it one draw in four ends the branch early, which
        // varies the shapes.
        if (depth == 0 || pick(4) == 0) {
            if (pick(2) == 0) {
                s.add(NIDENT, vars_[static_cast<std::size_t>(pick(static_cast<int>(vars_.size())))]);
            } else {
                // Gives -2 to 4. Zero is included, so rich strings can divide by zero, and evalInt
                // then returns none.
                s.add(NCONST, ECINT(pick(7) - 2));
            }
            return;
        }
        const int kind = pick(10);
        if (kind == 0) {
            grow(s, depth - 1);
            s.add(NUMNUS);
            return;
        }
        if (kind == 1) {
            grow(s, depth - 1);
            // The divisor is 2 to 4, never zero.
            s.add(NCONST, ECINT(pick(3) + 2));
            s.add(NDIVID);
            return;
        }
        if (rich_ && kind == 2) {
            grow(s, depth - 1);
            s.add(NABS);
            return;
        }
        grow(s, depth - 1);
        grow(s, depth - 1);
        // Repeated entries are weights: in eight draws plus and minus have three places each and
        // times has two.
        static constexpr int ops[] = {NPLUS, NMINUS, NTIMES, NPLUS, NMINUS, NTIMES, NPLUS, NMINUS};
        static constexpr int richOps[] = {NPLUS, NMINUS, NTIMES, NDIVID, NMOD, NMAX, NMIN, NPLUS};
        s.add(rich_ ? richOps[pick(8)] : ops[pick(8)]);
    }
};

}  // namespace zolt::test
