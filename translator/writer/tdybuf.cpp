#include "writer/tdybuf.h"

#include <algorithm>

namespace zolt {

TdyBuf::TdyBuf() { std::fill(std::begin(NUMTXT), std::end(NUMTXT), ' '); }

TdyBuf TDYBUF;

void resetTdyBuf() { TDYBUF = TdyBuf{}; }

}  // namespace zolt
