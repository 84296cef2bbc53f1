// Words of the directive lines: the line record that the reader, the
// command line and the unit start fill, and the kept global directives.
#pragma once

#include <cstdint>
#include <string>

namespace zolt {

inline constexpr int LINE_RECORD_LEN = 132;

// The line record: the current source line (or a directive line made by
// the command line or the unit start), columns 1..132, and its length.
struct LineRecord {
    std::string LINE = std::string(LINE_RECORD_LEN, ' ');  // columns 1..132
    int LENGTH = 0;                                         // significant length
};

extern LineRecord LREC;

// Load state: the line record empty.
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

// Load state: no global directives kept, their lines blank.
void resetDirectives();

// Rebuilds CURDIR from the active directive words.
void DIRBIT();

// After a statement: active words from their unit copies, CURDIR rebuilt.
void RESTSW();

}  // namespace zolt
