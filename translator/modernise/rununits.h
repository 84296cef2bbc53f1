// The procedures the run's input files define, found by a scan of their
// unit headings before any caller is written: a caller may name an
// interface file only when it exists or when a unit still ahead in the run
// will write it. A unit already passed that left no file, a BLOCK DATA
// unit and a procedure outside the run get none; neither does a CHARACTER
// function of assumed length, whose callers keep their own declaration.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modernise/callfit.h"

namespace zolt {

struct RunUnits {
    int scanned = 0;                   // input files scanned so far
    std::unordered_set<std::string> procedures;  // SUBROUTINE, FUNCTION and ENTRY names, upper case
    std::unordered_set<std::string> assumedLength;  // CHARACTER*(*) functions
    std::unordered_set<std::string> passed;      // units the run has begun to translate
    std::set<std::string> promised;    // interface names callers were written with before the file
    std::map<std::string, std::string> owner;  // an ENTRY's unit
    std::unordered_map<std::string, CallList> callsAhead;  // calls met before the callee's unit, by name
    // Interface files read, by file name: the dummies found, whether the
    // file held a body, and the path status answer they were read under.
    struct ReadInterface {
        std::uint64_t asked = 0;
        bool body = false;
        std::vector<DummyShape> dummies;
    };
    std::unordered_map<std::string, ReadInterface> interfaceFiles;
};

extern RunUnits RUNU;

// Load state: no input scanned, no names known.
void resetRunUnits();

// Scans the input files not scanned yet.
void scanRunUnits();

// The unit headings of one source text (fixed or free form).
void scanUnitHeadings(std::string_view text, bool freeForm);

// Notes that the run has reached the unit of this name.
void notePassedUnit(std::string_view name);

// True when a unit of the run still ahead defines the procedure and will
// write its interface file.
bool interfaceAhead(std::string_view name);

// True for a CHARACTER function of assumed length defined in the run.
bool assumedLengthFunction(std::string_view name);

}  // namespace zolt
