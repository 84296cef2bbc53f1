// IF and GOTO statements: the block IF, the IF with a GOTO, the arithmetic
// IF, the logical IF (whose statement PARSE then parses), and the
// unconditional, computed and assigned GOTO. A branch to the terminal label
// of an open DO loop marks that loop.
#pragma once

namespace zolt {

// The IF statement whose condition the lexer has just read up to the
// closing parenthesis at TKT.LXSTOP. status 1: finished; 0: a nested
// statement follows from the statement start (or an error was set); 2: the
// nested statement is itself a logical IF (unidentified).
void PRIF(int& status);

// The GOTO statement; status always 0, errors through messages.
void PRGOTO(int& status);

}  // namespace zolt
