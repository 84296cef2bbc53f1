// Intrinsic argument checks and defaults, run on a call that the
// normalisation has put in order: FXDTCK checks each argument's type
// against the procedure's argument classes and gives omitted arguments
// their defaults; FXALLC and FXASSC check ALLOCATED and ASSOCIATED; FXDCLR
// enters the Fortran 77 substitute function of a Fortran 90 intrinsic.
#pragma once

#include <string_view>

namespace zolt {

// Checks the na arguments FXA.ARGS[1..na] of the call node of token tok;
// tok and the node may change (INDEX without BACK); status -1 on rejection.
void FXDTCK(int na, int node, int& tok, int& changed, int& status);

// ALLOCATED: its argument must name an ALLOCATABLE array.
void FXALLC(int tok, int& status);

// ASSOCIATED: a POINTER and an optional POINTER or TARGET; subscripted
// references are reduced to the name.
void FXASSC(int na, int tok, int& status, int& changed);

// The substitute NAME_F90 of a Fortran 90 intrinsic without a Fortran 77
// counterpart, entered in the symbol table.
void FXDCLR(int tok, int node);

// The type of a placeholder leaf (its pointer: a type code while the
// source is parsed, else a generated variable).
int placeholderType(int leaf);

// True when the intrinsic named name (upper case) accepts an argument of
// the type code among its argument classes.
bool intrinsicAcceptsType(std::string_view name, int type);

}  // namespace zolt
