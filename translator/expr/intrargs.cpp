/*
 * Decides whether the arguments of an intrinsic call have acceptable types, fills in omitted ones
 * and enters the symbols of substitute functions. The checks read the argument nodes from the
 * shared FXA.ARGS, so the call must already be in order, with FXA and the tree agreeing. FXDTCK
 * finds a class, a bit mask of type codes, by the intrinsic's name and then lets the argument
 * position override it. Edits go directly into the tree and are signalled by changed -1, a
 * rejection by status -1.
 */
#include "expr/intrargs.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/unitwords.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/intrcall.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_ARG_COUNT = 16;
constexpr int MSG_ARG_TYPE = 78;
constexpr int MSG_NOT_ALLOCATABLE = 493;
constexpr int MSG_NOT_POINTER = 494;
constexpr int MSG_NOT_TARGET = 495;

// Type code t becomes bit t of the mask, so codes must lie in 0 to 31; membership is then one AND
// with 1u << type.
constexpr std::uint32_t bitsOf(std::initializer_list<int> types) {
    std::uint32_t m = 0;
    for (int t : types) m |= 1u << t;
    return m;
}

constexpr std::uint32_t C_INT = bitsOf({TINT, TINT2, TINT1, TINT8});
constexpr std::uint32_t C_REAL = bitsOf({TREAL});
constexpr std::uint32_t C_DBL = bitsOf({TDBLPR});
constexpr std::uint32_t C_LOG = bitsOf({TLOGIC, THALF, TBIT});
constexpr std::uint32_t C_CHR = bitsOf({TCHAR, TNCHAR});
constexpr std::uint32_t C_CPX = bitsOf({TCMPLX, TDBLCX, TEXTCX});
constexpr std::uint32_t C_ANY = 0xfffffffeu;
constexpr std::uint32_t C_RK = bitsOf({TREAL, TDBLPR, TNULL, TEXTND});
constexpr std::uint32_t C_IR = C_INT | C_RK;
constexpr std::uint32_t C_RC = C_RK | C_CPX;
constexpr std::uint32_t C_NUM = C_INT | C_RK | C_CPX;
constexpr std::uint32_t C_NL = C_NUM | C_LOG | bitsOf({TVECTR});

struct ClassNames {
    std::uint32_t cls;
    const char* names;  // blank-separated, blank-framed
};

// The blanks at both ends of each string are part of the lookup. The lookups keep the last row
// that matches, so a name belongs in one row only.
constexpr ClassNames CLASSES[] = {
    {C_INT, " ACHAR BIT_SIZE BTEST CHAR IAND IBCLR IBITS IBSET IEOR IOR ISHFT ISHFTC NOT AMAX0 AMIN0 FLOAT "
            "IABS IDIM ISIGN MAX0 MIN0 SELECTED_INT_KIND SELECTED_REAL_KIND "},
    {C_REAL, " DPROD ALOG ALOG10 AMAX1 AMIN1 AMOD IFIX MAX1 MIN1 "},
    {C_DBL, " DABS DACOS DASIN DATAN DATAN2 DCOS DCOSH DDIM DEXP DINT DLOG DLOG10 DMAX1 DMIN1 DMOD DNINT "
            "DSIGN DSIN DSINH DSQRT DTAN DTANH IDINT IDNINT SNGL "},
    {C_LOG, " ALL ANY COUNT LOGICAL "},
    {C_CHR, " ADJUSTL ADJUSTR IACHAR ICHAR INDEX LEN LEN_TRIM LGE LGT LLE LLT REPEAT SCAN TRIM VERIFY "},
    {C_CPX, " AIMAG CONJG CABS CCOS CEXP CLOG CSIN CSQRT "},
    {C_ANY, " ALLOCATED ASSOCIATED CSHIFT EOSHIFT KIND LBOUND MERGE PACK PRESENT RESHAPE SHAPE SIZE SPREAD "
            "TRANSFER TRANSPOSE UBOUND UNPACK "},
    {C_RK, " ACOS AINT ANINT ASIN ATAN ATAN2 CEILING COSH EPSILON EXPONENT FLOOR FRACTION LOG10 MAXEXPONENT "
           "MINEXPONENT NEAREST NINT RRSPACING SCALE SINH SPACING TAN TANH TINY SET_EXPONENT "},
    {C_IR, " DIGITS DIM HUGE MAX MAXLOC MAXVAL MIN MINLOC MINVAL MOD MODULO RADIX SIGN "},
    {C_RC, " COS EXP LOG PRECISION SIN SQRT "},
    {C_NUM, " ABS CMPLX DBLE INT PRODUCT RANGE REAL SUM "},
    {C_NL, " DOT_PRODUCT MATMUL "},
};

