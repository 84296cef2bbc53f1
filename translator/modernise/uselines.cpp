#include "modernise/uselines.h"

#include <string>

#include "core/listing.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/options.h"
#include "driver/outfiles.h"
#include "expr/exptab.h"
#include "writer/kindmodule.h"
#include "writer/listwriter.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

void commentBox(const char* title) {
    const char c = OPT.FREEOUT ? '!' : 'C';
    const std::string dashes = std::string(1, c) + std::string(47, '-');
    const std::string lines[3] = {dashes, std::string(1, c) + title, dashes};
    for (const std::string& l : lines)
        if (!putOutputLine(l)) break;
    if (OPT.LISTING && OPT.LSTON_D) {
        if (pageWouldFill(2)) NEWPAG();
        for (const std::string& l : lines) {
            pageLines(1);
            LSTUNIT.line(" " + l);
        }
    }
}

void F90DCLUS(int) {
    Trace trace{"F90DCLUS"};
    if (KNDUSE.KUUSED && KNDUSE.KULIST > 0) {
        commentBox("   M o d u l e s ");
        std::string head = "USE " + KNDUSE.KUMODN.substr(0, KNDUSE.KUMODN.find(' '));
        tdyToken(head);
        if (KNDUSE.KUONLY) tdyToken(", ONLY:  ");
        TDYFRM();
        std::int32_t tok[2600], pnt[2600];
        int n = 0;
        EXPOUT(KNDUSE.KULIST, tok, pnt, n);
        const int saved = TDYBUF.KWCASE;
        if (n > 0) TDYLST(tok, pnt, n);
        TDYBUF.KWCASE = saved;
        TDYPUT(0, 0, 0, 0);
    }
    if (OPT.COMMONMOD) KNDUSE.KUUSED = false;
}

}  // namespace zolt
