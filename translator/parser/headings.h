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

void EPROG();
void ESUBR(int position);
// type: the type code of the heading (90 none), changed by a length
// suffix on the name; length: the CHARACTER length word.
void EFUNC(int position, int& type, int length);
void F90OPGEN(int symbol);

// Shared by the headings: the progress line when the unit-names switch is
// on, and the command-line directives that name the unit.
void headingEcho(std::string_view label, std::string_view name);
void unitDirectives(const std::string& name);
std::string lowerCase(std::string s);

// The character constant "*" of an assumed length.
bool assumedLengthConstant(int position);

}  // namespace zolt
