// The array-syntax scalariser.
#pragma once

namespace zolt {

// Scalarises the unit's array syntax into loops, IF blocks and
// temporaries. Least form until the scalariser is built: a unit with
// array syntax cannot be translated without it, so the least form gives
// the unit up (the give-up flag, without a message of its own) and the
// middle passes stop; the unit is then copied unchanged.
void ASSCLZ();

}  // namespace zolt
