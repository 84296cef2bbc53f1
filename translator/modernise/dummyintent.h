// The INTENT of a dummy argument, from its uses and definitions in the
// unit (flow queries) and from the INTENT the source gave it.
#pragma once

namespace zolt {

inline constexpr int INTENT_NONE = 0, INTENT_IS_IN = 1, INTENT_IS_OUT = 2, INTENT_IS_INOUT = 3;

// INTENT_NONE when the dummy is neither read nor written, stands in a
// pointer assignment or is passed on as an actual argument (what the
// callee does with it is not known); else IN, OUT or INOUT. OUT only when
// the value the dummy came in with is seen by no path, the caller's
// included. returnCode: the dummy carries the alternate-return code, which
// the unit sets.
int dummyIntent(int d, bool returnCode = false);

}  // namespace zolt
