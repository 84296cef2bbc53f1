#include "core/stmtbuf.h"

namespace zolt {

StatementBuffer::StatementBuffer() {
    for (int k = 1; k <= 5; ++k) labelField[k] = cellOf(' ');
    for (char& c : keyword) c = ' ';
}

StatementBuffer STMT;

void resetStatementBuffer() {
    static const StatementBuffer fresh;
    STMT = fresh;
}

}  // namespace zolt
