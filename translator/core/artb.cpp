#include "core/artb.h"

namespace zolt {

Artb ARTB;

void resetArtb() { ARTB = Artb{}; }

}  // namespace zolt
