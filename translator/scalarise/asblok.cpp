#include "scalarise/asblok.h"
#include "core/msg.h"

#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/scope.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "scalarise/exprwork.h"
#include "scalarise/ascf8x.h"
#include "scalarise/aschar.h"
#include "scalarise/callargs.h"
#include "scalarise/expand.h"
#include "scalarise/funcref.h"
#include "scalarise/iolist90.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/stencil.h"
#include "scalarise/temps.h"
#include "scalarise/where.h"
#include "scalarise/xframe.h"

namespace zolt {

bool arraySyntaxMark(int e) { return xilSlot(e) && bitOn(XIL.BITS2[e], BITS2_ARRAY_SYNTAX); }

void makeIndexVariables(int count) {
    for (int k = 1; k <= count && k <= AS_INDEX_MAX; ++k) {
        const int j = GETNID(-TINT);
        if (j < 1) return;
        setSymBit(1, j, BS1INF90);
        ASW.J[k] = j;
    }
}

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

constexpr int EXPTAB_COLLECT = 92136;
constexpr int WORK = EXPR_WORK;

int tok[WORK + 2], pnt[WORK + 2];

// The tokens of expression ID in tok/pnt: their count, 0 when too long.
int tokensOf(int id) { return loadTokens(id, tok, pnt); }
// The shape entry of expression ID (0: a scalar).
int shapeOf(int id) { return shapeOfTokens(tok, pnt, tokensOf(id)); }
// The element form of expression ID; 0 when it cannot be made.
int elementOf(int id) { return elementOfTokens(tok, pnt, tokensOf(id)); }

bool ioListStatement(int op) {
    return op == XREAD || op == XWRITE || op == XACCPT || op == XTYPEX || op == XENCOD || op == XDECOD;
}

bool ioControlStatement(int op) {
    return op == XOPEN || op == XCLOSE || op == XINQRE || op == XBCKSP || op == XENDFL || op == XREWND;
}

// The operand of a statement with a scalar control expression, 0 for none.
int controlOperand(int op, int p1, int p2) {
    switch (op) {
        case XRETRN: case XTHEN: case XIFGO: case XSLCT: return p1;
        case XCGOTO: case XBCKSP: case XENDFL: case XREWND: return p2;
        default: return 0;
    }
}

bool characterToken(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k];
        if (t < NIDENT || t > NARRCN) continue;
        const int type = GETTYP(t, EXPTAB.PNT[start + k]);
        if (type == TCHAR || type == TNCHAR) return true;
    }
    return false;
}

// Moves the comment lines of entry FROM onto entry TO when TO has none.
void handComments(int from, int to) {
    if (!xilSlot(from)) return;
    if (xilSlot(to) && XIL.ECRL[to] == 0 && XIL.CMCHN[to] == 0) {
        XIL.ECRL[to] = XIL.ECRL[from];
        XIL.CMCHN[to] = XIL.CMCHN[from];
    }
    XIL.ECRL[from] = 0;
    XIL.CMCHN[from] = 0;
}

enum class Step { Next, Again, Return };

class BlockScan {
public:
    BlockScan(int& lstxl, int& first, int& last, int& bgorig, int& edorig, int firstLevel, int indexCount)
        : lstxl_(lstxl), first_(first), last_(last), bgorig_(bgorig), edorig_(edorig), firstLevel_(firstLevel),
          indexCount_(indexCount) {}

    void run(int start) {
        maskSaved_ = false;
        edorig_ = 0;
        bgorig_ = 0;
        restart();
        cursor_ = start;
        for (int guard = 0; guard <= 4 * XILT_MAX; ++guard) {
            const int e = cursor_;
            if (!xilSlot(e)) {
                lstxl_ = e;
                return;
            }
            if (XIL.OPR[e] == XENDTK) {
                if (nestOpen_) {
                    int t = 0;
                    XILBEF(e, XENDTR, 0, 0, 0, 0, t);
                    last_ = t;
                }
                lstxl_ = e;
                return;
            }
            if (!statement(e)) return;
        }
        lstxl_ = cursor_;
    }

private:
    int& lstxl_;
    int& first_;
    int& last_;
    int& bgorig_;
    int& edorig_;
    const int firstLevel_;
    const int indexCount_;

