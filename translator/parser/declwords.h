// Reset of the words the declaration readers keep between statements.
#pragma once

namespace zolt {

// The statement attribute words, the definition words, the type specifier
// words and the implicit-regeneration flag back to their initial values.
void resetDeclarationWords();

}  // namespace zolt
