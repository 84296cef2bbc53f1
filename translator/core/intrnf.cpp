// Intrinsic look-up: INTRNF, INTRNCHK, UTISNT and the case of the name
// tables (INFCAS).
#include <cstdint>
#include <cstring>
#include <string>
#include <algorithm>
#include <iterator>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/intrtab.h"
#include "core/fnvhash.h"

namespace zolt {

namespace {

template <std::size_t W>
void putName(char (&field)[W], const char* name) {
    const std::size_t n = std::strlen(name);
    for (std::size_t i = 0; i < W; ++i) field[i] = i < n ? name[i] : ' ';
}

// Name lengths, fixed whatever the case.
int f77Len(int pos) { return static_cast<int>(std::strlen(F77TAB[pos].name)); }
int longLen(int k) { return static_cast<int>(std::strlen(F77LONG[k].name)); }
int f90Len(int row) { return static_cast<int>(std::strlen(F90TAB[row].name)); }

void changeCase(char* text, int n, bool toLower) {
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (toLower && c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
        if (!toLower && c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
    }
}

// intrinsicByName's answers by name, without and with the array extension,
// in a probed table of short names; forgotten whenever the name tables
// change. A name the tables do not hold at all is answered 0 without a walk
// of the tables. The probed tables hold numbers of entries kept packed in
// the order made, so that a run asking a few names touches a few pages.
struct KnownIntrinsics {
    static constexpr int SLOTS = 1024;  // a power of two
    static constexpr int TEXT = 32;     // longest name kept
    struct Answer {
        char text[TEXT];
        std::int32_t code;
        std::uint8_t length;
    };
    std::uint16_t slot[2][SLOTS] = {};  // 1 + the answer's number; 0: empty
    Answer answers[2][SLOTS / 2] = {};
    int filled[2] = {};
    // Every name the tables compare with, as they spell it now, probed by
    // hash; the views point into the name tables, which stay where they are.
    static constexpr int NAME_SLOTS = 2048;  // a power of two, over twice the names
    std::uint16_t nameSlot[NAME_SLOTS] = {};  // 1 + the name's number; 0: empty
    std::string_view names[NAME_SLOTS / 2];
    int nameCount = 0;
    bool namesMade = false;
};

KnownIntrinsics KNOWN;

void forgetKnownIntrinsics() {
    for (int e = 0; e < 2; ++e) {
        if (KNOWN.filled[e] == 0) continue;
        std::fill(std::begin(KNOWN.slot[e]), std::end(KNOWN.slot[e]), std::uint16_t{0});
        KNOWN.filled[e] = 0;
    }
    if (KNOWN.namesMade) std::fill(std::begin(KNOWN.nameSlot), std::end(KNOWN.nameSlot), std::uint16_t{0});
    KNOWN.nameCount = 0;
    KNOWN.namesMade = false;
}

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t h = FNV_BASIS;
    for (const char c : name) h = fnvStep(h, static_cast<unsigned char>(c));
    return h ^ (h >> 13);
}

constexpr std::uint32_t NAME_MASK = KnownIntrinsics::NAME_SLOTS - 1;

void addName(std::string_view name) {
    if (name.empty()) return;
    std::uint32_t s = nameHash(name) & NAME_MASK;
    for (; KNOWN.nameSlot[s] != 0; s = (s + 1) & NAME_MASK)
        if (KNOWN.names[KNOWN.nameSlot[s] - 1] == name) return;
    if (KNOWN.nameCount >= KnownIntrinsics::NAME_SLOTS / 2) return;  // cannot happen: over twice the names
    KNOWN.names[KNOWN.nameCount++] = name;
    KNOWN.nameSlot[s] = static_cast<std::uint16_t>(KNOWN.nameCount);
}

bool tableName(std::string_view name) {
    for (std::uint32_t s = nameHash(name) & NAME_MASK; KNOWN.nameSlot[s] != 0; s = (s + 1) & NAME_MASK)
        if (KNOWN.names[KNOWN.nameSlot[s] - 1] == name) return true;
    return false;
}

// The set of names intrinsicByName compares with.
void makeNameSet() {
    for (int id = 1701; id <= F90_SPECIFIC_LAST; ++id) addName(f90Name(id));
    for (int id = 1860; id <= 1862; ++id) addName(f90Name(id));
    for (int id = 1870; id <= 1874; ++id) addName(f90Name(id));
    for (int pos = 1; pos <= F77_ROWS; ++pos) addName(f77Name(pos));
    for (int k = 1; k <= LONG_NAMES; ++k) addName(longName(k));
    for (int k = 1; k <= EXT_NAMES; ++k) addName(F77EXT[k].name);
    KNOWN.namesMade = true;
}

// intrinsicByName through the table of answers.
int knownIntrinsic(std::string_view name, bool arrayExtension) {
    if (name.empty()) return 0;
    const bool keep = name.size() <= KnownIntrinsics::TEXT;
    const int e = arrayExtension ? 1 : 0;
    auto& slots = KNOWN.slot[e];
    std::uint32_t s = nameHash(name) & (KnownIntrinsics::SLOTS - 1);
    if (keep) {
        for (; slots[s] != 0; s = (s + 1) & (KnownIntrinsics::SLOTS - 1)) {
            const auto& k = KNOWN.answers[e][slots[s] - 1];
            if (k.length == name.size() && std::memcmp(k.text, name.data(), name.size()) == 0) return k.code;
        }
    }
    if (!KNOWN.namesMade) makeNameSet();
    const int code = tableName(name) ? intrinsicByName(name, arrayExtension) : 0;
    // Kept while the table is at most half full.
    if (keep && KNOWN.filled[e] < KnownIntrinsics::SLOTS / 2) {
        auto& k = KNOWN.answers[e][KNOWN.filled[e]];
        std::memcpy(k.text, name.data(), name.size());
        k.length = static_cast<std::uint8_t>(name.size());
        k.code = code;
        slots[s] = static_cast<std::uint16_t>(++KNOWN.filled[e]);
    }
    return code;
}

}  // namespace

IntrinsicNames::IntrinsicNames() {
    for (int p = 1; p <= F77_ROWS; ++p) putName(F77NAM[p], F77TAB[p].name);
    for (int k = 1; k <= LONG_NAMES; ++k) putName(LONGNAM[k], F77LONG[k].name);
    for (int r = 1; r <= F90_ROWS; ++r) putName(F90NAM[r], F90TAB[r].name);
}

IntrinsicNames INTRNAMES;

void resetIntrinsicNames() {
    static const IntrinsicNames fresh;
    INTRNAMES = fresh;
    forgetKnownIntrinsics();
}

std::string_view f77Name(int position) {
    if (position < 1 || position > F77_ROWS) return {};
    return {INTRNAMES.F77NAM[position], static_cast<std::size_t>(f77Len(position))};
}

std::string_view longName(int k) {
    if (k < 1 || k > LONG_NAMES) return {};
    return {INTRNAMES.LONGNAM[k], static_cast<std::size_t>(longLen(k))};
}

std::string_view f90Name(int id) {
    const int row = f90Row(id);
    if (row == 0) return {};
    return {INTRNAMES.F90NAM[row], static_cast<std::size_t>(f90Len(row))};
}

int f77Token(int position) {
    return position >= 1 && position <= F77_ROWS ? F77TAB[position].token : 0;
}

int f77Position(int token) {
    if (token >= F77_FIRST_TOKEN && token <= F77_LAST_TOKEN) return token - F77_TOKEN_OFFSET;
    if (token >= F77_SECOND_FIRST && token <= F77_SECOND_LAST) return token - F77_GROUP2_OFFSET;
    return 0;
}

int intrinsicByName(std::string_view name, bool arrayExtension) {
    if (name.empty()) return 0;

    // Fortran 90 names 1701-1852. Transformational functions and a few
    // inquiries keep their Fortran 77 coding when they have one.
    bool matched = false;
    for (int id = 1701; id <= F90_SPECIFIC_LAST && !matched; ++id) {
        if (f90Name(id) != name) continue;
        matched = true;
        if (id == 1764 || id == 1769) return id;  // MAXLOC, MINLOC
        const bool keepF77 = (id <= F90_GENERIC_LAST && F90TAB[f90Row(id)].cls == 'T') ||
                             id == 1751 || id == 1803 || id == 1792 || id == 1766 || id == 1788;
        if (!keepF77) return id;
    }
    if (!matched) {
        for (int id = 1860; id <= 1862; ++id)
            if (f90Name(id) == name) return id;
        for (int id = 1870; id <= 1874; ++id)
            if (f90Name(id) == name) return id;
    }

    for (int pos = 1; pos <= F77_ROWS; ++pos) {
        const std::string_view n = f77Name(pos);
        if (!n.empty() && n == name) return pos;
    }
    for (int k = 1; k <= LONG_NAMES; ++k)
        if (longName(k) == name) return F77LONG[k].position;
    for (int id = 1701; id <= F90_SPECIFIC_LAST; ++id)
        if (f90Name(id) == name) return id;
    if (arrayExtension) {
        for (int k = 1; k <= EXT_NAMES; ++k)
            if (name == F77EXT[k].name) return F77EXT[k].position;
    }
    return 0;
}

int INTRNF(int sym) {
    Trace trace{"INTRNF"};
    if (sym < 1 || sym > SYM_MAX) return 0;
    // Dummy arguments, EXTERNAL names, procedures of interface bodies,
    // names from a module that are not intrinsic there, and statement
    // functions are never intrinsic.
    const int st = SYM.St[sym];
    if (symBit(3, sym, BS3DUMAR) || st == 4 || st == 6 || st == 9) return 0;
    if (symBit(1, sym, BS1MODSY) && !symBit(1, sym, BS1INTRN)) return 0;
    if (symBit(3, sym, BS3SF2FN) || symBit(2, sym, BS2BADSF) || SYM.Kd[sym] == KSTMFN) return 0;

    const std::string name = symName(sym);
    const int code = knownIntrinsic(name, OPT.EXTF77);
    if (code == 0 && !name.empty() && name[0] == '%') setSymBit(1, sym, BS1INTRN);
    return code;
}

int UTISNT(std::string_view name, int len) {
    Trace trace{"UTISNT"};
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (SYMEQL(s, name, len) && !symBit(1, s, BS1INTRN)) return 0;
    return -1;
}

int INTRNCHK(std::string_view name, int len) {
    for (int k = 1; k <= DIGIT_NAME_COUNT; ++k) {
        const std::string_view d = DIGIT_NAMES[k];
        if (len != static_cast<int>(d.size())) continue;
        bool equal = true;
        for (int i = 0; i < len && equal; ++i) {
            const char c = static_cast<std::size_t>(i) < name.size() ? name[i] : ' ';
            equal = c == d[static_cast<std::size_t>(i)];
        }
        if (equal) return k;
    }
    return 0;
}

void INFCAS(int mode) {
    Trace trace{"INFCAS"};
    const bool toLower = mode == 1;
    forgetKnownIntrinsics();
    for (int r = 1; r <= F90_ROWS; ++r) changeCase(INTRNAMES.F90NAM[r], f90Len(r), toLower);
    for (int p = 1; p <= F77_ROWS; ++p) changeCase(INTRNAMES.F77NAM[p], F77_NAME_WIDTH, toLower);
    for (int k = 1; k <= LONG_NAMES; ++k) changeCase(INTRNAMES.LONGNAM[k], longLen(k), toLower);
}

}  // namespace zolt
