// The banner comment lines at the top of every translated unit: the
// product, version, date and time of the run, and the run's switches.
#pragma once

#include <string_view>

namespace zolt {

// The product text of the banner (32 characters, blank-padded).
inline constexpr std::string_view BANNER_PRODUCT = "Tervane oldnew                  ";

// Writes the banner lines to the output and the listing.
void IDLINE();

}  // namespace zolt
