// Target order of array statements and WHERE blocks: the orders of a
// statement's operands are collected, one target order is chosen, an array
// temporary on the left side may take its right side's order, and each side
// goes to the repair driver.
#pragma once

namespace zolt {

// Adds the orders of the expression's array operands to the statement order
// list and raises the pattern maximum.
void CFSXOR(int id);

// Chooses the target order from the statement order list (tie 0: ties go to
// the order carried by more operands; else to the first); sets the full
// order; list entries may be replaced by their reduced forms.
void CFCHOS(int& target, int tie);

// The target order of an assignment whose left side gave an order; an array
// temporary on the left side may take the order of its right side.
int CFLHS(int left, int right);

// Makes the XVASGN statement stmt conformable; left and right are its sides
// (a negative right side reduces over loops).
void CFASSN(int stmt, int& left, int& right);

// Makes the WHERE block opened at entry where conformable; next is the entry
// at which the walk goes on.
void CFWHRE(int where, int& next);

// The target order of the WHERE block opened at where, whose first
// assignment is first.
int CFWHOR(int where, int first);

// -1 when the left side is an array temporary free to take the target as its
// order, else 0.
int CFTMP1(int left, int target, int stmt);

// True when an XVASGN of the range before stmt stores the whole array
// temporary t.
bool cfAssignedBefore(int t, int stmt);

}  // namespace zolt
