#include "scalarise/expand.h"

namespace zolt {

// No transformational call is expanded yet: the statement keeps its call.
bool AST2SC(int*, int*, int, int, int, int& RESULT, int& FOLLOWUP) {
    RESULT = 0;
    FOLLOWUP = 0;
    return false;
}

}  // namespace zolt
