// Reading a module symbol file into the unit that USEs the module: the file
// is taken apart and every cross-reference checked first, then constants,
// strings, descriptors, interfaces and symbols are merged with every index
// rebased or mapped.
#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/ctab.h"
#include "core/gendecl.h"
#include "core/iftab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/scope.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "modernise/genfiles.h"
#include "modernise/modsymfile.h"
#include "parser/equivalence.h"
#include "parser/intfchk.h"
#include "parser/usestmt.h"

namespace zolt {

namespace {

constexpr int MAP_MAX = 20000;
constexpr int NAME_MAX = 500;
constexpr int ST_DUMMY = 4, ST_NAMELESS = 7;

struct IndexMap {
    std::unordered_map<int, int> to;
    // emplace leaves an existing key alone, so the first position stored for a key wins. False
    // means the map already holds MAP_MAX entries, which the callers report as a full table.
    bool add(int key, int value) {
        if (static_cast<int>(to.size()) >= MAP_MAX) return false;
        to.emplace(key, value);
        return true;
    }
    // File keys start at 1, so 0 comes back as 0. An unknown key also comes back as it is, with no
    // sign of failure, so keys have to be checked beforehand, in consistent().
    int get(int key) const {
        const auto it = to.find(key);
        return it == to.end() ? key : it->second;
    }
    bool has(int key) const { return to.count(key) != 0; }
};

IndexMap CONSTMAP, STRMAP, ARRMAP;

// The file taken apart: every unit with its file position.
struct FileConst {
    int key = 0, type = 0, first = 0;  // first: the value, or the text length
    std::vector<std::int32_t> text;
};
struct FileString {
    int key = 0;
    std::vector<int> tok, pnt;
};
struct FileArray {
    int key = 0, n = 0;
    std::vector<std::int32_t> w;  // (n + 1) groups of four
};
struct FileIface {
    int type = 0, ptr = 0, lst = 0, priv = 0;
};
using FileSymbol = std::array<std::int32_t, ZO_SYMBOL_WORDS>;
// The order is the one in which moduleImage() lays out the 21 words of a symbol; a change on one
// side alone would make every later field land in the wrong place.
enum : int {
    F_NPNT, F_NLEN, F_TY, F_KD, F_ST, F_PTKD, F_ARGS, F_DLEN, F_EQUV, F_BLOCK, F_STRCU, F_STRCR, F_INTVL,
    F_COMMN, F_BITS1, F_BITS2, F_STRLS, F_BITS3, F_BITS4, F_MOD, F_BITS5
};

struct FileParts {
    std::vector<FileConst> consts;
    std::vector<FileString> strings;
    std::vector<FileArray> arrays;
    std::vector<FileIface> ifaces;
    std::vector<std::int32_t> names;
    std::vector<FileSymbol> symbols;
};

bool bitOf(std::int32_t word, int bit) { return ((static_cast<std::uint32_t>(word) >> bit) & 1u) != 0; }
std::int32_t withBit(std::int32_t word, int bit, bool on) {
    const auto m = static_cast<std::uint32_t>(1u) << bit;
    auto u = static_cast<std::uint32_t>(word);
    return static_cast<std::int32_t>(on ? (u | m) : (u & ~m));
}

// Records are joined end to end without their unused tail words, so a unit's place here equals its
// place in the table that was written. That place plus 1 is the key by which other units refer to
// it.
std::vector<std::int32_t> flat(const ZoSection& s, int wordsPerRecord) {
    std::vector<std::int32_t> out;
    for (const ZoRecord& r : s) out.insert(out.end(), r.begin(), r.begin() + wordsPerRecord);
    return out;
}

// Splits the six sections into their units; false on a unit that runs past
// its section or a count that does not fit.
bool split(const ZoImage& image, FileParts& f) {
    {  // constants: type word, value or length and text; a 0 type ends a record
        const std::vector<std::int32_t> w = flat(image[ZO_CONST], ZO_WORDS);
        const std::size_t n = w.size();
        std::size_t p = 0;
        while (p < n) {
            if (w[p] == 0) {
                // A zero type is fill, so reading goes on at the next record: p = 1052 gives (1052
                // / 1050 + 1) * 1050 = 2100.
                p = (p / ZO_WORDS + 1) * ZO_WORDS;
                continue;
            }
            if (p + 1 >= n) return false;
            FileConst c;
            c.key = static_cast<int>(p) + 1;
            c.type = w[p];
            c.first = w[p + 1];
            p += 2;
            if (c.type != TINT) {
                if (c.first < 0 || c.first > CTEXT_MAX) return false;
                // Text is packed four characters to a word, so a length of 5 takes 2 words and a
                // length of 0 takes none. It may run on into the next record, since the records
                // were joined first.
                const std::size_t words = (static_cast<std::size_t>(c.first) + 3) / 4;
                if (n - p < words) return false;
                c.text.assign(w.begin() + static_cast<long>(p), w.begin() + static_cast<long>(p + words));
                p += words;
            }
            f.consts.push_back(std::move(c));
        }
    }
    {  // strings: pairs; a header of n tokens followed by them
        const std::vector<std::int32_t> w = flat(image[ZO_STRINGS], ZO_WORDS);
        const std::size_t pairs = w.size() / 2, per = ZO_UNITS_PER_RECORD[ZO_STRINGS];
        std::size_t q = 0;
        while (q < pairs) {
            const int n = w[2 * q];
            if (n == 0) {
                q = (q / per + 1) * per;
                continue;
            }
            // The header and its n tokens take n + 1 pairs, hence >= and not >: with 10 pairs
            // left, n may be 9 at most. The SFTB_MAX bound keeps the string within the work arrays
            // that strings() copies it into.
            if (n < 0 || static_cast<std::size_t>(n) >= pairs - q || n > SFTB_MAX) return false;
            FileString s;
            s.key = static_cast<int>(q) + 1;
            for (int i = 1; i <= n; ++i) {
                s.tok.push_back(w[2 * (q + static_cast<std::size_t>(i))]);
                s.pnt.push_back(w[2 * (q + static_cast<std::size_t>(i)) + 1]);
            }
            q += static_cast<std::size_t>(n) + 1;
            f.strings.push_back(std::move(s));
        }
    }
    {  // array descriptors: groups of four, words 1049-1050 of a record unused
        const int per = ZO_UNITS_PER_RECORD[ZO_ARRAYS];
        // Taking 262 * 4 = 1048 words of each record puts group g at word 4 * g across record
        // bounds, so that key g + 1 is the ADTAB entry number the module had.
        const std::vector<std::int32_t> w = flat(image[ZO_ARRAYS], per * 4);
        const std::size_t groups = w.size() / 4;
        std::size_t g = 0;
        while (g < groups) {
            const int n = w[4 * g];
            if (n == 0) {
                g = (g / static_cast<std::size_t>(per) + 1) * static_cast<std::size_t>(per);
                continue;
            }
            if (n < 1 || n > ARRAY_RANK_MAX || static_cast<std::size_t>(n) >= groups - g) return false;
            FileArray a;
            a.key = static_cast<int>(g) + 1;
            a.n = n;
            a.w.assign(w.begin() + static_cast<long>(4 * g), w.begin() + static_cast<long>(4 * (g + n + 1)));
            g += static_cast<std::size_t>(n) + 1;
            f.arrays.push_back(std::move(a));
        }
    }
    for (const ZoRecord& r : image[ZO_IFACE]) {
        for (int u = 0; u < ZO_UNITS_PER_RECORD[ZO_IFACE]; ++u) {
            const FileIface e{r[4 * u], r[4 * u + 1], r[4 * u + 2], r[4 * u + 3]};
            if (e.type == 0) break;
            if (e.type < IF_OPERATOR || e.type > IF_PLAIN) return false;
            f.ifaces.push_back(e);
        }
    }
    f.names = flat(image[ZO_NAMES], ZO_WORDS);
    for (const ZoRecord& r : image[ZO_SYMBOLS]) {
        for (int u = 0; u < ZO_UNITS_PER_RECORD[ZO_SYMBOLS]; ++u) {
            FileSymbol s;
            std::copy_n(r.begin() + u * ZO_SYMBOL_WORDS, ZO_SYMBOL_WORDS, s.begin());
            // A zero name pointer or length marks fill and ends this record only; the next record
            // is still read.
            if (s[F_NPNT] == 0 || s[F_NLEN] == 0) break;
            f.symbols.push_back(s);
        }
    }
    return true;
}

// Every index the file holds against what the file holds.
bool consistent(const FileParts& f) {
    std::set<int> constKeys, strKeys, arrKeys;
    for (const FileConst& c : f.consts) constKeys.insert(c.key);
    for (const FileString& s : f.strings) strKeys.insert(s.key);
    for (const FileArray& a : f.arrays) arrKeys.insert(a.key);
    // Symbols are written from number 2 on, so a file of 3 symbols has the numbers 2 to 4, and a
    // reference to 0 or 1 is refused.
    const int last = static_cast<int>(f.symbols.size()) + 1;
    auto sym = [&](int v) { return v >= 2 && v <= last; };
    auto cst = [&](int v) { return constKeys.count(v) != 0; };
    auto str = [&](int v) { return strKeys.count(v) != 0; };
    // A value that is a constant when positive, a string when negative.
    auto value = [&](int v) { return v == 0 || (v > 0 ? cst(v) : str(-v)); };
    for (const FileString& s : f.strings)
        for (std::size_t i = 0; i < s.tok.size(); ++i) {
            if (s.tok[i] == NIDENT && s.pnt[i] > 0 && !sym(s.pnt[i])) return false;
            if (s.tok[i] == NCONST && s.pnt[i] > 0 && !cst(s.pnt[i])) return false;
        }
    // Word 0 of a descriptor is its rank, and word 4, the PDIM word of the first dimension, is
    // exempt. Every other word must be 0, the key of a constant, or the negated key of a string.
    for (const FileArray& a : f.arrays)
        for (std::size_t k = 1; k < a.w.size(); ++k)
            if (k != 4 && !value(a.w[k])) return false;
    for (const FileIface& e : f.ifaces) {
        if ((e.type == IF_USEROP || e.type == IF_GENERIC) && !sym(e.ptr)) return false;
        if (e.lst != 0 && !str(e.lst)) return false;
        if (e.priv > 0 && !sym(e.priv)) return false;
    }
    const long poolChars = static_cast<long>(f.names.size()) * 4;
    for (const FileSymbol& s : f.symbols) {
        // poolName() indexes the pool without a test of its own, so the whole name must lie inside
        // it. NPNT counts words from 1: with NPNT 3 and NLEN 5 the name ends at character 2 * 4 +
        // 5 = 13.
        if (s[F_NPNT] < 1 || s[F_NLEN] < 1 || s[F_NLEN] > NAME_MAX) return false;
        if (static_cast<long>(s[F_NPNT] - 1) * 4 + s[F_NLEN] > poolChars) return false;
        if (s[F_BLOCK] < 0 && !str(-s[F_BLOCK])) return false;
        if (s[F_STRCU] < 0 || s[F_STRCR] < 0 || s[F_MOD] < 0) return false;
        if (s[F_STRCU] > 0 && !sym(s[F_STRCU])) return false;
        if (s[F_STRCR] > 0 && !sym(s[F_STRCR])) return false;
        if (s[F_MOD] > 0 && !sym(s[F_MOD])) return false;
        const int kd = s[F_KD];
        // Intvl matters only in these two cases; symbols() stores 0 for the rest, whatever the
        // file holds.
        if (bitOf(s[F_BITS2], BS2PRMAT) || kd == KCPARM)
            if (!value(s[F_INTVL])) return false;
        if (s[F_STRLS] > 0 && !str(s[F_STRLS])) return false;
        if (s[F_TY] == TDERIV && s[F_DLEN] > 0 && !str(s[F_DLEN])) return false;
        if ((s[F_TY] == TCHAR || s[F_TY] == TNCHAR) && s[F_DLEN] > 0 && !cst(s[F_DLEN])) return false;
        // What Ptkd refers to depends on the kind. These cases must stay the same as those in
        // symbols() that map the field: one added only there would let an unknown key pass through
        // the map unchanged.
        const int p = s[F_PTKD];
        if (kd == KARRAY && p != 0 && arrKeys.count(p) == 0) return false;
        if (kd == KCPARM && !value(p)) return false;
        if (kd != KARRAY && p > 0 &&
            (s[F_ST] == ST_NAMELESS || kd == KMODULE || kd == KSUB || kd == KFUNC || kd == KNLMN) && !str(p))
            return false;
        if (s[F_EQUV] > 0 && (kd == KFUNC || (kd == KMODULE && bitOf(s[F_BITS4], BS4MINIT))) && !sym(s[F_EQUV]))
            return false;
    }
    return true;
}

// Characters are packed low byte first. With npnt 10, character i = 5 is in pool element 9 + 5 / 4
// = 10, at byte 5 % 4 = 1.
std::string poolName(const std::vector<std::int32_t>& pool, int npnt, int nlen) {
    std::string name;
    for (int i = 0; i < nlen; ++i) {
        const auto word = static_cast<std::uint32_t>(pool[static_cast<std::size_t>(npnt - 1 + i / 4)]);
        name.push_back(static_cast<char>((word >> (8 * (i % 4))) & 0xffu));
    }
    return name;
}

// An all-blank name becomes empty, which is how the callers recognise a USE item without a local
// name.
std::string trimmed(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Takes a symbol out of its name chain.
void unhook(int s) {
    // Newer holds the next newer symbol of the chain or, for the chain's first symbol, its negated
    // bucket number. The number does not tell which head table is meant, so all of them are tried.
    // The older symbol then inherits the link: if s headed bucket 7, the older one becomes the
    // head and gets -7.
    const int newer = SYM.Newer[s], older = SYM.Actv[s];
    if (newer > 0) {
        SYM.Actv[newer] = older;
    } else if (newer < 0) {
        for (int h = 1; h <= NHEAD; ++h)
            if (SYM.HEAD[h][-newer] == s) SYM.HEAD[h][-newer] = static_cast<HeadWord>(older);
    }
    if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(newer);
    SYM.Actv[s] = 0;
    SYM.Newer[s] = 0;
}

std::vector<int> stringTokens(int p) {
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(p, tok, pnt, n);
    return std::vector<int>(tok + 1, tok + 1 + n);
}

// The string of list a's tokens followed by list b's.
int joinedList(int a, int b) {
    // The arrays are filled from index 1, with b's tokens placed after a's. The result is 0 when
    // both together exceed SFTB_MAX; interfaces() treats that as a full table, while wrapUp()
    // leaves the lists unjoined.
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int na = 0, nb = 0;
    static int t2[SFTB_MAX + 1], p2[SFTB_MAX + 1];
    SFTGET(a, tok, pnt, na);
    SFTGET(b, t2, p2, nb);
    if (na + nb > SFTB_MAX) return 0;
    for (int k = 1; k <= nb; ++k) {
        tok[na + k] = t2[k];
        pnt[na + k] = p2[k];
    }
    return SFTADD(na + nb, tok, pnt);
}

class Reader {
public:
    Reader(bool only, bool rename) : only_(only), rename_(rename) {}
    void run(const std::string& path);

private:
    bool only_, rename_;
    // count0_ is the symbol count before the file's first symbol and level_ the unit's current
    // block. Both must be taken before anything is declared, since rebased() and block() shift by
    // them. highest_ and eqMax_ grow while symbols are read, and wrapUp() acts on them.
    int count0_ = 0, level_ = 0, highest_ = 0, eqBase_ = 0, eqMax_ = 0;
    bool generics_ = false;
    FileParts f_;

    // File symbol 2 is the first one declared, hence the - 1: with count0_ = 100 it becomes 101,
    // and file symbol 5 becomes 104. Zero and negative values are not symbol numbers and stay.
    int rebased(int s) const { return s > 0 ? count0_ + s - 1 : s; }
    bool stopped() const { return RUN.ABANDON; }
    // Both failure helpers return false so that a step can end with one call. They set GIVEUP,
    // whereas stopped() looks at ABANDON.
    bool fail41() {
        MESOUT(MSG_W, 41, "SYTABRED", -2);
        RUN.GIVEUP = true;
        return false;
    }
    bool full11() {
        MESOUT(MSG_F, 11, "SYTABRED", -2);
        RUN.GIVEUP = true;
        return false;
    }
    bool constants();
    bool strings();
    bool arrays();
    bool interfaces();
    bool symbols();
    int block(int b);
    bool inBlock(int b) const;
    std::string hiddenName(const FileSymbol& s, const std::string& name, int blk, int& existing);
    void wrapUp();
};

// An integer goes to ECTAB as a value with type -1; any other constant goes as a length, with its
// text unpacked into CTEXT from cell 1 on. A position still 0 afterwards is reported as a full
// table.
bool Reader::constants() {
    for (const FileConst& c : f_.consts) {
        int pos = 0;
        if (c.type == TINT) {
            ECTAB(c.first, -1, pos);
        } else {
            for (int i = 0; i < c.first; ++i) {
                const auto word = static_cast<std::uint32_t>(c.text[static_cast<std::size_t>(i / 4)]);
                CTEXT[i + 1] = cellOf(static_cast<char>((word >> (8 * (i % 4))) & 0xffu));
            }
            ECTAB(c.first, c.type, pos);
        }
        if (stopped()) return false;
        if (pos == 0) return full11();
        if (!CONSTMAP.add(c.key, pos)) return full11();
    }
    return true;
}

bool Reader::strings() {
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    for (const FileString& s : f_.strings) {
        const int n = static_cast<int>(s.tok.size());
        for (int i = 1; i <= n; ++i) {
            tok[i] = s.tok[static_cast<std::size_t>(i - 1)];
            const int p = s.pnt[static_cast<std::size_t>(i - 1)];
            // The symbols named here are not declared yet, so their numbers are worked out in
            // advance; symbols() must then create them in exactly file order. Constants are mapped
            // through CONSTMAP, which constants() has already filled.
            pnt[i] = tok[i] == NIDENT ? rebased(p) : tok[i] == NCONST ? SYTMPC(p) : p;
        }
        const int at = SFTADD(n, tok, pnt);
        if (stopped()) return false;
        if (at == 0) return full11();
        if (!STRMAP.add(s.key, at)) return full11();
    }
    return true;
}

bool Reader::arrays() {
    std::int32_t pdim[ARRAY_RANK_MAX + 2] = {}, pstrt[ARRAY_RANK_MAX + 2] = {}, pend[ARRAY_RANK_MAX + 2] = {},
                 pcum[ARRAY_RANK_MAX + 2] = {};
    auto value = [](std::int32_t v) { return v > 0 ? SYTMPC(v) : v < 0 ? -SYTMPE(-v) : 0; };
    for (const FileArray& a : f_.arrays) {
        for (int d = 1; d <= a.n; ++d) {
            const std::size_t g = 4 * static_cast<std::size_t>(d);
            pdim[d] = value(a.w[g]);
            pstrt[d] = value(a.w[g + 1]);
            pend[d] = value(a.w[g + 2]);
            pcum[d] = value(a.w[g + 3]);
        }
        // The PCUM word of the header group belongs one past the last dimension. For rank 2 the
        // dimensions are in words 4 to 7 and 8 to 11, and word 3 becomes pcum[3]; this is why the
        // arrays have room for an index above the rank limit.
        pcum[a.n + 1] = value(a.w[3]);
        const int at = ADDARR(a.n, pdim, pstrt, pend, pcum);
        if (stopped()) return false;
        if (at == 0) return full11();
        if (!ARRMAP.add(a.key, at)) return full11();
    }
    return true;
}

bool Reader::interfaces() {
    for (const FileIface& e : f_.ifaces) {
        // Only these two types point to a symbol; for the others Ptr is kept as the file has it.
        const int ptr = e.type == IF_USEROP || e.type == IF_GENERIC ? rebased(e.ptr) : e.ptr;
        const int lst = e.lst != 0 ? SYTMPE(e.lst) : 0;
        const int priv = e.priv > 0 ? rebased(e.priv) : e.priv;
        // Where the unit already has a matching entry, the file's list is appended to it and the
        // entry's Private field stays. A new entry is made only when none is found.
        const int found = F90XTFND(e.type, ptr);
        if (found > 0) {
            if (IFTAB.Lst[found] > 0 && lst > 0) {
                const int joined = joinedList(IFTAB.Lst[found], lst);
                if (joined == 0) return full11();
                IFTAB.Lst[found] = joined;
            } else if (lst > 0) {
                IFTAB.Lst[found] = lst;
            }
            continue;
        }
        if (IFTAB.count >= IFTAB_MAX) return fail41();
        const int k = ++IFTAB.count;
        IFTAB.Type[k] = e.type;
        IFTAB.Ptr[k] = ptr;
        IFTAB.Lst[k] = lst;
        IFTAB.Private[k] = priv;
    }
    return true;
}

// A block of the file in the unit: a level raised by L; a list of levels
// made anew with each raised by L.
int Reader::block(int b) {
    // File level 0 becomes the unit's current level: with level_ = 3, block 2 becomes 5. A
    // negative block is the negated key of a list of levels, and each level in it is raised the
    // same way. At level_ 0 nothing changes, so the list already stored is used.
    if (b >= 0) {
        highest_ = std::max(highest_, level_ + b);
        return level_ + b;
    }
    const int list = SYTMPE(-b);
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(list, tok, pnt, n);
    if (level_ == 0) {
        for (int k = 1; k <= n; ++k) highest_ = std::max(highest_, tok[k]);
        return -list;
    }
    for (int k = 1; k <= n; ++k) {
        tok[k] += level_;
        highest_ = std::max(highest_, tok[k]);
    }
    const int raised = SFTADD(n, tok, pnt);
    return raised > 0 ? -raised : -list;
}

bool Reader::inBlock(int b) const {
    // The block passed in is already raised, so it is compared with level_ and not with 0; for a
    // list, one matching level is enough.
    if (b >= 0) return b == level_;
    const std::vector<int> levels = stringTokens(-b);
    return std::find(levels.begin(), levels.end(), level_) != levels.end();
}

std::string Reader::hiddenName(const FileSymbol& s, const std::string& name, int blk, int& existing) {
    existing = 0;
    // For a symbol tied to both a Strcu and a Strcr symbol the name is joined from theirs with
    // "%", a character no Fortran name can contain, so it cannot clash with a declared one.
    if (s[F_TY] != TDERIV && s[F_STRCU] > 0 && s[F_STRCR] > 0)
        return symName(rebased(s[F_STRCU])) + "%" + symName(rebased(s[F_STRCR]));
    const int mode = bitOf(s[F_BITS2], BS2DERID) ? LK_COMPONENT : LK_ORDINARY;
    const int first = LKUPNM(name, static_cast<int>(name.size()), mode, LK_FIND, blk);
    if (first <= 0) return name;
    existing = first;
    // Looks for the first free variant: if TOTAL is taken, TOTAL1X is tried, then TOTAL2X. The
    // symbol holding the plain name is handed back in existing.
    for (int k = 1;; ++k) {
        const std::string candidate = name + std::to_string(k) + "X";
        if (LKUPNM(candidate, static_cast<int>(candidate.size()), mode, LK_FIND, blk) <= 0) return candidate;
    }
}

bool Reader::symbols() {
    const long room = static_cast<long>(f_.symbols.size());
    // Room for the whole file is tested before the first symbol is declared, so a full table
    // leaves no partly read set of symbols.
    if (room + SYM.SYMCNT > SYM_LAST) return full11();
    int k = 0;
    for (const FileSymbol& s : f_.symbols) {
        ++k;
        const int blk = block(s[F_BLOCK]);
        std::string name = poolName(f_.names, s[F_NPNT], s[F_NLEN]);
        // A symbol without a Mod of its own is counted to the file's first symbol, count0_ + 1.
        GDS.MODREAD = s[F_MOD] > 0 ? rebased(s[F_MOD]) : count0_ + 1;
        const bool derid = bitOf(s[F_BITS2], BS2DERID);
        const int mode = derid ? LK_COMPONENT : LK_ORDINARY;
        const int kd = s[F_KD];
        const bool privt = bitOf(s[F_BITS1], BS1PRIVT);
        bool hide = false, onlyHidden = false;
        int slot = 0, existing = 0;
        // Components and module names are not subject to the ONLY list or to renames.
        const bool listed = !derid && kd != KMODULE;
        if (only_ && listed && inBlock(blk)) {
            for (int i = 1; i <= USEITM.count && slot == 0; ++i)
                if (trimmed(USEITM.useName[i]) == name) slot = i;
            if (slot > 0) {
                const std::string local = trimmed(USEITM.localName[slot]);
                if (privt) {
                    if (local.empty())
                        MESOUT(MSG_S, 718, " ", count0_ + k);
                    else
                        MESOUT(MSG_S, 704, name, -2);
                }
                if (!local.empty()) name = local;
            } else {
                // A symbol the ONLY list does not name is still declared, because others may refer
                // to its number; it just gets a name that does not clash. Only a derived type
                // definition keeps the link to the symbol already holding its name, which goes
                // into Ptkd below.
                name = hiddenName(s, name, blk, existing);
                if (!(s[F_TY] == TDERIV && kd == KSTRUC)) existing = 0;
                onlyHidden = true;
            }
        } else if (only_ && listed) {
            // Symbols of inner blocks cannot be named in an ONLY list, so they keep their names
            // and are only marked BS1NOTHR.
            hide = true;
        } else if (!only_ && listed && rename_) {
            for (int i = 1; i <= USEITM.count && slot == 0; ++i)
                if (!trimmed(USEITM.localName[i]).empty() && trimmed(USEITM.useName[i]) == name) slot = i;
            if (slot > 0) {
                if (privt) MESOUT(MSG_S, 704, name, -2);
                name = trimmed(USEITM.localName[slot]);
            }
        } else if (bitOf(s[F_BITS1], BS1NOTHR)) {
            int ignored = 0;
            name = hiddenName(s, name, blk, ignored);
        }
        const int got = LKUPNM(name, static_cast<int>(name.size()), mode, LK_DECLARE, blk);
        if (stopped()) return false;
        // Strings and interfaces already hold numbers from rebased(). Were a symbol to land on any
        // other number, those references would point to the wrong symbols, so reading stops.
        if (got != count0_ + k) {
            MESOUT(MSG_S, 198, " ", got);
            return false;
        }
        if (slot > 0) USEITM.symbol[slot] = got;

        // The fields, every index translated.
        const int ty = s[F_TY];
        SYM.Ty[got] = static_cast<std::int16_t>(ty);
        SYM.Kd[got] = static_cast<std::int16_t>(kd);
        SYM.St[got] = static_cast<std::int16_t>(s[F_ST]);
        SYM.Args[got] = static_cast<std::int16_t>(s[F_ARGS]);
        SYM.Commn[got] = s[F_COMMN];
        SYM.Block[got] = static_cast<std::int16_t>(blk);
        int intvl = 0;
        if (bitOf(s[F_BITS2], BS2PRMAT) || kd == KCPARM) {
            const int v = s[F_INTVL];
            intvl = v > 0 ? SYTMPC(v) : v < 0 ? -SYTMPE(-v) : 0;
        }
        SYM.Intvl[got] = intvl;
        SYM.Strls[got] = static_cast<std::int16_t>(s[F_STRLS] > 0 ? SYTMPE(s[F_STRLS]) : s[F_STRLS]);
        SYM.Strcr[got] = s[F_STRCR] > 0 ? rebased(s[F_STRCR]) : s[F_STRCR];
        SYM.Strcu[got] = s[F_STRCU] > 0 ? rebased(s[F_STRCU]) : s[F_STRCU];
        int dlen = s[F_DLEN];
        if (ty == TDERIV && dlen > 0) dlen = SYTMPE(dlen);
        if ((ty == TCHAR || ty == TNCHAR) && dlen > 0) dlen = SYTMPC(dlen);
        SYM.Dlen[got] = static_cast<std::int16_t>(dlen);
        int ptkd = s[F_PTKD];
        if (existing > 0) {
            ptkd = existing;
        } else {
            if (kd == KARRAY) ptkd = SYTMPX(ptkd);
            if (kd == KCPARM) ptkd = ptkd >= 0 ? SYTMPC(ptkd) : -SYTMPE(-ptkd);
            if (kd != KARRAY && ptkd > 0 &&
                (s[F_ST] == ST_NAMELESS || kd == KMODULE || kd == KSUB || kd == KFUNC || kd == KNLMN))
                ptkd = SYTMPE(ptkd);
        }
        SYM.Ptkd[got] = static_cast<std::int16_t>(ptkd);
        int equv = s[F_EQUV];
        if (equv > 0) {
            // Here Equv is a symbol number and is rebased like any other. In the next case it is
            // an equivalence class, shifted past the unit's own classes so that the two sets stay
            // apart: with 4 classes in the unit, file class 2 becomes 6.
            if (kd == KFUNC || (kd == KMODULE && bitOf(s[F_BITS4], BS4MINIT))) {
                equv = rebased(equv);
            } else if (s[F_ST] != ST_NAMELESS && kd != KSTRUC && kd != KMODULE) {
                equv += eqBase_;
                eqMax_ = std::max(eqMax_, equv);
            }
        }
        SYM.Equv[got] = static_cast<std::int16_t>(equv);
        SYM.Mod[got] = static_cast<std::int16_t>(s[F_MOD] > 0 ? rebased(s[F_MOD]) : 0);
        std::int32_t bits1 = withBit(s[F_BITS1], BS1MODSY, true);
        if (bitOf(bits1, BS1INTPR) && kd != KUNITNAME && kd != KFUNC && kd != KSUB && s[F_ST] != ST_NAMELESS)
            bits1 = withBit(bits1, BS1NOTHR, true);
        bits1 = withBit(bits1, BS1DIMED, false);
        if (privt && kd != KMODULE) bits1 = withBit(bits1, BS1NOTHR, true);
        if (hide || onlyHidden) bits1 = withBit(bits1, BS1NOTHR, true);
        SYM.Bits1[got] = bits1;
        SYM.Bits2[got] = s[F_BITS2];
        SYM.Bits3[got] = s[F_BITS3];
        SYM.Bits4[got] = s[F_BITS4];
        SYM.Bits5[got] = onlyHidden ? withBit(s[F_BITS5], BS5ONLYS, true) : s[F_BITS5];
        // Noted only when an older symbol is on the same name chain, so that wrapUp() can skip its
        // search for generics to join when there are none.
        if (bitOf(bits1, BS1GENRC) && SYM.Actv[got] > 0) generics_ = true;
    }
    return true;
}

void Reader::wrapUp() {
    const int last = SYM.SYMCNT;
    if (generics_) {
        for (int s = count0_ + 1; s <= last; ++s) {
            // Actv leads to the next older symbol on the chain, which may have another name, so
            // names are compared before lists are joined. The joined list goes to the newer
            // symbol's entry; the older entry keeps its own.
            const int older = SYM.Actv[s];
            if (!symBit(1, s, BS1GENRC) || older <= 0 || older > SYM_LAST || !symBit(1, older, BS1GENRC)) continue;
            if (symName(older) != symName(s)) continue;
            int mine = 0, theirs = 0;
            for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e) {
                if (IFTAB.Type[e] != IF_GENERIC) continue;
                if (IFTAB.Ptr[e] == s && mine == 0) mine = e;
                if (IFTAB.Ptr[e] == older && theirs == 0) theirs = e;
            }
            if (mine == 0 || theirs == 0 || IFTAB.Lst[mine] <= 0 || IFTAB.Lst[theirs] <= 0) continue;
            const int joined = joinedList(IFTAB.Lst[mine], IFTAB.Lst[theirs]);
            if (joined == 0) continue;
            IFTAB.Lst[mine] = joined;
            const std::vector<int> procs = stringTokens(joined);
            F90CHKXF(procs.data(), static_cast<int>(procs.size()));
        }
    }
    GDS.MODFILE = false;
    GDS.MODREAD = 0;
    // Handles the levels the file's inner blocks used, deepest first: with level_ 2 and highest_ 4
    // the calls get -4, then -3.
    if (!RUN.ABANDON)
        for (int b = highest_; b > level_; --b) ZFRMSYMS(-b);
    for (int s = count0_ + 1; s <= last && s <= SYM_LAST; ++s) {
        if (symBit(2, s, BS2NDDCL)) {
            clearSymBit(2, s, BS2NDDCL);
            if (symBit(2, s, BS2PNTRD) && symBit(4, s, BS4ZLTID)) {
                // The entry is blanked but its number stays taken, since the symbols after it were
                // numbered by position.
                SYM.Bits1[s] = SYM.Bits2[s] = SYM.Bits3[s] = SYM.Bits4[s] = 0;
                SYM.Kd[s] = SYM.Ty[s] = 0;
                setSymBit(1, s, BS1NOTHR);
                setSymBit(4, s, BS4ZLTID);
                HeadWord* main = SYM.HEAD[HEAD_MAIN];
                for (int b = 1; b <= NBUCKET; ++b)
                    if (main[b] == s) {
                        main[b] = static_cast<HeadWord>(SYM.Actv[s]);
                        if (SYM.Actv[s] > 0) SYM.Newer[SYM.Actv[s]] = static_cast<std::int16_t>(-b);
                    }
                continue;
            }
        }
        // Dummy arguments leave the name chains, so a lookup by name in the unit no longer meets
        // them, while references to them by number still hold.
        if (SYM.St[s] == ST_DUMMY || symBit(3, s, BS3DUMAR)) {
            setSymBit(1, s, BS1NOTHR);
            unhook(s);
        }
    }
    // The class count must cover the shifted classes, or a class made later could get the number
    // of one from the file.
    EQVT.CLASSES = std::max(EQVT.CLASSES, eqMax_);
}

void Reader::run(const std::string& path) {
    // The maps outlive a Reader, and add() keeps the first value of a key, so entries left from an
    // earlier file would send this file's keys to the wrong positions.
    resetModuleMaps();
    count0_ = SYM.SYMCNT;
    level_ = SYM.CURBLK;
    highest_ = level_;
    eqBase_ = eqMax_ = EQVT.CLASSES;
    ZoImage image;
    // All of the file is read and checked before any table of the unit changes, so a file refused
    // here leaves the unit's tables as they were.
    if (!readModuleImage(path, image) || !split(image, f_) || !consistent(f_)) {
        fail41();
        return;
    }
    // Counts whole records, fill included, so it can refuse a little early: 2 records count as
    // 2100 words however few are used.
    if (static_cast<long>(image[ZO_NAMES].size()) * ZO_WORDS + SYM.POOLCT > POOL_MAX) {
        full11();
        return;
    }
    // Each step needs the maps filled by those before it, and the chain stops at the first
    // failure. wrapUp() runs in either case, because it clears MODFILE and tidies the symbols
    // declared so far.
    GDS.MODFILE = true;
    (void)(constants() && strings() && arrays() && interfaces() && symbols());
    wrapUp();
}

}  // namespace

int SYTMPC(int key) { return CONSTMAP.get(key); }
int SYTMPE(int key) { return STRMAP.get(key); }
int SYTMPX(int key) { return ARRMAP.get(key); }

void resetModuleMaps() {
    CONSTMAP.to.clear();
    STRMAP.to.clear();
    ARRMAP.to.clear();
}

void SYTABRED(std::string_view name, int length, bool only, bool rename) {
    Trace trace{"SYTABRED", TraceClass::Major};
    // Only the first length characters of name form the path; a negative length counts as 0.
    const std::string path(name.substr(0, static_cast<std::size_t>(std::max(0, length))));
    // split() appends to the Reader's parts, so each file needs a Reader of its own.
    Reader(only, rename).run(path);
}

}  // namespace zolt
