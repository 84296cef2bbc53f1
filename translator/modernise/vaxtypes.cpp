/*
 * Writes a vendor structure as SEQUENCE derived types, making one type block for each combination
 * of variants its components need. XVAX2XIL puts the first block ahead of the unit's XNDDCL entry,
 * asking XVAXCOPY which variants of a component's structure matter and XVAXFIND to turn the
 * resulting mask back into a type symbol; further blocks are copies of the first with the varying
 * components swapped. Declarations get their name and bounds from vaxDeclarator. The result
 * depends on the layout tables VXL and VXM being filled beforehand, and inserted entries and field
 * changes to existing symbols go into VXS so that a give-up can undo them.
 */
#include "modernise/vaxtypes.h"

#include <algorithm>
#include <string>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/exrewrite.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "modernise/vaxlayout.h"
#include "modernise/vaxstruct.h"
#include "modernise/vaxunion.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int ATTR_SEQUENCE = 11;  // attribute-only statement code of SEQUENCE
constexpr int VAX_RANGE = 199;     // widest symbol range XVAXCOPY compares
// Variant k owns bit k of a mask and bit 0 stays unused, so a 32-bit word has room for 31
// variants.
constexpr int MASK_BITS = 31;

bool validSym(int s) { return s >= 2 && s <= SYM_LAST; }

// A bound's tokens as infix tokens appended to tok/pnt; false when they
// cannot be had.
bool appendBound(std::int32_t ref, std::vector<int>& tok, std::vector<int>& pnt) {
    // Token arrays count from 1, and the two spare slots leave room for index 0 and for the
    // terminator at n + 1. Being static, the buffers are overwritten by the next call, which is
    // why tokens are copied out at once.
    static std::int32_t t[ADTAB_WORK_MAX + 2], p[ADTAB_WORK_MAX + 2];
    int n = 0;
    ARDTKS(ref, t, p, n);
    if (n < 1) return false;
    if (n == 1) {
        tok.push_back(t[1]);
        pnt.push_back(p[1]);
        return true;
    }
    // A stored reverse Polish bound goes through a tree into infix form.
    t[n + 1] = NEOL;
    p[n + 1] = 0;
    // The expression tree is shared, so its node count and root are saved here and put back below
    // on success and failure alike; the nodes built for the bound are thereby given up.
    const int savedCount = TREE.NODCNT, savedRoot = TREE.ROOT;
    TREBLD(t, p, n, -savedCount);
    const int root = TREE.ROOT;
    // A root at or below the saved count would belong to a tree that existed before, so it counts
    // as failure.
    bool ok = root > savedCount && isTreeNode(root);
    if (ok) {
        static int it[ADTAB_WORK_MAX + 2], ip[ADTAB_WORK_MAX + 2];
        int m = 0;
        TRESCR(root, it, ip, m);
        ok = m >= 1 && m <= ADTAB_WORK_MAX;
        for (int k = 1; ok && k <= m; ++k) {
            tok.push_back(it[k]);
            pnt.push_back(ip[k]);
        }
    }
    TREE.NODCNT = savedCount;
    TREE.ROOT = savedRoot;
    return ok;
}

// The range test comes first so that the constant table is consulted only for a reference that can
// index it; a bound held in another form simply counts as not one.
bool constantOne(std::int32_t ref) { return ref > 0 && ref <= CTAB_MAX && ctIsInt(ref) && ctValue(ref) == 1; }

// The combination table of one type block.
struct Combination {
    int component = 0;
    int count = 0;
    int choice = 1;
    int mask = 0;
    int structure = 0;
};

// With PROMOTEREAL on, double precision is written as REAL and extended as double precision,
// complex types likewise. A symbol carrying BS3R16OG keeps its extended type.
int typeCode(int c) {
    int t = SYM.Ty[c];
    if (!OPT.PROMOTEREAL) return t;
    if (t == TDBLPR) return TREAL;
    if (t == TDBLCX) return TCMPLX;
    if (t == TEXTND && !symBit(3, c, BS3R16OG)) return TDBLPR;
    if (t == TEXTCX && !symBit(3, c, BS3R16OG)) return TDBLCX;
    return t;
}

