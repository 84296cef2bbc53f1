/*
 * Rebuilds type and attribute statements from XDTYPE entries. TDYDTY puts the leading keyword in
 * the pending token of TDYBUF, TDYATTR adds attributes derived from the symbol bits of the list,
 * and the list itself follows after an optional "::". That token is shared state: a word must be
 * passed on with TDYACH before setToken replaces it. TDYDCL and TDYARL are separate entry points
 * that write an array's bounds and a parenthesised argument list.
 */
#include "writer/typedecl.h"

#include <algorithm>
#include <string>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/dpwords.h"
#include "parser/stmtexpr.h"
#include "writer/declbuf.h"
#include "writer/kindmodule.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// Indexed by p3 of an untyped entry. The trailing blanks let the list follow directly; entry 4
// gives way to a full INTENT(...) word when a listed symbol has intent bits.
constexpr const char* ATTRIBUTES[12] = {"",          "OPTIONAL ", "PRIVATE ",     "PUBLIC ",
                                        "INTENT ",   "SAVE ",     "ALLOCATABLE ", "POINTER ",
                                        "TARGET ",   "EXTERNAL ", "INTRINSIC ",   "SEQUENCE "};

// The token string of an expression id, held from index 1 to n. An id of 0 or less leaves n at 0,
// so loops over it do nothing.
struct List {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    explicit List(int id) {
        if (id > 0) EXPOUT(id, tok, pnt, n);
    }
    // With topOnly a name inside parentheses does not count: in A(N) the symbol A is found and N
    // is not.
    bool names(int s, bool topOnly) const {
        int depth = 0;
        for (int k = 1; k <= n; ++k) {
            if (tok[k] == NLPRN) ++depth;
            else if (tok[k] == NRPRN) --depth;
            else if (tok[k] == NIDENT && pnt[k] == s && (!topOnly || depth == 0)) return true;
        }
        return false;
    }
};

// The text is cut at TDY_TEXT characters and the rest of the buffer is blanked, so nothing of a
// longer earlier token remains.
void setToken(const std::string& t) {
    TdyBuf& b = TDYBUF;
    std::fill(std::begin(b.TKNTXT), std::end(b.TKNTXT), ' ');
    const std::size_t n = std::min<std::size_t>(t.size(), TDY_TEXT);
    t.copy(b.TKNTXT, n);
    b.TKNLEN = static_cast<int>(n);
}
std::string token() { return {TDYBUF.TKNTXT, static_cast<std::size_t>(TDYBUF.TKNLEN)}; }

// With neither bit set the result is INTENT(OUT), so callers first check that the symbol has one
// of them.
std::string intentWord(int s) {
    const bool in = symBit(1, s, BS1IN), out = symBit(1, s, BS1OUT);
    return keywordCase(in && out ? "INTENT(INOUT) " : in ? "INTENT(IN) " : "INTENT(OUT) ");
}

// Goes through the entries by index, not along NXT, starting after I; passing I - 1 therefore
// includes entry I. A negative p2 switches off the test of both p2 and p3.
bool laterEntryNames(int I, int opr, int s, bool topOnly, int p2 = -1, int p3 = -1) {
    for (int e = I + 1; e <= XILT_MAX && e <= xilCount(); ++e) {
        if (XIL.OPR[e] != opr) continue;
        if (p2 >= 0 && (XIL.P2[e] != p2 || XIL.P3[e] != p3)) continue;
        if (List(XIL.P1[e]).names(s, topOnly)) return true;
    }
    return false;
}

// Attributes were written after the type keyword of the statement being
// built.
bool attributesWritten = false;

// The bit stays in the entry for later readers, while attributesWritten serves the Fortran 77 test
// in doubleColon.
void setDoubleColon(int I) {
    attributesWritten = true;
    if (xilSlot(I)) setBit(XIL.BITS2[I], BITS2_DCOLON);
}

// Fortran 77 output has no "::": only a statement that carries attributes
// (which is Fortran 90 whatever its form) keeps it.
bool doubleColon(int I) {
    if (f77Output()) return attributesWritten;
    return OPT.F90STYLE || (xilSlot(I) && bitOn(XIL.BITS2[I], BITS2_DCOLON));
}

}  // namespace

bool TDYDPT(int list) {
    if (list <= 0) return false;
    const List l(list);
    for (int k = 1; k <= l.n; ++k)
        if (l.tok[k] == NIDENT && l.pnt[k] > 0 && l.pnt[k] <= SYM_LAST && symBit(2, l.pnt[k], BS2PNTRD)) return true;
    return false;
}

