// Message texts: the numbered message table and the array-syntax message
// table. A slot is 63 characters: the number right-aligned in 4, the text
// blank-padded in 59. Texts are looked up by number; code never repeats them.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int MSGTXT_SLOTS = 800;    // messages 1..800
inline constexpr int ASMSGT_RECORDS = 120;  // array-syntax records 1..120
inline constexpr int MSG_SLOT_LEN = 63;
inline constexpr int MSG_NUMBER_LEN = 4;
inline constexpr int MSG_TEXT_LEN = 59;
inline constexpr int MESONE_SLOT = 355;     // work slot of MESONE

// Slot n of each table (slot 0 is empty); slot 355 of MSGTXT holds the work
// slot's text as loaded.
extern const char MSGTXT[MSGTXT_SLOTS + 1][MSG_SLOT_LEN + 1];
extern const char ASMSGT[ASMSGT_RECORDS + 1][MSG_SLOT_LEN + 1];

// Record n of the array-syntax table, as MESONE takes it.
inline std::string_view asmsgRecord(int n) {
    if (n < 1 || n > ASMSGT_RECORDS) return {};
    return std::string_view(ASMSGT[n], MSG_SLOT_LEN);
}

}  // namespace zolt
