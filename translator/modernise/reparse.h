// Generated files read back with the declaration-part parser, so that a
// later unit can tell whether a file written earlier declares what it
// needs. While a file is read, new symbols are made from the top of the
// symbol table in the scratch scope and nothing is linked into the unit's
// statement list; afterwards the reader, the parser, the unit's messages
// and its run words are as they were, and only the scratch symbols, the
// COMMON runs and the dimension entries of the parse remain.
#pragma once

#include <string>

namespace zolt {

inline constexpr int TOPDOWN_BOUND = 20000;  // scratch symbols are made below it

// Empties the scratch scope: its heads and its symbols.
void forgetTopDownSymbols();

// Reads the file as a fixed-form declaration part. False when it cannot
// be opened (message 41 with its name); failed is set when the parse gave
// a syntax or fatal message.
bool reparseFile(const std::string& path, bool& failed);

// The scratch symbols made by the last re-read: SYM.SYMTOP .. top - 1.
int lowestTopDown();

}  // namespace zolt
