// The executable part of a unit: SCNXEXEC opens it, PARSE parses one
// statement into the XIL.
#pragma once

namespace zolt {

// Makes sure the XNDDCL entry exists, appends XEXEC, records both entries
// and sets the working range to the whole list.
void SCNXEXEC();

// Parses the current statement into the XIL. Least form until the
// statement parser is built: the statement cannot be parsed, so the unit
// is given up (the unit-abandon flag, without a message of its own).
void PARSE();

}  // namespace zolt
