#include "expr/expcln.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "expr/treedump.h"
#include "core/options.h"
#include "core/packedslots.h"
#include "core/runstate.h"
#include "expr/chfold.h"
#include "expr/cleanresults.h"
#include "expr/clnsteps.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/liketerm.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"

namespace zolt {

CleanWords CLW;

int plainSymbolWords(int s) {
    if (s < 1 || s > SYM_LAST) return -1;
    const int kind = SYM.Kd[s], type = SYM.Ty[s];
    if (kind == KCPARM || kind == KARRAY || kind < 0 || kind >= 65536 || type < 0 || type >= 32768) return -1;
    if (symBit(3, s, BS3ARRAY) || (SYM.Equv[s] >= 1 && SYM.Equv[s] <= SYM_LAST)) return -1;
    if (baseType(type) == TCHAR) return -1;
    return type * 65536 + kind;
}

bool plainArithmeticWords(const int* TOK, const int* PNT, int LEN, std::int32_t* words) {
    for (int k = 1; k <= LEN; ++k) {
        const int t = TOK[k];
        words[k] = 0;
        if (t == NIDENT) {
            words[k] = plainSymbolWords(PNT[k]);
            if (words[k] < 0) return false;
            continue;
        }
        if (t != NCONST && t != NPLUS && t != NMINUS && t != NTIMES && t != NDIVID && t != NEXPON && t != NUMNUS &&
            !isLoopIndexToken(t))
            return false;
    }
    return true;
}

namespace {

// Clean forms of strings made of constants, loop indices, plain numeric
// variables and arithmetic, kept while the constant table stands. Such a
// form reads nothing but the constants, which keep their places until the
// table is laid anew, the type and kind of each variable (kept beside the
// tokens), and the switches it ran under.
class ConstantMemo {
public:
    // A kept result: its words lie in the pool from at on, the string's
    // tokens, pointer words and symbol words (inLen each), then the tokens
    // and pointer words given back (outLen each).
    struct Kept {
        unsigned switches = 0;
        int inLen = 0, outLen = 0;
        unsigned at = 0;
        bool changed = false, changed2 = false, changedAtAll = false, collected = false;
    };
    // Forgets every kept result.
    void clear() {
        slots_.clear();
        poolUsed_ = 0;
    }
    // Forgets the results read from a constant table since laid anew.
    void follow(unsigned epoch) {
        if (epoch == epoch_) return;
        clear();
        epoch_ = epoch;
    }
    // True for a string the memo may keep; words gets each token's symbol
    // words.
    static bool keeps(const int* TOK, const int* PNT, int LEN, std::int32_t* words) {
        return LEN <= CleanResult::TOKENS && plainArithmeticWords(TOK, PNT, LEN, words);
    }
    static unsigned switches(bool keepLonger) {
        return (keepLonger ? 1u : 0u) | (CLW.divisorCancel ? 2u : 0u) | (CLW.collected ? 4u : 0u) |
               (OPT.CTKEEP ? 8u : 0u) | (CLW.keepNamedConstants ? 16u : 0u) | (OPT.VENDOREXT ? 32u : 0u) |
               (OPT.PROMOTEREAL ? 64u : 0u);
    }
    // The kept result of the string with its symbol words, or none.
    const Kept* find(const int* TOK, const int* PNT, int LEN, unsigned switches, const std::int32_t* words) const {
        const Kept* m = slots_.find(hash(TOK, PNT, LEN, switches, words));
        if (m == nullptr || m->switches != switches || m->inLen != LEN) return nullptr;
        // The pool's words from at on, read from 1 as the strings are.
        const std::int32_t* in = pool_ + m->at - 1;
        if (!sameTokenWords(in, in + LEN, in + 2 * LEN, LEN, TOK, PNT, words, LEN)) return nullptr;
        return m;
    }
    // Puts what the clean-up of a kept result gave back into TOK/PNT; LEN
    // gets its length.
    void putOutput(const Kept& m, int* TOK, int* PNT, int& LEN) const {
        const std::int32_t* out = pool_ + m.at - 1 + 3 * m.inLen;
        copyTokens(TOK, PNT, out, out + m.outLen, m.outLen);
        LEN = m.outLen;
    }
    // Keeps a result, in place of the one its string shares a slot with;
    // its words take that one's room when they fit, else go to the end of
    // the pool, which starts anew, the memo forgotten, when full.
    void keep(const CleanResult& r) {
        const unsigned need = roomOf(r.inLen, r.outLen);
        const unsigned h = hash(r.inTok, r.inPnt, r.inLen, r.switches, r.inWords);
        const Kept* old = slots_.find(h);
        const bool inPlace = old != nullptr && roomOf(old->inLen, old->outLen) >= need;
        if (!inPlace && poolUsed_ + need > POOL) clear();
        Kept& k = slots_.fill(h);
        if (!inPlace) {
            k.at = poolUsed_ + 1;
            poolUsed_ += need;
        }
        k.switches = r.switches;
        k.inLen = r.inLen;
        k.outLen = r.outLen;
        k.changed = r.changed;
        k.changed2 = r.changed2;
        k.changedAtAll = r.changedAtAll;
        k.collected = r.collected;
        std::int32_t* at = pool_ + k.at - 1;  // word 1 of the five strings, each read from 1
        copyTokens(at, at + r.inLen, r.inTok, r.inPnt, r.inLen);
        std::copy(r.inWords + 1, r.inWords + 1 + r.inLen, at + 2 * r.inLen + 1);
        copyTokens(at + 3 * r.inLen, at + 3 * r.inLen + r.outLen, r.outTok, r.outPnt, r.outLen);
    }

private:
    static unsigned hash(const int* TOK, const int* PNT, int LEN, unsigned switches, const std::int32_t* words) {
        return tokenWordsHash(TOK, PNT, words, LEN, switches << 8);
    }
    // The pool words of a result of those lengths.
    static unsigned roomOf(int inLen, int outLen) {
        return 3u * static_cast<unsigned>(inLen) + 2u * static_cast<unsigned>(outLen);
    }
    static constexpr int SLOTS = 256;
    // Room for every slot's longest strings.
    static constexpr unsigned POOL = SLOTS * 5 * CleanResult::TOKENS;
    PackedSlots<Kept, SLOTS> slots_;
    // Words 1..poolUsed_ in use: the memo holding short strings touches a
    // few pages, not the room of its longest.
    std::int32_t pool_[POOL + 1] = {};
    unsigned poolUsed_ = 0;
    unsigned epoch_ = 0;  // of the constant table the results were read from
};

constinit ConstantMemo constantMemo;
// Results that read only preset constants and looked up no other: kept for
// the run, since such a clean-up reads and makes the same in every unit.
constinit ConstantMemo presetMemo;

bool presetConstantsOnly(const int* TOK, const int* PNT, int LEN) {
    for (int k = 1; k <= LEN; ++k)
        if (TOK[k] == NCONST && (PNT[k] < 1 || PNT[k] > CTAB_PRESET_END)) return false;
    return true;
}

}  // namespace

void resetCleanWords() {
    static const CleanWords fresh{};
    CLW = fresh;
    constantMemo.clear();
    presetMemo.clear();
}

namespace {

// The first node of the tree being cleaned: TREBLD builds it after the
// caller's nodes, which no step reaches.
int cleanFirstNode = 1;

// A copy of the cleaned tree's nodes (first node .. NODCNT) and its top,
// taken after a TRCBCN(1) that changed nothing: while the tree stays as the
// copy holds it, the next TRCBCN(1) changes nothing either.
class SettledTree {
public:
    // Copies the tree; a tree of more nodes than the copy holds is not kept.
    void take() {
        first_ = cleanFirstNode;
        count_ = TREE.NODCNT - first_ + 1;
        top_ = CLW.top;
        kept_ = count_ >= 1 && count_ <= NODES;
        if (!kept_) return;
        const std::size_t bytes = static_cast<std::size_t>(count_) * sizeof(std::int32_t);
        for (int c = 0; c < 4; ++c) std::memcpy(column(c), tableColumn(c) + first_, bytes);
    }
    void drop() { kept_ = false; }
    // True while the tree is as the copy holds it.
    bool same() const {
        if (!kept_ || CLW.top != top_ || TREE.NODCNT - first_ + 1 != count_) return false;
        const std::size_t bytes = static_cast<std::size_t>(count_) * sizeof(std::int32_t);
        for (int c = 0; c < 4; ++c)
            if (std::memcmp(column(c), tableColumn(c) + first_, bytes) != 0) return false;
        return true;
    }
    // True when a step of the final TRCBCN(2) may apply: a product with a
    // factor -1, or a quotient once the like terms were collected.
    bool finalStepsMayApply() const {
        for (int n = first_; n < first_ + count_; ++n) {
            if (isTreeLeaf(n)) continue;
            const int t = TREE.VARIETY[n];
            if (t == NDIVID && CLW.collected) return true;
            if (t != NTIMES) continue;
            int v = 0;
            if ((treeIntConst(TREE.LEFT[n], v) && v == -1) || (treeIntConst(TREE.RIGHT[n], v) && v == -1))
                return true;
        }
        return false;
    }

private:
    static constexpr int NODES = 256;  // the four columns fill one page
    std::int32_t* column(int c) { return words_ + c * NODES; }
    const std::int32_t* column(int c) const { return words_ + c * NODES; }
    static const std::int32_t* tableColumn(int c) {
        return c == 0 ? TREE.VARIETY : c == 1 ? TREE.LEFT : c == 2 ? TREE.RIGHT : TREE.PARENT;
    }
    std::int32_t words_[4 * NODES];
    int first_ = 1, count_ = 0, top_ = 0;
    bool kept_ = false;
};

SettledTree settledTree;

}  // namespace

int cleanMessagesHeld() {
    int n = MSG.NMSG;
    for (int t = 1; t <= MSG_TYPES; ++t) n += MSG.MSGCNT[t];
    return n;
}

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int MSG_SPEC_FUNCTION = 646;
constexpr int MSG_SPEC_ARGUMENT = 790;

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// The value position of a named constant, 0 when it has none.
int namedValue(int s, bool integerOnly) {
    if (!validSymbol(s) || SYM.Ptkd[s] <= 0) return 0;
    if (SYM.Kd[s] != KCPARM && (integerOnly || !symBit(2, s, BS2PRMAT))) return 0;
    if (integerOnly && baseType(SYM.Ty[s]) != TINT) return 0;
    return SYM.Ptkd[s];
}

// x + 5 and the like are not worth a tree.
bool leftAsGiven(const int* TOK, const int* PNT, int LEN) {
    if (LEN < 2 || LEN > EXPCLN_MAX) return true;
    if (LEN == 2) return !(TOK[1] == NCONST && ctInRange(PNT[1]) && ctIsInt(PNT[1]));
    if (LEN == 3 && TOK[1] == NIDENT && TOK[2] == NCONST && (TOK[3] == NPLUS || TOK[3] == NMINUS)) {
        const int c = PNT[2];
        if (c == CT_INT_ZERO) return false;
        return !ctInRange(c) || !ctIsInt(c) || ctValue(c) > 1;
    }
    return false;
}

CleanCacheEntry* cacheFind(const int* TOK, const int* PNT, int LEN) {
    for (int e = 1; e <= CLNCACHE_ENTRIES; ++e) {
        CleanCacheEntry& c = CLW.cache[e];
        if (c.stamp == 0 || c.inLen != LEN) continue;
        bool same = true;
        for (int k = 1; k <= LEN && same; ++k) same = c.inTok[k] == TOK[k] && c.inPnt[k] == PNT[k];
        if (same) return &c;
    }
    return nullptr;
}

void cacheStore(const int* TOK, const int* PNT, int LEN, const int* out, const int* outp, int n, bool kept) {
    int pick = 1;
    for (int e = 2; e <= CLNCACHE_ENTRIES; ++e)
        if (CLW.cache[e].stamp < CLW.cache[pick].stamp) pick = e;
    CleanCacheEntry& c = CLW.cache[pick];
    c.inLen = LEN;
    for (int k = 1; k <= LEN; ++k) {
        c.inTok[k] = TOK[k];
        c.inPnt[k] = PNT[k];
    }
    c.outLen = kept ? n : -1;
    for (int k = 1; kept && k <= n; ++k) {
        c.outTok[k] = out[k];
        c.outPnt[k] = outp[k];
    }
    c.stamp = ++CLW.stampCounter;
}

// The statement-error flag as the caller had it: errors raised inside are
// dropped, an error of the caller's stays.
class KeepCallerError {
public:
    KeepCallerError() : was_(RUN.GIVEUP) { RUN.GIVEUP = false; }
    ~KeepCallerError() { RUN.GIVEUP = was_; }
    KeepCallerError(const KeepCallerError&) = delete;
    KeepCallerError& operator=(const KeepCallerError&) = delete;

private:
    bool was_;
};

}  // namespace

