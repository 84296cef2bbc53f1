#include "modernise/commonblocks.h"

#include <string>

#include "core/common.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "modernise/constdecl.h"
#include "modernise/entitydecl.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

void F90DCCOM(int& status, int) {
    Trace trace{"F90DCCOM"};
    status = 0;
    for (int r = 1; r >= 1 && r < cmnNext() && r + 1 < CMNTAB_SIZE;) {
        const int block = CMN.W[r];
        const int n = CMN.W[r + 1];
        if (n < 0 || r + 1 + n >= CMNTAB_SIZE) break;
        if (block > 0) {
            for (int k = 0; k < n; ++k) {
                const int m = CMN.W[r + 2 + k];
                if (m < 2 || m > SYM_LAST) continue;
                tdyToken(typePart(SYM.Ty[m], SYM.Strcu[m]) + " :: ");
                F90DCENT(m, 0);
                TDYPUT(0, 0, 0, 0);
                setSymBit(1, m, BS1DCLRD);
            }
            // Block names are held with their slashes ("/ABC/", "//").
            std::string name = symName(block);
            if (name.empty() || name[0] != '/') name = "/" + name + "/";
            tdyToken(keywordCase("COMMON ") + name + " ");
            for (int k = 0; k < n; ++k) {
                if (k > 0) tdyToken(", ");
                tdyToken(symName(CMN.W[r + 2 + k]));
            }
            TDYPUT(0, 0, 0, 0);
        }
        r += 2 + n;
    }
}

}  // namespace zolt
