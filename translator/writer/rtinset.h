// Direction settings of the writer: the option words and output texts that
// follow from the translation direction.
#pragma once

namespace zolt {

// Called whenever a direction has been set (input-file reader) and at the
// start of every unit.
void RTINSET();

}  // namespace zolt
