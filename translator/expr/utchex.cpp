/*
 * Walks a chain of XIL statements and hands each expression it selects to a visitor, storing back
 * the id the visitor returns when it differs. The opcode decides which fields hold expressions and
 * in what form: a plain or negated id, a symbol, an SOTB position in a loop's DO words, or a
 * control list whose items carry ids. Both walk families share this code, and a twin flag changes
 * the visiting order and some of the fields covered. While walking, UNITW.ENDDCL and UNITW.PROCLV
 * follow the current statement, and they are put back at the end. UTCHGXCN stands apart: it
 * renumbers a loop inside the statements of its body.
 */
#include "expr/utchex.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/dotb.h"
#include "core/trace.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "core/readwords.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"

namespace zolt {

namespace {

// The differences between the two walk families.
struct WalkKind {
    bool twin;  // UTCHEX2 family
};

// The field handed over and stored back when the visitor gives a new id.
// Fields are read again from the entry that was current at the call.
void visitField(std::int32_t* column, int entry, int& stmt, ExprVisitor visitor, int* args) {
    // The id is read before the call and the result is stored without a range check, so whatever
    // differing id the visitor returns lands in the field.
    const int id = column[entry];
    const int r = visitor(id, stmt, args);
    if (r != id) column[entry] = r;
}

// Zero and negative fields hold no plain id here, so the visitor is not called for them.
void visitIfPositive(std::int32_t* column, int entry, int& stmt, ExprVisitor visitor, int* args) {
    if (column[entry] > 0) visitField(column, entry, stmt, visitor, args);
}

// A symbol field handed over as a one-token expression.
void visitSymbol(std::int32_t* column, int entry, int& stmt, ExprVisitor visitor, int* args) {
    // Token arrays are 1-based: slot 0 is filler and the one token sits in slot 1.
    const std::int32_t tok[2] = {0, NIDENT};
    const std::int32_t pnt[2] = {0, column[entry]};
    const int id = EXPADD(1, tok, pnt);
    if (id < 1) return;
    const int r = visitor(id, stmt, args);
    if (r == id || r < 1) return;
    int start = 0, len = 0;
    EXPGET(r, start, len);
    // Only the first token's pointer word comes back, so a visitor can swap the symbol for
    // another, but the rest of a longer result is dropped. An id below 1 or an empty result leaves
    // the field as it was.
    if (len >= 1) column[entry] = EXPTAB.PNT[start];
}

// Visits the expression text at SOTB position word. CLEAN caches its table id, negated: -37 means
// id 37 and saves the EXPADD. Zero means nothing is cached yet, so the new id is recorded; a
// positive value is left alone and the text is added again on each visit.
void walkDoWord(int& word, int& stmt, int* args, ExprVisitor visitor) {
    if (word <= 0) return;
    int id = 0;
    const int clean = SOTB.CLEAN(word);
    if (clean < 0) {
        id = -clean;
    } else {
        id = EXPADD(SOTB.LEN(word), &SOTB.TOK[word], &SOTB.PNT[word]);
        if (id < 1) return;
        if (clean == 0) SOTB.CLEAN(word) = -id;
    }
    const int r = visitor(id, stmt, args);
    if (r == id || r < 1) return;
    int start = 0, len = 0;
    EXPGET(r, start, len);
    if (len < 1) return;
    // The result is copied out of the table into 1-based arrays before it goes to SOTB. With start
    // 50 and len 3, table slots 50 to 52 become elements 1 to 3. The caller's word moves to the
    // new text only when ESOTEXT returns a positive position.
    std::vector<int> tok(static_cast<std::size_t>(len) + 2), pnt(static_cast<std::size_t>(len) + 2);
    for (int k = 1; k <= len; ++k) {
        tok[static_cast<std::size_t>(k)] = EXPTAB.TOK[start + k - 1];
        pnt[static_cast<std::size_t>(k)] = EXPTAB.PNT[start + k - 1];
    }
    int n = len;
    const int pos = ESOTEXT(n, tok.data(), pnt.data());
    if (pos > 0) word = pos;
}

// Visits the expressions of a control list, where each token is an item code and its pointer word
// an id, possibly negated. The table entry itself is not edited: changes collect in a local copy,
// which is added as a new list. An empty list, or one longer than the family's work size, is left
// unvisited.
void walkControlList(int& list, ExprVisitor visitor, int& stmt, int* args, bool twin) {
    if (list <= 0) return;
    int start = 0, len = 0;
    EXPGET(list, start, len);
    const int cap = twin ? UTCHEXO2_WORK : UTCHEXIO_WORK;
    if (len < 1 || len > cap) return;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 2), pnt(static_cast<std::size_t>(len) + 2);
    int n = 0;
    EXPOUT(list, tok.data(), pnt.data(), n);
    bool changed = false;
    for (int k = 1; k <= n; ++k) {
        const int item = tok[static_cast<std::size_t>(k)];
        const int p = pnt[static_cast<std::size_t>(k)];
        // The pointer words of these items are not passed to the visitor. The twin does not exempt
        // IOK_EOR, so there that item is visited like the others.
        if (item == IOK_ERR || item == IOK_END || (!twin && item == IOK_EOR)) continue;
        // A format item counts as an expression only when its pointer word is negative.
        if ((item == IOK_FMT || item == IOK_FMTPOS) && p > 0) continue;
        const int v = std::abs(p);
        if (v <= 0) continue;
        const int r = visitor(v, stmt, args);
        // The twin reads the item again after the call.
        const int before = twin ? std::abs(pnt[static_cast<std::size_t>(k)]) : v;
        if (r != before) {
            // The sign is part of the item's meaning and must survive: -12 is visited as 12, and a
            // result of 15 is stored as -15.
            pnt[static_cast<std::size_t>(k)] = p < 0 ? -r : r;
            changed = true;
        }
    }
    if (!changed) return;
    const int id = EXPADD(n, tok.data(), pnt.data());
    // If the changed list cannot be added, the caller keeps the old id.
    if (id > 0) list = id;
}

// A control list held in a field, stored back with its offset.
void visitList(std::int32_t* column, int entry, int offset, int& stmt, ExprVisitor visitor, int* args,
               bool twin) {
    // The offset is removed for the walk and added again on storing: a field of offset + 7 is
    // visited as list 7, and a new list 9 is stored as offset + 9.
    int list = column[entry] - offset;
    const int before = list;
    walkControlList(list, visitor, stmt, args, twin);
    if (list != before) column[entry] = list + offset;
}

// The negated format expression of a READ, PRINT, TYPE or ACCEPT.
void visitNegated(std::int32_t* column, int entry, int& stmt, ExprVisitor visitor, int* args) {
    // A field of -8 is visited as 8; a result of 11 is stored as -11.
    const int id = -column[entry];
    const int r = visitor(id, stmt, args);
    if (r != id) column[entry] = -r;
}

// Visits the five DO words of the loop named by P1; an invalid loop number is skipped. The
// families differ only in whether DO_COUNT0 or VL comes first, which matters to visitors that
// depend on order.
void walkLoopWords(int entry, int& stmt, int* args, ExprVisitor visitor, bool twin) {
    const int loop = XIL.P1[entry];
    if (!doSlot(loop)) return;
    const int order5[5] = {STR, END, INC, DO_COUNT0, VL};
    const int order5twin[5] = {STR, END, INC, VL, DO_COUNT0};
    for (int col : twin ? order5twin : order5) {
        int word = DO(col, loop);
        walkDoWord(word, stmt, args, visitor);
        DO(col, loop) = word;
    }
}

// Runs from statement |first| through last, or until the chain leaves the valid slots. A negative
// first also sets allCalls, so that -40 starts at 40 and visits XCALL fields that are zero or
// negative too.
void walk(int first, int last, ExprVisitor visitor, int* args, bool twin) {
    const int savedEnd = UNITW.ENDDCL;
    const int savedLevel = UNITW.PROCLV;
    int interfaceDepth = 0;
    const bool allCalls = first < 0;
    int stmt = std::abs(first);
    while (xilSlot(stmt)) {
        if (RUN.ABANDON) break;
        SRC.LINCNT = LIN(stmt);  // the line messages of later phases carry
        // The visitor receives stmt by reference and may move it, so e pins the entry whose fields
        // are being handled, while the chain goes on from stmt.
        const int e = stmt;  // fields are stored into the entry current at the call
        switch (XIL.OPR[e]) {
            case XNDDCL:
                UNITW.ENDDCL = e;
                break;
            case XASSGN: case XVASGN: case XPASGN:
                // The twin visits P1 before P2, the other family P2 first.
                if (twin) {
                    visitField(XIL.P1, e, stmt, visitor, args);
                    visitField(XIL.P2, e, stmt, visitor, args);
                } else {
                    visitField(XIL.P2, e, stmt, visitor, args);
                    visitField(XIL.P1, e, stmt, visitor, args);
                }
                break;
            case XTHEN: case XELSIF: case XIFGO: case XRETRN: case XWHERE: case XSLCT: case XCASE:
                visitIfPositive(XIL.P1, e, stmt, visitor, args);
                break;
            case XCGOTO: case XAWAIT: case XADVCE: case XIDNT2: case XALLC2: case XFREE2: case XSTMFN:
                visitIfPositive(XIL.P2, e, stmt, visitor, args);
                break;
            case XCALL:
                if (XIL.P2[e] > 0 || allCalls) visitField(XIL.P2, e, stmt, visitor, args);
                break;
            case XIDTFY: case XVLSTR:
                visitIfPositive(XIL.P1, e, stmt, visitor, args);
                visitIfPositive(XIL.P2, e, stmt, visitor, args);
                break;
            case XPACK: case XUNPCK: case XUCODE:
                visitIfPositive(XIL.P1, e, stmt, visitor, args);
                visitIfPositive(XIL.P2, e, stmt, visitor, args);
                visitIfPositive(XIL.P3, e, stmt, visitor, args);
                break;
            case XASSNL:
                if (!twin) visitSymbol(XIL.P2, e, stmt, visitor, args);
                break;
            case XAGOTO:
                if (!twin) visitSymbol(XIL.P1, e, stmt, visitor, args);
                break;
            case XREAD:
                // P2 has two visited forms: negative is a negated expression id, above
                // IDOFFSET_READ is a list with that offset. Values between them are not visited.
                if (XIL.P2[e] < 0) visitNegated(XIL.P2, e, stmt, visitor, args);
                visitIfPositive(XIL.P3, e, stmt, visitor, args);
                if (XIL.P2[e] > IDOFFSET_READ) visitList(XIL.P2, e, IDOFFSET_READ, stmt, visitor, args, twin);
                break;
            case XWRITE:
                visitIfPositive(XIL.P3, e, stmt, visitor, args);
                visitList(XIL.P2, e, 0, stmt, visitor, args, twin);
                break;
            case XPRINT: case XTYPEX: case XACCPT:
                if (XIL.P2[e] < 0) visitNegated(XIL.P2, e, stmt, visitor, args);
                visitIfPositive(XIL.P3, e, stmt, visitor, args);
                break;
            case XBCKSP: case XENDFL: case XREWND: case XINQRE: case XOPEN: case XCLOSE:
                // A positive P1 is a control list. Without one, only these three opcodes fall back
                // to an expression in P2.
                if (XIL.P1[e] >= 1) {
                    visitList(XIL.P1, e, 0, stmt, visitor, args, twin);
                } else if (XIL.OPR[e] == XBCKSP || XIL.OPR[e] == XENDFL || XIL.OPR[e] == XREWND) {
                    visitIfPositive(XIL.P2, e, stmt, visitor, args);
                }
                break;
            case XDECOD: case XENCOD:
                visitList(XIL.P1, e, 0, stmt, visitor, args, twin);
                visitList(XIL.P2, e, 0, stmt, visitor, args, twin);
                break;
            case XNLIFY:
                visitField(XIL.P1, e, stmt, visitor, args);
                break;
            case XDO: case XBGNVB:
                walkLoopWords(e, stmt, args, visitor, twin);
                if (XIL.OPR[e] == XBGNVB) visitIfPositive(XIL.P2, e, stmt, visitor, args);
                break;
            case XDOWHL:
                if (!twin) walkLoopWords(e, stmt, args, visitor, twin);
                break;
            case XBINTF:
                ++interfaceDepth;
                break;
            case XEINTF:
                --interfaceDepth;
                break;
            case XPROCD:
                // Outside the twin, a procedure inside an interface block leaves PROCLV alone, so
                // the level of the enclosing procedure stays in force after the block.
                if (twin || interfaceDepth == 0) UNITW.PROCLV = XIL.P3[e];
                break;
            default:
                break;
        }
        // stmt is tested again because a visitor may have changed it; NXT must not be indexed with
        // an invalid slot. The last statement is visited before the walk stops.
        if (stmt == last || !xilSlot(stmt)) break;
        stmt = XIL.NXT[stmt];
    }
    // Reached on every exit from the loop, including the ABANDON break, so callers get both words
    // back unchanged.
    UNITW.ENDDCL = savedEnd;
    UNITW.PROCLV = savedLevel;
}

}  // namespace

