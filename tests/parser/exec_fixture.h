// Fixture of the executable-statement tests: a unit opened as the
// parsing phase opens it, statements put into the statement buffer as the
// reader leaves them (cells, end mark, keyword text, zero-level marks,
// label) and parsed one by one; messages are held in the unit's buffer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"
#include "support/fixture.h"
#include "support/messages.h"
#include "support/statement.h"

namespace zolt::test {

// Stands in for the conversion: the tokens copied in source order (a left
// side up to its "=" or "=>"), enough for the parser's own decisions.
inline void copyTokens(int first, int& count, int& next) {
    next = 0;
    RPNBUF.RT = 0;
    for (int k = first; k < first + count && k < TKT.MT; ++k) {
        if (RPW.RPMODE == 0 && (TKT.TKN[k] == NEQUAL || TKT.TKN[k] == NPOINT)) {
            next = k + 1;
            break;
        }
        ++RPNBUF.RT;
        RPNBUF.RPN[RPNBUF.RT] = TKT.TKN[k];
        RPNBUF.RPP[RPNBUF.RT] = TKT.TKP[k];
    }
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
}

class ExecTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        tokenConverter = copyTokens;
        RTINIT();
        holdMessages();
        OPT.LISTING_U = true;  // kept when a loop restores the statement's words
        RUN.PHASE = PHASE_PARSE;
        // Names of the conditions and an array named IF.
        declare("L", TLOGIC);
        declare("M", TLOGIC);
        SYM.Kd[declare("IF", TINT)] = KARRAY;
        SCNXEXEC();
    }

    void TearDown() override {
        tokenConverter = RPNGEN;
        ZoltTest::TearDown();
    }

    // Puts the statement into the buffer as the reader does; label 0 for
    // none. Each statement stands on a line of its own.
    static void statement(std::string_view text, int label = 0) {
        putStatement(text);
        STMT.label = label;
        STMT.labelFlag = label != 0;
        XIL.CURLIN = ++SRC.LINCNT;
        SRC.STMLNS = 1;
    }

    // Parses the statement; the opcodes of the entries it made.
    static std::vector<int> parse(std::string_view text, int label = 0) {
        statement(text, label);
        const int before = xilCount();
        RUN.GIVEUP = false;
        PARSE();
        std::vector<int> ops;
        for (int e = before + 1; e <= xilCount(); ++e) ops.push_back(XIL.OPR[e]);
        return ops;
    }

    // Parses each statement in turn.
    static void parseAll(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) parse(t);
    }

    // The opcodes of the list from the XEXEC entry on.
    static std::vector<int> listAfterExec() {
        std::vector<int> ops;
        bool on = false;
        for (int e = 1; e != 0; e = XIL.NXT[e]) {
            if (on) ops.push_back(XIL.OPR[e]);
            if (XIL.OPR[e] == XEXEC) on = true;
        }
        return ops;
    }

    static int newest() { return XIL.XILTAL; }

    static std::vector<int> messageNumbers() {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k) out.push_back(MSG.MSGBUF[k].number);
        return out;
    }

    static int symbol(std::string_view name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    }
    static int declare(std::string_view name, int type) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        return s;
    }
};

}  // namespace zolt::test
