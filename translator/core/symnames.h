// Names the translator makes: unique generated identifiers, joined
// structure-component symbols, and symbol names as character cells.
#pragma once

#include <string>
#include <vector>
#include <string_view>

#include "core/cells.h"

namespace zolt {

inline constexpr int GENNAME_BASE_MAX = 246;  // base part of a generated name
inline constexpr int JOINED_NAME_MAX = 500;   // joined name A%B
inline constexpr char JOIN_CHAR = '%';

// Per-type counters of the names GETNID has made in the unit (types 0..21).
struct NameCounters {
    int NIDCNT[22] = {};
};

extern NameCounters NIDC;

// Load state: no names made.
void resetNameCounters();

// A new symbol: a copy of symbol source (> 0), or a scalar of type -source.
int GETNID(int source);
// Renames symbol sym to its name followed by the first number that gives a
// name no symbol and no intrinsic has (SUM: SUM1); false when it keeps its
// name.
bool renameWithNumber(int sym);
// GETNID made an INTEGER scalar (padding variables).
int GETNIDIS(int source);
// INTEGER companion of symbol |source|.
int GETNIDS(int source);
// INTEGER array companion named after the symbol followed by "$$".
int GETNIDAR(int sym);
// The name of symbol |sym| into cells[0..], whole pool words (up to three
// blank cells follow the name); length = the name's length. The buffer must
// hold the name rounded up to a multiple of four cells.
void ADDNAM(int sym, Cell* cells, int& length);
// The symbol named A%B; -6 when A or B is not greater than 0.
int UTCATSYM(int a, int b, int action);
// Letters A-Z of text[0..length-1] into lower case.
void MAKLOWER(std::string& text, int length);

// Scratch COMMON blocks named for the run (32 characters each); empty until
// an option names them.
inline constexpr int SCRATCH_NAME_LEN = 32;
struct ScratchCommons {
    std::vector<std::string> names;
};
extern ScratchCommons SCRCOM;

// Marks the members of the scratch COMMON blocks BS5SCRCM, and every symbol
// EQUIVALENCEd with the first member of such a block.
void MRKSCRCM();

// Writes growing decimal numbers over the end of name (at most 500
// characters) until no symbol has that name; length follows the name.
void GETNIDSF(std::string& name, int& length);

}  // namespace zolt
