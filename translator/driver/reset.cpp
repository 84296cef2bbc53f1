/*
 * Puts the translator's process-wide tables and words back to their load state, so that one
 * process can do a further run without meeting what an earlier one left. It holds no state itself:
 * a single function calls one reset after another, each supplied by the subsystem that owns the
 * data. The calls take no arguments, no result is tested and no step is conditional. Nothing finds
 * the tables automatically, so new shared state needs a reset of its own and a line in this list,
 * or its old values carry over into the next run.
 */
#include "driver/reset.h"

#include "core/adtab.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/monitor.h"
#include "core/msg.h"
#include "core/routines.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "driver/hooks.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "driver/switches.h"
#include "core/strref.h"
#include "flow/udtab.h"
#include "flow/bbtab.h"
#include "core/artb.h"
#include "core/ixtab.h"
#include "loops/deptab.h"
#include "loops/depverd.h"
#include "loops/mvsafe.h"
#include "loops/subdep.h"
#include "modernise/idiomrw.h"
#include "core/gendecl.h"
#include "modernise/intfiles.h"
#include "modernise/modsymfile.h"
#include "core/scope.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "modernise/rununits.h"
#include "expr/linform.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/sotb.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"
#include "driver/cmdfiles.h"
#include "driver/cmdline.h"
#include "driver/direct.h"
#include "source/echo.h"
#include "driver/dirargs.h"
#include "core/dirhandlers.h"
#include "source/lexer.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "flow/labels.h"
#include "flow/guard.h"
#include "flow/guardmin.h"
#include "loops/joinlist.h"
#include "loops/scalxfrm.h"
#include "core/loopwords.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/sftb.h"
#include "expr/evcexp.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "expr/xpndfn.h"
#include "scalarise/ascf8x.h"
#include "core/iftab.h"
#include "scalarise/depsafe.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shaperule.h"
#include "scalarise/xframe.h"
#include "parser/inclspan.h"
#include "core/common.h"
#include "core/loopdirs.h"
#include "parser/forall.h"
#include "writer/cpylabels.h"
#include "core/unitflags.h"
#include "core/looprange.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/tmpwords.h"
#include "source/lexctx.h"
#include "driver/mainpg.h"
#include "driver/phases.h"
#include "driver/summry.h"
#include "flow/flowgraph.h"
#include "flow/deadarr.h"
#include "flow/flowquery.h"
#include "loops/looppass.h"
#include "loops/unswitch.h"
#include "loops/looppair.h"
#include "loops/olsnap.h"
#include "loops/unroll.h"
#include "vector/cfwords.h"
#include "loops/peelblock.h"
#include "vector/altcod.h"
#include "vector/comsub.h"
#include "vector/fusion.h"
#include "vector/idxrepl.h"
#include "vector/minimz.h"
#include "vector/nestdrv.h"
#include "vector/kernels.h"
#include "vector/maxloc.h"
#include "vector/reduct.h"
#include "vector/sections.h"
#include "vector/replrm.h"
#include "core/vecwords.h"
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
#include "modernise/vaxlayout.h"
#include "modernise/vaxstruct.h"
#include "modernise/vaxunion.h"
#include "modernise/modconst.h"

namespace zolt {

// Call this between runs, not between units: it also drops the options and the run totals, which
// have to last through the units of one run. Anything still wanted from the finished run, such as
// its message totals, must be read beforehand.
void resetProcessState() {
    // Runs ahead of the resets, so the hooks are installed before any of them is called.
    installHooks();
    // The switch readers store only for the letters and keywords they meet, and RDSTDP raises
    // RENUMBER without ever lowering it. An option left over would therefore stay on. For the same
    // reason this must come before the new run's switches are read, or it would wipe them out.
    resetOptionWords();
    // Assigns a default-built RunState, so COPIED, which makes countLoops report no translated
    // loops, does not leak into the next run.
    resetRunState();
    resetSwitchText();
    resetListing();
    resetRoutineStack();
    resetMonitor();
    resetUnits();
    resetXil();
    // Loop entries hold numbers that point into other tables: PRLSUM takes INDX as a symbol number
    // and XST and XED as XIL entry numbers. The loop, XIL and symbol tables must therefore be
    // reset together; one left filled would refer to entries that now mean something else.
    resetDotb();
    resetStatementBuffer();
    resetParseWords();
    resetRelabelList();
    resetTdyBuf();
    resetTempNames();
    resetVectorWriter();
    resetWriterWords();
    resetMessages();
    // Also clears HELD and SPLITIN, so neither a held initial line nor the text after a ";" from
    // the last input can start the next run's first statement.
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
    resetPickedLabels();
    resetGenDecl();
    resetStructRefWords();
    resetUdTab();
    resetBbTab();
    resetDeadQueryWords();
    resetFusionQueryWords();
    resetTmptab();
    resetArtb();
    resetIndexTable();
    resetScalarDeps();
    resetDependenceWords();
    resetVerdictWords();
    resetMoveWords();
    resetRoutines();
    resetRunUnits();
    forgetKeptTexts();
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
    resetRpnBuffer();
    resetConversionWords();
    resetConversionState();
    resetHoistList();
    resetShapeWords();
    resetExpandWords();
    resetMatmulOperands();
    resetNestWords();
    resetDepsafeWords();
    resetIntrinsicNames();
    resetCommonTable();
    resetLoopDirectiveWords();
    resetParserUnitFlags();
    resetForallTable();
    resetCopyLabelMap();
    resetDeclarationWords();
    resetOrderTable();
    resetConformWords();
    resetReplaceWords();
    resetRewritingMemo();
    resetPartnerStack();
    resetWriterTempWords();
    resetTree();
    resetEvalWords();
    resetInterfaceTable();
    resetUseTable();
    resetModuleMaps();
    resetContainsWords();
    resetTypeStack();
    resetMainWords();
    resetPhaseWords();
    // SUMMRY only ever adds to these totals, so without this call the next run would start with
    // the old unit and message counts, and the exit status that rests on them would be wrong.
    resetRunTotals();
    resetParserWords();
    resetFlowWords();
    resetLoopPassWords();
    resetUnswitchMap();
    resetUnrollWords();
    resetNestDriverWords();
    resetKernels();
    resetRestructureWords();
    resetLoopPairMap();
    resetVectorWords();
    resetAltcodUnit();
    resetPeelRecord();
    resetFusionGroup();
    resetCseTables();
    resetSyncTable();
    resetReductWords();
    resetReplrmWords();
    resetExtremeWords();
    resetWriterUnitWords();
    resetDeclPartWords();
    resetModuleConstants();
    resetEqRemoval();
    resetVaxStructWords();
    resetVariantMatrix();
    resetVaxLayout();
    resetUnitWords();
    resetLoopRange();
    resetGuardTables();
    resetQmTables();
    resetScalarXfrmWords();
    resetJoinedLoops();
}

}  // namespace zolt
