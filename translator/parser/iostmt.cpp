#include "parser/iostmt.h"
#include "parser/stmtexpr.h"

#include <algorithm>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/chkclst.h"
#include "parser/ioctl.h"
#include "source/lexctx.h"
#include "core/prswords.h"
#include "core/toktab.h"

namespace zolt {

namespace {

constexpr int MSG_NO_LEFT_PAREN = 65;
constexpr int MSG_BAD_TYPE = 686;
constexpr int MSG_NOT_ALLOWED = 690;
constexpr int MSG_NOT_VARIABLE = 763;
constexpr int MSG_ASSUMED_SIZE = 770;
constexpr int MSG_BAD_INPUT_ITEM = 771;

int tkn(int k) { return TKT.TKN[k]; }
int tkp(int k) { return TKT.TKP[k]; }
bool symbolAt(int k) { return tkn(k) == NIDENT && tkp(k) >= 1 && tkp(k) <= SYM_LAST; }
bool intConstant(int k) { return tkn(k) == NCONST && ctInRange(tkp(k)) && ctIsInt(tkp(k)); }
bool isStar(int k) { return tkn(k) == NTIMES || tkn(k) == NEXPON; }
char stmtChar(int c) { return c >= 1 && c <= STMT.NT ? charOf(STMT.TXT[c]) : '\0'; }
bool endOfText(int c) { return c < 1 || c >= STMT.NT || STMT.TXT[c] == EOS_MARK; }

// Whether any conversion of the statement left array syntax.
bool arraySyntax = false;

// Item codes of a control list.
constexpr int CTL_UNIT = 1, CTL_FMT = 4, CTL_REC = 5, CTL_RECL = 12, CTL_UNIT_POSITIONAL = 99,
              CTL_FMT_POSITIONAL = 98;

void lexIo(int cell) {
    LEXC.IOKEY = true;
    LXANLZ(cell);
    LEXC.IOKEY = false;
}

// True when expression ID holds a vector subscript that Fortran 77 output
// writes element by element.
bool vectorSubscripted(int id) {
    int start = 0, len = 0, depth = 0;
    EXPGET(id, start, len);
    const int* tok = &EXPTAB.TOK[start - 1];
    const int* pnt = &EXPTAB.PNT[start - 1];
    for (int k = 1; k <= len; ++k) {
        if (tok[k] == NLPRN || tok[k] == TK_SUBSTR) ++depth;
        else if (tok[k] == NRPRN && depth > 0) --depth;
        else if (f77VectorSubscript(tok, pnt, len, k, depth)) return true;
    }
    return false;
}

// Converts count tokens from first; the id of the stored string, 0 after
// an error.
int convert(int first, int count, bool ioList) {
    const bool iolmd = RPW.IOLMD, iostmt = RPW.IOSTMT;
    const int mode = RPW.RPMODE;
    RPW.IOSTMT = true;
    RPW.RPMODE = 1;
    // The list-context word of this conversion is the I/O-list mode: the
    // argument-list mode would take an implied-DO index for a keyword.
    if (ioList) RPW.IOLMD = true;
    int n = count, next = 0;
    RPNGEN(first, n, next);
    RPW.IOLMD = iolmd;
    RPW.IOSTMT = iostmt;
    RPW.RPMODE = mode;
    if (RUN.GIVEUP || RPNBUF.RT < 1) return 0;
    arraySyntax = arraySyntax || RPW.ARRSX;
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (ioList && id > 0 && !arraySyntax) arraySyntax = vectorSubscripted(id);
    return id;
}

// True when expression ID holds a section (a colon in subscripts, not in a
// substring), an array intrinsic form or an array constructor.
bool arrayValued(int id) {
    constexpr int DEPTH_MAX = 64;
    bool substring[DEPTH_MAX + 1] = {};
    int depth = 0, start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = start; k < start + len; ++k) {
        const int t = EXPTAB.TOK[k];
        if (t == NLPRN || t == TK_SUBSTR) {
            // A group after a name that is no array is a substring too.
            const int before = k > start && EXPTAB.TOK[k - 1] == NIDENT ? EXPTAB.PNT[k - 1] : 0;
            const bool notArray = before >= 1 && before <= SYM_LAST && SYM.Kd[before] != KARRAY;
            if (depth < DEPTH_MAX) substring[++depth] = t == TK_SUBSTR || notArray;
        } else if (t == NRPRN) {
            if (depth > 0) --depth;
        } else if ((t == NCOLON && depth > 0 && !substring[depth]) || t == TK_ARRCONS || isArrayFormToken(t)) {
            return true;
        }
    }
    return false;
}

// The control list read by TDYKYI from token 1 to close; its id (0 none).
// A unit, record or format value that holds array syntax marks the
// statement: the scalariser makes it scalar.
int controlList(int close) {
    const bool listmd = RPW.LISTMD;
    RPW.LISTMD = true;
    int id = 0;
    TDYKYI(1, close, id);
    RPW.LISTMD = listmd;
    int start = 0, len = 0;
    if (id > 0) EXPGET(id, start, len);
    for (int k = start; k < start + len; ++k) {
        const int code = EXPTAB.TOK[k], value = EXPTAB.PNT[k];
        const bool scalarPlace = code == CTL_UNIT || code == CTL_UNIT_POSITIONAL || code == CTL_REC || code == CTL_RECL;
        const bool format = code == CTL_FMT || code == CTL_FMT_POSITIONAL;
        if ((scalarPlace && value > 0 && arrayValued(value)) || (format && value < 0 && arrayValued(-value)))
            arraySyntax = true;
    }
    return id;
}

// The ")" that closes the "(" of token 1, 0 when the tokens end first.
int closingParen() {
    int depth = 1;
    for (int k = 2; k <= TKT.MT && k <= TKT_MAX; ++k) {
        if (tkn(k) == NEOL) return 0;
        if (tkn(k) == NLPRN) ++depth;
        if (tkn(k) == NRPRN && --depth == 0) return k;
    }
    return 0;
}

// The cell after the character that ends the control part in the text,
// scanning from cell with the depth given, quoted text skipped: the ")"
// that brings the depth to 0, or (from depth 0: a format without control
// list, such as F(1)) the first "," outside parentheses. 0 at the end.
int textAfterControl(int cell, int depth) {
    const bool parenthesised = depth > 0;
    char quote = 0;
    for (int c = cell; !endOfText(c); ++c) {
        const char ch = stmtChar(c);
        if (quote != 0) {
            if (ch == quote) quote = 0;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (--depth == 0 && parenthesised) return c + 1;
        } else if (ch == ',' && depth == 0) {
            return c + 1;
        }
    }
    return 0;
}

// The tokens after a parenthesised control list, as the statement's scan
// made them: lexed again from the list's first cell they come out the
// same, so they are kept rather than lexed twice.
struct ListTokens {
    bool kept = false;
    int count = 0;  // tokens with the closing NEOL
    int symbols = 0, scratch = 0, block = 0;
    int stop = 0;  // where the scan stopped, the same for the list alone
    std::int32_t tok[TKT_MAX + 1];
    std::int32_t pnt[TKT_MAX + 1];
};
ListTokens LIST;

// True when token k scans alike at the start of a scan and after the
// control list's ")": a name, a constant, "(" or ",".
bool startsAlike(int k) {
    const int t = tkn(k);
    return t == NIDENT || t == NCONST || t == NLPRN || t == NCOMMA;
}

// Keeps the tokens after close when a scan from the list's first cell
// makes them again: the statement was scanned in the executable part,
// untraced and undumped; the control list holds no constructor, component
// or text constant, so its ")" closes at the scan's depth 0 and the text
// search for the list's start meets the same ")"; the list holds no
// component, whose structure the scan reads from the tokens before it.
void keepListTokens(int close) {
    LIST.kept = false;
    if (RUN.PHASE != PHASE_PARSE || traceWanted(TraceClass::Ordinary) || (OPT.DBGDMP && OPT.DUMP_X) ||
        LEXC.SLASHNM || close < 2 || close + 1 >= TKT.MT || !startsAlike(close + 1))
        return;
    for (int k = 1; k <= close; ++k) {
        const int t = tkn(k);
        if (t == TK_LCONS || t == TK_RCONS || t == TK_COMPSEL) return;
        if (t == NCONST && !(ctInRange(tkp(k)) && (ctIsInt(tkp(k)) || ctType(tkp(k)) == TCHAR))) return;
    }
    for (int k = close + 1; k <= TKT.MT; ++k)
        if (tkn(k) == TK_COMPSEL) return;
    LIST.count = TKT.MT - close;
    std::copy(TKT.TKN + close + 1, TKT.TKN + TKT.MT + 1, LIST.tok + 1);
    std::copy(TKT.TKP + close + 1, TKT.TKP + TKT.MT + 1, LIST.pnt + 1);
    LIST.symbols = SYM.SYMCNT;
    LIST.scratch = SYM.SYMTOP;
    LIST.block = SYM.CURBLK;
    LIST.stop = TKT.LXSTOP;
    LIST.kept = true;
}

// The I/O list from cell on, lexed again (or its kept tokens when no
// symbol was made since) and converted; its id.
int ioListFrom(int cell) {
    if (LIST.kept && LIST.symbols == SYM.SYMCNT && LIST.scratch == SYM.SYMTOP && LIST.block == SYM.CURBLK) {
        std::copy(LIST.tok + 1, LIST.tok + LIST.count + 1, TKT.TKN + 1);
        std::copy(LIST.pnt + 1, LIST.pnt + LIST.count + 1, TKT.TKP + 1);
        TKT.MT = LIST.count;
        TKT.LXSTOP = LIST.stop;
        SYM.NEWNAME = false;
    } else {
        LXANLZ(cell);
    }
    LIST.kept = false;
    if (RUN.GIVEUP) return 0;
    return convert(1, TKT.MT - 1, true);
}

void arraySyntaxBit(int entry) {
    if (!arraySyntax || RUN.GIVEUP || !xilSlot(entry)) return;
    setBit(XIL.BITS2[entry], BITS2_ARRAY_SYNTAX);
    PRS.ARRSYN = true;
}

// Messages 770 and 771 of a READ list (the work string holds it; tokens
// is the length of its token string).
void checkInputList(int tokens) {
    const int n = RPNBUF.RT;
    if (!OPT.VENDOREXT && n == tokens && RPNBUF.RPN[n] == NIDENT && symBit(2, RPNBUF.RPP[n], BS2ASSZE)) {
        MESOUT(MSG_S, MSG_ASSUMED_SIZE, " ", RPNBUF.RPP[n]);
        return;
    }
    for (int k = 1; k <= n; k += 2) {
        if (RPNBUF.RPN[k] != NIDENT) {
            MESOUT(MSG_S, MSG_BAD_INPUT_ITEM, " ", 0);
            return;
        }
        if (RPNBUF.RPN[k + 1] != NCOMMA) {
            if (symBit(2, RPNBUF.RPP[k], BS2PRMAT)) MESOUT(MSG_S, MSG_BAD_INPUT_ITEM, " ", RPNBUF.RPP[k]);
            return;
        }
    }
}

}  // namespace

