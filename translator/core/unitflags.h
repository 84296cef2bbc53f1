// Per-unit flags of the declaration parser that the core tables read.
// Least form until the parser is built: the words exist and are cleared
// with the unit; the parser sets them.
#pragma once

namespace zolt {

struct ParserUnitFlags {
    bool BLKDATA = false;  // the unit is a BLOCK DATA unit
    bool TYPSPEC = false;  // a type specifier was parsed: no-op removal also drops XIMPLC
};

extern ParserUnitFlags PUF;

// Load state: not BLOCK DATA, no type specifier parsed.
void resetParserUnitFlags();

}  // namespace zolt
