// Messages about an XIL entry stand under its statement: the entry becomes
// the current one and its line the current line, and the entry's file and
// line in that file are the message's, for the life of the guard.
#pragma once

#include "core/xil.h"
#include "source/srcread.h"

namespace zolt {

class AtEntryLine {
public:
    explicit AtEntryLine(int e)
        : line_(SRC.LINCNT), xilLine_(XIL.CURLIN), current_(XIL.XILCUR), stmLine_(SRC.STMLIN), stmFile_(SRC.STMFIL),
          stmOffset_(SRC.STMOFF) {
        if (!xilSlot(e)) return;
        XIL.XILCUR = e;
        SRC.LINCNT = XIL.CURLIN = SRC.STMLIN = LIN(e);
        if (LN(e) > 0) {
            SRC.STMFIL = FL(e);
            SRC.STMOFF = LN(e) - SRC.LINBAS - LIN(e);
        }
    }
    ~AtEntryLine() {
        SRC.LINCNT = line_;
        XIL.CURLIN = xilLine_;
        XIL.XILCUR = current_;
        SRC.STMLIN = stmLine_;
        SRC.STMFIL = stmFile_;
        SRC.STMOFF = stmOffset_;
    }
    AtEntryLine(const AtEntryLine&) = delete;
    AtEntryLine& operator=(const AtEntryLine&) = delete;

private:
    int line_, xilLine_, current_, stmLine_, stmFile_, stmOffset_;
};

}  // namespace zolt
