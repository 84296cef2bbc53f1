/*
 * Removes array syntax from input/output statements: array items of a list become implied DOs, and
 * array values in the control list are replaced by temporaries set in front of the statement.
 * ASIO90 walks a list through IoListWalk, while ASIOKW walks a control list and calls ASNTRN,
 * ASXPRN or ASFRMT for its values. Expressions are ids of stored token strings, so a rewrite loads
 * a string, builds another and passes on the new id. Nested calls report failure through
 * RUN.GIVEUP, which the entry points lower again when only the current rewrite is lost. Generated
 * entries go directly before the statement, so a failed step can delete everything from its first
 * entry up to the statement's predecessor.
 */
#include "scalarise/iolist90.h"

#include "parser/stmtexpr.h"

#include <algorithm>

#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/symnames.h"
#include "expr/typexp.h"
#include "scalarise/expand.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/xframe.h"
#include "scalarise/asblok.h"
#include "core/adtab.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include <string>
#include "scalarise/asiols.h"
#include "scalarise/ast2io.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "expr/tree.h"
#include "expr/sotb.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/xiledit.h"
#include "core/options.h"
#include "core/units.h"
#include "parser/arraydecl.h"
#include "parser/iostmt.h"

namespace zolt {

namespace {


// The expansion loop of ASXPRN: the rewritten expression, or EXPR when
// nothing was expanded; 0 after a failure.
int expandAll(int POSITION, int EXPR, bool& failed) {
    failed = false;
    int expr = EXPR;
    static TokenString s;
    // Each pass gives the whole expression to AST2SC and goes on with its result, since an
    // expanded call may leave others behind. The guard caps this at 100 passes.
    for (int guard = 0; guard < 100 && expr > 0 && ASSHCH(expr); ++guard) {
        if (RUN.GIVEUP || !indexVariablesForShapes() || !s.load(expr)) {
            failed = true;
            return 0;
        }
        s.end();
        ASX.TMPREQ = true;
        int result = 0, follow = 0;
        const bool done = AST2SC(s.tok, s.pnt, s.n, POSITION, 0, result, follow);
        // Statements left for the block scan would stay unscalarised here.
        if (!done || RUN.GIVEUP || result <= 0 || follow != 0) {
            failed = true;
            return 0;
        }
        expr = result;
    }
    // Also catches a flag that was already up on entry when the loop body did not run.
    if (RUN.GIVEUP) {
        failed = true;
        return 0;
    }
    return expr;
}

// A variable holding EXPR, assigned in front of POSITION unless EXPR is
// one identifier; 0 when it cannot be made.
int holdingVariable(int POSITION, int expr) {
    static TokenString s;
    if (!s.load(expr) || s.n < 1) return 0;
    if (s.n == 1 && s.tok[1] == NIDENT) return s.pnt[1];
    const int type = TYPEXP(s.n, s.tok, s.pnt);
    // GETNID is given a type code alone, which cannot say which derived type is meant, so such a
    // value gets no variable.
    if (type < 1 || type == TDERIV) return 0;
    int length = 0;
    if (type == TCHAR || type == TNCHAR) {
        // A character temporary is declared with a fixed length, so the expression must have a
        // length of 1 or more that UTCHRLEN can tell.
        length = UTCHRLEN(s.tok, s.pnt, s.n);
        if (length < 1) return 0;
    }
    const int v = GETNID(-type);
    if (v < 1) return 0;
    // Dlen takes the position of a constant in the constant table, not the length itself; ECINT
    // makes that position.
    if (length > 0) SYM.Dlen[v] = ECINT(length);
    static TokenString name;
    name.n = 0;
    name.put(NIDENT, v);
    if (genBefore(POSITION, XASSGN, name.store(), expr) == 0) return 0;
    return v;
}

}  // namespace

// Returns a symbol number. A result of 0 with FAILED false means there was nothing to expand and
// the caller keeps EXPR; 0 with FAILED true means the expansion or the making of the variable went
// wrong.
int ASXPRN(int POSITION, int EXPR, bool& FAILED) {
    Trace trace{"ASXPRN"};
    FAILED = false;
    if (EXPR <= 0 || !xilSlot(POSITION)) return 0;
    const int expr = expandAll(POSITION, EXPR, FAILED);
    if (FAILED || expr == EXPR) return 0;
    const int v = holdingVariable(POSITION, expr);
    FAILED = v == 0;
    return v;
}

// The result depends on MODE: XPRN_VARIABLE gives a symbol number, other modes give an expression
// id. Here 0 stands for both "unchanged" and "failed". Except under XPRN_KEEPFLAG the give-up flag
// is lowered after the expansion, even if it was up before the call, so a caller that must notice
// a failure through the flag needs that mode.
int ASXPRN(int POSITION, int EXPR, int MODE) {
    bool failed = false;
    if (MODE == XPRN_VARIABLE) {
        const int v = ASXPRN(POSITION, EXPR, failed);
        RUN.GIVEUP = false;
        return v;
    }
    if (EXPR <= 0 || !xilSlot(POSITION)) return 0;
    const int expr = expandAll(POSITION, EXPR, failed);
    if (MODE != XPRN_KEEPFLAG) RUN.GIVEUP = false;
    if (failed || expr == EXPR) return 0;
    return expr;
}

}  // namespace zolt

namespace zolt {

// Writes an array expression as its element form wrapped in implied DOs. RESULT is set at the very
// end, so every early return leaves it 0 and the caller's tokens as they were.
void ASA2ID(const int* TOK, const int* PNT, int LEN, int& RESULT) {
    Trace trace{"ASA2ID"};
    RESULT = 0;
    static TokenString s, e;
    s.n = 0;
    s.full = false;
    for (int k = 1; k <= LEN; ++k) s.put(TOK[k], PNT[k]);
    if (s.full || LEN < 1) return;
    s.end();
    // The shape analysis works on a copy, and a fresh copy is taken again before ASC2SC, so both
    // start from the tokens as given.
    e = s;
    int H = 0, status = 0;
    ASCF8X(e.tok, e.pnt, e.n, 0, H, status);
    const int R = shapeRank(H);
    if (status == SHAPE_ERROR || status == SHAPE_FAILED || H == 0 || R < 1 || R > AS_INDEX_MAX) return;
    // The extents are copied out of the shape table now, so that the loops built below do not
    // depend on what ASC2SC leaves in it.
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= R; ++d) extents[d] = SHP.SHXTNT[H][d];
    if (!indexVariablesForShapes()) return;
    e = s;
    const int element = ASC2SC(e.tok, e.pnt, e.n, 0);
    if (element <= 0 || !s.load(element)) return;
    for (int d = 1; d <= R; ++d) {
        static TokenString x;
        x.n = 0;
        x.full = false;
        // An extent that is the constant 1 adds no implied DO: a 1 by 5 result gets a single loop,
        // over dimension 2.
        if (x.appendSotb(extents[d]) && x.n == 1 && x.tok[1] == NCONST && x.pnt[1] == CT_INT_ONE) continue;
        // Operands come before their operator. For extents 3 and 4 the string grows to: element,
        // J1, 1, 3, control of 3, list of 2, J2, 1, 4, control of 3, list of 2, that is ((element,
        // J1=1,3), J2=1,4). The 3 counts variable, start and end; the 2 counts the one item plus
        // its control. Dimension 1 ends up innermost, which is Fortran's element order.
        if (!s.put(NIDENT, ASW.J[d]) || !s.put(NCONST, CT_INT_ONE) || !s.appendSotb(extents[d]) ||
            !s.put(TK_IMPDOCTL, 3) || !s.put(TK_IMPDOLIST, 2))
            return;
    }
    // Raised, not set: a statement handled earlier may need more index variables than this one.
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, R);
    RESULT = s.store();
}

}  // namespace zolt

