// The block scalariser: one call turns the first run of consecutive array
// statements from a start entry on into DO nests, bracketed by XBGNTR and
// XENDTR, and keeps the statements it replaced on a side chain.
#pragma once

namespace zolt {

inline constexpr int AS_NO_REGION = -99;

// Scans from NXTXL. LSTXL gets the entry at which the next call starts (the
// unit's XENDTK when it is done); FIRST/LAST the region's XBGNTR and last
// entry (AS_NO_REGION when none was opened); BGORIG/EDORIG the first and
// last saved statement (EDORIG 0 when none). FIRSTLEVEL is the lowest
// procedure level holding array syntax, INDEXCOUNT the number of index
// variables the unit needs.
void ASBLOK(int NXTXL, int& LSTXL, int& FIRST, int& LAST, int& BGORIG, int& EDORIG, int FIRSTLEVEL,
            int INDEXCOUNT);

// Makes index variables 1 .. COUNT (new INTEGER names marked BS1INF90).
void makeIndexVariables(int count);

// Scalarises the array assignments from FIRST to LAST on their own:
// consecutive assignments of one shape share one generated nest, between
// an XBGNTR and an XENDTR; any other entry ends the nest.
void ASASGN(int FIRST, int LAST);

// True when the entry carries the array-syntax mark.
bool arraySyntaxMark(int e);

}  // namespace zolt
