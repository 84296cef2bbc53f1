// The clean-up options of the restructuring strategy (which nest
// restructurings are requested after the loop choice) and the reverting of
// the loops that were not chosen into sequential sub-blocks.
#pragma once

#include <cstdint>

namespace zolt {

// Largest request code over the nest: 4 when a request was made, else -1.
int OCOPTS();
// 4 when L's collapsible inner loops are marked for collapse, else -1.
int OCCLPS(int loop);
// flag 0 when every reference of L's nest allows the collapse, else -1.
void OCCLOK(int loop, int& flag);
// Collapse check of one expression (0 ok, -1 not).
void OCCLEX(int expression, int& flag);
// The reference tokens[first..last] (first at its NLPRN, last its NRPRN):
// 4 when its index positions fit the collapse, else -1.
int OCCLAR(const std::int32_t* tokens, const std::int32_t* pointers, int first, int last);
// 4 when a move of L inside its nest is requested, else -1.
int OCSWIT(int loop);
// 4 when invariant index-array references of L are to be hoisted, else -1.
int OCRMIV(int loop);
// Requests distribution of the semi-tight loops of L's nest; L chosen.
void OCDSLP(int loop);
// Requests moving L outside its enclosing loops: 4, else -1.
int OCOUTM(int loop);
// Unchosen bracketed loops of the current range become sequential
// sub-blocks; status 0, or -1 when a statement cannot be rewritten.
void OXRVRT(int& status);
// Rewrites one expression for the reverted loops; the new id through
// expression (unchanged when nothing changed); status nonzero on refusal.
void OXRVEX(int& expression, int entry, int state, int& status);
// Rewrites a loop bound string.
void OXRVDO(int& bound);

// The collapse work lists, reset before each check.
void resetCollapseLists();
// Puts a loop on the collapse stack; false when it holds 17 already.
bool pushCollapseLoop(int loop);

}  // namespace zolt