void EXPCLN(int* TOK, int* PNT, int& LEN, int NSTART) {
    Trace trace{"EXPCLN"};
    KeepCallerError keep;
    const bool wasCleaning = TREE.CLNFLG;
    TREE.CLNFLG = true;
    CLW.changedAtAll = false;
    const bool keepLonger = NSTART == EXPCLN_KEEP_LONGER;
    const int base = keepLonger ? 0 : std::abs(NSTART) > TREE_MAX ? TREE_MAX : std::abs(NSTART);
    const int savedCount = base;
    auto finish = [&] {
        TREE.NODCNT = savedCount;
        TREE.CLNFLG = wasCleaning;
    };

    if (!CLW.keepNamedConstants) {
        for (int k = 1; k <= LEN; ++k) {
            if (TOK[k] != NIDENT) continue;
            if (const int v = namedValue(PNT[k], true); v > 0) {
                TOK[k] = NCONST;
                PNT[k] = v;
            }
        }
    }
    if (leftAsGiven(TOK, PNT, LEN)) {
        TREE.CLNFLG = wasCleaning;
        return;
    }
    if (CLW.cacheSwitch && LEN <= CLNCACHE_TOKENS) {
        if (CleanCacheEntry* hit = cacheFind(TOK, PNT, LEN)) {
            hit->stamp = ++CLW.stampCounter;
            if (hit->outLen != -1) {
                for (int k = 1; k <= hit->outLen; ++k) {
                    TOK[k] = hit->outTok[k];
                    PNT[k] = hit->outPnt[k];
                }
                LEN = hit->outLen;
            }
            TREE.CLNFLG = wasCleaning;
            return;
        }
    }

    std::int32_t words[CleanResult::TOKENS + 1];
    const bool memo = !OPT.DBGMODE && base <= TREE_MAX / 2 && ConstantMemo::keeps(TOK, PNT, LEN, words);
    const unsigned memoSwitches = memo ? ConstantMemo::switches(keepLonger) : 0;
    const bool preset = memo && presetConstantsOnly(TOK, PNT, LEN);
    if (memo) {
        constantMemo.follow(ctabEpoch());
        const ConstantMemo* from = &presetMemo;
        const ConstantMemo::Kept* hit = preset ? presetMemo.find(TOK, PNT, LEN, memoSwitches, words) : nullptr;
        if (hit == nullptr) {
            from = &constantMemo;
            hit = constantMemo.find(TOK, PNT, LEN, memoSwitches, words);
        }
        if (hit != nullptr) {
            from->putOutput(*hit, TOK, PNT, LEN);
            CLW.changed = hit->changed;
            CLW.changed2 = hit->changed2;
            CLW.changedAtAll = hit->changedAtAll;
            CLW.collected = hit->collected;
            finish();
            return;
        }
    }
    const int messagesBefore = memo ? cleanMessagesHeld() : 0;
    const unsigned unitAnswersBefore = ctabUnitAnswers();
    const int constantsBefore = CTAB.count;
    CleanResult given;
    if (memo) {
        given.setInput(TOK, PNT, LEN);
        std::copy(words + 1, words + LEN + 1, given.inWords + 1);
    }
    // The result, kept when the clean-up ran through without a word.
    const auto remember = [&] {
        if (!memo || LEN < 1 || LEN > CleanResult::TOKENS || cleanMessagesHeld() != messagesBefore) return;
        CleanResult& m = given;
        m.switches = memoSwitches;
        m.setOutput(TOK, PNT, LEN);
        m.changed = CLW.changed;
        m.changed2 = CLW.changed2;
        m.changedAtAll = CLW.changedAtAll;
        m.collected = CLW.collected;
        if (preset && ctabUnitAnswers() == unitAnswersBefore && CTAB.count == constantsBefore)
            presetMemo.keep(m);
        else
            constantMemo.keep(m);
    };

    TREBLD(TOK, PNT, LEN, base);
    if (OPT.DBGMODE && OPT.DUMP_9 && !RUN.GIVEUP) TREDMP();
    if (RUN.GIVEUP) {
        finish();
        return;
    }
    cleanFirstNode = base + 1;
    TRECLN(TREE.ROOT, keepLonger ? 0 : 1);
    cleanFirstNode = 1;

    static int out[EXPCLN_MAX + 2], outp[EXPCLN_MAX + 2];
    int n = 0;
    TRETRV(CLW.top, out, outp, n, EXPCLN_MAX + 1);
    if (n > EXPCLN_MAX) {
        MESOUT(MSG_T, MSG_INTERNAL, "EXPCLN", -1);
        finish();
        return;
    }
    if (n < 1) {
        finish();
        return;
    }
    const bool kept = keepLonger || n <= LEN;
    if (CLW.cacheSwitch && LEN <= CLNCACHE_TOKENS && n <= CLNCACHE_TOKENS)
        cacheStore(TOK, PNT, LEN, out, outp, n, kept);
    if (kept) {
        for (int k = 1; k <= n; ++k) {
            TOK[k] = out[k];
            PNT[k] = outp[k];
        }
        LEN = n;
    }
    if (!RUN.GIVEUP) remember();
    finish();
}

