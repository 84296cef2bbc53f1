/*
 * Defines the XIL count mark and a reset that joins two separate clears, the attribute words and
 * the type specifier's marks, so that callers make one call.
 */
#include "parser/declleast.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/attrspec.h"
#include "parser/declmarks.h"
#include "parser/fndtyp.h"
#include "source/lexctx.h"
#include "parser/typespec.h"
#include "parser/stmtchars.h"
#include "core/unitflags.h"

namespace zolt {

// At zero every XIL entry counts as past the mark, since entries are numbered from 1.
int PRCMARK = 0;

void clearDeclStatementWords() {
    clearStatementAttributes();
    clearTypeSpecMarks();
}





}  // namespace zolt
