// Entry points of the declaration-part parser (its per-unit words are the
// ground floor's, in core/prswords.h).
//
// DCLPSR reads a unit's heading and declaration part and hands each
// statement to its processor. Until the executable-statement parser and the
// writer are built, a unit whose declaration part was read is read on to
// its END as before (assignments tokenised, so the lexer's messages are
// given) and given up, so that the main program copies it unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "core/prswords.h"
#include "parser/contains.h"
#include "parser/declmarks.h"
#include "parser/interface.h"

namespace zolt {

// Start of a unit: every per-unit word cleared.
void startUnitParser();

// After a unit was skipped to its end: the work buffers blanked and the
// statement words reset.
void skipUnitParser();

// Parses the heading and the declaration part of a unit: mode 0 starts a
// unit, 1 an interface body, 2 resumes after an INTERFACE block.
void DCLPSR(int mode);


}  // namespace zolt
