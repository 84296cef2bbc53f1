// Initial values in type declarations: "=" followed by an expression (also
// the value of a named constant) or an old-style value list between
// slashes, read by the entity-list reader for one entity; F90MKIZ builds
// the Fortran 90 form of an old-style value list.
#pragma once

namespace zolt {

inline constexpr int TK_RESHAPE = 1784;

// Reads the initial value of entity sym whose "=" or first "/" stands at
// token position at of the token table; nameAt is the position of the
// entity's name token. The statement's attribute words tell PARAMETER and
// ALLOCATABLE. Returns the position of the token after the value (the ","
// or the end), or 0 when the statement ends without an XIL entry;
// oldStyle is set for an old-style value list.
int initialValue(int sym, int at, int nameAt, bool& oldStyle);

// The value tokens first..first+count-1 of the token table for entity sym,
// written after the work string's tokens (its count unchanged); last gets
// the work-string position of the last token written.
void F90MKIZ(int sym, int count, int first, int& last);

}  // namespace zolt
