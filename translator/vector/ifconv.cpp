/*
 * Turns the branches in the working copy of a loop body into nested IF constructs and flattens
 * nested masks. IFTHEN splits ELSE IF chains, collects the branches, refuses those that leave the
 * loop or go backward, pairs the forward jumps with their labels, and falls back to guards on the
 * statements. It then relinks the conditions and tries to lift an invariant IF around the block.
 * WHRONE cuts nested WHERE constructs into a sequence of single ones, and CHKWHS makes an IF of a
 * WHERE whose mask has no array operand. Trouble ends in a message, in RUN.GIVEUP, or both.
 */
#include "parser/stmtexpr.h"
#include "vector/ifconv.h"

#include <cstdlib>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/types.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/typexp.h"
#include "flow/ifguard.h"
#include "flow/labels.h"
#include "loops/lixaft.h"
#include "loops/scaldep.h"
#include "loops/condlink.h"
#include "vector/codegen.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_COMPLEX = 38;
constexpr int MSG_INTERNAL = 41;
constexpr int MSG_OVERLAP = 45;
constexpr int MSG_BACKWARD = 82;
constexpr int MSG_OUT_OF_LOOP = 84;
constexpr int MSG_BRANCHING = 128;

// This and nextOf give 0 for an invalid slot, so links can be followed without a test before each
// step.
int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }

struct Branch {
    int entry = 0, op = 0, p1 = 0, p2 = 0;
};

// A forward XIFGO waiting for its label. structured keeps these as a stack, with the innermost
// jump on top.
struct Pending {
    int target = 0;  // label the branch goes to
    int ifBranch = 0;  // the IF branch it stands in
    int entry = 0;   // the XIFGO
    int elseGoto = 0;  // the unconditional GOTO of an ELSE pattern
};

bool inBranchList(int op) {
    switch (op) {
        case XLEAVE: case XELSIF: case XSTOP: case XRETRN: case XENDIF: case XELSE: case XTHEN: case XIFGO:
        case XLABEL: case XGOTO:
            return true;
        default:
            return false;
    }
}

// The complementary relational operator.
constexpr int complement(int op) {
    // The default serves NNE, the relational operator without a case of its own.
    switch (op) {
        case NLT: return NGE;
        case NGE: return NLT;
        case NLE: return NGT;
        case NGT: return NLE;
        case NEQ: return NNE;
        default: return NEQ;
    }
}

// The condition of expression id negated, as a new expression.
int negated(int id) {
    // Works on the last token, which is the outermost operator in postfix order: A B NLT becomes A
    // B NGE, X NNOT becomes X, and a plain X becomes X NNOT. An empty expression gives 0, which
    // the caller treats as a failure.
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return 0;
    // The strings start at element 1, and the spare room takes an NNOT added at the end.
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 3), pnt(static_cast<std::size_t>(len) + 3);
    int n = 0;
    EXPOUT(id, tok.data(), pnt.data(), n);
    const int last = tok[static_cast<std::size_t>(n)];
    if (last >= NLT && last <= NGE) {
        tok[static_cast<std::size_t>(n)] = complement(last);
    } else if (last == NNOT && n > 1) {
        --n;
    } else {
        ++n;
        tok[static_cast<std::size_t>(n)] = NNOT;
        pnt[static_cast<std::size_t>(n)] = 0;
    }
    return EXPADD(n, tok.data(), pnt.data());
}

