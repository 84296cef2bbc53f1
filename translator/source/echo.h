// Echo store: every source line of the current unit as read, 132
// characters and a flag word each, numbered from 1. The first 5000 lines
// stay in memory; later lines go to a scratch file that is private to the
// run and removed when it is closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

inline constexpr int EKO_MEM_LINES = 5000;  // lines kept in memory
inline constexpr int EKO_LINE_LEN = 132;    // characters per line

// Line flag word bits.
inline constexpr int EKO_INCLUDED = 1;  // the line comes from an INCLUDE file
inline constexpr int EKO_INCLINE = 2;   // INCLUDE line whose file was opened
inline constexpr int EKO_EJECT = 4;     // new listing page at this line
inline constexpr int EKO_SPLIT = 5;     // the rest of the line before it, after a ";"

struct EchoStore {
    int EKOCNT = 0;             // lines stored for the current unit
    int EKOWID = EKO_LINE_LEN;  // line length of the store
    std::int32_t EKOFLG = 0;    // current flag word
    int SPLITS = 0;             // lines of the unit stored with the split flag
    std::vector<int> STARTS;    // echo line of each source line, when SPLITS > 0
    char LINES[EKO_MEM_LINES + 1][EKO_LINE_LEN] = {};  // lines 1..5000
    std::int32_t FLAGS[EKO_MEM_LINES + 1] = {};       // their flag words
};

extern EchoStore EKO;

// Load state: empty, and the scratch file closed.
void resetEchoStore();

// Start of a unit: the store is emptied; the scratch file stays open and
// its records are rewritten.
void clearEchoStore();

// Adds text (blank padded or cut to 132) as the next line with the current
// flag word; line receives its number. The flag word is cleared.
void EKOPUT(int& line, std::string_view text);

// Line `line` into text (textLen characters, blank padded); the current
// flag word takes its flags. Result: its length without trailing blanks,
// at least 1. A line beyond the count ends the run.
int EKOGET(int line, std::string& text, int textLen);

// Copies lines first..last to the output file and, when asked, to the
// listing; kind is the loop number of the comment-out banner, 0 for a
// plain copy.
void EKOCPY(int first, int last, int kind);

// The echo line where source line `line` of the unit begins: a line split
// at ";" stores each rest after it as an echo line of its own.
int ekoLineOf(int line);

// Sets flag bit `bit` in the stored flag word of line `line` (1..count).
void ekoMarkLine(int line, int bit);

// Blanks the label field (columns 1 to 5) of the stored fixed-form line
// `line` (1..count).
void ekoBlankLabelField(int line);

// Closes the scratch file (end of the run).
void closeEchoScratch();

// Records written to the scratch file so far (0 when it was never opened).
int echoScratchRecords();

}  // namespace zolt
