/*
 * Finds where scalars of the loop body are defined and used, and decides which carry a value from
 * one iteration to the next. DSBLD walks the body and has DSADD append links to the lists in DSTB,
 * then marks carried symbols by setting SYM.Kd to KCARRY. DSANLZ comes after it and uses those
 * marks and lists to call the propagation, wraparound, carry and folding steps. Scalar and array
 * lists share the DDL pool, and link numbers are kept ascending along a list because they are
 * compared as positions. DSRSET puts the saved symbol kinds back at the end.
 */
#include "loops/scaldep.h"

#include <algorithm>
#include <vector>

#include "core/artb.h"
#include "flow/bbtab.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/readwords.h"
#include "core/repltk.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "flow/flowquery.h"
#include "loops/scalxfrm.h"

namespace zolt {

namespace {

// Serves as the limit when no definition follows, so it must stay above DDL_MAX for use links to
// compare below it.
constexpr int NO_NEXT_DEF = 99999;
constexpr int CD_WALK_MAX = 64;  // nesting of IF and WHERE constructs followed

// Entry kinds the symbol had before the loop made it carried.
std::int16_t savedKind[DSTB_MAX + 2] = {};

bool symOk(int s) { return s >= 1 && s <= SYM_MAX; }

// A view into EXPTAB, not a copy: elements 1 to n count, and a missing or empty expression gives
// null pointers with n = 0. It must not be kept while expressions are being added or changed.
struct Tokens {
    const std::int32_t* tok = nullptr;
    const std::int32_t* pnt = nullptr;
    int n = 0;
};

Tokens tokensOf(int expression) {
    Tokens t;
    if (expression < 1) return t;
    int start = 0, len = 0;
    EXPGET(expression, start, len);
    if (start < 1 || len < 1) return t;
    t.tok = &EXPTAB.TOK[start - 1];  // 1-based
    t.pnt = &EXPTAB.PNT[start - 1];
    t.n = len;
    return t;
}

// The controlling branch statement of a statement (0: none).
bool isBranch(int op) { return op == XTHEN || op == XELSIF || op == XELSE || op == XWHERE || op == XOTHRW; }

// Gives 0 as well when CD names an entry that is not one of the branch kinds, so callers treat
// such a statement as unconditional.
int controller(int e) {
    if (!xilSlot(e)) return 0;
    const int c = XIL.CD[e];
    return xilSlot(c) && isBranch(XIL.OPR[c]) ? c : 0;
}

int linkStatement(int link) { return ddlSlot(link) ? DDL.POINT[link] : 0; }

int firstStatement(std::int32_t head) { return linkStatement(head); }

// The conditional-definition walk over one definition and one use list:
// true when some use may see a value defined in an earlier iteration.
bool usedUncovered(std::int32_t defs, std::int32_t uses) {
    // Link numbers stand for textual order here. With definitions at links 3 and 7 and uses at 4
    // and 9, the first round has limit 7 and tests use 4; the second has no next definition and
    // tests both uses against the branch of definition 7.
    int d = defs;
    int b = controller(linkStatement(d));
    // Reaching an unconditional definition (b = 0) ends the walk with false, since the uses after
    // it see its value.
    for (int guard = 0; b != 0 && guard <= DDL_MAX; ++guard) {
        const int n = ddlSlot(d) ? DDL.NEXT[d] : 0;
        const int limit = n >= 1 ? n : NO_NEXT_DEF;
        for (int u = uses, g = 0; ddlSlot(u) && g <= DDL_MAX; u = DDL.NEXT[u], ++g) {
            if (u >= limit) continue;
            // A use outside the branch of the definition can run when the definition did not, and
            // then sees an older value.
            if (IFEQBR(linkStatement(u), b) != 1) return true;
        }
        if (limit == NO_NEXT_DEF) return false;
        const int ns = linkStatement(n);
        const int nc = controller(ns);
        // A definition in the THEN arm of an outermost construct followed by one in its ELSE arm
        // sets the value on either path, so later uses are covered.
        if (XIL.CD[b] == 0 && (XIL.OPR[b] == XTHEN || XIL.OPR[b] == XWHERE) && nc != 0 &&
            (XIL.OPR[nc] == XELSE || XIL.OPR[nc] == XOTHRW) && XIL.CD[nc] == b)
            return false;
        d = n;
        b = nc;
    }
    return false;
}

// The flow position of the value entering an iteration: the left successor
// of the loop header's own block (the body's first block, all of whose
// entries count), else the entry after the header.
int bodyStart(int first) {
    // A negative result names a block and a positive one a sequence position; GFDED2 is handed
    // either form.
    const int b = blockOfSeq(SEQ(first));
    if (b >= 1 && BBT.SEQED[b] == SEQ(first) && BBT.LSCSR[b] >= 1) return -b;
    return SEQ(first) + 1;
}

void makeCarried(int entry) {
    const int s = DSTB.BASE[entry];
    if (symOk(s)) SYM.Kd[s] = KCARRY;
}

// The two line numbers are stored before MESOUT so that they are in place when the message is
// given. The loop is always given up.
void issue166(int sym, int line1, int line2) {
    LPW.DEPLN1 = line1;
    LPW.DEPLN2 = line2;
    MESOUT(MSG_D, 166, " ", sym);
    RUN.GIVEUP = true;
}

int lineOfLink(int link) {
    const int e = linkStatement(link);
    return xilSlot(e) ? LIN(e) : 0;
}

// The lists of a dependence list head named by an operand of an
// expression, for DDRELK: nullptr when the operand has none.
std::int32_t* listOf(int tok, int pnt, int side) {
    // The result points into ARTB or DSTB itself, so that DDRELS can replace the list head through
    // it.
    if (tok == NVECC || tok == NARRCN) {
        if (pnt < 1 || pnt > ARTB.count || pnt > ARTB_MAX) return nullptr;
        return side == 1 ? &ARTB.LH[pnt] : &ARTB.RH[pnt];
    }
    int sym = 0;
    if (tok == NIDENT && pnt != 1) {
        sym = pnt;
    } else if (tok == NTEMP && pnt < 0 && -pnt <= TMPARR_MAX && TMPTAB.REFW[-pnt] == 2) {
        // A temporary of this form stands for the symbol in TMPTAB.POINT, and its links are kept
        // on that symbol's lists, provided its kind is KPRPSC.
        sym = TMPTAB.POINT[-pnt];
        if (!symOk(sym) || SYM.Kd[sym] != KPRPSC) return nullptr;
    }
    const int e = dsEntry(sym);
    if (e < 1) return nullptr;
    return side == 1 ? &DSTB.LHS[e] : &DSTB.RHS[e];
}

}  // namespace

// Appends a link for the entry in XIL.XILCUR, which must therefore be the statement being scanned.
// A new link takes the highest number so far and goes to the tail, which keeps the numbers
// ascending. A full pool gives the loop up with the list unchanged.
void DDLN(std::int32_t& head) {
    if (DDL.count + 1 > DDL_MAX) {
        MESOUT(MSG_T, 38, "DDLN", -1);
        RUN.GIVEUP = true;
        return;
    }
    const int link = ++DDL.count;
    DDL.POINT[link] = XIL.XILCUR;
    DDL.NEXT[link] = 0;
    if (!ddlSlot(head)) {
        head = link;
        return;
    }
    DDL.NEXT[DDLTAIL(head)] = link;
}

// Gives 0 for an empty list. The step counter stops the walk even if the links should form a ring.
int DDLTAIL(std::int32_t head) {
    int last = 0;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) last = l;
    return last;
}

