/*
 * Switches the statement that new entries and messages refer to, either outright or for a scope,
 * and copies stored token strings out for callers to extend.
 */
#include "vector/vecline.h"

#include <algorithm>

#include "core/readwords.h"
#include "core/xil.h"
#include "expr/sotb.h"

namespace zolt {

void makeCurrent(int e) {
    if (!xilSlot(e)) return;
    XIL.XILCUR = e;
    XIL.CURLIN = LIN(e);
    XIL.CURSEQ = SEQ(e);
    XIL.CURBB = lowHalf(XIL.BB[e]);
    SRC.LINCNT = LIN(e);
}

AtEntry::AtEntry(int e) : line_(SRC.LINCNT) { makeCurrent(e); }

AtEntry::~AtEntry() { SRC.LINCNT = line_; }

TokenCopy sotbCopy(int id) {
    TokenCopy c;
    const int len = id >= 1 && id <= SOTB_MAX && id <= SOTB.count ? std::max(SOTB.LEN(id), 0) : 0;
    // Tokens fill cells 1 to len, so callers can append at len + 1 and len + 2.
    c.tok.zeroed(static_cast<std::size_t>(len) + 4);
    c.pnt.zeroed(c.tok.size());
    if (len > 0) SOTGET(id, c.tok.data(), c.pnt.data(), c.n);
    c.n = std::clamp(c.n, 0, len);
    return c;
}

}  // namespace zolt
