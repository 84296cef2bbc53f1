// Statement processors of the declaration parser that the declaration-part
// driver calls and that are built elsewhere, in their least forms: each
// does what its caller relies on that it can do without its full
// processor, and records the statement as written (ADDDCL) so that nothing
// of it is lost.
#pragma once

namespace zolt {

// The statement attribute words and the type specifier's marks cleared.
void clearDeclStatementWords();

// Initialisation check: -4 after its message when refused, else 0. Mode 0
// checks an entity (symbol negated: the entity only), mode 2 a subscript.
int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode);

// The XIL count when the statement's processor started.
extern int PRCMARK;
// Attaches the pending comment lines when the statement made entries.

}  // namespace zolt
