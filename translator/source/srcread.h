// Statement reader: GETCRD turns source lines into statements in the
// statement buffer, and the words of the reader that other subsystems read.
#pragma once

#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/readwords.h"

namespace zolt {


// Start of a unit: line counter, held line, input-exhausted flag, letter
// and comment counts cleared.
void startUnitReader();

// Reads the next statement into the statement buffer.
void GETCRD();

// Fixed-form line preparation of the line cells (TABs, control
// characters); sets the line length.
void GETTAB(bool& open, bool& changed, int& shift, Cell& quote);

// Free-form line preparation (TABs to stops of 8); sets the line length.
void GLDFTB(bool& open, bool& changed, Cell& quote);

// First column among 1..n-1 of text holding neither a blank nor a TAB, n
// when there is none, 0 when text is blank.
int GETFNB(std::string_view text, int n);

// END recognition: result 1000 for an END statement (end-of-unit set), 100
// otherwise.
void GETEND(bool first, bool continued, int& result);

// Attaches the waiting comment lines (kind 1: and the inline comment) to
// the last XIL entry.
void ADDCOM(int kind);

// The comment lines that stood between the lines of the statement just
// read follow the last XIL entry on kept no-op entries.
void addInnerComments();

// Length of cells[1..n] without trailing CR and form-feed cells, which are
// blanked.
int GETEOL(Cell* cells, int n);

}  // namespace zolt
