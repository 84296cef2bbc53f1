#include "modernise/vaxlayout.h"

#include <algorithm>
#include <cstdlib>

#include "core/adtab.h"
#include "core/symtab.h"
#include "core/types.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "modernise/vaxunion.h"

namespace zolt {

VaxLayoutTable VXL;

void resetVaxLayout() { VXL = VaxLayoutTable{}; }

namespace {

bool validSym(int s) { return s >= 2 && s <= SYM_LAST; }

int elementCount(int c) {
    if (SYM.Kd[c] != KARRAY) return 1;
    const int d = SYM.Ptkd[c];
    if (d < 1 || d > ADTAB_MAX) return 1;
    const int size = SIZE(d);
    return size > 0 && size <= CTAB_MAX && ctIsInt(size) ? std::max(ctValue(size), 1) : 1;
}

constexpr int alignUp(int offset, int align) { return align <= 1 ? offset : (offset + align - 1) / align * align; }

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
        case TCMPLX: case TDBLCX: case TEXTCX: return std::max(vaxBytes(c) / elementCount(c) / 2, 1);
        default: return std::clamp(vaxBytes(c) / elementCount(c), 1, 16);
    }
}

int vaxBytes(int c) { return validSym(c) ? UTNSIZ(&c, 1) : 0; }

std::vector<int> vaxTaken(const std::vector<int>& comps, int column, int rows) {
    std::vector<int> out;
    for (int c : comps) {
        bool take = !fromMap(c);
        for (int r = 1; !take && column >= 1 && r <= std::min(rows, VAX_ROWS) && VXM.ID[column][r] != 0; ++r)
            take = std::abs(VXM.ID[column][r]) == SYM.Mapno[c];
        if (take) out.push_back(c);
    }
    return out;
}

VaxLayout vaxLayout(const std::vector<int>& taken, int fill) {
    VaxLayout l;
    int offset = 0, lastMap = -1;
    for (std::size_t k = 0; k < taken.size(); ++k)
        if (fromMap(taken[k])) lastMap = static_cast<int>(k);
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const int c = taken[k];
        const int a = vaxAlignment(c);
        l.align = std::max(l.align, a);
        offset = alignUp(offset, a);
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
    l.size = alignUp(offset, l.align);
    return l;
}

}  // namespace zolt
