#include "core/symtab.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/asciicase.h"
#include "core/colclear.h"

#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/filetab.h"
#include "core/readwords.h"
#include "core/sftb.h"
#include "core/strref.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "core/scope.h"

namespace zolt {

Symtab SYM;

namespace {

constexpr int KIND_LEXNAME = 24;  // names the lexer enters in the structure head table
constexpr int KIND_MODULE = KMODULE;
constexpr int ST_RESULT = 7;      // FUNCTION, ENTRY or RESULT variable carrying the value
constexpr int ST_DUMMY = 4;

// Longest walk along a chain of older symbols: more steps than symbols
// means the chain loops.
constexpr int CHAIN_LIMIT = SYM_MAX;

constexpr char BLANK = ' ';

char charAt(std::string_view s, int i) {
    return i >= 0 && i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : BLANK;
}

std::uint32_t code(char c) { return static_cast<unsigned char>(c); }

// Four characters packed into one word, the first in the low byte.
std::int32_t packWord(std::string_view s, int first, int count) {
    if constexpr (std::endian::native == std::endian::little) {
        // Four characters of the name: the word is their bytes in order.
        if (count == 4 && first >= 0 && first + 4 <= static_cast<int>(s.size())) {
            std::uint32_t w = 0;
            std::memcpy(&w, s.data() + first, 4);
            return static_cast<std::int32_t>(w);
        }
    }
    std::uint32_t w = 0;
    for (int k = 3; k >= 0; --k) w = (w << 8) | code(k < count ? charAt(s, first + k) : BLANK);
    return static_cast<std::int32_t>(w);
}

char poolChar(int pool, int i) {
    int word = pool + i / 4;
    if (word < 1 || word > POOL_MAX) return BLANK;
    return static_cast<char>((static_cast<std::uint32_t>(SYM.POOL[word]) >> (8 * (i % 4))) & 0xffu);
}


// The length characters of the name at pool into out, as poolChar gives
// them one by one.
void unpackPool(int pool, int length, char* out) {
    if constexpr (std::endian::native == std::endian::little) {
        // The words in range: their bytes are the characters in order.
        if (length > 0 && pool >= 1 && pool + (length - 1) / 4 <= POOL_MAX) {
            std::memcpy(out, &SYM.POOL[pool], static_cast<std::size_t>(length));
            return;
        }
    }
    for (int i = 0; i < length; i += 4) {
        const int word = pool + i / 4;
        if (word < 1 || word > POOL_MAX) {
            for (int k = i; k < length && k < i + 4; ++k) out[k] = BLANK;
            continue;
        }
        const auto w = static_cast<std::uint32_t>(SYM.POOL[word]);
        for (int k = 0; k < 4 && i + k < length; ++k) out[i + k] = static_cast<char>((w >> (8 * k)) & 0xffu);
    }
}

bool validPool(int pool) { return pool >= 1 && pool <= POOL_MAX; }

// The buckets of names looked up since the unit began, so that a name met
// again is neither hashed nor probed for again. A bucket keeps its name
// until the unit's reset, which forgets them all, as does a rewrite of the
// names in place; its home bucket, which hangs on the name alone, is kept
// beyond. Kept per switch state the probe reads: the case folding of the
// hash and the case-blind compare.
struct BucketMemo {
    static constexpr int SLOTS = 1024;  // a power of two
    static constexpr int TEXT = 16;     // longest name kept
    struct Slot {
        std::uint64_t text[2];  // the name, zero-padded
        std::uint32_t gen;      // slots of other generations are empty
        std::int32_t pool;      // the bucket's name when noted
        std::int16_t bucket;
        std::int16_t home;      // the name's home bucket, in any generation
        std::uint8_t length;
        std::uint8_t flags;
    };
    Slot slot[SLOTS];
};

BucketMemo MEMO;
std::uint32_t memoGen = 1;

void forgetBuckets() {
    if (++memoGen == 0) {
        for (auto& k : MEMO.slot) k.gen = 0;
        memoGen = 1;
    }
}

// The switch state a probe depends on.
int probeFlags() {
    return (OPT.INCDECLS && !OPT.KEEPCASE ? 1 : 0) | (OPT.CASESET && OPT.LOWERCASE ? 2 : 0);
}

// A name of at most 16 characters as two zero-padded words.
struct MemoKey {
    std::uint64_t text[2] = {0, 0};
    int length = 0;
    int flags = 0;
    explicit MemoKey(std::string_view name, int f) : length(static_cast<int>(name.size())), flags(f) {
        if (length > BucketMemo::TEXT) return;
        const char* p = name.data();
        if (length > 8) {
            text[0] = lowBytes(p, 8);
            text[1] = lowBytes(p + 8, length - 8);
        } else {
            text[0] = lowBytes(p, length);
        }
    }
    // Characters 0..n-1 (n at most 8) of p as one word, the first in the
    // low byte: two loads that may overlap rather than a loop.
    static std::uint64_t lowBytes(const char* p, int n) {
        if constexpr (std::endian::native == std::endian::little) {
            if (n >= 4) {
                std::uint32_t lo = 0, hi = 0;
                std::memcpy(&lo, p, 4);
                std::memcpy(&hi, p + n - 4, 4);
                return static_cast<std::uint64_t>(lo) | (static_cast<std::uint64_t>(hi) << (8 * (n - 4)));
            }
        }
        std::uint64_t w = 0;
        for (int i = 0; i < n; ++i) w |= static_cast<std::uint64_t>(code(p[i])) << (8 * i);
        return w;
    }
    bool usable() const { return length >= 1 && length <= BucketMemo::TEXT; }
    BucketMemo::Slot& slot() const {
        const std::uint64_t h = (text[0] ^ (text[1] * 0x9e3779b97f4a7c15ull) ^ static_cast<std::uint64_t>(length)) *
                                0xff51afd7ed558ccdull;
        return MEMO.slot[(h >> 40) & (BucketMemo::SLOTS - 1)];
    }
};

// The bucket the probe found holding the name; 0 when not known.
[[gnu::always_inline]] inline int memoBucket(const MemoKey& key) {
    if (!key.usable()) return 0;
    const BucketMemo::Slot& k = key.slot();
    if (k.gen != memoGen || k.text[0] != key.text[0] || k.text[1] != key.text[1] || k.length != key.length ||
        k.flags != key.flags)
        return 0;
    const int b = k.bucket;
    return SYM.BKPNT[b] == k.pool && SYM.BKLEN[b] == key.length ? b : 0;
}

// The name's home bucket noted in any generation; 0 when not known.
int memoHome(const MemoKey& key) {
    if (!key.usable()) return 0;
    const BucketMemo::Slot& k = key.slot();
    if (k.text[0] != key.text[0] || k.text[1] != key.text[1] || k.length != key.length || k.flags != key.flags)
        return 0;
    return k.home;
}

void memoNote(const MemoKey& key, int b, int home) {
    if (!key.usable()) return;
    BucketMemo::Slot& k = key.slot();
    k.text[0] = key.text[0];
    k.text[1] = key.text[1];
    k.gen = memoGen;
    k.pool = SYM.BKPNT[b];
    k.bucket = static_cast<std::int16_t>(b);
    k.home = static_cast<std::int16_t>(home);
    k.length = static_cast<std::uint8_t>(key.length);
    k.flags = static_cast<std::uint8_t>(key.flags);
}

void tableFull() { MESOUT(MSG_F, 11, "SYMBOL TABLE", -1); }

void circularChain(int first) { MESOUT(MSG_F, 486, " ", first); }

// Creation of a symbol in bucket b of the given head table.
int createSymbol(int table, int b, std::string_view name, int length, int block) {
    noteBucket(b);
    if (SYM.BKPNT[b] == 0) {
        int pool = SYMADD(name, length);
        if (pool < 0) {
            tableFull();
            return -1;
        }
        SYM.BKPNT[b] = static_cast<std::int16_t>(pool);
        SYM.BKLEN[b] = static_cast<std::int16_t>(length);
    }
    int n = SYMTAD(SYM.BKPNT[b], length, block);
    if (n < 0) {
        tableFull();
        return -1;
    }
    HeadWord* head = headTable(table);
    int older = head[b];
    if (table == HEAD_SCRATCH && older == -1) noteScratchBucket(b);
    if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(n);
    SYM.Actv[n] = older;
    SYM.Newer[n] = static_cast<std::int16_t>(-b);
    head[b] = static_cast<HeadWord>(n);
    if (GDS.BUCKETREC) SYM.Globl[n] = static_cast<std::int16_t>(b);
    return n;
}

// True when block number k is one of the n blocks of the SFTB list at p.
bool inBlockList(int p, int k) {
    if (p < 1 || p > SFTB_MAX) return false;
    int n = SFTB.TOK[p];
    for (int i = 1; i <= n && p + i <= SFTB_MAX; ++i)
        if (SFTB.TOK[p + i] == k) return true;
    return false;
}

// True when the symbol is one of the pointer words of the SFTB list at p.
bool inComponentList(int p, int sym) {
    if (p < 1 || p > SFTB_MAX) return false;
    int n = SFTB.TOK[p];
    for (int i = 1; i <= n && p + i <= SFTB_MAX; ++i)
        if (SFTB.PNT[p + i] == sym) return true;
    return false;
}

// The file a new symbol is filed under: that of the current include level,
// or, just after an include file has ended, that of the level one deeper.
int fileOfNewSymbol() {
    int level = INF.INCDEP + (SRC.CLOSEDINC ? 1 : 0);
    return level >= 0 && level <= INCLUDE_DEPTH_MAX ? INF.FILNUM[level] : 0;
}

// Takes the head symbol of bucket b of a head table out of its chain.
void unhookHead(HeadWord* head, int b) {
    int s = head[b];
    int older = SYM.Actv[s];
    head[b] = static_cast<HeadWord>(older);
    if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(-b);
    SYM.Actv[s] = -1;
}


// Run defaults of implicit typing and the reserved symbol 1 under the name
// I$: what the zero table lacks of the load state besides its empty heads.
void loadWords(Symtab& t) {
    for (int c = 1; c <= NCLASS; ++c) {
        t.DEFTYP[c] = static_cast<std::int16_t>(c >= 9 && c <= 14 ? TINT : TREAL);
        t.IMPTYA[c] = t.IMPTYB[c] = t.DEFTYP[c];
        t.IMPST[c] = 1;
    }
    t.POOL[1] = packWord("I$", 0, 2);
    t.Npnt[1] = 1;
    t.Nlen[1] = 2;
    t.Ty[1] = TINT;
    t.Kd[1] = KSCA;
    t.St[1] = 1;
}

// Buckets back to empty: no name, no head in the structure and main
// tables (a main head back to zero, as loaded). Only the buckets listed
// since the last reset can differ.
void emptyListedBuckets(Symtab& t) {
    for (int k = 1; k <= t.BKUSEDN; ++k) {
        const int b = t.BKUSED[k];
        t.BKPNT[b] = t.BKLEN[b] = 0;
        if (t.STRFILLED) t.HEAD[HEAD_STRUCT][b] = -1;
        t.HEAD[HEAD_MAIN][b] = 0;
        t.BKMARK[b] = 0;
    }
    t.BKUSEDN = 0;
#ifdef ZOLT_CHECK_RESETS
    const int structEmpty = t.STRFILLED ? -1 : 0;
    for (int b = 0; b <= NBUCKET; ++b)
        if (t.BKPNT[b] != 0 || t.BKLEN[b] != 0 || t.HEAD[HEAD_STRUCT][b] != structEmpty ||
            t.HEAD[HEAD_MAIN][b] != 0 || t.BKMARK[b] != 0) {
            std::fprintf(stderr, "zoltx: symbol bucket %d written unlisted\n", b);
            std::abort();
        }
#endif
}

}  // namespace

// The load-state words; the heads stay zero until taken (row 0 is never
// used).
Symtab::Symtab() { loadWords(*this); }

HeadWord* headTable(int table) {
    if (table == HEAD_SCRATCH) return scratchHeads();
    if (table == HEAD_STRUCT) return structHeads();
    return SYM.HEAD[HEAD_MAIN];
}

namespace {

// A head row filled with its empty mark on first use.
HeadWord* filledHeads(int table, bool& filled) {
    HeadWord* heads = SYM.HEAD[table];
    if (!filled) {
        std::fill(heads, heads + NBUCKET + 1, -1);
        filled = true;
    }
    return heads;
}

}  // namespace

HeadWord* structHeads() { return filledHeads(HEAD_STRUCT, SYM.STRFILLED); }

int headOf(int table, int b) {
    if (b < 0 || b > NBUCKET) return -1;
    if (table == HEAD_SCRATCH) return SYM.SCRFILLED ? SYM.HEAD[HEAD_SCRATCH][b] : -1;
    if (table == HEAD_STRUCT) return SYM.STRFILLED ? SYM.HEAD[HEAD_STRUCT][b] : -1;
    return SYM.BKMARK[b] != 0 ? SYM.HEAD[HEAD_MAIN][b] : -1;
}

HeadWord* scratchHeads() { return filledHeads(HEAD_SCRATCH, SYM.SCRFILLED); }

void emptyScratchHeads() {
    HeadWord* scratch = scratchHeads();
    if (SYM.SCRUSEDN > NBUCKET)
        std::fill(scratch, scratch + NBUCKET + 1, -1);
    else
        for (int k = 1; k <= SYM.SCRUSEDN; ++k) scratch[SYM.SCRUSED[k]] = -1;
    SYM.SCRUSEDN = 0;
#ifdef ZOLT_CHECK_RESETS
    for (int b = 0; b <= NBUCKET; ++b)
        if (scratch[b] != -1) {
            std::fprintf(stderr, "zoltx: generated-declaration bucket %d written unlisted\n", b);
            std::abort();
        }
#endif
}

void resetSymtab() {
    Symtab& t = SYM;
    forgetBuckets();
    // Symbols are made only between 1..SYMHIGH and SYMLOW..SYM_MAX since the
    // last whole reset; the counters are taken too, as a caller may set them.
    // With none made from the top, the top end is left as it is (zero:
    // checking builds look).
    const int high = std::max(t.SYMHIGH, t.SYMCNT);
    const int lowest = std::min(t.SYMLOW, t.SYMTOP);
    const int low = lowest >= SYM_MAX ? SYM_MAX + 1 : lowest;
    [&](auto&... column) { (clearEnds(column, high, low), ...); }(
        t.Kd, t.Ty, t.St, t.Ptkd, t.Args, t.Dlen, t.Equv, t.Globl, t.Xpns, t.Actv, t.Bits1, t.Bits2, t.Bits3, t.Block,
        t.Intvl, t.Commn, t.Strcu, t.Strcr, t.Strls, t.Mod, t.Orgarl, t.File, t.Bits4, t.Bits5, t.Bits6, t.Dline, t.Nlen,
        t.Npnt, t.Newer, t.Ptsave, t.Mapno);
    clearFront(t.POOL, std::max(t.POOLHIGH, t.POOLCT));
    emptyListedBuckets(t);
    // The generated-declaration heads given since they were last emptied,
    // when the table was ever taken.
    if (t.SCRFILLED) emptyScratchHeads();
    t.SCRUSEDN = 0;
    [](auto&... words) { (std::fill(std::begin(words), std::end(words), 0), ...); }(t.DEFTYP, t.IMPTYA, t.IMPLNA,
                                                                                  t.IMPTYB, t.IMPLNB, t.IMPST);
    t.POOLCT = 1;
    t.SYMCNT = 1;
    t.SYMTOP = SYM_MAX;
    t.HDRSYM = 2;
    t.CHKSYM = 0;
    t.SYMHIGH = 1;
    t.SYMLOW = SYM_MAX;
    t.POOLHIGH = 1;
    t.CURSTR = 0;
    t.STRDEF = 0;
    t.CURBLK = 0;
    t.NEWNAME = false;
    t.HEADONLY = false;
    loadWords(t);
}

void resetSymtabUnit() {
    Symtab& t = SYM;
    forgetBuckets();
    t.POOLCT = 1;
    emptyListedBuckets(t);
    SYM.SYMCNT = 1;
    SYM.HDRSYM = 2;
    // A unit starts in its own scope, whatever block the last one ended in.
    SYM.CURBLK = 0;
    for (int c = 1; c <= NCLASS; ++c) {
        SYM.IMPTYA[c] = SYM.IMPTYB[c] = SYM.DEFTYP[c];
        SYM.IMPLNA[c] = SYM.IMPLNB[c] = 0;
    }
}

void namesRewritten() { forgetBuckets(); }

int charClass(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c == '$') return 27;
    if (c == '_') return 28;
    return 0;
}