// One pass over the list gathers a single set of attributes for the whole statement; the words are
// then written in a fixed order with INTENT last.
void TDYATTR(int I, int p1, int p2) {
    bool pointer = TDYDPT(p1), alloc = false, optional = false, target = false, parameter = false, intent = false;
    int intentSym = 0;
    const List l(p1);
    int depth = 0;
    bool value = false;  // inside an entity's initial value
    for (int k = 1; k <= l.n; ++k) {
        if (l.tok[k] == NLPRN) ++depth;
        if (l.tok[k] == NRPRN) --depth;
        // In "A = 1, B" the equals sign starts a value and the comma ends it. Commas inside
        // parentheses, as in A = F(1, 2), are at depth 1 and leave the value open.
        if (depth == 0 && (l.tok[k] == NEQUAL || l.tok[k] == NCOMMA)) value = l.tok[k] == NEQUAL;
        // Names in a value (an array in SIZE(A), a constant) are not the
        // entity's own: its attributes come from the entity alone.
        if (l.tok[k] != NIDENT || value) continue;
        const int s = l.pnt[k];
        if (s < 1 || s > SYM_LAST) continue;
        // The search from I - 1 takes in this entry too. If an ALLOCATABLE statement (untyped, p3
        // = 6) names the symbol, the attribute is left to it; otherwise POINTER takes precedence
        // over ALLOCATABLE.
        if (symBit(2, s, BS2ALLOC)) {
            if (laterEntryNames(I - 1, XDTYPE, s, false, TUNTYPED, 6)) alloc = pointer = false;
            else if (!pointer) alloc = true;
        }
        if (symBit(1, s, BS1OPTN)) optional = true;
        if (symBit(2, s, BS2PTDAT)) target = true;
        // A named constant in an entity's bounds is not the entity.
        if (depth == 0 && symBit(2, s, BS2PRMAT) && !laterEntryNames(I, XPARAM, s, false)) parameter = true;
        if (depth == 0 && (symBit(1, s, BS1IN) || symBit(1, s, BS1OUT))) {
            intent = true;
            intentSym = s;
            // For non-character types, a later XDTYPE entry naming the symbol outside parentheses
            // takes over its intent, so the attribute is not written twice.
            if (p2 != TCHAR && p2 != TNCHAR && laterEntryNames(I, XDTYPE, s, true)) {
                intent = false;
                intentSym = 0;
            }
        }
        // The first array symbol without BS3DCPRM ends the scan, and PARAMETER is dropped even if
        // an earlier name asked for it.
        if ((symBit(3, s, BS3ARRSX) || SYM.Kd[s] == KARRAY) && !symBit(3, s, BS3DCPRM)) {
            parameter = false;
            break;
        }
    }
    if (!(pointer || alloc || optional || target || parameter || intent)) return;
    const bool chars = p2 == TCHAR || p2 == TNCHAR;
    // A character type and its length have already been passed on, so only a comma is pending. For
    // other types the keyword's final blank becomes the comma: "TYPE(T) " turns into "TYPE(T), ".
    if (chars) setToken(", ");
    else {
        std::string t = token();
        if (!t.empty()) t.back() = ',';
        setToken(t + " ");
    }
    setDoubleColon(I);
    struct A {
        bool on;
        const char* word;
    };
    const A attrs[] = {{pointer, "POINTER"}, {alloc, "ALLOCATABLE"}, {optional, "OPTIONAL"},
                       {target, "TARGET"},   {parameter, "PARAMETER"}};
    for (std::size_t k = 0; k < std::size(attrs); ++k) {
        if (!attrs[k].on) continue;
        TDYACH();
        TDYFRM();
        bool later = intent;
        // A comma follows a word only if another attribute comes after it: POINTER and TARGET
        // without intent give "POINTER, " and then "TARGET ".
        for (std::size_t j = k + 1; j < std::size(attrs); ++j) later = later || attrs[j].on;
        setToken(keywordCase(attrs[k].word) + (later ? ", " : " "));
    }
    if (intent) {
        TDYACH();
        TDYFRM();
        setToken(intentWord(intentSym));
    }
    // TDYDTY has made its own TDYACH call before the character attributes, so the last word must
    // be passed on here.
    if (chars) {
        TDYACH();
        TDYFRM();
    }
}

