#include "writer/declwriters.h"

namespace zolt {

DeclarationWriters DCLWRT;

}  // namespace zolt