int symHomeBucket(std::string_view name, int modulus) {
    // Four groups of eight characters, each summed on its own.
    const int length = std::min(static_cast<int>(name.size()), 32);
    const bool fold = OPT.INCDECLS && !OPT.KEEPCASE;
    std::uint32_t sum = 0;
    auto groups = [&](auto letter) {
        for (int g = 0; g < length; g += 8) {
            const int last = std::min(length, g + 8);
            std::uint32_t value = 0;
            for (int p = g + 1; p <= last; ++p)
                value = value * 8u + code(letter(name[static_cast<std::size_t>(p - 1)])) * static_cast<std::uint32_t>(p);
            sum += value;
        }
    };
    if (fold)
        groups([](char c) { return upperAscii(c); });
    else
        groups([](char c) { return c; });
    std::int32_t s = static_cast<std::int32_t>(sum);
    // The absolute value of the most negative word stays negative.
    std::int32_t a = s < 0 && s != INT32_MIN ? -s : s;
    int r = a % modulus;
    if (r <= 0 || r > NBUCKET) r = 2;
    return r;
}

std::string symName(int sym) {
    if (sym < 1 || sym > SYM_MAX || !validPool(SYM.Npnt[sym])) return {};
    const int len = std::max<int>(SYM.Nlen[sym], 0);
    const int pool = SYM.Npnt[sym];
    if constexpr (std::endian::native == std::endian::little) {
        // The words in range: the name is their bytes, taken in one copy.
        if (len > 0 && pool + (len - 1) / 4 <= POOL_MAX)
            return std::string(reinterpret_cast<const char*>(&SYM.POOL[pool]), static_cast<std::size_t>(len));
    }
    std::string name(static_cast<std::size_t>(len), BLANK);
    unpackPool(pool, len, name.data());
    return name;
}