// ---------------------------------------------------------------------------
// Input/output and DATA lists.

namespace zolt {

namespace {

// Level 1 is the list itself, so six nested implied DOs fit.
constexpr int IO_LEVELS = 7;


// Looks at every operand of the string, so a character operand inside a subscript or an argument
// counts as well, even if the item itself is numeric.
bool characterOperand(const TokenString& s) {
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[k];
        if (t < NIDENT || t > NARRCN) continue;
        const int type = GETTYP(t, s.pnt[k]);
        if (type == TCHAR || type == TNCHAR) return true;
    }
    return false;
}

// A whole array named without subscripts that may be written by its name:
// NAME ( : , ... , : ) with the first bound omitted as -2.
bool bareWholeArray(const TokenString& s, int rank) {
    // Four tokens for each dimension (omitted bound, colon, omitted bound, separator) plus the
    // name and the opening parenthesis: A(:,:) has 4 * 2 + 2 = 10.
    if (rank < 1 || s.n != 4 * rank + 2 || s.tok[1] != NIDENT || s.tok[2] != NLPRN) return false;
    for (int d = 0; d < rank; ++d) {
        const int k = 3 + 4 * d;
        if (s.tok[k] != NDUM3 || s.tok[k + 1] != NCOLON || s.tok[k + 2] != NDUM3) return false;
        if (s.tok[k + 3] != (d + 1 == rank ? NRPRN : NCOMMA)) return false;
    }
    if (s.pnt[3] != -2) return false;
    const int a = s.pnt[1];
    if (a < 1 || a > SYM_LAST) return false;
    if (SYM.Strcu[a] != 0 && SYM.Strcr[a] != 0) return false;
    // This bit decides before the three below are looked at: with it set the name may stand alone
    // whatever they say.
    if (symBit(4, a, BS4ZLTID)) return true;
    return !symBit(2, a, BS2ALLOC) && !symBit(2, a, BS2PNTRD) && !symBit(3, a, BS3PTSTR);
}

// The implied DOs of the element form ELEMENT over the extents of shape H,
// dimension 1 innermost; 0 when they cannot be written.
int elementLoops(int element, const int* extents, int rank) {
    // Builds the same string as ASA2ID, but keeps a loop for an extent of 1 and refuses an extent
    // that ASUNKN reports as unknown, since it would have to be written as the loop's end.
    static TokenString s, x;
    if (!s.load(element)) return 0;
    for (int d = 1; d <= rank; ++d) {
        const int j = indexVariable(d);
        int n = 0;
        SOTGET(extents[d], x.tok, x.pnt, n);
        x.n = n;
        if (j < 1 || n < 1 || ASUNKN(extents[d])) return 0;
        if (!s.put(NIDENT, j) || !s.put(NCONST, CT_INT_ONE) || !s.append(x) || !s.put(TK_IMPDOCTL, 3) ||
            !s.put(TK_IMPDOLIST, 2))
            return 0;
    }
    return s.store();
}

// Walks one list depth first. Level 1 reads its items straight from top_ and notes replacements in
// slots_, so token positions in top_ stay valid until assemble joins everything; only a
// constructor at level 1 changes top_ itself. Deeper levels hold the items of an open implied DO
// as ids and are folded back into one id by endLevel. An object serves one list and one rewrite
// call.
class IoListWalk {
public:
    IoListWalk(int stmt, int list) : stmt_(stmt), list_(list) {}

    // The walk; on failure what it placed in front of the statement goes.
    bool rewrite(int& NEWLIST, int& FIRST, int& FOLLOWUP) {
        if (run(NEWLIST, FIRST, FOLLOWUP)) return true;
        dropBracket();
        return false;
    }

private:
    bool run(int& NEWLIST, int& FIRST, int& FOLLOWUP);

    // Items are expression ids from index 1 on, closed by -1; the two spare places are for index 0
    // and that terminator. var is a symbol, the bounds are expression ids, and step is 0 when the
    // implied DO has none.
    struct Level {
        int items[IO_ITEMS_MAX + 2] = {};
        int cur = 0;
        int var = 0, start = 0, end = 0, step = 0;
    };

    const int stmt_;
    const int list_;
    TokenString top_;  // the list as written, with constructors flattened
    // Replacement id by item index at level 1; 0 means the item's tokens in top_ still stand.
    int slots_[IO_ITEMS_MAX + 2] = {};
    int index_ = 0;  // item index at level 1
    // First and last token of the current level 1 item in top_. ASIOLS continues from them, so
    // changing end_ changes where the next item is looked for.
    int position_ = 0, end_ = 0;
    Level levels_[IO_LEVELS + 1];
    int level_ = 1;
    // The XBGNTR entry, 0 while nothing has been placed. It is the first generated entry, which is
    // what makes dropBracket complete.
    int bracket_ = 0;
    int follow_ = 0;
    // Raised when the bracket is opened. run takes it as the sign that there is a new list to
    // build.
    bool changed_ = false;
    // The enclosing implied DOs for AST2IO, by level.
    int vars_[IO_LEVELS + 1] = {}, starts_[IO_LEVELS + 1] = {}, ends_[IO_LEVELS + 1] = {},
        steps_[IO_LEVELS + 1] = {};

