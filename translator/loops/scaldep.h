// The scalar dependence table of the loop under translation and its
// dependence lists.
// Least forms until the scalar dependence table is built: no table is
// built, so the vectoriser gives the loop up.
#pragma once

namespace zolt {

// Builds the table from the working copy. Least form: gives the loop up
// silently.
void DSBLD();
// Scalar dependence analysis. Least form: gives the loop up silently.
void DSANLZ();
// Moves the dependence links of the expression's operands from the
// statement to the new statement (0: removes them); mode 1 definitions,
// 2 uses. Least form: there are no links to move.
void DDRELK(int expression, int statement, int newStatement, int mode);

}  // namespace zolt