namespace {

constexpr int NOT_PLAIN = -2;

// A find or reference of an ordinary name in the main table whose bucket b
// is remembered: the newest symbol of the bucket when the full lookup's
// first pass would take it as it is; NOT_PLAIN when that lookup must decide
// (an empty head, a lexer name, a symbol out of scope or private, or one
// inside a block).
[[gnu::always_inline]] inline int plainLookup(int b, int action) {
    const int s = SYM.HEAD[HEAD_MAIN][b];
    if (s <= 0 || symBit(1, s, BS1NOTHR)) return NOT_PLAIN;
    if (symBit(1, s, BS1PRIVT) && SYM.Kd[PSCOPE.CURUNIT] != KIND_MODULE) return NOT_PLAIN;
    if (action == LK_FIND) return s;
    if (SYM.Kd[s] == KIND_LEXNAME || SYM.Block[s] != 0) return NOT_PLAIN;
    const bool visible = SYM.St[s] == ST_RESULT || !PSCOPE.INTFBODY || SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSUB;
    return visible ? s : NOT_PLAIN;
}

int lookupFrom(int table, int modulus, std::string_view text, int length, int mode, int action, int block,
               const MemoKey& key, int b);

// The head table a name of that mode is looked up in.
int tableOf(int mode) {
    if (SYM.NEWNAME || mode == LK_COMPONENT || mode == LK_STRUCTURE) return HEAD_STRUCT;
    return GDS.GENMODE ? HEAD_SCRATCH : HEAD_MAIN;
}

// LKUPNM past the plain case, for an ordinary name of exactly length
// characters whose memo key and remembered bucket b (0 when none) are made:
// kept apart so that the plain case saves few registers.
[[gnu::noinline]] int lookupKeyed(std::string_view name, int length, int mode, int action, int block,
                                  const MemoKey& key, int b) {
    Trace trace{"LKUPSY"};
    return lookupFrom(tableOf(mode), NBUCKET, name, length, mode, action, block, key, b);
}

// LKUPNM past the plain case, for any name.
[[gnu::noinline]] int lookupInTable(std::string_view name, int length, int mode, int action, int block) {
    return LKUPSY(tableOf(mode), NBUCKET, name, length, mode, action, block);
}

}  // namespace

