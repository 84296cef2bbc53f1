// Shapes of array constructors: the element count of (/ ... /) built as an
// expression, the type agreement of its elements, whether it must be
// expanded into a temporary, and, for a single implied DO over a plain
// item, its element form in the statement's loop.
#pragma once

#include "scalarise/shapecmb.h"

namespace zolt {

struct TokenString;

// Shape rule of the constructor CALL: its words replaced by a new rank-1
// entry. RESULT gets that entry in find-call mode when it must be expanded.
// STATUS -4 after an error message, -2 after a table overflow.
void ASCFAC(int CALL, ShapeStack& st, int& RESULT, int& STATUS);

// Appends the element count of shape entry E to S (1 for entry 0).
bool ASARXP(int E, TokenString& S);

// True when an enclosing RESHAPE gives the size of constructor CALL: S
// then holds the product of its SHAPE's items.
bool ASACALT(int CALL, TokenString& S);

// The elements of constructor CALL in order (at most MAX).
int constructorElements(int CALL, int* items, int max);

// The items and the control of implied-DO list LIST: the item count, CTL
// the control node (0 when the list is malformed).
int impliedDoItems(int LIST, int* items, int max, int& CTL);

// The start, end and step nodes of implied-DO control CTL (step 0 when
// absent).
void impliedDoBounds(int CTL, int& start, int& end, int& step);

// ESOTEXT with the expression tree kept: the string's simplification
// builds a tree of its own from the first node.
int sotbKeepingTree(int& n, int* TOK, int* PNT);

}  // namespace zolt
