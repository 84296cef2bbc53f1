#include "parser/declwords.h"

#include "parser/attrspec.h"
#include "parser/typeselect.h"
#include "parser/typespec.h"

namespace zolt {

void resetDeclarationWords() {
    clearStatementAttributes();
    clearDefinitionAttributes();
    resetTypeSpecWords();
    resetImplicitRegen();
}

}  // namespace zolt
