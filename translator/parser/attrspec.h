// Attribute lists of type declarations and attribute statements: ATTRBT
// reads the list between the type and "::" into the statement attribute
// words; DIMPRO copies a DIMENSION attribute's array declarator after
// every entity that has none of its own.
#pragma once

namespace zolt {

inline constexpr int INTENT_IN = 1, INTENT_OUT = 2, INTENT_INOUT = 3;

// The statement attribute words: cleared by the declaration-part driver
// before every statement, set by ATTRBT, read by the entity-list reader.
struct StatementAttributes {
    bool SAVE = false;
    bool PARAMETER = false;
    bool ALLOCATABLE = false;
    bool EXTERNAL = false;
    int INTENT = 0;  // 0 none, INTENT_IN, INTENT_OUT, INTENT_INOUT
    bool INTRINSIC = false;
    bool OPTIONAL = false;
    bool POINTER = false;
    bool TARGET = false;
    bool PUBLIC = false;
    bool PRIVATE = false;
    bool SEQUENCE = false;
};

extern StatementAttributes SATTR;

// Empties the attribute words for the next statement.
void clearStatementAttributes();

// Reads the attribute list that starts at position (1: test the statement
// for one leading attribute). Returns in position the second colon of the
// "::" that ends the list, where reading stopped without one, or 0 for an
// assignment (an "=" at level 0 and no "::"); after a conflict or a
// repeated PRIVATE or SEQUENCE the position comes back unchanged.
void ATTRBT(int& position);

// Copies the array declarator whose "(" is at position after every
// entity of the list after "::" that has none of its own.
void DIMPRO(int position);

}  // namespace zolt
