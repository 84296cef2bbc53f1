// Statement reader: GETCRD turns source lines into statements in the
// statement buffer, and the words of the reader that other subsystems read.
#pragma once

#include <string>
#include <string_view>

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

void resetSourceReader();

// Start of a unit: line counter, held line, input-exhausted flag, letter
// and comment counts cleared.
void startUnitReader();

// Reads the next statement into the statement buffer.
void GETCRD();

// Fixed-form line preparation of the line cells (TABs, control
// characters); sets the line length.
void GETTAB(bool& open, bool& changed, int& shift, Cell& quote);

// Free-form line preparation (TABs to stops of 8); sets the line length.
void GLDFTB(bool& open, bool& changed, Cell& quote);

// First column among 1..n-1 of text holding neither a blank nor a TAB, n
// when there is none, 0 when text is blank.
int GETFNB(std::string_view text, int n);

// END recognition: result 1000 for an END statement (end-of-unit set), 100
// otherwise.
void GETEND(bool first, bool continued, int& result);

// Attaches the waiting comment lines (kind 1: and the inline comment) to
// the last XIL entry.
void ADDCOM(int kind);

// The comment lines that stood between the lines of the statement just
// read follow the last XIL entry on kept no-op entries.
void addInnerComments();

// Length of cells[1..n] without trailing CR and form-feed cells, which are
// blanked.
int GETEOL(Cell* cells, int n);

}  // namespace zolt
