// Fixture of the I/O statement tests: control lists and statements lexed as
// their processors lex them; control-list strings shown item by item.
#pragma once

#include <string>
#include <string_view>

#include "core/dotb.h"
#include "core/xil.h"
#include "core/exptab.h"
#include "expr/rpn_fixture.h"
#include "parser/ioctl.h"
#include "source/lexctx.h"

namespace zolt::test {

class IoTest : public RpnTest {
protected:
    void SetUp() override {
        RpnTest::SetUp();
        exptabUnitStart();
    }

    // The stored expression id as text, one word a token.
    static std::string expression(int id) {
        std::int32_t tok[2600], pnt[2600];
        int n = 0;
        EXPOUT(id, tok, pnt, n);
        std::string s;
        for (int k = 1; k <= n; ++k) s += (k > 1 ? " " : "") + word(tok[k], pnt[k]);
        return s;
    }

    // A control-list string: "code:value" per item, a value that is an
    // expression shown as [text] (led by "-" when stored negated).
    static std::string items(int list) {
        std::int32_t code[128], value[128];
        int n = 0;
        EXPOUT(list, code, value, n);
        std::string s;
        for (int i = 1; i <= n; ++i) {
            const int c = code[i], v = value[i];
            s += (i > 1 ? " " : "") + std::to_string(c) + ":";
            const bool label = c == IO_ERR || c == IO_END || c == IO_EOR || ((c == IO_FMT || c == IO_POSFMT) && v > 0);
            if (label || v == 0)
                s += std::to_string(v);
            else
                s += (v < 0 ? "-[" : "[") + expression(v < 0 ? -v : v) + "]";
        }
        return s;
    }

    // Lexes "(list)" as an I/O statement's rest and reads the control list;
    // its items, or "none" when nothing was stored.
    std::string control(std::string_view text) {
        LEXC.IOKEY = true;
        lex(text);
        LEXC.IOKEY = false;
        RUN.GIVEUP = false;
        int id = 0;
        RPW.LISTMD = true;
        TDYKYI(1, TKT.MT - 1, id);
        RPW.LISTMD = false;
        return id > 0 ? items(id) : "none";
    }
};

}  // namespace zolt::test
