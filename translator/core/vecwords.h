// The vectoriser's per-loop words: the working copy's marks, the flags that
// carry a loop's outcome between the steps, the modes its callers set, and
// the DO-table columns it names.
#pragma once

#include <cstdint>

#include "core/tmptab.h"

namespace zolt {

// DO-table columns the vectoriser names.
inline constexpr int DO_TSF = 12;     // first scalar temporary made for the loop
inline constexpr int DO_TSL = 13;     // last one
inline constexpr int DO_ALTV = 14;    // two-version value of the translated loop
inline constexpr int DO_WHPCT = 15;   // percentage of work under WHERE masks
inline constexpr int DO_OXST = 26;    // the loop's XDO before translation
inline constexpr int DO_OXED = 27;    // its XENDDO before translation
inline constexpr int DO_OVL = 28;     // the iteration count as the loop was entered
inline constexpr int DO_ALTX = 29;    // the ALTCODE expression, 0 none
inline constexpr int DO_KCNT = 31;    // directive count, later the constant count
inline constexpr int DO_NVDREF = 35;  // array references running with the loop
inline constexpr int DO_PDPV = 40;    // run-time test of the translated loop
inline constexpr int DO_ICNT = 41;    // known iteration count

inline constexpr int VLIST_MAX = 99;      // tokens of the vector-length list
inline constexpr int DEFERRED_MAX = 100;  // entries of the deferred deletion list
inline constexpr int PASS_FIRST = 30;     // pass code of a loop's first pass
inline constexpr int LISTED_MAX = 20;     // references listed for REDIAG
inline constexpr int LISTED_SLOTS = 7;    // subscript slots saved with each

struct VectorWords {
    int MARK = 0;       // roll-back mark: first XIL entry of the working copy
    int SAVXDO = 0;     // the loop's XDO when VCINIT ran
    int SAVEND = 0;     // its XENDDO; the append tail after a roll-back
    int COPYST = 0;     // the copy's XBGNTR
    int VBEND = 0;      // the copy's XENDVB
    int COPYND = 0;     // the copy's XENDTR
    int AFTER = 0;      // the after-loop point (the copy end)
    bool GOON = false;     // the loop may still be translated
    bool FAILED = false;   // the loop was not translated (also the steps' not-found word)
    bool FUSREDO = false;  // the loop under translation was made by fusion
    int PASS = PASS_FIRST;
    int NFUSED = 0;        // loops joined by the last fusion
    bool WHLNST = false;   // whole-nest mode
    bool DEPTEST = false;  // dependence-test mode (with LPW.TRIAL1; LPW.TRIAL2 is the
                           // array-syntax test mode)
    bool OUTER = false;    // whole-nest mode and the loop has an enclosing loop
    bool PROFAIL = false;  // the profitability count deferred the loop to its nest
    bool CONFMODE = false;  // conformability mode
    bool FORALL = false;    // a statement needs the FORALL form
    bool CONSTLEN = false;  // the vector length is a constant
    bool DEPFOUND = false;  // a dependence blocks the loop
    bool IXCOND = false;    // a condition depends on the iteration as a scalar
    bool PACKED = false;    // the carried-scalar step packed a conditional scalar
    bool MAXEXT = false;    // MINDIM takes the largest extent
    int SYNCNT = 0;         // synchronisation pairs made for the loop
    int FIRSTAT = 0;        // first array temporary the loop may make
    int FIRSTST = 0;        // first scalar temporary
    int VLEN = 0;           // the vector-length list
    std::int32_t VTOK[VLIST_MAX + 3] = {};
    std::int32_t VPNT[VLIST_MAX + 3] = {};
    int NDEFER = 0;         // the deferred deletion list
    std::int32_t DEFER[DEFERRED_MAX + 1] = {};
    int STRIPVL = 0;        // constant vector length for strip mining, 0 none
    int PEELFRONT = 0;      // last entry of the iterations peeled before the block, 0 none
    int PEELBACK = 0;       // first entry of the iterations peeled after it, 0 none
    int PEELVL = 0;         // the loop's count before a peel, 0 none
    std::int32_t SAVORD[TMPARR_MAX + 1] = {};  // index orders of the array temporaries at the start
    // References listed for the final rewriting to move into temporaries:
    // the array, its array-table entry and its subscript slots as saved.
    int NLISTED = 0;
    std::int32_t LISTSYM[LISTED_MAX + 1] = {};
    std::int32_t LISTENT[LISTED_MAX + 1] = {};
    std::int32_t LISTSLOT[LISTED_SLOTS + 1][LISTED_MAX + 1] = {};
};

extern VectorWords VCW;

// Load state: no loop under translation.
void resetVectorWords();

}  // namespace zolt
