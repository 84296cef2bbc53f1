// Condition links of IF and WHERE constructs in the working copy, and the
// logical temporaries that hold a branch's condition.
//
// A branch entry (XTHEN, XELSIF, XELSE, XWHERE, XOTHRW) links to the next
// branch or the end in P2 and keeps its condition temporary's expression in
// P3 (0 none; equal to P1 when the condition itself is the temporary). Every
// other statement's CD names the innermost branch it executes under, 0 when
// unconditional; a middle branch's CD names the previous branch of its chain
// and a head's CD the branch around the construct.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int WHRSET_DEPTH = 455;  // open branches, the base included

// Relinks the entries from first (along NXT) up to, not including, last: CD
// of each statement, P2 of each branch; empty constructs are deleted. Base
// is the condition of the outermost statements; a negative first leaves
// their CD as it is. Too deep, or an end with nothing open: message 45 (with
// the nest-pass flag) or 41 "WHRSET", type T.
void WHRSET(int first, int last, int base);

// The head of the IF or WHERE construct that a branch entry (ELSE, ELSE IF,
// ELSEWHERE) belongs to; any other entry is its own head.
int constructHead(int entry);

// The condition temporary of an XTHEN, XWHERE, XELSE or XOTHRW entry, made
// on first use and kept in the entry's P3: an expression id (for an ELSE
// branch .NOT. of the head's temporary, or a temporary holding it); 0 when
// none could be made. A negative entry makes the head's temporary an array.
int WHRTMP(int entry);

// Takes the statement out of the construct it stands in; a negative
// statement forces closing the construct before it and reopening it after.
void IFCHOP(int statement);

// The first statement of the outermost conditional construct around the
// statement (the statement itself when it is unconditional).
int WHRNOT(int statement);

// The innermost XWHERE or XOTHRW on the statement's chain of conditions, the
// statement included; 0 when none.
int WHRNXT(int statement);

// The opcodes of a construct guarded by the condition tokens/pointers[1..n]:
// WHERE, ELSEWHERE, END WHERE when its index order holds a translated loop,
// else IF, ELSE, END IF.
void WHROOO(int n, const std::int32_t* tokens, const std::int32_t* pointers, int& head, int& middle, int& end);

}  // namespace zolt
