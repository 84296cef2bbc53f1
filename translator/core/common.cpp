/*
 * Keeps the member lists of common blocks as runs in one word table, computes offsets, and
 * reorders or pads blocks. A run is the block's symbol, a slot count and one word per member, with
 * offsets at the same positions of a parallel column. A negated first word marks a freed run,
 * whose count must stay valid because walks step by it. ADDCMN leaves member offsets alone, so
 * CMNOFS or CMNOFF has to run before CMNSIZ, ALIGNMT or PADBTWN reads them. SYM.Commn leads from a
 * symbol to its run and must follow when the run moves.
 */
#include "core/common.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/colclear.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "core/unitflags.h"

namespace zolt {

CommonTable CMN;

void resetCommonTable() {
    // Runs are written below the next free position only: words up to its
    // high mark are cleared.
    const int high = std::max(CMN.high, CMN.W[0]);
    clearUnitFront(CMN.W, high);
    clearUnitFront(CMN.OFF, high);
    // Word 0 holds the next free position, so the first run starts at 1.
    CMN.W[0] = 1;
    CMN.W[1] = 0;
    CMN.high = 1;
}

namespace {
// The next free position, raising the high mark.
void setNext(int next) {
    CMN.W[0] = next;
    CMN.high = std::max(CMN.high, next);
}


// Alignment order: type and mask; a member is misaligned when its offset
// AND the mask is not 0.
struct AlignRow {
    int type;
    int mask;
};
// The widest masks come first because ALIGNMT also rearranges members in this order. A TDBLPR
// member at offset 12 is misaligned, as 12 AND 7 is 4.
constexpr AlignRow ALIGN[] = {
    {TEXTCX, 31}, {TDBLCX, 15}, {TEXTND, 15}, {TDBLPR, 7}, {TCMPLX, 7}, {TINT8, 7}, {TVECTR, 7},
    {TREAL, 3},   {TINT, 3},    {TLOGIC, 3},  {TINT2, 1},  {THALF, 1},  {TINT1, 1}, {TBIT, 1},
};

constexpr int PAD_NEAR = 16320;     // arrays closer than this need no padding
constexpr int PAD_PERIOD = 16384;   // the distance that padding breaks
constexpr int PAD_MARGIN = 64;

bool validSym(int s) { return s >= 1 && s <= SYM_MAX; }

// A run's slots: the word after its first word; false when the walk cannot
// go on (a damaged count).
bool runSpan(int r, int& slots) {
    // A run at 1 with 3 slots fills words 1 to 5, so the next one starts at 6. The bound covers
    // the whole run, which lets callers read its slots without a further test.
    slots = CMN.W[r + 1];
    return slots >= 0 && r + slots + 2 <= CMNTAB_SIZE;
}

// Zero becomes -1, so the result is negative for any word and a walk takes the run as freed.
std::int32_t negated(std::int32_t w) { return w > 0 ? -w : (w < 0 ? w : -1); }

// Puts a new head on what is left of a freed run after part of it was taken. The slot count leaves
// out the two head words.
void markFreed(int p, int slots) {
    if (p + 1 >= CMNTAB_SIZE) return;
    CMN.W[p] = negated(CMN.W[p]);
    CMN.W[p + 1] = slots;
}

void setCommn(int s, int r) {
    if (validSym(s)) SYM.Commn[s] = r;
}

bool refused(int m) {
    // A symbol with Intvl set is refused outside BLKDATA units, except a pointer without BS4ZLTID.
    if (!validSym(m) || SYM.Intvl[m] == 0 || PUF.BLKDATA) return false;
    const bool pointer = symBit(2, m, BS2PNTRD) || symBit(3, m, BS3PTSTR);
    return !(pointer && !symBit(4, m, BS4ZLTID));
}

// A live run of the block after position r.
bool liveRunAfter(int r, int block) {
    int slots = 0;
    // The walk starts at r itself, since only that run's count tells where the next one begins.
    for (int q = r; q < cmnNext() && runSpan(q, slots); q += slots + 2)
        if (q > r && CMN.W[q] == block) return true;
    return false;
}

bool isArray(int s) { return validSym(s) && SYM.Kd[s] == KARRAY && !symBit(2, s, BS2NDDCL); }

// The padding base symbol of a block: its name without slashes and "_".
int paddingBase(int block) {
    std::string name;
    int len = 0;
    SYMPGET(block, name, len);
    name = name.substr(0, static_cast<std::size_t>(std::max(len, 0)));
    std::string inner;
    for (char c : name)
        if (c != '/') inner += c;
    // "/WORK/" leads to WORK_, and a name of nothing but slashes to BLANK$_.
    if (inner.empty()) inner = "BLANK$";
    inner += '_';
    const int base = LKUPNM(inner, static_cast<int>(inner.size()), LK_ORDINARY, LK_REFERENCE, -1);
    if (!validSym(base)) return 0;
    SYM.St[base] = 0;
    clearSymBit(2, base, BS2NDDCL);
    setSymBit(5, base, BS5TPUNN);
    return base;
}

}  // namespace

void ADDCMN(int block, int n, const int* members) {
    Trace trace{"ADDCMN"};
    if (n < 0) return;
    const int next = cmnNext();
    // Room for a fresh run at the end is required up front, even if a freed run could take the
    // members. Nothing has changed yet on this exit.
    if (next + n + 2 > CMNTAB_SIZE) {
        MESOUT(MSG_F, 11, "ADDCMN", -1);
        return;
    }
    // k becomes the number of members accepted: the first refused one ends the list, so those
    // before it are still added and those after it are dropped.
    int k = 0;
    for (; k < n; ++k) {
        if (refused(members[k])) {
            MESOUT(MSG_S, 595, " ", members[k]);
            break;
        }
    }

    int run = 0, freed = 0, slots = 0;
    for (int r = 1; r < next && runSpan(r, slots); r += slots + 2) {
        if (CMN.W[r] > 0 && CMN.W[r] == block) {
            run = r;
            break;
        }
        // A freed run is taken only when no live run of the block lies further on; otherwise the
        // block would have two live runs and GETCMN would see just the first. The strict size test
        // leaves at least one slot for the remainder besides its own head.
        if (CMN.W[r] < 0 && n + 2 < slots && !liveRunAfter(r, block)) {
            freed = r;
            break;
        }
    }

    if (run == 0) {
        const int p = freed != 0 ? freed : next;
        const int h = freed != 0 ? CMN.W[freed + 1] : 0;
        CMN.W[p] = block;
        CMN.W[p + 1] = k;
        CMN.OFF[p] = CMN.OFF[p + 1] = 0;
        setCommn(block, p);
        for (int i = 0; i < k; ++i) {
            CMN.W[p + 2 + i] = members[i];
            setCommn(members[i], p);
        }
        // A freed run of 10 slots that takes 3 members gives up 5 of its 12 words, leaving a freed
        // run of 10 - 3 - 2 = 5 slots.
        if (freed != 0)
            markFreed(p + k + 2, h - k - 2);
        else
            setNext(p + k + 2);
        return;
    }

    const int c = CMN.W[run + 1];
    const int end = run + c + 2;
    // The last run grows in place: one at 1 with 2 members ends at 5, and 3 more make its count 5
    // and the next free position 8.
    if (end == next) {
        for (int i = 0; i < k; ++i) {
            CMN.W[end + i] = members[i];
            setCommn(members[i], run);
        }
        CMN.W[run + 1] = c + k;
        setNext(next + k);
        return;
    }
    // The freed run directly behind gives up its old head words as well, so one of 6 slots that
    // takes 2 members leaves 6 - 2 = 4 slots under a new head.
    if (end + 1 < CMNTAB_SIZE && CMN.W[end] < 0 && CMN.W[end + 1] >= n) {
        const int h = CMN.W[end + 1];
        for (int i = 0; i < k; ++i) {
            CMN.W[end + i] = members[i];
            setCommn(members[i], run);
        }
        CMN.W[run + 1] = c + k;
        markFreed(end + k, h - k);
        return;
    }

    // The run moves: to a freed run large enough at or after it, else to
    // the end.
    int q = 0;
    for (int r = run; r < next && runSpan(r, slots); r += slots + 2) {
        if (CMN.W[r] < 0 && c + n + 2 < slots) {
            q = r;
            break;
        }
    }
    int h = 0;
    if (q != 0) {
        h = CMN.W[q + 1];
    } else {
        // The first test allowed for the new members only; a move to the end also needs room for
        // the c old ones.
        if (next + c + k + 2 > CMNTAB_SIZE) {
            MESOUT(MSG_F, 11, "ADDCMN", -1);
            return;
        }
        q = next;
    }
    std::vector<int> old(CMN.W + run + 2, CMN.W + run + 2 + c);
    CMN.W[q] = block;
    CMN.W[q + 1] = c + k;
    CMN.OFF[q] = CMN.OFF[q + 1] = 0;
    setCommn(block, q);
    for (int i = 0; i < c; ++i) {
        CMN.W[q + 2 + i] = old[static_cast<std::size_t>(i)];
        setCommn(old[static_cast<std::size_t>(i)], q);
    }
    for (int i = 0; i < k; ++i) {
        CMN.W[q + 2 + c + i] = members[i];
        setCommn(members[i], q);
    }
    if (q == next)
        setNext(next + c + k + 2);
    else
        markFreed(q + c + k + 2, h - c - k - 2);
    // Only the first word is negated. The count stays so that walks can step over the old run, and
    // its space can be reused. Left positive, it would hide the moved run, which lies further on,
    // from GETCMN.
    CMN.W[run] = -block;
}

void CMNOFS(int r) {
    Trace trace{"CMNOFS"};
    int slots = 0;
    if (r < 1 || r + 1 >= CMNTAB_SIZE || !runSpan(r, slots)) return;
    CMN.OFF[r] = CMN.OFF[r + 1] = 0;
    // Members are packed without gaps: sizes 4, 8 and 4 give offsets 0, 4 and 12.
    int offset = 0;
    for (int i = 0; i < slots; ++i) {
        const int m = CMN.W[r + 2 + i];
        CMN.OFF[r + 2 + i] = offset;
        offset += SYBYSZ(m);
        // Only the last member keeps the mark.
        if (validSym(m)) {
            if (i == slots - 1)
                setSymBit(2, m, BS2LSINC);
            else
                clearSymBit(2, m, BS2LSINC);
        }
    }
}

// Freed runs are passed over because their slots may still name members that now belong to a live
// run, whose BS2LSINC mark would then follow the old order.
void CMNOFF() {
    Trace trace{"CMNOFF", TraceClass::Major};
    int slots = 0;
    for (int r = 1; r < cmnNext() && runSpan(r, slots); r += slots + 2)
        if (CMN.W[r] > 0) CMNOFS(r);
}

int CMNSIZ(int block) {
    Trace trace{"CMNSIZ"};
    int first = 0, countPos = 0;
    GETCMN(block, first, countPos);
    if (first == 0 || CMN.W[countPos] < 1) return 0;
    // The size is the end of the last member, so it is right only while offsets are current. A
    // last array of 10 elements of 4 bytes at offset 12 gives 12 + 40 = 52.
    const int last = first + CMN.W[countPos] - 1;
    const int m = CMN.W[last];
    if (!validSym(m)) return CMN.OFF[last];
    int elements = 1;
    const int e = SYM.Ptkd[m];
    // An array counts with all its elements only when its size is an integer constant; otherwise
    // it counts as one element.
    if (SYM.Kd[m] == KARRAY && e >= 1 && e <= ADTAB_MAX && SIZE(e) > 0 && ctInRange(SIZE(e)) && ctIsInt(SIZE(e)))
        elements = ctValue(SIZE(e));
    return CMN.OFF[last] + elements * typeBytes(SYM.Ty[m]);
}

void GETCMN(int block, int& first, int& countPos) {
    first = 0;
    // Without a live run countPos is no valid index, so callers test first before using it; a run
    // that was found gives first at least 3.
    countPos = -1;
    int slots = 0;
    for (int r = 1; r < cmnNext() && runSpan(r, slots); r += slots + 2) {
        if (CMN.W[r] > 0 && CMN.W[r] == block) {
            first = r + 2;
            countPos = r + 1;
            return;
        }
    }
}

// Sets status to 4 when at least one block was rearranged, else 0.
void ALIGNMT(int& status) {
    Trace trace{"ALIGNMT", TraceClass::Major};
    status = 0;
    int slots = 0;
    for (int r = 1; r < cmnNext() && runSpan(r, slots); r += slots + 2) {
        const int block = CMN.W[r];
        if (block <= 0) continue;
        bool misaligned = false, character = false;
        for (int i = 0; i < slots; ++i) {
            const int m = CMN.W[r + 2 + i];
            if (!validSym(m)) continue;
            for (const AlignRow& row : ALIGN)
                if (SYM.Ty[m] == row.type && (CMN.OFF[r + 2 + i] & row.mask) != 0) misaligned = true;
            if (SYM.Ty[m] == TCHAR || SYM.Ty[m] == TNCHAR) character = true;
        }
        // A block holding CHARACTER members keeps its order.
        if (!misaligned || character) continue;
        for (int i = 0; i < slots; ++i) {
            const int m = CMN.W[r + 2 + i];
            if (validSym(m) && SYM.Equv[m] >= 1) MESOUT(MSG_W, 599, " ", block);
        }
        std::vector<int> order;
        std::vector<bool> taken(static_cast<std::size_t>(slots), false);
        // Members are gathered type by type in table order, keeping their order within a type;
        // types not in the table follow at the end. TINT at 0 and TDBLPR at 4 change places, which
        // brings the TDBLPR member to offset 0.
        for (const AlignRow& row : ALIGN) {
            for (int i = 0; i < slots; ++i) {
                const int m = CMN.W[r + 2 + i];
                if (!taken[static_cast<std::size_t>(i)] && validSym(m) && SYM.Ty[m] == row.type) {
                    order.push_back(m);
                    taken[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        for (int i = 0; i < slots; ++i)
            if (!taken[static_cast<std::size_t>(i)]) order.push_back(CMN.W[r + 2 + i]);
        // The run keeps its position and length, so SYM.Commn stays valid; offsets and the
        // last-member mark do not, and CMNOFS renews them.
        for (int i = 0; i < slots; ++i) CMN.W[r + 2 + i] = order[static_cast<std::size_t>(i)];
        status = 4;
        CMNOFS(r);
    }
}

void PADBTWN(int& status) {
    Trace trace{"PADBTWN", TraceClass::Major};
    status = 0;
    // Padded runs are appended behind this position, so fixing it now keeps the walk from visiting
    // them.
    const int startNext = cmnNext();
    int padDim = 0;
    int slots = 0;
    for (int r = 1; r < startNext && runSpan(r, slots); r += slots + 2) {
        const int block = CMN.W[r];
        if (block <= 0) continue;
        // Pads are inserted into copies, because the run in the table has no room to grow and must
        // stay whole if the padded one does not fit.
        std::vector<int> mem(CMN.W + r + 2, CMN.W + r + 2 + slots);
        std::vector<int> off(CMN.OFF + r + 2, CMN.OFF + r + 2 + slots);
        int base = 0;
        bool padded = false, equivalenced = false;
        for (std::size_t ai = 0; ai < mem.size(); ++ai) {
            const int a = mem[ai];
            if (!isArray(a)) continue;
            bool eq = false;
            for (std::size_t bi = ai + 1; bi < mem.size(); ++bi) {
                const int b = mem[bi];
                if (validSym(b) && SYM.Equv[b] >= 1) eq = true;
                if (!isArray(b)) continue;
                const int d = off[bi] - off[ai];
                if (d <= PAD_NEAR) continue;
                const int m = d % PAD_PERIOD;
                if (m < PAD_MARGIN || m > PAD_NEAR) break;
                if (base == 0) base = paddingBase(block);
                // One dimension entry serves the pads of all blocks in this call, so it is made
                // only when the first pad is needed.
                if (padDim == 0) {
                    std::int32_t pdim[2] = {0, ECINT(PAD_ELEMENTS)}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {};
                    padDim = UTADAR(pdim, pstrt, pend, 1);
                    status = 4;
                }
                const int pad = base != 0 ? GETNIDIS(base) : 0;
                if (!validSym(pad) || padDim == 0) break;
                SYM.Kd[pad] = KARRAY;
                SYM.St[pad] = 2;
                SYM.Ptkd[pad] = static_cast<std::int16_t>(padDim);
                const std::size_t at = OPT.PADAFTER ? ai + 1 : bi;
                // The pad takes over the offset of the member it pushes up, and everything behind
                // it moves by PAD_BYTES. With offsets 0 and 20000 and a pad between them, the pad
                // gets 20000 and the second array 20000 + PAD_BYTES.
                const int padOffset = off[at];
                mem.insert(mem.begin() + static_cast<std::ptrdiff_t>(at), pad);
                off.insert(off.begin() + static_cast<std::ptrdiff_t>(at), padOffset);
                for (std::size_t j = at + 1; j < off.size(); ++j) off[j] += PAD_BYTES;
                padded = true;
                // Go on after b, wherever it stands now.
                if (at <= bi) ++bi;
            }
            // Equivalenced members met in any scan of the block are warned about.
            equivalenced = equivalenced || eq;
        }
        if (!padded) continue;
        if (equivalenced) MESOUT(MSG_W, 599, " ", block);
        const int p = cmnNext();
        const int len = static_cast<int>(mem.size());
        if (p + len + 2 > CMNTAB_SIZE) {
            MESOUT(MSG_F, 11, "PADBTWN", -1);
            return;
        }
        CMN.W[p] = block;
        CMN.W[p + 1] = len;
        CMN.OFF[p] = CMN.OFF[p + 1] = 0;
        // Offsets come from the adjusted copy, so CMNOFS is not needed here. A pad goes in before
        // b at the latest, so the last member stays last and keeps its BS2LSINC mark.
        for (int i = 0; i < len; ++i) {
            const int m = mem[static_cast<std::size_t>(i)];
            CMN.W[p + 2 + i] = m;
            CMN.OFF[p + 2 + i] = off[static_cast<std::size_t>(i)];
            setCommn(m, p);
            if (validSym(m)) clearSymBit(2, m, BS2NDDCL);
        }
        setCommn(block, p);
        // The old run is freed only after its replacement is complete; its count remains for the
        // walk.
        CMN.W[r] = -block;
        setNext(p + len + 2);
    }
}

}  // namespace zolt
