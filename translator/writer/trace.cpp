/*
 * Generates Fortran PRINT statements that trace a unit's run: assigned values, subscripts,
 * conditions, call arguments, loop indices and labels. traceUnitStart must come first, since it
 * builds the prefix that tracePrefix copies and fills with a line number. TDYTRC picks the prints
 * for one XIL entry, and TDYTRA prints the dummy arguments. The prefix leaves an apostrophe open,
 * so each print has to add the closing one, and flush ends each statement. The last line number is
 * kept between calls for prints that have no entry of their own.
 */
#include "writer/trace.h"

#include <cstdint>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "writer/exprwriter.h"
#include "writer/labelmap.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

TraceWords TRW;

namespace {

constexpr int LINE_AT = 27;  // "nnnnn" at characters 28..32
constexpr int STRING_MAX = 2600;

std::string nameOf(int s) {
    TDYANM(s);
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

void flush() { TDYPUT(0, 0, 0, 0); }

int lastLine = 0;  // the line last filled into the prefix

struct TokenString {
    int n = 0;
    int tok[STRING_MAX + 1] = {};
    int pnt[STRING_MAX + 1] = {};
};

// Fetches an expression string into elements 1..n. The length is checked before EXPOUT writes into
// the fixed arrays; a missing, empty or overlong string returns false, and the callers then print
// nothing for it.
bool load(int id, TokenString& s) {
    s.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    std::int32_t tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    EXPOUT(id, tok, pnt, s.n);
    for (int k = 1; k <= s.n; ++k) {
        s.tok[k] = tok[k];
        s.pnt[k] = pnt[k];
    }
    return s.n > 0;
}

// The pointers go one element before the run because token strings count from 1: the run 3..5 is
// passed as tok + 2 with length 3.
void writeRun(const TokenString& s, int first, int last) {
    if (last < first) return;
    TDYSCR(s.tok + first - 1, s.pnt + first - 1, last - first + 1);
}

// prefix, text, "=', ", text: the print of one value.
void valuePrint(const std::string& head, const TokenString& s, int first, int last) {
    tdyFormed(head);
    writeRun(s, first, last);
    tdyFormed("=', ");
    writeRun(s, first, last);
    flush();
}

void assignmentPrints(int e, int target) {
    // Static because the two arrays take over 20000 bytes; each call overwrites the string of the
    // one before.
    static TokenString s;
    if (!load(target, s)) return;
    const std::string prefix = tracePrefix(e);
    const int sym = s.tok[1] == NIDENT ? s.pnt[1] : 0;
    const bool array = sym >= 1 && sym <= SYM_LAST && SYM.Kd[sym] == KARRAY && SYM.Ty[sym] != TCHAR &&
                       SYM.Ty[sym] != TNCHAR;
    if (s.n > 1 && array && s.tok[2] == NLPRN) {
        int depth = 0, start = 3;
        // Prints each subscript before the element itself, leaving out lone constants. For A(I,3)
        // the comma at token 4 closes I, which is printed; the ")" at token 6 closes the constant
        // 3, which is skipped. Commas inside nested parentheses are passed over because depth is
        // then above 1.
        for (int k = 2; k <= s.n; ++k) {
            const int t = s.tok[k];
            if (t == NLPRN && ++depth == 1) {
                start = k + 1;
                continue;
            }
            const bool close = t == NRPRN && depth == 1;
            if ((t == NCOMMA && depth == 1) || close) {
                const bool constant = k - start == 1 && s.tok[start] == NCONST;
                if (k > start && !constant) valuePrint(prefix + "subscript  ", s, start, k - 1);
                start = k + 1;
            }
            if (t == NRPRN && --depth == 0) break;
        }
    }
    valuePrint(prefix, s, 1, s.n);
}

// The condition as text inside the apostrophes.
void quotedCondition(int e, int condition) {
    tdyFormed(tracePrefix(e));
    // The condition stands inside a character constant, where Fortran needs an apostrophe doubled.
    // The switch must go off again so that expressions written later are not affected.
    WRITER.DBLQUOTE = true;
    tdyExpr(condition);
    WRITER.DBLQUOTE = false;
    tdyFormed("'");
    flush();
}

void callArguments(int e, int list) {
    static TokenString s;
    if (!load(list, s)) return;
    const std::string prefix = tracePrefix(e);
    int depth = 0, start = 1;
    for (int k = 1; k <= s.n + 1; ++k) {
        // A comma is assumed after the last token, so the final argument is handled like the
        // others. Only an argument that is a single scalar name is printed: of "X, A(I), 3" just
        // X.
        const int t = k <= s.n ? s.tok[k] : NCOMMA;
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        if (!(t == NCOMMA && depth == 0)) continue;
        if (k - start == 1 && s.tok[start] == NIDENT) {
            const int a = s.pnt[start];
            if (a >= 1 && a <= SYM_LAST && SYM.Kd[a] == KSCA) {
                const std::string name = nameOf(a);
                tdyFormed(prefix + "argument  ");
                tdyFormed(name);
                tdyFormed("= ', ");
                tdyFormed(name);
                flush();
            }
        }
        start = k + 1;
    }
}

}  // namespace

void traceUnitStart(std::string_view unitName) {
    std::string name(unitName.substr(0, 8));
    // The name must fill exactly eight characters: 12 characters before it, 8 of name and 7 of ",
    // Line " put the "nnnnn" at offset 27, which is LINE_AT.
    name.resize(8, ' ');
    TRW.prefix = " PRINT *, ' " + name + ", Line nnnnn *  ";
    lastLine = 0;
}

std::string tracePrefix(int e) {
    if (xilSlot(e)) {
        int line = LN(e);
        // LIN serves as the line number when LN gives 0.
        if (line == 0) line = LIN(e);
        lastLine = line;
    }
    std::string digits = std::to_string(lastLine);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
    std::string p = TRW.prefix;
    // The number always takes five places, so the prefix keeps its length: 12 becomes "   12", and
    // 123456 keeps its last five digits, "23456".
    p.replace(LINE_AT, 5, digits.substr(digits.size() - 5));
    return p;
}

void TDYTRA() {
    Trace trace{"TDYTRA"};
    const int last = SYM.SYMCNT < SYM_MAX ? SYM.SYMCNT : SYM_MAX;
    for (int s = 2; s <= last; ++s) {
        // Takes scalars only, marked as dummy arguments by the BS3DUMAR bit or by a storage value
        // of 4.
        if (SYM.Kd[s] != KSCA || !(symBit(3, s, BS3DUMAR) || SYM.St[s] == 4)) continue;
        const std::string name = nameOf(s);
        tdyFormed(tracePrefix(XIL.XILCUR) + "dummy argument  ");
        tdyFormed(name);
        tdyFormed("=', ");
        tdyFormed(name);
        flush();
    }
}

void TDYTRC(int op, int p1, int p2, int next) {
    Trace trace{"TDYTRC"};
    const int e = XIL.XILCUR;
    switch (op) {
        case XASSGN: assignmentPrints(e, p1); break;
        case XDO:
            if (p1 >= 1 && p1 <= DOTB_MAX && DO(INDX, p1) > 0) {
                const std::string name = nameOf(DO(INDX, p1));
                tdyFormed(tracePrefix(e));
                tdyFormed(name);
                tdyFormed("=', ");
                tdyFormed(name);
                flush();
            }
            break;
        case XLABEL:
            if (p1 != 0) traceLoopEnd(p1);
            break;
        case XTHEN: case XELSIF: quotedCondition(e, p1); break;
        case XIFGO:
            // The print is wrapped in its own IF block with the same condition, so it appears in
            // the run only when the condition holds.
            tdyFormed("IF (");
            tdyExpr(p1);
            tdyFormed(") THEN");
            flush();
            quotedCondition(e, p1);
            tdyFormed("ENDIF");
            flush();
            break;
        case XELSE:
            tdyFormed(tracePrefix(e) + "ELSE '");
            flush();
            break;
        case XCALL:
            if (p2 > 0) callArguments(e, p2);
            break;
        default: break;
    }
    // Done whatever op was: a call that comes next is announced by name before it runs.
    if (xilSlot(next) && XIL.OPR[next] == XCALL) {
        tdyToken(tracePrefix(e) + "CALL ");
        tdyFormed(nameOf(XIL.P1[next]) + "'");
        flush();
    }
}

void traceLoopEnd(int label) {
    // Entry 0 names no XIL slot, so the line number last filled in is used again. The label is
    // printed under the number TDYLRN returns for it.
    tdyFormed(tracePrefix(0) + "LABEL', " + std::to_string(TDYLRN(label)));
    flush();
}

}  // namespace zolt
