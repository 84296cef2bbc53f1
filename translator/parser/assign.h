// Assignments, CALL and NULLIFY: each converts its expressions, enters
// them in the expression table and appends one XIL entry. An assignment
// may be preceded by the extra assignments that the expansion of a
// function reference asked for.
#pragma once

namespace zolt {

// PRASSN's status for a statement with no "=" to assign through (such as
// "Y = = 3", read as a comparison): it is no statement at all, and is
// copied as text with the unidentified-statement message.
inline constexpr int PRASSN_NOT_ASSIGNMENT = 2;

// The assignment from the statement start; status 1 when the conversion
// gave the statement up (it is then copied as text without a message).
void PRASSN(int& status);

// The CALL statement; status 1 when no name follows CALL.
void PRCALL(int& status);

// The NULLIFY statement; status always 0.
void PRNLFY(int& status);

}  // namespace zolt
