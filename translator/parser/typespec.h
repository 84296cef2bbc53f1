// Type specifiers of declaration statements: FNDTYX decides whether a
// statement begins with a type specifier, which type it names and how many
// characters the specifier takes with its selector, attributes and "::".
#pragma once

namespace zolt {

// Words FNDTYX leaves for the rest of the statement. CHARLEN is the length
// given with CHARACTER as a CTAB position (1 when none; the character
// constant "*" for "(*)"; minus an SFTB position for an expression). The
// driver clears the two marks before every statement.
struct TypeSpecWords {
    int CHARLEN = 1;
    bool F90FORM = false;  // an attribute list or "::" follows, or attribute-only
    bool DCOLON = false;   // "::" was written
};

extern TypeSpecWords TSPW;

// Clears the two marks before a statement.
void clearTypeSpecMarks();
// Load state: no CHARACTER length given, the marks clear.
void resetTypeSpecWords();

inline constexpr int TYPE_ATTRONLY = 90;  // DIMENSION, VIRTUAL or an attribute statement

// The specifier that begins at position: type (in: negative for heading
// mode; out: 1-21, TYPE_ATTRONLY, or 0 when none) and length (the
// statement characters it takes; the entity list begins at position +
// length).
void FNDTYX(int position, int& type, int& length);
// The sized type of the keyword family that type belongs to, for a "*"
// length in bytes (INTEGER and 8: INTEGER*8); 0 when the family has no
// such size.
int sizedType(int type, int bytes);

}  // namespace zolt
