// Input files and the INCLUDE stack. The translator reads its input files
// one after the other as one stream of program units: GETNXT opens the next
// input file named on the command line (choosing the source form, the read
// widths and, without a direction option, the direction from its
// extension, and naming and opening its output file and generated-file
// list); INCLUD opens the file of an INCLUDE line and pushes it on the
// include stack; ADDFIL keeps the file table that numbers the input file
// and its include files, so that every statement can say where it came
// from. The statement reader calls all three:
//
//   at the end of an input file (include depth back to 0): when
//       moreInputFiles(), closeIncludeLevel(1), advanceInputFile(), GETNXT;
//   at an INCLUDE line (statement buffer holding the line without blanks,
//       its end-of-statement mark appended): INCLUD(name); when the depth
//       grew, ADDFIL(name, 32) with the depth of the new file current, and
//       the reader clears its statement line count and held-line flag;
//       when INF.NOTINC is set the reader issues message 87 and clears it;
//   for every line: readRecord from the file at the current include depth;
//   at the end of an include file: closeIncludeLevel(depth), depth - 1.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "driver/srcread.h"

namespace zolt {

inline constexpr int FILTAB_MAX = 500;
inline constexpr int FILE_NAME_LEN = 80;
inline constexpr int INCLUDE_NAME_LEN = 200;  // include name text
inline constexpr int INCLUDE_NAME_SHOWN = 32;  // handed back to the reader
inline constexpr int LINE_BREAKS_MAX = 18;
inline constexpr int RECORD_LEN = 132;

// The unit of each include level: 1 for the input file, 10 to 24 for
// levels 2 to 16, 27 for level 17. Command files use levels 1 to 9.
inline constexpr int INCUNIT[INCLUDE_DEPTH_MAX + 1] = {0,  1,  10, 11, 12, 13, 14, 15, 16,
                                                       17, 18, 19, 20, 21, 22, 23, 24, 27};

struct InputFiles {
    int INCDEP = 0;  // include depth: 1 for the input file
    int FILNUM[INCLUDE_DEPTH_MAX + 1] = {};  // file number open at each level 0..17
    int FILCNT = 0;
    std::string FILNAM[FILTAB_MAX + 1];      // names 1..FILCNT, blank-padded to 80
    std::FILE* LEVFIL[INCLUDE_DEPTH_MAX + 1] = {};  // the file open at each level 1..17

    std::string CURNAM;  // the input file's name as named, for headings and messages
    std::string INPDIR;  // the name up to its last "/" or "\" (excluded); empty when none
    std::string BASNAM;  // the name after it (the whole name when it holds none)
    std::string INCNAM;  // name built from the last INCLUDE line
    bool NOTINC = false;  // the last INCLUDE line was not of the accepted form
    int NOTFND = 0;       // input files of the run not found, not read or refused

    // Include line offsets of GETLNM: break points and their offsets.
    int NBRK = 0;
    int BRKLIN[LINE_BREAKS_MAX + 1] = {};
    int BRKOFF[LINE_BREAKS_MAX + 1] = {};

    InputFiles();
};

extern InputFiles INF;

// Closes every open input and include file and empties the table.
void resetInputFiles();

// The file number of the current include level (0 outside 0..17).
inline int currentFile() {
    return INF.INCDEP >= 0 && INF.INCDEP <= INCLUDE_DEPTH_MAX ? INF.FILNUM[INF.INCDEP] : 0;
}

// GETNXT status.
inline constexpr int GETNXT_OPEN = 0;     // a file is open at level 1, forms and output set
inline constexpr int GETNXT_END = 1;      // no input file remains
inline constexpr int GETNXT_FAILED = -1;  // an input or output file failed (fatal message)

// Opens the input file at the current input position, passing over files
// that do not exist.
void GETNXT(int& status);

// Another input file follows the current one.
bool moreInputFiles();
void advanceInputFile();

// Opens the file of the INCLUDE statement in the statement buffer. On
// success the depth has grown by one and name holds the first 32
// characters of the file name as written; on failure (message 87) the
// depth is unchanged and name holds the message insert. A statement not of
// the form INCLUDE 'name' sets INF.NOTINC and changes nothing else.
void INCLUD(std::string& name);

// Enters the name (up to its first blank, at most length and 80
// characters) in the file table unless it is there, and records its number
// at the current include depth.
void ADDFIL(std::string_view name, int length);

// A statement's line number through the include line offsets.
int GETLNM(int line);

// The next record of the file at the current include depth, as the read
// format takes it ("(A80)": 80 characters, else 132), blank-padded to 132.
// 0: a record; 1: end of file (also for a level with no file open); -1: a
// read error.
int readRecord(std::string& record);

// Closes the file at that include level; false when the close fails.
bool closeIncludeLevel(int depth);

// The message insert of an include name that cannot be opened: at most 32
// characters, a longer name shortened around its last "/".
std::string includeInsert(std::string_view name);

}  // namespace zolt
