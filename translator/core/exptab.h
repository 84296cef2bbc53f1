// The expression table: every token string of the program unit, in reverse
// Polish order, by id.
//
// An entry at position p of L tokens occupies p..p+L of both columns:
// TOK[p] = LEN (L), TOK[p+1..p+L] the token codes; PNT[p] = DUM (its state),
// PNT[p+1..p+L] the pointer words. The id of the entry is p. Entries never
// move; a collection turns dead entries into holes, which are reused once the
// table has been collected in the unit. The token word at the fill position
// is always 0, which ends every walk over the entries.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

inline constexpr int EXPTAB_MAX = 115171;       // words 1..EXPTAB_MAX
inline constexpr int EXPTAB_QUARTER = 28792;    // written above it: worth collecting
inline constexpr int EXPTAB_HALF = 57585;       // collection and hole reuse from here
inline constexpr int EXPTAB_FOURFIFTHS = 92136; // collect whatever was written
inline constexpr int EXCACHE_SLOTS = 50;

// Entry states (DUM).
inline constexpr int DUM_LIVE = 0;
inline constexpr int DUM_MARKED = 1;  // only during a collection
inline constexpr int DUM_KEPT = 2;    // never collected
inline constexpr int DUM_HOLE = -1;

struct Exptab {
    std::int32_t TOK[EXPTAB_MAX + 1] = {};
    std::int32_t PNT[EXPTAB_MAX + 1] = {};
    int fill = 1;                // position of the next append
    int highWater = 0;           // highest position written since the last collection
    bool collectedOnce = false;  // a collection ran in this unit
    // Ids of one-token entries: 0 never used, -1 dropped by a collection.
    std::int32_t EXCACH[EXCACHE_SLOTS + 1] = {};
    int EXCHPP = 0;              // slot written last; 0 while the ring is empty

    // The token count of the entry at p.
    std::int32_t& LEN(int p) { return TOK[p]; }
    // The state of the entry at p.
    std::int32_t& DUM(int p) { return PNT[p]; }
};

extern Exptab EXPTAB;

// Ids of the kept one-token expressions of .TRUE. and .FALSE. made at the
// start of every unit; 0 while none was made.
extern int EXPTRUE, EXPFALSE;

// Load state: empty.
void resetExptab();

// Start of a unit, after the constant table has entered .TRUE. and .FALSE.:
// empty, then the kept one-token entries of .FALSE. and .TRUE. (NCONST of
// CT_FALSE and CT_TRUE), in that order, into EXPFALSE and EXPTRUE.
void exptabUnitStart();
// Keeps the entries the unit start has made so far (a unit start with
// nothing collected), for exptabRelayUnitStart.
void exptabKeepUnitStart();
// True while a kept unit start is held.
bool exptabUnitStartKept();
// Lays the kept unit start again: entries, one-token cache and the ids of
// .TRUE. and .FALSE. as they were kept.
void exptabRelayUnitStart();

// The id of an entry holding TOK/PNT[1..|n|]; n negated makes an appended
// entry kept. A one-token string may be shared. 0 when nothing could be
// stored (a zero length or a full table, both with their message).
int EXPADD(int n, const std::int32_t* TOK, const std::int32_t* PNT);

// EXPGET for an id it must report: a bad one or a hole.
void expgetReported(int id, int& start, int& len);

// The position of the first token (id + 1) and the length of entry id. A bad
// id gives start and len 0; a hole is reported and still returned.
inline void EXPGET(int id, int& start, int& len) {
    if (id >= 1 && id <= EXPTAB_MAX && EXPTAB.TOK[id] >= 0 && EXPTAB.TOK[id] <= EXPTAB_MAX - id &&
        EXPTAB.PNT[id] != DUM_HOLE) {
        start = id + 1;
        len = EXPTAB.TOK[id];
        return;
    }
    expgetReported(id, start, len);
}

// An empty column of a token string: position 0 only, with room for the
// tokens of most strings, so that adding them does not grow it.
inline std::vector<std::int32_t> emptyTokenColumn() {
    std::vector<std::int32_t> column;
    column.reserve(16);
    column.push_back(0);
    return column;
}

// A token string under construction: tokens and pointer words from index 1,
// as EXPADD takes them.
struct ExprTokens {
    std::vector<std::int32_t> tok = emptyTokenColumn(), pnt = emptyTokenColumn();
    // The count of tokens.
    int n() const { return static_cast<int>(tok.size()) - 1; }
    // Appends a token and its pointer word.
    void add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    // Appends the tokens of s.
    void append(const ExprTokens& s) {
        for (int k = 1; k <= s.n(); ++k) add(s.tok[static_cast<std::size_t>(k)], s.pnt[static_cast<std::size_t>(k)]);
    }
    // The last token; 0 when there is none.
    int last() const { return n() >= 1 ? tok.back() : 0; }
};

// The tokens of entry id (empty for an id below 1).
ExprTokens exprTokens(int id);

// Enters the string as a new entry: its id, 0 when empty or refused.
int storeTokens(const ExprTokens& s);

// The words of a live entry, without messages: false when id names none
// (a field that holds no expression, a deleted or cut-off entry).
bool liveExprSpan(int id, int& start, int& len);

// The one token of a one-token entry; false for any other.
bool singleTokenOf(int id, int& tok, int& pnt);

// Copies entry id into TOK/PNT[1..n] and puts NEOL with pointer word 0 at
// n + 1: the arrays need LEN + 2 places. A bad id gives n = 0 and only the
// NEOL.
void EXPOUT(int id, std::int32_t* TOK, std::int32_t* PNT, int& n);

// Makes entry id kept; ids below 1 are ignored.
void EXPMARK(int id);

// Entry id with its tokens rewritten by change(k, tok, pnt), true when it
// changed the pair at k, entered anew: the new id; id itself when nothing
// changed or the new entry could not be stored.
template <class Change>
int rewriteExprTokens(int id, Change change) {
    if (id < 1) return id;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return id;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 2), pnt(static_cast<std::size_t>(len) + 2);
    int n = 0;
    EXPOUT(id, tok.data(), pnt.data(), n);
    bool changed = false;
    for (int k = 1; k <= n; ++k) changed |= change(k, tok, pnt);
    if (!changed) return id;
    const int fresh = EXPADD(n, tok.data(), pnt.data());
    return fresh > 0 ? fresh : id;
}

// Marks entry id and the entries its pointer words name (a control list).
void EXPLMARK(int id);

// Collects the table when it is at least half full and worth it.
void EXPGBC();

// 1 when the two ids name equal strings (0 and 0 included); else 0.
int UTEXIDN(int a, int b);

// Entry id with every (oldtok, oldpnt) pair replaced by (newtok, newpnt),
// built in the reverse Polish work string and stored as a new entry
// (changed 1); id itself and changed 0 when no pair matched.
int UTRPTOK(int oldtok, int oldpnt, int newtok, int newpnt, int id, int& changed);

}  // namespace zolt
