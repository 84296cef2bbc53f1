// Choice of the specific procedure of a generic interface for a list of
// actual arguments.
#pragma once

namespace zolt {

// The specific procedure of interface-table entry ENTRY that takes actual
// arguments of these types, symbols and ranks (-ARGS of them, from the
// first word of each array); 0 when none is chosen.
//
// The procedures' dummy-argument lists are not kept by this translator
// yet, so no specific procedure is ever chosen: the caller keeps the
// generic name.
int F90XFACE(int ENTRY, int ARGS, const int* TYPES, const int* SYMBOLS, const int* RANKS);

}  // namespace zolt
