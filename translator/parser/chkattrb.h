// Checks of symbol attributes, dummy arguments and INTENT: CHKATTRB over
// every symbol's attribute combination, CHKF77 for assumed-size arrays,
// CHKINTN2/CHKINTN3 for actual arguments given to INTENT(OUT) dummies,
// CHKINTNT for the use of INTENT dummies.
#pragma once

namespace zolt {

// Checks the attribute combination of every declared symbol that is not a
// structure component.
void CHKATTRB();
// Reports each assumed-size array that is not a dummy argument.
void CHKF77();

// CHKINTNT needs the use/definition table and the flow queries of the
// global-flow pass; until they exist it reports only an attribute given to
// a name that is no dummy argument (518).
void CHKINTNT();

// The INTENT check of the actual arguments of one expression (a visitor of
// UTCHEX): the expression's id, unchanged.
int CHKINTN2(int expr, int& stmt, int* args);

// Checks actual argument node a as argument k of the dummy list (an SFTB
// position of dummy symbols).
void CHKINTN3(int a, int list, int k);

}  // namespace zolt