// ELSE IF chains become nested IF constructs.
void expandElseIf() {
    // Each ELSE IF becomes an ELSE with an IF inside it, and each such IF needs an ENDIF of its
    // own. A construct with two ELSE IF parts gets two more XENDIF entries in front of its old
    // one.
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && e != VCW.VBEND && guard <= XILT_MAX;
         e = nextOf(e), ++guard) {
        if (opOf(e) != XELSIF) continue;
        int made = 0, rewritten = 1;
        XILBEF(e, XELSE, 0, 0, 0, XIL.CD[e], made);
        XIL.OPR[e] = XTHEN;
        // Counts the IFs opened inside the branch being rewritten. An XELSIF at depth 0 belongs to
        // this chain, and the XENDIF that takes the depth to -1 closes it. Rewritten parts are not
        // counted, as they have no XENDIF yet.
        int depth = 0;
        for (int f = nextOf(e), g = 0; xilSlot(f) && f != VCW.VBEND && g <= XILT_MAX; f = nextOf(f), ++g) {
            const int op = opOf(f);
            if (op == XTHEN) {
                ++depth;
            } else if (op == XELSIF && depth == 0) {
                XILBEF(f, XELSE, 0, 0, 0, XIL.CD[f], made);
                XIL.OPR[f] = XTHEN;
                ++rewritten;
            } else if (op == XENDIF && --depth < 0) {
                for (int k = 0; k < rewritten; ++k) XILBEF(f, XENDIF, 0, 0, 0, XIL.CD[f], made);
                break;
            }
        }
    }
}

// Collection of the branch list; false when IFTHEN ends here.
bool collect(std::vector<Branch>& list, int& wheres) {
    const int L = DOTB.DOCUR;
    int cycleLabel = 0;
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        int op = opOf(e);
        if (op == XCYCLE) {
            // A CYCLE with no loop number, or with that of the current loop, is converted; one for
            // another loop leaves this body and is refused.
            if (XIL.P1[e] != 0 && XIL.P1[e] != L) {
                AtEntry at{e};
                MESOUT(MSG_T, MSG_OUT_OF_LOOP, " ", 0);
                return false;
            }
            // All CYCLEs share one label, made at the first of them and placed before VBEND, so
            // each becomes a forward jump to the end of the body.
            if (cycleLabel == 0) {
                cycleLabel = FRESHLB();
                int made = 0;
                if (cycleLabel != 0) XILBEF(VCW.VBEND, XLABEL, cycleLabel, 0, 0, 0, made);
                if (cycleLabel == 0 || made == 0) {
                    AtEntry at{e};
                    MESOUT(MSG_T, MSG_BRANCHING, " ", 0);
                    return false;
                }
            }
            XILMOD(e, XGOTO, cycleLabel, 0, 0, XIL.CD[e]);
            op = XGOTO;
        }
        if (op == XCASE || op == XCGOTO || op == XAGOTO) {
            // Branches not converted here: the loop stays.
            AtEntry at{e};
            MESOUT(MSG_T, MSG_BRANCHING, " ", 0);
            return false;
        }
        if (inBranchList(op)) {
            if (static_cast<int>(list.size()) >= IFTH_BRANCHES) {
                AtEntry at{VCW.MARK};
                MESOUT(MSG_T, MSG_OVERLAP, "IFTH", 0);
                return false;
            }
            // P1 and P2 are read after the rewriting above, so a CYCLE is listed as a GOTO with
            // its new label.
            list.push_back({e, op, XIL.P1[e], XIL.P2[e]});
        } else if (op == XWHERE) {
            ++wheres;
        }
        if (e == VCW.COPYND) break;
    }
    return true;
}

// Branches out of the body and backward branches; false when found.
bool checked(const std::vector<Branch>& list) {
    // The list is in the order of the entries, so a label at a smaller position than its branch
    // means a jump backward. A label that is not in the list lies outside the body.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Branch& b = list[k];
        int message = 0;
        if (b.op == XGOTO || b.op == XIFGO) {
            // A GOTO holds its label in P1; an XIFGO has its condition there and the label in P2.
            const int label = b.op == XGOTO ? b.p1 : b.p2;
            int where = -1;
            for (std::size_t j = 0; j < list.size() && where < 0; ++j)
                if (list[j].op == XLABEL && list[j].p1 == label) where = static_cast<int>(j);
            if (where < 0)
                message = MSG_OUT_OF_LOOP;
            else if (where < static_cast<int>(k))
                message = MSG_BACKWARD;
        } else if (b.op == XLEAVE || b.op == XRETRN || b.op == XSTOP) {
            message = MSG_OUT_OF_LOOP;
        }
        if (message != 0) {
            AtEntry at{b.entry};
            MESOUT(MSG_T, message, " ", 0);
            return false;
        }
    }
    return true;
}

