// Direction settings of the writer: the option words and output texts that
// follow from the translation direction.
#pragma once

namespace zolt {

// Called whenever a direction has been set (input-file reader) and at the
// start of every unit: the spelling of DOUBLE PRECISION, the short-section
// word (-e W) and its opposite (-e C), the -x R word and the -e Z word.
void RTINSET();

}  // namespace zolt
