// Program unit headings: PROGRAM (EPROG), SUBROUTINE and a subroutine's
// ENTRY (ESUBR), FUNCTION and a function's ENTRY (EFUNC), and F90OPGEN,
// which passes a module procedure's argument count to the generic or
// operator interface that lists it.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

inline constexpr int HEADING_NAME_MAX = 250;   // characters of a SUBROUTINE name that count
inline constexpr int FUNCTION_NAME_MAX = 500;  // characters of a FUNCTION or result name
inline constexpr int ENTRY_POSITION = 6;       // the name of an ENTRY statement

// The PROGRAM statement in the buffer: the name becomes the main program's
// symbol and the unit's name, its XPROCD entry made and its routine
// directives applied.
void EPROG();
// A SUBROUTINE heading, or a subroutine's ENTRY, whose name starts at
// position: the symbol declared and its dummy arguments read.
void ESUBR(int position);
// type: the type code of the heading (90 none), changed by a length
// suffix on the name; length: the CHARACTER length word.
void EFUNC(int position, int& type, int length);
// Gives the generic or operator interface that lists module procedure
// symbol its argument count.
void F90OPGEN(int symbol);

// Shared by the headings.

// The progress line on the terminal when the unit-names switch is on (not
// for a generated file read back).
void headingEcho(std::string_view label, std::string_view name);
// Applies the command-line directives that name the unit, under its name as
// written and in lower case.
void unitDirectives(const std::string& name);
// The name with its letters in lower case.
std::string lowerCase(std::string s);

// The character constant "*" of an assumed length.
bool assumedLengthConstant(int position);

}  // namespace zolt