int LKUPNM(std::string_view name, int length, int mode, int action, int block) {
    Trace trace{"LKUPNM"};
    if (mode == LK_ORDINARY && (action == LK_FIND || action == LK_REFERENCE) && !SYM.NEWNAME && !GDS.GENMODE &&
        !SYM.HEADONLY && length >= 1 && static_cast<std::size_t>(length) == name.size()) {
        // The memo key is made once, for the plain case and the full lookup.
        const MemoKey key(name, probeFlags());
        const int b = memoBucket(key);
        if (b != 0) {
            if (const int s = plainLookup(b, action); s != NOT_PLAIN) return s;
        }
        return lookupKeyed(name, length, mode, action, block, key, b);
    }
    return lookupInTable(name, length, mode, action, block);
}

namespace {

// LKUPSY for a text of exactly length characters.
int lookupText(int table, int modulus, std::string_view text, int length, int mode, int action, int block) {
    const bool memo = modulus == NBUCKET;
    const MemoKey key(text, memo ? probeFlags() : 0);
    return lookupFrom(table, modulus, text, length, mode, action, block, key, memo ? memoBucket(key) : 0);
}

// lookupText with the text's memo key made and its remembered bucket b
// (0 when none).
int lookupFrom(int table, int modulus, std::string_view text, int length, int mode, int action, int block,
               const MemoKey& key, int b) {
    // Probe from the home bucket. Every bucket once looked at without an
    // empty or equal one means the buckets are full; a home bucket of 1 is
    // never met again, so the probes are counted too.
    const bool memo = modulus == NBUCKET;
    if (b == 0) {
        const int known = memo ? memoHome(key) : 0;
        const int home = known != 0 ? known : symHomeBucket(text, modulus);
        b = home;
        for (int probes = 1;; ++probes) {
            if (SYM.BKPNT[b] == 0) {
                if (action == LK_FIND) return 0;
                const int n = createSymbol(table, b, text, length, block);
                if (memo && n > 0) memoNote(key, b, home);
                return n;
            }
            if (POOLEQ(SYM.BKPNT[b], SYM.BKLEN[b], text, length)) break;
            b = b + 1 > modulus ? 2 : b + 1;
            if (b == home || probes >= modulus) {
                tableFull();
                return -1;
            }
        }
        if (memo) memoNote(key, b, home);
    }

    HeadWord* head = headTable(table);
    int s = head[b];
    if (SYM.HEADONLY) return s;
    auto create = [&]() { return createSymbol(table, b, text, length, block); };
    std::string_view insert = text;

    for (int restarts = 0;; ++restarts) {
        if (restarts > CHAIN_LIMIT) {
            circularChain(head[b]);
            return 0;
        }
        // 1. A structure name: the newest structure of the chain.
        if (mode == LK_STRUCTURE && s > 0) {
            int steps = 0;
            while (s > 0 && SYM.Kd[s] != KSTRUC) {
                if (++steps > CHAIN_LIMIT) {
                    circularChain(head[b]);
                    return 0;
                }
                s = SYM.Actv[s];
            }
            if (s <= 0) return create();
        }
        // 2. No symbol of the name in this table.
        if (s <= 0) return action == LK_FIND ? 0 : create();
        // 3. Declarations and references pass over the lexer's keyword names.
        if (action != LK_FIND) {
            if (SYM.NEWNAME) return create();
            if (SYM.Kd[s] == KIND_LEXNAME) {
                s = SYM.Actv[s];
                if (s <= 0) return create();
                continue;
            }
        }
        // 4. A symbol that has left the scope.
        if (symBit(1, s, BS1NOTHR)) {
            setSymBit(1, s, BS1CHANGE);
            if (!GDS.MODFILE && SYM.Actv[s] > 0) {
                s = SYM.Actv[s];
                continue;
            }
            return action == LK_FIND ? 0 : create();
        }
        // 5. A PRIVATE module symbol outside its module.
        if (symBit(1, s, BS1PRIVT) && SYM.Kd[PSCOPE.CURUNIT] != KIND_MODULE)
            return action == LK_FIND ? 0 : create();
        // 6. Find only.
        if (action == LK_FIND) return s;
        // 7. Declarations.
        if (action == LK_DECLARE || action == LK_NEW) {
            if (mode == LK_COMPONENT || action == LK_NEW) return create();
            bool inBlock = SYINBL(s, block);
            if (!inBlock && ((!PSCOPE.CONTAINSPART && !PSCOPE.INTFBODY) ||
                             (SYM.St[s] != ST_RESULT && SYM.Kd[s] != KFUNC) ||
                             (PSCOPE.CONTAINSPART && PSCOPE.PROCHEAD)))
                return create();
            if (PSCOPE.CONTAINSPART && !PSCOPE.INTFBODY && !inBlock && PSCOPE.CURPROC != 0 &&
                s != PSCOPE.CURPROC)
                return create();
            if (SYM.Ty[s] == 0 && SYM.Kd[s] == 0 && symBit(1, s, BS1MODSY) && GDS.MODFILE)
                return create();
            if (GDS.MODFILE && s == PSCOPE.CURUNIT) {
                int n = SYMTAD(SYM.BKPNT[b], length, block);
                if (n < 0) tableFull();
                return n;
            }
            if (GDS.MODFILE || symBit(2, s, BS2TYPED)) {
                if ((PSCOPE.CONTAINSPART && s == PSCOPE.CURPROC) ||
                    (PSCOPE.INTPROC && s == PSCOPE.CURRSLT))
                    return s;
                if (SYM.St[s] != ST_RESULT && !symBit(1, s, BS1GENRC) && SYM.Kd[s] != KFUNC &&
                    SYM.Kd[s] != KSUB && SYM.Kd[s] != KIND_MODULE) {
                    if (GDS.MODFILE && symBit(1, s, BS1MODSY)) {
                        int m = SYM.Mod[s];
                        int r = GDS.MODREAD;
                        if (m != 0 && (r <= 0 || m <= 0 || SYM.Npnt[r] != SYM.Npnt[m]))
                            MESOUT(MSG_W, 474, insert, -1);
                        setSymBit(1, s, BS1CHANGE);
                    } else {
                        if (symBit(1, s, BS1MODSY)) setSymBit(1, s, BS1CHANGE);
                        if (SYM.Kd[s] == KSTRUC)
                            MESOUT(MSG_S, 577, insert, -1);
                        else
                            MESOUT(MSG_W, 448, insert, -1);
                    }
                }
                return create();
            }
            return s;
        }
        // 8. A component of the current structure.
        if (action == LK_REFERENCE && mode == LK_COMPONENT) {
            int str = SYM.CURSTR;
            int list = 0;
            if (str > 0 && str <= SYM_MAX) list = SREF.CMPLIST ? SYM.Strls[str] : SYM.Dlen[str];
            if (str <= 0 || str > SYM_MAX || list <= 0) {
                MESOUT(MSG_S, 445, " ", s);
                return 0;
            }
            int first = s;
            for (int steps = 0; s > 0; ++steps) {
                if (inComponentList(list, s)) return s;
                s = SYM.Actv[s];
                if (s == first || steps > CHAIN_LIMIT) {
                    circularChain(first);
                    return 0;
                }
            }
            return create();
        }
        // 9. A reference.
        if (action == LK_REFERENCE) {
            if (SYM.St[s] == ST_RESULT || !PSCOPE.INTFBODY || SYM.Kd[s] == KFUNC ||
                SYM.Kd[s] == KSUB || SYINBL(s, block)) {
                if (SYM.Block[s] == 0) return s;
                int first = s;
                int steps = 0;
                for (int t = s; t > 0; t = SYM.Actv[t]) {
                    if (++steps > CHAIN_LIMIT) {
                        circularChain(first);
                        return 0;
                    }
                    if (SYINBL(t, block)) return t;
                }
                if (PSCOPE.INTPROC) {
                    steps = 0;
                    for (int t = first; t > 0; t = SYM.Actv[t]) {
                        if (++steps > CHAIN_LIMIT) {
                            circularChain(first);
                            return 0;
                        }
                        if (SYM.Block[t] == 0 || SYINBL(t, PSCOPE.HOSTBLK)) return t;
                    }
                }
                return create();
            }
            return create();
        }
        // 10. Any other action.
        return s;
    }
}

}  // namespace