// Failed still leaves the general conversion to be tried, while GiveUp makes IFTHEN set
// RUN.GIVEUP.
enum class Outcome { Done, Failed, GiveUp };

// The structured conversion of the forward branches.
Outcome structured(const std::vector<Branch>& list) {
    // IF (c) GOTO 10, A, label 10 becomes IF (.NOT. c) THEN, A, ENDIF. IF (c) GOTO 10, A, GOTO 20,
    // label 10, B, label 20 becomes IF (.NOT. c) THEN, A, ELSE, B, ENDIF. Jumps have to nest like
    // constructs; where they overlap the result is Failed, with the pairs resolved so far already
    // rewritten.
    const int L = DOTB.DOCUR;
    // Holds the XTHEN or XELSE that opened the current branch of each level; level 1 is the body
    // outside any IF and holds 0.
    int ifs[IFTH_LEVELS + 1] = {};
    int level = 1;
    std::vector<Pending> pending;
    int skipLabel = 0;
    auto tooComplex = [](int at) {
        AtEntry here{at};
        MESOUT(MSG_T, MSG_TOO_COMPLEX, "IFTHEN", 0);
        return Outcome::GiveUp;
    };
    for (const Branch& b : list) {
        const int e = b.entry;
        switch (b.op) {
            case XTHEN:
                if (level >= IFTH_LEVELS) return tooComplex(e);
                ifs[++level] = e;
                break;
            case XELSE:
                // The ELSE part replaces the THEN part at its level, so a jump from one into the
                // other is noticed as changing branches.
                ifs[level] = e;
                break;
            case XENDIF:
                if (level <= 1) return Outcome::Failed;
                --level;
                break;
            case XELSIF:
                return Outcome::Failed;
            case XIFGO:
                if (static_cast<int>(pending.size()) >= IFTH_PENDING) return tooComplex(e);
                pending.push_back({b.p2, ifs[level], e, 0});
                break;
            case XGOTO: {
                const int after = XIL.NXT[e];
                if (!xilSlot(after)) {
                    AtEntry at{e};
                    MESOUT(MSG_T, MSG_INTERNAL, "IFTHEN", 0);
                    return Outcome::GiveUp;
                }
                if (pending.empty()) return Outcome::Failed;
                // A GOTO is accepted when it directly precedes the label of the innermost waiting
                // jump, in the same branch. It then parts THEN from ELSE; a jump can have one such
                // GOTO.
                Pending& top = pending.back();
                if (top.elseGoto != 0 || top.ifBranch != ifs[level] || opOf(after) != XLABEL ||
                    XIL.P1[after] != top.target)
                    return Outcome::Failed;
                // An outer jump to the same label would land at the start of the ELSE part, which
                // no construct can express.
                for (std::size_t j = 0; j + 1 < pending.size(); ++j)
                    if (pending[j].target == top.target) return Outcome::Failed;
                top.elseGoto = e;
                // The jump now waits for the end of the ELSE part. Its old label is the very next
                // entry and is remembered so that the XLABEL case passes over it.
                top.target = b.p1;
                skipLabel = after;
                break;
            }
            case XLABEL: {
                if (e == skipLabel) break;
                const int label = b.p1;
                // Counts the jumps to this label on top of the stack. One further down means
                // overlap: with 10 and then 20 waiting, label 10 counts none on top, finds its
                // jump below 20 and fails.
                std::size_t count = 0;
                while (count < pending.size() && pending[pending.size() - 1 - count].target == label) ++count;
                for (std::size_t j = 0; j + count < pending.size(); ++j)
                    if (pending[j].target == label) return Outcome::Failed;
                // A construct cannot begin in one branch and end in another, so each jump must
                // have started in the branch the label stands in.
                for (std::size_t j = 0; j < count; ++j)
                    if (pending[pending.size() - 1 - j].ifBranch != ifs[level]) return Outcome::Failed;
                for (std::size_t j = 0; j < count; ++j) {
                    const Pending p = pending.back();
                    pending.pop_back();
                    // A jump to the entry right behind it skips nothing, so it is dropped instead
                    // of becoming an empty IF.
                    if (XIL.NXT[p.entry] == e) {
                        XILDEL(p.entry);
                        BITSET(DO(DOBITS, L), DOBITS_BRACKET);
                        continue;
                    }
                    const int condition = negated(XIL.P1[p.entry]);
                    if (condition < 1) return Outcome::GiveUp;
                    XILMOD(p.entry, XTHEN, condition, 0, 0, XIL.CD[p.entry]);
                    int made = 0;
                    // One XENDIF for each jump goes in front of the label, so several jumps to one
                    // label close as nested IFs.
                    XILBEF(e, XENDIF, 0, 0, 0, XIL.CD[e], made);
                    if (p.elseGoto != 0) {
                        // Read before the XELSE is made: the entry behind the GOTO is the label
                        // where the ELSE part began, and it is not needed once the jump is gone.
                        const int oldLabel = XIL.NXT[p.elseGoto];
                        XILMOD(p.elseGoto, XELSE, 0, 0, 0, XIL.CD[p.elseGoto]);
                        if (opOf(oldLabel) == XLABEL) XILDEL(oldLabel);
                    }
                }
                // The jumps to this label are resolved; a label nothing waited for is removed here
                // too.
                XILDEL(e);
                break;
            }
            default:
                break;
        }
    }
    // A jump still waiting never met its label in a usable place.
    return pending.empty() ? Outcome::Done : Outcome::Failed;
}

