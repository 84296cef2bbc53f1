// Transformations of the loop's scalars: promoted scalars with their
// propagation and folding, carried and wrap-around scalars, scalar peeling.
// Least forms until these transformations are built: none rewrites
// anything, and a scalar that would need one gives the loop up.
#pragma once

namespace zolt {

// Propagates a promoted scalar (or kind-7 element). Least form: gives up.
void DSPROP(int kind, int operand, int defs, int uses, int type);
// Promoted scalar of the flow route. Least form: gives up.
void DSPRPF(int entry);
// Wrap-around scalars. Least form: finds none.
void DSWRAP();
// A carried scalar or element. Least form: gives up.
void DSCARY(int kind, int operand, int defs, int uses);
// Folding of scalar assignments. Least form: folds nothing.
void DSFOLD();
// Scalars of a fusion trial. Least form: gives up.
void DSFUSE();
// Scalar peeling. Least form: peels nothing.
void DSPEEL();

}  // namespace zolt
