#include "parser/f4lstk.h"

namespace zolt {

F4lstk F4LSTK;

void resetF4lstk() { F4LSTK = F4lstk{}; }

}  // namespace zolt