// Framing the key with blanks makes it match whole names: MAX is sought with a blank on each side
// and so does not hit MAXLOC or MAX0.
bool listed(const char* names, std::string_view name) {
    const std::string key = " " + std::string(name) + " ";
    return std::string_view(names).find(key) != std::string_view::npos;
}

// Fixed positions: names with the positions of their own class.
struct FixedPositions {
    std::uint32_t cls;
    const char* names;
    int positions;  // bit k: position k
};

// A name may stand in several rows, one for each class. SUM has 1 << 2 under C_INT and 1 << 3
// under C_LOG, so its second argument must be an integer and its third a logical.
constexpr FixedPositions FIXED[] = {
    {C_INT, " INT REAL NINT LOGICAL AINT ANINT ALL ANY COUNT SUM PRODUCT MAXVAL MINVAL SIZE LBOUND UBOUND SCALE "
            "SET_EXPONENT REPEAT FIRSTLOC LASTLOC ", 1 << 2},
    {C_INT, " CMPLX TRANSFER ", 1 << 3},
    {C_INT, " CSHIFT SPREAD ", (1 << 2) | (1 << 3)},
    {C_INT, " EOSHIFT RESHAPE ", (1 << 2) | (1 << 4)},
    {C_INT, " PROJECT ", 1 << 4},
    {C_LOG, " SUM PRODUCT MAXVAL MINVAL MERGE INDEX SCAN VERIFY ", 1 << 3},
    {C_LOG, " MAXLOC MINLOC PACK UNPACK ", 1 << 2},
};

// The forms' fixed positions: integer 2, 2-3, 2-4; logical 2, 3.
bool formFixed(int form, int k, std::uint32_t& cls) {
    auto in = [form](std::initializer_list<int> l) {
        for (int f : l)
            if (f == form) return true;
        return false;
    };
    // cls is written only on a match, so otherwise the caller's class stands. Form 703 is in this
    // list and in the logical one for position 3, which makes its second argument an integer and
    // its third a logical.
    if (k == 2 && in({701, 703, 705, 707, 709, 711, 713, 715, 716, 717, 719, 720, 721, 734, 735, 740, 750, 751, 752,
                      753, 733, 736, 746, 737, 744, 745})) {
        cls = C_INT;
        return true;
    }
    if (k == 3 && in({733, 736, 746})) {
        cls = C_INT;
        return true;
    }
    if (k == 4 && in({737, 744, 745})) {
        cls = C_INT;
        return true;
    }
    if (k == 2 && in({702, 706, 710, 714, 724, 726, 730, 731, 732})) {
        cls = C_LOG;
        return true;
    }
    if (k == 3 && in({703, 707, 711, 715, 727})) {
        cls = C_LOG;
        return true;
    }
    return false;
}

std::string idName(int tok) {
    const int id = isArrayFormToken(tok) ? ARRAY_FORMS[tok - FORM_FIRST].f90id : tok;
    return std::string(F90TAB[f90Row(id)].name);
}

bool isPlaceholder(int n) { return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NDUM2; }

