// Words of the structure-reference conversion read by the symbol lookup.
#pragma once

namespace zolt {

struct StructRefWords {
    bool CMPLIST = false;  // component lookups read the structure's Strls, not its Dlen
};

extern StructRefWords SREF;

// Load state: component lookups read Dlen.
void resetStructRefWords();

}  // namespace zolt
