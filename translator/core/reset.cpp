/*
 * Puts the translator's global state back to its load state by calling the reset of one subsystem
 * after another. It holds no data itself: each subsystem keeps its own record and knows how to
 * clear it, some by copying a fresh record, others only up to a high-water mark. Nothing is passed
 * between the calls.
 */
#include "core/reset.h"

#include "core/adtab.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/routines.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "driver/infiles.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "driver/srcread.h"
#include "driver/stmtbuf.h"
#include "driver/switches.h"
#include "expr/strref.h"
#include "flow/udtab.h"
#include "loops/artb.h"
#include "modernise/idiomrw.h"
#include "modernise/gendecl.h"
#include "modernise/intfiles.h"
#include "modernise/rununits.h"
#include "parser/scope.h"
#include "expr/exptab.h"
#include "expr/intrtab.h"
#include "expr/linform.h"
#include "expr/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/sotb.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"
#include "driver/cmdfiles.h"
#include "driver/cmdline.h"
#include "driver/direct.h"
#include "driver/echo.h"
#include "driver/dirargs.h"
#include "driver/dirhandlers.h"
#include "driver/lexer.h"
#include "driver/outfiles.h"
#include "flow/labels.h"
#include "loops/loopwords.h"
#include "expr/ctab.h"
#include "expr/expcln.h"
#include "expr/sftb.h"
#include "expr/evcexp.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "expr/xpndfn.h"
#include "scalarise/ascf8x.h"
#include "parser/iftab.h"
#include "parser/inclspan.h"
#include "core/common.h"
#include "driver/loopdirs.h"
#include "parser/forall.h"
#include "writer/cpylabels.h"
#include "parser/unitflags.h"
#include "vector/looprange.h"
#include "vector/order.h"
#include "writer/tmpwords.h"
#include "parser/lexctx.h"
#include "driver/mainpg.h"
#include "driver/phases.h"
#include "driver/summry.h"
#include "flow/flowgraph.h"
#include "loops/looppass.h"
#include "parser/dclpsr.h"
#include "parser/declwords.h"
#include "parser/labels.h"
#include "parser/parse.h"
#include "parser/contains.h"
#include "parser/usestmt.h"
#include "writer/tdyout.h"
#include "writer/tmpnames.h"
#include "writer/vecwriter.h"
#include "modernise/declpart.h"
#include "modernise/eqremove.h"
#include "modernise/modconst.h"

namespace zolt {

// The calls are unconditional, and the reach of the function is exactly this list: global state
// gets cleared here only through a call of its own.
void resetProcessState() {
    resetOptionWords();
    resetRunState();
    resetSwitchText();
    resetListing();
    resetRoutineStack();
    resetUnits();
    resetXil();
    resetDotb();
    resetStatementBuffer();
    resetParseWords();
    resetRelabelList();
    resetTdyBuf();
    resetTempNames();
    resetVectorWriter();
    resetWriterWords();
    resetMessages();
    // Line counts and include offsets return to 0 and a held or split line is forgotten, so no
    // text of an earlier input is taken as the next line.
    resetSourceReader();
    resetInputFiles();
    resetOutputFiles();
    resetCommandFiles();
    resetCommandLine();
    resetLineRecord();
    resetEchoStore();
    resetDirectives();
    resetDirectiveArgs();
    resetIterationWords();
    resetTokenTable();
    resetLexContext();
    resetIncludeSpanFlags();
    resetLoopWords();
    // With LABBLK back at 0, isPickedLabel answers false for every label until a new block is
    // picked.
    resetPickedLabels();
    resetGenDecl();
    resetStructRefWords();
    resetUdTab();
    resetTmptab();
    resetArtb();
    // The routine table otherwise lasts for the whole run. Routine numbers obtained before this
    // call no longer hold: count is 0 again, and the next name entered becomes routine 1.
    resetRoutines();
    resetRunUnits();
    resetArgInfo();
    resetCtab();
    resetSotb();
    resetSftb();
    resetExptab();
    resetCleanWords();
    resetLinearForm();
    resetSymtab();
    resetNameCounters();
    resetReturnCodes();
    resetAdtab();
    resetParserScope();
    // RT returns to 0, so the next rpnAppend writes position 1 and its closing NEOL at position 2.
    resetRpnBuffer();
    resetConversionWords();
    resetConversionState();
    resetHoistList();
    resetShapeWords();
    resetIntrinsicNames();
    resetCommonTable();
    resetLoopDirectiveWords();
    resetParserUnitFlags();
    resetForallTable();
    resetCopyLabelMap();
    resetDeclarationWords();
    resetOrderTable();
    resetWriterTempWords();
    resetTree();
    resetEvalWords();
    resetInterfaceTable();
    resetUseTable();
    resetContainsWords();
    resetTypeStack();
    resetMainWords();
    resetPhaseWords();
    resetRunTotals();
    // Depends on the high-water marks being current, because list entries above them are not
    // cleared. It also clears RDMREF, which lets CHKRDM give its message again.
    resetParserWords();
    resetFlowWords();
    resetLoopPassWords();
    resetWriterUnitWords();
    resetDeclPartWords();
    resetModuleConstants();
    resetEqRemoval();
    resetUnitWords();
    resetLoopRange();
}

}  // namespace zolt
