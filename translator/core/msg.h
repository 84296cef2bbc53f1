// Numbered messages: MESOUT issues one, MESONE one whose text the caller
// supplies, MESVOT prints a unit's buffered messages under its lines.
#pragma once

#include <string_view>

namespace zolt {

// Message types.
inline constexpr int MSG_W = 1;  // " W " Warning
inline constexpr int MSG_S = 2;  // " S " Syntax
inline constexpr int MSG_F = 3;  // "*F*" Fatal
inline constexpr int MSG_T = 4;  // " T " Translation
inline constexpr int MSG_D = 5;  // " D " Data Dependency
inline constexpr int MSG_L = 6;  // " L " Loop
inline constexpr int MSG_C = 7;  // " C " Collapse
inline constexpr int MSG_N = 8;  // " N " Note

void MESOUT(int type, int number, std::string_view insert, int value);
void MESONE(int type, std::string_view text, std::string_view insert, int value, int number, int offset);
void MESVOT();

}  // namespace zolt
