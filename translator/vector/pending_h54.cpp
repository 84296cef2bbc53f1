#include "vector/pending_h54.h"

namespace zolt {

int OLVRMT(int t) { return t; }

}  // namespace zolt
