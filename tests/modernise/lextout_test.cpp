// LEXTOUT: a function whose interface would come from a module of its own,
// by its dummy status, kind, intrinsic marks, the interface switches and
// whether its ".inf" file is there.
#include "modernise/rewrites.h"

#include <string>
#include <vector>

#include "core/options.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "support/scratch_dir.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Asks LEXTOUT about one symbol, FUNCB, under a table of switch settings, symbol marks and file
// states. Every row gets its own directory and a reset symbol table, so its answer depends on that
// row alone.
class Lextout : public test::UnitTablesTest {};

TEST_F(Lextout, SwitchesMarksAndTheInterfaceFile) {
    struct Case {
        const char* what;
        bool xonF, useIface, incIface, dummy, referenced, intrinsic, function, infFile;
        bool expected;
    };
    // The first row is the plain case that answers true, and most later rows change one condition
    // of it to show that this alone turns the answer. The two XON F rows differ only in the
    // reference mark, which decides for a dummy.
    const std::vector<Case> cases = {
        {"external function under USE interfaces", false, true, false, false, false, false, true, false, true},
        {"its .inf file exists", false, true, false, false, false, false, true, true, false},
        {"no USE interfaces", false, false, false, false, false, false, true, false, false},
        {"INCLUDE interfaces without XON F", false, true, true, false, false, false, true, false, false},
        {"a dummy without XON F", false, true, false, true, false, false, true, false, false},
        {"a referenced dummy under XON F", true, true, true, true, true, false, true, false, true},
        {"an unreferenced dummy under XON F", true, true, true, true, false, false, true, false, false},
        {"an intrinsic", false, true, false, false, false, true, true, false, false},
        {"a subroutine", false, true, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A new directory per row keeps the funcb.inf written for the second row from being found
        // by the rows after it.
        test::ScratchDir dir;
        // Without the reset, FUNCB would keep the dummy status and mark bits of earlier rows,
        // since the lines below only set them and do not clear them.
        resetSymtabUnit();
        OPT.F90STYLE = c.xonF;
        OPT.USEIFACE = c.useIface;
        OPT.INCIFACE = c.incIface;
        const int f = sym("FUNCB");
        SYM.Kd[f] = c.function ? KFUNC : KSUB;
        if (c.dummy) SYM.St[f] = 4;
        if (c.referenced) setSymBit(4, f, BS4XQREF);
        if (c.intrinsic) setSymBit(1, f, BS1INTRN);
        // The file is empty, so its presence alone has to change the answer. Its name is the
        // symbol's in lower case.
        if (c.infFile) test::ScratchDir::write("funcb.inf", "");
        EXPECT_EQ(LEXTOUT(f), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace zolt
