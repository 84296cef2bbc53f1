// The initialisation-expression check: whether an entity may take an
// initial value, and whether a token string in reverse Polish form uses
// only what an initialisation expression, a CASE value or a DATA subscript
// may hold.
#pragma once

namespace zolt {

inline constexpr int CHKINITX_ENTITY = 0;     // initial value or DATA value
inline constexpr int CHKINITX_CASE = 1;       // CASE value
inline constexpr int CHKINITX_SUBSCRIPT = 2;  // DATA subscript or substring
inline constexpr int CHKINITX_QUIET = 3;      // test only, no message

// 0, or -4 after its message when refused. In the entity mode, symbol is
// the target (negated: the target alone, without the scan); 0 is refused.
int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode);

}  // namespace zolt
