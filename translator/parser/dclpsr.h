// Entry points of the declaration-part parser (its per-unit words are the
// ground floor's, in core/prswords.h).
//
// DCLPSR reads a unit's heading and declaration part and hands each
// statement to its processor; the executable part is the statement
// parser's (parser/parse).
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

// The statement attribute words and the type specifier's marks cleared
// before each declaration statement.
void clearDeclStatementWords();

// The XIL count when the current statement's processor started: entries
// past it are the statement's own (its comment lines attach to the first).
extern int PRCMARK;


}  // namespace zolt
