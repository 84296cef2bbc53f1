// The main program: start-up, the loop over the program units of all input
// files (each translated or copied), and the end of the run.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace zolt {

// Exit statuses.
inline constexpr int EXIT_CLEAN = 0;
inline constexpr int EXIT_SYNTAX = 16;  // syntax or semantic errors
inline constexpr int EXIT_FATAL = 32;   // a fatal message stopped the run
inline constexpr int EXIT_OUTPUT = 64;  // a fatal message while the output was written

// GLINIT status.
inline constexpr int INIT_GO = 0;

inline constexpr int DCW_WORDS = 8;  // words of the control bit vector of SETDCW

struct MainWords {
    bool STARTFAIL = false;  // the command line failed or no input file could be opened
    std::int32_t DCWVEC[DCW_WORDS + 1] = {};  // control bit vector of SETDCW, words 1..8
};

extern MainWords MAINW;

// Load state: start-up not failed, the control vector clear.
void resetMainWords();

// The program entry; ends the process through WRAPEX.
[[noreturn]] void MAINPG(int argc, char** argv);

// Start-up and the unit loop over the process arguments already set; the
// files are closed and the exit status is returned (MAINPG ends the
// process with it).
int runTranslator();

// Start-up; status INIT_GO goes on, any other value ends the run.
void GLINIT(int& status);

// The banner date text from the system clock.
void GLDATE();

// "hh:mm:ss  mm/dd/yy  " of a calendar time.
std::string bannerDate(const std::tm& t);

// Per-unit initialisation.
void RTINIT();

// The level words from the optimisation level.
void SETOPT();

// Reads on to the end of the current unit and clears the unit-abandon flag.
void FAREND();

// Sets the bit in the control bit vector when no symbol of the name (upper
// or lower case by KEEPCASE) has bit 17 of its Bits2 word.
void SETDCW(std::string_view name, std::string_view lowerName, int scope, int bit);

}  // namespace zolt
