// Generated DO nests: one loop per dimension of a statement's shape built
// in front of it, the list of the loops of the last nest, the DO-check list
// of loops that must pass a dependence test, and the XIL services the
// scalarisation passes share (construct ends, range deletion).
#pragma once

namespace zolt {

inline constexpr int CHNXDO_MAX = 7;
inline constexpr int DOCK_MAX = 99;
inline constexpr int AS_NOT_FOUND = -99;

struct NestWords {
    int CHNXDO[CHNXDO_MAX + 1] = {};  // XDO entries of the last nest, outermost first
    int CHNCNT = 0;
    int DOCK[DOCK_MAX + 1] = {};      // XDO entries to test for dependences
    int CHEKNO = 0;
    bool MASKED = false;  // the masked-nest flag: nests hold an IF on the mask
    int MASK = 0;         // the mask's expression id
    bool REDO = false;    // the region goes to the second pass whatever its loops
};

extern NestWords NEST;

// Load state: no nest, no loops to test, no mask.
void resetNestWords();

// Builds one loop per dimension (|RANK| of them, at most 7) in front of S,
// dimension RANK outermost, each running its index variable from 1 to the
// extent EXTENTS[k]; with the masked-nest flag an IF on the mask inside.
void ASDOBK(int S, int RANK, const int* EXTENTS);

// Gives loops K .. CHNCNT of the last nest a nest of their own after loop
// K's present one, sharing loops 1 .. K-1.
void ASDONS(int K, int S);

// Inserts an entry at the end of the innermost loop of S's nest (before S
// when no nest was built); NEW gets it.
void ASXILI(int S, int OPCODE, int P1, int P2, int P3, int CD, int& NEW);

// Appends the N XDO entries of LIST to the DO-check list, each once.
void ASDOCK(const int* LIST, int N);

// The entry closing the construct that OPCODE opens at E; E for an opcode
// that opens none; AS_NOT_FOUND when the chain ends first.
int ASNXBL(int E, int OPCODE);
// The END IF of the IF block holding the entries after E.
int ASNXED(int E);
// The END WHERE of the WHERE construct holding the entries after E.
int ASNXEW(int E);
// The XTHEN opening the IF block that holds E, searched backward.
int ASLSTH(int E);

// The loop after which a loop built in front of E enters the DO chain.
int UTDOPT(int E);

// Deletes the entries FIRST .. LAST (their loops leave the DO table).
void ASXLDL(int FIRST, int LAST);
// Deletes the XBGNTR and XENDTR entries from FIRST up to, not including, LAST.
void ASBERD(int FIRST, int LAST);

}  // namespace zolt
