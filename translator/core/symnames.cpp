/*
 * Makes the names and symbols the translator adds to the symbol table, and marks the symbols of
 * scratch COMMON blocks. A name is a base text plus a suffix that is looked up with LKUPNM and
 * then entered or relinked; the attribute columns are filled in afterwards by symbol index, as a
 * fresh symbol has only implicit defaults. GETNIDIS and one path of GETNIDS take a symbol from
 * GETNID and overwrite it. UTCATSYM merges two symbols and records both, which GETNID uses to
 * recognise a joined name. GETNID and renameWithNumber turn SYM.HEADONLY on for a single lookup
 * and must turn it off before a symbol is created.
 */
#include "core/symnames.h"

#include <algorithm>
#include <cstdlib>

#include "core/adtab.h"
#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/intrtab.h"
#include "core/tokens.h"

namespace zolt {

NameCounters NIDC;

void resetNameCounters() { NIDC = NameCounters{}; }

namespace {

// Candidates tried before GETNID gives up: more than the buckets can hold
// names, so a longer search can only mean that no name is free.
constexpr int GETNID_TRIES_MAX = NBUCKET + 1000;

// Dimensions a joined array can take from its two parts.
constexpr int RANK_MAX = 62;

bool validSym(int s) { return s >= 1 && s <= SYM_MAX; }

// The kind alone is not enough: UTCATSYM reads bounds through Ptkd, so an array without a
// dimension entry counts as a scalar.
bool isArray(int s) { return SYM.Kd[s] == KARRAY && SYM.Ptkd[s] != 0; }

}  // namespace

int GETNID(int source) {
    Trace trace{"GETNID"};
    int kd = KSCA, ty = 0, ptkd = 0, args = 0, dlen = 0;
    std::int32_t b1 = 0, b2 = 0, b3 = 0, b5 = 0, b6 = 0;
    std::string base;
    int block = 0;
    int first = 1;
    if (source > 0) {
        if (!validSym(source)) return -1;
        int s = source;
        kd = SYM.Kd[s];
        ty = SYM.Ty[s];
        ptkd = SYM.Ptkd[s];
        args = SYM.Args[s];
        dlen = SYM.Dlen[s];
        b1 = SYM.Bits1[s];
        // The copy belongs to the unit, so lookups must not treat it as a module symbol.
        clearBit(b1, BS1MODSY);
        b2 = SYM.Bits2[s];
        b3 = SYM.Bits3[s];
        b5 = SYM.Bits5[s];
        b6 = SYM.Bits6[s];
        int len = 0;
        if (SYMPGET(s, base, len) != 0) {
            ty = TUNTYPED;
            base = std::string(1, typeLetter(ty));
        }
        // A symbol made by UTCATSYM has both links set and a '%' in its name, which cannot start
        // an identifier; its type letter serves as the base instead.
        if (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0)
            base = std::string(1, ty >= 1 && ty <= TYPE_CODES ? typeLetter(ty) : 'S');
        block = SYM.Block[s];
        // A source in block 0 gives a copy in the current block, when there is one.
        if (block == 0 && SYM.CURBLK >= 1) block = SYM.CURBLK;
    } else {
        ty = -source;
        base = std::string(1, typeLetter(ty));
        block = SYM.CURBLK < 0 ? 0 : SYM.CURBLK;
        // The counter is only a starting point: with 3 names counted for the type, the search
        // begins at 4. Copies are counted too, so numbers may be skipped, and a number already
        // taken is just passed over.
        if (ty <= TYPE_CODES) first = NIDC.NIDCNT[ty] + 1;
    }
    if (base.size() > GENNAME_BASE_MAX) base.resize(GENNAME_BASE_MAX);

    std::string cand;
    for (int number = first, tries = 0;; ++number, ++tries) {
        if (tries > GETNID_TRIES_MAX) {
            MESOUT(MSG_F, 11, "SYMBOL TABLE", -1);
            return -1;
        }
        cand = base + std::to_string(number);
        int len = static_cast<int>(cand.size());
        // With HEADONLY the lookup returns the bucket's head before any test of scope or PRIVATE,
        // so a name held by a hidden symbol also counts as taken.
        SYM.HEADONLY = true;
        int found = LKUPNM(cand, len, LK_ORDINARY, LK_FIND, block);
        SYM.HEADONLY = false;
        if (found == 0 && INTRNCHK(cand, len) == 0) break;
    }
    int s = LKUPNM(cand, static_cast<int>(cand.size()), LK_ORDINARY, LK_DECLARE, block);
    if (s <= 0) return -1;
    SYM.Ty[s] = static_cast<std::int16_t>(ty);
    SYM.Kd[s] = static_cast<std::int16_t>(kd);
    SYM.St[s] = 1;
    SYM.Args[s] = static_cast<std::int16_t>(args);
    SYM.Ptkd[s] = static_cast<std::int16_t>(ptkd);
    SYM.Ptsave[s] = ptkd;
    SYM.Dlen[s] = static_cast<std::int16_t>(dlen);
    SYM.Bits1[s] = b1;
    SYM.Bits2[s] = b2;
    SYM.Bits3[s] = b3;
    SYM.Bits5[s] = b5;
    SYM.Bits6[s] = b6;
    SYM.Intvl[s] = 0;
    if (ty >= 0 && ty < TYPE_CODES) {
        setSymBit(2, s, BS2NDDCL);
        NIDC.NIDCNT[ty] += 1;
    }
    // Bits4 is not copied from the source; the new symbol starts with this mark alone.
    setSymBit(4, s, BS4ZLTID);
    return s;
}

bool renameWithNumber(int sym) {
    Trace trace{"renameWithNumber"};
    if (!validSym(sym)) return false;
    const std::string base = symName(sym);
    // Unlike GETNID, a base that is too long is refused, not cut.
    if (base.empty() || base.size() > GENNAME_BASE_MAX) return false;
    for (int number = 1; number <= GETNID_TRIES_MAX; ++number) {
        const std::string cand = base + std::to_string(number);
        const int len = static_cast<int>(cand.size());
        SYM.HEADONLY = true;
        const int found = LKUPNM(cand, len, LK_ORDINARY, LK_FIND, SYM.Block[sym]);
        SYM.HEADONLY = false;
        // relinkSymbol moves the symbol to the new name's bucket under the same index, so
        // references by number stay valid. It can still fail, for example when the name pool is
        // full.
        if (found == 0 && INTRNCHK(cand, len) == 0) return relinkSymbol(sym, cand);
    }
    return false;
}

int GETNIDIS(int source) {
    Trace trace{"GETNIDIS"};
    int s = GETNID(source);
    if (s <= 0) return s;
    SYM.Ty[s] = TINT;
    SYM.Kd[s] = KSCA;
    SYM.Args[s] = SYM.Ptkd[s] = SYM.Dlen[s] = 0;
    // Clearing Bits4 also drops the generated mark that GETNID set, so it is set again below.
    SYM.Bits1[s] = SYM.Bits2[s] = SYM.Bits3[s] = SYM.Bits4[s] = 0;
    setSymBit(2, s, BS2NDDCL);
    setSymBit(4, s, BS4ZLTID);
    setSymBit(4, s, BS4PADIM18);
    return s;
}

int GETNIDS(int source) {
    Trace trace{"GETNIDS"};
    int k = std::abs(source);
    if (k > SYM_MAX) return -1;
    int s;
    if (source > 0) {
        std::string name = symName(k) + "$";
        // LK_NEW never returns an existing symbol: a second call for A makes another A$.
        s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_NEW, SYM.CURBLK);
    } else {
        s = GETNID(k);
    }
    if (s <= 0) return s;
    SYM.Ty[s] = TINT;
    SYM.Kd[s] = KSCA;
    SYM.Args[s] = SYM.Ptkd[s] = SYM.Dlen[s] = 0;
    SYM.Bits1[s] = SYM.Bits2[s] = SYM.Bits3[s] = SYM.Bits4[s] = SYM.Bits5[s] = 0;
    // The lookup may have filed the symbol under the current block; the companion must share the
    // scope of its symbol.
    SYM.Block[s] = SYM.Block[k];
    setSymBit(2, s, BS2NDDCL);
    setSymBit(2, s, BS2PNTRD);
    setSymBit(4, s, BS4ZLTID);
    setSymBit(4, s, BS4F77PTR20);
    return s;
}

