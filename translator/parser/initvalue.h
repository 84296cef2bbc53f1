// Initial values of entities in type declarations: "=" and an expression,
// or a value list between slashes.
//
// Least form until initial values are built: a single constant becomes the
// entity's initial value (and a named constant's value), any other "="
// value is stored in its reverse Polish form and a value list as written;
// the vendor forms are not rewritten.
#pragma once

namespace zolt {

// The initial value of entity symbol whose "=" or first "/" is token
// position of the token table: next is the token after the value, or -1
// when the statement has ended (after a message).
void ESPINIT(int symbol, int position, int& next);

}  // namespace zolt
