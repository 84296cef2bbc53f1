#include "scalarise/stencil.h"

namespace zolt {

// No special form is recognised yet.
int ASSPCL(bool, int, int) { return 0; }
void ASSP2S(int, int) {}
bool ASSPFN(int) { return false; }

}  // namespace zolt
