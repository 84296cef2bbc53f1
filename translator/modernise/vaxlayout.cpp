/*
 * Computes byte offsets, sizes and alignments for the components of a record structure and for the
 * variants made from its unions. vaxStructureLayout walks the components once with a stack of open
 * maps and finds where the structure itself has each of them, while vaxLayout places one variant's
 * components one after another, as vaxTaken picks them from a column of the matrix VXM. Both rest
 * on vaxAlignment, which reads the alignment of nested records from the shared table VXL, so an
 * inner structure must have its VXL.ALIGN entry before an outer one is laid out; without it the
 * record counts as byte-aligned.
 */
#include "modernise/vaxlayout.h"

#include <algorithm>
#include <cstdlib>

#include "core/adtab.h"
#include "core/symtab.h"
#include "core/types.h"
#include "core/ctab.h"
#include "core/prswords.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/vaxunion.h"

namespace zolt {

VaxLayoutTable VXL;

void resetVaxLayout() { VXL = VaxLayoutTable{}; }

namespace {

bool validSym(int s) { return s >= 2 && s <= SYM_LAST; }

// At least 1 in every case, also for an array whose size is not a known constant, because
// vaxAlignment divides by it.
int elementCount(int c) {
    if (SYM.Kd[c] != KARRAY) return 1;
    const int d = SYM.Ptkd[c];
    if (d < 1 || d > ADTAB_MAX) return 1;
    const int size = SIZE(d);
    return size > 0 && size <= CTAB_MAX && ctIsInt(size) ? std::max(ctValue(size), 1) : 1;
}

bool fromMap(int c) { return vaxMapOf(SYM.Mapno[c]) != 0; }

}  // namespace

int vaxAlignment(int c) {
    if (!validSym(c)) return 1;
    switch (SYM.Ty[c]) {
        case TCHAR: case TNCHAR: return 1;
        case TDERIV: {
            const int s = validSym(SYM.Strcu[c]) ? SYM.Strcu[c] : c;
            return std::max({VXL.ALIGN[s], VXL.ALIGN[c], 1});
        }
        // Complex values align on one of their two parts: ten elements of 8 bytes take 80 bytes,
        // and 80 / 10 / 2 gives 4.
        case TCMPLX: case TDBLCX: case TEXTCX: return std::max(vaxBytes(c) / elementCount(c) / 2, 1);
        default: return std::clamp(vaxBytes(c) / elementCount(c), 1, 16);
    }
}

int vaxBytes(int c) { return validSym(c) ? UTNSIZ(&c, 1) : 0; }

std::vector<int> vaxTaken(const std::vector<int>& comps, int column, int rows) {
    std::vector<int> out;
    for (int c : comps) {
        bool take = !fromMap(c);
        // The first 0 ends a column. The sign is ignored because convertStructure negates the head
        // of a column once its type is made.
        for (int r = 1; !take && column >= 1 && r <= std::min(rows, VAX_ROWS) && VXM.ID[column][r] != 0; ++r)
            take = std::abs(VXM.ID[column][r]) == SYM.Mapno[c];
        if (take) out.push_back(c);
    }
    return out;
}

VaxLayout vaxLayout(const std::vector<int>& taken, int fill) {
    VaxLayout l;
    int offset = 0, lastMap = -1;
    // The last map component has to be known beforehand, since the filler goes after it alone.
    // With a 4-byte component, a 2-byte one from a map, a fill of 6 and an 8-byte component, the
    // offsets are 0, 4 and 16, unionEnd is 6 and the size is 24.
    for (std::size_t k = 0; k < taken.size(); ++k)
        if (fromMap(taken[k])) lastMap = static_cast<int>(k);
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const int c = taken[k];
        const int a = vaxAlignment(c);
        l.align = std::max(l.align, a);
        offset = vaxAlignUp(offset, a);
        l.offsets.push_back(offset);
        offset += vaxBytes(c);
        if (static_cast<int>(k) == lastMap) {
            l.unionEnd = offset;
            offset += fill;
        }
    }
    if (lastMap < 0) {
        l.unionEnd = offset;
        offset += fill;
    }
    l.size = vaxAlignUp(offset, l.align);
    return l;
}

