// The Fortran 77 idiom rewrites that the idiom pass frames run, each over
// the whole unit.
//
// Least forms until the rewrites are built: each leaves the unit as it
// is, so the statements are written as they were read.
#pragma once

namespace zolt {

void WGFNAG();  // remaining ASSIGN and assigned GO TO
void WMKINP();  // ASSIGN-entered blocks to internal procedures
void WRELDO();  // DO loops with a non-integer control variable
void WSF2IP();  // statement functions to internal procedures
void WFIOFM();  // FORMAT and input/output rewrites
void WPAUSE();  // PAUSE statements
void WXCHCL();  // CALLs with alternate-return labels
void WXCHPD();  // RETURNs with an alternate-return value

}  // namespace zolt