    // Must be called before anything is generated for the list: later entries also go directly
    // before the statement and so land behind the bracket. Opening it on first need leaves an
    // untouched list without any entries.
    bool openBracket() {
        if (bracket_ != 0) return true;
        bracket_ = genBefore(stmt_, XBGNTR, 0, 0);
        changed_ = true;
        return bracket_ != 0;
    }
    // Everything placed in front of the statement goes, the bracket too.
    void dropBracket() {
        if (bracket_ == 0) return;
        // The statement's predecessor is read at this moment, so the deleted range covers whatever
        // was placed since the bracket was opened.
        const int last = XIL.LST[stmt_];
        if (xilSlot(last)) ASXLDL(bracket_, last);
        bracket_ = 0;
    }
    // Acts on the level that is current at the time of the call, which is why endLevel lowers
    // level_ first.
    void replace(int id) {
        if (level_ == 1) slots_[index_] = id;
        else levels_[level_].items[levels_[level_].cur] = id;
    }
    int current(int asWritten) const {
        if (level_ == 1) return slots_[index_] != 0 ? slots_[index_] : asWritten;
        return levels_[level_].items[levels_[level_].cur];
    }
    // Tests the total count of S messages, not whether the item at hand raised one.
    bool unitHasSyntaxMessage() const { return MSG.MSGCNT[MSG_S] > 0; }
    // Copies the open levels into the parallel arrays AST2IO takes. It is repeated before each
    // call because items and bounds change as the walk goes on; it starts at 2 because level 1 has
    // no loop control.
    void syncLevels() {
        for (int k = 2; k <= level_; ++k) {
            vars_[k] = levels_[k].var;
            starts_[k] = levels_[k].start;
            ends_[k] = levels_[k].end;
            steps_[k] = levels_[k].step;
        }
    }
    bool expandCalls(int id, int depth, int& out);
    bool settle(int asWritten);
    bool endLevel();
    bool enterImpliedDo(int id);
    bool flattenConstructor(const TokenString& item);
    int assemble();
};

// Expands the calls of expression ID (an item or a bound at implied-DO
// depth DEPTH) until none is left: OUT the rewritten expression. False when
// the work ends; a failed expansion that leaves the item as written gives
// true with OUT 0.
bool IoListWalk::expandCalls(int id, int depth, int& out) {
    out = id;
    for (int g = 0; g < 100 && out > 0 && ASSHCH(out); ++g) {
        if (RUN.GIVEUP || !indexVariablesForShapes() || !openBracket()) return false;
        syncLevels();
        // Taken after openBracket, so that a failed expansion deletes only entries behind this
        // point and the bracket itself stays.
        const int before = XIL.LST[stmt_];
        int item = 0;
        AST2IO(stmt_, out, item, depth, vars_, starts_, ends_, steps_, follow_);
        if (RUN.GIVEUP || item <= 0) {
            if (unitHasSyntaxMessage()) return false;
            // What was placed for this item goes; the item stays as written.
            const int last = XIL.LST[stmt_];
            if (xilSlot(before) && XIL.NXT[before] != stmt_ && xilSlot(last)) ASXLDL(XIL.NXT[before], last);
            // The failure concerns this expression alone: the flag goes down and OUT 0 leaves it
            // to the caller whether the walk can go on.
            RUN.GIVEUP = false;
            out = 0;
            return true;
        }
        out = item;
    }
    return !RUN.GIVEUP;
}

// Works on the current item until it is settled; false ends the work.
bool IoListWalk::settle(int asWritten) {
    static TokenString s;
    // A replaced item is looked at again from the start, because an expanded call may yield a
    // constructor or a value that is still an array.
    for (int g = 0; g < 100; ++g) {
        const int id = current(asWritten);
        // An item that overflows the token string ends the walk; one that cannot be loaded for
        // another reason is passed over.
        if (!s.load(id)) return !s.full;
        // Tested before the calls: once the constructor is flattened, its elements are visited one
        // by one and their calls are expanded then.
        if (s.tok[s.n] == TK_ARRCONS) return flattenConstructor(s);
        if (ASSHCH(id)) {
            int out = 0;
            if (!expandCalls(id, level_, out)) return false;
            if (out == 0) return true;
            replace(out);
            continue;
        }
        if (RUN.GIVEUP) return false;
        s.end();
        int H = 0, status = 0;
        ASCF8X(s.tok, s.pnt, s.n, 0, H, status);
        if (RUN.GIVEUP || status == SHAPE_ERROR || status == SHAPE_FAILED) return false;
        const int rank = shapeRank(H);
        if (rank == 0) return true;
        if (bareWholeArray(s, rank)) {
            // No statement is needed for a bare name, but opening the bracket raises changed_;
            // without that run would report no change and the shorter item would be lost.
            if (!openBracket()) return false;
            static TokenString name;
            name.n = 0;
            name.put(NIDENT, s.pnt[1]);
            replace(name.store());
            return true;
        }
        int extents[SHAPE_RANK_MAX + 1] = {};
        // Saved before ASC2SC runs, for the same reason as in ASA2ID.
        for (int d = 1; d <= rank; ++d) extents[d] = SHP.SHXTNT[H][d];
        if (!indexVariablesForShapes() || !openBracket()) return false;
        const int element = ASC2SC(s.tok, s.pnt, s.n, 0);
        const int loops = element > 0 ? elementLoops(element, extents, rank) : 0;
        // An extent that cannot bound an implied DO: the item stays.
        if (loops <= 0) return true;
        replace(loops);
        return true;
    }
    return true;
}

// The constructor S becomes the list of its elements in its item's place.
bool IoListWalk::flattenConstructor(const TokenString& item) {
    // Both branches step the index back by one, so that the walk next visits the first element in
    // the constructor's old place and treats the elements like any other items.
    if (!openBracket()) return false;
    static TokenString e;
    e = item;
    int n = e.n;
    ASIOAC(e.tok, e.pnt, n, XWORK);
    if (RUN.GIVEUP || n < 1) return false;
    e.n = n;
    if (level_ == 1) {
        // The list itself changes: the elements replace the item.
        static TokenString rebuilt;
        rebuilt.n = 0;
        for (int k = 1; k < position_; ++k)
            if (!rebuilt.put(top_.tok[k], top_.pnt[k])) return false;
        if (!rebuilt.append(e)) return false;
        for (int k = end_ + 1; k <= top_.n; ++k)
            if (!rebuilt.put(top_.tok[k], top_.pnt[k])) return false;
        top_ = rebuilt;
        // The constructor itself may have been a replacement noted in this slot. The slot now
        // belongs to the first element, whose tokens are in top_.
        slots_[index_] = 0;
        // If the constructor was item 2 and began at token 3, index_ becomes 1 and end_ 2: the
        // next step counts to 2 again and reads from token 3.
        --index_;
        // The next item is the first element.
        end_ = position_ - 1;
        return true;
    }
    Level& L = levels_[level_];
    int count = 0;
    while (L.items[count + 1] != -1) ++count;
    int ids[IO_ITEMS_MAX + 2], m = 0;
    int p = 0, last = 0, array = 0;
    for (int g = 0; g <= IO_ITEMS_MAX + 1; ++g) {
        ASIOLS(e.tok, e.pnt, e.n, p, last, array);
        if (p < 0) break;
        // The count once the constructor is gone and one more element is in: with 5 items and no
        // element taken yet, 5 - 1 + 0 + 1 = 5. Testing before the store also keeps ids within its
        // bounds.
        if (count - 1 + m + 1 > IO_ITEMS_MAX) {
            asMesout(MSG_T, 41, "ASIO90", -1);
            return false;
        }
        // Token strings count from 1, so the pointers are moved by p - 1 to make token p the first
        // one EXPADD sees.
        ids[++m] = EXPADD(last - p + 1, e.tok + p - 1, e.pnt + p - 1);
        if (ids[m] < 1) return false;
    }
    if (RUN.GIVEUP || m < 1) return false;
    // Items after the current one move back to make room.
    for (int k = count + 1; k > L.cur; --k) L.items[k + m - 1] = L.items[k];
    // With items 10, 20, 30, -1, the constructor at 2 and three elements, the move above has put
    // 30 at 5 and -1 at 6, working from the end so that nothing is overwritten; the elements now
    // fill 2 to 4, the first one over the constructor.
    for (int k = 1; k <= m; ++k) L.items[L.cur + k - 1] = ids[k];
    --L.cur;
    return true;
}

// The implied-DO item ID opens a new level.
bool IoListWalk::enterImpliedDo(int id) {
    if (level_ >= IO_LEVELS) {
        asMesout(MSG_T, 41, "ASIO90", -1);
        return false;
    }
    // Raised before the level is filled. A failure from here on leaves it raised, which does no
    // harm to the caller because false ends the whole walk.
    ++level_;
    Level& L = levels_[level_];
    L.cur = 0;
    ASIOID(id, L.items, IO_ITEMS_MAX, L.var, L.start, L.end, L.step);
    if (RUN.GIVEUP || L.items[1] == -1) return false;
    // Bounds holding array syntax are evaluated at the enclosing depth.
    int* bounds[3] = {&L.start, &L.end, &L.step};
    static TokenString b;
    for (int* bound : bounds) {
        // Skips an absent step, whose id is 0, and bounds without array syntax, which stay as they
        // are.
        if (*bound <= 0 || !b.load(*bound) || !ASANYS(b.tok, b.pnt, b.n)) continue;
        if (!openBracket()) return false;
        // syncLevels copies levels 2 to level_, so lowering it hides the level being opened from
        // AST2IO: the variable of an implied DO has no value yet while its own bounds are worked
        // out. L still refers to the new level.
        --level_;
        int out = 0;
        const bool going = expandCalls(*bound, level_, out);
        ++level_;
        if (!going) return false;
        // Unlike an item in settle, a bound cannot be passed over: the level is already open.
        // expandCalls has lowered the flag, so it is raised again and the walk ends, with rewrite
        // deleting what was placed.
        if (out == 0) {
            // The bound stays as written: so does the implied DO.
            RUN.GIVEUP = true;
            return false;
        }
        *bound = out;
    }
    return true;
}

// The end of the current deeper level: its implied DO assembled in place
// of the enclosing level's current item.
bool IoListWalk::endLevel() {
    const Level& L = levels_[level_];
    static TokenString s, x;
    s.n = 0;
    int count = 0;
    // Items follow each other without commas here, unlike at level 1, because the count in the
    // closing list token tells how many there are.
    for (int k = 1; L.items[k] != -1; ++k) {
        if (!x.load(L.items[k]) || !s.append(x)) return false;
        ++count;
    }
    if (!s.put(NIDENT, L.var)) return false;
    for (int b : {L.start, L.end, L.step}) {
        if (b <= 0) continue;
        if (!x.load(b) || !s.append(x)) return false;
    }
    // For (A(I), B(I), I = 1, 10) the string is A(I), B(I), I, 1, 10, control of 3, list of 3: two
    // items plus the control. A step makes the control 4.
    if (!s.put(TK_IMPDOCTL, L.step > 0 ? 4 : 3) || !s.put(TK_IMPDOLIST, count + 1)) return false;
    const int id = s.store();
    if (id <= 0) return false;
    // The level goes down first so that replace writes into the enclosing level's current item,
    // the one this implied DO was opened from.
    --level_;
    replace(id);
    return true;
}

// Reads top_ again from its start. ASIOLS splits it as it did during the walk, so the k-th item
// here matches slots_[k]. A comma is put after each item and the last one is taken off.
int IoListWalk::assemble() {
    static TokenString s, x;
    s.n = 0;
    int p = 0, last = 0, array = 0;
    for (int k = 1; k <= IO_ITEMS_MAX + 1; ++k) {
        ASIOLS(top_.tok, top_.pnt, top_.n, p, last, array);
        if (p < 0) break;
        if (slots_[k] != 0) {
            if (!x.load(slots_[k]) || !s.append(x)) return 0;
        } else {
            for (int j = p; j <= last; ++j)
                if (!s.put(top_.tok[j], top_.pnt[j])) return 0;
        }
        if (!s.put(NCOMMA, 0)) return 0;
    }
    if (s.n > 0 && s.tok[s.n] == NCOMMA) --s.n;
    return s.store();
}

// One step per pass: take the next item of the current level, close the level at its terminator,
// open a level for an implied DO, or settle the item. NEWLIST, FIRST and FOLLOWUP are set once the
// list is exhausted.
bool IoListWalk::run(int& NEWLIST, int& FIRST, int& FOLLOWUP) {
    if (!top_.load(list_)) return false;
    static TokenString item;
    for (int guard = 0; guard < 100000; ++guard) {
        if (RUN.GIVEUP) return false;
        int id = 0, array = 0;
        if (level_ == 1) {
            ASIOLS(top_.tok, top_.pnt, top_.n, position_, end_, array);
            if (RUN.GIVEUP) return false;
            if (position_ < 0) break;
            if (++index_ > IO_ITEMS_MAX) {
                asMesout(MSG_T, 41, "ASIO90", -1);
                return false;
            }
            slots_[index_] = 0;
            // An item without array syntax keeps slot 0, so its own tokens are copied by assemble.
            if (array == 0) continue;
            item.n = 0;
            for (int k = position_; k <= end_; ++k) item.put(top_.tok[k], top_.pnt[k]);
            id = item.store();
        } else {
            Level& L = levels_[level_];
            id = L.items[++L.cur];
            if (id == -1) {
                if (!endLevel()) return false;
                continue;
            }
            if (!item.load(id)) return false;
            int p = 0, last = 0;
            ASIOLS(item.tok, item.pnt, item.n, p, last, array);
            if (RUN.GIVEUP) return false;
        }
        if (id <= 0) return false;
        // The scalar item is already held by id in its level and goes into the rebuilt implied DO
        // unchanged.
        if (array == 0) continue;
        // Fortran 77 output cannot keep a character section: its elements
        // are listed through an implied DO like any other item's.
        if (!f77Output() && characterOperand(item)) {
            // Returning false gives up the whole list, not this item alone: replacements noted so
            // far are dropped with the walk.
            asMessage(MSG_T, 41, 0);
            return false;
        }
        // The operator stands last, so the final token tells an implied DO. Its items are then
        // read by the next passes at the new level.
        if (item.tok[item.n] == TK_IMPDOLIST) {
            if (!enterImpliedDo(id)) return false;
            continue;
        }
        if (!settle(id)) return false;
    }
    // Without a change there is no bracket either, so the false result leaves nothing to delete.
    if (!changed_) return false;
    RUN.UNITCHG = true;
    NEWLIST = assemble();
    if (NEWLIST <= 0) return false;
    FIRST = bracket_;
    FOLLOWUP = follow_;
    return true;
}

}  // namespace

