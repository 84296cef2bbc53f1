/*
 * Holds the statement buffer and resets it from a blank static copy.
 */
#include "core/stmtbuf.h"

namespace zolt {

constinit StatementBuffer STMT;

void resetStatementBuffer() {
    static const StatementBuffer fresh;
    STMT = fresh;
}

}  // namespace zolt
