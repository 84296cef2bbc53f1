// Per-unit flags of the declaration parser that the core tables read: the
// declaration-part driver sets them, the per-unit reset clears them.
#pragma once

namespace zolt {

struct ParserUnitFlags {
    bool BLKDATA = false;  // the unit is a BLOCK DATA unit
};

extern ParserUnitFlags PUF;

// Load state: not BLOCK DATA.
void resetParserUnitFlags();

}  // namespace zolt