// True means NEWLIST replaces LIST and FIRST is the XBGNTR entry in front of E. Otherwise FIRST is
// left untouched, so the caller must go by the result and not by FIRST. Storing NEWLIST in the
// statement is left to the caller.
bool ASIO90(int E, int LIST, int& NEWLIST, int& FIRST, int& FOLLOWUP) {
    Trace trace{"ASIO90"};
    NEWLIST = 0;
    FOLLOWUP = 0;
    if (LIST <= 0 || !xilSlot(E)) return false;
    IoListWalk walk(E, LIST);
    int first = 0;
    if (!walk.rewrite(NEWLIST, first, FOLLOWUP)) {
        // The list stays as written; a message of type T gave up only it.
        NEWLIST = 0;
        FOLLOWUP = 0;
        // After a syntax error the flag stays up, so that the callers stop as well.
        if (!RUN.SYNERR) RUN.GIVEUP = false;
        return false;
    }
    FIRST = first;
    return true;
}

}  // namespace zolt

// ---------------------------------------------------------------------------
// Control lists, formats and internal files.

namespace zolt {

namespace {

// Codes of control-list entries: the code is in tok, its value in the pnt of the same index.
// clearIoMark tests the same codes as plain numbers, so a change here must be made there too.
constexpr int CL_UNIT = 1, CL_FMT = 4, CL_REC = 5, CL_RECL = 12, CL_UNIT_POSITIONAL = 99,
              CL_FMT_POSITIONAL = 98;
// ASSSAR fills its arrays from index 1 up to this number, so they need one element more.
constexpr int SECTION_DIMS = 7;


// An integer constant expression's value.
bool constantValue(int id, int& value) {
    static TokenString s;
    return s.load(id) && s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, value);
}

// NAME ( ... ) whose every bound is omitted, the first as -2, or a bare name.
bool wholeArrayNamed(const TokenString& s) {
    // The mark -2 on the first bound speaks for the whole group; the dimensions are not checked
    // one by one as in bareWholeArray.
    if (s.n == 1 && s.tok[1] == NIDENT) return true;
    return s.n >= 4 && s.tok[1] == NIDENT && s.tok[2] == NLPRN && s.tok[3] == NDUM3 && s.pnt[3] == -2 &&
           s.tok[s.n] == NRPRN;
}

// NAME ( ... ) ending the string, or followed by one substring group that
// ends it. ODD is set when a group closes early without a substring after.
bool plainReference(const TokenString& u, bool& odd) {
    odd = false;
    if (u.n < 4 || u.tok[1] != NIDENT || u.tok[2] != NLPRN || u.tok[u.n] != NRPRN) return false;
    // Depth 0 means inside the group whose opening parenthesis is not counted, so its closing one
    // takes the depth to -1.
    int depth = 0, groups = 1;
    for (int k = 3; k <= u.n; ++k) {
        const int t = u.tok[k];
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        if (t != NRPRN || --depth >= 0) continue;
        if (k == u.n) return true;
        if ((u.tok[k + 1] != TK_SUBSTR && u.tok[k + 1] != NLPRN) || ++groups > 2) {
            odd = true;
            return false;
        }
        // Steps over the second group's opening token to start again at depth 0. For A(I)(1:2),
        // nine tokens, the first group closes at 4, the scan resumes at 6 and the close at 9 is
        // the end of the string.
        depth = 0;
        ++k;
    }
    return false;
}

// Declared constant character length of S; -1 when not a constant.
int constantLength(int s) {
    if (s < 1 || s > SYM_LAST) return -1;
    const int d = SYM.Dlen[s];
    if (d < 1 || !ctInRange(d) || !ctIsInt(d)) return -1;
    return ctValue(d);
}

// The declared element count of array S when its declaration fixes it
// as a constant; 0 otherwise.
int declaredCount(int s) {
    // Extents fixed at run time and assumed-size arrays have no constant count. SIZE gives a
    // constant-table position, so it is checked as an integer constant before its value is read.
    if (s < 1 || s > SYM_LAST || runTimeExtents(s) || symBit(2, s, BS2ASSZE)) return 0;
    const int P = declaredEntry(s);
    const int size = P > 0 ? SIZE(P) : 0;
    return size > 0 && ctInRange(size) && ctIsInt(size) && ctValue(size) > 0 ? ctValue(size) : 0;
}

// Entries from FIRST up to the one before E deleted.
void dropBefore(int first, int E) {
    // FIRST equal to E means nothing was placed in front of E, since callers pass the successor of
    // the entry that used to precede it.
    if (!xilSlot(first) || first == E) return;
    const int last = XIL.LST[E];
    if (xilSlot(last)) ASXLDL(first, last);
}

bool appendExpr(TokenString& s, int id) {
    static TokenString x;
    return x.load(id) && s.append(x);
}

}  // namespace

