// Fusion of a loop with the loops that follow it before it is translated.
// Least forms until fusion is built: no loop is fused.
#pragma once

namespace zolt {

void VCFUSE(int loop);
void VCFUSX(int loop);

}  // namespace zolt
