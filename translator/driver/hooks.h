// Fills the tables through which lower floors call higher ones: the
// declaration writers of the unit writer and the driver's own services.
#pragma once

namespace zolt {

// Puts the driver's directive, wrap-up and output services, the expression
// and array-syntax services and the declaration writers into the tables.
void installHooks();

}  // namespace zolt
