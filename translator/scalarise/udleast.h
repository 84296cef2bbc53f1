// The use/definition query the scalariser asks: UTISUD(S, FIRST, LAST, KIND)
// is true when the variable (or a member of its storage-association group)
// is used, or for KIND 1 defined, between two XIL entries (FIRST and LAST
// below 1: the whole unit). It asks the flow analysis; for KIND 1 a
// variable passed to a procedure, and a COMMON variable, count as set,
// since a call may change them.
#pragma once

#include "core/symtab.h"
#include "flow/flowquery.h"

namespace zolt::asleast {

// The query as described: for KIND 1 a COMMON variable is set at once, and
// any other is asked in the mode where a passed variable counts as set.
inline bool UTISUD(int sym, int first, int last, int kind) {
    if (kind != 1) return zolt::UTISUD(sym, first, last, kind);
    const int s = sym < 0 ? -sym : sym;
    if (s >= 1 && s <= SYM_MAX && SYM.St[s] == 2) return true;  // storage class 2: COMMON
    return zolt::UTISUD(sym, first, last, -1);
}

}  // namespace zolt::asleast
