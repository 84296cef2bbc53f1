#include "expr/treedump.h"

#include <string>

#include "core/fmtedit.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/options.h"
#include "expr/tree.h"

namespace zolt {

namespace {

// Counts k lines, after a new page when the line count plus k passes
// (or, with reached, reaches) the limit.
void reserve(int k, int limit, bool reached) {
    int after = LST.LSTLIN + k;
    if (after > limit || (reached && after == limit)) NEWPAG();
    LST.LSTLIN += k;
}

}  // namespace

void TREDMP() {
    Trace trace{"TREDMP"};
    reserve(3, OPT.PAGE - 2, false);
    LSTUNIT.line(" --- TREE DUMP ---");
    LSTUNIT.line("  NUMBER  VARIETY   LEFT    RIGHT  PARENT");
    LSTUNIT.line("");
    for (int n = 1; n <= TREE.NODCNT && n <= TREE_MAX; ++n) {
        pageLines(1);
        fmtWrite(LSTUNIT, "(5I8)", {n, TREE.VARIETY[n], TREE.LEFT[n], TREE.RIGHT[n], TREE.PARENT[n]});
    }
}

void TREDMH(std::string_view tag) {
    Trace trace{"TREDMH"};
    reserve(2, OPT.PAGE - 3, true);
    LSTUNIT.line("");
    LSTUNIT.line(" - " + std::string(tag) + " - ");
    TREDMP();
}

}  // namespace zolt
