/*
 * Maps external routine names to small, stable numbers through a chained hash index. LKUPRT2
 * fetches a symbol's name and passes it to LKUPRTN, which normalises it, searches one bucket and
 * enters the name when it is absent. Entries are not removed singly, so a number holds until
 * resetRoutines.
 */
#include "core/routines.h"

#include <cstdio>
#include <cstdlib>

#include "core/fnvhash.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"

namespace zolt {

RoutineTable RTNTAB;

void resetRoutines() {
    static const RoutineTable fresh{};
    RTNTAB = fresh;
}

// The view points into the table, so a reset changes the text under it; a number out of range
// gives an empty view.
std::string_view routineName(int k) {
    if (k < 1 || k > RTNTAB.count) return {};
    return {RTNTAB.NAME[k], RTN_NAME_LEN};
}

namespace {

// Hashes all 16 characters, blanks included, so the key must already be padded and in upper case.
int bucketOf(const char (&key)[RTN_NAME_KEY]) {
    std::uint32_t h = FNV_BASIS;
    for (char c : key) h = fnvStep(h, static_cast<unsigned char>(c));
    return static_cast<int>(h % RTN_BUCKETS);
}

}  // namespace

int LKUPRTN(std::string_view name) {
    Trace trace{"LKUPRTN"};
    char work[RTN_NAME_KEY];
    // Only 16 characters count: solve_upper_tri_one and solve_upper_tri_two get the same entry.
    for (int i = 0; i < RTN_NAME_KEY; ++i) {
        char c = i < static_cast<int>(name.size()) ? name[static_cast<std::size_t>(i)] : ' ';
        work[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const int bucket = bucketOf(work);
    for (int k = RTNTAB.HEAD[bucket]; k >= 1 && k <= RTNTAB.count; k = RTNTAB.LINK[k]) {
        const char* e = RTNTAB.NAME[k];
        bool equal = true;
        for (int i = 0; i < RTN_NAME_LEN && equal; ++i) equal = e[i] == (i < RTN_NAME_KEY ? work[i] : ' ');
        if (equal) return k;
    }
    if (RTNTAB.count >= RTN_MAX) {
        MESOUT(MSG_F, 11, "RTNTAB", -1);
        return -1;
    }
    int k = ++RTNTAB.count;
    for (int i = 0; i < RTN_NAME_LEN; ++i) RTNTAB.NAME[k][i] = i < RTN_NAME_KEY ? work[i] : ' ';
    // A fresh record holds 0 here, but "none read yet" is -1, so it is set explicitly.
    RTNTAB.ArgIndex[k] = -1;
    // The count only rises between resets: the new entry's other words are
    // zero still, and their columns are left untouched.
#ifdef ZOLT_CHECK_RESETS
    if (RTNTAB.RtFlags[k] != 0 || RTNTAB.ComnIndx[k] != 0 || RTNTAB.CallIndx[k] != 0 || RTNTAB.LINK[k] != 0) {
        std::fprintf(stderr, "zoltx: routine entry %d written before it was made\n", k);
        std::abort();
    }
#endif
    // The old head must be linked before HEAD is overwritten, or the rest of the chain is lost.
    RTNTAB.LINK[k] = RTNTAB.HEAD[bucket];
    RTNTAB.HEAD[bucket] = k;
    return k;
}

int LKUPRT2(int sym) {
    Trace trace{"LKUPRT2"};
    if (sym < 1 || sym > SYM_MAX) return -1;
    int len = SYM.Nlen[sym] < 0 ? 0 : SYM.Nlen[sym];
    std::string buffer(36, ' ');
    std::string name;
    // When SYMGET fails the buffer stays blank, and the blank name is looked up.
    if (SYMGET(SYM.Npnt[sym], name, len < 36 ? len : 36) == 0) buffer.replace(0, name.size(), name);
    return LKUPRTN(std::string_view(buffer).substr(0, static_cast<std::size_t>(len < 36 ? len : 36)));
}

}  // namespace zolt