void PRREAD(int& status, int cell) {
    Trace trace{"PRREAD"};
    status = 0;
    arraySyntax = false;
    LIST.kept = false;
    lexIo(cell);
    if (RUN.GIVEUP) return;
    const bool paren = tkn(1) == NLPRN;
    int end = 0;
    if (paren) {
        end = closingParen();
        if (end == 0) end = TKT.MT - 1;
    } else {
        int depth = 0;
        for (end = 1; end < TKT.MT; ++end) {
            if (tkn(end) == NLPRN) ++depth;
            if (tkn(end) == NRPRN) --depth;
            if (depth == 0 && tkn(end) == NCOMMA) break;
        }
    }
    int control = 0;
    bool nml = false;
    if (paren) {
        keepListTokens(end);
        const int id = controlList(end);
        control = id + READ_LIST_OFFSET;
        if (id > 0) nml = CHKCLST(id, XREAD);
    } else if (intConstant(1) && end == 2) {
        control = ctValue(tkp(1));
    } else if (isStar(1) && end == 2) {
        control = 0;
    } else {
        if (symbolAt(1) && SYM.Ty[tkp(1)] == TINT && symBit(2, tkp(1), BS2PRMAT))
            MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", tkp(1));
        const int id = convert(1, end - 1, false);
        if (RUN.GIVEUP) return;
        control = -id;
        const int type = baseType(TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP));
        if (type != TINT && type != TCHAR && !(OPT.VENDOREXT && (type == TBOOL || type == THLRTH)))
            MESOUT(MSG_S, MSG_BAD_TYPE, " ", 0);
    }
    if (RUN.GIVEUP) return;
    int list = 0;
    if (TKT.MT - end > 1) {
        const int from = paren ? textAfterControl(cell + 1, 1) : textAfterControl(cell, 0);
        if (from == 0) return;
        list = ioListFrom(from);
        if (RUN.GIVEUP) return;
    }
    const int tokens = TKT.MT - 1;
    if (PRIOPT(list)) return;
    XILADD(XREAD, 0, control, list);
    const int entry = XIL.XILTAL;
    if (!OPT.VENDOREXT && list != 0 && nml) MESOUT(MSG_S, MSG_NOT_ALLOWED, "NML", -1);
    if (list != 0) checkInputList(tokens);
    arraySyntaxBit(entry);
}

