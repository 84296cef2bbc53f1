#include "core/xil.h"

namespace zolt {

Xilt XIL;

void resetXil() {
    static const Xilt fresh{};
    XIL = fresh;
}

}  // namespace zolt