// Compares statement sequence numbers rather than link numbers, so the link may come from a
// different list than head. A link to the same statement does not count as after.
int DDFAFT(std::int32_t head, int link) {
    if (!ddlSlot(link) || !xilSlot(DDL.POINT[link])) return 0;
    const int seq = SEQ(DDL.POINT[link]);
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g)
        if (xilSlot(DDL.POINT[l]) && SEQ(DDL.POINT[l]) > seq) return l;
    return 0;
}

// Removes one link to old, inserts one to fresh, or does both; 0 leaves out either half. A
// statement that appears several times in the list loses just its first link in a call, so callers
// call once for each operand.
void DDRELS(std::int32_t& head, int old, int fresh) {
    Trace trace{"DDRELS"};
    int freed = 0;
    if (old >= 1 && ddlSlot(head)) {
        int prev = 0;
        for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; prev = l, l = DDL.NEXT[l], ++g) {
            if (DDL.POINT[l] != old) continue;
            if (prev == 0)
                head = DDL.NEXT[l];
            else
                DDL.NEXT[prev] = DDL.NEXT[l];
            // Zero in both POINT and NEXT marks a link as free, which the search below relies on.
            DDL.POINT[l] = 0;
            DDL.NEXT[l] = 0;
            freed = l;
            break;
        }
    }
    if (fresh >= 1 && xilSlot(fresh)) {
        int link = freed;
        // The link just freed is preferred, then a free one from the pool; the pool grows only
        // when neither exists.
        for (int l = 1; link == 0 && l <= DDL.count; ++l)
            if (DDL.POINT[l] == 0 && DDL.NEXT[l] == 0 && l != head) link = l;
        if (link == 0) {
            if (DDL.count + 1 > DDL_MAX) {
                MESOUT(MSG_T, 41, "DDRELS-DDLSIZ", -1);
                RUN.GIVEUP = true;
                return;
            }
            link = ++DDL.count;
        }
        const int seq = SEQ(fresh);
        int prev = 0, at = ddlSlot(head) ? head : 0;
        // Stops at the first statement that lies later, so a further link to the same statement
        // goes behind those already there.
        for (int g = 0; ddlSlot(at) && g <= DDL_MAX; prev = at, at = DDL.NEXT[at], ++g)
            if (xilSlot(DDL.POINT[at]) && SEQ(DDL.POINT[at]) > seq) break;
        DDL.POINT[link] = fresh;
        DDL.NEXT[link] = ddlSlot(at) ? at : 0;
        if (prev == 0)
            head = link;
        else
            DDL.NEXT[prev] = link;
    }
    // Link numbers ascend along the list again: the statements keep their
    // order and the numbers are handed out in ascending order.
    std::vector<int> links, stmts;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) {
        links.push_back(l);
        stmts.push_back(DDL.POINT[l]);
    }
    if (std::is_sorted(links.begin(), links.end())) return;
    // Links 3, 9, 5 holding statements a, b, c become 3, 5, 9 still holding a, b, c. Without this,
    // usedUncovered would take link 9 for the later position.
    std::sort(links.begin(), links.end());
    for (std::size_t k = 0; k < links.size(); ++k) {
        DDL.POINT[links[k]] = stmts[k];
        DDL.NEXT[links[k]] = k + 1 < links.size() ? links[k + 1] : 0;
    }
    head = links.front();
}

