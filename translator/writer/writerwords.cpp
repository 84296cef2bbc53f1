/*
 * Replaces WRITER with a default-built value, then has each related table reset itself; a new
 * run-wide writer table needs its reset call added here.
 */
#include "writer/writerwords.h"

#include "core/calledlist.h"
#include "writer/declbuf.h"
#include "writer/headings.h"
#include "writer/includes.h"
#include "writer/kindmodule.h"
#include "writer/structdecl.h"
#include "writer/names.h"
#include "writer/vecblock.h"

namespace zolt {

void resetWriterWords() {
    WRITER = WriterWords{};
    resetTypeNames();
    resetVecBlockState();
    resetCalledRoutines();
    resetDeclBuf();
    resetKindUse();
    resetStructIndent();
    resetHeadingWords();
    resetIncludeSuppression();
}

}  // namespace zolt
