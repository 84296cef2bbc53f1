// The scalar dependence table of the loop under translation, the
// dependence lists of its scalars and array references, and the queries
// over them. The loop range is LRANGE: the entry before the loop body and
// the entry that ends it.
#pragma once

#include <cstdint>

namespace zolt {

// Builds the table and lists from the loop range and marks carried scalars.
void DSBLD();
// Enters the scalars of one expression: definition 1 for an assignment's
// left-hand side, 0 for a use.
void DSADD(int expression, int definition);
// Scalar dependence analysis of the loop.
void DSANLZ();
// Loop-invariant elements stored under a condition and used where the
// condition may not hold become stored-and-fetched (kind 11).
void DSARCNCD();

// Appends a link for the current XIL entry to the list with this head.
void DDLN(std::int32_t& head);
// The last link of a list, 0 when empty.
int DDLTAIL(std::int32_t head);
// The first link whose statement comes after the statement of link.
int DDFAFT(std::int32_t head, int link);
// Removes the link of statement old (>= 1) and links statement new (>= 1)
// in statement order; link numbers stay ascending along the list.
void DDRELS(std::int32_t& head, int old, int fresh);
// DDRELS on the lists of every variable of an expression: side 1 the
// definition lists, otherwise the use lists.
void DDRELK(int expression, int old, int fresh, int side);
// In the statement of every link of the list, the token (old kind, old
// pointer) replaced by (new kind, new pointer).
void DDRETK(int head, int oldKind, int oldPointer, int newKind, int newPointer);

// 1 when the operand (token kind, pointer) is assigned by a later
// assignment of the loop range, else 0.
int FDSTOR(int statement, int kind, int value);
// 1 when statement b is 0, equals a, or controls a along the CD chain not
// through an ELSE branch; else 0.
int IFEQBR(int a, int b);
// 3 when one of the first count tokens is a vector reference, token 314 or
// an array temporary; else 1.
int GFACHK(int count, const std::int32_t* tokens, const std::int32_t* pointers);

// Puts the kinds of the table's scalars back as they were before the loop.
void DSRSET();

}  // namespace zolt