// The general conversion of what is left: guards on the statements.
void generalConversion() {
    // The range words are narrowed to the body for RGOTOS and put back before RUN.GIVEUP is
    // tested, so a failure leaves them as they were.
    const int first = XIL.XRNGFS, end = XIL.XRNGND;
    XIL.XRNGFS = VCW.MARK;
    XIL.XRNGND = VCW.VBEND;
    RGOTOS();
    XIL.XRNGFS = first;
    XIL.XRNGND = end;
    if (RUN.GIVEUP) return;
    FOLDTP(2, 2);
}

// Step 5: the condition links; the first construct met.
int linkConditions() {
    // Rebuilds two links for each construct: CD leads to the branch an entry stands in, 0 outside,
    // and P2 leads from the opening entry through the ELSE parts to the end.
    int stack[IFTH_LEVELS + 1] = {};
    int level = 1;
    int first = 0;
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        // Set before the stack changes, so a THEN gets the condition around it, while an ELSE or
        // an end gets the branch it closes.
        XIL.CD[e] = stack[level];
        if (op == XTHEN || op == XWHERE) {
            if (level >= IFTH_LEVELS) {
                AtEntry at{e};
                MESOUT(MSG_T, MSG_OVERLAP, "IFTH", 0);
                return 0;
            }
            // Kept as the candidate for hoistInvariant, which needs the construct that opens the
            // body.
            if (first == 0) first = e;
            stack[++level] = e;
        } else if (op == XELSE || op == XOTHRW || op == XELSIF) {
            if (xilSlot(stack[level])) XIL.P2[stack[level]] = e;
            stack[level] = e;
        } else if (op == XENDIF || op == XENDWH) {
            if (xilSlot(stack[level])) XIL.P2[stack[level]] = e;
            if (level > 1) --level;
        }
        if (e == VCW.COPYND) break;
    }
    return first;
}

// Step 6: an IF with an invariant condition around the whole body goes
// around the vector block.
void hoistInvariant(int head) {
    const int L = DOTB.DOCUR;
    // The IF must directly follow MARK, and its P2 must lead straight to an XENDIF, so a construct
    // with an ELSE part is left where it is.
    if (!xilSlot(head) || XIL.OPR[head] != XTHEN || XIL.NXT[VCW.MARK] != head) return;
    const int end = XIL.P2[head];
    if (opOf(end) != XENDIF) return;
    // Behind the XENDIF just closing entries may follow; any other statement would run whatever
    // the condition and could not go inside the IF.
    for (int e = nextOf(end); e != VCW.COPYND; e = nextOf(e)) {
        if (!xilSlot(e) || (XIL.OPR[e] != XENDVB && XIL.OPR[e] != XENDTR)) return;
    }
    // The index keeps its final value whatever the condition: only a loop
    // whose index is dead afterwards is bracketed this way.
    if (!LIXAFT(L)) return;
    int start = 0, len = 0;
    EXPGET(XIL.P1[head], start, len);
    // VCINVR counts its tokens from 1, hence the pointers one before the start. Class 0 leaves out
    // the type check.
    if (len < 1 || VCINVR(len, &EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], 0, DO(INDX, L)) != 0) return;
    XILMOV(head, VCW.COPYST);
    XILMOV(end, VCW.VBEND);
    // MARK and VBEND now stand inside the IF, so their CD names head, while head itself depends on
    // nothing.
    XIL.CD[head] = 0;
    XIL.CD[end] = head;
    XIL.CD[VCW.MARK] = head;
    XIL.CD[VCW.VBEND] = head;
    XIL.P3[end] = L;
    VCW.AFTER = end;
    WHRSET(VCW.MARK, XIL.NXT[VCW.VBEND], 0);
}

