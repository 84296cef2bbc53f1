// Attribute bits of the symbol table: bit b (1..31, 0 never used) of the
// words Bits1..Bits6, their numbers by name and the 6 x 31 name table.
#pragma once

#include <cstdint>
#include <string_view>

namespace zolt {

// Word 1.
inline constexpr int BS1ROWSE = 1, BS1DESCR = 2, BS1LDECL = 3, BS1PERM = 5, BS1COMNM = 6,
                     BS1VOLAT = 7, BS1DATA = 8, BS1SCRTH = 9, BS1INTRN = 10, BS1INF90 = 11,
                     BS1SBNTR = 12, BS1IN = 13, BS1OUT = 14, BS1OPTN = 15, BS1RECUR = 16,
                     BS1GENRC = 17, BS1NOSPC = 18, BS1NOTHR = 19, BS1MODPR = 20, BS1CHANGE = 21,
                     BS1PRIVT = 22, BS1MODSY = 23, BS1DIMSN = 24, BS1DIMED = 25, BS1INTPR = 26,
                     BS1DCLRD = 27, BS1CMPRM = 28, BS1DCINC = 29;
// Word 2.
inline constexpr int BS2NDDCL = 1, BS2ASSZE = 2, BS2DELPM = 5, BS2TPARM = 6, BS2ALLOC = 7,
                     BS2PNTRD = 8, BS2FNCRF = 9, BS2INTRN = 10, BS2CNCAL = 11, BS2XPUSD = 12,
                     BS2UNTYP = 13, BS2XPDIM = 15, BS2XPPDM = 16, BS2TYPED = 17, BS2DERID = 18,
                     BS2BADSF = 19, BS2NMLST = 20, BS2PRMAT = 21, BS2PTDAT = 23, BS2RCURM = 24,
                     BS2XPSYM = 25, BS2XPDEL = 26, BS2POWR2 = 27, BS2XPLN1 = 28, BS2LSINC = 29,
                     BS2RDIM = 30, BS2ARNPD = 31;
// Word 3.
inline constexpr int BS3CMNEQV = 1, BS3AUTOAR = 5, BS3ASSSHP = 6, BS3ACTARG = 7, BS3NODEP = 8,
                     BS3INLMD = 9, BS3NOARG = 11, BS3XPAND = 12, BS3CPROP = 13, BS3INLOC = 14,
                     BS3VAXST = 15, BS3ADJDM = 16, BS3ARRSX = 17, BS3SF2FN = 18, BS3PSVAL = 19,
                     BS3FNNTR = 20, BS3VIRTL = 21, BS3DCPRM = 22, BS3R16OG = 23, BS3DUMAR = 24,
                     BS3PTSTR = 25, BS3INTFC = 26, BS3KYWRD = 27, BS3NTARY = 28, BS3RCSET = 29,
                     BS3ARRAY = 31;
// Word 4. BS4PADIM, BS4F77PTR and BS4DECLD name two bits each; the
// constants carry the bit number.
inline constexpr int BS4ZLTID = 6, BS4SQUEN = 7, BS4CHRPM = 8, BS4XQREF = 9, BS4PADIM10 = 10,
                     BS4DMOT = 12, BS4ARDSC = 13, BS4NODCL = 14, BS4RCIGN = 15, BS4F77PTR16 = 16,
                     BS4V90FN = 17, BS4PADIM18 = 18, BS4DECLD19 = 19, BS4F77PTR20 = 20,
                     BS4MINIT = 21, BS4IPREF = 22, BS4NOCHK = 23, BS4SFARG = 24, BS4SFBDY = 25,
                     BS4ARVFN = 26, BS4AUTCH = 27, BS4DECLD28 = 28, BS4DYNFN = 29, BS4AUTDM = 30;
inline constexpr int BS4PURE = 31;  // unnamed in the table: a PURE procedure
// Word 5.
inline constexpr int BS5XTRNS = 1, BS5XHPF = 2, BS5XHLCL = 3, BS5XCLCL = 4, BS5Xxxxx = 5,
                     BS5Vyyyy = 6, BS5INLPR = 7, BS5NOFGL = 8, BS5MEMOX = 9, BS5XPLSV = 10,
                     BS5FXDDM = 11, BS5TY2LT = 12, BS5NOPAS = 13, BS5STMFN = 14, BS5XPLRF = 15,
                     BS5TPUNN = 16, BS5NODIR = 17, BS5NPROC = 18, BS5ALBOT = 19, BS5CHMIN = 20,
                     BS5CHMAX = 21, BS5IMPDO = 22, BS5DELCM = 23, BS5ONLYS = 24, BS5SCRCM = 29,
                     BS5FORWD = 30, BS5RESLT = 31;
// Word 6.
inline constexpr int BS6CMDYN = 1, BS6VDESC = 2;

// Bits the name table leaves unnamed, used by this translator.
inline constexpr int BS1PUBLIC = 4;    // word 1: PUBLIC given explicitly (access statements, entity lists)
inline constexpr int BS1NOLOCAL = 30;  // word 1: not declared as a local: a USE rename target (module checks; read by dummy declarations)
inline constexpr int BS4NLAGAIN = 0;   // word 4: a NAMELIST group that already had a member list
inline constexpr int BS4CLS14A = 1, BS4CLS14B = 2;  // word 4: given storage class 14 before output when unused
inline constexpr int BS4HASBODY = BS4PADIM10;  // word 4 bit 10: a procedure with an interface body (INTERFACE)
inline constexpr int BS5IDBOUND = 27;  // word 5: a single-identifier array bound, checked to be integer later
inline constexpr int BS5BLANKCM = 28;  // word 5: the first member of a blank COMMON written without "//"

inline constexpr int BITNAME_LEN = 9;

// The 9-character name of bit b (1..31) of word k (1..6), blank-padded;
// nine blanks for an unnamed bit or numbers out of range.
std::string_view BITNAME(int word, int bit);

// True when bit b (0..31) of w is set; false for b outside.
constexpr bool bitOn(std::int32_t w, int b) {
    return b >= 0 && b <= 31 && ((static_cast<std::uint32_t>(w) >> b) & 1u) != 0;
}
// Sets bit b (0..31) of w; nothing for b outside.
constexpr void setBit(std::int32_t& w, int b) {
    if (b >= 0 && b <= 31) w = static_cast<std::int32_t>(static_cast<std::uint32_t>(w) | (1u << b));
}
// Clears bit b (0..31) of w; nothing for b outside.
constexpr void clearBit(std::int32_t& w, int b) {
    if (b >= 0 && b <= 31) w = static_cast<std::int32_t>(static_cast<std::uint32_t>(w) & ~(1u << b));
}

// Attribute word k (1..6) of a symbol.
std::int32_t& symBits(int word, int sym);

// True when bit b of attribute word k of a symbol is set.
inline bool symBit(int word, int sym, int b) { return bitOn(symBits(word, sym), b); }
// Sets bit b of attribute word k of a symbol.
inline void setSymBit(int word, int sym, int b) { setBit(symBits(word, sym), b); }
// Clears bit b of attribute word k of a symbol.
inline void clearSymBit(int word, int sym, int b) { clearBit(symBits(word, sym), b); }

}  // namespace zolt
