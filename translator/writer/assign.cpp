#include "writer/assign.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "core/order.h"
#include "writer/exprwriter.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"
#include "writer/tempsubs.h"
#include "writer/vecblock.h"
#include "writer/workints.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// A token string fetched from a table, tokens and pointers from 1, in work
// arrays held for the call.
struct Str {
    explicit Str(std::size_t room) : tok(room), pnt(room) {}
    WorkInts tok, pnt;
    int n = 0;
};

// Cells a fetched string of len tokens needs: its tokens and a clear word
// on each side.
std::size_t roomFor(int len) { return len < 1 ? 1 : static_cast<std::size_t>(len) + 2; }

void fetch(int id, Str& s) {
    std::fill(s.tok.data(), s.tok.data() + s.tok.size(), 0);
    std::fill(s.pnt.data(), s.pnt.data() + s.pnt.size(), 0);
    if (s.tok.size() > 1) EXPOUT(id, s.tok.data(), s.pnt.data(), s.n);
}

// A token string from index 1: where the expression table holds it, or in
// work arrays.
struct View {
    const int* tok = nullptr;
    const int* pnt = nullptr;
    int n = 0;
    View() = default;
    explicit View(const Str& s) : tok(s.tok.data()), pnt(s.pnt.data()), n(s.n) {}
};

// Calls f with expression id's string: read in place where it can be,
// else fetched into work arrays (a hole, reported by the table as before).
template <class F>
void withStored(int id, F&& f) {
    View v;
    int len = 0;
    if (storedTokens(id, v.tok, v.pnt, len)) {
        v.n = len;
        f(v);
        return;
    }
    Str held(roomFor(len));
    fetch(id, held);
    f(View(held));
}

// Calls f with s, without its full-range sections when an array assignment
// is not copied through (that form made in work arrays).
template <class F>
void withShortened(const View& s, int opcode, F&& f) {
    // Nothing to remove: the string as it stands, no copy.
    if (opcode != XVASGN || OPT.COPYTHRU || s.n < 1 || !fullSectionsIn(s.tok, s.pnt, s.n)) {
        f(s);
        return;
    }
    Str out(static_cast<std::size_t>(s.n) + 2);
    std::fill(out.tok.data(), out.tok.data() + out.tok.size(), 0);
    std::fill(out.pnt.data(), out.pnt.data() + out.pnt.size(), 0);
    TDRMCL(s.tok, s.pnt, s.n, out.tok.data(), out.pnt.data(), out.n);
    f(View(out));
}

void writeString(const View& s, int n) {
    if (n >= 1) TDYSCR(s.tok, s.pnt, n);
}

// Writes s as the statement writes it.
void writeWhole(const View& s) { writeString(s, s.n); }

void writeLeft(int opcode, int left) {
    withStored(left, [opcode](const View& v) { withShortened(v, opcode, writeWhole); });
    TDYFRM();
}

bool isAssignment(int opr) { return opr == XASSGN || opr == XVASGN || opr == XPASGN; }

// The statement lines cleared for measuring; the label field is kept apart.
void clearLines() {
    dropRun();
    TdyBuf& b = TDYBUF;
    b.LINCNT = 1;
    std::fill(std::begin(b.LINTXT[1]), std::end(b.LINTXT[1]), ' ');
    b.LINLEN[1] = std::max(b.INDENT - 1, 0);
}

void align(int opcode, int left, int entry) {
    TdyBuf& b = TDYBUF;
    const int prev = xilSlot(entry) ? XIL.LST[entry] : 0;
    const int next = xilSlot(entry) ? XIL.NXT[entry] : 0;
    const int prevOpr = xilSlot(prev) ? XIL.OPR[prev] : 0;
    const bool ifBody = prevOpr == XTHEN && xilSlot(next) && XIL.OPR[next] == XNOOP;
    if (!isAssignment(prevOpr) && !ifBody) {
        WRITER.ALNCOL = b.LINLEN[1];
        // Measuring must not lose the statement's label.
        char label[TDY_LABEL];
        std::copy(std::begin(b.LBLFLD), std::end(b.LBLFLD), label);
        for (int e = next, guard = 0; xilSlot(e) && isAssignment(XIL.OPR[e]) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
            clearLines();
            writeLeft(XIL.OPR[e], XIL.P1[e]);
            if (b.LINCNT == 1) WRITER.ALNCOL = std::max(WRITER.ALNCOL, b.LINLEN[1]);
        }
        clearLines();
        writeLeft(opcode, left);
        std::copy(std::begin(label), std::end(label), b.LBLFLD);
    }
    if (b.LINCNT == 1 && b.LINLEN[1] < WRITER.ALNCOL) tdyFormed(std::string(static_cast<std::size_t>(WRITER.ALNCOL - b.LINLEN[1]), ' '));
}

std::string atmText() { return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)}; }

// An operand as text: a temporary through the operand writer, a symbol by
// its name.
std::string operandText(int tok, int pnt, bool nameOnly) {
    if (tok == NIDENT) {
        TDYANM(pnt);
        return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
    }
    if (tok != NTEMP) return {};
    const bool savedName = VBS.NAMONL;
    if (nameOnly) VBS.NAMONL = true;
    TDYATM(pnt);
    VBS.NAMONL = savedName;
    return atmText();
}