VaxLayout vaxStructureLayout(const std::vector<int>& comps, int sequence) {
    // The map id holding each union (0: at the structure's own level).
    std::vector<int> holder(VAX_UNIONS + 1, 0), unionAlign(VAX_UNIONS + 1, 1);
    if (sequence >= 1 && sequence <= SFTB_MAX) {
        static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
        int n = 0;
        SFTGET(sequence, tok, pnt, n);
        struct Open {
            bool map;
            int id;  // union number, or map id
        };
        std::vector<Open> open;
        for (int k = 1; k <= n; ++k) {
            const int u = pnt[k];
            if (tok[k] == SM_UNION && u >= 1 && u <= VAX_UNIONS) {
                // A union opened directly inside a MAP remembers that map; 0 ends the climb made
                // by chain.
                holder[static_cast<std::size_t>(u)] = !open.empty() && open.back().map ? open.back().id : 0;
                open.push_back({false, u});
            } else if (tok[k] == SM_MAP) {
                // MAP 2 of UNION 3 gets the id 3002.
                open.push_back({true, (!open.empty() && !open.back().map ? open.back().id : 0) * 1000 + u});
            } else if ((tok[k] == SM_ENDUNION || tok[k] == SM_ENDMAP) && !open.empty()) {
                open.pop_back();
            }
        }
    }
    // The unions holding a component, innermost first, each with its map.
    auto chain = [&holder](int id) {
        std::vector<int> out;
        // The guard ends the climb even if the holders form a ring.
        for (int guard = 0; vaxUnionOf(id) >= 1 && vaxUnionOf(id) <= VAX_UNIONS && guard <= VAX_UNIONS; ++guard) {
            out.push_back(std::abs(id));
            id = holder[static_cast<std::size_t>(vaxUnionOf(id))];
        }
        return out;
    };
    // Every union around a component takes its alignment. This needs a pass of its own, because a
    // union's start can depend on a component in one of its later maps.
    for (int c : comps)
        for (int id : chain(SYM.Mapno[c])) {
            int& a = unionAlign[static_cast<std::size_t>(vaxUnionOf(id))];
            a = std::max(a, vaxAlignment(c));
        }
    struct Frame {
        int id, start, end;
    };
    std::vector<Frame> frames;
    VaxLayout l;
    int offset = 0;
    auto close = [&] {
        Frame& f = frames.back();
        f.end = std::max(f.end, offset);
        // The union ends at its longest map, whatever map came last, with its length rounded up
        // from its own start.
        offset = f.start + vaxAlignUp(f.end - f.start, unionAlign[static_cast<std::size_t>(vaxUnionOf(f.id))]);
        frames.pop_back();
    };
    // For a 4-byte component, a union of an 8-byte map and a 2-byte map, then another 4-byte
    // component, the union starts at 8, both maps begin there, the last component lands at 16 and
    // the size is 24.
    for (int c : comps) {
        std::vector<int> ids = chain(SYM.Mapno[c]);
        std::reverse(ids.begin(), ids.end());
        std::size_t same = 0;
        while (same < frames.size() && same < ids.size() && frames[same].id == ids[same]) ++same;
        while (frames.size() > same + 1) close();
        // One frame that differs is left: either another map of the same union, which reuses the
        // frame, or a union that is over.
        if (frames.size() == same + 1) {
            Frame& f = frames.back();
            if (same < ids.size() && vaxUnionOf(f.id) == vaxUnionOf(ids[same])) {
                // The next MAP of the same union starts where the union starts.
                f.end = std::max(f.end, offset);
                offset = f.start;
                f.id = ids[same++];
            } else {
                close();
            }
        }
        for (; same < ids.size(); ++same) {
            offset = vaxAlignUp(offset, unionAlign[static_cast<std::size_t>(vaxUnionOf(ids[same]))]);
            frames.push_back({ids[same], offset, offset});
        }
        const int a = vaxAlignment(c);
        l.align = std::max(l.align, a);
        offset = vaxAlignUp(offset, a);
        l.offsets.push_back(offset);
        offset += vaxBytes(c);
    }
    while (!frames.empty()) close();
    l.size = vaxAlignUp(offset, l.align);
    return l;
}

}  // namespace zolt
