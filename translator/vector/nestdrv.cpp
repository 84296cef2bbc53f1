/*
 * Takes one loop nest through the vectoriser and settles whether the outcome stays or the
 * untranslated code comes back. LPTRXN picks a strategy: LPTRND works on innermost loops alone or
 * on the whole nest with a saved copy to fall back on, while LPTRNS lets the vectoriser bracket
 * the loops, chooses among them and restores a snapshot when the final rewriting fails. The steps
 * talk through each loop's PRB word, where 0 means still open, and through the working range in
 * XIL and NDW, which has to be set before LPTROR runs. RUN.ABANDON ends the work early.
 */
#include "vector/nestdrv.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/options.h"
#include "core/order.h"
#include "core/readwords.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "loops/looppair.h"
#include "loops/oclean.h"
#include "vector/olchoice.h"
#include "loops/olsnap.h"
#include "loops/oxform.h"
#include "loops/looppass.h"
#include "parser/stmtexpr.h"
#include "vector/altcod.h"
#include "vector/cfblty.h"
#include "vector/kernels.h"
#include "vector/vcscrn.h"
#include "vector/vcxfrm.h"
#include "vector/vectrn.h"
#include "core/vecwords.h"

namespace zolt {

NestDriverWords NDW;

void resetNestDriverWords() { NDW = NestDriverWords{}; }

namespace {

// Does an entry from first up to (not including) stop still hold an
// array-table operand? Only the final rewriting of a loop turns one into a
// section; the writer has no form for it.
bool arrayTableLeft(int first, int stop) {
    // The counter g bounds the walk, so a chain that has been linked into a cycle ends instead of
    // hanging. The other chain walks in this file carry a guard for the same reason.
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        int ids[5] = {};
        UTGEXP(e, ids[0], ids[1], ids[2], ids[3], ids[4]);
        for (const int id : ids) {
            if (id == 0) continue;
            int start = 0, len = 0;
            EXPGET(std::abs(id), start, len);
            for (int k = 0; k < len; ++k)
                if (EXPTAB.TOK[start + k] == NVECC) return true;
        }
    }
    return false;
}

constexpr int KIND4 = 4;        // XBGNTR P2: region of the loop in P3
// Deepest bracket level that LPTROR tells apart; its depth counter is clamped here so that the
// index into the keep table stays in bounds.
constexpr int KEEP_DEPTH = 400;

// The loops of a nest in program order, taken before a pass over them
// changes the chain; a nest of up to SHORT loops is kept without the heap.
class NestLoops {
public:
    static constexpr int SHORT = 16;

