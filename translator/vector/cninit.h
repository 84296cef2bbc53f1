// The vectoriser's start on the CNCALL routine list.
#pragma once

namespace zolt {

// Enters the names of the CNCALL list as symbols and marks them. Least
// form until the vectoriser is built: nothing is entered.
void CNINIT();

}  // namespace zolt
