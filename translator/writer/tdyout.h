// The output writer's unit services that the driver calls: the unit
// writer TDYOUT, the kind parameters, the interface INCLUDE lines and the
// preparations before output.
//
// TDYOUT writes the executable part of a unit from its statements when
// every one of them has a writer, the declarations and END copied from the
// echo store; otherwise the whole unit goes out as read. The others are
// least forms that change nothing and write nothing.
#pragma once

#include <string>
#include <string_view>

#include "writer/exprwriter.h"
#include "writer/labelmap.h"

namespace zolt {

struct WriterUnitWords {
    bool IFCINC = false;  // an INCLUDE line per referenced routine's interface file
    bool ALLIFC = false;  // one INCLUDE line of all interfaces
    std::string STMTXT;   // statement text buffer that TDYSCR fills
    int STMLEN = 0;       // its length
};

extern WriterUnitWords WUW;

// Load state: no INCLUDE lines of interfaces, no statement text, no called
// routines.
void resetWriterUnitWords();

// Writes the unit's XIL entries first..last (99999: to the end).
void TDYOUT(int first, int last);

// A block keyword at column col of line 1 (SELECT CASE and its parts).
void tdyBlockKeyword(std::string_view upper, int col);
// The column of a middle keyword (ELSE, CASE) of a block of that step.
int tdyMiddleColumn(int step);

// Kind-parameter constants and the kind module file.
void TDYNEWTY();

// The interface INCLUDE lines of the unit.
void TDINCI();

// Copy-through mode: comment and continuation entries kept with their
// statements.
void TDMOVLIN();

// Comment and directive entries of the declaration part gathered before
// output.
void XLCMNT();

// The expression at the position as Fortran text in WUW.STMTXT; the least
// form writes nothing (length 0).
void TDYSCR(int expr);


}  // namespace zolt