int GETNIDAR(int sym) {
    Trace trace{"GETNIDAR"};
    if (!validSym(sym)) return -1;
    std::string name;
    int len = 0;
    bool named = SYMPGET(sym, name, len) == 0;
    name += "$$";
    // LK_REFERENCE can return the companion of an earlier call, whose attributes are then
    // overwritten from the symbol's present ones.
    int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
    if (s <= 0) return s;
    SYM.Kd[s] = KARRAY;
    SYM.Ty[s] = named ? TINT : TUNTYPED;
    SYM.Bits1[s] = SYM.Bits1[sym];
    SYM.Bits2[s] = SYM.Bits2[sym];
    SYM.Bits3[s] = SYM.Bits3[sym];
    SYM.Ptkd[s] = SYM.Ptkd[sym];
    SYM.Args[s] = SYM.Args[sym];
    SYM.St[s] = 1;
    SYM.Dlen[s] = 0;
    SYM.Intvl[s] = 0;
    setSymBit(2, s, BS2NDDCL);
    setSymBit(4, s, BS4ZLTID);
    return s;
}

void ADDNAM(int sym, Cell* cells, int& length) {
    int s = std::abs(sym);
    length = validSym(s) ? SYM.Nlen[s] : 0;
    if (!validSym(s) || length <= 0) {
        length = length < 0 ? 0 : length;
        return;
    }
    std::string name;
    // Rounds up to whole words: a name of 5 characters takes 2 words and fills 8 cells.
    int words = (length + 3) / 4;
    if (SYMXGET(SYM.Npnt[s], 4 * words, name) != 0) return;
    for (int i = 0; i < 4 * words; ++i) cells[i] = cellOf(name[static_cast<std::size_t>(i)]);
}

