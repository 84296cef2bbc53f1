// Least form of the use/definition query the scalariser needs until the
// flow analysis provides it: UTISUD(S, FIRST, LAST, KIND) is true when the
// variable (or a member of its storage-association group) is used, or for
// KIND 1 defined, between two XIL entries (FIRST and LAST below 1: the whole
// unit). Without use/definition chains it cannot tell and answers true,
// which is the safe answer for every caller here.
#pragma once

namespace zolt::asleast {

inline bool UTISUD(int, int, int, int) { return true; }

}  // namespace zolt::asleast
