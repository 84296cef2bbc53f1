// Words of the statement reader that every subsystem reads: line counts,
// include offsets and the context of the statement being read.
#pragma once

#include <string>

#include "core/cells.h"

namespace zolt {

inline constexpr int INCLUDE_DEPTH_MAX = 17;
inline constexpr int LINE_REC_LEN = 132;  // characters of the line record
inline constexpr int INNER_MAX = 255;     // comment blocks kept inside one statement

struct SourceReader {
    int LINCNT = 0;   // line counter: lines read in the current unit
    int LINBAS = 0;   // line-number base: lines of the input file before the unit
    // Include line offsets, depths 1..INCLUDE_DEPTH_MAX: line counter + base +
    // offset gives a line's number within the file read at that depth.
    int INCOFF[INCLUDE_DEPTH_MAX + 1] = {};
    // True while a statement is being assembled; messages raised meanwhile
    // are placed at the statement's first line (CURLIN).
    bool ASSEMBLING = false;
    // The statement begun last: its first line, the file it is read from
    // and that file's line offset. Its messages name that file and line
    // even when reading has left the file before they are given.
    int STMLIN = 0;
    int STMFIL = 0;
    int STMOFF = 0;
    int PENDLN = 0;   // lines of the unit read but not yet listed

    // The current line is in the line record (LREC, driver/direct.h); its
    // first non-blank column (0 when blank) and the line as cells 1..132.
    int FNB = 0;
    Cell LCELL[LINE_REC_LEN + 1] = {};

    bool HELD = false;    // an initial line in the line record starts the next statement
    std::string SPLIT = std::string(LINE_REC_LEN, ' ');  // text after a ";"
    bool SPLITIN = false; // the split remainder is taken as the next line

    // Statement context words.
    int STMLNS = 0;       // lines read for the current statement
    int COMBEF = 0;       // comment lines waiting for the next XIL entry
    int COMSIN = 0;       // comment lines since the current statement began
    int COMFST = 0;       // echo line of the first waiting comment line
    int ICLIN = 0;        // echo line of the statement's inline comment
    int ICCOL = 0;        // its column
    int UPCNT = 0;        // letters of statements in upper case (per unit)
    int LOCNT = 0;        // and in lower case
    bool EXHAUST = false; // the last input file has ended
    bool INCEND = false;  // an XNDINC entry is owed
    int INCOWE = 0;       // comment lines that belong to it
    bool INCMRK = false;  // an include file opened, or reading returned to the main file
    bool CLOSEDINC = false;  // the statement came from an include file that has ended
    bool DIRPND = false;  // a directive line waits to be carried out
    int DIRLIN = 0;       // its echo line
    // Blocks of comment lines that stood between the lines of the statement
    // just read (first echo line, count); ADDCOM carries them.
    int NINNER = 0;
    int INNFST[INNER_MAX + 1] = {};
    int INNCNT[INNER_MAX + 1] = {};
};

extern SourceReader SRC;

// Load state: no lines counted, no statement under reading.
void resetSourceReader();

}  // namespace zolt
