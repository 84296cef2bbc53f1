// FORMAT and I/O rewrites: formats and unit numbers of the unit's I/O
// statements in forms the target dialect accepts. Each rewrite gives back
// its input when it changes nothing.
#pragma once

#include <string>

namespace zolt {

// The pass over the unit.
void WFIOFM();
// The control list with its character-constant formats rewritten.
int WFIOFC(int list);
// The character-constant format rewritten (same position when unchanged).
int WFTFMC(int constant);
// The text of a character-constant format rewritten.
std::string formatText(const std::string& text);
// The FORMAT statement's token string rewritten.
int WFTFMT(int list);
// A Hollerith constant as a quoted string.
int WFH2CH(int constant);
// A variable format expression's text in upper case.
int WFVFCS(int constant);
// A control list with INTEGER*2 and INTEGER*8 unit numbers through a
// default-integer temporary assigned before the statement.
int WFUNIT(int list, int statement);

}  // namespace zolt
