// The symbol table: every name of a program unit is a symbol, a number that
// indexes the parallel per-symbol fields below. Names are kept once per unit
// in a pool of four-character words, found through 16381 hash buckets, and
// resolved to a symbol through three symbol-head tables.
#pragma once

#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>

namespace zolt {

inline constexpr int SYM_MAX = 20000;    // field entries 1..SYM_MAX
inline constexpr int SYM_LAST = 19999;   // highest symbol number
inline constexpr int POOL_MAX = 20000;   // name-pool words 1..POOL_MAX
inline constexpr int NBUCKET = 16381;    // hash buckets 1..NBUCKET
inline constexpr int NHEAD = 3;          // symbol-head tables 1..3

// A source line kept in a 16-bit symbol field (Args of a named constant or
// an initialised variable: the line of its value): lines past the field's
// range stay non-zero.
constexpr std::int16_t lineWord(int line) {
    return static_cast<std::int16_t>(line < 0 ? 0 : line > 32767 ? 32767 : line);
}
inline constexpr int NCLASS = 28;        // first-character classes of implicit typing

// Head tables.
inline constexpr int HEAD_STRUCT = 1;   // structure names and components, lexer's new names
inline constexpr int HEAD_SCRATCH = 2;  // generated-declaration mode
inline constexpr int HEAD_MAIN = 3;     // every other name

// Lookup modes and actions.
inline constexpr int LK_ORDINARY = 0, LK_COMPONENT = 1, LK_STRUCTURE = 2;
inline constexpr int LK_FIND = 0, LK_DECLARE = 1, LK_REFERENCE = 2, LK_NEW = 3;

// A bucket's head symbol as the head tables hold it.
using HeadWord = std::int16_t;
static_assert(SYM_MAX <= INT16_MAX);

// The columns carry no initialisers: the one table is static, so it starts
// zero, and a whole reset clears only the entries inside the fill marks.
struct Symtab {
    // Per-symbol fields, entries 1..SYM_MAX.
    std::int16_t Kd[SYM_MAX + 1];
    std::int16_t Ty[SYM_MAX + 1];
    std::int16_t St[SYM_MAX + 1];
    std::int16_t Ptkd[SYM_MAX + 1];
    std::int16_t Args[SYM_MAX + 1];
    std::int16_t Dlen[SYM_MAX + 1];
    std::int16_t Equv[SYM_MAX + 1];
    std::int16_t Globl[SYM_MAX + 1];
    std::int32_t Xpns[SYM_MAX + 1];
    std::int32_t Actv[SYM_MAX + 1];
    std::int32_t Bits1[SYM_MAX + 1];
    std::int32_t Bits2[SYM_MAX + 1];
    std::int32_t Bits3[SYM_MAX + 1];
    std::int16_t Block[SYM_MAX + 1];
    std::int32_t Intvl[SYM_MAX + 1];
    std::int32_t Commn[SYM_MAX + 1];
    std::int32_t Strcu[SYM_MAX + 1];
    std::int32_t Strcr[SYM_MAX + 1];
    std::int16_t Strls[SYM_MAX + 1];
    std::int16_t Mod[SYM_MAX + 1];
    std::int16_t Orgarl[SYM_MAX + 1];
    std::int16_t File[SYM_MAX + 1];
    std::int32_t Bits4[SYM_MAX + 1];
    std::int32_t Bits5[SYM_MAX + 1];
    std::int32_t Bits6[SYM_MAX + 1];
    std::int32_t Dline[SYM_MAX + 1];  // the line the symbol was made on, never cut to 16 bits
    std::int16_t Nlen[SYM_MAX + 1];
    std::int16_t Npnt[SYM_MAX + 1];
    std::int16_t Newer[SYM_MAX + 1];
    std::int32_t Ptsave[SYM_MAX + 1];
    std::int32_t Mapno[SYM_MAX + 1];   // record field: union number x 1000 + map number

    // Name pool: four characters a word, the first in the low byte.
    std::int32_t POOL[POOL_MAX + 1];
    int POOLCT = 1;  // last word in use; word 1 holds the reserved symbol's name

