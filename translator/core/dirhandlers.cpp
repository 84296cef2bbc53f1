#include "core/dirhandlers.h"

#include "core/trace.h"

namespace zolt {

IterationWords ITW;

void resetIterationWords() { ITW = IterationWords{}; }

// The handlers belong to the command line, which is not built yet: the
// argument lists are not applied.
void ARGITR(int, int, int, std::string_view) { Trace trace{"ARGITR"}; }

void ARIGNR(int, int, int, std::string_view) { Trace trace{"ARIGNR"}; }

}  // namespace zolt
