// Translation of one program unit: SCNALL runs the phases in their fixed
// order, each a thin driver over the services of the other subsystems;
// a failed phase hands the unit to SCERROR, which copies it unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/phasewords.h"

namespace zolt {

// Phase numbers of SCNALL (the others are in runstate.h).
inline constexpr int PHASE_LAYOUT = 20;
inline constexpr int PHASE_CHECKS = 30;
inline constexpr int PHASE_LOOPS = 45;
inline constexpr int PHASE_POSTOPT = 50;

// Phase statuses.
inline constexpr int PH_GO = 0;
inline constexpr int PH_DONE = 1;    // phase 30: the unit is finished
inline constexpr int PH_CHAIN = 4;   // phase 40: the chain ran to its end
inline constexpr int PH_FAIL = -1;
inline constexpr int PH_ABANDON = -6;  // phase 45: the unit was abandoned

// Runs the phases of the unit in order (20, 25, 30, 40, 45, 50, 60), with
// the table dumps after each; a failed phase ends in SCERROR.
void SCNALL();

// Phase 20, storage layout: COMMON offsets, alignment, redimensioning and
// padding as the memory switches ask, then the reserved-word check.
void SCPREPRS(int& status);
// Phase 25: the unit's executable statements parsed into the XIL, up to its
// END or its CONTAINS part, closed by XEPROC and XENDTK.
void SCPARSER(int& status);
// Phase 30: symbol and I/O-list checks, generic calls made specific,
// logical and CASE checks, the held messages printed; a module writes its
// symbol file. PH_DONE when the unit is finished here (trace mode, or
// after a failure).
void SCPSTPRS(int& status);
// Phase 45: each DO nest between first and last (0: to the end) handed to
// the loop pass, too deep or too large nests left as they are.
void SCNALP(int first, int last, int& status);
// Phase 50: interface files, late unrolling, DO checks, the late
// restructuring and the module check; unread generated variables dropped.
void SCPSTOPT(int& status);
// Phase 60: the unit written translated, or copied as read when nothing
// changed it under copy-through; PH_FAIL after errors.
void SCOUTPUT(int& status);

// The failure path of a unit.
void SCERROR();

// The tables after a phase, under DBGDMP and the phase's dump word.
void SCDUMP(std::string_view name, int length);

// The reserved-word check.
void LKUPRW();

// The nest-size limit of the loop pass at an expression-table fill.
int nestLimit(int fill);

// The XIL dumped from entry 1, in index and link order.
void dumpWholeXil();

}  // namespace zolt
