/*
 * Reads an ENTRY statement standing among executable statements and records it as an XENTRY entry.
 * PRNTRY takes the name from the statement characters, finds or declares its symbol, and has the
 * lexer turn the rest into tokens, from which the dummy list is built. PRS.SUBHEAD chooses the
 * syntax: a subroutine's list is checked on the tokens, a function's parentheses and RESULT clause
 * on the characters. Every way out of PRNTRY passes through containsCheck, which can still change
 * a status of 0 to 2.
 */
#include "parser/entry.h"

#include "parser/parse.h"
#include "parser/selectcase.h"

#include <cctype>
#include <string>

#include "core/cells.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/headings.h"
#include "core/scope.h"
#include "parser/stmtchars.h"

namespace zolt {


namespace {

bool symbolOk(int s) { return s >= 2 && s <= SYM_LAST; }

void entryEcho(const std::string& name) {
    if (!PRS.TOPDOWN) headingEcho("   entry      ", name);
}

// In a CONTAINS part only a module procedure may have an ENTRY.
void containsCheck(int entry, int& status) {
    // Called last on each way out, so a status of 2 set here does not take back an XENTRY already
    // added. entry is 0 while no symbol has been found, and then no bit is set.
    if (!PSCOPE.CONTAINSPART) return;
    const int u = PSCOPE.CURUNIT;
    if (!PSCOPE.INTPROC && u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE) {
        if (entry > 0) setSymBit(1, entry, BS1MODPR);
    } else {
        MESOUT(MSG_S, 607, " ", 0);
        status = 2;
    }
}

}  // namespace

void PRNTRY(int& status) {
    Trace trace{"PRNTRY"};
    status = 0;
    int entry = 0;
    const bool subroutine = PRS.SUBHEAD;
    if (!std::isalpha(static_cast<unsigned char>(stmtChar(ENTRY_POSITION)))) {
        status = 2;
        containsCheck(entry, status);
        return;
    }
    int k = ENTRY_POSITION;
    std::string name;
    while (std::isalnum(static_cast<unsigned char>(stmtChar(k))) || stmtChar(k) == '_' || stmtChar(k) == '$') {
        // A long name is cut at FUNCTION_NAME_MAX characters, but k still moves past all of it,
        // because the list is expected at k.
        if (name.size() < FUNCTION_NAME_MAX) name.push_back(stmtChar(k));
        ++k;
    }
    bool list = true;
    if (!subroutine) {
        // A function entry may end right after its name; otherwise a parenthesis must follow. A
        // subroutine's list is checked further down, on the tokens.
        if (stmtChar(k) == '\0')
            list = false;
        else if (stmtChar(k) != '(') {
            status = 2;
            containsCheck(entry, status);
            return;
        }
    }
    const int known = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (known > 0) {
        // These messages, and the one for open blocks below, do not end the reading: the entry is
        // still declared and stored.
        if (SYM.St[known] == 6 || SYM.St[known] == 5) MESOUT(MSG_S, 726, " ", known);
        if (SYM.St[known] == 4) MESOUT(MSG_S, PRS.ENTRYSEEN ? 729 : 727, " ", known);
    }
    if (DOTB.depth > 0 || CASESTK.depth > 0 || IFSTAK.depth > 0) MESOUT(MSG_S, 730, " ", 0);

    // A name typed before its ENTRY statement is the entry's own symbol.
    const bool typedBefore = known > 0 && !subroutine && SYM.Kd[known] == KSCA && SYM.St[known] <= 1;
    entry = typedBefore ? known : LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    if (!symbolOk(entry)) {
        status = 2;
        containsCheck(0, status);
        return;
    }
    SYM.Kd[entry] = KUNITNAME;
    PSCOPE.PROCHEAD = true;
    if (subroutine) {
        LXANLZ(k);
        setSymBit(1, entry, BS1SBNTR);
    } else {
        // A function's list is lexed from just inside the parenthesis, with the position negated,
        // and TKT.LXSTOP is then taken as the place of the closing one. A subroutine is lexed from
        // the parenthesis itself, so its tokens include both.
        LXANLZ(list ? -(k + 1) : STMT.NT);
        setSymBit(3, entry, BS3FNNTR);
    }
    setSymBit(1, entry, BS1NOSPC);
    PSCOPE.PROCHEAD = false;
    if (RUN.GIVEUP) {
        containsCheck(entry, status);
        return;
    }

    int result = 0;
    if (!subroutine && list) {
        const int close = TKT.LXSTOP;
        if (stmtChar(close) != ')') {
            status = 2;
            containsCheck(entry, status);
            return;
        }
        if (stmtChar(close + 1) != '\0') {
            int last = close + 1;
            while (stmtChar(last + 1) != '\0') ++last;
            // The shortest clause has nine characters: with close at 12, RESULT(R) fills 13 to 21,
            // so last - close is 9.
            bool ok = stmtChar(last) == ')' && last - close >= 9;
            const char* word = "RESULT(";
            for (int i = 0; ok && i < 7; ++i) ok = stmtChar(close + 1 + i) == word[i];
            std::string rname;
            for (int j = close + 8; ok && j < last; ++j) {
                const char c = stmtChar(j);
                ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                if (rname.size() < FUNCTION_NAME_MAX) rname.push_back(c);
            }
            if (!ok || rname.empty()) {
                status = 2;
                containsCheck(entry, status);
                return;
            }
            result = LKUPNM(rname, static_cast<int>(rname.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        }
    }

    if (subroutine) {
        const bool none = TKT.TKN[1] == NEOL;
        const bool empty = TKT.TKN[1] == NLPRN && TKT.TKN[2] == NRPRN && TKT.TKN[3] == NEOL;
        if (none || empty) {
            entryEcho(name);
            XILADD(XENTRY, 0, entry, 0);
            PRS.ENTRYSEEN = true;
            containsCheck(entry, status);
            return;
        }
        if (TKT.TKN[1] != NLPRN || TKT.TKN[2] == NRPRN) {
            status = 2;
            containsCheck(entry, status);
            return;
        }
        for (int j = 2; j < TKT.MT - 1; ++j)
            if (TKT.TKN[j] == NLPRN) MESOUT(MSG_S, 731, " ", 0);
    }
    entryEcho(name);
    // Without a RESULT clause result is 0 and fails this test. Otherwise the result variable takes
    // the entry's type and length, and SYM.Equv of the entry points to it.
    if (symbolOk(result)) {
        SYM.St[result] = 7;
        SYM.Ty[result] = SYM.Ty[entry];
        SYM.Dlen[result] = SYM.Dlen[entry];
        SYM.Equv[entry] = static_cast<std::int16_t>(result);
    }

    // The dummy list: the tokens between the parentheses in a subroutine,
    // the tokens of the list with the end token otherwise.
    int first = 1, n = TKT.MT;
    if (subroutine) {
        // For (A,B) the table holds five tokens and the end token, so MT is 6 and n is 3: tokens 2
        // to 4, without the parentheses.
        first = 2;
        n = TKT.MT - 3;
    }
    int id = 0;
    if (TKT.MT > 1 && n > 0) {
        int tok[TKT_MAX + 1], pnt[TKT_MAX + 1], count = 0;
        for (int j = first; j < first + n; ++j) {
            if (TKT.TKN[j] == NIDENT && symbolOk(TKT.TKP[j])) {
                const int d = TKT.TKP[j];
                SYM.St[d] = 4;
                if (SYM.Kd[d] == KARRAY) clearSymBit(3, d, BS3AUTOAR);
                tok[++count] = NIDENT;
                pnt[count] = d;
            } else if (TKT.TKN[j] == NTIMES) {
                // An asterisk keeps its place among the arguments but has no symbol, hence the
                // pointer 0.
                tok[++count] = TK_ALTRET;
                pnt[count] = 0;
            }
        }
        // The expression keeps the commas while the argument list drops them: (A,*,B) gives five
        // tokens here and a count of 3. The tables count from 1, so first - 1 makes the first list
        // token element 1.
        id = EXPADD(n, TKT.TKN + first - 1, TKT.TKP + first - 1);
        if (count > 0) {
            SYM.Args[entry] = static_cast<std::int16_t>(count);
            SYM.Ptkd[entry] = static_cast<std::int16_t>(SFTADD(count, tok, pnt));
        }
    }
    XILADD(XENTRY, 0, entry, id);
    if (symbolOk(result) && xilSlot(XIL.XILTAL) && XIL.OPR[XIL.XILTAL] == XENTRY) XIL.CD[XIL.XILTAL] = result;
    PRS.ENTRYSEEN = true;
    containsCheck(entry, status);
}

}  // namespace zolt
