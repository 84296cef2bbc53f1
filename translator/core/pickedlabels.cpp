#include "core/pickedlabels.h"

namespace zolt {

PickedLabels PLB;

void resetPickedLabels() {
    static const PickedLabels fresh{};
    PLB = fresh;
}

}  // namespace zolt