// Operands that differ from element to element; one of them in a mask is enough for CHKWHS to keep
// the WHERE.
bool arrayOperand(int t, int p) {
    return (t == NIDENT && p == 1) || t == NVECC || t == NARRCN || (t == NTEMP && p < 0);
}

}  // namespace

void IFTHEN() {
    Trace trace{"IFTHEN"};
    if (!xilSlot(VCW.MARK) || !xilSlot(VCW.VBEND)) return;
    expandElseIf();
    std::vector<Branch> list;
    int wheres = 0;
    if (!collect(list, wheres)) return;
    // With no branch and no WHERE there are no constructs to link.
    if (list.empty() && wheres == 0) return;
    if (!list.empty()) {
        if (!checked(list)) return;
        const Outcome o = structured(list);
        if (o == Outcome::GiveUp) {
            RUN.GIVEUP = true;
            return;
        }
        if (o == Outcome::Failed) {
            if (!OPT.BRANCHMASKS) {
                AtEntry at{XIL.NXT[VCW.MARK]};
                MESOUT(MSG_T, MSG_BRANCHING, " ", 0);
                return;
            }
            // Takes over what structured left, including the pairs it had already turned into IFs.
            generalConversion();
            if (RUN.GIVEUP) return;
        }
    }
    // Has to follow the conversions, since CD and P2 are derived from the constructs as they stand
    // now.
    const int first = linkConditions();
    if (RUN.GIVEUP) return;
    hoistInvariant(first);
}

// Returns 0 when the expression keeps its value throughout the loop and -1 otherwise. Tokens are
// counted from 1, index is the symbol of the loop index, and a cls above 0 asks for that basic
// type as well.
int VCINVR(int n, const std::int32_t* tokens, const std::int32_t* pointers, int cls, int index) {
    Trace trace{"VCINVR"};
    if (cls > 0) {
        const int type = TYPEXP(n, tokens, pointers);
        if (type < 1 || BASTYP(type) != cls) return -1;
    }
    // Assignments are searched over the working copy.
    const int before = LRANGE.BEFORE, end = LRANGE.END;
    LRANGE.BEFORE = VCW.MARK;
    LRANGE.END = VCW.COPYND;
    // Puts the search range back on each way out, including the early returns in the token loop.
    struct Restore {
        int before, end;
        ~Restore() {
            LRANGE.BEFORE = before;
            LRANGE.END = end;
        }
    } restore{before, end};
    for (int k = 1; k <= n; ++k) {
        const int t = tokens[k], p = pointers[k];
        if (t == NIDENT && (p == index || p == 1)) return -1;
        if (isLoopIndexToken(t) || t == TK_FUNCREF) return -1;
        // A result other than 0 is taken as an assignment to the symbol somewhere in the searched
        // range.
        if (t == NIDENT && FDSTOR(-1, NIDENT, p) != 0) return -1;
        if (t == NVECC || t == NARRCN || (t == NTEMP && p < 0)) return -1;
    }
    return 0;
}