int LKUPSY(int table, int modulus, std::string_view name, int length, int mode, int action, int block) {
    Trace trace{"LKUPSY"};
    if (length < 0) length = 0;
    if (modulus < 2 || modulus > NBUCKET) modulus = NBUCKET;
    if (static_cast<int>(name.size()) >= length)
        return lookupText(table, modulus, name.substr(0, static_cast<std::size_t>(length)), length, mode, action,
                          block);
    // The name blank-padded to length.
    std::string padded(static_cast<std::size_t>(length), BLANK);
    padded.replace(0, name.size(), name);
    return lookupText(table, modulus, padded, length, mode, action, block);
}

int FNDSYM(std::string_view name, int length) {
    Trace trace{"FNDSYM"};
    return LKUPNM(name, length, LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
}

int UTULKP(std::string_view name, int length) {
    Trace trace{"UTULKP"};
    if (length > 33) length = 33;
    int s = LKUPNM(name, length, LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (s != 0) return s;
    return -LKUPNM(name, length, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
}

int SYMADD(std::string_view name, int length) {
    Trace trace{"SYMADD"};
    if (length < 0) length = 0;
    int n = (length - 1) / 4;
    if (SYM.POOLCT + n + 1 > POOL_MAX) return -1;
    int first = SYM.POOLCT + 1;
    for (int w = 0; w < n; ++w) SYM.POOL[first + w] = packWord(name, 4 * w, 4);
    SYM.POOL[first + n] = packWord(name, 4 * n, length - 4 * n);
    SYM.POOLCT += n + 1;
    SYM.POOLHIGH = std::max(SYM.POOLHIGH, SYM.POOLCT);
    return first;
}

int SYMTAD(int pool, int length, int block) {
    Trace trace{"SYMTAD"};
    int n;
    if (GDS.GENMODE) {
        if (SYM.SYMTOP <= SYM.SYMCNT + 1) return -1;
        n = --SYM.SYMTOP;
        SYM.SYMLOW = std::min(SYM.SYMLOW, n);
    } else {
        // The bottom count stops below the scratch symbols too.
        if (SYM.SYMCNT >= SYM_LAST || SYM.SYMCNT + 1 >= SYM.SYMTOP) return -1;
        n = ++SYM.SYMCNT;
        SYM.SYMHIGH = std::max(SYM.SYMHIGH, n);
    }
    int cls = validPool(pool) ? charClass(poolChar(pool, 0)) : 0;
    bool inner = PSCOPE.INTFBODY || PSCOPE.CONTAINSPART || GDS.GENMODE;
    int type = TUNTYPED;
    int len = 0;
    if (cls >= 1) {
        type = inner ? SYM.IMPTYB[cls] : SYM.IMPTYA[cls];
        len = inner ? SYM.IMPLNB[cls] : SYM.IMPLNA[cls];
    }
    int stClass = cls >= 1 ? cls : 1;

    SYM.Npnt[n] = static_cast<std::int16_t>(pool);
    SYM.Nlen[n] = static_cast<std::int16_t>(length);
    SYM.Kd[n] = KSCA;
    SYM.Ty[n] = static_cast<std::int16_t>(type);
    SYM.St[n] = SYM.IMPST[stClass];
    SYM.Dlen[n] = static_cast<std::int16_t>(len);
    SYM.Dline[n] = XIL.CURLIN;
    SYM.File[n] = static_cast<std::int16_t>(fileOfNewSymbol());
    SYM.Block[n] = static_cast<std::int16_t>(block);
    SYM.Ptkd[n] = SYM.Args[n] = SYM.Equv[n] = SYM.Globl[n] = 0;
    SYM.Xpns[n] = 0;
    SYM.Bits1[n] = SYM.Bits2[n] = SYM.Bits3[n] = SYM.Bits4[n] = SYM.Bits5[n] = SYM.Bits6[n] = 0;
    SYM.Commn[n] = SYM.Strcu[n] = SYM.Strcr[n] = SYM.Actv[n] = SYM.Intvl[n] = 0;
    SYM.Strls[n] = SYM.Orgarl[n] = SYM.Mod[n] = SYM.Newer[n] = 0;
    SYM.Ptsave[n] = SYM.Mapno[n] = 0;
    if (PSCOPE.CONTAINSPART) setSymBit(1, n, BS1INTPR);
    if (type == TDERIV && len > 0) {
        SYM.Strcu[n] = len;
        SYM.Dlen[n] = 0;
    }
    return n;
}

bool POOLEQ(int pool, int poolLength, std::string_view name, int length) {
    if (poolLength != length) return false;
    if (OPT.CASESET && OPT.LOWERCASE) return USTRCMP2(pool, poolLength, name, length);
    if (length < 1) return true;
    if (!validPool(pool) || pool + (length - 1) / 4 > POOL_MAX) {
        for (int i = 0; i < length; ++i)
            if (poolChar(pool, i) != charAt(name, i)) return false;
        return true;
    }
    // A word at a time; only the name's own characters of the last word count.
    if (std::endian::native == std::endian::little && static_cast<int>(name.size()) >= length) {
        const char* c = name.data();
        int i = 0;
        for (; i + 4 <= length; i += 4) {
            std::uint32_t w = 0;
            std::memcpy(&w, c + i, 4);
            if (static_cast<std::uint32_t>(SYM.POOL[pool + i / 4]) != w) return false;
        }
        if (i == length) return true;
        std::uint32_t w = 0;
        for (int k = length - 1; k >= i; --k) w = (w << 8) | code(c[k]);
        const std::uint32_t mask = (1u << (8 * (length - i))) - 1u;
        return ((static_cast<std::uint32_t>(SYM.POOL[pool + i / 4]) ^ w) & mask) == 0;
    }
    for (int i = 0; i < length; i += 4) {
        const int count = std::min(4, length - i);
        const std::uint32_t mask = count == 4 ? 0xffffffffu : (1u << (8 * count)) - 1u;
        const auto diff = static_cast<std::uint32_t>(SYM.POOL[pool + i / 4] ^ packWord(name, i, count));
        if ((diff & mask) != 0) return false;
    }
    return true;
}

bool USTRCMP2(int pool, int poolLength, std::string_view name, int length) {
    if (poolLength != length) return false;
    for (int i = 0; i < length; ++i)
        if (upperAscii(poolChar(pool, i)) != upperAscii(charAt(name, i))) return false;
    return true;
}

bool SYINBL(int sym, int block) {
    if (sym < 1 || sym > SYM_MAX) return false;
    int b = SYM.Block[sym];
    if (b >= 0 && block >= 0) return b == block;
    if (b < 0 && block >= 0) return inBlockList(-b, block);
    if (b >= 0) return inBlockList(-block, b);
    int p = -b;
    if (p > SFTB_MAX) return false;
    int n = SFTB.TOK[p];
    for (int i = 1; i <= n && p + i <= SFTB_MAX; ++i)
        if (inBlockList(-block, SFTB.TOK[p + i])) return true;
    return false;
}

void ZFRMSYMS(int block) {
    Trace trace{"ZFRMSYMS"};
    int k = std::abs(block);
    // Only the buckets listed since the unit's reset hold heads; they are
    // taken in bucket order, as clearing one symbol can spare another.
    static std::int16_t listed[NBUCKET + 2];
    const int n = std::min(SYM.BKUSEDN, NBUCKET + 1);
    std::copy(SYM.BKUSED + 1, SYM.BKUSED + 1 + n, listed);
    std::sort(listed, listed + n);
    HeadWord* main = SYM.HEAD[HEAD_MAIN];
    for (int i = 0; i < n; ++i) {
        const int b = listed[i];
        if (b < 1) continue;
        int steps = 0;
        while (main[b] > 0 && SYINBL(main[b], k) && ++steps <= CHAIN_LIMIT) {
            if (block < 0) SYCLEAR(main[b]);
            unhookHead(main, b);
        }
    }
    if (!SYM.STRFILLED) return;
    HeadWord* strct = SYM.HEAD[HEAD_STRUCT];
    for (int i = 0; i < n; ++i) {
        const int b = listed[i];
        if (b >= 1 && strct[b] > 0 && SYINBL(strct[b], k)) unhookHead(strct, b);
    }
}

void SYUNHK(int sym) {
    Trace trace{"SYUNHK"};
    HeadWord* head = headTable(GDS.GENMODE ? HEAD_SCRATCH : HEAD_MAIN);
    for (int b = 1; b <= NBUCKET; ++b) {
        if (head[b] == sym && sym > 0) {
            int older = SYM.Actv[sym];
            head[b] = static_cast<HeadWord>(older);
            if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(-b);
            return;
        }
    }
}

bool relinkSymbol(int sym, std::string_view name) {
    Trace trace{"relinkSymbol"};
    const int length = static_cast<int>(name.size());
    if (sym < 2 || sym > SYM_MAX || length < 1) return false;
    HeadWord* head = SYM.HEAD[HEAD_MAIN];
    const int newer = SYM.Newer[sym], older = SYM.Actv[sym];
    if (newer < 0 ? (-newer > NBUCKET || head[-newer] != sym)
                  : (newer > SYM_MAX || SYM.Actv[newer] != sym))
        return false;
    std::string text(static_cast<std::size_t>(length), BLANK);
    for (int i = 0; i < length; ++i) text[static_cast<std::size_t>(i)] = charAt(name, i);
    const int home = symHomeBucket(text, NBUCKET);
    int b = home;
    for (int probes = 1; SYM.BKPNT[b] != 0 && !POOLEQ(SYM.BKPNT[b], SYM.BKLEN[b], text, length); ++probes) {
        b = b + 1 > NBUCKET ? 2 : b + 1;
        if (b == home || probes >= NBUCKET) return false;
    }
    if (b < 1 || b > NBUCKET) return false;
    if (SYM.BKPNT[b] == 0) {
        const int pool = SYMADD(text, length);
        if (pool < 0) return false;
        noteBucket(b);
        SYM.BKPNT[b] = static_cast<std::int16_t>(pool);
        SYM.BKLEN[b] = static_cast<std::int16_t>(length);
    }
    if (newer < 0) {
        head[-newer] = static_cast<HeadWord>(older);
    } else {
        SYM.Actv[newer] = older;
    }
    if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(newer);
    noteBucket(b);
    const int top = head[b];
    if (top > 0) SYM.Newer[top] = static_cast<std::int16_t>(sym);
    SYM.Actv[sym] = top;
    SYM.Newer[sym] = static_cast<std::int16_t>(-b);
    head[b] = static_cast<HeadWord>(sym);
    SYM.Npnt[sym] = static_cast<std::int16_t>(SYM.BKPNT[b]);
    SYM.Nlen[sym] = static_cast<std::int16_t>(length);
    return true;
}

void SYDROP(int top, int) {
    Trace trace{"SYDROP"};
    HeadWord* scratch = scratchHeads();
    for (int b = 1; b <= NBUCKET; ++b)
        if (scratch[b] >= SYM.SYMTOP && scratch[b] <= top) scratch[b] = -1;
    SYM.SYMTOP = top + 1 > SYM_MAX ? SYM_MAX : top + 1;
}

int SYMGET(int pool, std::string& buffer, int length) {
    std::int16_t p = static_cast<std::int16_t>(pool);
    std::int16_t l = static_cast<std::int16_t>(length);
    return SYMXGET(p, l, buffer);
}

int SYMXGET(int pool, int length, std::string& buffer) {
    if (!validPool(pool)) return -1;
    if (length < 0) length = 0;
    buffer.assign(static_cast<std::size_t>(length), BLANK);
    unpackPool(pool, length, buffer.data());
    return 0;
}

int SYMPGET(int sym, std::string& name, int& len) {
    if (sym < 1 || sym > SYM_MAX) {
        len = 0;
        return -1;
    }
    len = SYM.Nlen[sym];
    return SYMXGET(SYM.Npnt[sym], len, name);
}

bool SYMEQL(int sym, std::string_view name, int length) {
    if (sym < 1 || sym > SYM_MAX || SYM.Nlen[sym] != length) return false;
    int pool = SYM.Npnt[sym];
    if (!validPool(pool)) return false;
    for (int i = 0; i < length; ++i)
        if (poolChar(pool, i) != charAt(name, i)) return false;
    return true;
}

void SYCOPY(int from, int to) {
    Trace trace{"SYCOPY"};
    SYM.Kd[to] = SYM.Kd[from];
    SYM.Ty[to] = SYM.Ty[from];
    SYM.St[to] = SYM.St[from];
    SYM.Ptkd[to] = SYM.Ptkd[from];
    SYM.Args[to] = SYM.Args[from];
    SYM.Dlen[to] = SYM.Dlen[from];
    SYM.Equv[to] = SYM.Equv[from];
    SYM.Bits1[to] = SYM.Bits1[from];
    SYM.Bits2[to] = SYM.Bits2[from];
    SYM.Bits3[to] = SYM.Bits3[from];
    SYM.Bits4[to] = SYM.Bits4[from];
    SYM.Bits5[to] = SYM.Bits5[from];
    SYM.Bits6[to] = SYM.Bits6[from];
    SYM.Strcu[to] = SYM.Strcu[from];
    SYM.Strcr[to] = SYM.Strcr[from];
    SYM.Intvl[to] = SYM.Intvl[from];
    SYM.File[to] = SYM.File[from];
}

void SYCLEAR(int sym) {
    Trace trace{"SYCLEAR"};
    if (sym < 1 || sym > SYM_MAX) return;
    if (!symBit(3, sym, BS3DUMAR) && !symBit(1, sym, BS1SCRTH) && SYM.St[sym] != ST_DUMMY &&
        SYM.St[sym] != ST_RESULT) {
        SYM.Kd[sym] = SYM.Ty[sym] = SYM.St[sym] = SYM.Dlen[sym] = SYM.Ptkd[sym] = 0;
        SYM.Args[sym] = SYM.Equv[sym] = SYM.Globl[sym] = 0;
        SYM.Xpns[sym] = SYM.Bits1[sym] = SYM.Bits2[sym] = SYM.Bits3[sym] = 0;
        SYM.Strcu[sym] = SYM.Strcr[sym] = SYM.Intvl[sym] = 0;
    } else if (SYM.Kd[sym] != KSTRUC && SYM.Ty[sym] == TDERIV && SYM.Strcu[sym] > 0 &&
               SYM.Strcu[sym] <= SYM_MAX) {
        setSymBit(1, SYM.Strcu[sym], BS1SCRTH);
    }
    setSymBit(1, sym, BS1NOTHR);
}

}  // namespace zolt
