/*
 * Closes a unit by counting its loops, writing the summary lines and adding its message counts to
 * the run totals. Both the counts and the loop table walk the same chain of DO-table entries and
 * judge a loop by the same reported state, so the two agree. SUMMRY does the counting first and
 * then calls PRLSUM, which writes reported states, labels and corrected shares back into the DO
 * table as it prints. Code that writes to the listing here also advances LST.LSTLIN, on which the
 * page breaks depend.
 */
#include "driver/summry.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <cstdlib>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "core/options.h"
#include "loops/doops.h"
#include "core/dumps.h"
#include "core/sftb.h"
#include "core/adtab.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "writer/tdyout.h"

namespace zolt {

RunTotals RTOT;

// Whole assignment covers a counter added later too, provided it has a default value.
void resetRunTotals() { RTOT = RunTotals{}; }

namespace {

// Loop comments by the negated state word.
constexpr std::string_view COMMENTS[] = {
    "",            "Not Optimized", "Optimized", "",        "",        "Too Short", "Data Dependent",
    "",            "",              "No Action Requested",  "Not Chosen", "Collapsed", "",
    "Deleted",     "Deleted",       "",          "",        "Unrolled", "Not Optimized", "Fused",
    "Unrolled Outer",
};

// State words are negative, so -17 becomes index 17, "Unrolled". Zero, a positive state or one
// below -20 falls outside the table and gives 20 blanks, which keeps the columns in line.
std::string loopComment(int state) {
    const int k = -state;
    if (k < 1 || k >= static_cast<int>(std::size(COMMENTS))) return std::string(20, ' ');
    return padRight(COMMENTS[k], 20);
}

// The unit name without trailing blanks, at least one character.
std::string unitName() {
    std::string name = padRight(LST.UNITNAME, 8);
    // A blank name finds no last character and is cut to one blank, not to an empty string.
    const std::size_t last = name.find_last_not_of(' ');
    name.resize(last == std::string::npos ? 1 : last + 1);
    return name;
}

constexpr int DEPENDENT_SHARE = 16;  // DO-table column: the loop's dependent share in percent

// The state the loop table shows: a loop whose statements are all
// dependent is "Data Dependent" whatever its state word says.
int reportedState(int loop) {
    // The order matters. The unrolled bit only fills in for a loop that has no state or was not
    // chosen, while a dependent share of 100 is tested last and overrides whatever was found
    // before, unrolling included.
    int state = DODISP(loop);
    if ((state == PRB_NOTCHOSEN || state == 0) && BITTST(DO(DOBITU, loop), DOBITU_UNROLLED)) state = PRB_UNROLLED;
    if (DO(DEPENDENT_SHARE, loop) == 100) state = PRB_DATADEP;
    return state;
}

bool unswitched(int loop) { return BITTST(DO(DOBIT3, loop), DOBIT3_UNSWITCHED); }

// A loop counts as translated only when the output shows it changed: as
// the loop table reports it (array syntax or reduction, collapsed, fused,
// unrolled), or unswitched.
bool changedState(int s) {
    return s == PRB_OPTIMIZED || s == PRB_COLLAPSED || s == PRB_FUSED || s == PRB_UNROLLED || s == PRB_UNROLLOUT;
}

bool translatedLoop(int loop) { return changedState(reportedState(loop)) || unswitched(loop); }

// Loops of the report chain, from the head entry along NXTP.
template <typename F>
void forEachReported(F f) {
    int guard = 0;
    // Entry 1 is the head and is not reported itself. The walk ends at a link below 2 or above
    // DOTB_MAX, and the guard stops it after DOTB_MAX steps should the chain run in a circle.
    for (int l = DO(NXTP, 1); l >= 2 && l <= DOTB_MAX && guard < DOTB_MAX; l = DO(NXTP, l), ++guard) f(l);
}

// The first match wins: a generated loop that also carries the FORALL bit is shown as "Array
// Syntax". PRLSUM compares the returned text to decide on label and index, so a changed wording
// must be changed there too.
std::string loopKind(int loop) {
    if (BITTST(DO(DOBITS, loop), DOBITS_GENERATED)) return "Array Syntax";
    if (BITTST(DO(DOBIT5, loop), DOBIT5_FORALL)) return "Forall";
    if (DO(INC, loop) < 0) return "While";
    if (BITTST(DO(DODIRS, loop), DODIRS_IF_LOOP)) return "IF loop";
    return "Loop";
}

bool userLabel(int label) {
    if (label <= 0) return false;
    // With no label block picked (LABBLK 0) each positive label counts as the user's. Otherwise
    // LABBLK to GENLAB inclusive is the generated range: for 9000 to 9005, label 9003 is refused
    // while 8999 and 9006 are accepted.
    return PLB.LABBLK == 0 || label < PLB.LABBLK || label > FLW.GENLAB;
}

int entryLine(int entry) {
    if (entry < 0) return -entry;
    if (entry >= 1 && entry <= XILT_MAX) return LIN(entry);
    return 0;
}

}  // namespace

void countLoops(int& examined, int& translated) {
    examined = translated = 0;
    forEachReported([&](int l) {
        examined += 1;
        // When the unit was copied its loops still count as examined, but none as translated.
        if (translatedLoop(l) && !RUN.COPIED) translated += 1;
    });
}

namespace {

// The loop counts line appended to out, made in one piece.
void appendLoopsLine(std::string& out, std::string_view name, int examined, int translated) {
    // A 32-bit int needs at most 11 characters with its sign, so the conversions cannot run out of
    // room and their error codes are not tested.
    char digits[2][16];
    const auto e = std::to_chars(digits[0], digits[0] + sizeof digits[0], examined);
    const auto t = std::to_chars(digits[1], digits[1] + sizeof digits[1], translated);
    constexpr std::string_view LOOPS = " Loops: ", EXAMINED = " examined, ", TRANSLATED = " translated";
    // Reserves the exact final length, so the appends below cause no further allocation.
    out.reserve(out.size() + name.size() + LOOPS.size() + EXAMINED.size() + TRANSLATED.size() +
                static_cast<std::size_t>(e.ptr - digits[0]) + static_cast<std::size_t>(t.ptr - digits[1]));
    out.append(name).append(LOOPS).append(digits[0], e.ptr).append(EXAMINED).append(digits[1], t.ptr).append(TRANSLATED);
}

}  // namespace

std::string loopsLine(const std::string& name, int examined, int translated) {
    std::string out;
    appendLoopsLine(out, name, examined, translated);
    return out;
}

// Call it once per unit: a second call would add the same message counters to the run totals
// again.
void SUMMRY() {
    Trace trace{"SUMMRY"};
    if (OPT.DBGDMP && OPT.DUMP_S) {
        DMPSYM(0);
        DMPCON();
        if (ADTAB.next > 1) {
            DMPAD();
            DMPSF();
        }
    }
    int examined = 0, translated = 0;
    countLoops(examined, translated);
    const std::string name = unitName();

    if (OPT.LISTING || OPT.SUMMARYONLY) {
        if (OPT.LOOPTABLE) PRLSUM();
        if (OPT.MSGCOUNTS) {
            std::string messages;
            for (int type : {MSG_W, MSG_S, MSG_F, MSG_T, MSG_D}) {
                if (MSG.MSGCNT[type] <= 0) continue;
                // The unit name goes before the first non-zero count only; later counts follow a
                // comma. Types without messages are skipped, and if none has any the text stays
                // empty and no line is written.
                messages += messages.empty() ? name + " Messages: " : std::string(", ");
                messages += std::to_string(MSG.MSGCNT[type]) + " " + std::string(MSGNAM[type]);
            }
            if (!messages.empty()) {
                // Keeps the blank line and the messages line on one page. With PAGE at 60, a
                // position of 57 still takes both, while 58 starts a new page.
                if (LST.LSTLIN > OPT.PAGE - 3) NEWPAG();
                LST.LSTLIN += 2;
                LSTUNIT.line(" ");
                LSTUNIT.line(" " + messages);
            }
            // This line depends on the message-count switch as well, since it is nested under it,
            // and is held back when the unit has messages of type MSG_F or MSG_S.
            if (OPT.OLDNEWMODE && MSG.MSGCNT[MSG_F] == 0 && MSG.MSGCNT[MSG_S] == 0 && examined > 0) {
                // The messages line already has a blank line above it; one is added here only when
                // that line was not written.
                if (messages.empty()) {
                    if (LST.LSTLIN > OPT.PAGE - 1) NEWPAG();
                    LST.LSTLIN += 1;
                    LSTUNIT.line(" ");
                }
                if (LST.LSTLIN > OPT.PAGE - 1) NEWPAG();
                LST.LSTLIN += 1;
                LSTUNIT.line(" " + loopsLine(name, examined, translated));
            }
        }
    }
    // The terminal line needs neither the listing switches nor a unit free of errors, and appears
    // even with no loops.
    if (OPT.PROGRESS) {
        std::string line(1, ' ');
        appendLoopsLine(line, name, examined, translated);
        TERMINAL.line(line);
    }

    RTOT.UNITS += 1;
    // Slot 0 is left alone, as message types are numbered from 1.
    for (int type = 1; type <= MSG_TYPES; ++type) RTOT.TOTAL[type] += MSG.MSGCNT[type];

    if (OPT.SHORTHEADING && OPT.LISTING) {
        LSTUNIT.line(" ");
        LSTUNIT.line(" ");
        LST.LSTLIN += 2;
    }
}

void PRLSUM() {
    Trace trace{"PRLSUM"};
    if (DO(NXTP, 1) < 2) return;
    // The heading takes five lines, so this leaves room for some rows beneath it on the same page.
    if (LST.LSTLIN >= OPT.PAGE - 8) NEWPAG();
    LSTUNIT.line(" ");
    LSTUNIT.line(" ");
    LSTUNIT.line(" -------------------  Optimization Summary for " + padRight(LST.UNITNAME, 8) +
                 "------------------");
    LSTUNIT.line(" Item/Index" + std::string(8, ' ') + "Start" + std::string(3, ' ') + "End" + " " + "Nest" +
                 std::string(4, ' ') + "Comment" + std::string(10, ' ') + "%cd %dp" + "  " + "Iterations");
    LSTUNIT.line(" ");
    LST.LSTLIN += 5;

    forEachReported([](int l) {
        const std::string kind = loopKind(l);
        std::string item = kind;
        if (kind == "Loop" && userLabel(DO(LABL, l))) item += " " + std::to_string(DO(LABL, l));
        const int cname = DO(42, l);
        if (cname >= 1 && cname <= SYM_LAST) item += " " + symName(cname).substr(0, 8);
        const int index = DO(INDX, l);
        if ((kind == "Loop" || kind == "Forall") && index >= 1 && index <= SYM_LAST && !symBit(2, index, BS2NDDCL))
            item += "/" + symName(index);
        item = padRight(item, 16);

        const int state = reportedState(l);
        // An impossible share is stored back as 0, so the row prints 0. The state taken just
        // before is unaffected, because only exactly 100 changes it.
        if (DO(DEPENDENT_SHARE, l) < 0 || DO(DEPENDENT_SHARE, l) > 100) DO(DEPENDENT_SHARE, l) = 0;
        DO(PRB, l) = state;
        // An unswitched loop that no other pass changed says so.
        const bool unswitchedOnly = unswitched(l) && !changedState(state);
        // The item text is already built, so the row shows the label as it stood before this
        // replacement; later readers of LABL get the new one.
        if (DO(20, l) != 0) DO(LABL, l) = DO(20, l);

        std::string iterations;
        if (DO(28, l) != 0 && DO(INC, l) != 0) {
            // TDYSCR leaves its text in WUW.STMTXT, which must be copied before anything else
            // writes there. The copy is cut to 16 characters under the short heading, else to 40.
            TDYSCR(DO(28, l));
            iterations = WUW.STMTXT.substr(0, std::min<std::size_t>(WUW.STMTXT.size(), OPT.SHORTHEADING ? 16 : 40));
        }
        if (LST.LSTLIN >= OPT.PAGE) NEWPAG();
        LSTUNIT.line(" " + item + " " + intField(entryLine(DO(XST, l)), 6) + intField(entryLine(DO(XED, l)), 6) +
                     intField(DO(LVLP, l), 3) + "  " +
                     (unswitchedOnly ? padRight("Unswitched", 20) : loopComment(state)) +
                     intField(DO(15, l), 4) + intField(DO(DEPENDENT_SHARE, l), 4) + "  " + iterations);
        LST.LSTLIN += 1;
    });
}

}  // namespace zolt