// Splits NAME(...)(...) into ids of its parts. A(2:8:3,K)(1:4) gives DIMS 2, STARTS 2 and K, ENDS
// 8 and 0, STRIDES 3 and 0, SECTIONS 1, SUBSTART 1, SUBEND 4. An id of 0 means the part has no
// tokens; an omitted bound written as NDUM3 still gets an id, which users must test for. SECTIONS
// counts the subscripts that hold a colon.
void ASSSAR(int REFERENCE, int* STARTS, int* ENDS, int* STRIDES, int& SUBSTART, int& SUBEND, int& DIMS,
            int& SECTIONS) {
    DIMS = SECTIONS = SUBSTART = SUBEND = 0;
    static TokenString s;
    if (!s.load(REFERENCE) || s.n < 2 || s.tok[1] != NIDENT) return;
    int depth = 0, group = 0, from = 0, colons = 0;
    int parts[3] = {};
    auto part = [&](int a, int b) { return b >= a ? EXPADD(b - a + 1, s.tok + a - 1, s.pnt + a - 1) : 0; };
    for (int k = 2; k <= s.n; ++k) {
        const int t = s.tok[k];
        if (depth == 0 && (t == NLPRN || t == TK_SUBSTR)) {
            ++group;
            depth = 1;
            from = k + 1;
            colons = 0;
            parts[0] = parts[1] = parts[2] = 0;
            continue;
        }
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        // Worked out before the depth drops, so that the group's own closing parenthesis is still
        // handled below. Commas and colons of nested calls or subscripts lie deeper and are
        // skipped.
        const bool closes = t == NRPRN && depth == 1;
        if (t == NRPRN) --depth;
        if (depth != 1 && !closes) continue;
        if (t == NCOLON && depth == 1) {
            if (colons < 2) parts[colons] = part(from, k - 1);
            ++colons;
            from = k + 1;
            continue;
        }
        if ((t == NCOMMA && depth == 1 && group == 1) || closes) {
            // parts has three places: a further colon is counted but stores nothing, which keeps
            // the index in bounds.
            if (colons <= 2) parts[colons] = part(from, k - 1);
            if (group == 1) {
                if (DIMS >= SECTION_DIMS) return;
                ++DIMS;
                STARTS[DIMS] = parts[0];
                ENDS[DIMS] = colons >= 1 ? parts[1] : 0;
                STRIDES[DIMS] = colons >= 2 ? parts[2] : 0;
                if (colons >= 1) ++SECTIONS;
            } else if (closes) {
                SUBSTART = parts[0];
                SUBEND = colons >= 1 ? parts[1] : 0;
            }
            from = k + 1;
            colons = 0;
            parts[0] = parts[1] = parts[2] = 0;
        }
    }
}

// Replaces a bound that needs expansion by a variable set in front of POSITION. An omitted bound,
// or one that ASXPRN leaves alone, keeps its id.
void ASIQAN(int& EXPR, int POSITION) {
    static TokenString s;
    if (EXPR <= 0 || !s.load(EXPR) || (s.n == 1 && s.tok[1] == NDUM3)) return;
    const int v = ASXPRN(POSITION, EXPR, XPRN_VARIABLE);
    if (v > 0) EXPR = oneToken(NIDENT, v);
}

