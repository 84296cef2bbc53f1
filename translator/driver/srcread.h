// Statement reader: the words of the source reader that other subsystems
// read. The reader itself (GETCRD) fills them.
#pragma once

namespace zolt {

inline constexpr int INCLUDE_DEPTH_MAX = 17;

struct SourceReader {
    int LINCNT = 0;   // line counter: lines read in the current unit
    int LINBAS = 0;   // line-number base: lines of the input file before the unit
    // Include line offsets, depths 1..INCLUDE_DEPTH_MAX: line counter + base +
    // offset gives a line's number within the file read at that depth.
    int INCOFF[INCLUDE_DEPTH_MAX + 1] = {};
    // True while a statement is being assembled; messages raised meanwhile
    // are placed at the statement's first line (CURLIN).
    bool ASSEMBLING = false;
    int PENDLN = 0;   // lines of the unit read but not yet listed
    bool CLOSEDINC = false;  // the statement came from an include file that has since ended
};

extern SourceReader SRC;

void resetSourceReader();

}  // namespace zolt
