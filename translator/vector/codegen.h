// Code generation of a translated loop and the final rewriting of its
// index references.
// Least forms until code generation is built: each gives the loop up
// silently.
#pragma once

namespace zolt {

void VC4ALL();
void VCCGEN(int& status);
void REPLAC();
void RCLEAN(int first, int last);

}  // namespace zolt
