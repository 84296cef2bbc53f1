// The output writer's unit services that the driver calls: the unit
// writer TDYOUT, the kind parameters, the interface INCLUDE lines and the
// preparations before output.
//
// TDYOUT writes a unit from its XIL entries through the statement writers,
// its declaration part regenerated, copied as written or written from its
// entries as the direction and the switches ask. A unit whose entries the
// writers cannot place (planUnit: lines split at ";", crossed or open
// blocks, copied lines that carry labels ...) goes out as read, with
// message 116 naming the reason.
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

// The stride/offset string at the position (a loop's iteration count) as
// Fortran text in WUW.STMTXT and its length in WUW.STMLEN; empty when the
// position holds no string.
void TDYSCR(int position);


}  // namespace zolt