// status is always set to 0; visitors report through args.
void UTCHEX(int first, int last, ExprVisitor visitor, int* args, int& status) {
    Trace trace{"UTCHEX", TraceClass::Major};
    status = 0;
    walk(first, last, visitor, args, false);
}

void UTCHEX2(int first, int last, ExprVisitor visitor, int* args) {
    Trace trace{"UTCHEX2", TraceClass::Major};
    walk(first, last, visitor, args, true);
}

void UTCHDO(int& word, int& stmt, int* args, ExprVisitor visitor) {
    Trace trace{"UTCHDO"};
    walkDoWord(word, stmt, args, visitor);
}

void UTCHDO2(int& word, int& stmt, int* args, ExprVisitor visitor) {
    Trace trace{"UTCHDO2"};
    walkDoWord(word, stmt, args, visitor);
}

void UTCHEXIO(int& list, ExprVisitor visitor, int& stmt, int* args) {
    Trace trace{"UTCHEXIO"};
    walkControlList(list, visitor, stmt, args, false);
}

// Differs from UTCHEXIO in its length limit and in visiting IOK_EOR items.
void UTCHEXO2(int& list, ExprVisitor visitor, int& stmt, int* args) {
    Trace trace{"UTCHEXO2"};
    walkControlList(list, visitor, stmt, args, true);
}

// Makes the XCNAWT and XCNADV statements in the body of loop that refer to loop old refer to loop
// instead. The number sits in the low half of P1 and the high half is kept: with old 12 and loop
// 30, halves (5, 12) become (5, 30).
void UTCHGXCN(int loop, int old) {
    Trace trace{"UTCHGXCN"};
    if (!doSlot(loop)) return;
    const int stop = DO(XED, loop);
    // guard bounds the scan, so a chain that never reaches stop, even a circular one, still ends.
    for (int e = DO(XST, loop), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if ((XIL.OPR[e] == XCNAWT || XIL.OPR[e] == XCNADV) && lowHalf(XIL.P1[e]) == (old & 0xffff))
            XIL.P1[e] = packHalves(highHalf(XIL.P1[e]), loop);
        // Tested after the update, so the loop's last statement is converted too.
        if (e == stop) break;
    }
}

}  // namespace zolt
