// Type keywords of IMPLICIT statements: FNDTYP matches the statement
// against the type keyword table.
//
// Least form until IMPLICIT type specifiers are built: the keyword table
// is matched (zeros skipped) and a CHARACTER length given as "*" and
// digits is read; no CHARACTER selector in parentheses is read.
#pragma once

namespace zolt {

// Matches the statement from position: type code (0 none), CHARACTER
// length word (0 for other types) and the characters taken.
void FNDTYP(int position, int& type, int& charlen, int& count);

}  // namespace zolt
