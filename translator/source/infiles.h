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

#include "core/filetab.h"
#include "source/srcread.h"

namespace zolt {


// GETNXT status.
inline constexpr int GETNXT_OPEN = 0;     // a file is open at level 1, forms and output set
inline constexpr int GETNXT_END = 1;      // no input file remains
inline constexpr int GETNXT_FAILED = -1;  // an input or output file failed (fatal message)

// Opens the input file at the current input position, passing over files
// that do not exist.
void GETNXT(int& status);

// Another input file follows the current one.
bool moreInputFiles();
// Moves the input position to the next input file.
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
int readRecord(std::string& record, std::size_t* length = nullptr);
// readRecord into the 132 characters at record, length the record's
// characters before its padding; at the end of the file and on a read
// error they are left as they were.
int readRecordInto(char* record, std::size_t& length);

// Closes the file at that include level; false when the close fails.
bool closeIncludeLevel(int depth);

// The message insert of an include name that cannot be opened: at most 32
// characters, a longer name shortened around its last "/".
std::string includeInsert(std::string_view name);

}  // namespace zolt
