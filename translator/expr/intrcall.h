// Intrinsic call normalisation: every intrinsic call of an expression is
// brought into one shape (arguments in the procedure's order, keywords
// removed, a placeholder leaf per omitted argument, counts and types
// checked). FXINFC is the driver over one expression, FXINFN the pipeline
// of one call of the current tree; FXKYWD matches the keyword arguments of
// a Fortran 90 call to their slots.
#pragma once

namespace zolt {

inline constexpr int FXARG_MAX = 110;  // arguments of one call

// The argument list of the call being normalised: ARGS[1..count] the
// argument nodes (ARGS[0] the name leaf of a user function call).
struct IntrinsicArgs {
    int ARGS[FXARG_MAX + 2] = {};
    int count = 0;
};
extern IntrinsicArgs FXA;

// Load state: no arguments.
void resetIntrinsicArgs();

// The id of the normalised form of expression id of XIL statement stmt; id
// when nothing changed or an error was reported.
int FXINFC(int id, int stmt);

// Normalises the call at node of the current tree; changed -1 when the tree
// changed; err -1 when an error was reported.
void FXINFN(int node, int& changed, int& err);

// TRANSFER, MAXLOC and MINLOC: their keyword arguments only are checked.
void FXINF1(int node);

// For the Fortran 90 call at node: n its maximum argument count, slots[1..n]
// the argument value nodes by position (0 omitted); err 1 for an argument
// error. slots needs room for the maximum count.
void FXKYWD(int node, int& n, int* slots, int& err);

// The type all arguments of a MAX or MIN call must have (0: no such call);
// reports a wrong count, keyword or type.
void FXMXMN(int node, int& type, int& changed);

// status 1 when the call at node has no keyword argument, -1 after
// reporting one. flag 0 looks inside node's own argument list.
void NOKYWD(int node, int flag, int& status);

// The steps of FXINFN. Each sets status -1 after reporting an error.
// FXUSRB: for the user function call at node, list its interface's SFTB
// list (0 none: the keyword check alone, status 1 when it passed).
void FXUSRB(int node, int tok, int& list, int& status);
// FXNODE: the arguments of the call at node into FXA, na their count,
// checked against the procedure's limits.
void FXNODE(int node, int& na, int list, int& status);
// FXARGP: FXPDTR in function mode; na becomes the padded count.
void FXARGP(int& na, int node, int tok, int list, int& changed, int& status);
// FXPDTR: the arguments FXA.ARGS[1..na0] into the slots of the procedure's
// argument list (na slots; keywords by the intrinsic's keyword slots or a
// user procedure's dummy names, list its SFTB dummy list); skip counts the
// slots filled, changed is -1 when an argument moved. Mode XCALL (x the
// subroutine): only user keywords, FXA.ARGS[1..na] left 0 where omitted;
// any other mode pads the omitted slots with placeholders of type x.
void FXPDTR(int& na, int tok, int node, int x, int list, int& changed, int& skip, int na0, int& status, int mode);
// FXRMKY: the keyword-free arguments hung under node again, an
// intrinsic's count of given arguments checked.
void FXRMKY(int& na, int node, int tok, int list, int& changed, int& status);

}  // namespace zolt