// Makes one DDRELS call per operand that has a list, so a variable read twice in the expression
// has two links moved. Side 1 selects the definition lists, any other value the use lists.
void DDRELK(int expression, int old, int fresh, int side) {
    Trace trace{"DDRELK"};
    const Tokens t = tokensOf(expression);
    // The token string may move while lists are edited; copy it first.
    std::vector<std::int32_t> tok(t.tok ? t.tok + 1 : nullptr, t.tok ? t.tok + 1 + t.n : nullptr);
    std::vector<std::int32_t> pnt(t.pnt ? t.pnt + 1 : nullptr, t.pnt ? t.pnt + 1 + t.n : nullptr);
    for (std::size_t k = 0; k < tok.size(); ++k) {
        std::int32_t* head = listOf(tok[k], pnt[k], side);
        if (head) DDRELS(*head, old, fresh);
    }
}

// The replacement covers a whole statement, so one with several links in the list is handed to
// REPLTK again for each.
void DDRETK(int head, int oldKind, int oldPointer, int newKind, int newPointer) {
    Trace trace{"DDRETK"};
    for (int l = head, g = 0; l >= 1 && l <= DDL.count && l <= DDL_MAX && g <= DDL_MAX; l = DDL.NEXT[l], ++g)
        if (xilSlot(DDL.POINT[l])) REPLTK(DDL.POINT[l], oldKind, oldPointer, newKind, newPointer);
}

// Looks for a store to the given operand and returns 1 at the first. A positive statement starts
// the search after it, otherwise it starts at LRANGE.BEFORE; a negative one also includes the
// current entry, which is skipped otherwise. A negative kind leaves out stores through
// temporaries.
int FDSTOR(int statement, int kind, int value) {
    const int k = kind < 0 ? -kind : kind;
    const int last = LRANGE.END;
    int e = 0;
    if (statement >= 1)
        e = xilSlot(statement) ? XIL.NXT[statement] : 0;
    else
        e = LRANGE.BEFORE;
    for (int g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const bool skip = statement >= 0 && e == XIL.XILCUR;
        const int op = XIL.OPR[e];
        if (!skip && (op == XASSGN || op == XVASGN)) {
            const Tokens t = tokensOf(XIL.P1[e]);
            if (t.n >= 1) {
                const int tk = t.tok[1], pt = t.pnt[1];
                if (tk == k && pt == value) return 1;
                if (k == NIDENT) {
                    // When a symbol is sought, a store to an array entry whose PT is that symbol
                    // counts as a store to it.
                    if ((tk == NVECC || tk == NARRCN) && pt >= 1 && pt <= ARTB.count && pt <= ARTB_MAX &&
                        ARTB.PT[pt] == value)
                        return 1;
                    if (kind >= 0 && tk == NTEMP && pt < 0 && -pt <= TMPARR_MAX && TMPTAB.POINT[-pt] == value)
                        return 1;
                }
            }
        }
        // Tested after the entry has been examined, so LRANGE.END itself is included.
        if (e == last) break;
    }
    return 0;
}

