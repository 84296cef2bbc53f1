#include "expr/sotb.h"

#include <cstdint>
#include <vector>

#include "core/dotb.h"
#include "core/fnvhash.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/tokens.h"

namespace zolt {

SotbCleaner sotbCleaner = EXPCLN;

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;
constexpr int PHASE_INTERFACE_INFO = 75;
constexpr int DO_FIRST_VL = 28;  // DO-table column: the iteration count as entered

bool sameString(int p, int n, const int* TOK, const int* PNT) {
    for (int k = 1; k <= n; ++k)
        if (SOTB.TOK[p + k] != TOK[k] || SOTB.PNT[p + k] != PNT[k]) return false;
    return true;
}

bool namesEntry(int id) {
    return id >= 1 && id <= SOTB.count && SOTB.LEN(id) >= 0 && id + SOTB.LEN(id) <= SOTB.count;
}

int cleanTarget(int p) {
    int c = SOTB.CLEAN(p);
    return c > 0 && c != SOTB_NOT_SIMPLIFIED ? c : 0;
}

// Where each string of the table lies, by a hash of its length and words,
// so that an add finds its string without a walk of the table. It holds
// every entry while no entry was freed in the unit (the table's strings
// are then all different); once one was, adds walk the table until the
// next unit. Probed over a span that doubles as entries come in (at most
// half of it in use), and emptied only at the slots that were filled, so
// that a unit of few strings touches a page of it.
constexpr int INDEX_SLOTS = 32768;  // a power of two, over twice the most entries
constexpr std::uint32_t INDEX_FIRST_SPAN = 1024;  // a page of slots

struct StringIndex {
    int slot[INDEX_SLOTS] = {};     // entry position; 0 = empty
    int filled[INDEX_SLOTS] = {};   // the slots in use
    int count = 0;
    std::uint32_t mask = 0;         // the span probed, less one
};

StringIndex INDEX;

std::uint32_t stringHash(int n, const int* TOK, const int* PNT) {
    std::uint32_t h = FNV_BASIS ^ static_cast<std::uint32_t>(n);
    for (int k = 1; k <= n; ++k)
        h = fnvStep(fnvStep(h, static_cast<std::uint32_t>(TOK[k])), static_cast<std::uint32_t>(PNT[k]));
    return h ^ (h >> 15);
}

void clearIndex() {
    for (int k = 0; k < INDEX.count; ++k) INDEX.slot[INDEX.filled[k]] = 0;
    INDEX.count = 0;
    INDEX.mask = INDEX_FIRST_SPAN - 1;
}

// The entry of the string in the index; 0 when it has none.
int indexFind(int n, const int* TOK, const int* PNT) {
    for (std::uint32_t s = stringHash(n, TOK, PNT) & INDEX.mask;; s = (s + 1) & INDEX.mask) {
        const int p = INDEX.slot[s];
        if (p == 0) return 0;
        if (SOTB.LEN(p) == n && sameString(p, n, TOK, PNT)) return p;
    }
}

// Puts the entry at p in a free slot of the span.
void indexPlace(int p) {
    const int n = SOTB.LEN(p);
    std::uint32_t s = stringHash(n, &SOTB.TOK[p], &SOTB.PNT[p]) & INDEX.mask;
    while (INDEX.slot[s] != 0) s = (s + 1) & INDEX.mask;
    INDEX.slot[s] = p;
    INDEX.filled[INDEX.count++] = static_cast<int>(s);
}

// Doubles the span while one more entry would fill over half of it, and
// places the entries again within it.
void indexMakeRoom() {
    const std::uint32_t wanted = 2 * (static_cast<std::uint32_t>(INDEX.count) + 1);
    if (wanted <= INDEX.mask + 1 || INDEX.mask + 1 >= INDEX_SLOTS) return;
    const int entries = INDEX.count;
    // Each filled slot gives way to its entry, placed again below at or
    // before where it is read.
    for (int k = 0; k < entries; ++k) {
        const int s = INDEX.filled[k];
        INDEX.filled[k] = INDEX.slot[s];
        INDEX.slot[s] = 0;
    }
    while (wanted > INDEX.mask + 1 && INDEX.mask + 1 < INDEX_SLOTS) INDEX.mask = 2 * INDEX.mask + 1;
    INDEX.count = 0;
    for (int k = 0; k < entries; ++k) indexPlace(INDEX.filled[k]);
}

// Notes a new entry at p.
void indexAdd(int p) {
    if (INDEX.count >= INDEX_SLOTS / 2) return;  // cannot happen: entries are two words at least
    indexMakeRoom();
    indexPlace(p);
}

}  // namespace

void sotbStartup() {
    SOTB.LEN(1) = 1;
    SOTB.CLEAN(1) = 0;
    SOTB.TOK[2] = NCONST;
    SOTB.PNT[2] = CT_INT_ONE;
    SOTB.count = 2;
    SOTB.collected = false;
    clearIndex();
    indexAdd(1);
}

void resetSotb() {
    static const Sotb fresh{};
    SOTB = fresh;
    sotbCleaner = EXPCLN;
    sotbStartup();
}

void sotbUnitStart() {
    // The preset string of the constant 1 is laid again with every unit.
    sotbStartup();
}

