/*
 * Keeps the page number and line count of the listing and writes the page headings through
 * LSTUNIT. Callers announce their lines to pageLines, which turns to NEWPAG when the page would
 * fill; NEWPAG brings the shared state LST up to date and writeHeading then prints from it. The
 * switches in OPT choose the form of the heading.
 */
#include "core/listing.h"

#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/swtext.h"
#include "core/tokens.h"

namespace zolt {

ListingState LST;

void resetListing() { LST = ListingState{}; }

// With OPT.PAGE at 60 and LSTLIN at 57, k = 3 reaches 60 and starts a page. The k lines are then
// added to what the heading left in LSTLIN, so a heading counted as 2 gives 5.
void pageLines(int k) {
    if (pageWouldFill(k)) NEWPAG();
    LST.LSTLIN += k;
}

namespace {

std::string versionTexts() { return LST.VERSN1 + padRight(LST.VERSN2, 3); }

// Writes the heading of the page just started; false as soon as a write
// fails (nothing after it is written or counted).
bool writeHeading() {
    if (OPT.SHORTHEADING) {
        // The short form has a heading on page 1 only; later pages report success with nothing
        // written.
        if (LST.PAGENO != 1) return true;
        LST.LSTLIN += 2;
        if (!LSTUNIT.line(" " + LST.BANNER + "V" + alignRight(LST.VERSN1, 4) +
                          alignRight(padRight(LST.VERSN2, 3), 4) + LST.BANNERDATE))
            return false;
        if (OPT.FULLFILENAME) {
            LST.LSTLIN += 1;
            if (!LSTUNIT.line(" From input file: " + LST.INFULL)) return false;
        }
        return true;
    }
    if (OPT.DBGMODE) return true;
    // A "1" in the first column is the Fortran carriage control for a new page.
    if (!LSTUNIT.line("1")) return false;
    if (OPT.FULLHEADING) {
        if (!LSTUNIT.line(" " + LST.BANNER + " VERSION " + versionTexts() + " " + LST.DIRTXT + "  " +
                          LST.BANNERDATE + " " + padRight(LST.UNITNAME, 8) + " PAGE" +
                          intField(LST.PAGENO, 6)))
            return false;
        LSTOPT();
    } else {
        if (!LSTUNIT.line(" " + LST.BANNER + "VER. " + versionTexts() + " " + LST.DIRTXT + " " +
                          switchTextPrefix(25) + " " + LST.BANNERDATE + " " + padRight(LST.UNITNAME, 8) +
                          " PAGE" + intField(LST.PAGENO, 6)))
            return false;
    }
    if (!LSTUNIT.line(" ")) return false;
    LST.LSTLIN += 2;
    if (OPT.FULLFILENAME) {
        LST.LSTLIN += 1;
        if (!LSTUNIT.line(std::string(96, ' ') + "From input file: " + LST.INFULL)) return false;
    }
    return true;
}

}  // namespace

// Not traced: the trace routines themselves start pages.
void NEWPAG() {
    // Page number and direction text must be set before writeHeading, which prints or tests them.
    // Both change even when no listing is kept.
    LST.PAGENO += 1;
    LST.LSTLIN = 0;
    if (OPT.OLDNEWMODE)
        LST.DIRTXT = "f77 to f90  ";
    else if (OPT.NEWOLDMODE)
        LST.DIRTXT = "f90 to f77  ";
    else
        LST.DIRTXT = "FORTRAN 90  ";
    if (!OPT.LISTING) return;
    if (!writeHeading()) LSTUNIT.line(" ERROR: UNABLE TO WRITE TO LISTING FILE ");
}

void NOCODE() { Trace trace{"NOCODE"}; }

// Not counted in the page's lines.
void LSTFNS() {
    Trace trace{"LSTFNS"};
    bool headed = false;
    for (int sym = 1; sym <= SYM.SYMCNT; ++sym) {
        if (SYM.Kd[sym] != KFUNC) continue;
        // The title waits for the first function found, so a unit without one adds nothing.
        if (!headed) {
            LSTUNIT.line("");
            LSTUNIT.line("    Functions referenced in " + padRight(LST.UNITNAME, 8) + ":");
            headed = true;
        }
        LSTUNIT.line("    " + padRight(symName(sym), 8));
    }
}

}  // namespace zolt