// Replaces an internal file that is a section of a CHARACTER array by a contiguous temporary array
// T. For a READ the section is copied into T before E; otherwise T is copied back after E. Returns
// T's symbol, or 0 when the unit is to stay. AFTER is the first entry placed in front, or E itself
// if there is none; LAST is set only for a copy behind E.
int ASNTRN(int E, int& AFTER, int& LAST, int UNIT) {
    Trace trace{"ASNTRN"};
    AFTER = 0;
    static TokenString u;
    if (!u.load(UNIT) || wholeArrayNamed(u)) return 0;
    bool odd = false;
    if (!plainReference(u, odd)) {
        if (odd) asMessage(MSG_S, 53, 0);
        return 0;
    }
    const int array = u.pnt[1];
    int starts[SECTION_DIMS + 1] = {}, ends[SECTION_DIMS + 1] = {}, strides[SECTION_DIMS + 1] = {};
    int subStart = 0, subEnd = 0, dims = 0, sections = 0;
    ASSSAR(UNIT, starts, ends, strides, subStart, subEnd, dims, sections);
    if (sections == 0) return 0;
    const int length = constantLength(array);
    // The temporary gets the declared element length, so this has to be a constant.
    if (length < 1 || SYM.Ty[array] != TCHAR) return 0;
    for (int d = 1; d <= dims; ++d)
        if (starts[d] == 0) {
            asMessage(MSG_S, 53, 0);
            return 0;
        }
    // Noted before the bounds are moved into variables, so that failed can delete those
    // assignments too.
    const int before = XIL.LST[E];
    for (int d = 1; d <= dims; ++d) {
        ASIQAN(starts[d], E);
        ASIQAN(ends[d], E);
        ASIQAN(strides[d], E);
    }
    ASIQAN(subStart, E);
    ASIQAN(subEnd, E);
    if (OPT.DBGMODE && OPT.DUMP_P) {
        TERMINAL.line("*** ASNTRN *** NDM=" + std::to_string(dims));
        for (int d = 1; d <= dims; ++d)
            TERMINAL.line("*** ASNTRN *** I,BEGI(I),ENDI(I),INCI(I)=" + std::to_string(d) + " " +
                          std::to_string(starts[d]) + " " + std::to_string(ends[d]) + " " +
                          std::to_string(strides[d]));
        TERMINAL.line("*** ASNTRN *** SBST1,SBST2=" + std::to_string(subStart) + " " + std::to_string(subEnd));
    }
    auto failed = [&] {
        if (xilSlot(before)) dropBefore(XIL.NXT[before], E);
        return 0;
    };
    // The section rebuilt from its parts.
    static TokenString sec;
    sec.n = 0;
    bool ok = sec.put(NIDENT, array) && sec.put(NLPRN, 0);
    for (int d = 1; d <= dims && ok; ++d) {
        if (d > 1) ok = sec.put(NCOMMA, 0);
        ok = ok && appendExpr(sec, starts[d]);
        if (ends[d] > 0) ok = ok && sec.put(NCOLON, 0) && appendExpr(sec, ends[d]);
        if (strides[d] > 0) ok = ok && sec.put(NCOLON, 0) && appendExpr(sec, strides[d]);
    }
    ok = ok && sec.put(NRPRN, 0);
    if (!ok) return failed();
    int size = 0;
    // T is declared with a fixed dimension, so the element count of the section must come out as a
    // constant of 1 or more.
    const int sizeId = ASSIZE(sec.tok, sec.pnt, sec.n, 0);
    if (!constantValue(sizeId, size) || size < 1) {
        asMessage(MSG_S, 16, 0);
        return failed();
    }
    // The section's shape and element form.
    sec.end();
    int H = 0, status = 0;
    ASCF8X(sec.tok, sec.pnt, sec.n, 0, H, status);
    const int rank = shapeRank(H);
    if (RUN.GIVEUP || rank < 1) return failed();
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= rank; ++d) extents[d] = SHP.SHXTNT[H][d];
    if (!needIndexVariables(rank)) return failed();
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, rank);
    const int element = ASC2SC(sec.tok, sec.pnt, sec.n, 0);
    if (element <= 0) return failed();
    const int T = GETNID(-TCHAR);
    if (T < 1) return failed();
    SYM.Dlen[T] = ECINT(length);
    // Dimensions are passed from index 1 and as constant-table positions, hence the unused first
    // element and ECINT.
    const int pdim[2] = {0, ECINT(size)};
    if (!declareArray(T, 1, pdim)) return failed();
    const int C = GETNID(-TINT);
    if (C < 1) return failed();
    // Both sides of the copy: the element with the substring as written,
    // T(C) with the matching positions from 1.
    static TokenString elem, tc;
    if (!elem.load(element)) return failed();
    tc.n = 0;
    ok = tc.put(NIDENT, T) && tc.put(NLPRN, 0) && tc.put(NIDENT, C) && tc.put(NRPRN, 0);
    if (subStart > 0 || subEnd > 0) {
        static TokenString first, last, w;
        // An omitted start becomes 1 and an omitted end the declared length, since the width below
        // needs both values.
        first.n = last.n = 0;
        if (subStart > 0 && !(first.load(subStart) && !(first.n == 1 && first.tok[1] == NDUM3))) first.n = 0;
        if (first.n == 0) first.put(NCONST, CT_INT_ONE);
        if (subEnd > 0 && !(last.load(subEnd) && !(last.n == 1 && last.tok[1] == NDUM3))) last.n = 0;
        if (last.n == 0) last.put(NCONST, ECINT(length));
        ok = ok && elem.put(TK_SUBSTR, 0) && elem.append(first) && elem.put(NCOLON, 0) && elem.append(last) &&
             elem.put(NRPRN, 0);
        // 1 : last - first + 1
        w.n = 0;
        // Operands first: for (3:6) this is 6 3 - 1 +, which is 4, so A(J)(3:6) is matched by
        // T(C)(1:4).
        ok = ok && w.append(last) && w.append(first) && w.put(NMINUS, 0) && w.put(NCONST, CT_INT_ONE) &&
             w.put(NPLUS, 0);
        if (ok && w.n > 1) {
            int n = w.n;
            // EXPCLN works with the shared expression tree; node count and root are put back so
            // that the surrounding work finds the tree as it left it.
            const int nodes = TREE.NODCNT, root = TREE.ROOT;
            w.end();
            EXPCLN(w.tok, w.pnt, n, nodes);
            TREE.NODCNT = nodes;
            TREE.ROOT = root;
            w.n = n;
        }
        ok = ok && tc.put(TK_SUBSTR, 0) && tc.put(NCONST, CT_INT_ONE) && tc.put(NCOLON, 0) && tc.append(w) &&
             tc.put(NRPRN, 0);
    }
    const int elemId = ok ? elem.store() : 0;
    const int tcId = ok ? tc.store() : 0;
    if (elemId <= 0 || tcId <= 0) return failed();
    const bool read = XIL.OPR[E] == XREAD;
    // The nest is placed in front of this entry: E itself for a READ, which needs T filled
    // beforehand, or E's successor when T has to be written first.
    const int at = read ? E : XIL.NXT[E];
    if (!xilSlot(at)) return failed();
    plainNest(at, rank, extents);
    if (NEST.CHNCNT < 1) return failed();
    const int outer = NEST.CHNXDO[1], inner = NEST.CHNXDO[NEST.CHNCNT];
    static TokenString a, b;
    a.n = b.n = 0;
    a.put(NIDENT, C);
    b.put(NIDENT, C);
    b.put(NCONST, CT_INT_ONE);
    b.put(NPLUS, 0);
    const int cId = a.store(), incr = b.store();
    // The counter starts at 0 outside the nest and is raised in the innermost loop ahead of the
    // copy, so three elements use T(1), T(2) and T(3) in element order.
    if (genBefore(outer, XASSGN, cId, oneToken(NCONST, CT_INT_ZERO)) == 0) return failed();
    int step = 0, copy = 0;
    XILINS(inner, XASSGN, cId, incr, 0, 0, step);
    if (!xilSlot(step)) return failed();
    // Inserted behind the step, so the copy sees the raised counter.
    if (read) XILINS(step, XASSGN, tcId, elemId, 0, 0, copy);
    else XILINS(step, XASSGN, elemId, tcId, 0, 0, copy);
    if (!xilSlot(copy)) return failed();
    if (!read) {
        const int loop = XIL.P1[outer];
        // The entry ending the outermost loop, which lets the caller put its closing entry behind
        // the whole copy.
        LAST = doSlot(loop) ? DO(XED, loop) : LAST;
    }
    AFTER = xilSlot(before) ? XIL.NXT[before] : 0;
    return T;
}

