// PARAMETER statements: each name becomes a named constant whose value is
// folded when it is constant and kept as an expression otherwise;
// CHARACTER values are fitted to the declared length. Array and structure
// values are kept as expressions for the later passes.
#pragma once

namespace zolt {

// Reads the PARAMETER statement in the buffer; status 1 when it holds an
// array constructor or names an array or a structure, else 0.
void ECPARM(int& status);

// ECPARM with the status dropped.
inline void ECPARM() {
    int status = 0;
    ECPARM(status);
}

}  // namespace zolt
