// Entry points of the specification-part parser and the per-unit words of
// the parser that the driver reads.
//
// Least forms until the declaration parser is built: DCLPSR reads the
// unit's statements to its END, shows the unit's heading on the terminal
// and names the unit (a BLOCK DATA heading sets the BLOCK DATA flag),
// tokenises every assignment as the statement parser will (so the lexer's
// messages on its names and constants are given), and then gives the unit
// up (the unit-abandon flag, without a message of its
// own), so that the main program copies the unit unchanged to the output.
// F90INTER and F90INTPR read their blocks to the end and report that the
// unit cannot go on.
#pragma once

#include <string>

namespace zolt {

inline constexpr int PARSER_WORK_LEN = 132;

struct ParserWords {
    int DCLMRKE = 0;      // XIL entry of the declaration mark, 0 until placed
    int XNDDCLE = 0;      // XIL entry of XNDDCL, 0 until made
    int XEXECE = 0;       // XIL entry of XEXEC, 0 until made
    bool SAVEALL = false; // a SAVE statement without a list was read
    bool ARRSYN = false;  // the unit holds array syntax
    int RDMREF = 0;       // CHKRDM refused redimensioning with array syntax
    int MAXMIN = 0;       // assignments with a MAX or MIN right side recorded
    int MAXMINE[100 + 1] = {};  // their XIL entries
    // Statement work buffers and words of the statement processors that a
    // skipped unit must not leave behind.
    std::string WORK1 = std::string(PARSER_WORK_LEN, ' ');
    std::string WORK2 = std::string(PARSER_WORK_LEN, ' ');
    int STMKND = 0, STMERR = 0, STMPOS = 0;
};

extern ParserWords PRS;

void resetParserWords();

// Start of a unit: every per-unit word cleared.
void startUnitParser();

// After a unit was skipped to its end: the work buffers blanked and the
// statement words reset.
void skipUnitParser();

// Parses the heading and the specification part of a unit: mode 0 starts a
// unit, 1 an interface body, 2 resumes after an INTERFACE block.
void DCLPSR(int mode);

// Parses one INTERFACE ... END INTERFACE block; -6 when the unit cannot go
// on.
int F90INTER();

// Places the declaration mark.
void DCLMRK();

// Parses the internal procedures after CONTAINS up to the unit's END; -6
// when the unit cannot go on.
int F90INTPR();

// Fixes the operator entries of a MODULE's interface table; non-zero on
// failure.
int F90INFRS();

}  // namespace zolt
