#include "writer/copythru.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/scope.h"
#include "core/symtab.h"
#include "core/tmpwords.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/echo.h"
#include "core/options.h"
#include "core/exptab.h"
#include "writer/declwriters.h"
#include "writer/banner.h"
#include "writer/enddecl.h"
#include "writer/listwriter.h"
#include "writer/tdybuf.h"
#include "writer/xrefbox.h"

namespace zolt {

namespace {

bool inXil(int e) { return e >= 1 && e <= XILT_MAX; }
int lin(int e) { return wideLow(XIL.LINSEQ[e]); }
int ecl(int e) { return wideLow(XIL.ECRL[e]); }
int ecr(int e) { return wideHigh(XIL.ECRL[e]); }
// The first line of an entry's statement, its comment lines included.
int startLine(int e) { return ecl(e) > 0 && ecr(e) > 0 ? std::min(ecr(e), lin(e)) : lin(e) - ecl(e); }

constexpr int ATTR_SAVE = 5;   // XDTYPE attribute code of SAVE
constexpr int NO_TYPE = 90;    // XDTYPE type word of an attribute statement
constexpr int DATA_LIST_MAX = 2600;

// Entries whose source lines the regenerated declarations replace.
// EXTERNAL, INTRINSIC and the other attribute statements are not
// regenerated: their lines are kept.
bool regenerated(int e) {
    const int op = XIL.OPR[e];
    if (op == XDTYPE && XIL.P2[e] == NO_TYPE && XIL.P3[e] != 0 && XIL.P3[e] != ATTR_SAVE) return false;
    switch (op) {
        case XCOMM2: case XCOMMN: case XPARAM: case XBDECL: case XPROCD: case XDECLR: case XDTYPE: case XDTYP2:
        case XIMPLC:
            return true;
        default: return false;
    }
}

// Entries that mark a place and stand for no statement of their own.
bool markOnly(int op) { return op == XNOOP || op == XBDECL || op == XDECLR || op == XNDINC; }

// The first line of the first statement after entry e (up to exec).
int nextStatementLine(int e, int exec, int fallback) {
    for (int n = XIL.NXT[e], guard = 0; inXil(n) && guard < XILT_MAX; n = XIL.NXT[n], ++guard) {
        if (!markOnly(XIL.OPR[n]) || n == exec) return std::max(startLine(n), 1);
        if (n == exec) break;
    }
    return fallback;
}

// A comment line or a blank line of the source.
bool commentLine(int line) {
    std::string text;
    const int n = EKOGET(line, text, EKO_LINE_LEN);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t at = text.find_first_not_of(' ');
    return at == std::string::npos || text[at] == '!' ||
           (!OPT.FREEIN && (text[0] == 'C' || text[0] == 'c' || text[0] == '*'));
}

class DeclCopier {
public:
    explicit DeclCopier(int endLine) : end_(endLine), taken_(static_cast<std::size_t>(std::max(endLine, 0)) + 2) {}

    // Lines from..to, each at most once.
    void copy(int from, int to) {
        from = std::max(from, copied_ + 1);
        to = std::min(to, end_);
        for (int l = from; l <= to;) {
            if (taken(l)) {
                ++l;
                continue;
            }
            int last = l;
            while (last < to && !taken(last + 1)) ++last;
            EKOCPY(l, last, 0);
            l = last + 1;
        }
        copied_ = std::max(copied_, to);
    }
    // Line l copied ahead of its place.
    void copyAhead(int l) {
        if (l < 1 || l > end_ || l <= copied_ || taken(l)) return;
        EKOCPY(l, l, 0);
        taken_[static_cast<std::size_t>(l)] = true;
    }
    // Lines from..to are replaced by regenerated text.
    void skip(int to) { copied_ = std::max(copied_, std::min(to, end_)); }
    int copied() const { return copied_; }

private:
    bool taken(int l) const { return l >= 1 && l <= end_ && taken_[static_cast<std::size_t>(l)]; }
    int end_;
    int copied_ = 0;
    std::vector<bool> taken_;
};

// The DATA statements of initial values given in type declarations: the
// regenerated declarations carry no values.
void declarationData(int exec) {
    for (int e = 1, guard = 0; inXil(e) && e != exec && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] != XDATA2 || XIL.P1[e] <= 0) continue;
        int tok[DATA_LIST_MAX + 2], pnt[DATA_LIST_MAX + 2];
        int start = 0, len = 0, n = 0;
        EXPGET(XIL.P1[e], start, len);
        if (len < 1 || len > DATA_LIST_MAX) continue;
        EXPOUT(XIL.P1[e], tok, pnt, n);
        tdyFormed(keywordText("DATA "));
        TDYLST(tok, pnt, n);
        TDYPUT(0, 0, 0, 0);
    }
}

