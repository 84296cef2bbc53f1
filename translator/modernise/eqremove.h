// EQUIVALENCE removal: arrays of one type that share storage through
// EQUIVALENCE are folded into one representative array. EQRMVL decides
// class by class, EQRPEX rewrites the references of a folded array into
// references to the representative, EQRDCL takes the folded arrays out of
// the EQUIVALENCE statements.
#pragma once

#include <cstdint>

#include "parser/equivalence.h"

namespace zolt {

// Per EQUIVALENCE-table entry: 0 undecided, -1 kept, r > 0 folded into the
// member of entry r. The copy-through word as it was before a fold cleared
// it, put back when the unit is done.
struct EqRemoval {
    std::int32_t RMV[EQVTAB_MAX + 1] = {};
    bool cleared = false;
    bool savedCopy = false;
};

extern EqRemoval EQRM;

// Load state: nothing decided, copy-through untouched.
void resetEqRemoval();

// Decides class by class which arrays are folded; when one is, the unit is
// marked changed, copy-through is turned off, every reference is rewritten
// and the EQUIVALENCE statements are cut down.
void EQRMVL();
// The expression visitor that rewrites references of folded members.
int EQRPEX(int expr, int& stmt, int* args);
// Takes the folded arrays out of the EQUIVALENCE statements of the
// declaration part: a statement left empty is deleted, a changed one is
// bracketed to be written from the XIL.
void EQRDCL();

// Puts back the copy-through word that a fold of the unit cleared.
void EQRRESTORE();

// Restores the copy-through word when a unit's translation ends.
struct EqUnitGuard {
    EqUnitGuard() = default;
    ~EqUnitGuard() { EQRRESTORE(); }
    EqUnitGuard(const EqUnitGuard&) = delete;
    EqUnitGuard& operator=(const EqUnitGuard&) = delete;
};

}  // namespace zolt
