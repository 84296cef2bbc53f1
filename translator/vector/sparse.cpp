#include "vector/sparse.h"

#include "core/msg.h"
#include "core/runstate.h"
#include "core/trace.h"
#include "vector/ifconv.h"
#include "vector/vecline.h"
#include "vector/vecwords.h"

namespace zolt {

namespace {

constexpr int MSG_NO_SPARSE = 578;

}  // namespace

void SPARSE() {
    Trace trace{"SPARSE"};
    WHRONE(1);
    if (RUN.GIVEUP) return;
    AtEntry at{VCW.MARK};
    MESOUT(MSG_W, MSG_NO_SPARSE, " ", 0);
}

}  // namespace zolt
