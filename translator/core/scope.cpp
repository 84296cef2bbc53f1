#include "core/scope.h"

namespace zolt {

ParserScope PSCOPE;

void resetParserScope() { PSCOPE = ParserScope{}; }

}  // namespace zolt
