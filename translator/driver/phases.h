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

void SCNALL();

void SCPREPRS(int& status);
void SCPARSER(int& status);
void SCPSTPRS(int& status);
void SCNALP(int first, int last, int& status);
void SCPSTOPT(int& status);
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
