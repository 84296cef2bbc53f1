// Calls checked against the argument information of procedures translated
// earlier in the run: number of arguments, types, shapes, and constants or
// expressions passed where the procedure may change its dummy.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "modernise/callfit.h"

namespace zolt {

inline constexpr int REPORTED_MAX = 100;  // procedures given the shape warning per unit

// State 4 when argument information exists for the called symbol, else -1.
void IPABUILD(int& state, int sym);

// Every CALL of the unit and every function reference of an assignment,
// an IF condition or a CALL argument, and with everyExpression those of
// every other expression of the unit too: the called symbol and the tree
// nodes of its arguments (valid during the call only).
using CallVisitor = std::function<void(int callee, const std::vector<int>& args)>;
// Hands each such call to visit, on its statement's line.
void forEachCall(const CallVisitor& visit, bool everyExpression = false);

// The first word equal to value in [from, to), or to; eight words a step
// are compared side by side.
const std::int32_t* findWord(const std::int32_t* from, const std::int32_t* to, std::int32_t value);

// The shape class of an argument's tree node.
ArgShape argumentShape(int node);

// Checks every CALL and every function reference of an assignment, an IF
// condition or a CALL argument of the unit.
void GFXTRN();

}  // namespace zolt