// Tells whether a runs under branch b by climbing the controllers from a. No branch, or a equal to
// b, gives 1; running out of controllers or climbing past CD_WALK_MAX gives 0, which usedUncovered
// takes as not covered.
int IFEQBR(int a, int b) {
    if (b == 0 || a == b) return 1;
    if (a < 1 || !xilSlot(a)) return 0;
    int c = a;
    for (int g = 0; g <= CD_WALK_MAX; ++g) {
        const int p = controller(c);
        if (p == 0) return 0;
        if (p == b) {
            // An ELSE entry is itself controlled by its THEN. A statement in the ELSE arm
            // therefore reaches b through that ELSE, and belongs to the opposite arm.
            const int op = XIL.OPR[c];
            return op == XELSE || op == XELSIF || op == XOTHRW ? 0 : 1;
        }
        c = p;
    }
    return 0;
}

// Gives 3 as soon as one token is of the listed forms, else 1, also for an empty string.
int GFACHK(int count, const std::int32_t* tokens, const std::int32_t* pointers) {
    for (int k = 1; k <= count; ++k) {
        const int t = tokens[k];
        if (t == NVECC || t == 314 || (t == NTEMP && pointers[k] < 0)) return 3;
    }
    return 1;
}

void DSADD(int expression, int definition) {
    if (expression < 1) return;
    const Tokens t = tokensOf(expression);
    if (t.n < 1) return;
    if (definition == 1) {
        const int last = t.tok[t.n];
        if ((last >= 33 && last <= 138) || (last >= 400 && last <= 460) || last == 186 || last == 199) {
            MESOUT(MSG_T, 104, " ", t.pnt[t.n]);
            return;
        }
    }
    const int L = DOTB.DOCUR;
    const int index = doSlot(L) ? DO(INDX, L) : 0;
    const bool equivCheck = OPT.DEPCHK && OPT.EQVCHK;
    for (int k = 1; k <= t.n; ++k) {
        if (t.tok[k] != NIDENT) continue;
        if (k < t.n && t.tok[k + 1] == NLPRN) continue;
        const int s = t.pnt[k];
        if (!symOk(s) || SYM.Kd[s] == KARRAY) continue;
        // The first token of a left side is the variable stored into; further scalars there, as in
        // a subscript, are uses.
        const bool defined = definition == 1 && k == 1;
        // Without an equivalence to check, the symbol's own mark finds
        // its entry; otherwise every entry is checked in order.
        const bool scan = equivCheck && SYM.Equv[s] >= 1;
        int entry = scan ? 0 : dsEntry(s);
        for (int e = 1; scan && e <= DSTB.NUMB; ++e) {
            if (DSTB.BASE[e] == s) {
                entry = e;
                break;
            }
            const int o = DSTB.BASE[e];
            if (!equivCheck || SYM.Equv[s] < 1 || !symOk(o) || SYM.Equv[o] != SYM.Equv[s]) continue;
            // Names sharing storage do not conflict while both are merely read, so a use is
            // checked against entries that already have a definition.
            if (!defined && !ddlSlot(DSTB.LHS[e])) continue;
            if (defined) {
                const int other = ddlSlot(DSTB.RHS[e]) ? DSTB.RHS[e] : DSTB.LHS[e];
                issue166(s, XIL.CURLIN, lineOfLink(other));
            } else {
                issue166(s, lineOfLink(DSTB.LHS[e]), XIL.CURLIN);
            }
            return;
        }
        if (entry == 0) {
            // The loop index may have no entry of its own, so sharing storage with it is checked
            // separately when a symbol is first entered.
            if (equivCheck && SYM.Equv[s] >= 1 && symOk(index) && index != s && SYM.Equv[index] == SYM.Equv[s]) {
                issue166(s, XIL.CURLIN, XIL.CURLIN);
                return;
            }
            if (DSTB.NUMB + 1 > DSTB_MAX) {
                MESOUT(MSG_T, 38, "DSADD", -1);
                RUN.GIVEUP = true;
                return;
            }
            entry = ++DSTB.NUMB;
            DSTB.BASE[entry] = s;
            DSTB.LHS[entry] = DSTB.RHS[entry] = DSTB.FLG[entry] = 0;
            DSTB.Dsent[s] = static_cast<std::int16_t>(entry);
            // Taken before makeCarried can change the kind; DSRSET restores it from the same entry
            // number.
            savedKind[entry] = SYM.Kd[s];
            if (symBit(2, s, BS2PNTRD)) {
                MESOUT(MSG_T, 268, " ", s);
                return;
            }
        }
        if (defined) {
            if (s == index) {
                MESOUT(MSG_T, 299, " ", s);
                return;
            }
            // A use already listed when the first definition arrives reads the value of the
            // previous iteration, so the symbol is carried.
            if (ddlSlot(DSTB.RHS[entry]) && !ddlSlot(DSTB.LHS[entry]) && SYM.Kd[s] != KARRAY) makeCarried(entry);
            DDLN(DSTB.LHS[entry]);
        } else {
            DDLN(DSTB.RHS[entry]);
        }
        if (RUN.GIVEUP) return;
    }
}

