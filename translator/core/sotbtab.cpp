#include "core/sotbtab.h"

namespace zolt {

Sotb SOTB;

}  // namespace zolt