void report(int number, int tok) {
    if (isArrayFormToken(tok)) {
        const ArrayForm& f = ARRAY_FORMS[tok - FORM_FIRST];
        if (f.extName != 0) {
            MESOUT(MSG_S, number, F77EXT[f.extName].name, -1);
            return;
        }
        MESOUT(MSG_S, number, std::string(f77Name(f.f77pos)).substr(0, F77_NAME_WIDTH), -2);
        return;
    }
    MESOUT(MSG_S, number, std::string(f90Name(tok)).substr(0, F90_NAME_WIDTH), -2);
}

// Replaces argument k of the call by a new node.
void replaceArg(int k, int repl) {
    // The tree and FXA.ARGS must change together, since later steps read the arguments from FXA
    // and not from the tree.
    treeReplace(FXA.ARGS[k], repl);
    FXA.ARGS[k] = repl;
}

// Tests only for an identifier leaf with a valid symbol index, so that SYM may be indexed with it;
// the POINTER attribute is left to the callers.
bool isPointerName(int n) {
    return isTreeLeaf(n) && TREE.VARIETY[n] == NIDENT && TREE.LEFT[n] >= 1 && TREE.LEFT[n] <= SYM_LAST;
}

// A subscripted reference NRPRN(NLPRN(name), list): the name leaf; else 0.
int referenceName(int n) {
    if (!isOpNode(n, NRPRN) || !isOpNode(TREE.LEFT[n], NLPRN)) return 0;
    const int name = TREE.LEFT[TREE.LEFT[n]];
    return isPointerName(name) ? name : 0;
}

}  // namespace

bool intrinsicAcceptsType(std::string_view name, int type) {
    // A name in no row keeps class 0 and is refused here, whereas FXDTCK lets an unlisted
    // intrinsic take any type.
    std::uint32_t cls = 0;
    for (const ClassNames& c : CLASSES)
        if (listed(c.names, name)) cls = c.cls;
    return type >= 0 && type < 32 && (cls & (1u << type)) != 0;
}

int placeholderType(int leaf) {
    const int p = TREE.LEFT[leaf];
    if (RUN.PHASE == 10 || RUN.PHASE == 25) return p;
    return p >= 1 && p <= SYM_LAST ? SYM.Ty[p] : TINT;
}

