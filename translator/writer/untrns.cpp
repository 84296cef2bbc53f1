#include "writer/untrns.h"

#include <algorithm>

#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/echo.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

bool inXil(int e) { return e >= 1 && e <= XILT_MAX; }
int lin(int e) { return wideLow(XIL.LINSEQ[e]); }
int ecl(int e) { return wideLow(XIL.ECRL[e]); }
int ecr(int e) { return wideHigh(XIL.ECRL[e]); }
// The first line of an entry's statement, its comment lines included.
int startLine(int e) { return ecl(e) > 0 && ecr(e) > 0 ? std::min(ecr(e), lin(e)) : lin(e) - ecl(e); }

// Entries that only mark a place.
bool marker(int op) { return op == XBGNTR || op == XENDTR || op == XNOOP; }

// The first line of the statements from e up to (not including) stop,
// comment lines included (a marker's own, which the region writes, too);
// fallback when none stands on a source line.
int firstLine(int e, int stop, int fallback) {
    int line = 0;
    for (int guard = 0; inXil(e) && e != stop && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const bool comments = ecl(e) > 0 && ecr(e) > 0;
        if ((marker(XIL.OPR[e]) && !comments) || lin(e) <= 0) continue;
        const int l = std::max(marker(XIL.OPR[e]) ? ecr(e) : startLine(e), 1);
        line = line == 0 ? l : std::min(line, l);
    }
    return line == 0 ? fallback : line;
}

// The first line of the first statement from e on.
int nextLine(int e, int stop, int fallback) {
    for (int guard = 0; inXil(e) && e != stop && guard < XILT_MAX; e = XIL.NXT[e], ++guard)
        if (!marker(XIL.OPR[e]) && lin(e) > 0) return std::max(startLine(e), 1);
    return fallback;
}

// Entries written from the XIL outside translated regions.
bool writtenAlone(int op) { return op == XDATA3 || op == XENTRY; }

}  // namespace

int regionEnd(int begin) {
    int depth = 0;
    for (int e = begin, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XBGNTR) ++depth;
        else if (XIL.OPR[e] == XENDTR && XIL.P2[e] != 1) --depth;
        if (depth == 0) return e;
    }
    return 0;
}

void UNTRNS(int first, int end, int endLine, const RegionWriter& writeRegion,
            const std::function<void(int)>& endDeclarations) {
    Trace trace{"UNTRNS"};
    int from = nextLine(first, end, endLine);  // the first line not yet copied
    const auto copyUpTo = [&](int line) {
        const int to = std::min(line, endLine) - 1;
        if (to >= from) EKOCPY(from, to, 0);
        from = std::max(from, to + 1);
    };
    for (int e = first, guard = 0; inXil(e) && e != end && guard < XILT_MAX; ++guard) {
        const int op = XIL.OPR[e];
        if (op == XNDDCL && endDeclarations) {
            // Up to the procedure's first statement (or statement function).
            copyUpTo(nextLine(XIL.NXT[e], end, endLine));
            TDYBUF.INDENT = 1;
            TDYBUF.INDOVF = 0;
            startStatement();
            endDeclarations(e);
            e = XIL.NXT[e];
            continue;
        }
        if (op != XBGNTR && !writtenAlone(op)) {
            e = XIL.NXT[e];
            continue;
        }
        const int last = op == XBGNTR ? regionEnd(e) : e;
        if (last == 0) {
            MESOUT(MSG_W, 41, "UNTRNS", -1);
            break;
        }
        // The region's own comment lines are written with its statements.
        copyUpTo(firstLine(e, XIL.NXT[last], endLine));
        TDYBUF.INDENT = 1;
        TDYBUF.INDOVF = 0;
        startStatement();
        writeRegion(e, last);
        TDYBUF.INDENT = 1;
        TDYBUF.INDOVF = 0;
        e = XIL.NXT[last];
        from = std::max(from, nextLine(e, end, endLine));
    }
    copyUpTo(endLine);
}

}  // namespace zolt
