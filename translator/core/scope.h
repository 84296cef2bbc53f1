// Scope words of the parser that the symbol lookup reads: where in the unit
// the statement being processed stands.
#pragma once

namespace zolt {

struct ParserScope {
    bool CONTAINSPART = false;  // the procedures after CONTAINS are being parsed
    bool INTFBODY = false;      // an interface body is being parsed
    bool PROCHEAD = false;      // a FUNCTION, SUBROUTINE, ENTRY or INTERFACE heading is processed
    bool INTPROC = false;       // an internal procedure is being parsed
    int CURPROC = 0;            // FUNCTION or SUBROUTINE being processed
    int CURRSLT = 0;            // its result variable
    int HOSTBLK = 0;            // blocks visible from an internal procedure: a block, or minus an SFTB list
    int CURUNIT = 0;            // symbol of the current unit
};

extern ParserScope PSCOPE;

// Load state: outside every procedure part, no current unit.
void resetParserScope();

// The current unit is a SUBROUTINE or FUNCTION.
bool inSubprogram();

}  // namespace zolt
