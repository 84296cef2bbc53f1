// Statement processors of the declaration parser that the declaration-part
// driver calls and that are built elsewhere, in their least forms: each
// does what its caller relies on that it can do without its full
// processor, and records the statement as written (ADDDCL) so that nothing
// of it is lost.
#pragma once

namespace zolt {

// The statement attribute words and the type specifier's marks cleared.
void clearDeclStatementWords();

// The XIL count when the statement's processor started.
extern int PRCMARK;
// Attaches the pending comment lines when the statement made entries.

}  // namespace zolt