// Builds the lists in one pass over the body, then decides which defined scalars are carried,
// through flow queries when available and by the list walk otherwise. The line counter is moved
// along for messages and put back afterwards.
void DSBLD() {
    Trace trace{"DSBLD "};
    const int L = DOTB.DOCUR;
    const int first = LRANGE.BEFORE, last = LRANGE.END;
    if (!doSlot(L) || !xilSlot(first)) return;
    const int savedLine = SRC.LINCNT;
    int e = XIL.NXT[first];
    for (int g = 0; xilSlot(e) && e != last && g <= XILT_MAX; ++g) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        SRC.LINCNT = LIN(e);
        if (op == XASSGN || op == XVASGN) {
            // The right side goes first: for S = S + X the use of S is then listed before its
            // definition, and DSADD marks S carried.
            DSADD(p2, 0);
            if (!RUN.GIVEUP) DSADD(p1, 1);
        } else if (op == XTHEN || op == XELSIF || op == XWHERE) {
            DSADD(p1, 0);
        } else if (op == XCALL) {
            DSADD(p2, 0);
        } else if (op == XBGNVB && p1 != L) {
            DSADD(p2, 0);
        }
        if (RUN.GIVEUP) break;
        e = nxt;
    }
    SRC.LINCNT = savedLine;

    bool paramsReset = false;
    if (!RUN.GIVEUP && !BITTST(DO(DOBIT5, L), DOBIT5_EXPANSION)) {
        const bool flowRoute = !LPW.TRIAL2 && !LPW.FUSTRY && OPT.FLOWDEPTEST && FLW.BBCNT > 0 && xilSlot(last);
        for (int d = 1; d <= DSTB.NUMB; ++d) {
            if (!ddlSlot(DSTB.LHS[d])) continue;
            const int s = DSTB.BASE[d];
            if (!symOk(s)) continue;
            // The length and stride are taken as fixed for the whole loop, so a body that defines
            // a symbol named in them is given up.
            if (sotbNamesSymbol(DO(VL, L), s) || sotbNamesSymbol(DO(STR, L), s)) {
                messageAt(linkStatement(DSTB.LHS[d]), MSG_T, 164, " ", s);
                RUN.GIVEUP = true;
                paramsReset = true;
                break;
            }
            if (SYM.Kd[s] == KCARRY) continue;
            if (flowRoute) {
                BITSET(DSTB.FLG[d], DSF_FLOW_ROUTE);
                // Set again for each symbol, because stopResult is read back after the query.
                DQW.stopSeq = SEQ(last);
                DQW.stopResult = 1;
                const bool dead = GFDED2(1, s, bodyStart(first));
                if (!dead) {
                    // For a value not dead at the body's start, a non-zero stopResult makes a
                    // symbol with uses carried, while zero just sets DSF_CONDITIONAL.
                    if (DQW.stopResult != 0) {
                        if (ddlSlot(DSTB.RHS[d])) makeCarried(d);
                    } else {
                        BITSET(DSTB.FLG[d], DSF_CONDITIONAL);
                    }
                }
                continue;
            }
            if (usedUncovered(DSTB.LHS[d], DSTB.RHS[d])) makeCarried(d);
        }
    }
    if (!paramsReset && !RUN.GIVEUP) {
        if (LPW.FUSTRY) DSFUSE();
        if (!RUN.GIVEUP && OPT.OPTLEVEL >= 3) DSPEEL();
    }
    // Later flow queries must not inherit this loop's stopping position.
    DQW.stopSeq = 0;
    if (OPT.DBGDMP && OPT.DUMP_SPARE) {
        DSDUMP();
        DDDUMP();
    }
}