    int cursor_ = 0;
    bool nestOpen_ = false;
    bool needStart_ = false;
    int resume_ = 0;
    bool selfDone_ = false;
    bool candidate_ = false;
    int saved_ = 0;  // the saved original of the current statement, 0 when not saved
    int restored_ = 0;  // the statement a closing left in the chain
    // WHERE state: the mask as written (negated in an ELSEWHERE part),
    // whether the mask lives in a temporary, and the save point.
    int sourceMask_ = 0;
    bool maskSaved_ = false;
    int savePoint_ = 0;
    int wherePattern_ = 0;  // the special form of the current WHERE

    void restart() {
        resume_ = 0;
        savePoint_ = 0;
        ASW.REWRITE = ASW.FINDCALL = ASW.MATMUL = false;
        NEST.MASKED = false;
        first_ = last_ = AS_NO_REGION;
        nestOpen_ = false;
    }

    // One statement from the cursor; false when the call returns.
    bool statement(int e) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        if (op == XPROCD) {
            UNITW.PROCLV = p3;
            if (firstLevel_ > 0 && firstLevel_ <= p3) {
                // A module's procedures take theirs in the module's scope.
                const int u = PSCOPE.CURUNIT;
                if (u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE) UNITW.PROCLV = 0;
                makeIndexVariables(indexCount_);
                UNITW.PROCLV = p3;
            }
        }
        ASW.CURSTMT = e;
        candidate_ = resume_ != 0 || arraySyntaxMark(e) || op == XBGNTR || op == XENDTR;
        saved_ = 0;
        if (edorig_ != 0 && resume_ == 0 && first_ != AS_NO_REGION) e = save(e);
        needStart_ = true;
        if (resume_ != 0) nestOpen_ = false;
        if (e == resume_) {
            needStart_ = false;
            resume_ = 0;
        }
        if (needStart_ && EXPTAB.fill > EXPTAB_COLLECT) EXPGBC();
        selfDone_ = false;
        SHP.count = SHAPE_KEPT;
        for (int again = 0; again < 64; ++again) {
            ASW.ELEMRW = false;
            if (RUN.ABANDON) return false;
            const Step s = dispatch(e);
            if (s == Step::Return) return false;
            if (s == Step::Next) return true;
        }
        cursor_ = xilSlot(e) ? XIL.NXT[e] : 0;
        return true;
    }

    // Moves E onto the saved statements and puts a duplicate in its place;
    // the duplicate.
    int save(int e) {
        int dup = 0;
        XILDUP(e, e, dup);
        if (!xilSlot(dup)) return e;
        const int p = XIL.LST[e];
        if (xilSlot(p)) XIL.NXT[p] = dup;
        XIL.LST[dup] = p;
        XIL.NXT[edorig_] = e;
        XIL.LST[e] = edorig_;
        XIL.NXT[e] = 0;
        edorig_ = e;
        saved_ = e;
        pointLoopAt(e, dup);
        if (first_ == e) first_ = dup;
        return dup;
    }

    // The DO table names NOW for the XDO or XENDDO WAS.
    static void pointLoopAt(int was, int now) {
        const int op = XIL.OPR[was];
        if (op != XDO && op != XENDDO) return;
        const int loop = XIL.P1[was];
        if (!doSlot(loop)) return;
        if (op == XDO && DO(XST, loop) == was) DO(XST, loop) = now;
        if (op == XENDDO && DO(XED, loop) == was) DO(XED, loop) = now;
    }

    // Opens the region in front of E: XBGNTR before it, E saved as the
    // first saved statement; the duplicate that takes its place.
    int openRegion(int e) {
        const std::int64_t comments = XIL.ECRL[e];
        int b = 0;
        XILBEF(e, XBGNTR, 0, 0, 0, 0, b);
        if (!xilSlot(b)) return e;
        first_ = b;
        int dup = 0;
        XILDUP(e, e, dup);
        if (!xilSlot(dup)) return e;
        const int p = XIL.LST[e];
        XIL.NXT[p] = dup;
        XIL.LST[dup] = p;
        XIL.LST[e] = 0;
        XIL.NXT[e] = 0;
        XIL.ECRL[e] = comments;  // kept with the statement in case it is put back
        // The comment lines go with the code that replaces the statement.
        handComments(b, dup);
        RUN.UNITCHG = true;
        needStart_ = false;
        bgorig_ = edorig_ = e;
        saved_ = e;
        return dup;
    }

    // Closes the region before E; the statement that ended it goes back
    // unchanged and the next call starts there.
    Step closeBefore(int e) {
        const std::int64_t comments = XIL.ECRL[e];
        const int chained = XIL.CMCHN[e];
        if (saved_ != 0) XIL.ECRL[e] = XIL.CMCHN[e] = 0;
        int t = 0;
        XILBEF(e, XENDTR, 0, 0, 0, 0, t);
        if (!xilSlot(t)) return Step::Return;
        last_ = t;
        nestOpen_ = false;
        if (resume_ == 0 && saved_ != 0 && saved_ != e) {
            const int s = saved_;
            const int before = XIL.LST[s];
            const int p = XIL.LST[e], n = XIL.NXT[e];
            XIL.NXT[p] = s;
            XIL.LST[s] = p;
            XIL.NXT[s] = n;
            if (xilSlot(n)) XIL.LST[n] = s;
            XIL.LST[e] = XIL.NXT[e] = 0;
            if (chained != 0) XIL.CMCHN[t] = chained;
            // The loop is pointed back while E is still its XDO or XENDDO.
            pointLoopAt(e, s);
            XILDEL(e);
            if (edorig_ == s) edorig_ = before;
            if (xilSlot(edorig_)) XIL.NXT[edorig_] = 0;
            if (edorig_ == 0) bgorig_ = 0;
            lstxl_ = restored_ = s;
        } else {
            if (saved_ == 0) {
                XIL.ECRL[e] = comments;
                XIL.CMCHN[e] = chained;
            }
            lstxl_ = resume_ == 0 ? e : XIL.NXT[t];
            restored_ = e;
        }
        return Step::Return;
    }

    // Closes the region before E and goes on after it: E stays as written.
    Step giveUp(int e) {
        closeBefore(e);
        if (xilSlot(lstxl_) && lstxl_ == restored_) lstxl_ = XIL.NXT[lstxl_];
        return Step::Return;
    }

    Step next(int e) {
        cursor_ = XIL.NXT[e];
        return Step::Next;
    }

    // Leaves E as written: the region ends before it when a nest is open.
    Step leave(int e) { return nestOpen_ ? closeBefore(e) : next(e); }

    Step dispatch(int& e) {
        const int op = XIL.OPR[e];
        if (NEST.MASKED && op == XFREE2) return next(e);
        const int kind = candidate_ ? op : 0;
        if (kind == XASSGN || kind == XVASGN) return assignment(e);
        if (kind == XWHERE) return where(e);
        if (kind == XOTHRW) return elsewhere(e);
        if (kind == XENDWH) return endWhere(e);
        const int operand = controlOperand(kind, XIL.P1[e], XIL.P2[e]);
        if (operand > 0) return control(e, operand);
        if (kind == XELSIF) return leave(e);
        if (nestOpen_ && op != XBGNTR && op != XENDTR) return closeBefore(e);
        if (ioListStatement(kind) || kind == XPRINT) return ioStatement(e, kind);
        if (ioControlStatement(kind)) {
            int regionFirst = first_, lastEntry = 0;
            if (ASIOKW(e, regionFirst, lastEntry)) return controlRewritten(e, regionFirst, lastEntry);
            return next(e);
        }
        if (kind == XDO && doSlot(XIL.P1[e]) && bitOn(DO(DOBIT4, XIL.P1[e]), DOBIT4_ARRAY_SYNTAX)) {
            ASSCDO(e);
            return next(e);
        }
        if (kind == XFORAL) {
            // The body's array syntax is scalarised here, the FORALL itself
            // after the blocks.
            ASSCFA(e);
            return next(e);
        }
        if (kind == XCALL) {
            // The assignments made for the arguments are scanned from the
            // call's XBGNTR on; the call, no longer marked, ends them.
            const int begin = ASCALL(e);
            if (begin == 0) return next(e);
            restart();
            cursor_ = begin;
            return Step::Next;
        }
        return next(e);
    }

    // The block ends at the statements made before and after E.
    Step blockIs(int first, int last) {
        first_ = first;
        last_ = last;
        lstxl_ = XIL.NXT[last];
        return Step::Return;
    }

    // E's control list was rewritten between first and last.
    Step controlRewritten(int e, int first, int last) {
        RUN.UNITCHG = true;
        clearIoMark(e);
        return blockIs(first, last);
    }

    // An input/output statement with a list: the list, then the control
    // list (PRINT: the format) rewritten.
    Step ioStatement(int e, int kind) {
        const bool coded = kind == XENCOD || kind == XDECOD;
        const int list = coded ? XIL.P2[e] : XIL.P3[e];
        int newList = 0, regionFirst = first_, follow = 0, lastEntry = 0;
        if (!ASIO90(e, list, newList, regionFirst, follow)) {
            if (!formatInP2(e) && ASIOKW(e, regionFirst, lastEntry)) return controlRewritten(e, regionFirst, lastEntry);
            if (formatInP2(e) && printFormat(e, regionFirst, lastEntry)) return blockIs(regionFirst, lastEntry);
            return next(e);
        }
        // ENCODE and DECODE keep their list where the parser put it.
        if (coded) XIL.P2[e] = newList;
        else XIL.P3[e] = newList;
        int t = 0;
        XILINS(e, XENDTR, 0, 0, 0, 0, t);
        if (!xilSlot(t)) return Step::Return;
        first_ = regionFirst;
        last_ = t;
        if (!RUN.SYNERR) {
            int kwFirst = 0, kwLast = 0;
            if (!formatInP2(e) && ASIOKW(e, kwFirst, kwLast)) RUN.UNITCHG = true;
            if (formatInP2(e)) printFormat(e, kwFirst, kwLast);
        }
        clearIoMark(e);
        if (xilSlot(follow)) {
            cursor_ = follow;
            if (resume_ == 0) resume_ = t;
            return Step::Next;
        }
        lstxl_ = XIL.NXT[t];
        return Step::Return;
    }

    // True when P2 of E is its format: PRINT, TYPE, ACCEPT, and READ
    // without control list (READ F, list).
    static bool formatInP2(int e) {
        const int op = XIL.OPR[e];
        return op == XPRINT || op == XTYPEX || op == XACCPT || (op == XREAD && XIL.P2[e] < 0);
    }

    // The format of PRINT E (or of READ F, list) given as a character array section evaluated
    // into a temporary between its own XBGNTR and XENDTR.
    static bool printFormat(int e, int& first, int& last) {
        if (XIL.P2[e] >= 0) return false;
        int placed = 0;
        const int r = ASFRMT(e, placed, -XIL.P2[e]);
        if (r <= 0 || !xilSlot(placed)) {
            if (!RUN.SYNERR) RUN.GIVEUP = false;
            return false;
        }
        XIL.P2[e] = -r;
        int b = 0, t = 0;
        XILBEF(placed, XBGNTR, 0, 0, 0, 0, b);
        XILINS(e, XENDTR, 0, 0, 0, 0, t);
        RUN.UNITCHG = true;
        clearIoMark(e);
        first = b;
        last = t;
        return xilSlot(t);
    }

    Step assignment(int& e) {
        int after = 0;
        // A special function reference on either side is left alone (the
        // test knows none).
        if (ASSPFN(XIL.P1[e]) || ASSPFN(XIL.P2[e])) return leave(e);
        if (ASCHAR(e, after, 0)) return leave(e);
        const int p1 = XIL.P1[e], p2 = XIL.P2[e];
        int Sl = shapeOf(p1);
        const bool selfRef = Sl != 0 && shapeRank(Sl) > 0 && !selfDone_;
        const bool Lx = ASSHCH(p1);
        const bool Rx = ASSHCH(p2);
        if (RUN.GIVEUP) return shapeFailure(e);
        const int P = ASSPCL(Rx, Sl, e);
        const bool rightExpansion = Rx && P == 0;
        if (!Lx && !rightExpansion && p1 > 0) {
            int start = 0, len = 0;
            EXPGET(p1, start, len);
            const int s = len > 0 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
            if (symbolSlot(s) && (symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD))) {
                const int Sr = shapeOf(p2);
                if (Sr != 0 && shapeRank(Sr) == shapeRank(Sl)) Sl = Sr;
            }
        }
        if (!nestOpen_) {
            ASCOPY(Sl, SHAPE_GROUP);
            const int rank = shapeRank(SHAPE_GROUP);
            NEST.CHNCNT = 0;
            if (rank == 0 && !Lx && !Rx && !selfRef && !ASW.ELEMRW) {
                if (needStart_) return next(e);
                XIL.OPR[e] = XASSGN;
                int t = 0;
                XILINS(e, XENDTR, 0, 0, 0, 0, t);
                last_ = t;
                lstxl_ = XIL.NXT[t];
                return Step::Return;
            }
            if (needStart_ && resume_ == 0) e = openRegion(e);
            if (rank != 0 && !Lx && !rightExpansion) ASDOBK(e, rank, SHP.SHXTNT[SHAPE_GROUP]);
            nestOpen_ = true;
        } else {
            int result = 0;
            ASSHCP(Sl, SHAPE_GROUP, result);
            if (result != SHAPES_CONFORM && !NEST.MASKED) return closeBefore(e);
        }
        if (Lx || rightExpansion) return expansion(e, Lx);
        if (selfRef) {
            const int len = tokensOf(p1);
            int result = AS_NOT_FOUND;
            if (len > 0) ASIADP(tok, pnt, len, e, result);
            selfDone_ = true;
            if (RUN.GIVEUP || result == 0) {
                RUN.GIVEUP = false;
                return giveUp(e);
            }
            if (result != AS_NOT_FOUND) {
                nestOpen_ = false;
                needStart_ = false;
                XIL.P1[e] = result;
            }
            return Step::Again;
        }
        return plain(e, P);
    }

    // One transformational call of the left (LEFT) or right side expanded
    // in front of E.
    Step expansion(int e, bool left) {
        const int before = XIL.LST[e];
        ASX.TMPREQ = left;
        const int len = tokensOf(left ? XIL.P1[e] : XIL.P2[e]);
        int result = 0, follow = 0;
        const bool done = len > 0 && AST2SC(tok, pnt, len, e, left ? 0 : XIL.P1[e], result, follow);
        ASX.TMPREQ = false;
        if (!done) {
            // What the expansion placed in front goes; the statement stays as written.
            if (xilSlot(before) && XIL.NXT[before] != e) ASXLDL(XIL.NXT[before], XIL.LST[e]);
            RUN.GIVEUP = false;
            if (NEST.MASKED) return whereBodyFailed(e);
            return giveUp(e);
        }
        if (savePoint_ > 0) saveMask();
        needStart_ = false;
        if (result == AS_IN_PLACE || result == AS_IN_PLACE_CHECK) {
            if (result == AS_IN_PLACE_CHECK) ASDOCK(NEST.CHNXDO, NEST.CHNCNT);
            SHP.SHRANK[SHAPE_GROUP] = AS_IN_PLACE;
            const int after = XIL.NXT[e];
            XIL.ECRL[e] = 0;
            XIL.CMCHN[e] = 0;
            XILDEL(e);
            cursor_ = xilSlot(follow) ? follow : after;
            if (xilSlot(follow) && resume_ == 0) resume_ = after;
            return Step::Next;
        }
        nestOpen_ = false;
        if (left) XIL.P1[e] = result;
        else XIL.P2[e] = result;
        if (xilSlot(follow)) {
            if (resume_ == 0) resume_ = e;
            cursor_ = follow;
            return Step::Next;
        }
        return Step::Again;
    }

    // A statement of a WHERE body stays as written: the WHERE itself is
    // gone from the region, so the region takes the rest of the construct
    // and goes back whole to the second pass, which keeps such a statement
    // under a WHERE of its own.
    Step whereBodyFailed(int e) {
        const int from = resume_ != 0 ? resume_ : e;
        const int end = ASNXEW(from);
        if (!xilSlot(end) || first_ == AS_NO_REGION || bgorig_ == 0 || edorig_ == 0) return giveUp(e);
        int x = XIL.NXT[from], last = from;
        for (int guard = 0; xilSlot(x) && guard <= XILT_MAX; ++guard) {
            const int following = XIL.NXT[x];
            const bool atEnd = x == end;
            last = save(x);
            if (atEnd) break;
            x = following;
        }
        int t = 0;
        XILINS(last, XENDTR, 0, 0, 0, 0, t);
        if (!xilSlot(t)) return Step::Return;
        last_ = t;
        lstxl_ = XIL.NXT[t];
        nestOpen_ = false;
        resume_ = 0;
        NEST.MASKED = false;
        NEST.REDO = true;
        return Step::Return;
    }

    // A body statement of a WHERE whose mask reads what the body assigns
    // was expanded: the mask is evaluated into a LOGICAL temporary in a nest
    // of its own after the save point, ahead of the WHERE's first nest, and
    // every later nest tests the temporary.
    void saveMask() {
        const int anchor = XIL.NXT[savePoint_];
        const int t = xilSlot(anchor) ? ASGTLT(sourceMask_, anchor) : 0;
        if (t < 1 || RUN.GIVEUP) {
            if (!RUN.SYNERR) RUN.GIVEUP = false;
            return;
        }
        EXPMARK(t);
        NEST.MASKED = false;
        NEST.CHNCNT = 0;
        const int rank = shapeRank(SHAPE_WHERE);
        if (rank > 0) ASDOBK(anchor, rank, SHP.SHXTNT[SHAPE_WHERE]);
        int made = 0;
        ASXILI(anchor, XASSGN, t, NEST.MASK, 0, 0, made);
        NEST.MASKED = true;
        maskSaved_ = true;
        savePoint_ = 0;
        NEST.MASK = t;
    }

    // SPECIAL: the special form of the assignment (shift stencils).
    Step plain(int e, int special = 0) {
        const int L = elementOf(XIL.P1[e]);
        const int R = elementOf(XIL.P2[e]);
        if (L < 1 || R < 1 || RUN.GIVEUP) return shapeFailure(e);
        int made = 0;
        ASXILI(e, XASSGN, L, R, 0, 0, made);
        if (!xilSlot(made)) return Step::Return;
        XIL.ICRS[made] = XIL.ICRS[e];
        ASDOCK(NEST.CHNXDO, NEST.CHNCNT);
        ASSP2S(special, made);
        handComments(e, NEST.CHNCNT > 0 ? NEST.CHNXDO[1] : 0);
        const int after = XIL.NXT[e];
        XILDEL(e);
        cursor_ = after;
        return Step::Next;
    }

    // The shape walk reported an error: the statement stays as written.
    Step shapeFailure(int e) {
        const int where = ASNXEW(e);
        if (nestOpen_) {
            closeBefore(e);
            if (xilSlot(where)) lstxl_ = where;
            return Step::Return;
        }
        RUN.GIVEUP = false;
        cursor_ = xilSlot(where) ? where : XIL.NXT[e];
        return Step::Next;
    }

    // The WHERE construct at E stays as written; the scan goes on after it.
    Step keepWhere(int e, int after) {
        NEST.MASKED = false;
        RUN.GIVEUP = false;
        if (nestOpen_) {
            closeBefore(e);
            lstxl_ = after;
            return Step::Return;
        }
        cursor_ = after;
        return Step::Next;
    }

    Step where(int& e) {
        wherePattern_ = SPECIAL_NONE;
        int after = 0;
        const int end = ASNXEW(e);
        if (ASCHAR(e, after, 0) || !xilSlot(end)) return keepWhere(e, xilSlot(end) ? XIL.NXT[end] : after);
        after = XIL.NXT[end];
        maskSaved_ = false;
        sourceMask_ = XIL.P1[e];
        EXPMARK(sourceMask_);
        const int mask = shapeOf(sourceMask_);
        if (RUN.GIVEUP) return keepWhere(e, after);
        ASCOPY(mask, SHAPE_WHERE);
        const int rank = shapeRank(SHAPE_WHERE);
        if (rank == 0) {
            if (nestOpen_) return closeBefore(e);
            ASWH2T(e);
            return Step::Again;
        }
        // A body that cannot share one nest, or a mask that needs an
        // expansion other than a shift stencil, keeps the construct as
        // written. A stencil WHERE takes a nest of its own.
        const bool Mx = ASSHCH(sourceMask_);
        wherePattern_ = RUN.GIVEUP ? SPECIAL_NONE : ASSPCL(Mx, SHAPE_WHERE, e);
        if ((Mx && wherePattern_ == SPECIAL_NONE) || RUN.GIVEUP || !whereBodyFits(e)) return keepWhere(e, after);
        if (wherePattern_ == SPECIAL_WHERE && nestOpen_) return closeBefore(e);
        NEST.MASK = elementOf(sourceMask_);
        if (NEST.MASK < 1 || RUN.GIVEUP) return keepWhere(e, after);
        EXPMARK(NEST.MASK);
        const bool calls = ASWHCALL(e);
        if (calls && nestOpen_) return closeBefore(e);
        if (whereMaskConflict(e, sourceMask_)) savePoint_ = -1;
        if (!nestOpen_) {
            ASCOPY(SHAPE_WHERE, SHAPE_GROUP);
            NEST.CHNCNT = 0;
            if (needStart_ && resume_ == 0) e = openRegion(e);
            if (savePoint_ == -1) savePoint_ = XIL.LST[e];
            NEST.MASKED = true;
            if (calls) {
                if (!ASWHSPLT(e, sourceMask_, maskSaved_)) return keepWhere(e, after);
                savePoint_ = 0;
            }
            ASDOBK(e, rank, SHP.SHXTNT[SHAPE_GROUP]);
            nestOpen_ = true;
        } else {
            int result = SHAPES_CONFORM;
            if (savePoint_ == 0) ASSHCP(SHAPE_WHERE, SHAPE_GROUP, result);
            if (result != SHAPES_CONFORM || savePoint_ != 0 || NEST.CHNCNT < 1) return closeBefore(e);
            NEST.MASKED = true;
            const int loop = XIL.P1[NEST.CHNXDO[NEST.CHNCNT]];
            const int at = doSlot(loop) ? DO(XED, loop) : e;
            int t = 0, f = 0;
            XILBEF(at, XTHEN, NEST.MASK, 0, 0, 0, t);
            XILBEF(at, XENDIF, 0, 0, 0, 0, f);
            for (const int g : {t, f})
                if (xilSlot(g)) setBit(XIL.BITS2[g], BITS2_SCALARISER_IF);
            for (int i = 1; i <= NEST.CHNCNT; ++i) {
                const int l = XIL.P1[NEST.CHNXDO[i]];
                if (doSlot(l)) XIL.LINSEQ[DO(XED, l)] = packWide(SEQ(DO(XED, l)), LIN(e));
            }
            ASDOCK(NEST.CHNXDO, NEST.CHNCNT);
        }
        return dropEntry(e);
    }

    Step elsewhere(int e) {
        if (!maskSaved_) sourceMask_ = negatedMask(sourceMask_);
        NEST.MASK = negatedMask(NEST.MASK);
        const int after = XIL.NXT[e];
        if (xilSlot(after) && XIL.OPR[after] == XENDWH) {
            handComments(e, after);
            XILDEL(e);
            cursor_ = after;
            return Step::Next;
        }
        if (nestOpen_ && NEST.MASKED) {
            int made = 0;
            ASXILI(e, XELSE, 0, 0, 0, 0, made);
            if (xilSlot(made)) setBit(XIL.BITS2[made], BITS2_SCALARISER_IF);
        }
        return dropEntry(e);
    }

    Step endWhere(int e) {
        savePoint_ = 0;
        NEST.MASKED = false;
        for (int i = 1; i <= NEST.CHNCNT && nestOpen_; ++i) {
            const int l = XIL.P1[NEST.CHNXDO[i]];
            if (!doSlot(l)) continue;
            const int xed = DO(XED, l);
            XIL.LINSEQ[xed] = packWide(SEQ(xed), LIN(e));
            const int before = XIL.LST[xed];
            if (i == NEST.CHNCNT && xilSlot(before) && XIL.OPR[before] == XENDIF)
                XIL.LINSEQ[before] = packWide(SEQ(before), LIN(e));
        }
        if (nestOpen_) ASSP2S(wherePattern_, e);
        wherePattern_ = SPECIAL_NONE;
        return dropEntry(e);
    }

    // Deletes E without handing on its comment lines; the scan goes on after it.
    Step dropEntry(int e) {
        const int after = XIL.NXT[e];
        handComments(e, nestOpen_ && NEST.CHNCNT > 0 ? NEST.CHNXDO[1] : 0);
        XILDEL(e);
        cursor_ = after;
        return Step::Next;
    }

    // The call in the control expression of E expanded in front of it.
    Step controlExpansion(int e, int operand) {
        const int before = XIL.LST[e];
        ASX.TMPREQ = true;
        const int len = tokensOf(operand);
        int result = 0, follow = 0;
        const bool done = len > 0 && AST2SC(tok, pnt, len, e, operand, result, follow) && result > 0;
        ASX.TMPREQ = false;
        if (!done) {
            if (xilSlot(before) && XIL.NXT[before] != e) ASXLDL(XIL.NXT[before], XIL.LST[e]);
            RUN.GIVEUP = false;
            return giveUp(e);
        }
        const int op = XIL.OPR[e];
        if (op == XCGOTO || op == XBCKSP || op == XENDFL || op == XREWND) XIL.P2[e] = result;
        else XIL.P1[e] = result;
        // Nothing of array syntax left: the statement is a scalar one now.
        const int n = tokensOf(result);
        if (n > 0 && !ASANYS(tok, pnt, n)) clearBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
        if (xilSlot(follow)) {
            const int end = op == XTHEN ? ASNXED(e) : e;
            int t = 0;
            XILINS(xilSlot(end) ? end : e, XENDTR, 0, 0, 0, 0, t);
            nestOpen_ = false;
            if (resume_ == 0) resume_ = e;
            cursor_ = follow;
            return Step::Next;
        }
        return Step::Again;
    }

    Step control(int& e, int operand) {
        if (characterToken(operand)) return next(e);
        const bool Ux = ASSHCH(operand);
        if (RUN.GIVEUP) return shapeFailure(e);
        if (!nestOpen_) {
            if (!Ux && !ASW.ELEMRW) return next(e);
            NEST.CHNCNT = 0;
            e = openRegion(e);
            nestOpen_ = true;
            needStart_ = false;
            if (Ux) return Step::Again;
        } else if (needStart_) {
            return closeBefore(e);
        } else if (Ux) {
            return controlExpansion(e, operand);
        }
        // The operand rewritten element-wise; the region is final here.
        const int op = XIL.OPR[e];
        if (ASW.ELEMRW) {
            const int rewritten = elementOf(operand);
            if (rewritten > 0) {
                if (op == XCGOTO || op == XBCKSP || op == XENDFL || op == XREWND) XIL.P2[e] = rewritten;
                else XIL.P1[e] = rewritten;
            }
        }
        int end = ASNXBL(e, op);
        if (!xilSlot(end)) end = e;
        int t = 0;
        XILINS(end, XENDTR, 0, 0, 0, 0, t);
        if (edorig_ != 0 && bgorig_ != 0) XILDLR(bgorig_, edorig_);
        bgorig_ = edorig_ = 0;
        nestOpen_ = false;
        first_ = AS_NO_REGION;
        return next(e);
    }
};

}  // namespace

