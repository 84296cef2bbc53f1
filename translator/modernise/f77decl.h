// Declarations of a unit regenerated in Fortran 77 form when the unit's
// storage layout changed (or it uses kind parameters) and its source
// declarations are otherwise copied: implicit types, named constants,
// derived types, dummy arguments, COMMON blocks, local variables, SAVE,
// external and statement functions, each group under its comment banner.
#pragma once

#include <string>

namespace zolt {

// Include-file names tried under -xi: NAME_c.inc / name_p.inc and the
// numbered ones up to 99.
inline constexpr int DCRINC_TRIES = 99;

// DCRTYP selectors.
inline constexpr int DCR_LOCAL = 2, DCR_PARAM = 3, DCR_CHARPARAM = -3, DCR_DUMMY = 4, DCR_DUMMYARR = 7,
                     DCR_EXTFN = 5, DCR_STMFN = 6;

// A unit written from its entries whose storage layout changed, or whose
// type statements carry kind selectors: its declarations (with a kind
// selector only, its IMPLICIT statements) come from DCRGEN, not from its
// entries.
bool f77Regeneration();

// Regenerates the declarations. status: 1 when no IMPLICIT type statement
// was written, 0 after all sections, -3 when only the IMPLICIT part was
// due, else the failing PARAMETER writer's status.
void DCRGEN(int& status);

// The type statements of one group of symbols, one per type code.
void DCRTYP(int selector, int& status);

// The COMMON blocks of the unit in Fortran 77 form.
void DCRCOM(int& status);

// One COMMON block (run index k of the COMMON table), inline or, with
// include, in an include file of its own named in an INCLUDE line.
void DCRCM1(int& status, int k, bool include, int unused);

// The PARAMETERs that declarations need (mode 0: marked needed; mode 1:
// needed by dummy arguments), in dependency order; under -xi each in an
// include file of its own.
void DCRPRM(int& status, bool include, int mode);

// The derived-type definitions of the unit, TYPE ... END TYPE.
void DCRDERTY();

// One component declaration of a derived type (token 1: pointer is the
// component symbol).
void DCRCMP(int token, int pointer);

// The three banner lines of a section titled title.
void dcrBanner(const std::string& title);

}  // namespace zolt
