// Fixture of the conversion tests: a statement is lexed as the parser
// lexes it and converted; the work string is shown as text, one word a
// token: names and constants as written, operators by their symbols,
// other tokens as #code:pointer.
#pragma once

#include <string>
#include <string_view>

#include "core/adtab.h"
#include "core/symbits.h"
#include "source/lexer_fixture.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"

namespace zolt::test {

class RpnTest : public LexTest {
protected:
    void SetUp() override {
        LexTest::SetUp();
        RUN.PHASE = PHASE_PARSE;
    }

    // Lexes text and converts all of it in expression mode (statement mode
    // with mode 0); the work string as text, or "error" after a statement
    // error.
    std::string convert(std::string_view text, int mode = 1) {
        lex(text);
        RUN.GIVEUP = false;
        RPW.RPMODE = mode;
        int n = TKT.MT - 1;
        next = 0;
        RPNGEN(1, n, next);
        count = n;
        if (RUN.GIVEUP) return "error";
        return shown();
    }

    static std::string word(int t, int p) {
        switch (t) {
            case NIDENT: return symName(p);
            case NCONST: return ctIsInt(p) ? std::to_string(ctValue(p)) : constantText(p);
            case NDUM3: return "~" + std::to_string(p);
            case NLPRN: return "(";
            case NRPRN: return ")";
            case NCOMMA: return ",";
            case NCOLON: return ":";
            case NPLUS: return "+";
            case NMINUS: return "-";
            case NTIMES: return "*";
            case NEXPON: return "**";
            case NDIVID: return "/";
            case NCNCAT: return "//";
            case NUMNUS: return "neg";
            case NUPLUS: return "pos";
            case NLT: return ".LT.";
            case NGT: return ".GT.";
            case NEQ: return ".EQ.";
            case NNOT: return ".NOT.";
            case NAND: return ".AND.";
            case NOR: return ".OR.";
            case TK_KEEPPAREN: return "{}";
            case TK_FUNCREF: return "call:" + symName(p);
            case TK_ARGCOUNT: return "args:" + std::to_string(p);
            case TK_SFREF: return "sf:" + symName(p);
            case TK_SUBSTR: return "substr";
            case TK_KEYARG: return "key=";
            case TK_USERKEY: return "kw:" + symName(p);
            default: return "#" + std::to_string(t) + ":" + std::to_string(p);
        }
    }

    static std::string shown() {
        std::string s;
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            if (!s.empty()) s += ' ';
            s += word(RPNBUF.RPN[k], RPNBUF.RPP[k]);
        }
        return s;
    }

    // A symbol of the unit, made when absent.
    static int sym(std::string_view name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    }
    static int scalar(std::string_view name, int type) {
        const int s = sym(name);
        SYM.Kd[s] = KSCA;
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        return s;
    }
    // An array of the type with the given upper bounds (lower bounds 1).
    static int array(std::string_view name, int type, std::initializer_list<int> uppers) {
        const int s = scalar(name, type);
        SYM.Kd[s] = KARRAY;
        const int w = ADTAB.next;
        NDIM(w) = static_cast<int>(uppers.size());
        int d = 1;
        for (int u : uppers) {
            ADTAB.PSTRT[w + d] = CT_INT_ONE;
            ADTAB.PEND[w + d] = ECINT(u);
            ++d;
        }
        ADTAB.next = w + d;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    // A statement function with the dummies numbered in its body, which is
    // given as tokens (207 with the dummy's number for a dummy).
    static int statementFunction(std::string_view name, int type, int dummies,
                                 std::initializer_list<std::pair<int, int>> body) {
        const int s = scalar(name, type);
        SYM.Kd[s] = KSTMFN;
        int tok[64], pnt[64], n = 0;
        for (auto [t, p] : body) {
            ++n;
            tok[n] = t;
            pnt[n] = p;
        }
        const int e = SFTADD(n, tok, pnt);
        SFTB.PNT[e] = dummies;
        SYM.Ptkd[s] = static_cast<std::int16_t>(e);
        return s;
    }

    int next = 0;
    int count = 0;
};

}  // namespace zolt::test