// Joins the elements of a character array section into one scalar T that serves as the format.
// Unlike ASNTRN it returns an expression id, not a symbol, and FIRST is the first entry it placed.
// A 0 leaves the format as written.
int ASFRMT(int E, int& FIRST, int FORMAT) {
    Trace trace{"ASFRMT"};
    FIRST = 0;
    static TokenString f;
    if (!f.load(FORMAT) || wholeArrayNamed(f)) return 0;
    // Only a section of a CHARACTER array: its elements' length is known.
    bool odd = false;
    if (!plainReference(f, odd) || SYM.Ty[f.pnt[1]] != TCHAR) return 0;
    f.end();
    int H = 0, status = 0;
    // Cleared first so that the test below sees only what this shape analysis sets.
    ASW.EXPANSION = false;
    ASCF8X(f.tok, f.pnt, f.n, 0, H, status);
    if (ASW.EXPANSION || RUN.GIVEUP || status == SHAPE_ERROR || status == SHAPE_FAILED) return 0;
    const int rank = shapeRank(H);
    if (!needIndexVariables(rank)) return 0;
    ASW.INDEXCOUNT = std::max(ASW.INDEXCOUNT, rank);
    if (rank < 1) return 0;
    int extents[SHAPE_RANK_MAX + 1] = {};
    int count = 1;
    for (int d = 1; d <= rank; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        static TokenString x;
        int n = 0, v = 0;
        SOTGET(extents[d], x.tok, x.pnt, n);
        // Constant extents 2 and 3 give 6. One extent that is not a constant makes the count -1,
        // and the test for a positive count keeps it there for the remaining dimensions.
        if (count > 0 && n == 1 && x.tok[1] == NCONST && UTISIC(1, x.tok, x.pnt, v) && v >= 0) count *= v;
        else count = -1;
    }
    // Element length: the substring's constant bounds, else the declared one.
    const int declared = constantLength(f.pnt[1]);
    int first = 1, last = declared;
    // The substring group follows the subscripts' closing parenthesis.
    int sub = 0;
    for (int k = 3, depth = 0; k <= f.n; ++k) {
        const int t = f.tok[k];
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        if (t == NRPRN && --depth < 0) {
            sub = k < f.n ? k + 1 : 0;
            break;
        }
    }
    if (sub > 0 && f.tok[sub] != TK_SUBSTR) return 0;
    if (sub > 0) {
        int colon = 0;
        for (int k = sub + 1; k <= f.n && colon == 0; ++k)
            if (f.tok[k] == NCOLON) colon = k;
        const int close = f.n;
        // An omitted bound takes the default given, a constant its value, and anything else -1,
        // which makes the length below unusable.
        auto bound = [&](int a, int b, int empty) {
            if (b < a) return empty;
            if (b == a && f.tok[a] == NDUM3) return empty;
            int v = 0;
            return b == a && f.tok[a] == NCONST && UTISIC(1, f.tok + a - 1, f.pnt + a - 1, v) ? v : -1;
        };
        if (colon == 0 || f.tok[close] != NRPRN) {
            first = last = -1;
        } else {
            first = bound(sub + 1, colon - 1, 1);
            last = bound(colon + 1, close - 1, declared);
        }
    }
    // (3:6) gives 4. An empty or unknown range gives -1, and the format is then left as written.
    const int length = first >= 1 && last >= first ? last - first + 1 : -1;
    // A section of unknown extent has at most the array's declared
    // elements; without such a bound a temporary of unknown length would
    // be written past, and the statement stays as written.
    if (count < 1) count = declaredCount(f.pnt[1]);
    if (count < 1 || length < 1) {
        asMessage(MSG_T, 16, 0);
        return 0;
    }
    const int element = ASC2SC(f.tok, f.pnt, f.n, 0);
    const int T = element > 0 ? GETNID(-TCHAR) : 0;
    const int K = T > 0 ? GETNID(-TINT) : 0;
    if (K < 1) return 0;
    // T holds all elements end to end: three elements of length 4 make a length of 12.
    SYM.Dlen[T] = ECINT(length * count);
    const int tId = oneToken(NIDENT, T), kId = oneToken(NIDENT, K);
    // T is blanked first because count may be just the declared upper bound: the loop then fills
    // only the front of T and the rest must not be undefined.
    const int blank = genBefore(E, XASSGN, tId, oneToken(NCONST, CT_BLANK2));
    if (blank == 0) return 0;
    FIRST = blank;
    auto failed = [&] {
        dropBefore(FIRST, E);
        FIRST = 0;
        return 0;
    };
    if (genBefore(E, XASSGN, kId, oneToken(NCONST, CT_INT_ONE)) == 0) return failed();
    plainNest(E, rank, extents);
    if (NEST.CHNCNT < 1) return failed();
    // T(K : K + length - 1) = element; K = K + length
    static TokenString left, step;
    left.n = step.n = 0;
    bool ok = left.put(NIDENT, T) && left.put(TK_SUBSTR, 0) && left.put(NIDENT, K) && left.put(NCOLON, 0) &&
              left.put(NIDENT, K);
    // For a length of 4 the elements go to 1:4, 5:8 and 9:12. For a length of 1 the end is K
    // itself and no sum is written.
    if (length > 1) ok = ok && left.put(NCONST, ECINT(length - 1)) && left.put(NPLUS, 0);
    ok = ok && left.put(NRPRN, 0);
    ok = ok && step.put(NIDENT, K) && step.put(NCONST, ECINT(length)) && step.put(NPLUS, 0);
    const int leftId = ok ? left.store() : 0, stepId = ok ? step.store() : 0;
    if (leftId <= 0 || stepId <= 0) return failed();
    int a = 0, b = 0;
    // Here the copy comes before the step, since K starts at 1 and names the first free position.
    XILINS(NEST.CHNXDO[NEST.CHNCNT], XASSGN, leftId, element, 0, 0, a);
    if (!xilSlot(a)) return failed();
    XILINS(a, XASSGN, kId, stepId, 0, 0, b);
    if (!xilSlot(b)) return failed();
    return tId;
}