void ASASGN(int FIRST, int LAST) {
    Trace trace{"ASASGN"};
    ASW.REWRITE = false;
    SHP.SHRANK[SHAPE_GROUP] = AS_NO_REGION;
    int insertAt = 0;
    for (int e = FIRST, g = 0; g <= XILT_MAX; ++g) {
        if (e < 1 || e > xilCount() || !xilSlot(e)) {
            asMesout(MSG_T, 41, "ASASGN", -1);
            return;
        }
        const int next = XIL.NXT[e];
        SHP.count = SHAPE_KEPT;
        XIL.XILCUR = e;
        if (XIL.OPR[e] == XVASGN) {
            const int H = shapeOf(XIL.P1[e]);
            const int rank = shapeRank(H);
            if (rank > 0 && !needIndexVariables(rank)) return;
            int result = SHAPES_DIFFER;
            if (insertAt != 0) ASSHCP(H, SHAPE_GROUP, result);
            if (result != SHAPES_CONFORM) {
                ASCOPY(H, SHAPE_GROUP);
                int begin = 0, end = 0;
                XILBEF(e, XBGNTR, 0, 0, 0, 0, begin);
                XILBEF(e, XENDTR, 0, 0, 0, 0, end);
                if (!xilSlot(end)) return;
                insertAt = end;
                if (rank > 0) {
                    NEST.CHNCNT = 0;
                    ASDOBK(end, rank, SHP.SHXTNT[SHAPE_GROUP]);
                    insertAt = nestBody(end);
                }
            }
            const int left = elementOf(XIL.P1[e]), right = elementOf(XIL.P2[e]);
            if (left > 0 && right > 0) {
                int made = 0;
                XILBEF(insertAt, XASSGN, left, right, 0, 0, made);
                XILDEL(e);
            }
        } else {
            SHP.SHRANK[SHAPE_GROUP] = AS_NO_REGION;
            insertAt = 0;
        }
        if (e == LAST) return;
        e = next;
    }
}

void ASBLOK(int NXTXL, int& LSTXL, int& FIRST, int& LAST, int& BGORIG, int& EDORIG, int FIRSTLEVEL,
            int INDEXCOUNT) {
    Trace trace{"ASBLOK"};
    const bool dump = OPT.DBGMODE && OPT.DUMP_P;
    if (dump) XILDMP();
    BlockScan scan(LSTXL, FIRST, LAST, BGORIG, EDORIG, FIRSTLEVEL, INDEXCOUNT);
    scan.run(NXTXL);
    if (dump) {
        XILDMP();
        DMPSO();
    }
}

}  // namespace zolt
