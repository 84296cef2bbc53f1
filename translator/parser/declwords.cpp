/*
 * Puts the parser's declaration state back to its starting values by calling each reader's own
 * reset in turn; words kept by a further reader need their reset added here.
 */
#include "parser/declwords.h"

#include "parser/arraydecl.h"
#include "parser/attrspec.h"
#include "parser/dertype.h"
#include "parser/entitylist.h"
#include "parser/equivalence.h"
#include "parser/records.h"
#include "parser/structure.h"
#include "parser/typeselect.h"
#include "parser/typespec.h"

namespace zolt {

void resetDeclarationWords() {
    clearStatementAttributes();
    resetTypeSpecWords();
    resetArrayDeclWords();
    resetDerivedTypeWords();
    resetMemberList();
    resetEntityWords();
    resetEquivalenceTable();
    resetStructureLevels();
}

}  // namespace zolt