// Goes through the arguments in order and stops at the first rejection. Each one gets its default
// if it has one, then the class for its position, then the type comparison. After the first
// position a placeholder is not rejected for its type but retyped to fit.
void FXDTCK(int na, int node, int& tok, int& changed, int& status) {
    Trace trace{"FXDTCK"};
    status = 0;
    if (na < 1 || TREE.LEFT[node] <= 0) return;
    const int id = isArrayFormToken(tok) ? ARRAY_FORMS[tok - FORM_FIRST].f90id : tok;
    const std::string name = f90Row(id) != 0 ? idName(tok) : std::string();
    std::uint32_t procClass = 0;
    bool hasClass = false;
    for (const ClassNames& c : CLASSES)
        if (!name.empty() && listed(c.names, name)) {
            procClass = c.cls;
            hasClass = true;
        }
    if (isArrayFormToken(tok) && ARRAY_FORMS[tok - FORM_FIRST].extName != 0) {
        const int ext = tok;
        procClass = (ext == 756 || ext == 758) ? C_LOG : C_ANY;
        hasClass = true;
    }
    auto argType = [](int a) { return isPlaceholder(a) ? placeholderType(a) : treeType(a); };
    int firstType = argType(FXA.ARGS[1]);
    // In these phases a placeholder carries a type code and no symbol, so it must not become an
    // identifier leaf; it stays a placeholder and may be cut off after the loop.
    bool dropTrailing = RUN.PHASE == 10 || RUN.PHASE == 25;
    for (int k = 1; k <= na; ++k) {
        int a = FXA.ARGS[k];
        // Defaults.
        if (isPlaceholder(a) || (tok == 1745 && k == 3 && isConstLeaf(a) && TREE.LEFT[a] == CT_FALSE)) {
            if (tok == 1745 && k == 3) {
                // Outside the parse the placeholder points to a generated variable that the call
                // no longer uses, so its flag is cleared. During the parse the pointer is a type
                // code and must not serve as a symbol index.
                if (isPlaceholder(a) && !(RUN.PHASE == 10 || RUN.PHASE == 25))
                    clearSymBit(2, TREE.LEFT[a], BS2NDDCL);
                tok = NINDEX;
                TREE.VARIETY[node] = NINDEX;
                // The link holding the last two becomes the second argument.
                const int link = TREE.RIGHT[node];
                if (isOpNode(link, TK_ARGLINK)) {
                    // With arguments a, b, c the node's RIGHT is a link holding b and c; hanging b
                    // directly under the node drops both the link and c.
                    TREE.RIGHT[node] = TREE.LEFT[link];
                    TREE.PARENT[TREE.LEFT[link]] = node;
                }
                changed = -1;
                return;
            }
            if (tok == 1749 && k == 3) {
                // The default is the width in bits of the first argument: TINT2 gives the constant
                // 16, and types not named here give 32.
                const int bits = firstType == TINT1 ? 8 : firstType == TINT2 ? 16 : firstType == TINT8 ? 64 : 32;
                treeBecomeLeaf(a, NCONST, ECINT(bits));
                changed = -1;
                continue;
            }
            if ((tok == 1787 || tok == 1805) && k == 3) {
                treeBecomeLeaf(a, NCONST, CT_FALSE);
                changed = -1;
                continue;
            }
            // Both leading arguments default to zero, so this has to come before the test that
            // rejects a call without its first argument.
            if (tok == 1861 && (k == 1 || k == 2)) {
                treeBecomeLeaf(a, NCONST, CT_INT_ZERO);
                changed = -1;
                continue;
            }
        }
        if (isPlaceholder(a) && k == 1) {
            report(isArrayFormToken(tok) ? MSG_ARG_COUNT : MSG_ARG_TYPE, tok);
            status = -1;
            return;
        }
        if (k == 1) firstType = argType(a);
        // The position's class.
        std::uint32_t cls = procClass;
        bool fixed = false;
        if (isArrayFormToken(tok)) {
            fixed = formFixed(tok, k, cls);
        } else {
            for (const FixedPositions& f : FIXED)
                if (!name.empty() && listed(f.names, name) && (f.positions & (1 << k)) != 0) {
                    cls = f.cls;
                    fixed = true;
                }
            if (name == "DATE_AND_TIME" && k >= 5) {
                cls = C_INT;
                fixed = true;
            }
        }
        // The expected type.
        const int t = argType(a);
        // When itself is set the argument is compared with its own type, so only its class
        // matters. Otherwise it must equal the first argument's type: SIGN with a TREAL and then a
        // TINT is rejected although both are in C_IR.
        bool itself = k == 1 || tok == 729 || id == 1800 ||
                      (isArrayFormToken(tok) && ARRAY_FORMS[tok - FORM_FIRST].extName != 0);
        const bool firstInt = (C_INT & (1u << (firstType & 31))) != 0;
        if (name == "CMPLX" && ((C_CPX & (1u << (t & 31))) == 0 || (k == 2 && (firstType == TEXTND || firstType == TDBLPR))))
            itself = true;
        if (k == 2 && firstInt &&
            (name == "SELECTED_REAL_KIND" || name == "ISHFTC" || name == "ISHFT" || name == "IBSET" ||
             name == "IBITS" || name == "BTEST" || name == "IBCLR"))
            itself = true;
        if (k == 2 && name == "NEAREST" && (firstType == TEXTND || firstType == TDBLPR)) itself = true;
        if (k == 3 && name == "ISHFTC" && (firstType == TINT1 || firstType == TINT2 || firstType == TINT8)) itself = true;
        const int expected = itself ? t : firstType;
        const bool inClass = !hasClass || (t >= 1 && t <= 31 && (cls & (1u << t)) != 0);
        const bool accepted = inClass && (fixed || t == expected || !hasClass);
        if (accepted) {
            if (isPlaceholder(a) && !dropTrailing) treeBecomeLeaf(a, NIDENT, TREE.LEFT[a]);
            continue;
        }
        if (isPlaceholder(a)) {
            // The padding type may not suit the position. For SUM of a TREAL array with the third
            // argument omitted, the class is C_LOG, TREAL is not in it, and the argument becomes
            // TLOGIC.
            const int type = cls == C_INT ? TINT : cls == C_LOG ? TLOGIC : firstType;
            const int sym = GETNID(-type);
            setSymBit(3, sym, BS3NOARG);
            if (dropTrailing) {
                TREE.LEFT[a] = type;
            } else {
                treeBecomeLeaf(a, NIDENT, sym);
            }
            changed = -1;
            continue;
        }
        report(MSG_ARG_TYPE, tok);
        status = -1;
        return;
    }
    if (!dropTrailing) return;
    // While the source is parsed an omitted argument without a default
    // stays omitted: trailing placeholders are taken off again.
    int last = na;
    while (last > 1 && isPlaceholder(FXA.ARGS[last])) --last;
    // Dropping works only from the end: if the second of three were dropped, the third would move
    // into its place. Such a call is refused without a message.
    for (int k = 1; k < last; ++k)
        if (isPlaceholder(FXA.ARGS[k])) {
            status = -1;  // an inner omission cannot be written without its keyword
            return;
        }
    if (last == na) return;
    // Rebuild the argument chain with the first `last` arguments.
    if (last == 1) {
        TREE.RIGHT[node] = 0;
    } else if (last == 2) {
        TREE.RIGHT[node] = FXA.ARGS[2];
        TREE.PARENT[FXA.ARGS[2]] = node;
    } else {
        // The link that holds argument last - 1 has to end with argument last. For last = 4 one
        // step leads to the link of argument 3, whose RIGHT becomes argument 4.
        int link = TREE.RIGHT[node];
        for (int k = 2; k < last - 1; ++k) link = TREE.RIGHT[link];
        TREE.RIGHT[link] = FXA.ARGS[last];
        TREE.PARENT[FXA.ARGS[last]] = link;
    }
    changed = -1;
}