// Replaces array values in the control list of E. New values are gathered first and written to the
// list after the closing entry is in place, so giving up on the way leaves the statement's own
// list intact. On success FIRST and LAST are the bracket entries around everything generated, E
// included.
bool ASIOKW(int E, int& FIRST, int& LAST) {
    Trace trace{"ASIOKW"};
    LAST = 0;
    if (!xilSlot(E)) return false;
    const int op = XIL.OPR[E];
    int list = 0;
    // A READ marks a control list by adding READ_LIST_OFFSET to its id; a smaller value is no list
    // and there is nothing to do.
    if (op == XREAD) list = XIL.P2[E] >= READ_LIST_OFFSET ? XIL.P2[E] - READ_LIST_OFFSET : 0;
    else if (op == XWRITE) list = XIL.P2[E];
    else list = XIL.P1[E];
    static TokenString cl, v;
    if (list <= 0 || !cl.load(list)) return false;
    const int n = cl.n;
    int symbols[XWORK + 2] = {}, formats[XWORK + 2] = {};
    // The last entry that belongs to the statement: E, or the end of a copy placed behind it.
    int bracket = 0, last = E;
    bool changed = false;
    auto open = [&](int before) {
        if (bracket == 0) bracket = genBefore(before, XBGNTR, 0, 0);
        return bracket != 0;
    };
    auto giveUp = [&] {
        dropBefore(bracket, E);
        // Entries behind E exist only when an internal file is copied back; they run from E's
        // successor to last.
        if (xilSlot(last) && last != E) ASXLDL(XIL.NXT[E], last);
        if (!RUN.SYNERR) RUN.GIVEUP = false;
        return false;
    };
    for (int k = 1; k <= n; ++k) {
        const int code = cl.tok[k], value = cl.pnt[k];
        const bool unit = code == CL_UNIT || code == CL_UNIT_POSITIONAL;
        if ((unit || code == CL_REC || code == CL_RECL) && value > 0) {
            if (!v.load(value)) continue;
            int p = 0, end = 0, array = 0;
            ASIOLS(v.tok, v.pnt, v.n, p, end, array);
            if (RUN.GIVEUP) return giveUp();
            if (array == 0) continue;
            if (!open(E)) return giveUp();
            int sym = 0;
            // A character unit is an internal file and needs its storage copied; other units and
            // record values are plain expressions that a variable can hold.
            if (unit && baseType(TYPEXP(v.n, v.tok, v.pnt)) == TCHAR) {
                int after = 0;
                sym = ASNTRN(E, after, last, value);
                if (RUN.GIVEUP) return giveUp();
            } else {
                sym = ASXPRN(E, value, XPRN_VARIABLE);
            }
            // Keeps a valid entry for the closing bracket to follow.
            if (last == 0) last = E;
            if (sym > 0) {
                symbols[k] = sym;
                changed = true;
            }
        } else if ((code == CL_FMT || code == CL_FMT_POSITIONAL) && value < 0) {
            int first = 0;
            const int r = ASFRMT(E, first, -value);
            if (RUN.GIVEUP) return giveUp();
            if (r <= 0) continue;
            // ASFRMT has already placed its statements, so a bracket opened now has to go in front
            // of the first of them to enclose them.
            if (!open(xilSlot(first) ? first : E)) return giveUp();
            formats[k] = r;
            changed = true;
        }
    }
    if (!changed) {
        // A bracket was opened for a value that then stayed as written; it goes again.
        if (bracket != 0) return giveUp();
        return false;
    }
    int end = 0;
    // Closes behind last, so that the copy back from an internal file's temporary is inside the
    // bracket.
    XILINS(last, XENDTR, 0, 0, 0, 0, end);
    if (!xilSlot(end)) return giveUp();
    for (int k = 1; k <= n; ++k) {
        if (symbols[k] > 0) cl.pnt[k] = oneToken(NIDENT, symbols[k]);
        // Negated again, to keep the form in which a format is told from other values.
        if (formats[k] > 0) cl.pnt[k] = -formats[k];
    }
    const int rebuilt = cl.store();
    if (rebuilt <= 0) return giveUp();
    if (op == XREAD) XIL.P2[E] = rebuilt + READ_LIST_OFFSET;
    else if (op == XWRITE) XIL.P2[E] = rebuilt;
    else XIL.P1[E] = rebuilt;
    RUN.UNITCHG = true;
    FIRST = bracket;
    LAST = end;
    return true;
}

}  // namespace zolt

namespace zolt {

namespace {

bool holdsArraySyntax(int id) {
    static TokenString s;
    return id > 0 && s.load(id) && ASANYS(s.tok, s.pnt, s.n);
}

}  // namespace

// Clears the array-syntax bit of E once its list, its format and its control values are all free
// of it; a single part that still holds some leaves the bit set. It reads the operands in the same
// layout as ASIOKW, so both must change together.
void clearIoMark(int E) {
    if (!xilSlot(E)) return;
    const int op = XIL.OPR[E];
    const bool coded = op == XENCOD || op == XDECOD;
    // The input/output list is in P3, except for XENCOD and XDECOD, which have it in P2.
    if (holdsArraySyntax(coded ? XIL.P2[E] : XIL.P3[E])) return;
    int list = 0;
    if (op == XREAD) list = XIL.P2[E] >= READ_LIST_OFFSET ? XIL.P2[E] - READ_LIST_OFFSET : 0;
    else if (op == XWRITE) list = XIL.P2[E];
    else if (op != XPRINT) list = XIL.P1[E];
    const bool formatted = op == XREAD || op == XPRINT || op == XTYPEX || op == XACCPT;
    // A negative P2 above -READ_LIST_OFFSET is a negated format id given without a control list.
    if (formatted && XIL.P2[E] < 0 && XIL.P2[E] > -READ_LIST_OFFSET && holdsArraySyntax(-XIL.P2[E])) return;
    static TokenString cl;
    if (list > 0 && cl.load(list)) {
        for (int k = 1; k <= cl.n; ++k) {
            const int code = cl.tok[k], v = cl.pnt[k];
            const bool valued = code == 1 || code == 99 || code == 5 || code == 12;
            const bool format = (code == 4 || code == 98) && v < 0;
            if ((valued && holdsArraySyntax(v)) || (format && holdsArraySyntax(-v))) return;
        }
    }
    clearBit(XIL.BITS2[E], BITS2_ARRAY_SYNTAX);
}

}  // namespace zolt
