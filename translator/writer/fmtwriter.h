// The FORMAT statement writer: the keyword and the edit list rebuilt from a
// FORMAT record.
//
// Least form until the writer's unit level is built: every element written
// as the record holds it, without blanks.
#pragma once

#include <string>

namespace zolt {

// Appends "FORMAT" and the parenthesised edit list of the record (0: an
// empty list) to the statement being built.
void WFTDYF(int record);

// The text of a record's element constant: digits, the real text, the
// quoted string as written, or nH and the Hollerith characters.
std::string formatConstantText(int position);

}  // namespace zolt
