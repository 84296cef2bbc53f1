#include "flow/labels.h"

namespace zolt {

PickedLabels PLB;

void resetPickedLabels() { PLB = PickedLabels{}; }

}  // namespace zolt
