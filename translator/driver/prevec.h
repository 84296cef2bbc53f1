// Phase 40: the middle-pass chain. Ten passes run in a fixed order, each a
// small driver over the flow, modernisation, loop and scalarisation
// services; the chain stops at the first pass that leaves the chain status
// at -1.
#pragma once

namespace zolt {

// Runs the chain: status 4 when PVWRAPUP completed, else -1.
void SCPREVEC(int& status);

// The passes, in chain order; each sets status to -1 on entry and to 4
// when it completes.
void PVEARLY(int& status);
void PVCHECK(int& status);
void PVXFORM1(int& status);
void PVXLATE(int& status);
void PVGFLOW(int& status);
void PVMEMOPT(int& status);
void PVFINDXF(int& status);
void PVPREPO(int& status);
void PVOPTIM(int& status);
void PVWRAPUP(int& status);

// Dumps the XIL, the expression, DO-loop and symbol tables.
void PVDUMP();

}  // namespace zolt
