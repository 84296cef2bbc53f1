// The Fortran 77 idiom rewrites that the idiom pass frames run, each over
// the whole unit.
#pragma once

namespace zolt {

void WGFNAG();  // remaining ASSIGN and assigned GO TO
void WMKINP();  // ASSIGN-entered blocks to internal procedures
void WRELDO();  // DO loops with a non-integer control variable
void WSF2IP();  // statement functions to internal procedures
void WPAUSE();  // PAUSE statements
void WXCHCL();  // CALLs with alternate-return labels
void WXCHPD();  // RETURNs with an alternate-return value

// Alternate returns become an INTEGER argument: Fortran 90 output whose
// headings are written from their entries (not copied as read).
bool returnCodesPassed();
// The INTEGER dummy that takes the place of the alternate-return dummies
// of procedure or entry s in the Fortran 90 output: made once a unit, so
// that the interface file and the rewritten heading agree.
int returnCodeDummy(int s);
// Forgets the dummies made for the unit.
void resetReturnCodes();

}  // namespace zolt
