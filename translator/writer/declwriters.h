// The declaration part of a unit is written by the modernisation passes,
// which sit above the writer; the unit writer reaches them through this
// table, filled by the driver at start-up (installHooks).
#pragma once

#include <string>

namespace zolt {

// Categories of TMPDIN.
inline constexpr int TD_NEEDDCL = 1, TD_LOCAL = 2, TD_PARAM = 3, TD_DUMMY = 4, TD_EXTFN = 5, TD_STMFN = 6,
                     TD_DUMMYARR = 7, TD_DIMPARM = 8;

struct DeclarationWriters {
    void (*F90DECL)(int& entry, int file) = nullptr;          // the Fortran 90 declaration part
    void (*F90DCLUS)(int entry) = nullptr;                     // the USE lines
    void (*kindUseStatement)(bool lowerKeyword) = nullptr;     // the kind module's USE line
    void (*includeLine)(int e) = nullptr;                      // an INCLUDE of a regenerated part
    void (*dataStatement)(int objects, int values) = nullptr;  // one DATA statement
    std::string (*declPartRefusal)(int entry) = nullptr;       // why the part takes the copy path
    std::string (*headingRefusal)() = nullptr;                 // why the heading cannot be written
    bool (*f77Regeneration)() = nullptr;                       // Fortran 77 declarations regenerated
    void (*DCRGEN)(int& status) = nullptr;                     // and their writer
    void (*INCINTFS)() = nullptr;                              // interface lines at the mark
    void (*TMPDIN)(int k, int restart, int c) = nullptr;       // type lists of one type code
    void (*TMPA90)() = nullptr;                                // temporaries, Fortran 77 form
    void (*TMPD8X)() = nullptr;                                // temporaries, Fortran 90 form
    void (*DCLIDO)() = nullptr;                                // generated variables
    bool (*allocatableTemporaries)() = nullptr;                // array temporaries allocatable
    bool (*declareInternalDummy)(int s) = nullptr;             // a generated procedure's dummy
    const char* (*declKeyword)(int t) = nullptr;               // type keyword of a type code
};

extern DeclarationWriters DCLWRT;

}  // namespace zolt
