// The INTENT of a dummy argument, from its uses and definitions in the
// unit (flow queries) and from the INTENT the source gave it.
#pragma once

#include <vector>

namespace zolt {

inline constexpr int INTENT_NONE = 0, INTENT_IS_IN = 1, INTENT_IS_OUT = 2, INTENT_IS_INOUT = 3;

// INTENT_NONE when the dummy is neither read nor written, stands in a
// pointer assignment or is passed on as an actual argument (what the
// callee does with it is not known); else IN, OUT or INOUT. OUT only when
// the value the dummy came in with is seen by no path, the caller's
// included, and no bound or length of the unit names it (a specification
// expression may not read an INTENT(OUT) dummy). Never IN for a dummy
// that an assignment of the statements as they now stand sets (a rewrite
// may have moved its definition). returnCode: the dummy carries the
// alternate-return code, which the unit sets.
int dummyIntent(int d, bool returnCode = false);

// While one lives, dummyIntent reads which names the statements assign and
// which the bounds and lengths name once, on first need, rather than per
// dummy: neither the statement list nor the declarations may change
// meanwhile.
class IntentFacts {
public:
    IntentFacts();
    ~IntentFacts();
    IntentFacts(const IntentFacts&) = delete;
    IntentFacts& operator=(const IntentFacts&) = delete;
};

// Appends the identifiers that the bounds and the character length of s
// name (a function's array result included).
void boundNames(int s, std::vector<int>& names);

}  // namespace zolt