    // Name buckets: pool index (0 = empty) and name length, both within
    // 16 bits (POOL_MAX words, and a length as Nlen holds it).
    std::int16_t BKPNT[NBUCKET + 1];
    std::int16_t BKLEN[NBUCKET + 1];

    // Symbol-head tables, HEAD[t][b]: newest symbol of bucket b in table t,
    // -1 when none. The table starts zero: a main head is set to -1 when its
    // bucket is first listed (noteBucket), the structure heads all at once
    // when that table is first taken (structHeads). A head is a symbol
    // number (at most SYM_MAX) or -1: 16 bits hold it.
    HeadWord HEAD[NHEAD + 1][NBUCKET + 1];

    // Buckets given a name or a head since the last reset, for the unit's
    // reset to clear: BKUSED[1..BKUSEDN], BKMARK[b] set for those listed.
    std::int16_t BKUSED[NBUCKET + 2];
    int BKUSEDN = 0;
    std::uint8_t BKMARK[NBUCKET + 1];
    // Buckets given a generated-declaration head since the top-down
    // symbols were last forgotten: SCRUSED[1..SCRUSEDN]; past NBUCKET, the
    // list overflowed and every bucket is cleared.
    std::int16_t SCRUSED[NBUCKET + 2];
    int SCRUSEDN = 0;
    // The generated-declaration heads are filled with -1 when first taken
    // (scratchHeads): a run that reads no generated file never touches them.
    bool SCRFILLED = false;
    // The structure heads are filled with -1 (structHeads).
    bool STRFILLED = false;

    // Counters and header words.
    int SYMCNT = 1;       // last symbol made from the bottom
    int SYMTOP = SYM_MAX; // lowest symbol made from the top (scratch scope)
    int HDRSYM = 2;       // symbol count saved at a procedure heading
    int CHKSYM = 0;       // symbol count saved by the unit's symbol check
    // Fill marks since the last whole reset: highest symbol made from the
    // bottom, lowest made from the top, highest pool word written.
    int SYMHIGH = 1;
    int SYMLOW = SYM_MAX;
    int POOLHIGH = 1;
    int CURSTR = 0;       // structure whose components mode 1 looks up
    int STRDEF = 0;       // structure under definition

    // Lookup words owned here.
    int CURBLK = 0;         // scope block of the statement being processed
    bool NEWNAME = false;   // lexer's new-name flag
    bool HEADONLY = false;  // a known name returns its head candidate at once

    // Implicit typing by first-character class 1..28: the run's defaults,
    // pair A (ordinary scope), pair B (inner and scratch scopes), storage
    // classes of new symbols.
    std::int16_t DEFTYP[NCLASS + 1];
    std::int16_t IMPTYA[NCLASS + 1];
    std::int16_t IMPLNA[NCLASS + 1];
    std::int16_t IMPTYB[NCLASS + 1];
    std::int16_t IMPLNB[NCLASS + 1];
    std::int16_t IMPST[NCLASS + 1];

