// FORMAT statements: the keyword and the edit list written piece by piece
// from the list's token string, with the renumbered label.
#pragma once

namespace zolt {

// The FORMAT statement of the edit list expression id (0: empty list) into
// the current statement.
void WFTDYF(int list);

}  // namespace zolt
