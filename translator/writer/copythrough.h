// Copy-through of untranslated statements to fixed-form output: the
// statement's saved comment lines and source lines, with its new label in
// columns 1-5 and its continuation lines numbered again in column 6.
#pragma once

namespace zolt {

// Comment lines ECR.. (ECL of them), then the statement's lines FIRST..
// (COUNT of them).
void TDYCPY(int ecr, int ecl, int first, int count);

}  // namespace zolt