    Symtab();
};

static_assert(std::is_trivially_destructible_v<Symtab>);

extern Symtab SYM;

// Load state: symbol 1 reserved under the name I$, run defaults in place.
// Clears the columns only inside the fill marks (and the counters, should
// they lie beyond them); checking builds stop when an entry outside is set.
void resetSymtab();
// The unit's start: back to the reserved symbol with empty buckets and
// heads, implicit pairs from the run's defaults.
void resetSymtabUnit();
// The pooled names were rewritten in place (letter case, "$"): buckets
// known to hold a name are looked for again.
void namesRewritten();
// Lists bucket b for the unit's reset, its main head emptied; every write of
// a bucket's name or of a head outside this file's lookups goes through it.
inline void noteBucket(int b) {
    if (b < 0 || b > NBUCKET || SYM.BKMARK[b] != 0) return;
    SYM.BKMARK[b] = 1;
    SYM.HEAD[HEAD_MAIN][b] = -1;
    if (SYM.BKUSEDN <= NBUCKET) SYM.BKUSED[++SYM.BKUSEDN] = static_cast<std::int16_t>(b);
}

// The generated-declaration head table, its empty heads filled on the
// first call; every use of that table goes through it.
HeadWord* scratchHeads();
// The structure head table, its empty heads filled on the first call; every
// use of that table goes through it.
HeadWord* structHeads();
// Head table 1..NHEAD (the main table for any other number), through
// scratchHeads and structHeads for those tables. A main head is valid only
// in a bucket listed since the unit's reset.
HeadWord* headTable(int table);
// The newest symbol of bucket b in head table 1..NHEAD, -1 when none;
// nothing is filled.
int headOf(int table, int b);
// Empties the generated-declaration heads listed since they were last
// emptied (all of them when the list overflowed).
void emptyScratchHeads();

// Lists bucket b for forgetting the top-down symbols: every write of a
// generated-declaration head that was empty goes through it.
inline void noteScratchBucket(int b) {
    if (SYM.SCRUSEDN <= NBUCKET) SYM.SCRUSED[++SYM.SCRUSEDN] = static_cast<std::int16_t>(b);
}

// Class of a name's first character: letters 1-26, '$' 27, '_' 28, else 0.
int charClass(char c);

// Home bucket of a name under the given modulus.
int symHomeBucket(std::string_view name, int modulus);

// The symbol's name as a string (empty when it has none in the pool).
std::string symName(int sym);

// Lookup and creation.

// LKUPSY in the table the name belongs to: components and structures (and
// every name while NEWNAME is on) in the structure table, the scratch table
// while generated files are read, else the main table.
int LKUPNM(std::string_view name, int length, int mode, int action, int block);
// Looks a name up in one head table (probing the buckets from its home under
// modulus) and, by action, finds it (0 when absent), declares or references it
// (a new symbol when no visible one fits the scope) or always makes one;
// -1 when the pool or the table is full.
int LKUPSY(int table, int modulus, std::string_view name, int length, int mode, int action, int block);
// The symbol a name refers to in the current block, made when there is none.
int FNDSYM(std::string_view name, int length);
// The symbol of a name (at most 33 characters) in the current block; when
// there is none, a declared new one, negated.
int UTULKP(std::string_view name, int length);
// Appends a name to the name pool, packed four characters a word; its first
// word, or -1 when the pool is full.
int SYMADD(std::string_view name, int length);
// A new symbol of a pooled name in a block (from the top while generated files
// are read), a scalar typed by the implicit rules of its first letter; -1
// when the table is full.
int SYMTAD(int pool, int length, int block);
// True when a pooled name equals name (case ignored when the case switch asks
// for lower case).
bool POOLEQ(int pool, int poolLength, std::string_view name, int length);
// True when a pooled name equals name, case ignored.
bool USTRCMP2(int pool, int poolLength, std::string_view name, int length);
// True when the symbol belongs to the block (either may be a list of blocks).
bool SYINBL(int sym, int block);
// Unhooks the block's symbols from the bucket heads; with block negative,
// clears them as well.
void ZFRMSYMS(int block);
// Unhooks the symbol from its bucket head, its older namesake taking its place.
void SYUNHK(int sym);
// Gives symbol sym, of the main head table, the name given: out of its
// bucket's chain, to the head of the new name's. False, and nothing
// changed, when sym is not where its links say or the buckets or the pool
// are full.
bool relinkSymbol(int sym, std::string_view name);
// Drops the scratch symbols up to top: their heads emptied, the scratch top
// moved above them.
void SYDROP(int top, int commonMark);

// Names, copies and clearing.

// As SYMXGET, pool and length taken as the 16-bit words the symbol columns
// hold.
int SYMGET(int pool, std::string& buffer, int length);
// The length characters of the name at pool into buffer; 0, or -1 when the
// pool position is not valid.
int SYMXGET(int pool, int length, std::string& buffer);
// The symbol's name into name, its length into len; 0, or -1 when the symbol
// has no name in the pool (len is set all the same).
int SYMPGET(int sym, std::string& name, int& len);
// True when the symbol's name is exactly name (case counts).
bool SYMEQL(int sym, std::string_view name, int length);
// Copies a symbol's attributes (kind, type, storage, bits, structure and file
// words; not the name, block or chain) to another.
void SYCOPY(int from, int to);
// Marks a symbol as out of scope, clearing its attributes unless it is a dummy
// argument, a result or a scratch symbol.
void SYCLEAR(int sym);

}  // namespace zolt
