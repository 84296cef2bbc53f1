// FORALL statements and constructs: the index triplets of every FORALL
// header of the unit are recorded in F4LSTK; PR4ALL appends XFORAL and, for
// a one-line FORALL statement, its assignment and XE4ALL.
#pragma once

#include "core/f4lstk.h"

namespace zolt {

// The FORALL statement in the statement buffer: status 0, or 1 after
// message 475 or a full table (the statement is then copied as text).
void PR4ALL(int& status);

}  // namespace zolt
