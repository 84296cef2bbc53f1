// Directive lines: comment lines with the sentinel "CZD$" that steer the
// translator for the next loop, the routine or the rest of the run. GETDIR
// recognises one, DIRECT carries it out from the line record LREC, which
// the statement reader, the command line and the unit start fill.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolt {

inline constexpr int LINE_RECORD_LEN = 132;

// The line record: the current source line (or a directive line made by
// the command line or the unit start), columns 1..132, and its length.
struct LineRecord {
    std::string LINE = std::string(LINE_RECORD_LEN, ' ');  // columns 1..132
    int LENGTH = 0;                                         // significant length
};

extern LineRecord LREC;

void resetLineRecord();

inline constexpr int DIRGLO_MAX = 60;     // global directives kept
inline constexpr int DIRGLO_TEXT = 80;    // columns of a kept directive line

// Directive scopes.
inline constexpr int SCOPE_LOOP = 1;
inline constexpr int SCOPE_ROUTINE = 2;
inline constexpr int SCOPE_GLOBAL = 3;

struct DirectiveState {
    // Global directive list: recording argument, line columns 1..80, skip flag.
    int GLOCNT = 0;
    int GLOARG[DIRGLO_MAX + 1] = {};
    std::string GLOTXT[DIRGLO_MAX + 1];
    int GLOSKP[DIRGLO_MAX + 1] = {};
};

extern DirectiveState DIRS;

void resetDirectives();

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

// Rebuilds CURDIR from the active directive words.
void DIRBIT();

// After a statement: active words from their unit copies, CURDIR rebuilt.
void RESTSW();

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
