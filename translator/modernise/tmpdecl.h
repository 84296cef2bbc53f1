// Declarations of symbols the source does not declare: the symbols of one
// type and one category listed in the declaration text buffer, the
// compiler temporaries, and the variables the translator generated.
#pragma once

#include "writer/declwriters.h"  // the categories of TMPDIN

namespace zolt {

// Appends to DCLBUF the symbols of type code k chosen by category c (the
// non-arrays, then the arrays), each marked BS1LDECL; restart is the fill
// the line prefix occupies, where a long list starts again.
void TMPDIN(int k, int restart, int c);

// The temporaries' declarations in the declaration text buffer, then
// DCLIDO.
void TMPA90();

// The temporaries' declarations in Fortran 90 form, arrays allocatable.
void TMPD8X();

// Type statements of the temporaries with explicit extents from their
// loops; message 41 and the unit given up for an array temporary without
// loops or size.
void TMPDTY();

// TMPD8X when temporaries are allocatable, TMPA90 otherwise.
void TMPDCL();

// Whether array temporaries are allocatable: in the Fortran 77 to Fortran
// 90 direction, or asked for.
bool allocatableTemporaries();

// The extent of the current loop's temporaries as a SOTB string; 0 when
// there is none.
int TMPAOK();

// One line per linked array temporary first..last: the temporary it shares
// storage with, its slot and the symbol.
void TMPFVW(int first, int last);

// One type statement per type for the generated variables not yet
// declared; in a module a PRIVATE statement for them.
void DCLIDO();

// The Fortran 77 declaration keyword of type code t ("" for 17, 21 and
// codes without one).
const char* declKeyword(int t);

}  // namespace zolt