void TRECLN(int ROOT, int MODE) {
    Trace trace{"TRECLN"};
    KeepCallerError keep;
    const bool wasCleaning = TREE.CLNFLG;
    TREE.CLNFLG = true;
    CLW.changed = false;
    CLW.changedAtAll = false;
    CLW.top = ROOT;
    TREE.SUMTOP = ROOT;
    // Each step runs only while no step before it failed.
    auto run = [](auto&& step) {
        if (!RUN.GIVEUP) step();
        return !RUN.GIVEUP;
    };
    // TRCBCN, left out while the tree is one a TRCBCN(1) left unchanged and
    // the pass has no step of its own to apply; the sum top is set as the
    // call would set it. Traced runs make every call.
    settledTree.drop();
    const auto combine = [](int pass) {
        if (!traceWanted(TraceClass::Ordinary) && settledTree.same() &&
            (pass == 1 || !settledTree.finalStepsMayApply())) {
            if (lastCombineNote().sumTopSet) TREE.SUMTOP = lastCombineNote().sumTop;
            return;
        }
        TRCBCN(pass);
        if (pass == 1 && lastCombineNote().unchanged && !RUN.GIVEUP)
            settledTree.take();
        else
            settledTree.drop();
    };
    if (run([&] { combine(1); }) && run([] { TRDSTB(); })) {
        CLW.changedAtAll = CLW.changed;
        for (int round = 1; round <= EXPCLN_ROUNDS; ++round) {
            TREE.SUMTOP = CLW.top;
            CLW.changed = false;
            CLW.changed2 = false;
            const bool ok = run([] { TRMUDV(); }) && run([] { TRFUNC(); }) && run([&] { combine(1); }) &&
                            (!CLW.divisorCancel || run([] { TRMUDV(); })) &&
                            (MODE % 2 == 0 || run([] { TRCOLL(1); }));
            if (CLW.changed || CLW.changed2) CLW.changedAtAll = true;
            if (!ok) break;
            if (!CLW.changed && !CLW.changed2) break;
        }
        run([&] { combine(2); });
    }
    TREE.CLNFLG = wasCleaning;
}

