/*
 * Owns the file table and looks files up by number or by name. Names are compared up to their
 * first blank, so the padding does not count.
 */
#include "core/filetab.h"

#include "core/xil.h"

namespace zolt {

InputFiles INF;

void resetInputFiles() {
    // Closing comes before the assignment below, which would otherwise lose the open handles.
    for (std::FILE*& f : INF.LEVFIL) {
        if (f != nullptr) std::fclose(f);
        f = nullptr;
    }
    static const InputFiles fresh{};
    INF = fresh;
}

std::string fileTableName(int f) {
    if (f < 1 || f > INF.FILCNT || f > FILTAB_MAX) return "";
    const std::string& n = INF.FILNAM[f];
    return n.substr(0, n.find(' '));
}

int includeFileNumber(int e) {
    if (e < 1 || e > XILT_MAX || XIL.NXT[e] < 1) return 0;
    const std::string name = fileTableName(FL(XIL.NXT[e]));
    if (name.empty()) return 0;
    // The search starts at 2, so entry 1, the input file, is not matched.
    for (int k = 2; k <= INF.FILCNT && k <= FILTAB_MAX; ++k)
        if (fileTableName(k) == name) return k;
    return 0;
}

}  // namespace zolt
