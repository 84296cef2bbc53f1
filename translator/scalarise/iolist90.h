// Array syntax in input/output lists, control lists and formats.
#pragma once

namespace zolt {

// Rewrites the array sections and implied DOs of the list LIST of
// statement E into loops. True when it changed something; NEWLIST gets the
// new list, FOLLOWUP the first statement placed in front of E (0: none).
// REGIONFIRST gets the translated region's XBGNTR when one was placed.
bool ASIO90(int E, int LIST, int& NEWLIST, int& REGIONFIRST, int& FOLLOWUP);

// Rewrites array-valued control items of statement E. True when it changed
// something; LAST gets the last entry of the region it made.
bool ASIOKW(int E, int& REGIONFIRST, int& LAST);

// Evaluates the format expression FMT of PRINT E into a temporary: the new
// format's id, or 0 when nothing was done.
int ASFRMT(int E, int FMT);

}  // namespace zolt