void SMPLFY() {
    Trace trace{"SMPLFY"};
    for (int k = 1; k <= RPNBUF.RT; ++k) {
        if (RPNBUF.RPN[k] != NIDENT) continue;
        if (const int v = namedValue(RPNBUF.RPP[k], false); v > 0) {
            RPNBUF.RPN[k] = NCONST;
            RPNBUF.RPP[k] = v;
        }
    }
    int status = 0;
    CHCNEX(status);
    if (RPNBUF.RT < 1) return;
    const bool wasGivenUp = RUN.GIVEUP;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (RUN.GIVEUP && !wasGivenUp) return;
    int n = 0;
    TRETRV(TREE.ROOT, RPNBUF.RPN, RPNBUF.RPP, n, RPN_MAX);
    if (n < 1) return;
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
}

namespace {

bool specIntrinsic(int t) {
    if (isArrayFormToken(t)) return t == 739 || t == 740 || (t >= 750 && t <= 753);
    static constexpr int allowed[] = {1701, 1716, 1727, 1732, 1737, 1738, 1746, 1750, 1751, 1752,
                                      1753, 1762, 1763, 1767, 1768, 1777, 1780, 1781, 1783, 1784,
                                      1788, 1792, 1799, 1800, 1802, 1803, 1860, 1861};
    for (int a : allowed)
        if (t == a) return true;
    return false;
}

bool intrinsicReference(int t) {
    return isArrayFormToken(t) || (t >= 1701 && t <= 1805) || (t >= 1860 && t <= 1862) || t == TK_PROCREF;
}

bool integerOrCharacter(int n) {
    if (!isTreeNode(n)) return true;
    const int b = baseType(treeType(n));
    return b == TINT || b == TCHAR;
}

}  // namespace

