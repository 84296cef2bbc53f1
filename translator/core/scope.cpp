/*
 * Holds the parser's scope words and tells from the current unit's symbol whether it is a
 * subprogram.
 */
#include "core/scope.h"

#include "core/symtab.h"
#include "core/tokens.h"

namespace zolt {

ParserScope PSCOPE;

void resetParserScope() { PSCOPE = ParserScope{}; }

bool inSubprogram() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && (SYM.Kd[u] == KSUB || SYM.Kd[u] == KFUNC || SYM.St[u] == 7);
}

}  // namespace zolt
