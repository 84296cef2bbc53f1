// The FORMAT record of a FORMAT statement, kept for the writer.
//
// Least form until FORMAT statements are recorded: no record is made and
// the id is 0, so a FORMAT entry carries its label only.
#pragma once

namespace zolt {

// Records the FORMAT statement in the statement buffer; its record id, 0
// when none was made.
int WFADFM();

}  // namespace zolt
