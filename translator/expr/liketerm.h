// Like-term collection: terms of a sum that are alike (equal subtrees, or
// equal factors of products) are merged: x + x into x * 2, 3 * x + x into
// 4 * x, x * y + x * z into x * (y + z). Plain constant terms are left to
// the constant steps.
#pragma once

namespace zolt {

// Collects like terms in every sum under the clean-up's top word; MODE > 0
// treats only sums of integer type.
void TRCOLL(int MODE);

// Collects like terms in the sum at the sum top; FLAG 1 when terms merged.
void TRCLCT(int& FLAG);

// A term of the sum at the sum top (or a factor of one of its products)
// that matches TERM; 0 when there is none.
int TRFNDP(int TERM);

// A factor of PRODUCT that matches the current search key, brought up to be
// an operand of PRODUCT; 0 when none, or when the key is itself a factor.
int TRFDPM(int PRODUCT);

// For the product TERM, a factor with a match elsewhere in the sum: TERM
// gets the factor (an operand of the product) and MATCH the match; MATCH 0
// when there is none.
void TRMFDP(int& TERM, int& MATCH);

}  // namespace zolt