int SOTADD(int& n, int* TOK, int* PNT) {
    Trace trace{"SOTADD"};
    if (n < 0) {
        MESOUT(MSG_T, MSG_INTERNAL, "SOTADD", -1);
        return -1;
    }
    // The constant 1, the commonest string, is the one laid first: its
    // entry is never freed nor given a clean copy.
    if (n == 1 && TOK[1] == NCONST && PNT[1] == CT_INT_ONE && SOTB.LEN(1) == 1 && SOTB.TOK[2] == NCONST &&
        SOTB.PNT[2] == CT_INT_ONE && SOTB.CLEAN(1) == 0)
        return 1;
    int link = 0;  // in the second pass: the raw entry that gets the clean id
    for (bool firstPass = true;; firstPass = false) {
        int reuse = 0;
        int found = 0;
        if (!SOTB.collected) {
            found = indexFind(n, TOK, PNT);
        } else {
            for (int p = 1; p <= SOTB.count; p += SOTB.LEN(p) + 1) {
                if (SOTB.LEN(p) != n) continue;
                if (n >= 1 && SOTB.TOK[p + 1] == SOTB_FREED) {
                    if (reuse == 0) reuse = p;
                    continue;
                }
                if (sameString(p, n, TOK, PNT)) {
                    found = p;
                    break;
                }
            }
        }

        int entry = 0;  // the entry the string was found at or written to
        if (found != 0) {
            bool simplifyNow = firstPass && SOTB.CLEAN(found) == SOTB_NOT_SIMPLIFIED && OPT.SIMPLIFY && n > 2;
            if (!simplifyNow) {
                int result = cleanTarget(found) != 0 ? cleanTarget(found) : found;
                // A string that simplifies to itself is its own clean copy.
                if (!firstPass) SOTB.CLEAN(link) = result != link ? result : 0;
                return result;
            }
            entry = found;
        } else {
            if (SOTB.count + n > SOTB_ADD_LIMIT) {
                MESOUT(MSG_T, MSG_TOO_LARGE, "SOTB", -1);
                return -1;
            }
            entry = reuse != 0 ? reuse : SOTB.count + 1;
            SOTB.LEN(entry) = n;
            SOTB.CLEAN(entry) = 0;
            for (int k = 1; k <= n; ++k) {
                SOTB.TOK[entry + k] = TOK[k];
                SOTB.PNT[entry + k] = PNT[k];
            }
            if (reuse == 0) SOTB.count = entry + n;
            if (!SOTB.collected) indexAdd(entry);
            if (!firstPass) {
                SOTB.CLEAN(link) = entry;
                return entry;
            }
            if (n < 3) return entry;
            if (!OPT.SIMPLIFY) {
                SOTB.CLEAN(entry) = SOTB_NOT_SIMPLIFIED;
                return entry;
            }
        }

        // First pass: simplify the string and link the entry to its clean copy.
        int oldLen = n;
        bool cache = CLW.cacheSwitch;
        CLW.cacheSwitch = false;
        sotbCleaner(TOK, PNT, n, 0);
        CLW.cacheSwitch = cache;
        if (!CLW.changedAtAll && n >= oldLen) {
            SOTB.CLEAN(entry) = 0;
            return entry;
        }
        link = entry;
    }
}

void SOTGET(int id, int* TOK, int* PNT, int& n) {
    Trace trace{"SOTGET"};
    if (!namesEntry(id)) return;
    n = SOTB.LEN(id);
    for (int k = 1; k <= n; ++k) {
        TOK[k] = SOTB.TOK[id + k];
        PNT[k] = SOTB.PNT[id + k];
    }
}

bool sotbNamesSymbol(int id, int sym) {
    if (!namesEntry(id)) return false;
    for (int k = 1; k <= SOTB.LEN(id); ++k)
        if (SOTB.TOK[id + k] == NIDENT && SOTB.PNT[id + k] == sym) return true;
    return false;
}

int ESOTEXT(int& n, int* TOK, int* PNT) {
    Trace trace{"ESOTEXT"};
    int id = SOTADD(n, TOK, PNT);
    if (RUN.GIVEUP || id <= 0 || RUN.PHASE == PHASE_INTERFACE_INFO || SOTB.CLEAN(id) != 0) return id;
    // The copy is made of the entry itself, which may be the clean copy of
    // the caller's string.
    int e = EXPADD(SOTB.LEN(id), &SOTB.TOK[id], &SOTB.PNT[id]);
    if (e > 0) {
        EXPMARK(e);
        SOTB.CLEAN(id) = -e;
    }
    return id;
}

void SOTGBC() {
    Trace trace{"SOTGBC", TraceClass::Major};
    if (SOTB.count < SOTB_COLLECT_AT) return;

    // Strings the DO-loop table holds stay, and so do their clean copies.
    std::vector<char> held(SOTB.count + 1, 0);
    auto hold = [&held](int id) {
        while (id >= 1 && id <= SOTB.count && !held[id]) {
            held[id] = 1;
            id = cleanTarget(id);
        }
    };
    for (int loop = 1; loop <= DOTB.count && loop <= DOTB_MAX; ++loop)
        for (int col : {static_cast<int>(STR), static_cast<int>(END), static_cast<int>(INC),
                        static_cast<int>(VL), DO_FIRST_VL})
            hold(DO(col, loop));

    for (int p = 1; p <= SOTB.count; p += SOTB.LEN(p) + 1) {
        int n = SOTB.LEN(p);
        if (n < 1 || SOTB.TOK[p + 1] == SOTB_FREED || held[p]) continue;
        for (int k = 1; k <= n; ++k) {
            if (isLoopIndexToken(SOTB.TOK[p + k])) {
                SOTB.TOK[p + 1] = SOTB_FREED;
                SOTB.collected = true;
                break;
            }
        }
    }
}

}  // namespace zolt