void PRWRIT(int& status, int cell) {
    Trace trace{"PRWRIT"};
    status = 0;
    arraySyntax = false;
    LIST.kept = false;
    lexIo(cell);
    if (RUN.GIVEUP) return;
    const int close = tkn(1) == NLPRN ? closingParen() : 0;
    if (close == 0) {
        MESOUT(MSG_S, MSG_NO_LEFT_PAREN, " ", 0);
        status = 1;
        return;
    }
    keepListTokens(close);
    const int control = controlList(close);
    const bool nml = control > 0 && CHKCLST(control, XWRITE);
    if (RUN.GIVEUP) return;
    int list = 0;
    if (TKT.MT - close > 1) {
        const int from = textAfterControl(cell + 1, 1);
        if (from == 0) {
            MESOUT(MSG_S, MSG_NO_LEFT_PAREN, " ", 0);
            status = 1;
            return;
        }
        list = ioListFrom(from);
        if (RUN.GIVEUP) return;
    }
    if (PRIOPT(list)) return;
    XILADD(XWRITE, 0, control, list);
    const int entry = XIL.XILTAL;
    if (list != 0 && nml) MESOUT(MSG_S, MSG_NOT_ALLOWED, "NML", -1);
    arraySyntaxBit(entry);
}

void PRPRNT(int& status, int opcode, int cell) {
    Trace trace{"PRPRNT"};
    status = 0;
    arraySyntax = false;
    LXANLZ(cell);
    if (RUN.GIVEUP) return;
    int comma = 1, depth = 0;
    for (; comma < TKT.MT; ++comma) {
        if (tkn(comma) == NLPRN) ++depth;
        if (tkn(comma) == NRPRN) --depth;
        if (depth == 0 && tkn(comma) == NCOMMA) break;
    }
    int format = 0;
    if (intConstant(1) && comma == 2) {
        format = ctValue(tkp(1));
    } else if (isStar(1) && comma == 2) {
        format = 0;
    } else {
        // The conversion may rewrite the tokens: the list is read from a copy.
        const std::vector<std::int32_t> tok(TKT.TKN, TKT.TKN + TKT.MT + 1), pnt(TKT.TKP, TKT.TKP + TKT.MT + 1);
        const int mt = TKT.MT;
        const int id = convert(1, comma - 1, false);
        if (RUN.GIVEUP) return;
        format = -id;
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            if (RPNBUF.RPN[k] != NIDENT) continue;
            const int s = RPNBUF.RPP[k];
            if (symBit(2, s, BS2PRMAT) && SYM.Ty[s] != TCHAR)
                MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", s);
            else if (SYM.Ty[s] != TINT && SYM.Ty[s] != TCHAR && !OPT.VENDOREXT)
                MESOUT(MSG_S, MSG_BAD_TYPE, " ", s);
        }
        std::copy(tok.begin(), tok.end(), TKT.TKN);
        std::copy(pnt.begin(), pnt.end(), TKT.TKP);
        TKT.MT = mt;
    }
    int list = 0;
    if (TKT.MT - comma > 1) {
        list = convert(comma + 1, TKT.MT - 1 - comma, true);
        if (RUN.GIVEUP) return;
        if (list != 0 && ioListHasPointerStructure("PRPRNT")) return;
        if (RUN.GIVEUP) return;
    }
    XILADD(opcode, 0, format, list);
    arraySyntaxBit(XIL.XILTAL);
}

void PRFILE(int& status, int opcode, int cell) {
    Trace trace{"PRFILE"};
    status = 0;
    arraySyntax = false;
    lexIo(cell);
    if (RUN.GIVEUP) return;
    const bool always = opcode == XOPEN || opcode == XCLOSE || opcode == XINQRE;
    if (always || tkn(1) == NLPRN) {
        // Only INQUIRE takes a list after the control list (INQUIRE by
        // output list); the list goes in P2.
        const int close = tkn(1) == NLPRN ? closingParen() : 0;
        const bool byList = opcode == XINQRE && close != 0 && close < TKT.MT - 1;
        if (close == 0 || (close != TKT.MT - 1 && !byList)) {
            status = 1;
            return;
        }
        const int id = controlList(close);
        if (RUN.GIVEUP) return;
        int list = 0;
        if (byList) {
            list = convert(close + 1, TKT.MT - 1 - close, true);
            if (RUN.GIVEUP) return;
        }
        XILADD(opcode, id, list, 0);
        if (id > 0) CHKCLST(id, opcode);
        return;
    }
    const int unit = convert(1, TKT.MT - 1, false);
    if (RUN.GIVEUP || unit < 1) return;
    XILADD(opcode, 0, unit, 0);
}

}  // namespace zolt
