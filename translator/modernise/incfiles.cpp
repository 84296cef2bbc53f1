/*
 * Writes the Fortran 90 counterparts of a unit's include files and tells which files the unit
 * includes. writeRewrittenInclude turns the output to a side file, lets F90DECL write the
 * declarations there and notes the entry in the shared list done. F90INCLD runs after the unit,
 * writes the entries that list lacks and empties it, so nothing carries over to the next unit.
 */
#include "modernise/incfiles.h"
#include "core/filetab.h"

#include <algorithm>
#include <vector>

#include "core/trace.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "modernise/declpart.h"
#include "modernise/modconst.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// XINCLD entries whose counterpart the unit's declaration part wrote.
std::vector<int> done;

}  // namespace

// Directory off, 90 on: "inc/sizes.h" gives "sizes.h90".
std::string rewrittenIncludeName(int k) {
    const std::string name = fileTableName(k);
    const std::size_t slash = name.find_last_of('/');
    return (slash == std::string::npos ? name : name.substr(slash + 1)) + "90";
}

namespace {

// True when an XINCLD entry of the list names a file number the test takes.
template <class Test>
bool includesOne(Test test) {
    for (int e = 1, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; ++guard, e = XIL.NXT[e])
        if (XIL.OPR[e] == XINCLD && test(includeFileNumber(e))) return true;
    return false;
}

}  // namespace

bool unitIncludes(int k) {
    return includesOne([k](int f) { return f == k; });
}

bool unitIncludesAny() {
    // A run without include files has none to find.
    if (INF.FILCNT < 2) return false;
    return includesOne([](int f) { return f != 0; });
}

bool writeRewrittenInclude(int& entry, int k) {
    Trace trace{"F90INCLD"};
    const std::string file = generatedFileName(rewrittenIncludeName(k));
    // Kept because F90DECL moves entry on, and done must hold the XINCLD entry itself.
    const int xinc = entry;
    const int savedCount = WRITER.OUTCNT;
    const bool savedCopy = OPT.LISTOUTPUT;
    if (!openSideFile(file)) return false;
    WRITER.OUTCNT = 0;
    OPT.LISTOUTPUT = false;
    startStatement();
    F90DECL(entry, k);
    // Put back before the close is tested, so a failed close leaves them right as well; its entry
    // stays out of done and F90INCLD tries it again.
    OPT.LISTOUTPUT = savedCopy;
    WRITER.OUTCNT = savedCount;
    if (!closeSideFile()) return false;
    addGeneratedFile(file);
    done.push_back(xinc);
    return true;
}

void F90INCLD(int first, int last) {
    Trace trace{"F90INCLD"};
    if (!OPT.INCMOD || OPT.COMMONMOD) {
        done.clear();
        return;
    }
    for (int e = first, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; ++guard) {
        int next = XIL.NXT[e];
        if (XIL.OPR[e] == XINCLD && std::find(done.begin(), done.end(), e) == done.end()) {
            const int k = includeFileNumber(e);
            int walk = e;
            // After a counterpart is written the walk goes on behind the entry F90DECL stopped at;
            // otherwise it takes the plain successor.
            if (k > 0 && writeRewrittenInclude(walk, k)) next = XIL.NXT[walk];
        }
        if (e == last || next < 1) break;
        e = next;
    }
    done.clear();
}

}  // namespace zolt