// INCLUDE lines of the declaration part stay as such only when the
// options asked for it (-xo): the direction chosen for a fixed-form input
// would keep them too, and a fixed-form include file does not belong in
// free-form output. Otherwise the included lines are copied in place.
class IncludeLines {
public:
    IncludeLines() : saved_(OPT.KEEPINCLUDE) { OPT.KEEPINCLUDE = OPT.KEEPINCLUDE_GIVEN; }
    ~IncludeLines() { OPT.KEEPINCLUDE = saved_; }
    IncludeLines(const IncludeLines&) = delete;
    IncludeLines& operator=(const IncludeLines&) = delete;

private:
    bool saved_;
};

// The comment lines of the regenerated declarations after entry e go
// before the regenerated block, in their order.
void gatherComments(DeclCopier& out, int e, int exec) {
    for (int n = XIL.NXT[e], guard = 0; inXil(n) && n != exec && guard < XILT_MAX; n = XIL.NXT[n], ++guard) {
        if (XIL.OPR[n] == XNDDCL) break;
        if (markOnly(XIL.OPR[n]) || !regenerated(n)) continue;
        for (int l = std::max(startLine(n), 1); l < lin(n); ++l)
            if (commentLine(l)) out.copyAhead(l);
    }
}

}  // namespace

void copyDeclarationPart(int exec, int endLine) {
    Trace trace{"UNTRNS"};
    const IncludeLines includeLines;
    DeclCopier out(endLine);
    // A kept INCLUDE line stops the regeneration: the included
    // declarations would be written twice.
    bool included = false;
    for (int e = 1, guard = 0; inXil(e) && e != exec && guard < XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XINCLD) included = true;
    const bool regenerate = OPT.MEMOPT_U && !(included && OPT.KEEPINCLUDE);
    bool inDecls = false;
    bool banner = false;
    bool ended = false;
    for (int e = 1, guard = 0; inXil(e) && e != exec && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XDECLR || (op == XBDECL && regenerate)) {
            // Lines before the declarations and their comment lines.
            out.copy(1, std::min(lin(e) - ecl(e), nextStatementLine(e, exec, lin(e))) - 1);
        }
        // The banner stands before regenerated declarations too.
        if ((op == XDECLR || (op == XBDECL && regenerate)) && !banner) {
            if (OPT.LISTOUTPUT || OPT.WRITEOUT) IDLINE();
            if (OPT.ROUTINELIST) TDYXRF();
            banner = true;
        }
        // Without standard forms the called procedures' interface lines
        // stand at the declaration mark.
        if (op == XDECLR && OPT.OLDNEWMODE && !OPT.F90STYLE) DCLWRT.INCINTFS();
        if (op == XBDECL && regenerate && !inDecls) {
            // Its comment lines and those of the statements regenerated
            // with it go before the block; its statement lines up to the
            // next entry are regenerated (an IMPLICIT statement with a kind
            // selector has no entry of its own).
            out.copy(1, lin(e) - 1);
            gatherComments(out, e, exec);
            int status = 0;
            DCLWRT.DCRGEN(status);
            declarationData(exec);
            inDecls = true;
            if (inXil(XIL.NXT[e])) out.skip(startLine(XIL.NXT[e]) - 1);
            continue;
        }
        if (op == XNDDCL && !regenerate && !ended) {
            // The translator's own variables and temporaries are declared
            // after the copied declarations, before any statement function.
            ended = true;
            out.copy(1, nextStatementLine(e, exec, endLine + 1) - 1);
            // A MODULE's temporaries belong to its procedures, which declare them.
            const int unit = PSCOPE.CURUNIT;
            WTW.NOTEMPS = unit >= 2 && unit <= SYM_LAST && SYM.Kd[unit] == KMODULE;
            if (!BITTST(XIL.BITS1[e], BITS1_PASSED_OVER)) TDYDCM(e);
            WTW.NOTEMPS = false;
            continue;
        }
        if (!inDecls || op == XNOOP || op == XBDECL || op == XDECLR) continue;
        const int next = XIL.NXT[e];
        const int stmtEnd = (inXil(next) ? startLine(next) : endLine + 1) - 1;
        // Lines before the entry's own that no entry stands for are
        // declarations regenerated above.
        out.skip(startLine(e) - 1);
        if (regenerated(e)) {
            // The statement's comment lines stay; its lines are regenerated.
            out.copy(1, lin(e) - 1);
            out.skip(std::max(stmtEnd, lin(e)));
        } else {
            out.copy(1, stmtEnd);
        }
    }
    out.copy(1, endLine);
}

}  // namespace zolt
