/*
 * Answers with the constant count 2, whatever value was passed in.
 */
#include "loops/olchoice.h"

#include "core/trace.h"

namespace zolt {

void OLSCNT(int& count) {
    Trace trace{"OLSCNT"};
    count = 2;
}

}  // namespace zolt
