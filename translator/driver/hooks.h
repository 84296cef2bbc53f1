// Fills the tables through which lower floors call higher ones: the
// declaration writers of the unit writer and the driver's own services.
#pragma once

namespace zolt {

void installHooks();

}  // namespace zolt