// The variant types of structure s when it has two or more.
std::vector<int> variantTypes(int s) {
    // A list of one is treated like no list, so callers can take an empty result to mean that
    // there is no variant to choose.
    if (!validSym(s) || SYM.Equv[s] < 1) return {};
    std::vector<int> list = vaxSymbolList(SYM.Equv[s]);
    if (list.size() < 2) return {};
    return list;
}

// A BYTE filler of n bytes declared before entry end; false when it
// cannot be made.
bool insertFiller(int n, int end, int file) {
    const int f = GETNID(-TBYTE);
    if (f < 2) return false;
    clearSymBit(2, f, BS2NDDCL);
    if (NIDC.NIDCNT[TBYTE] > 0) --NIDC.NIDCNT[TBYTE];
    setSymBit(1, f, BS1NOSPC);
    setSymBit(2, f, BS2DERID);
    SYM.File[f] = file;
    // Slot 0 is unused, as these arrays count from 1; the single dimension runs from 1 to n.
    std::int32_t pdim[3] = {0, n, 0}, pstrt[3] = {0, CT_INT_ONE, 0}, pend[3] = {0, ECINT(n), 0}, pcum[3] = {};
    pdim[1] = pend[1];
    const int d = ADDARR(-1, pdim, pstrt, pend, pcum);
    if (d < 1) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "XVAX2XIL", -2);
        return false;
    }
    SYM.Kd[f] = KARRAY;
    SYM.Ptkd[f] = static_cast<std::int16_t>(d);
    return vaxInsertBefore(end, XDTYPE, vaxDeclarator(f, f, true), TBYTE, 0, file) != 0;
}

void newTypeSymbol(int t, int from) {
    setSymBit(4, t, BS4SQUEN);
    clearSymBit(3, t, BS3VAXST);
    SYM.File[t] = SYM.File[from];
}

}  // namespace

// The name is a separate argument from the symbol that supplies the shape. A lower bound of
// constant one is left out, so 1:5 comes out as (5) while 0:5 stays (0:5). Gives 0 when a bound
// cannot be turned into tokens.
int vaxDeclarator(int sym, int name, bool bounds) {
    std::vector<int> tok{0, NIDENT}, pnt{0, name};
    const int d = SYM.Ptkd[sym];
    if (bounds && SYM.Kd[sym] == KARRAY && d >= 1 && d <= ADTAB_MAX) {
        tok.push_back(NLPRN);
        pnt.push_back(0);
        for (int k = 1; k <= NDIM(d) && d + k <= ADTAB_MAX; ++k) {
            if (k > 1) {
                tok.push_back(NCOMMA);
                pnt.push_back(0);
            }
            const std::int32_t lo = ADTAB.PSTRT[d + k], hi = ADTAB.PEND[d + k];
            if (!constantOne(lo)) {
                if (!appendBound(lo, tok, pnt)) return 0;
                tok.push_back(NCOLON);
                pnt.push_back(0);
            }
            if (!appendBound(hi, tok, pnt)) return 0;
        }
        tok.push_back(NRPRN);
        pnt.push_back(0);
    }
    // Index 0 holds only a placeholder, so the token count is one less than the vector's size.
    const int n = static_cast<int>(tok.size()) - 1;
    return EXPADD(n, tok.data(), pnt.data());
}

// Finds the n-th symbol of the list whose bit is set. With mask 10 (bits 1 and 3) and n = 2 the
// answer is the third symbol. When fewer than n bits are set the first symbol is returned, and 0
// only for an empty list.
int XVAXFIND(int list, int mask, int n) {
    const std::vector<int> syms = vaxSymbolList(list);
    if (syms.empty()) return 0;
    int seen = 0;
    for (std::size_t k = 0; k < syms.size() && k < MASK_BITS; ++k) {
        if (((mask >> (k + 1)) & 1) == 0) continue;
        if (++seen == n) return syms[k];
    }
    return syms.front();
}

