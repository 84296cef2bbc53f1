// The symbol table.
#pragma once

#include <string>

namespace zolt {

// The symbol's name into name, its length into len; 0, or -1 when the symbol
// has no name in the pool (len is set all the same).
int SYMPGET(int sym, std::string& name, int& len);

}  // namespace zolt