    // The loops of the current nest.
    NestLoops() {
        for (int l = DOTB.DONEST, guard = 0; doSlot(l) && guard <= DOTB_MAX; l = DO(NEXT, l), ++guard) {
            add(l);
            if (l == DOTB.DONSTE) break;
        }
    }
    // Once there are more than SHORT loops, more_ holds the whole list, the first sixteen
    // included. The pointers are good only as long as this object lives.
    const int* begin() const { return n_ <= SHORT ? head_ : more_.data(); }
    const int* end() const { return begin() + n_; }
    bool empty() const { return n_ == 0; }
    // The list must not be empty, since head_ is left uninitialised; scalariserNest tests empty()
    // first.
    int front() const { return *begin(); }
    // The loops as a vector, for the callers that take one.
    std::vector<int> vector() const { return {begin(), end()}; }

private:
    void add(int l) {
        if (n_ < SHORT) {
            head_[n_++] = l;
            return;
        }
        // The seventeenth loop moves the sixteen kept so far into the vector and is then appended,
        // so from there on n_ equals the vector's size and head_ is no longer read.
        if (n_ == SHORT) more_.assign(head_, head_ + SHORT);
        more_.push_back(l);
        ++n_;
    }
    int head_[SHORT];
    std::vector<int> more_;
    int n_ = 0;
};

NestLoops nestLoops() { return {}; }

// Calls f on each loop of the nest in program order; f leaves the chain
// as it is.
template <class F>
void forEachNestLoop(F f) {
    for (int l = DOTB.DONEST, guard = 0; doSlot(l) && guard <= DOTB_MAX; l = DO(NEXT, l), ++guard) {
        f(l);
        if (l == DOTB.DONSTE) break;
    }
}

bool notTranslated(int prb) {
    // A positive PRB counts as untranslated because the put-back paths raise the word to at least
    // 1. A loop still at 0 does not count, so LPTROR in mode 0 leaves its region alone.
    return prb == PRB_NOACTION || prb == PRB_TOOSHORT || prb == PRB_NOTCHOSEN || prb == PRB_DATADEP || prb > 0;
}

void setRange(int top, int begin, int end) {
    // The start is kept twice because LPTROR reads XRBEG in mode 0 and XRNGFS in the other modes;
    // setting all four words together keeps the copies in step.
    XIL.XRNGFS = top;
    NDW.XRBEG = begin;
    XIL.XRNGND = end;
    NDW.XRENDC = end;
}

// The directive switches of a statement, which the vectoriser loads per
// loop, kept around the pass.
struct SavedSwitches {
    // The initialisers read the switches when the object is constructed, so the place of its
    // declaration fixes what is saved. Nothing is put back by a destructor: restore() has to be
    // called.
    bool vector = OPT.VECTORDIR, depchk = OPT.DEPCHK, split = OPT.SPLIT, lstval = OPT.LSTVAL;
    bool dump = OPT.DBGDMP, cncall = OPT.CNCALLDIR, sparse = OPT.SPARSEDIR, assoc = OPT.ASSOC;
    bool eqvchk = OPT.EQVCHK, shortloop = OPT.SHORTLOOP, altcode = OPT.ALTCODE;
    int line = SRC.LINCNT;
    void restore() const {
        OPT.VECTORDIR = vector;
        OPT.DEPCHK = depchk;
        OPT.SPLIT = split;
        OPT.LSTVAL = lstval;
        OPT.DBGDMP = dump;
        OPT.CNCALLDIR = cncall;
        OPT.SPARSEDIR = sparse;
        OPT.ASSOC = assoc;
        OPT.EQVCHK = eqvchk;
        OPT.SHORTLOOP = shortloop;
        OPT.ALTCODE = altcode;
        SRC.LINCNT = line;
    }
};

void markNoAction(int loop) {
    // The enclosing loops are marked as well, whatever result they had before, so one refused loop
    // closes everything around it while its siblings and inner loops stay open.
    for (int l = loop, guard = 0; doSlot(l) && guard <= DOTB_MAX; l = DO(POU, l), ++guard) DO(PRB, l) = PRB_NOACTION;
}

// The matching XENDTR of the region opened at e for loop L; 0 when the
// chain ends first.
int regionEnd(int e, int L, int stop) {
    // A region of this kind has no loop number in P1; its closing entry is recognised by P2 and by
    // the loop in P3 instead. For other regions P1 names the loop, and a closing entry with P2
    // equal to 1 is passed over.
    const bool kind4 = XIL.P2[e] == KIND4 && XIL.P1[e] <= 0;
    for (int f = XIL.NXT[e], guard = 0; xilSlot(f) && f != stop && guard <= XILT_MAX; f = XIL.NXT[f], ++guard) {
        if (XIL.OPR[f] != XENDTR) continue;
        if (kind4 ? (XIL.P2[f] == KIND4 && XIL.P3[f] == L) : (XIL.P2[f] != 1 && XIL.P1[f] == L)) return f;
    }
    return 0;
}

int regionLoop(int e) {
    // P1 takes precedence over the P3 form. With neither present the result is 0, and LPTROR steps
    // over the bracket.
    if (XIL.P1[e] > 0) return XIL.P1[e];
    if (XIL.P2[e] == KIND4) return XIL.P3[e];
    return 0;
}

void innermostPath() {
    VCW.WHLNST = false;
    bool changed = false;
    // The loops are listed before the first VECTRN call, so relinking the chain does not disturb
    // the walk. Only open loops with NST 1 are tried, and UNITCHG is raised once at the end if one
    // of them came out optimised.
    for (int l : nestLoops()) {
        if (DO(XED, l) <= 0 || DO(NST, l) != 1 || DO(PRB, l) != 0) continue;
        int loop = l;
        VECTRN(loop);
        if (RUN.ABANDON) return;
        if (VCW.FAILED) continue;
        ALTCOD(loop);
        if (DO(PRB, loop) == PRB_OPTIMIZED) changed = true;
    }
    if (changed) RUN.UNITCHG = true;
}

// The whole nest level by level on a saved copy.
void wholeNestPath(int maxLevel) {
    const int root = DOTB.DONEST;
    VCW.WHLNST = true;
    // The entries are listed in program order before the nest changes, because the k-th one is
    // later paired with the k-th entry of the copy to carry comment blocks over.
    std::vector<int> originals;
    for (int e = DO(XST, root), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        originals.push_back(e);
        if (e == DO(XED, root)) break;
    }
    int copyFirst = 0, copyLast = 0;
    XILCPY(DO(XST, root), DO(XED, root), copyFirst, copyLast);
    const bool copied = !RUN.ABANDON && xilSlot(copyLast) && copyLast >= copyFirst;
    // The outer links of the copy name the neighbours of the original nest. They are the two fixed
    // points from which the nest's current ends are found again, whatever it has turned into.
    const int before = copied ? XIL.LST[copyFirst] : 0;
    const int after = copied ? XIL.NXT[copyLast] : 0;

    bool accepted = false;
    // Going from the highest LV down settles the inner loops before the loops around them. The
    // inner break on ABANDON leaves only the loop list; the condition here then ends the levels
    // too.
    for (int level = maxLevel; level >= 1 && !RUN.ABANDON; --level) {
        for (int l : nestLoops()) {
            if (DO(PRB, l) != 0 || DO(LV, l) != level) continue;
            LPM.count = 0;
            if (DO(NST, l) > 2) LPIMAP(l);
            int loop = l;
            VECTRN(loop);
            if (RUN.ABANDON) break;
            if (VCW.FAILED || VCW.PROFAIL) continue;
            // No run-time test is made: a loop that needs one is put back.
            ALTCOD(loop);
            if (DO(PRB, loop) == PRB_OPTIMIZED) {
                accepted = true;
                continue;
            }
            // When the loop did not come out optimised, the loops around it are closed: a PRB of 0
            // becomes 1 and fails the open test once its level is reached. Negative results are
            // left as they are.
            for (int o = DO(POU, loop), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
                if (DO(PRB, o) >= 0) DO(PRB, o) += 1;
        }
    }
    VCW.WHLNST = false;
    if (RUN.ABANDON) return;
    if (accepted && OPT.MATMULKERNEL) markWaitingKernels(nestLoops().vector());

    // LPTROR takes its limits from the range words, so they must cover the whole nest before it is
    // called.
    setRange(DO(XST, root), DO(XST, root), DO(XED, root));
    const int stop = DO(XED, root);
    bool kept = false;
    if (accepted) {
        // With DOCUR at the root, LPTROR removes the regions that were not translated and then
        // sets the range to the root's new limits, which is where the walk below starts.
        if (notTranslated(DO(PRB, root))) {
            DOTB.DOCUR = root;
            LPTROR(0);
        }
        for (int e = NDW.XRBEG, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; ++guard) {
            if (XIL.OPR[e] == XBGNTR && XIL.P1[e] > 0 && doSlot(XIL.P1[e])) {
                setRange(e, e, DO(XED, XIL.P1[e]));
                CFBLTY();
                // One refused region gives up the whole nest, even if earlier regions went
                // through. PRB is raised to at least 1, so -5 becomes 1 and 3 becomes 4, and
                // clearing kept leads to the put-back of the copy.
                if (RUN.GIVEUP) {
                    RUN.GIVEUP = false;
                    for (int l : nestLoops()) DO(PRB, l) = std::max(DO(PRB, l) + 1, 1);
                    kept = false;
                    break;
                }
                kept = true;
                // The range end is read again after CFBLTY, so the walk continues behind the
                // region as it now stands and does not enter the regions nested in it.
                e = xilSlot(XIL.XRNGND) ? XIL.NXT[XIL.XRNGND] : 0;
                continue;
            }
            e = XIL.NXT[e];
        }
    }
    if (kept) {
        kernelNestKept();
        RUN.UNITCHG = true;
        return;
    }
    if (!copied) {
        // Nothing is put back: a loop taken out for a kernel stays out.
        kernelNestKept();
        return;
    }
    kernelNestPutBack();

    // The copy goes back in place of whatever the nest has become.
    const int first = xilSlot(before) ? XIL.NXT[before] : 0;
    const int last = xilSlot(after) ? XIL.LST[after] : 0;
    // The discarded nest is cut off at both ends so that its entries no longer point into the live
    // chain. If nothing is left between the neighbours, first equals after and there is nothing to
    // cut.
    if (xilSlot(first) && first != after) XIL.LST[first] = 0;
    if (xilSlot(last) && last != before) XIL.NXT[last] = 0;
    if (xilSlot(before)) XIL.NXT[before] = copyFirst;
    if (xilSlot(after)) XIL.LST[after] = copyLast;
    XIL.LST[copyFirst] = before;
    XIL.NXT[copyLast] = after;
    // Comment blocks carried onto the nest's statements stay with them.
    for (std::size_t k = 0; k < originals.size(); ++k) {
        // The pairing relies on the copy's entries being numbered consecutively from copyFirst;
        // the test below stops it at the end of the copy. A block moves only to an entry that has
        // none, and the original's link is cleared so that it has a single owner.
        const int o = originals[k], c = copyFirst + static_cast<int>(k);
        if (!xilSlot(c) || c > copyLast) break;
        if (XIL.CMCHN[c] == 0 && XIL.CMCHN[o] != 0) {
            XIL.CMCHN[c] = XIL.CMCHN[o];
            XIL.CMCHN[o] = 0;
        }
    }
    setRange(copyFirst, copyFirst, copyLast);
    // VECXDO runs last, when the range, MARK and COPYND all name the copy that is now the live
    // code.
    VCW.MARK = copyFirst;
    VCW.COPYND = copyLast;
    VECXDO();
}

// The directive and mark words of a loop, to be put back after a trial.
struct LoopMarks {
    int loop = 0;
    std::int32_t dirs = 0, bits = 0, bit3 = 0, bit4 = 0, bit5 = 0, bitc = 0;
    static LoopMarks of(int l) {
        // The values are bound by position, so this list must follow the order in which the
        // members are declared.
        return {l, DO(DODIRS, l), DO(DOBITS, l), DO(DOBIT3, l), DO(DOBIT4, l), DO(DOBIT5, l), DO(DOBITC, l)};
    }
    void restore() const {
        DO(DODIRS, loop) = dirs;
        DO(DOBITS, loop) = bits;
        DO(DOBIT3, loop) = bit3;
        DO(DOBIT4, loop) = bit4;
        DO(DOBIT5, loop) = bit5;
        DO(DOBITC, loop) = bitc;
    }
};

// The result and marks of a loop, as they were before a strategy ran.
struct SavedLoop {
    LoopMarks marks;
    std::int32_t prb = 0;
    void restore() const {
        DO(PRB, marks.loop) = prb;
        marks.restore();
    }
};

std::vector<SavedLoop> saveLoops() {
    std::vector<SavedLoop> words;
    // PRB is saved along with the marks because a later strategy passes over loops whose PRB is
    // not 0; without it the second attempt would find the nest closed.
    for (const int l : nestLoops()) words.push_back({LoopMarks::of(l), DO(PRB, l)});
    return words;
}

bool anyTranslated() {
    for (const int l : nestLoops())
        if (DO(PRB, l) == PRB_OPTIMIZED || DO(PRB, l) == PRB_COLLAPSED) return true;
    return false;
}

// A nest of Fortran 90 input whose loops the scalariser made from array
// syntax, to be written back as array syntax; the restructuring strategy
// was not asked for by name.
bool scalariserNest() {
    // The restructuring switch rules this out only when it is both on and given explicitly; when
    // merely on, LPTRXN still tries the default strategy first.
    if (!OPT.NEWNEWMODE || f77Output() || !OPT.VECTORDIR_U || (OPT.LOOPOPTFIRST && OPT.LOOPOPTFIRST_GIVEN)) return false;
    const NestLoops loops;
    // The emptiness test has to come before front(). A first loop with NST below 2 has no inner
    // loop, so there is no multi-dimensional section to win back.
    if (loops.empty() || DO(NST, loops.front()) < 2) return false;
    for (const int l : loops)
        if (!generatedLoop(l)) return false;
    return true;
}

}  // namespace

void LPTRXN(int& resume) {
    Trace trace{"LPTRXN"};
    const SavedSwitches saved;
    // The vectoriser moves the append tail while it works on a loop; the
    // statements appended after the pass go where they went before it.
    const int tail = XIL.XILTAL;
    if (scalariserNest()) {
        // Array syntax the scalariser made into loops comes back over
        // every dimension it spanned: the nest goes through the default
        // strategy as a Fortran 77 nest written for Fortran 90 would. A
        // nest it puts back whole goes on to the restructuring strategy.
        const std::vector<SavedLoop> words = saveLoops();
        const bool restructure = OPT.LOOPOPTFIRST, oldNew = OPT.OLDNEWMODE;
        // LPTROR also reads this switch: when it is off, regions are kept by their PRB result,
        // when on, by the CHOSEN bit. The default strategy never sets that bit here, so the switch
        // must be off for its run and back on before LPTRNS.
        OPT.LOOPOPTFIRST = false;
        OPT.OLDNEWMODE = true;
        LPTRND();
        OPT.LOOPOPTFIRST = restructure;
        OPT.OLDNEWMODE = oldNew;
        // The second strategy runs only if it was switched on and no loop came out optimised or
        // collapsed. The saved words reopen the loops first, since LPTRMX passes over those that
        // already have a result.
        if (!RUN.ABANDON && restructure && !anyTranslated()) {
            for (const SavedLoop& w : words) w.restore();
            LPTRNS(resume);
        }
    } else if (OPT.LOOPOPTFIRST) {
        LPTRNS(resume);
    } else {
        LPTRND();
    }
    if (OPT.DBGMODE && OPT.DUMP_X) {
        XILDMP();
        EXPDMP(0, 99999);
        DMPTMP();
    }
    if (!OPT.COPYTHRU) RUN.UNITCHG = true;
    if (OPT.NESTTABLES) {
        XILGBC();
        EXPGBC();
        SOTGBC();
    }
    // An old tail with both links at 0 has been taken out of the chain, and appending there would
    // lose the statements; in that case the tail left by the strategy stays.
    if (xilSlot(tail) && (XIL.NXT[tail] != 0 || XIL.LST[tail] != 0)) XIL.XILTAL = tail;
    saved.restore();
}

void LPTRND() {
    Trace trace{"LPTRND"};
    VCW.CONFMODE = false;
    // These three words are not part of SavedSwitches, so the restore at the end of LPTRXN does
    // not bring back their earlier values.
    OPT.CONDDEP = OPT.CONDDEP_U = OPT.CONDDEP_G = false;
    if (!OPT.WHOLENEST) return innermostPath();
    // Refused loops are closed before the maxima are taken, so they and the loops around them do
    // not count towards the choice of path.
    forEachNestLoop([](int l) {
        const std::int32_t d = DO(DODIRS, l);
        if (DO(PRB, l) == 0 && (BITTST(d, DIR_SKIP) || !BITTST(d, DIR_VECTOR))) markNoAction(l);
    });
    int maxLevel = 0, maxNest = 0;
    bool sparse = false;
    forEachNestLoop([&](int l) {
        if (DO(PRB, l) != 0) return;
        maxLevel = std::max(maxLevel, DO(LV, l));
        maxNest = std::max(maxNest, DO(NST, l));
        if (BITTST(DO(DODIRS, l), DIR_SPARSE)) sparse = true;
    });
    // The whole-nest path needs an open loop with another inside it. If the open loops all have
    // NST 1, or one of them carries the sparse directive, the innermost path is taken.
    if (maxLevel >= 1 && maxNest >= 2 && !sparse)
        wholeNestPath(maxLevel);
    else
        innermostPath();
}

void LPTRNS(int& resume) {
    Trace trace{"LPTRNS"};
    VCW.CONFMODE = false;
    const int root = DOTB.DONEST;
    if (!doSlot(root)) return;
    // The anchors are the nearest entries outside the nest that are not brackets around it. They
    // stay put while the nest is bracketed and rewritten, so the range can be derived from them
    // again after each step.
    int before = xilSlot(DO(XST, root)) ? XIL.LST[DO(XST, root)] : 0;
    for (int g = 0; xilSlot(before) && XIL.OPR[before] == XBGNTR && g <= XILT_MAX; ++g) before = XIL.LST[before];
    int after = xilSlot(DO(XED, root)) ? XIL.NXT[DO(XED, root)] : 0;
    for (int g = 0; xilSlot(after) && XIL.OPR[after] == XENDTR && g <= XILT_MAX; ++g) after = XIL.NXT[after];
    const auto setAnchored = [&] {
        // Without an anchor, the nest begins or ends the chain and the root's own limits are used.
        const int top = xilSlot(before) ? XIL.NXT[before] : DO(XST, DOTB.DONEST);
        const int end = xilSlot(after) ? XIL.LST[after] : DO(XED, DOTB.DONEST);
        setRange(top, top, end);
    };
    // The innermost loops one by one, each with its two-version code;
    // Fortran 77 output has no array form for them and keeps the loops.
    const auto innermost = [&] {
        if (f77Output()) return;
        int changed = 0;
        LPTRIN(changed);
        // The loop pass resumes after the nest's own end: the loops fused
        // into a translated one are gone from the chain.
        (void)resume;
        if (!RUN.ABANDON && changed > 0) RUN.UNITCHG = true;
    };
    if (!OPT.WHOLENEST) return innermost();
    int maxNest = 0, maxLevel = 0;
    LPTRMX(maxNest, maxLevel);
    // This catches two cases: a sparse loop, for which LPTRMX gives 1 and 0, and a nest with no
    // open loop, where LPTRIN then finds nothing to do.
    if (maxLevel <= 0) return innermost();
    if (maxNest <= 0) return;
    if (maxNest == 1) return innermost();

    // The whole nest level by level.
    int r = -1;
    LPTRVO(maxLevel, r);
    if (RUN.ABANDON) return;
    setAnchored();

    bool changed = false;
    NestSnapshot snap;
    // The snapshot is taken after the vectoriser has bracketed the loops and before one is chosen.
    // If no loop was accepted the whole block is skipped and the put-back at the end clears the
    // regions.
    if (r > 0 && olTakeSnapshot(snap, before, after)) {
        const auto giveUp = [&] {
            olRestoreSnapshot(snap);
            // Nothing of the restructured nest is kept.
            for (int l : nestLoops())
                if (DO(PRB, l) != PRB_NOACTION && DO(PRB, l) != PRB_TOOSHORT && DO(PRB, l) != PRB_DATADEP)
                    DO(PRB, l) = std::max(DO(PRB, l) + 1, 1);
        };
        // OLTHGT grades how closely the loops are nested, and OLPICK then sets the CHOSEN bit that
        // the test below and LPTROR read.
        OLTHGT(root);
        OLPICK();
        if (RUN.ABANDON) return;
        int code = -1;
        if (OPT.NESTXFORM) code = OCOPTS();
        if (RUN.ABANDON) return;
        setAnchored();
        // A chosen root keeps all regions inside it, so LPTROR would put nothing back. Otherwise
        // the regions of loops that were not chosen have to go before the rewriting.
        if (!BITTST(DO(DOBITC, root), DOBITC_CHOSEN)) {
            DOTB.DOCUR = root;
            LPTROR(0);
            setAnchored();
        }
        int status = 0;
        if (OPT.NESTXFORM && code == 4) {
            OXFORM(status);
            if (RUN.ABANDON) return;
            setAnchored();
        }
        // A nonzero status from OXFORM skips this step and OLFVCT, so changed stays false and the
        // snapshot is restored.
        if (status == 0) OXRVRT(status);
        if (RUN.ABANDON) return;
        if (status == 0) {
            OLFVCT(status);
            if (RUN.ABANDON) return;
            changed = status == 4;
            // A nest whose references were not all rewritten stays as written.
            if (changed && arrayTableLeft(xilSlot(before) ? XIL.NXT[before] : DO(XST, root), after)) changed = false;
            setAnchored();
        }
        // A refusal dealt with here must not reach the caller as a request to give up.
        RUN.GIVEUP = false;
        if (!changed) giveUp();
        setAnchored();
    }
    if (!changed) {
        // LPTROR finishes by setting the range to DOCUR and marking that loop as put back, so the
        // root is named first.
        DOTB.DOCUR = DOTB.DONEST;
        LPTROR(1);
    } else {
        RUN.UNITCHG = true;
    }
}

void LPTRMX(int& maxNest, int& maxLevel) {
    Trace trace{"LPTRMX"};
    maxNest = maxLevel = 0;
    for (const int l : nestLoops()) {
        if (DO(PRB, l) != 0) continue;
        const std::int32_t d = DO(DODIRS, l);
        if (BITTST(d, DIR_SKIP) || !BITTST(d, DIR_VECTOR)) markNoAction(l);
        if (BITTST(d, DIR_SPARSE)) {
            maxNest = 1;
            maxLevel = 0;
            return;
        }
    }
    // The maxima need a second pass, because a refused inner loop closes outer loops that the
    // first pass had already seen as open.
    for (const int l : nestLoops())
        if (DO(PRB, l) == 0) {
            maxNest = std::max(maxNest, DO(NST, l));
            maxLevel = std::max(maxLevel, DO(LV, l));
        }
}

void LPTRVO(int maxLevel, int& result) {
    Trace trace{"LPTRVO"};
    VCW.WHLNST = true;
    // Array temporaries made from here on get numbers above the present count, so this records
    // where those of the nest begin.
    TMPTAB.NESTFIRST = TMPTAB.acount + 1;
    result = -1;
    LPM.count = 0;
    for (int level = maxLevel; level >= 1; --level) {
        for (const int l : nestLoops()) {
            if (DO(PRB, l) != 0 || DO(LV, l) != level) continue;
            if (DO(NST, l) > 2) LPIMAP(l);
            // The flag is set anew before each call, so one that cleared it could not affect the
            // next loop. ALTCOD is not called here; accepted loops stay bracketed until OLPICK has
            // chosen among them.
            VCW.WHLNST = true;
            int loop = l;
            VECTRN(loop);
            if (RUN.ABANDON) {
                VCW.WHLNST = false;
                return;
            }
            if (!VCW.FAILED && !VCW.PROFAIL)
                result = 1;
            else if (DO(PRB, loop) == 0 || DO(PRB, loop) == PRB_OPTIMIZED)
                DO(PRB, loop) = 1;
        }
    }
    VCW.WHLNST = false;
}

void LPTRIN(int& result) {
    Trace trace{"LPTRIN"};
    VCW.WHLNST = false;
    result = 0;
    for (const int l : nestLoops()) {
        // The directives are tested here because LPTRNS comes straight to this function when
        // whole-nest work is off, without LPTRMX having closed the refused loops.
        const std::int32_t d = DO(DODIRS, l);
        if (DO(XED, l) <= 0 || !BITTST(d, DIR_VECTOR) || BITTST(d, DIR_SKIP) || DO(NST, l) != 1 || DO(PRB, l) != 0)
            continue;
        int loop = l;
        VECTRN(loop);
        if (RUN.ABANDON) return;
        if (VCW.FAILED) continue;
        ALTCOD(loop);
        result = 1;
    }
}

void linkOriginal(int L, int first, int last) {
    const int xdo = DO(DO_OXST, L), xend = DO(DO_OXED, L);
    if (!xilSlot(xdo) || !xilSlot(xend)) return;
    // Only the neighbours and the outer links of the untranslated code change. The region's own
    // entries keep their links, which lets LPTROR still walk and delete them afterwards.
    const int before = XIL.LST[first], after = XIL.NXT[last];
    if (xilSlot(before)) XIL.NXT[before] = xdo;
    XIL.LST[xdo] = before;
    if (xilSlot(after)) XIL.LST[after] = xend;
    XIL.NXT[xend] = after;
}

void LPTROR(int mode) {
    Trace trace{"LPTROR"};
    const int start = mode <= 0 ? NDW.XRBEG : XIL.XRNGFS;
    const int end = XIL.XRNGND;
    // The end entry may belong to a region that gets replaced, and the walk would then never meet
    // it; the entry behind it stops the walk in that case.
    const int stop = xilSlot(end) ? XIL.NXT[end] : 0;
    // Holds the decision for each bracket level. The outermost region is at depth 2 and reads
    // keep[1], which is false, so it is judged on its own; a region inside a kept one reads true
    // and is kept with it.
    std::array<bool, KEEP_DEPTH + 2> keep{};
    int depth = 1;
    for (int e = start, guard = 0; xilSlot(e) && e != end && e != stop && guard <= XILT_MAX; ++guard) {
        const int op = XIL.OPR[e];
        if (op == XBGNTR) {
            const int L = regionLoop(e);
            if (!doSlot(L)) {
                e = XIL.NXT[e];
                continue;
            }
            // The loop's limits are recorded again from the brackets as they stand, since the
            // range set at the end is taken from XST and XED.
            if (XIL.P1[e] > 0) DO(XST, L) = e;
            depth = std::min(depth + 1, KEEP_DEPTH);
            bool k;
            if (keep[static_cast<std::size_t>(depth - 1)])
                k = true;
            else if (mode >= 1)
                k = false;
            else if (OPT.LOOPOPTFIRST)
                k = BITTST(DO(DOBITC, L), DOBITC_CHOSEN);
            else
                k = !notTranslated(DO(PRB, L));
            keep[static_cast<std::size_t>(depth)] = k;
            if (!k) {
                LPTRTP(L);
                // The search may run past the range to the end of the chain. If no closing bracket
                // turns up, the walk stops and only the final range setting still happens.
                const int close = regionEnd(e, L, 0);
                if (close == 0) break;
                linkOriginal(L, e, close);
                DO(XST, L) = DO(DO_OXST, L);
                DO(XED, L) = DO(DO_OXED, L);
                const int inner = XIL.NXT[e];
                if (inner != close && xilSlot(inner)) {
                    // The region's statements are deleted without moving
                    // their comment lines.
                    const int lastInner = XIL.LST[close];
                    // Cutting both ends first turns the statements into a chain of their own, so
                    // deleting them cannot touch the code just linked in.
                    XIL.LST[inner] = 0;
                    XIL.NXT[lastInner] = 0;
                    for (int f = inner, g = 0; xilSlot(f) && g <= XILT_MAX; ++g) {
                        // The successor is read before the entry is deleted.
                        const int n = XIL.NXT[f];
                        XIL.ECRL[f] = 0;
                        XILDEL(f);
                        if (f == lastInner) break;
                        f = n;
                    }
                }
                FNDFMT(DO(DO_OXST, L), DO(DO_OXED, L));
                // The closing bracket was skipped together with its region, so the level is given
                // back here. The walk goes on at the untranslated XDO, where it also meets regions
                // inside that code.
                depth = std::max(depth - 1, 1);
                e = DO(DO_OXST, L);
                continue;
            }
        } else if (op == XBGNVB && XIL.P2[e] > 0 && doSlot(XIL.P1[e])) {
            // For a region that stays, the loop's VL is renewed from the expression in its
            // bracket, so later steps see the length that the code really uses.
            int start0 = 0, len = 0;
            EXPGET(XIL.P2[e], start0, len);
            if (len > 0) {
                std::vector<int> tok(static_cast<std::size_t>(len) + 3), pnt(tok.size());
                int n = 0;
                EXPOUT(XIL.P2[e], tok.data(), pnt.data(), n);
                const int id = SOTADD(n, tok.data(), pnt.data());
                if (id > 0) DO(VL, XIL.P1[e]) = id;
            }
        } else if (op == XENDTR && XIL.P1[e] > 0 && XIL.P2[e] != 1 && doSlot(XIL.P1[e])) {
            depth = std::max(depth - 1, 1);
            DO(XED, XIL.P1[e]) = e;
        }
        e = XIL.NXT[e];
    }
    const int cur = DOTB.DOCUR;
    if (doSlot(cur)) {
        setRange(DO(XST, cur), DO(XST, cur), DO(XED, cur));
        if (mode == 1 || mode == 2) BITSET(DO(DOBITS, cur), DOBITS_PUT_BACK);
    }
}

void LPTRTP(int L) {
    Trace trace{"LPTRTP"};
    // The table is a row of records, each a count followed by that many loop numbers. The fill is
    // read once, so records added during the walk are not visited.
    const int fill = ORDT.fill;
    for (int p = 1, guard = 0; p <= fill && p <= ORDT_MAX && guard <= ORDT_MAX; ++guard) {
        const int n = ORDT.W[p];
        if (n < 1) break;
        if (n >= 2 && p + n <= ORDT_MAX) {
            std::vector<std::int32_t> rest;
            bool has = false;
            for (int k = 1; k <= n; ++k) {
                if (ORDT.W[p + k] == L)
                    has = true;
                else
                    rest.push_back(ORDT.W[p + k]);
            }
            if (has) {
                // The old record is not edited; the temporaries that used it are pointed to a
                // shorter one. With 3, 7, 9, 4 at position 5 and L equal to 9, the new order is 7,
                // 4, ORDER words of 5 become the new position, and the walk goes on at 9.
                const int fresh = CFENOR(rest.data(), static_cast<int>(rest.size()));
                if (fresh > 0 && fresh != p)
                    for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
                        if (TMPTAB.ORDER[t] == p) TMPTAB.ORDER[t] = fresh;
            }
        }
        p += n + 1;
    }
}

void LPREPL(int first, int stop) {
    Trace trace{"LPREPL"};
    for (int e = xilSlot(first) ? XIL.NXT[first] : 0, guard = 0; e >= 0 && e != stop && guard <= XILT_MAX; ++guard) {
        if (!xilSlot(e)) break;
        if (XIL.OPR[e] == XBGNTR && XIL.P1[e] > 0 && doSlot(XIL.P1[e])) {
            const int L = XIL.P1[e];
            // A region that does not close before the stop entry ends the walk, as linking its
            // original would reach beyond the part in hand.
            const int close = regionEnd(e, L, stop);
            if (close == 0) return;
            linkOriginal(L, e, close);
            // Continuing at the untranslated XDO puts back regions nested in that code too.
            e = DO(DO_OXST, L);
            continue;
        }
        e = XIL.NXT[e];
    }
}

int LPDEPEND(int L) {
    Trace trace{"LPDEPEND"};
    if (!doSlot(L)) return -1;
    const SavedSwitches saved;
    const bool trial = LPW.TRIAL1;
    VCW.DEPTEST = true;
    LPW.TRIAL1 = true;
    // DOCUR is not put back by this function, so a caller that needs its earlier value has to save
    // it.
    DOTB.DOCUR = L;
    const LoopMarks marks = LoopMarks::of(L);
    const int count = xilCount(), tail = XIL.XILTAL;
    int result = -1;
    VCINIT();
    if (!VCW.FAILED) {
        VCVLEN();
        if (VCW.GOON) VCSCRN();
        if (VCW.GOON) {
            const int r = LPVECDEP();
            // Any verdict other than -1 is reported as 4. If the run stopped earlier, result still
            // holds -1.
            result = r == -1 ? -1 : 4;
        }
        // The reset runs whenever VCINIT succeeded, even if a later step cleared GOON, because the
        // setup has to be undone in either case.
        VCRSET();
        // Entries added by the trial are given back: with 120 before and 135 now, the count
        // returns to 120.
        XIL.OPR[0] = std::min(xilCount(), count);
        XIL.XILTAL = VCW.SAVEND;
    } else {
        XIL.XILTAL = tail;
    }
    marks.restore();
    saved.restore();
    VCW.DEPTEST = false;
    LPW.TRIAL1 = trial;
    RUN.GIVEUP = false;
    return result;
}

}  // namespace zolt