void SPECEXPR(int& STATUS) {
    Trace trace{"SPECEXPR"};
    bool found = false;
    for (int k = 1; k <= RPNBUF.RT; ++k) {
        const int t = RPNBUF.RPN[k];
        if (!intrinsicReference(t)) continue;
        if (!specIntrinsic(t)) {
            MESOUT(MSG_S, MSG_SPEC_FUNCTION, " ", 0);
            STATUS = -1;
            continue;
        }
        found = true;
        EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    }
    if (!found || RPNBUF.RT < 1) return;
    const bool wasGivenUp = RUN.GIVEUP;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (RUN.GIVEUP && !wasGivenUp) return;
    bool bad = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int n) { return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT; },
        [](int) { return true; },
        [&](int n) {
            const int t = TREE.VARIETY[n];
            if (isTreeLeaf(n) || t < 1701 || t > 1805) return true;
            const int r = TREE.RIGHT[n];
            const int second = r > 0 && TREE.VARIETY[r] == TK_ARGLINK ? TREE.LEFT[r] : r;
            if (!integerOrCharacter(TREE.LEFT[n]) || (second > 0 && !integerOrCharacter(second))) bad = true;
            return true;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_F, MSG_INTERNAL, "SPECEXPR", -2);
        return;
    }
    if (bad) MESOUT(MSG_S, MSG_SPEC_ARGUMENT, " ", 0);
}

}  // namespace zolt
