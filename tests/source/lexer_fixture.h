// Fixture of the lexer tests: a statement text is put into the statement
// buffer as the reader leaves it (cells, end mark, keyword text, zero-level
// flags) and scanned; messages are held in the unit's buffer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/msg.h"
#include "core/symtab.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "source/lexctx.h"
#include "support/constants.h"
#include "support/fixture.h"
#include "support/messages.h"
#include "support/statement.h"

namespace zolt::test {

// A token as code and, for names and constants, the name or the constant's
// text (an INTEGER constant as its value).
struct Tok {
    int code = 0;
    std::string value;
    bool operator==(const Tok&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Tok& t) {
    os << t.code;
    if (!t.value.empty()) os << ":" << t.value;
    return os;
}

class LexTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        holdMessages();
        ctabUnitStart();
        RUN.PHASE = PHASE_PARSE;
    }

    // Puts text into the statement buffer with its end mark, keyword text
    // and zero-level flags.
    static void statement(std::string_view text) {
        putStatement(text);
    }

    // Scans the text from start; the tokens before NEOL (all of them when
    // the scan stopped without one).
    static std::vector<Tok> lex(std::string_view text, int start = 1) {
        statement(text);
        RUN.GIVEUP = false;
        LXANLZ(start);
        return tokens();
    }

    static std::vector<Tok> tokens() {
        std::vector<Tok> out;
        for (int k = 1; k <= TKT.MT && TKT.TKN[k] != NEOL; ++k) out.push_back(tok(k));
        return out;
    }

    static Tok tok(int k) {
        const int code = TKT.TKN[k];
        const int p = TKT.TKP[k];
        if (code == NIDENT || code == TK_BINDEFOP || code == TK_UNDEFOP) return {code, symName(p)};
        if (code == NCONST) return {code, ctIsInt(p) ? std::to_string(ctValue(p)) : constantText(p)};
        return {code, {}};
    }

    static std::vector<int> codes() {
        std::vector<int> out;
        for (int k = 1; k <= TKT.MT; ++k) out.push_back(TKT.TKN[k]);
        return out;
    }

    // True when the scan ended with its NEOL.
    static bool ended() { return TKT.MT >= 1 && TKT.TKN[TKT.MT] == NEOL; }

    static int messageCount() { return MSG.NMSG; }

    // The symbol of the name, found without creating it.
    static int symbol(std::string_view name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    }

    // The type of the constant of token k.
    static int constType(int k) { return ctType(TKT.TKP[k]); }
};

inline Tok id(std::string name) { return {NIDENT, std::move(name)}; }
inline Tok con(std::string text) { return {NCONST, std::move(text)}; }
inline Tok op(int code) { return {code, {}}; }

}  // namespace zolt::test