// A subscripted reference is accepted and judged by its array name, but unlike in FXASSC the tree
// keeps the subscripts.
void FXALLC(int, int& status) {
    Trace trace{"FXALLC"};
    status = 0;
    int a = FXA.ARGS[1];
    const int ref = referenceName(a);
    if (ref != 0) a = ref;
    const int s = isPointerName(a) ? TREE.LEFT[a] : 0;
    // The test for 0 comes first so that SYM is not read without a symbol. A symbol with Strcu or
    // Strcr set is refused even when it carries BS2ALLOC.
    if (s == 0 || SYM.Kd[s] != KARRAY || !symBit(2, s, BS2ALLOC) || SYM.Strcu[s] != 0 || SYM.Strcr[s] != 0) {
        MESOUT(MSG_S, MSG_NOT_ALLOCATABLE, "ALLOCATED", -2);
        status = -1;
    }
}

void FXASSC(int na, int, int& status, int& changed) {
    Trace trace{"FXASSC"};
    status = 0;
    auto pointerOk = [](int n) {
        // In a chain of component selections the last component decides, so the loop goes right
        // until none is left; the guard bounds it on a damaged tree.
        for (int guard = 0; isOpNode(n, TK_COMPSEL) && guard < TREE_MAX; ++guard) n = TREE.RIGHT[n];
        const int ref = referenceName(n);
        const int leaf = ref != 0 ? ref : n;
        return isPointerName(leaf) && symBit(2, TREE.LEFT[leaf], BS2PNTRD);
    };
    const int p = FXA.ARGS[1];
    if (!pointerOk(p)) {
        MESOUT(MSG_S, MSG_NOT_POINTER, "ASSOCIATED", -2);
        status = -1;
        return;
    }
    // Only a reference at the top is reduced. For a component selection referenceName gives 0, and
    // its subscripts stay.
    if (const int ref = referenceName(p); ref != 0) {
        replaceArg(1, ref);
        changed = -1;
    }
    if (na < 2 || isPlaceholder(FXA.ARGS[2])) return;
    const int t = FXA.ARGS[2];
    const int ref = referenceName(t);
    const int leaf = ref != 0 ? ref : t;
    if (!isPointerName(leaf)) {
        MESOUT(MSG_S, MSG_NOT_POINTER, "ASSOCIATED", -2);
        status = -1;
        return;
    }
    const int s = TREE.LEFT[leaf];
    if (!symBit(2, s, BS2PNTRD) && !symBit(2, s, BS2PTDAT)) {
        MESOUT(MSG_S, MSG_NOT_TARGET, "ASSOCIATED", -2);
        status = -1;
        return;
    }
    if (ref != 0) {
        replaceArg(2, ref);
        changed = -1;
    }
}

