// The RECORD /name/ type specifier and the structure member list that
// collects the members of the structure or derived type being defined.
#pragma once

namespace zolt {

// Reads the specifier RECORD /name/: status 0 when the name is a
// structure (length then the position of the closing "/"), left at -1
// otherwise.
void ERECRD(int& length, int& status);

}  // namespace zolt

namespace zolt {

inline constexpr int MEMBER_MAX = 400;
inline constexpr int MEMBER_TYPED = 1;  // a member declared by a type statement

// The structure member list: entries of (kind, symbol) of the definitions
// being read.
struct MemberList {
    int count = 0;
    int high = 0;  // highest count since the last reset
    int KIND[MEMBER_MAX + 1] = {};
    int SYMB[MEMBER_MAX + 1] = {};
};

extern MemberList MEMB;

// Load state: no members.
void resetMemberList();

// Appends a member; false when the list is full.
bool addMember(int kind, int symbol);

}  // namespace zolt