// WHERE m with A, an inner WHERE n with B, and then C becomes three single constructs: m over A,
// the mask from WHRTMP over B, and m's mask reopened over C. The stack holds the open WHERE or
// ELSEWHERE of each level, so that it can be opened again.
void WHRONE(int) {
    Trace trace{"WHRONE"};
    // Only levels 1..depth are read, each written when it was reached.
    int stack[WHRONE_DEPTH + 1];
    int depth = 0;
    bool seen = false;
    const bool f90 = fortran90Output();
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && e != VCW.COPYND && !RUN.GIVEUP && guard <= XILT_MAX;
         ++guard) {
        int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XWHERE) {
            seen = true;
            if (depth > 0) {
                if (XIL.P1[e] != XIL.P3[e]) XIL.P3[e] = 0;
                const int t = WHRTMP(e);
                if (t == 0 || RUN.GIVEUP) {
                    RUN.GIVEUP = true;
                    return;
                }
                int close = 0;
                // Ends the enclosing WHERE right before the inner one, which from here on stands
                // alone.
                XILBEF(e, XENDWH, 0, 0, 0, XIL.CD[e], close);
                const int mid = XIL.P2[e];
                if (opOf(mid) == XOTHRW) {
                    // The ELSEWHERE part's mask: .NOT. t, set where the
                    // enclosing mask holds and .FALSE. elsewhere.
                    const int u = TMPENT(TMP_ARRAY_CLASS, TLOGIC, 0);
                    if (u < 1 || RUN.GIVEUP) {
                        RUN.GIVEUP = true;
                        return;
                    }
                    int tstart = 0, tlen = 0;
                    EXPGET(t, tstart, tlen);
                    // The new temporary gets the order of t, so that both are subscripted alike in
                    // nest mode.
                    if ((VCW.WHLNST || ORDT.NESTPASS) && tlen == 1 && EXPTAB.PNT[tstart] < 0)
                        TMPTAB.ORDER[u] = TMPTAB.ORDER[-EXPTAB.PNT[tstart]];
                    const std::int32_t ut[2] = {0, NTEMP}, up[2] = {0, -u};
                    const int uexpr = EXPADD(1, ut, up);
                    const std::int32_t nt[3] = {0, NTEMP, NNOT};
                    const std::int32_t np[3] = {0, tlen == 1 ? EXPTAB.PNT[tstart] : 0, 0};
                    const int notT = tlen == 1 ? EXPADD(2, nt, np) : 0;
                    if (uexpr < 1 || notT < 1) {
                        RUN.GIVEUP = true;
                        return;
                    }
                    int made = 0;
                    // Placed before close, the assignment runs under the enclosing mask. With that
                    // mask T, T, F and t as T, F, F, the result is F, T, F; a bare .NOT. t would
                    // give F, T, T and let in an element the outer WHERE excludes.
                    XILBEF(close, XVASGN, uexpr, notT, 0, XIL.CD[close], made);
                    XIL.P3[mid] = uexpr;
                    const std::int32_t ft[2] = {0, NCONST}, fp[2] = {0, CT_FALSE};
                    const int falseId = EXPFALSE > 0 ? EXPFALSE : EXPADD(1, ft, fp);
                    int init = 0;
                    // The .FALSE. assignment normally goes right behind MARK, ahead of the masks.
                    // In nest mode with more than one loop it goes before the entry WHRNOT gives.
                    const bool nested = (VCW.WHLNST || ORDT.NESTPASS) && DO(NST, DOTB.DOCUR) > 1;
                    if (nested)
                        XILBEF(WHRNOT(e), XVASGN, uexpr, falseId, 0, 0, init);
                    else
                        XILINS(VCW.MARK, XVASGN, uexpr, falseId, 0, 0, init);
                    if (init != 0) BITSET(XIL.BITS1[init], BITS1_COND_INIT);
                }
            }
            if (depth >= WHRONE_DEPTH) {
                AtEntry at{e};
                MESOUT(MSG_T, MSG_TOO_COMPLEX, "WHR1", -1);
                return;
            }
            stack[++depth] = e;
        } else if (op == XOTHRW) {
            if (depth < 1) {
                RUN.GIVEUP = true;
                return;
            }
            // The ELSEWHERE replaces its WHERE on the stack, so a reopening later in this part
            // takes the right mask.
            stack[depth] = e;
            // At depth 1 the ELSEWHERE can stay. A deeper one has lost its enclosing construct, so
            // the part before it is closed and it becomes a WHERE with a mask of its own.
            if (depth > 1) {
                const int m = WHRTMP(e);
                if (m == 0 || RUN.GIVEUP) {
                    RUN.GIVEUP = true;
                    return;
                }
                int close = 0;
                XILBEF(e, XENDWH, 0, 0, 0, XIL.CD[e], close);
                XIL.OPR[e] = XWHERE;
                XIL.P1[e] = XIL.P3[e] = m;
            }
        } else if (op == XENDWH) {
            if (depth < 1) {
                RUN.GIVEUP = true;
                return;
            }
            --depth;
            int end = e;
            next = 0;
            // Ends that follow each other directly are merged: this one is deleted and the next
            // closes the outer level as well. If anything else follows, the enclosing WHERE is
            // opened again for it with its mask.
            while (depth > 0) {
                const int after = XIL.NXT[end];
                if (opOf(after) == XENDWH) {
                    XILDEL(end);
                    end = after;
                    --depth;
                    continue;
                }
                const int outer = stack[depth];
                const int m = WHRTMP(outer);
                if (m == 0 || RUN.GIVEUP) {
                    RUN.GIVEUP = true;
                    return;
                }
                int reopen = 0;
                XILINS(end, XWHERE, m, XIL.P2[outer], m, XIL.CD[outer], reopen);
                stack[depth] = reopen;
                // The walk goes on behind the reopened WHERE, or it would be met again and taken
                // for a nested one.
                next = XIL.NXT[reopen];
                break;
            }
            if (next == 0) next = XIL.NXT[end];
        } else if (depth > 0) {
            const bool chop = op == XBGNSB || op == XENDSB ||
                              (f90 && (op == XTHEN || op == XELSE || op == XENDIF));
            if (f90 && op == XASSGN) {
                // A scalar statement under a mask has no array form.
                RUN.GIVEUP = true;
                return;
            }
            if (chop) {
                XIL.CD[e] = stack[depth];
                int holder = 0;
                // Gives IFCHOP an entry between the statement and the XENDWH; the holder is
                // deleted again once the walk has moved past it.
                if (opOf(next) == XENDWH) XILINS(e, XNOOP, 0, 0, 0, stack[depth], holder);
                const int following = holder != 0 ? holder : next;
                IFCHOP(e);
                if (RUN.GIVEUP) return;
                // A WHERE reopened after the statement takes the place of
                // the one it continues.
                const int after = XIL.NXT[e];
                next = following;
                if (after != following && opOf(after) == XWHERE) {
                    stack[depth] = after;
                    next = XIL.NXT[after];
                }
                if (holder != 0) {
                    if (next == holder) next = XIL.NXT[holder];
                    XILDEL(holder);
                }
            }
        }
        e = next;
    }
    if (seen && !RUN.GIVEUP) WHRSET(VCW.MARK, XIL.NXT[VCW.VBEND], 0);
}

// Relies on the P2 links from WHERE through ELSEWHERE to the end, since the whole construct has to
// be renamed together.
void CHKWHS() {
    Trace trace{"CHKWHS"};
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        if (XIL.OPR[e] == XWHERE) {
            int start = 0, len = 0;
            EXPGET(XIL.P1[e], start, len);
            // An empty mask counts as an array mask, so the WHERE is left as it is.
            bool array = len < 1;
            for (int k = 0; k < len && !array; ++k) array = arrayOperand(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
            if (!array) {
                XIL.OPR[e] = XTHEN;
                int b = XIL.P2[e];
                // Follows the links and renames each ELSEWHERE to ELSE until the end entry, which
                // becomes XENDIF and stops the walk.
                for (int g = 0; xilSlot(b) && g <= XILT_MAX; ++g) {
                    if (XIL.OPR[b] == XOTHRW) {
                        XIL.OPR[b] = XELSE;
                        b = XIL.P2[b];
                        continue;
                    }
                    if (XIL.OPR[b] == XENDWH) XIL.OPR[b] = XENDIF;
                    break;
                }
            }
        }
        if (e == VCW.COPYND) break;
    }
}

}  // namespace zolt