int UTCATSYM(int a, int b, int action) {
    Trace trace{"UTCATSYM"};
    if (a <= 0 || b <= 0 || !validSym(a) || !validSym(b)) return -6;
    std::string name = symName(a) + JOIN_CHAR + symName(b);
    if (name.size() > JOINED_NAME_MAX) {
        MESOUT(MSG_W, 530, " ", 0);
        name.resize(JOINED_NAME_MAX);
    }
    // When A is itself a component, the joined name goes into the structure head table, apart from
    // ordinary names.
    int mode = symBit(2, a, BS2DERID) ? LK_COMPONENT : LK_ORDINARY;
    int n = LKUPNM(name, static_cast<int>(name.size()), mode, action, SYM.Block[a]);
    if (n <= 0) return n;

    bool aArr = isArray(a), bArr = isArray(b);
    // A generated symbol does not count here for being a pointer, only for being allocatable.
    bool aPoints = symBit(2, a, BS2ALLOC) ||
                   ((symBit(2, a, BS2PNTRD) || symBit(3, a, BS3PTSTR)) && !symBit(4, a, BS4ZLTID));
    bool bPntrd = symBit(2, b, BS2PNTRD);
    if (aArr && bArr) {
        // The dimensions of B come first because Fortran stores the leftmost subscript fastest and
        // B lies whole inside each element of A. With A of rank 1 and B of rank 2, rows 1 and 2
        // come from B and row 3 from A. When A points and B is a pointer, the bounds of A alone
        // are kept.
        if (!(aPoints && bPntrd)) {
            int ea = SYM.Ptkd[a], eb = SYM.Ptkd[b];
            int ra = ea >= 1 && ea <= ADTAB_MAX ? NDIM(ea) : 0;
            int rb = eb >= 1 && eb <= ADTAB_MAX ? NDIM(eb) : 0;
            std::int32_t pdim[RANK_MAX + 2] = {}, pstrt[RANK_MAX + 2] = {};
            std::int32_t pend[RANK_MAX + 2] = {}, pcum[RANK_MAX + 2] = {};
            int r = 0;
            for (int d = 1; d <= rb && eb + d <= ADTAB_MAX && r < RANK_MAX; ++d, ++r) {
                pdim[r + 1] = ADTAB.PDIM[eb + d];
                pstrt[r + 1] = ADTAB.PSTRT[eb + d];
                pend[r + 1] = ADTAB.PEND[eb + d];
            }
            for (int d = 1; d <= ra && ea + d <= ADTAB_MAX && r < RANK_MAX; ++d, ++r) {
                pdim[r + 1] = ADTAB.PDIM[ea + d];
                pstrt[r + 1] = ADTAB.PSTRT[ea + d];
                pend[r + 1] = ADTAB.PEND[ea + d];
            }
            SYM.Ptkd[n] = static_cast<std::int16_t>(ADDARR(-r, pdim, pstrt, pend, pcum));
        } else {
            SYM.Ptkd[n] = SYM.Ptkd[a];
        }
        SYM.Kd[n] = KARRAY;
    } else if (bArr) {
        // Under a pointing A, a pointer B does not pass on its bounds; the result takes the kind
        // of A.
        if (aPoints && bPntrd) {
            SYM.Kd[n] = SYM.Kd[a];
        } else {
            SYM.Ptkd[n] = SYM.Ptkd[b];
            SYM.Kd[n] = KARRAY;
        }
    } else if (aArr) {
        SYM.Ptkd[n] = SYM.Ptkd[a];
        SYM.Kd[n] = KARRAY;
    } else {
        SYM.Kd[n] = SYM.Kd[b];
    }

    // Attributes start as those of A; the pointer bits are then corrected, since being a pointer
    // depends on B.
    SYM.Bits2[n] = SYM.Bits2[a];
    SYM.Bits3[n] = SYM.Bits3[a];
    clearSymBit(3, n, BS3DCPRM);
    if (symBit(2, a, BS2PNTRD) && !bPntrd) clearSymBit(2, n, BS2PNTRD);
    // Passed on through every further join: if P is a pointer, P%X carries the bit and so does
    // P%X%Y.
    if (symBit(2, a, BS2PNTRD) || symBit(3, a, BS3PTSTR)) setSymBit(3, n, BS3PTSTR);
    if (bPntrd) {
        setSymBit(2, n, BS2PNTRD);
        setSymBit(3, n, BS3ASSSHP);
    }
    if (SYM.Ty[n] == TDERIV) setSymBit(1, n, BS1NOSPC);
    if (symBit(1, a, BS1PRIVT) || symBit(1, b, BS1PRIVT)) setSymBit(1, n, BS1PRIVT);

    SYM.Dlen[n] = SYM.Dlen[b];
    SYM.Ty[n] = SYM.Ty[b];
    SYM.St[n] = SYM.St[a];
    int cur = SYM.CURSTR;
    if (symBit(3, a, BS3VAXST) || (cur > 0 && cur <= SYM_MAX && symBit(3, cur, BS3VAXST)))
        SYM.Intvl[n] = SYM.Intvl[b];
    // These links identify the symbol as joined and lead back to its two parts.
    SYM.Strcu[n] = a;
    SYM.Strcr[n] = b;
    return n;
}

