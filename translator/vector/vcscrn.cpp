/*
 * Works out how many iterations the loop at VCW.SAVXDO runs, then builds a working copy of it that
 * later steps can change while the loop itself stays whole. VCVLEN leaves the count both as a
 * stored string and as tokens in VCW; VCSCRN reads the stored string for the XBGNVB entry, so the
 * count must be settled first. VCSCRN walks the body up to VCW.SAVEND and copies, rewrites or
 * refuses each statement, with VCCALL and VCCGTO deciding on calls and computed GOTOs. A refusal
 * goes out through MESOUT, is read back from RUN.GIVEUP and ends with VCW.GOON false.
 */
#include "vector/vcscrn.h"

#include <array>
#include <vector>

#include "core/sotbtab.h"
#include "core/symbits.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "vector/vecline.h"
#include "core/vecwords.h"
#include "vector/vectrz.h"

namespace zolt {

namespace {

// Highest opcode with a slot in the table. An opcode above it added to the list below would index
// past the array, which stops the constant evaluation and so the build.
constexpr int ALLOWED_LAST = 137;
constexpr int VLIST_COUNT_MAX = VLIST_MAX - 2;  // the one-trip form adds two tokens
constexpr int CGOTO_TOKENS_MAX = 20;
// A computed GOTO with a fifth label is not rewritten: VCCGTO returns -1 and VCSCRN raises message
// 117.
constexpr int CGOTO_LABELS_MAX = 4;
constexpr int FOLLOW_MAX = 20;    // named constants followed for a count

// Opcodes not listed stay false. Being listed only gets a statement past the general refusal:
// VCSCRN still raises messages of its own for XRETRN and XSTOP, and hands XCALL to VCCALL.
constexpr std::array<bool, ALLOWED_LAST + 1> allowedTable() {
    std::array<bool, ALLOWED_LAST + 1> t{};
    for (int op : {XASSGN, XTHEN, XELSE, XELSIF, XENDIF, XGOTO, XIFGO, XSTOP, XRETRN, XCALL, XLABEL, XNOOP,
                   XDATA, XBGNTR, XVASGN, XWHERE, XOTHRW, XENDWH, XBGNVB, XENDVB, XENDTR, XBGNSB, XENDSB,
                   XENTRY, XFORMT, XINCLD, XNDINC, XLEAVE, XCASE, XCNAWT, XCNADV, XDIREC, XVLSTR, XVLEND,
                   XCYCLE})
        t[static_cast<std::size_t>(op)] = true;
    return t;
}
constexpr std::array<bool, ALLOWED_LAST + 1> ALLOWED = allowedTable();

// The message of a statement that is not allowed.
int refusalMessage(int op) {
    switch (op) {
        case XASSNL: return 113;
        case XAGOTO: return 114;
        case XREAD: case XWRITE: case XPRINT: case XBCKSP: case XENDFL: case XREWND: case XINQRE:
        case XOPEN: case XCLOSE: case XTYPEX: case XACCPT: return 118;
        default: return 97;
    }
}

// Called right after MESOUT. The message alone does not stop the loop; VCW.GOON is cleared only if
// RUN.GIVEUP is on by then, and it is not set to true here.
void giveUpOnMessage() {
    if (RUN.GIVEUP) VCW.GOON = false;
}

// The value of an integer constant reached from a count of one token.
bool knownCount(int tok, int pnt, int& value) {
    // Each round replaces a name by what it is defined as. The bound ends the search with false
    // when named constants refer to one another in a circle.
    for (int step = 0; step <= FOLLOW_MAX; ++step) {
        if (tok == NCONST) {
            if (pnt < 1 || !ctInRange(pnt) || !ctIsInt(pnt)) return false;
            value = ctValue(pnt);
            return true;
        }
        if (tok != NIDENT || pnt < 1 || pnt > SYM_MAX || SYM.Kd[pnt] != KCPARM) return false;
        // A positive value is a position in the constant table, a negative one is the negated
        // number of an SFTB string, and zero leaves nothing to follow.
        const int p = SYM.Ptkd[pnt];
        if (p > 0) {
            tok = NCONST;
            pnt = p;
            continue;
        }
        if (p == 0) return false;
        std::vector<int> t(SFTB_MAX + 2), q(SFTB_MAX + 2);
        int n = 0;
        SFTGET(-p, t.data(), q.data(), n);
        // The string must be one name, with or without a closing NEOL. A definition such as M+1
        // has more tokens, so its count stays unknown.
        if (n == 2 && t[2] != NEOL) return false;
        if (n < 1 || n > 2 || t[1] != NIDENT) return false;
        tok = NIDENT;
        pnt = q[1];
    }
    return false;
}

// Appends a copy of a body statement to the working copy.
void appendCopy(int e) {
    // XILADD is given the opcode and three operands only, so comments, ICRS, FLLN and both bit
    // words have to be carried over to the new entry, which is found through XILTAL.
    XILADD(XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.P3[e]);
    const int c = XIL.XILTAL;
    if (!xilSlot(c) || c == e) return;
    xilCopyComments(e, c);
    XIL.ICRS[c] = XIL.ICRS[e];
    XIL.FLLN[c] = XIL.FLLN[e];
    XIL.BITS1[c] = XIL.BITS1[e];
    XIL.BITS2[c] = XIL.BITS2[e];
}

// For marker entries that copy no statement: the bit words are left alone here, and VCSCRN sets
// them itself where it wants them.
void takeContext(int c, int from) {
    if (!xilSlot(c) || !xilSlot(from)) return;
    xilCopyComments(from, c);
    XIL.ICRS[c] = XIL.ICRS[from];
    XIL.FLLN[c] = XIL.FLLN[from];
}

// A negative OPTLEVEL counts as level 3, so the tests for level 3 and above hold for it.
int optimisationLevel() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

}  // namespace

bool allowedInLoop(int opr) { return opr >= 1 && opr <= ALLOWED_LAST && ALLOWED[static_cast<std::size_t>(opr)]; }

// Takes the count's tokens out of SOTB, tests the length against OPT.MINVL where it is known,
// forces at least one trip where asked, and stores the result back. The tokens also stay in
// VCW.VTOK and VCW.VPNT from position 1 to VCW.VLEN.
void VCVLEN() {
    Trace trace{"VCVLEN"};
    const int L = DOTB.DOCUR;
    makeCurrent(VCW.SAVXDO);
    if (!OPT.VECTORDIR) return;
    const int s = DO(INDX, L);
    if (s >= 1 && s <= SYM_MAX) {
        if (baseType(SYM.Ty[s]) != TINT) {
            MESOUT(MSG_T, 15, " ", s);
            giveUpOnMessage();
            return;
        }
        if (SYM.Kd[s] == KFUNC || SYM.St[s] == 7) {
            MESOUT(MSG_T, 778, " ", s);
            giveUpOnMessage();
            return;
        }
    }
    // Without a directive count each call starts again from DO_OVL, so a maximum added by an
    // earlier call is not built upon.
    if (!BITTST(DO(DOBITS, L), DOBITS_DIRECTIVE_COUNT)) DO(VL, L) = DO(DO_OVL, L);

    // Nothing below stores into SOTB before the count is read.
    const SotbView count0 = sotbView(DO(VL, L));
    const int n = count0.n;
    const std::int32_t* tok = count0.tok;
    const std::int32_t* pnt = count0.pnt;
    if (n > VLIST_COUNT_MAX) {
        MESOUT(MSG_T, 38, " ", 0);
        giveUpOnMessage();
        return;
    }
    bool ownIndex = false;
    VCW.VLEN = 0;
    for (int k = 1; k <= n; ++k) {
        // The end mark is not copied, so VCW.VLEN counts only tokens of the expression and an
        // operator can be appended directly after them.
        if (tok[k] == NEOL) break;
        if (tok[k] == TK_FUNCREF) {
            MESOUT(MSG_T, 131, " ", 0);
            BITSET(DO(DOBIT3, L), DOBIT3_NO_UNROLL);
            giveUpOnMessage();
            return;
        }
        // A count that mentions the loop's own index is accepted but marked in two bit words. The
        // test on s keeps a loop without an index symbol from matching.
        if (tok[k] == NIDENT && pnt[k] == s && s > 0) {
            BITSET(DO(DOBIT5, L), DOBIT5_COUNT_OWN_INDEX);
            ownIndex = true;
        }
        VCW.VTOK[++VCW.VLEN] = tok[k];
        VCW.VPNT[VCW.VLEN] = pnt[k];
    }
    if (ownIndex) BITSET(DO(DOBIT3, L), DOBIT3_OWN_INDEX);

    int count = 0;
    bool known = false;
    bool constant = false;
    // Only a one-token count can be proved constant here. A positive DO_ICNT makes the length
    // known as well, but not constant, so the one-trip form below still adds its maximum in that
    // case.
    if (VCW.VLEN == 1 && knownCount(VCW.VTOK[1], VCW.VPNT[1], count)) {
        known = constant = true;
        BITSET(DO(DOBIT4, L), DOBIT4_CONST_COUNT);
        DO(DO_KCNT, L) = DO(DO_ICNT, L) = count;
        VCW.CONSTLEN = true;
    } else if (DO(DO_ICNT, L) > 0) {
        known = true;
        count = DO(DO_ICNT, L);
    }

    // With OPT.MINVL at 4, a known count of 3 refuses a single loop but only warns when a whole
    // nest is translated. A count of zero or less is refused in both cases. Dependence tests and
    // LPW.TRIAL2 skip the check.
    if (known && count < OPT.MINVL && !VCW.DEPTEST && !LPW.TRIAL2) {
        if (VCW.WHLNST && count > 0) {
            MESOUT(MSG_W, 50, " ", s);
        } else {
            MESOUT(MSG_T, 50, " ", s);
            DO(PRB, L) = PRB_TOOSHORT;
            // Set by hand, so that the loop is given up whatever message 50 does to the flag.
            RUN.GIVEUP = true;
            giveUpOnMessage();
            return;
        }
    }

    // The tokens are in postfix order: N becomes N, 1, NMAX and VCW.VLEN goes from 1 to 3. A
    // constant needs no operator: 0 or less is replaced by 1 and a larger one stays. A count
    // already ending in NMAX is not wrapped a second time.
    if (OPT.ONETRIP && !(VCW.VLEN >= 1 && VCW.VTOK[VCW.VLEN] == NMAX)) {
        if (constant) {
            if (count <= 0) {
                VCW.VLEN = 1;
                VCW.VTOK[1] = NCONST;
                VCW.VPNT[1] = CT_INT_ONE;
            }
        } else if (VCW.VLEN >= 1) {
            VCW.VTOK[VCW.VLEN + 1] = NCONST;
            VCW.VPNT[VCW.VLEN + 1] = CT_INT_ONE;
            VCW.VTOK[VCW.VLEN + 2] = NMAX;
            VCW.VPNT[VCW.VLEN + 2] = 0;
            VCW.VLEN += 2;
        }
    }
    if (VCW.VLEN >= 1) {
        // SOTADD reads and cleans 1..m only.
        std::int32_t t[VLIST_MAX + 3], p[VLIST_MAX + 3];
        int m = VCW.VLEN;
        // SOTADD gets copies, so VCW keeps the tokens as they were built above.
        for (int k = 1; k <= m; ++k) {
            t[k] = VCW.VTOK[k];
            p[k] = VCW.VPNT[k];
        }
        const int id = SOTADD(m, t, p);
        if (id > 0) DO(VL, L) = id;
    }
    giveUpOnMessage();
}

// Appends the copy entry by entry and touches the neighbours' links only at the very end. An early
// return therefore leaves the statements around the loop still pointing at the loop itself.
void VCSCRN() {
    Trace trace{"VCSCRN"};
    const int L = DOTB.DOCUR;
    const int xdo = VCW.SAVXDO, xend = VCW.SAVEND;
    XIL.XILTAL = 0;
    makeCurrent(xdo);

    XILADD(XBGNTR, L, 0, 0);
    VCW.COPYST = XIL.XILTAL;
    const SotbView vl = sotbView(DO(VL, L));
    // The count moves from SOTB into the expression table, where operands of XIL entries live. An
    // empty count gives operand 0.
    const int length = vl.n >= 1 ? EXPADD(vl.n, vl.tok, vl.pnt) : 0;
    XILADD(XBGNVB, L, length, 0);
    VCW.MARK = XIL.XILTAL;
    for (int c : {VCW.COPYST, VCW.MARK}) {
        if (!xilSlot(c) || !xilSlot(xdo)) continue;
        takeContext(c, xdo);
        XIL.BITS1[c] = XIL.BITS1[xdo];
        XIL.BITS2[c] = XIL.BITS2[xdo];
    }
    // The loop's comment lines are written once, with the vector block.
    if (xilSlot(VCW.COPYST) && VCW.MARK != VCW.COPYST) {
        xilDropComments(VCW.COPYST);
        XIL.ICRS[VCW.COPYST] = 0;
    }
    if (RUN.ABANDON) {
        VCW.GOON = false;
        return;
    }

    // Ends without a message. The deselection bit counts only for a single loop; when a whole nest
    // is translated it is ignored.
    if (!OPT.VECTORDIR || (!VCW.WHLNST && BITTST(DO(DOBITS, L), DOBITS_DESELECTED))) {
        DO(PRB, L) = PRB_NOACTION;
        VCW.GOON = false;
        return;
    }

    bool reachedEnd = false;
    // The guard ends the walk if the links form a circle. If the chain breaks before xend,
    // reachedEnd stays false and the closing marker takes no context from it.
    for (int e = xilSlot(xdo) ? XIL.NXT[xdo] : 0, guard = 0; guard <= XILT_MAX; ++guard) {
        if (!xilSlot(e)) break;
        if (e == xend) {
            reachedEnd = true;
            break;
        }
        // Fetched before the statement is handled, so nothing done to the links of e can divert
        // the walk.
        const int next = XIL.NXT[e];
        makeCurrent(e);
        const int op = XIL.OPR[e];
        // These carry nothing for the copy: no-ops, and translation markers whose loop operand is
        // zero or less.
        if (op == XNOOP || ((op == XBGNTR || op == XENDTR) && XIL.P1[e] <= 0)) {
            e = next;
            continue;
        }
        // Without KEEPINCLUDE the XINCLD falls through to the plain copy at the end of this chain,
        // while its XNDINC is not copied but noted in VCW.DEFER.
        if ((op == XINCLD || op == XNDINC) && OPT.KEEPINCLUDE) {
            MESOUT(MSG_T, 97, " ", 0);
        } else if (op == XNDINC) {
            // The end of the include goes once the loop is translated.
            if (VCW.NDEFER < DEFERRED_MAX) VCW.DEFER[++VCW.NDEFER] = e;
        } else if (op == XCGOTO) {
            if (VCCGTO(e) != 0) MESOUT(MSG_T, 117, " ", 0);
        } else if (!allowedInLoop(op) && !(VCW.DEPTEST && (op == XDO || op == XENDDO))) {
            // XDO and XENDDO are not in the table, so an inner loop gets message 97 here unless
            // this is a dependence test.
            MESOUT(MSG_T, refusalMessage(op), " ", 0);
        } else if (op == XRETRN) {
            MESOUT(MSG_T, 119, " ", 0);
        } else if (op == XSTOP) {
            MESOUT(MSG_T, 120, " ", 0);
        } else if (op == XCALL) {
            // When VCW.FUSREDO is on, a call ends the screening at once and no message is written.
            if (VCW.FUSREDO) {
                VCW.GOON = false;
                return;
            }
            if (XIL.CD[e] != 0) {
                MESOUT(MSG_T, 179, " ", 0);
            } else {
                int result = 0;
                VCCALL(result, e);
                if (result == 0) {
                    MESOUT(MSG_T, 17, " ", XIL.P1[e]);
                } else {
                    // A call kept in the vector block also runs in a scalar
                    // sub-block: it is not made one call on array sections.
                    VSPLIT(-1);
                    // VSPLIT can give up itself. The call and its closing XENDSB are added only
                    // when the sub-block was really opened; otherwise the check below ends the
                    // screening.
                    if (!RUN.GIVEUP) {
                        XILADD(XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.P3[e]);
                        XILADD(XENDSB, L, 0, 0);
                    }
                }
            }
        } else {
            appendCopy(e);
        }
        // One check serves all the branches above, including calls and rewrites that fail inside
        // other routines.
        if (RUN.GIVEUP || RUN.ABANDON) {
            VCW.GOON = false;
            return;
        }
        e = next;
    }

    makeCurrent(xend);
    XILADD(XENDVB, L, 0, 0);
    VCW.VBEND = XIL.XILTAL;
    if (reachedEnd) takeContext(VCW.VBEND, xend);
    XILADD(XENDTR, L, 0, 0);
    VCW.COPYND = XIL.XILTAL;
    VCW.AFTER = VCW.COPYND;
    if (RUN.ABANDON || !xilSlot(VCW.COPYND)) {
        VCW.GOON = false;
        return;
    }

    // The loop keeps its own outward links to before and after. That is how the neighbours can be
    // found again if the copy has to be removed.
    const int before = xilSlot(xdo) ? XIL.LST[xdo] : 0;
    const int after = xilSlot(xend) ? XIL.NXT[xend] : 0;
    XIL.LST[VCW.COPYST] = before;
    XIL.NXT[VCW.COPYND] = after;
    // A copy made for a dependence test points at the neighbours, but they go on pointing at the
    // loop, so the program's chain never runs through it.
    if (!VCW.DEPTEST) {
        if (xilSlot(before)) XIL.NXT[before] = VCW.COPYST;
        if (xilSlot(after)) XIL.LST[after] = VCW.COPYND;
    }
    XIL.XILTAL = VCW.COPYND;
}

void VCCALL(int& result, int entry) {
    Trace trace{"VCCALL"};
    const int L = DOTB.DOCUR;
    const int routine = xilSlot(entry) ? XIL.P1[entry] : 0;
    // A routine's own bit counts only with CNCALLLIST on, and the symbol number is checked before
    // it indexes the table.
    bool kept = OPT.CNCALLDIR ||
                (OPT.CNCALLLIST && routine >= 1 && routine <= SYM_MAX && BITTST(SYM.Bits2[routine], BS2CNCAL));
    // For a whole nest, the directive on any enclosing loop also keeps the call in the block.
    if (!kept && VCW.WHLNST)
        for (int o = DO(POU, L), guard = 0; doSlot(o) && guard <= DOTB_MAX; o = DO(POU, o), ++guard)
            if (BITTST(DO(DODIRS, o), DIR_CNCALL)) kept = true;
    // Splitting needs level 3 or above. At level 2 a call that is not kept yields 0, which VCSCRN
    // turns into message 17.
    if (kept)
        result = 2;
    else if (OPT.SPLIT && OPT.VECTORDIR && optimisationLevel() >= 3)
        result = 1;
    else
        result = 0;
    BITSET(DO(DOBITS, L), DOBITS_SCREENED);
}

// The selector is compared with 1, 2, 3 and so on, one XIFGO for each label. A selector outside
// the list matches none of them and control runs on to the next statement, as a computed GOTO
// requires.
int VCCGTO(int entry) {
    Trace trace{"VCCGTO"};
    if (!xilSlot(entry)) return -1;
    int start = 0, len = 0;
    EXPGET(XIL.P2[entry], start, len);
    // The length is tested before EXPOUT fills the fixed arrays. Their spare places hold the
    // constant and the NEQ added behind the selector.
    if (len < 1 || len > CGOTO_TOKENS_MAX) return -1;
    std::int32_t sel[CGOTO_TOKENS_MAX + 4] = {}, selp[CGOTO_TOKENS_MAX + 4] = {};
    int n = 0;
    EXPOUT(XIL.P2[entry], sel, selp, n);
    if (n < 1 || n > CGOTO_TOKENS_MAX) return -1;
    // The labels: constants of the list between commas.
    int labels[CGOTO_LABELS_MAX + 1] = {};
    int count = 0;
    EXPGET(XIL.P1[entry], start, len);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k];
        if (t == NCOMMA) continue;
        const int p = EXPTAB.PNT[start + k];
        if (t != NCONST || !ctInRange(p) || !ctIsInt(p) || count >= CGOTO_LABELS_MAX) return -1;
        labels[++count] = ctValue(p);
    }
    if (count < 1) return -1;
    // No jump is needed to a label on the very next statement. For labels 10, 20, 30 with 20
    // following, tests are made for 1 and 3 only, and the value 2 falls through to 20.
    const int s = XIL.NXT[entry];
    const int following = xilSlot(s) && XIL.OPR[s] == XLABEL ? XIL.P1[s] : 0;
    sel[n + 1] = NCONST;
    sel[n + 2] = NEQ;
    selp[n + 2] = 0;
    // The selector's tokens stay in place from round to round; only the constant operand at n + 1
    // changes before the condition is stored anew.
    for (int k = 1; k <= count; ++k) {
        if (labels[k] == following) continue;
        selp[n + 1] = ECINT(k);
        const int condition = EXPADD(n + 2, sel, selp);
        if (condition < 1) return -1;
        XILADD(XIFGO, condition, labels[k], 0);
    }
    return 0;
}

}  // namespace zolt
