// Words of the structure-reference conversion read by the symbol lookup.
#pragma once

namespace zolt {

struct StructRefWords {
    bool CMPLIST = false;  // component lookups read the structure's Strls, not its Dlen
};

extern StructRefWords SREF;

void resetStructRefWords();

}  // namespace zolt
