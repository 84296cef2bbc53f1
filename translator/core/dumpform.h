// The common form of the table dumps: page accounting on the listing and
// entries written to it in edit-descriptor layouts.
#pragma once

#include <string_view>

#include "core/fmtedit.h"
#include "core/listing.h"
#include "core/units.h"
#include "core/options.h"

namespace zolt {

// A new page when the condition holds.
inline void newPageIf(bool full) {
    if (full) NEWPAG();
}

// k title lines: a new page when they would pass the page, then counted.
inline void dumpReserve(int k) {
    newPageIf(LST.LSTLIN + k > OPT.PAGE);
    LST.LSTLIN += k;
}

// An entry of k lines: a new page when the page is full, then counted.
inline void dumpEntry(int k) {
    newPageIf(LST.LSTLIN >= OPT.PAGE);
    LST.LSTLIN += k;
}

// Writes one line to the listing.
inline void dumpLine(std::string_view text) { LSTUNIT.line(text); }

// Writes values to the listing in a format layout.
inline void dumpFmt(std::string_view layout, const FmtValues& values) { fmtWrite(LSTUNIT, layout, values); }

}  // namespace zolt
