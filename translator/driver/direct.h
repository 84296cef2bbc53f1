// Directive lines: comment lines with the sentinel "CZD$" that steer the
// translator for the next loop, the routine or the rest of the run. GETDIR
// recognises one, DIRECT carries it out from the line record LREC, which
// the statement reader, the command line and the unit start fill.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dirwords.h"

namespace zolt {

// Is the line in the line record a directive? result 0 no, 1 a directive
// while a statement is being assembled, 2 with no statement pending; for 1
// and 2 the directive is pending. line is its echo line.
void GETDIR(int line, int& result);

// Carries out the directive in the line record; the recording argument is
// positive when a global directive may be kept in the global list.
void DIRECT(int recording);

// The rest of source[0..srcLen) up to a line feed, form feed or carriage
// return, blanks removed and letters upper case, at most destLen
// characters; dest is blank padded to destLen. Result: the characters
// kept.
int RMBLNK(std::string_view source, int srcLen, std::string& dest, int destLen);

// Keeps the line record as a global directive.
void DIRGLO(int recording);

// Carries out line (up to 132 columns) as a directive line of its own; the
// line record and the token table of the statement under way are kept.
// The command-line reader passes its -D directives through it.
void directiveLine(std::string_view line, int recording);

// Applies the -D directives given for the unnamed main program (the
// command line's routine entries named ".").
void CHKDIR();

// Applies the -D directives given for the routine of that name (up to its
// first blank), with routine scope.
void applyRoutineDirectives(std::string_view routine);

// Start of a unit: every kept global directive is applied again.
void applyGlobalDirectives();

// INCLUDE-boundary check at the start and the end of an include file.
void INCDIR();

}  // namespace zolt
