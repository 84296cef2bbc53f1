// DO WHILE and DO UNTIL loops made into counted DO loops, with the
// loop-conversion work record that the IF-loop pass and DOCOMP fill.
#pragma once

namespace zolt {

// A DO WHILE or DO UNTIL loop handed to the conversion.
struct WhileLoopWork {
    int xst = 0, xed = 0;      // opening and closing XIL entries
    int bbst = 0, bbed = 0;    // their basic blocks
    int seqst = 0, seqed = 0;  // their sequence numbers
    int after = 0;             // the entry after the opening
    int cond = 0;              // the loop condition (expression id)
    int loop = 0;              // the loop's number
    bool bottom = false;       // the condition is tested after the body
};

// Tries to turn the source loop into a counted DO loop: 0 when it became
// one, -1 otherwise.
int WHTODO(WhileLoopWork& work, int loop);
// The conversion proper; success shows as an index in the loop's INDX. A
// loop made by the restructuring passes takes its counter as index; a loop
// of the source gets a new index counting its iterations.
void WHL2DO(WhileLoopWork& work);
// Recognition: the condition compares integers, one of which (the counter)
// the body steps once on every path by a loop-invariant increment; status
// 1 refuses.
void WHL2D1(WhileLoopWork& work, int& status);
// In a loop made by restructuring, the uses of the counter after its update
// become counter + increment (the DO statement now steps it).
void WHL2D2(WhileLoopWork& work);
// The counted loop: start, end (clamped to one trip for a bottom test) and
// increment; status 1 refuses.
void WHL2D3(WhileLoopWork& work, int& status);

// The nearest live DO loop before the entry (the entry itself first),
// walking back along LST; 0 when the walk meets stop or the list start.
int UTFDDO(int entry, int stop);
// The innermost live DO loop around the entry; 0 when the walk back meets
// stop or the list start.
int UTFENC(int entry, int stop);

}  // namespace zolt