void MAKLOWER(std::string& text, int length) {
    for (int i = 0; i < length && i < static_cast<int>(text.size()); ++i) {
        char& c = text[static_cast<std::size_t>(i)];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

ScratchCommons SCRCOM;

void MRKSCRCM() {
    Trace trace{"MRKSCRCM"};
    for (const std::string& entry : SCRCOM.names) {
        // Entries may be blank-padded, so the name ends at the first blank or after 32 characters;
        // without a blank, find gives npos and the limit applies.
        std::string name = entry.substr(0, std::min<std::size_t>(entry.find(' '), SCRATCH_NAME_LEN));
        const int block = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
        if (block < 1 || block > SYM_LAST || SYM.Kd[block] != KCOMMN) continue;
        int first = 0, countPos = -1;
        GETCMN(block, first, countPos);
        // A position still at -1 means GETCMN found no member list.
        if (countPos < 0) continue;
        const int n = CMN.W[countPos];
        for (int k = 0; k < n; ++k)
            if (CMN.W[first + k] >= 1 && CMN.W[first + k] <= SYM_LAST) setSymBit(5, CMN.W[first + k], BS5SCRCM);
        // Only the class of the first member is followed; class 0 means it is not EQUIVALENCEd,
        // and matching on it would mark every symbol without a class.
        const int lead = n > 0 ? CMN.W[first] : 0;
        const int cls = lead >= 1 && lead <= SYM_LAST ? SYM.Equv[lead] : 0;
        if (cls <= 0) continue;
        // Starts at 2 because symbol 1 is the reserved I$.
        for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
            if (SYM.Equv[s] == cls) setSymBit(5, s, BS5SCRCM);
    }
}

void GETNIDSF(std::string& name, int& length) {
    Trace trace{"GETNIDSF"};
    if (name.size() > JOINED_NAME_MAX) name.resize(JOINED_NAME_MAX);
    const std::string base = name;
    // Only finds a free name; no symbol is entered, so a second call before the name is declared
    // can give the same one.
    for (int number = 1; LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK) > 0; ++number) {
        const std::string digits = std::to_string(number);
        // Digits replace the tail, so the length holds while they fit: WORK, WOR1, ..., WOR9,
        // WO10. Once they are as long as the base they become the whole name, so X turns into 1.
        if (digits.size() >= base.size())
            name = digits;
        else
            name = base.substr(0, base.size() - digits.size()) + digits;
    }
    length = static_cast<int>(name.size());
}

}  // namespace zolt
