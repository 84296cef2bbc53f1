#include "core/symtab.h"

namespace zolt {

// No symbol table yet: no symbol has a name.
int SYMPGET(int, std::string& name, int& len) {
    name.clear();
    len = 0;
    return -1;
}

}  // namespace zolt
