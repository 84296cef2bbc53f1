// Kind parameters of the Fortran 90 declarations: which types take a named
// kind parameter, the names made for them, the unit's kind-parameter
// symbols, the USE record of the kind module and the module file itself.
#pragma once

#include <string>
#include <string_view>

#include "writer/writerwords.h"

namespace zolt {

inline constexpr int KIND_SUFFIX_MAX = 9999;

// True for the type codes that take a named kind parameter.
constexpr bool KNDTYP(int t) { return t == 3 || (t >= 9 && t <= 16) || (t >= 18 && t <= 20); }

// The kind-parameter name of type code 1..21 ("SHORT" for INTEGER*2); empty
// outside.
std::string_view KNDNAM(int t);

// The unit's kind-parameter symbol of type code t (0: none yet).
inline int& KNDSYM(int t) { return WRITER.KINDSYM[t]; }

// The kind-module USE record of the unit.
struct KindUse {
    bool KUONLY = false;  // the USE line carries ", ONLY:" and the list
    bool KUUSED = false;  // the unit uses kind parameters
    int KULIST = 0;       // expression id of the ONLY list, 0 none
    std::string KUMODN = "zolt_kind_param";
};

extern KindUse KNDUSE;

// Back to the start-up state.
void resetKindUse();
// Start of a unit: KNDSYM, KUUSED and KULIST cleared.
void kindUnitStart();

// The module file's 13 lines (62 characters each, blank-padded).
std::string_view kindModuleLine(int k);

// The kind module file name by the output form.
std::string kindModuleFileName();

// Kind symbols of the unit, the ONLY list, and the module file.
void TDYNEWTY();

// The kind module file, written when it does not exist yet, and named in
// the generated-file list.
void writeKindModule();

}  // namespace zolt
