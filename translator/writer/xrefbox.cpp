/*
 * Builds a fixed-width comment box naming the routines a unit calls, and sends it to the output,
 * the listing or both. The names are laid out first, in a plain six-column grid or, when one is
 * long, in a flowing layout on the same column stops; the frame and title are put around them. The
 * called-routine list is consumed by the writing, so it must be complete before TDYXRF runs.
 */
#include "writer/xrefbox.h"

#include <algorithm>

#include "core/listing.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/units.h"
#include "source/outfiles.h"
#include "core/calledlist.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int SHORT_NAME = 8;
constexpr int NAMES_A_LINE = 6;
constexpr int FIRST_COL = 3, LAST_STOP = 53;

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A row: the comment character, the text, blanks to column 62, "*".
std::string row(char cc, const std::string& text) {
    std::string r(1, cc);
    r += text;
    // The resize both pads and cuts, so the asterisk lands in column 63 whatever the length of the
    // text.
    r.resize(XREF_WIDTH - 1, ' ');
    return r + '*';
}

std::string routineName(int s) {
    // An index outside the symbol table gives an empty name, which still takes up a place in the
    // layout.
    if (s < 1 || s > SYM_LAST) return {};
    TDYANM(s);
    // The name is copied out because TDYBUF holds a single name, and nameLines gathers them all
    // before placing any.
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

// The next start column not below t among 13, 23, 33, 43, 53.
int nextStop(int t) {
    for (int c = FIRST_COL + 10; c <= LAST_STOP; c += 10)
        if (c >= t) return c;
    return LAST_STOP;
}

// Places name at column col (1-based) of line.
void place(std::string& line, int col, const std::string& name) {
    const std::size_t at = static_cast<std::size_t>(col - 1);
    if (line.size() < at + name.size()) line.resize(at + name.size(), ' ');
    line.replace(at, name.size(), name);
}

std::vector<std::string> nameLines(char cc) {
    std::vector<std::string> out;
    const std::string blank = row(cc, "");
    std::vector<std::string> names;
    for (int k = 1; k <= CALLED.count; ++k) names.push_back(routineName(CALLED.SYMS[k]));
    // Either the flag kept with the list or one name over 8 characters switches the whole box to
    // the flowing layout.
    bool longNames = CALLED.LONGNM;
    for (const std::string& n : names) longNames = longNames || static_cast<int>(n.size()) > SHORT_NAME;
    if (!longNames) {
        // Names start in columns 3, 13, 23, 33, 43 and 53; at most 8 characters in a step of 10
        // leaves two blanks between neighbours.
        for (std::size_t k = 0; k < names.size(); k += NAMES_A_LINE) {
            std::string line = blank;
            for (std::size_t j = k; j < names.size() && j < k + NAMES_A_LINE; ++j)
                place(line, FIRST_COL + 10 * static_cast<int>(j - k), names[j]);
            out.push_back(line);
        }
        return out;
    }
    std::string line = blank;
    bool empty = true;
    int p = FIRST_COL;
    for (const std::string& n : names) {
        const int len = static_cast<int>(std::min<std::size_t>(n.size(), XREF_WIDTH - 1 - FIRST_COL));
        const std::string name = n.substr(0, static_cast<std::size_t>(len));
        // t is the first column free after the name and two blanks. Three names of 12 characters
        // fill one line: the first at 3 gives t = 17 and the next stop 23, the second gives 37 and
        // 43, and the third gives 57, past the last stop but within the width, so it is placed and
        // the line is closed.
        const int t = p + len + 2;
        if (t <= LAST_STOP) {
            place(line, p, name);
            empty = false;
            p = nextStop(t);
        } else if (t <= XREF_WIDTH) {
            place(line, p, name);
            out.push_back(line);
            line = blank;
            empty = true;
            p = FIRST_COL;
        } else {
            // The name does not fit in what is left, so it opens a new line; a line still empty is
            // not put out, which avoids a blank row before a very long name.
            if (!empty) out.push_back(line);
            line = blank;
            place(line, FIRST_COL, name);
            empty = false;
            p = nextStop(len + 5);
        }
    }
    if (!empty) out.push_back(line);
    // A name never reaches the asterisk column.
    for (std::string& l : out) {
        l.resize(XREF_WIDTH - 1, ' ');
        l += '*';
    }
    return out;
}

}  // namespace

std::vector<std::string> calledRoutineBox(char cc, bool lower) {
    // Only the fixed texts are lowered here; routine names keep the case in which TDYANM delivered
    // them.
    auto text = [lower](std::string s) { return lower ? lowered(std::move(s)) : s; };
    const std::string star = std::string(1, cc) + std::string(XREF_WIDTH - 1, '*');
    const std::string empty = row(cc, "");
    std::vector<std::string> box = {star, empty, row(cc, text(" SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE")),
                                    empty};
    if (CALLED.count == 0) {
        box.push_back(row(cc, text(" NO SUBROUTINES OR FUNCTIONS CALLED FROM THIS PROGRAM UNIT")));
    } else {
        for (std::string& l : nameLines(cc)) box.push_back(std::move(l));
    }
    box.push_back(empty);
    box.push_back(star);
    return box;
}

void TDYXRF() {
    Trace trace{"TDYXRF"};
    const bool listed = OPT.LISTING && OPT.LISTCOPIED;
    if (OPT.WRITEOUT || listed) {
        const bool lower = TDYBUF.KWCASE == 2;
        const char cc = OPT.FREEOUT ? '!' : (lower ? 'c' : 'C');
        for (const std::string& line : calledRoutineBox(cc, lower)) {
            if (OPT.WRITEOUT) putOutputLine(line);
            if (listed) {
                pageLines(1);
                LSTUNIT.line(" " + line);
            }
        }
    }
    // Emptied even when nothing was written, or the next unit's box would also name this unit's
    // routines.
    CALLED.count = 0;
    CALLED.LONGNM = false;
}

}  // namespace zolt