void TDYDTY(int I, int p1, int p2, int p3, int& status) {
    Trace trace{"TDYDTY"};
    status = DTY_NOTHING;
    // Regenerated declarations: only POINTER and EXTERNAL statements are written here.
    if (DPW.DCLRGN && !(p2 == TUNTYPED && (p3 == 7 || p3 == 9))) return;
    // Without a list only an attribute statement makes sense, such as a bare SAVE.
    if (p1 == 0 && !(p2 == TUNTYPED && p3 != 0)) return;
    status = DTY_BUILT;
    // Must be cleared for each statement, or a Fortran 77 declaration would take "::" from the
    // attributes of the one before.
    attributesWritten = false;
    const bool f90in = OPT.FREEIN || OPT.NEWNEWMODE || OPT.NEWOLDMODE;
    // A length given by an expression (negative) is written with it.
    const bool chars = (p2 == TCHAR || p2 == TNCHAR) && p3 != 0;
    if (p2 == TDERIV) {
        setToken(keywordCase("TYPE(") + symName(p3) + ") ");
        TDYATTR(I, p1, p2);
    } else if (p2 == TUNTYPED && p3 != 0) {
        if (p3 < 1 || p3 > 11) {
            status = DTY_NOTHING;
            return;
        }
        // The last listed symbol with an intent bit decides the word for the whole statement.
        if (p3 == 4) {
            int last = 0;
            const List l(p1);
            for (int k = 1; k <= l.n; ++k)
                if (l.tok[k] == NIDENT && (symBit(1, l.pnt[k], BS1IN) || symBit(1, l.pnt[k], BS1OUT))) last = l.pnt[k];
            setToken(last > 0 ? intentWord(last) : keywordCase(ATTRIBUTES[4]));
        } else {
            setToken(keywordCase(ATTRIBUTES[p3]));
        }
        if (p1 == 0) {
            TDYACH();
            TDYFRM();
            return;
        }
    } else {
        std::string t;
        if (p2 == TUNTYPED) t = keywordCase("DIMENSION");
        else if (OPT.OLDNEWMODE && OPT.COMMONMOD && KNDTYP(p2) && KNDSYM(p2) > 0)
            t = typeKeyword(oldnewTypeCode(p2)) + "(" + symName(KNDSYM(p2)) + ")";
        else t = typeKeyword(p2) + fourByteKind(p2);
        // A character keyword with a length gets no blank here, because the length text is joined
        // to it below.
        if (!chars) t += " ";
        setToken(t);
        if (p2 != TCHAR && p2 != TNCHAR) TDYATTR(I, p1, p2);
    }
    TDYACH();
    if (chars) {
        const std::string len = lengthWordText(p3);
        tdyFormed((len.empty() ? std::string() : len) + " ");
        if (f90in) {
            // The type keyword has already been passed on by TDYACH; emptying the token keeps it
            // from being written again.
            setToken("");
            TDYATTR(I, p1, p2);
        }
    }
    const List l(p1);
    // An initial value needs "::" in any form.
    bool initialised = false;
    for (int k = 1; k <= l.n; ++k) initialised = initialised || l.tok[k] == NEQUAL;
    if (doubleColon(I) || initialised) tdyFormed(":: ");
    const bool saved = WRITER.noParen;
    WRITER.noParen = true;
    if (l.n > 0) TDYLST(l.tok, l.pnt, l.n);
    WRITER.noParen = saved;
}

void TDYDCL(bool& full, int sym, int, bool orig) {
    full = false;
    if (sym < 1 || sym > SYM_LAST || SYM.Kd[sym] != KARRAY) return;
    int p = SYM.Ptkd[sym];
    if (p < 1 || p > ADTAB_MAX) return;
    // For the original bounds, the header's PSTRT leads to another ADTAB entry, used only when it
    // is in range.
    if (orig && ADTAB.PSTRT[p] > 0 && ADTAB.PSTRT[p] <= ADTAB_MAX) p = ADTAB.PSTRT[p];
    const int hi1 = ADTAB.PEND[p + 1];
    // A negative end word is the negated id of an SFTB string. If that string begins with a colon,
    // no bounds list is written.
    if (hi1 < 0) {
        int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
        int n = 0;
        SFTGET(-hi1, tok, pnt, n);
        if (n >= 1 && tok[1] == NCOLON) return;
    }
    // A deferred shape has one colon per dimension, so rank 2 gives "(:,:)".
    const bool deferred = symBit(2, sym, BS2ALLOC) && !OPT.NEWOLDMODE;
    tdyToken("(");
    const int n = std::clamp(NDIM(p), 0, ARRAY_RANK_MAX);
    for (int d = 1; d <= n; ++d) {
        const int lo = ADTAB.PSTRT[p + d], hi = ADTAB.PEND[p + d];
        if (deferred) tdyToken(":");
        else {
            // A lower bound of integer constant 1 is the Fortran default and is left out: 1 to 10
            // gives "10", 0 to 10 gives "0:10". Negative words are written without that test.
            if (lo < 0) tdyToken(boundWordText(lo) + ":");
            else if (lo > 0 && ctInRange(lo) && !(ctIsInt(lo) && ctValue(lo) == 1)) tdyToken(boundWordText(lo) + ":");
            if (hi != 0) {
                const std::string h = boundWordText(hi);
                if (h != ":") tdyToken(h);
            }
        }
        tdyToken(d < n ? "," : ")");
    }
}

// With args 0 no parentheses appear, but the pending name is still passed on and TDYFRM still
// runs.
void TDYARL(int, int args) {
    TDYACH();
    if (args != 0) {
        tdyToken(OPT.SPACEPARENS ? " ( " : " (");
        const List l(args);
        if (l.n > 0) TDYSCR(l.tok, l.pnt, l.n);
        tdyToken(OPT.SPACEPARENS ? " ) " : ")");
    }
    TDYFRM();
}

}  // namespace zolt
