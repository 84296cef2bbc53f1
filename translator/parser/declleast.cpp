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
#include "driver/lexer.h"
#include "driver/options.h"
#include "driver/srcread.h"
#include "driver/stmtbuf.h"
#include "expr/ctab.h"
#include "expr/rpngen.h"
#include "expr/tokens.h"
#include "parser/dclpsr.h"
#include "parser/attrspec.h"
#include "parser/declmarks.h"
#include "parser/fndtyp.h"
#include "parser/lexctx.h"
#include "parser/typespec.h"
#include "parser/stmtchars.h"
#include "parser/unitflags.h"

namespace zolt {

int PRCMARK = 0;

void clearDeclStatementWords() {
    clearStatementAttributes();
    clearTypeSpecMarks();
}





}  // namespace zolt
