// GOTOs inside DO loops as CYCLE and EXIT, loop bodies closed by a block IF
// turned into a leading CYCLE test, and IF / ELSE IF chains that compare
// one integer expression with constants, and computed GOTOs whose targets
// follow them, as SELECT CASE.
#pragma once

namespace zolt {

// Conditions of one IF chain taken at most.
inline constexpr int CASE_CHAIN_MAX = 500;

// One walk over the unit; count grows by one per GOTO, IF-GOTO or loop
// end rewritten and per IF chain converted.
void CSAGEN(int& count);
// When label is the CYCLE or EXIT target of a loop open on the stack
// (innermost last; negative entries have no label at their end): 1 with
// opcode (XCYCLE or XLEAVE) and loop set, else -1.
int CSCYEX(int label, int& opcode, int& loop);
// The IF chain headed by the XTHEN made SELECT CASE: 1, else -1. The
// selector is INTEGER or CHARACTER (no .LT. or .GT. for CHARACTER).
int CSCSTH(int head);
// The case value of a condition selector relation constant, the selector
// selectorLength tokens long: (c), (:c), (:c-1), (c:) or (c+1:); 0 when
// the condition has another form.
int CSCSEX(int cond, int selectorLength);
// 0 when range k of the chain (constants and relations [1..count], plus k)
// shares no value with any other, -1 when one does or cannot be told; two
// ranges open on the same side always overlap. type TINT or TCHAR.
int CSTHOL(int k, int type, int count, const int* constants, const int* relations);
// The computed GOTO at entry, whose targets follow it as separate blocks,
// made SELECT CASE: 1, else -1.
int CSCSCG(int entry);

}  // namespace zolt
