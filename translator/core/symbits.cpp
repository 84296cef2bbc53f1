/*
 * Gives the printable name of a symbol flag bit and access to the flag word that holds it. Words
 * count from 1 to 6 and named bits from 1 to 31, while the arrays behind the names count from 0.
 * The names are padded to one width at compile time, so a lookup only forms a view and builds no
 * string. The two functions share the word numbering but treat a bad word number differently.
 */
#include "core/symbits.h"

#include "core/symtab.h"

namespace zolt {

namespace {

// Entry [k-1][b-1] names bit b of word k; "" is an entry of blanks.
constexpr std::string_view NAMES[6][31] = {
    {"BS1ROWSE", "BS1DESCR", "BS1LDECL", "", "BS1PERM", "BS1COMNM", "BS1VOLAT", "BS1DATA",
     "BS1SCRTH", "BS1INTRN", "BS1INF90", "BS1SBNTR", "BS1IN", "BS1OUT", "BS1OPTN", "BS1RECUR",
     "BS1GENRC", "BS1NOSPC", "BS1NOTHR", "BS1MODPR", "BS1CHANGE", "BS1PRIVT", "BS1MODSY",
     "BS1DIMSN", "BS1DIMED", "BS1INTPR", "BS1DCLRD", "BS1CMPRM", "BS1DCINC", "", ""},
    {"BS2NDDCL", "BS2ASSZE", "", "", "BS2DELPM", "BS2TPARM", "BS2ALLOC", "BS2PNTRD", "BS2FNCRF",
     "BS2INTRN", "BS2CNCAL", "BS2XPUSD", "BS2UNTYP", "Reserved", "BS2XPDIM", "BS2XPPDM",
     "BS2TYPED", "BS2DERID", "BS2BADSF", "BS2NMLST", "BS2PRMAT", "", "BS2PTDAT", "BS2RCURM",
     "BS2XPSYM", "BS2XPDEL", "BS2POWR2", "BS2XPLN1", "BS2LSINC", "BS2RDIM", "BS2ARNPD"},
    {"BS3CMNEQV", "", "", "", "BS3AUTOAR", "BS3ASSSHP", "BS3ACTARG", "BS3NODEP", "BS3INLMD", "",
     "BS3NOARG", "BS3XPAND", "BS3CPROP", "BS3INLOC", "BS3VAXST", "BS3ADJDM", "BS3ARRSX",
     "BS3SF2FN", "BS3PSVAL", "BS3FNNTR", "BS3VIRTL", "BS3DCPRM", "BS3R16OG", "BS3DUMAR",
     "BS3PTSTR", "BS3INTFC", "BS3KYWRD", "BS3NTARY", "BS3RCSET", "", "BS3ARRAY"},
    {"", "", "", "", "", "BS4ZLTID", "BS4SQUEN", "BS4CHRPM", "BS4XQREF", "BS4PADIM", "",
     "BS4DMOT", "BS4ARDSC", "BS4NODCL", "BS4RCIGN", "BS4F77PTR", "BS4V90FN", "BS4PADIM",
     "BS4DECLD", "BS4F77PTR", "BS4MINIT", "BS4IPREF", "BS4NOCHK", "BS4SFARG", "BS4SFBDY",
     "BS4ARVFN", "BS4AUTCH", "BS4DECLD", "BS4DYNFN", "BS4AUTDM", ""},
    {"BS5XTRNS", "BS5XHPF", "BS5XHLCL", "BS5XCLCL", "BS5Xxxxx", "BS5Vyyyy", "BS5INLPR",
     "BS5NOFGL", "BS5MEMOX", "BS5XPLSV", "BS5FXDDM", "BS5TY2LT", "BS5NOPAS", "BS5STMFN",
     "BS5XPLRF", "BS5TPUNN", "BS5NODIR", "BS5NPROC", "BS5ALBOT", "BS5CHMIN", "BS5CHMAX",
     "BS5IMPDO", "BS5DELCM", "BS5ONLYS", "BS5", "BS5", "BS5", "BS5", "BS5SCRCM", "BS5FORWD",
     "BS5RESLT"},
    {"BS6CMDYN", "BS6VDESC", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6",
     "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6",
     "BS6", "BS6", "BS6", "BS6", "BS6", "BS6", "BS6"},
};

// Each name is filled with blanks up to BITNAME_LEN and would be cut there if longer. No
// terminating null is stored, so an entry must be read with its length.
struct PaddedNames {
    char text[6][31][BITNAME_LEN];
    constexpr PaddedNames() : text{} {
        for (int k = 0; k < 6; ++k)
            for (int b = 0; b < 31; ++b)
                for (int c = 0; c < BITNAME_LEN; ++c)
                    text[k][b][c] = c < static_cast<int>(NAMES[k][b].size()) ? NAMES[k][b][c] : ' ';
    }
};

constexpr PaddedNames PADDED{};
constexpr char BLANKS[BITNAME_LEN + 1] = "         ";

}  // namespace

// BITNAME(3, 1) reads entry [2][0], "BS3CMNEQV" with its padding. A number out of range gives
// blanks, just as an unnamed bit does. Names are no unique key: bits 10 and 18 of word 4 are both
// "BS4PADIM".
std::string_view BITNAME(int word, int bit) {
    if (word < 1 || word > 6 || bit < 1 || bit > 31) return {BLANKS, BITNAME_LEN};
    return {PADDED.text[word - 1][bit - 1], BITNAME_LEN};
}

// Returns a reference, so assigning to the result changes the symbol table itself. Any word number
// outside 1 to 5 selects Bits6, and sym is not checked here, so the caller must pass a valid
// index.
std::int32_t& symBits(int word, int sym) {
    switch (word) {
        case 1: return SYM.Bits1[sym];
        case 2: return SYM.Bits2[sym];
        case 3: return SYM.Bits3[sym];
        case 4: return SYM.Bits4[sym];
        case 5: return SYM.Bits5[sym];
        default: return SYM.Bits6[sym];
    }
}

}  // namespace zolt
