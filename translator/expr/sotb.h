// Strings of the stride/offset table (core/sotbtab.h): found or added
// once each, copied out, and collected when the table fills.
#pragma once

#include "core/sotbtab.h"

namespace zolt {

// The clean-up SOTADD simplifies new strings with (EXPCLN; tests put their own).
using SotbCleaner = void (*)(int* TOK, int* PNT, int& LEN, int NSTART);
extern SotbCleaner sotbCleaner;

// Load state: entry 1 (the constant 1) made.
void resetSotb();
// Start-up: makes entry 1, the one-token string of the integer 1.
void sotbStartup();
// Start of a unit: count 2, not collected.
void sotbUnitStart();

// Finds or adds TOK/PNT[1..n] and gives its id, or the id of its clean copy;
// -1 when the table is full. A string simplified on the way in is written
// back into TOK, PNT and n.
int SOTADD(int& n, int* TOK, int* PNT);

// Copies entry id into TOK/PNT[1..n]; an id that names no entry leaves all
// unchanged.
void SOTGET(int id, int* TOK, int* PNT, int& n);

// Does entry id name symbol sym as an operand? False for an id that names
// no entry.
bool sotbNamesSymbol(int id, int sym);

// SOTADD, and for a new clean entry also a kept copy in the expression table.
int ESOTEXT(int& n, int* TOK, int* PNT);

// From seven tenths full on, frees every entry that mentions a loop index and
// is not held by the DO-loop table.
void SOTGBC();

}  // namespace zolt
