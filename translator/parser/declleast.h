// Statement processors of the declaration parser that the specification-part
// driver calls and that are built elsewhere, in their least forms: each
// does what its caller relies on that it can do without its full
// processor, and records the statement as written (ADDDCL) so that nothing
// of it is lost. Also the declaration-statement words they share.
//
// FNDTYX recognises a type specification (type keyword, KIND or length
// selector, attribute list or "::") and the attribute-only statements;
// ESPLST enters the entities of a type statement with their type and marks
// the names declared with a "(" as arrays; ECPARM marks the names it
// defines as named constants; ECOMMN puts the members of a COMMON list in
// COMMON; CHDTYP recognises IMPLICIT NONE and leaves the unit's implicit
// types as its 28-token string; EARDCL skips a declarator and marks the
// name an array. EEQVS, ESTRUC, EENDST, PRENDSTR, EAUTO, PRUSE and
// F90IMPDT record the statement (or do nothing). PRCOM attaches the pending comment lines to the entries a
// statement made.
#pragma once

namespace zolt {

// Declaration-statement words, cleared before every statement.
struct DeclStatementWords {
    bool SAVE = false, PARAMETER = false, ALLOCATABLE = false, EXTERNAL = false;
    int INTENT = 0;  // 0 none, 1 IN, 2 OUT, 3 INOUT
    bool INTRINSIC = false, OPTIONAL = false, POINTER = false, TARGET = false;
    bool PUBLIC = false, PRIVATE = false, SEQUENCE = false;
    bool F90FORM = false;  // an attribute list or "::" follows the type, or attribute-only
    bool DCOLON = false;   // "::" written
    int CHLEN = 0;         // CHARACTER length word of the type specification
};

extern DeclStatementWords DECLW;

void clearDeclStatementWords();

// Type specification from character position start: type code (0 none, 90
// an attribute statement without a type, 21 derived type or RECORD) and the
// position of its last character.
void FNDTYX(int start, int& type, int& position);

void ESPLST(int position, int type);
void CHDTYP(bool& special, bool& none);
void ECPARM();
void ECOMMN(int mode);
void EEQVS();
void ESTRUC();
void EENDST();
void PRENDSTR();
void EAUTO();
void F90IMPDT(int header, int count);
bool USESTMT();
void PRUSE();

// Array declarator at token position for symbol; the tokens it took, 0 when
// the declarator is not valid.
int EARDCL(int symbol, int position);

// CHARACTER selector "(...)" at position: mode 79 ordinary, 100 IMPLICIT
// (a selector only when another "(" follows it). Status 4 when one was
// read: its length and kind words and the position of its ")".
inline constexpr int CHARKIND_ORDINARY = 79, CHARKIND_IMPLICIT = 100;
struct CharSelector {
    int length = 1;
    int kind = 1;
    int end = 0;
};
int CHARKIND(int position, int mode, CharSelector& sel);

// Initialisation check: -4 after its message when refused, else 0. Mode 0
// checks an entity (symbol negated: the entity only), mode 2 a subscript.
int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode);

// The XIL count when the statement's processor started.
extern int PRCMARK;
// Attaches the pending comment lines when the statement made entries.

}  // namespace zolt