void FXDCLR(int tok, int node) {
    Trace trace{"FXDCLR"};
    if (f90Row(tok) == 0) return;
    static constexpr const char* SUBSTITUTED =
        " ACHAR ADJUSTL ADJUSTR BIT_SIZE BTEST CEILING EPSILON EXPONENT FLOOR FRACTION IACHAR IAND IBCLR IBITS "
        "IBSET IEOR INDEX IOR ISHFT ISHFTC KIND LBOUND LEN_TRIM LOGICAL MERGE MODULO NEAREST NOT PRESENT "
        "RRSPACING SCALE SCAN SHAPE SIZE SPACING UBOUND VERIFY SELECTED_INT_KIND SELECTED_REAL_KIND "
        "SET_EXPONENT ";
    const std::string name(F90TAB[f90Row(tok)].name);
    if (!listed(SUBSTITUTED, name)) return;
    const bool kindFn = name == "SELECTED_INT_KIND" || name == "SELECTED_REAL_KIND" || name == "SET_EXPONENT";
    // Only Fortran 77 output calls the kind functions' substitutes; made in
    // another direction, the symbol would be declared for nothing.
    if (kindFn && !OPT.NEWOLDMODE) return;
    // The substitute is entered under the intrinsic's own name with a suffix, so BTEST gives
    // BTEST_F90.
    const std::string sub = name + "_F90";
    const int s = LKUPNM(sub, static_cast<int>(sub.size()), LK_ORDINARY, LK_DECLARE, UNITW.PROCLV);
    if (s < 1) return;
    setSymBit(1, s, BS1NOSPC);
    // The flags differ by group: the kind functions get only BS2NDDCL, PRESENT, ADJUSTL and
    // ADJUSTR none of the three, the remaining names all three.
    if (kindFn) {
        setSymBit(2, s, BS2NDDCL);
    } else if (!listed(" PRESENT TRIM REPEAT ADJUSTL ADJUSTR ", name)) {
        setSymBit(2, s, BS2NDDCL);
        setSymBit(4, s, BS4DECLD19);
        setSymBit(4, s, BS4DECLD28);
    }
    int type = F90TAB[f90Row(tok)].result;
    if (name == "ACHAR") {
        type = TCHAR;
        SYM.Dlen[s] = static_cast<std::int16_t>(CT_INT_ONE);
    } else if (name == "BTEST") {
        type = TLOGIC;
    } else if (name == "SELECTED_INT_KIND" || name == "SELECTED_REAL_KIND") {
        type = TINT;
    } else if (type == RESULT_AS_ARG && TREE.LEFT[node] > 0) {
        type = treeType(TREE.LEFT[node]);
    }
    // A code outside the type range leaves Ty and the type counts alone, though the symbol itself
    // stays entered.
    if (type < 1 || type > TYPE_LAST) return;
    SYM.Ty[s] = static_cast<std::int16_t>(type);
    ++NIDC.NIDCNT[type];
}

}  // namespace zolt
