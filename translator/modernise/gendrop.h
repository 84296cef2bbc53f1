// Variables the translator made (index variables and temporaries of the
// scalariser and the loop passes) that no statement of the unit refers to
// any more once the loops came back as array syntax: their stores and their
// declarations are dropped.
#pragma once

#include <vector>

namespace zolt {

// A generated variable that may be dropped: made by the translator, a plain
// local scalar or array (not in COMMON or EQUIVALENCE, no initial value, no
// POINTER, ALLOCATABLE or TARGET, not from a module), made after the unit's
// symbol check.
bool droppableGenerated(int sym);

// A loop index that may be dropped when no statement names it any more (its
// loops became array syntax): a plain local scalar with no initial value,
// not in COMMON, EQUIVALENCE or a NAMELIST, not a dummy argument.
bool droppableIndex(int sym);

// The references of the unit's statement list: ref[s] is 1 for every
// symbol a statement may name (an over-estimate: unknown fields count as
// references). With stores, an assignment "v = expr" to a droppable
// scalar v whose right side calls no procedure is not a reference of v:
// its XIL entry goes to stores instead.
struct GeneratedRefs {
    std::vector<char> ref;
    std::vector<int> stores;  // XIL entries of the assignments set aside
};
// Scans the unit's statement list for those references.
GeneratedRefs scanGeneratedRefs(bool stores);

// Deletes the assignments to droppable scalars that nothing reads (the
// counters of constructor loops the vectoriser turned back into array
// syntax). Returns the number of entries deleted.
int DRPSTORE();

// Droppable variables that no statement names are no longer declared, and
// in the Fortran 77 to Fortran 90 direction the loop indices left unused by
// the loops' translation. Returns their count.
int DRPGNDCL();

}  // namespace zolt
