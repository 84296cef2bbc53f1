// The constant table.
#pragma once

namespace zolt {

// Finds or enters a constant and gives its position. With a negative type,
// first is the value of an INTEGER constant; otherwise first is the length of
// the text in the constant-text area.
void ECTAB(int first, int type, int& position);

}  // namespace zolt
