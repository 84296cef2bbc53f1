#include "core/upcalls.h"

#include <cstdlib>

namespace zolt {

UpCalls UPCALL;

void upWrapup(int flag) {
    UPCALL.WRAPUP(flag);
    std::abort();  // the wrap-up ends the process
}

}  // namespace zolt