// Puts array entries with VD 0 through the same walk as scalars. Both a definition and a use are
// needed, and entries already AK_BOTH are passed over.
void DSARCNCD() {
    const int L = DOTB.DOCUR;
    if (doSlot(L) && BITTST(DO(DOBIT5, L), DOBIT5_EXPANSION)) return;
    for (int a = 1; a <= ARTB.count && a <= ARTB_MAX; ++a) {
        if (ARTB.VD[a] != 0 || !ddlSlot(ARTB.LH[a]) || !ddlSlot(ARTB.RH[a]) || ARTB.KD[a] == AK_BOTH) continue;
        if (usedUncovered(ARTB.LH[a], ARTB.RH[a])) ARTB.KD[a] = AK_BOTH;
    }
}

void DSANLZ() {
    Trace trace{"DSANLZ"};
    const int L = DOTB.DOCUR;
    // Runs before the propagation below: a promoted entry found carried becomes AK_BOTH here, so
    // it goes to DSCARY instead of DSPROP.
    DSARCNCD();
    const bool flow = OPT.FLOWDEPTEST && FLW.BBCNT > 0;
    for (int d = 1; d <= DSTB.NUMB && !RUN.GIVEUP; ++d) {
        const int s = DSTB.BASE[d];
        if (!symOk(s) || SYM.Kd[s] != KPRPSC) continue;
        if (flow)
            DSPRPF(d);
        else
            DSPROP(NIDENT, s, DSTB.LHS[d], DSTB.RHS[d], SYM.Ptkd[s]);
    }
    for (int a = 1; a <= ARTB.count && a <= ARTB_MAX && !RUN.GIVEUP; ++a)
        if (ARTB.KD[a] == AK_PROMOTED) DSPROP(NARRCN, a, ARTB.LH[a], ARTB.RH[a], ARTB.SP[a]);
    if (OPT.DBGDMP && OPT.DUMPX_X) VCXDMP("DSPROP");
    if (RUN.GIVEUP) return;
    if (OPT.WRAPAROUND && !OPT.SPARSEDIR) DSWRAP();
    for (int d = 1; d <= DSTB.NUMB && !RUN.GIVEUP; ++d) {
        const int s = DSTB.BASE[d];
        if (symOk(s) && SYM.Kd[s] == KCARRY) {
            DSCARY(NIDENT, s, DSTB.LHS[d], DSTB.RHS[d]);
        } else if (s < 0 && ddlSlot(DSTB.LHS[d]) && ddlSlot(DSTB.RHS[d]) &&
                   firstStatement(DSTB.LHS[d]) == firstStatement(DSTB.RHS[d])) {
            // A negative BASE is a temporary, passed on as a positive number. It counts as carried
            // when its first definition and first use are in the same statement.
            DSCARY(NTEMP, -s, DSTB.LHS[d], DSTB.RHS[d]);
        }
    }
    for (int a = 1; a <= ARTB.count && a <= ARTB_MAX && !RUN.GIVEUP; ++a)
        if (ARTB.KD[a] == AK_BOTH) DSCARY(NARRCN, a, ARTB.LH[a], ARTB.RH[a]);
    if (OPT.DBGDMP && OPT.DUMPX_Y) VCXDMP("DSCARY");
    if (RUN.GIVEUP) return;
    // Folding comes last, after propagation and carry handling have finished without giving the
    // loop up.
    if (!LPW.NOFOLD && OPT.FOLDPROMOTED && !(doSlot(L) && BITTST(DO(DOBIT5, L), DOBIT5_EXPANSION))) DSFOLD();
}

// Must run before DSTB is filled for another loop, since savedKind is indexed by entry number.
// Clearing Dsent keeps a later lookup from finding an entry of this loop.
void DSRSET() {
    for (int d = 1; d <= DSTB.NUMB && d <= DSTB_MAX; ++d) {
        const int s = DSTB.BASE[d];
        if (!symOk(s)) continue;
        // Symbols whose kind is no longer KCARRY keep what they have now.
        if (SYM.Kd[s] == KCARRY) SYM.Kd[s] = savedKind[d];
        DSTB.Dsent[s] = 0;
    }
    dropScalarDepCounts();
}

}  // namespace zolt
