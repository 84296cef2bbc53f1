// Type selectors: CHARKIND reads the parenthesised length and kind after
// CHARACTER; ATTRKIND reads the kind selector after any other type keyword
// and gives the type code of the selected kind.
#pragma once

namespace zolt {

inline constexpr int CHARKIND_DECLARATION = 79;
inline constexpr int CHARKIND_IMPLICIT = 100;

// Reads the selector whose "(" is at position. length and kind are CTAB
// positions (default 1; length also the character constant "*" or minus
// an SFTB position); end is the matching ")", or position when there is
// none; status 4 when a selector was read, else 0.
void CHARKIND(int position, int context, int& length, int& kind, int& end, int& status);

// Reads the kind selector whose "(" is at position; position becomes its
// ")" (NT when unbalanced), aux 0, and type the code of the selected kind.
// CHARACTER and NCHARACTER are left alone.
void ATTRKIND(int& position, int& aux, int& type);

}  // namespace zolt