void lastValue(const Str& s) {
    const int marker = s.n;
    int k = marker - 1;
    while (k > 1 && s.tok[static_cast<std::size_t>(k)] == TK_LOOPMARK) --k;
    if (k > 1 && s.tok[static_cast<std::size_t>(k)] == NRPRN) {
        int level = 0;
        for (; k >= 1; --k) {
            const int t = s.tok[static_cast<std::size_t>(k)];
            if (t == NRPRN) ++level;
            if (t == NLPRN && --level == 0) break;
        }
        k = std::max(k - 1, 1);
    }
    const int ti = std::max(k, 1);
    const int temp = s.pnt[static_cast<std::size_t>(ti)];
    const bool subBlocks = VBS.SUBBLK;
    VBS.SUBBLK = false;
    tdyToken(operandText(NTEMP, temp, true) + "(");
    VBS.SUBBLK = subBlocks;
    const std::string comma = OPT.SUBSCOMMA ? ", " : ",";
    if (OPT.OLDNEWMODE) {
        const int a = -temp;
        const int o = a >= 1 && a <= TMPARR_MAX ? std::abs(TMPTAB.ORDER[a]) : 0;
        const int n = o >= 1 && o <= ORDT_MAX ? ORDT.W[o] : 0;
        bool first = true;
        for (int j = 1; j <= n && o + j <= ORDT_MAX; ++j) {
            const int L = ORDT.W[o + j];
            if (!doSlot(L)) continue;
            const int prb = DO(PRB, L);
            if (prb == PRB_NOTCHOSEN || (prb == PRB_DATADEP && DO(DEPP, L) == 100)) continue;
            // The comma goes between written subscripts, so a skipped last
            // loop leaves none behind.
            if (!first) tdyToken(comma);
            first = false;
            bool tagged = ti == marker - 1;
            for (int m = ti + 1; m < marker && !tagged; ++m) tagged = s.pnt[static_cast<std::size_t>(m)] == L;
            int entry = 0;
            if (!tagged && subBlocks)
                for (int e = VBS.SBCNT; e >= 1 && entry == 0; --e)
                    if (VBS.SB[e].loop == L) entry = e;
            if (tagged) {
                tdySotb(DO(VL, L));
            } else if (entry != 0) {
                const int index = VBS.SB[entry].index;
                tdyToken(index > 0 ? operandText(NIDENT, index, false) : operandText(NTEMP, -index, false));
            } else {
                tdyToken(":");
            }
        }
    } else if (doSlot(DOTB.DOCUR)) {
        tdySotb(DO(VL, DOTB.DOCUR));
    }
    tdyFormed(")");
}

void lastTrueIndex(const Str& s) {
    int k = s.n;
    while (k > 3 && s.tok[static_cast<std::size_t>(k - 1)] == TK_LOOPMARK) --k;
    if (k < 3) return;
    const auto a = static_cast<std::size_t>(k - 2), m = static_cast<std::size_t>(k - 1);
    std::string text = operandText(s.tok[a], s.pnt[a], true) + "(" + keywordCase("ILAST") + "(";
    text += operandText(s.tok[m], s.pnt[m], false);
    text += OPT.SPACEADD && OPT.SPACESUBSOPS ? ") + 1)" : ")+1)";
    tdyFormed(text);
}

}  // namespace

void TDYASG(int opcode, int left, int right, int entry) {
    Trace trace{"TDYASG"};
    writeLeft(opcode, left);
    if (OPT.ALIGNASSIGN) align(opcode, left, entry);
    const bool pointer = opcode == XPASGN;
    tdyFormed(OPT.SPACEASSIGN ? (pointer ? " => " : " = ") : (pointer ? "=>" : "="));
    withStored(right, [opcode](const View& r) {
        if (r.n < 1) return;
        const int last = r.tok[r.n];
        const bool arrayTemp = r.tok[1] == NTEMP && r.pnt[1] < 0;
        if (last == TK_LASTVALUE || last == TK_LASTTRUE) {
            if (!arrayTemp) {
                writeString(r, 1);
                return;
            }
            // Written in several steps: from a copy of its own.
            Str copy(static_cast<std::size_t>(r.n) + 2);
            std::fill(copy.tok.data(), copy.tok.data() + copy.tok.size(), 0);
            std::fill(copy.pnt.data(), copy.pnt.data() + copy.pnt.size(), 0);
            std::copy(r.tok, r.tok + r.n + 1, copy.tok.data());
            std::copy(r.pnt, r.pnt + r.n + 1, copy.pnt.data());
            copy.tok[0] = copy.pnt[0] = 0;
            copy.tok[static_cast<std::size_t>(r.n) + 1] = NEOL;
            copy.n = r.n;
            if (last == TK_LASTVALUE) lastValue(copy);
            else lastTrueIndex(copy);
            return;
        }
        withShortened(r, opcode, writeWhole);
    });
}

}  // namespace zolt