// Decides which variants of s the component c of type must be able to take. The answer starts as
// all of them, and each early return leaves it so: when usage cannot be established, no variant is
// dropped.
void XVAXCOPY(int type, int s, int c, int& count, int& mask) {
    Trace trace{"XVAXCOPY"};
    const std::vector<int> types = variantTypes(s);
    const int n = static_cast<int>(types.size());
    count = n;
    mask = 0;
    for (int k = 1; k <= std::min(n, MASK_BITS); ++k) mask |= 1 << k;
    if (n < 2 || n > VAX_ROWS) return;
    std::vector<std::vector<int>> comps;
    int low = SYM_LAST + 1, high = 0;
    for (int t : types) {
        comps.push_back(vaxSymbolList(SYM.Dlen[t]));
        for (int m : comps.back()) {
            // Marks left by an earlier call would make unreferenced components look used, so they
            // are cleared before the scan.
            clearSymBit(1, m, BS1SCRTH);
            low = std::min(low, m);
            high = std::max(high, m);
        }
    }
    if (high < low || high - low > VAX_RANGE) return;
    // The components that references through the records of type reach.
    const int last = SYM.SYMCNT;
    for (int r = 2; r <= last; ++r) {
        // Only whole records of this type matter here; symbols that are themselves components, and
        // the structure's own symbol, are passed over.
        if (SYM.Strcu[r] != type || SYM.Kd[r] == KSTRUC || SYM.Ty[r] != TDERIV || SYM.Strcr[r] > 0) continue;
        if (symName(r).size() + 1 + symName(c).size() > JOINED_NAME_MAX) MESOUT(MSG_W, 530, "XVAXCOPY", -1);
        int joined = 0;
        for (int q = 2; q <= last && joined == 0; ++q)
            if (SYM.Strcu[q] == r && SYM.Strcr[q] == c) joined = q;
        // Without a symbol for this record joined with c, what is reached through it is unknown,
        // so all variants stay.
        if (joined == 0) return;
        for (int q = 2; q <= last; ++q)
            if (SYM.Strcu[q] == joined && SYM.Strcr[q] > 0 && symBit(4, q, BS4XQREF))
                setSymBit(1, SYM.Strcr[q], BS1SCRTH);
    }
    // Per variant type: 1 a marked component, -1 an unmarked one, 0 none.
    const int width = high - low + 1;
    std::vector<std::vector<int>> row(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(width), 0));
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    for (int k = 0; k < n; ++k)
        for (int m : comps[static_cast<std::size_t>(k)]) {
            const bool marked = symBit(1, m, BS1SCRTH);
            row[static_cast<std::size_t>(k)][static_cast<std::size_t>(m - low)] = marked ? 1 : -1;
            if (marked) used[static_cast<std::size_t>(k)] = true;
        }
    // True when variant a has a referenced component that b lacks altogether. Variants share
    // component symbols, so columns are compared by symbol number.
    auto extra = [&](int a, int b) {
        for (int x = 0; x < width; ++x)
            if (row[static_cast<std::size_t>(a)][static_cast<std::size_t>(x)] == 1 &&
                row[static_cast<std::size_t>(b)][static_cast<std::size_t>(x)] == 0)
                return true;
        return false;
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n && used[static_cast<std::size_t>(i)]; ++j) {
            if (!used[static_cast<std::size_t>(j)]) continue;
            const bool ei = extra(i, j), ej = extra(j, i);
            // A variant adding nothing to the other is dropped, and on a tie the earlier one
            // stays. If i reaches components 10 and 11 and j only 10, j goes; with the roles
            // reversed i goes and the inner loop ends.
            if (!ej) used[static_cast<std::size_t>(j)] = false;
            else if (!ei) used[static_cast<std::size_t>(i)] = false;
        }
    }
    count = 0;
    mask = 0;
    for (int k = 0; k < n && k < MASK_BITS; ++k)
        if (used[static_cast<std::size_t>(k)]) {
            ++count;
            mask |= 1 << (k + 1);
        }
    // Nothing referenced still needs a type for the component, so the first variant is taken.
    if (count == 0) {
        count = 1;
        mask = 1 << 1;
    }
}

