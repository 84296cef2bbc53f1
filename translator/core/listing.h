// Listing pages: the line count of the current page, the page number and the
// heading written by NEWPAG.
#pragma once

#include <string>

#include "core/options.h"

namespace zolt {

struct ListingState {
    int LSTLIN = 0;  // lines written on the current page
    int PAGENO = 0;  // 0 before the first page
    std::string DIRTXT = "FORTRAN 90  ";                                 // 12 characters
    std::string BANNER = "Tervane Research oldnew         ";             // 32 characters
    std::string VERSN1 = "4.4", VERSN2 = "F  ";                          // version texts
    std::string BANNERDATE = std::string(20, ' ');                       // hh:mm:ss  mm/dd/yy
    std::string UNITNAME = std::string(8, ' ');                          // current unit
    std::string INFULL;                                                  // full input-file name
};

extern ListingState LST;

// Load state: page 0, no lines written.
void resetListing();

// True when writing k more lines would reach the lines per page.
inline bool pageWouldFill(int k) { return LST.LSTLIN + k >= OPT.PAGE; }

// Starts a new page when k lines would not fit, then counts them.
void pageLines(int k);

// Starts a new listing page: the page number counted, the line count cleared,
// the heading (with the translation direction) written when a listing is kept.
void NEWPAG();
// Writes nothing; nothing calls it.
void NOCODE();

// Lists the functions the current unit references.
void LSTFNS();

}  // namespace zolt
