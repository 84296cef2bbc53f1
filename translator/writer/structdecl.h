// Vendor record-structure statements written unchanged in form, and the
// type specifier of a declaration (a type name with its kind
// parameter, or TYPE (name) / RECORD /name/).
#pragma once

#include <string>
#include <string_view>

namespace zolt {

// Structure levels not indented because the indentation limit was reached.
struct StructIndent {
    int STROVF = 0;
};

extern StructIndent STRIND;

// Load state: no unindented structure levels.
void resetStructIndent();

// STRUCTURE, END STRUCTURE, UNION, END UNION, MAP, END MAP and RECORD by
// opcode; list is the entry's operand list, symbol the structure a RECORD
// names.
void TDYSTRUC(int opcode, int list, int spare, int symbol);

// The structure a STRUCTURE or RECORD entry names (the name between the
// slashes of the STRUCTURE statement, the type of a RECORD); 0 for others.
int structureNamed(int opcode, int list, int symbol);

// The type specifier followed by one blank into the pending token.
void TDYTYPE(int type, bool recordForm, int symbol);

// Its text.
std::string typeSpecText(int type, bool recordForm, int symbol);

// The code whose name a type is written with in the Fortran 77 to Fortran
// 90 direction (INTEGER for INTEGER*2, REAL for DOUBLE PRECISION ...).
int oldnewTypeCode(int type);

// The type keyword of code t (1..20) as the type keyword table holds it,
// with DOUBLE PRECISION for 3, in the keyword case.
std::string typeKeyword(int t);
// typeKeyword in upper case, a view of the table.
std::string_view typeKeywordUpper(int t);

// The kind selector a four-byte INTEGER is declared with in Fortran 90
// output when the command line made the default integer eight bytes long
// (INTEGER alone would then be the default); empty otherwise.
std::string fourByteKind(int t);

}  // namespace zolt