// Writes the blocks for one variant, whose maps are given by a column of VXM, and appends the
// symbols of the extra types to types. A size of 0 turns padding off. On false, entries already
// made remain in place for the caller to undo.
bool XVAX2XIL(int type, int list, int column, int rows, int size, std::vector<int>& types) {
    Trace trace{"XVAX2XIL"};
    const int file = SYM.File[type];
    const int end = VXS.nddcl;
    const int open = vaxInsertBefore(end, XBDERT, type, 0, 0, file);
    vaxInsertBefore(end, XDTYPE, 0, TUNTYPED, ATTR_SEQUENCE, file);
    Combination combos[VAX_COMBINATIONS + 1];
    int ncombo = 0, product = 1;
    std::vector<int> placed;
    // Where the components stand so far; a filler brings the next one to
    // its place in the structure.
    int offset = 0, align = 1;
    for (int c : vaxSymbolList(list)) {
        // A component outside any map belongs to every variant; one inside a map is taken only if
        // its map and union match an entry in the column.
        bool take = vaxMapOf(SYM.Mapno[c]) == 0;
        for (int r = 1; !take && column >= 1 && r <= std::min(rows, VAX_ROWS) && VXM.ID[column][r] != 0; ++r)
            take = vaxMapOf(VXM.ID[column][r]) == vaxMapOf(SYM.Mapno[c]) &&
                   vaxUnionOf(VXM.ID[column][r]) == vaxUnionOf(SYM.Mapno[c]);
        if (!take) continue;
        const int a = vaxAlignment(c);
        // Natural alignment may not reach the component's place in the structure, since a longer
        // map of a union can come before it. At offset 4, with alignment 4 and a place of 12, a
        // filler of 8 bytes is inserted.
        if (size > 0 && vaxAlignUp(offset, a) < VXL.OFFSET[c]) {
            if (!insertFiller(VXL.OFFSET[c] - offset, end, file)) return false;
            offset = VXL.OFFSET[c];
        }
        offset = vaxAlignUp(offset, a) + vaxBytes(c);
        align = std::max(align, a);
        placed.push_back(c);
        setSymBit(1, c, BS1DCLRD);
        const int ty = typeCode(c);
        int p3 = 0;
        if (ty == TCHAR || ty == TNCHAR) {
            p3 = SYM.Dlen[c];
        } else if (ty == TDERIV) {
            const int s = SYM.Strcu[c];
            p3 = s;
            if (!variantTypes(s).empty()) {
                int count = 0, mask = 0;
                XVAXCOPY(type, s, c, count, mask);
                // With a single useful variant the component is declared with that type directly
                // and adds no combination.
                if (count == 1) {
                    p3 = XVAXFIND(SYM.Equv[s], mask, 1);
                    setSymBit(1, c, BS1SCRTH);
                } else if (count > 1) {
                    if (ncombo >= VAX_COMBINATIONS) {
                        MESOUT(MSG_F, MSG_TOO_LARGE, "XVAX2XIL", -2);
                        return false;
                    }
                    combos[++ncombo] = Combination{c, count, 1, mask, s};
                    product *= count;
                }
            }
        }
        const int decl = vaxDeclarator(c, c, true);
        if (decl == 0) {
            MESOUT(MSG_T, 41, "XVAX2XIL", -1);
            return false;
        }
        vaxInsertBefore(end, XDTYPE, decl, ty, p3, file);
    }
    // The variant is as long as the structure.
    if (size > vaxAlignUp(offset, align) && !insertFiller(size - offset, end, file)) return false;
    const int oldList = SYM.Dlen[type];
    const int newList = vaxStoreList(placed);
    vaxSet(VaxField::Dlen, type, newList);
    const bool vendor = symBit(3, type, BS3VAXST);
    // Other derived-type symbols holding the old component list must follow to the new one, or
    // they would still name components this type no longer has. Symbols numbered below type are
    // included only when type is still marked as a vendor structure.
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (s != type && (s > type || vendor) && SYM.Ty[s] == TDERIV && SYM.Dlen[s] == oldList && oldList > 0)
            vaxSet(VaxField::Dlen, s, newList);
    const int close = vaxInsertBefore(end, XEDERT, type, 0, 0, file);
    // One more block per further combination of the components' variant types.
    for (int block = 2; block <= product && !RUN.ABANDON; ++block) {
        // The choices advance like an odometer, the first component fastest. Counts of 2 and 3
        // give 6 blocks, the later five using (2,1), (1,2), (2,2), (1,3) and (2,3).
        for (int k = 1; k <= ncombo; ++k) {
            if (++combos[k].choice <= combos[k].count) break;
            combos[k].choice = 1;
        }
        int first = 0, lastCopy = 0;
        XILCPY(open, close, first, lastCopy);
        if (lastCopy < first || RUN.ABANDON) return false;
        // The copied chain is linked in just ahead of end; the old predecessor is read before
        // end's back link is overwritten.
        const int before = XIL.LST[end];
        XIL.LST[first] = before;
        if (xilSlot(before)) XIL.NXT[before] = first;
        XIL.NXT[lastCopy] = end;
        XIL.LST[end] = lastCopy;
        std::vector<int> copyList = placed;
        int copyType = 0;
        for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
            // XILCPY made these entries without vaxInsertBefore, so they are recorded here for
            // undoing.
            VXS.inserted.push_back(e);
            const int op = XIL.OPR[e];
            if (op == XBDERT) {
                copyType = GETNID(type);
                if (copyType < 2) return false;
                newTypeSymbol(copyType, type);
                types.push_back(copyType);
                XIL.P1[e] = copyType;
            } else if (op == XDTYPE && XIL.P2[e] == TDERIV) {
                int start = 0, len = 0;
                EXPGET(XIL.P1[e], start, len);
                const int c = len >= 1 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
                const Combination* row = nullptr;
                for (int k = 1; k <= ncombo; ++k)
                    if (combos[k].component == c) row = &combos[k];
                // Components without a choice keep the copied declaration and share their symbol
                // with the first block.
                if (row == nullptr) continue;
                const int chosen = XVAXFIND(SYM.Equv[row->structure], row->mask, row->choice);
                const std::string name = symName(c);
                // A component of another type needs its own symbol under the same name, because
                // the variant type is stored on the symbol.
                const int nc = LKUPNM(name, static_cast<int>(name.size()), LK_STRUCTURE, LK_NEW, SYM.Block[c]);
                if (!validSym(nc)) return false;
                SYCOPY(c, nc);
                SYM.Strcu[nc] = chosen;
                SYM.Dlen[nc] = SYM.Dlen[chosen];
                std::replace(copyList.begin(), copyList.end(), c, nc);
                // The original component's list collects its copies, starting with itself, so
                // later passes over it can find each counterpart.
                std::vector<int> pair = SYM.Equv[c] >= 1 ? vaxSymbolList(SYM.Equv[c]) : std::vector<int>{c};
                pair.push_back(nc);
                vaxSet(VaxField::Equv, c, vaxStoreList(pair));
                const int decl = vaxDeclarator(nc, nc, true);
                XILMOD(e, XDTYPE, decl, TDERIV, chosen, 0);
            } else if (op == XEDERT) {
                SYM.Dlen[copyType] = static_cast<std::int16_t>(vaxStoreList(copyList));
                XIL.P1[e] = copyType;
                break;
            }
        }
    }
    return !RUN.ABANDON;
}

}  // namespace zolt
