// Least forms of routines the reductions call whose owners are being built
// at the same time.
#pragma once

namespace zolt {

// The temporary that stands for temporary t in the current loop. Least
// form: t itself (no replacement is known).
int OLVRMT(int t);

}  // namespace zolt
