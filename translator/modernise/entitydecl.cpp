/*
 * Builds declaration text in the shared TDYBUF and puts it out statement by statement. F90DCENT
 * and F90DCINT only append to a statement that the caller has begun and will end, while F90DCLST
 * and F90DCSTR form whole statements and finish them with TDYPUT. F90DCLST walks the XIL entries
 * and follows their order; F90DCSTR works from the symbol table instead and calls F90DCENT for the
 * members. The indent is shared state as well, so a raise after a header has to be undone before
 * its END line.
 */
#include "modernise/entitydecl.h"

#include <algorithm>
#include <string>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/entitylist.h"
#include "core/scope.h"
#include "writer/declbuf.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

// Indexed by the attribute code p3 of an untyped XDTYPE entry, 1 to 11. Code 0 does not reach the
// table, since F90DCLST writes DIMENSION for it. The trailing blank separates the keyword from its
// list.
constexpr const char* ATTRIBUTES[12] = {"",          "OPTIONAL ", "PRIVATE ",     "PUBLIC ",
                                        "INTENT ",   "SAVE ",     "ALLOCATABLE ", "POINTER ",
                                        "TARGET ",   "EXTERNAL ", "INTRINSIC ",   "SEQUENCE "};

void writeExprList(int id) {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n > 0) TDYLST(tok, pnt, n);
}

int fileOf(int e) { return FL(e); }

}  // namespace

void writeStoredExpr(int sftbPos) {
    int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
    int n = 0;
    SFTGET(sftbPos, tok, pnt, n);
    if (n > 0) TDYSCR(tok, pnt, n);
}

void F90DCENT(int sym, int mode) {
    if (sym < 1 || sym > SYM_LAST) return;
    if (mode != 3) {
        TDYANM(sym);
        tdyToken({TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)});
    }
    // A symbol that fails this test, such as a function result not held as KARRAY, can still get
    // bounds from the next branch when it is the array value of the current unit.
    if (mode != 1 && SYM.Kd[sym] == KARRAY && !symBit(2, sym, BS2ARNPD)) {
        const std::string b = boundsText(sym, symBit(2, sym, BS2ALLOC), false);
        if (!b.empty()) tdyToken(b);
    } else if (mode != 1 && sym == arrayValue(PSCOPE.CURUNIT)) {
        tdyToken(resultBoundsText(sym, true));
    }
    // The length goes last because Fortran writes an entity as name(bounds)*length.
    if (mode == 0 || mode == 1) {
        const std::string len = charLengthText(sym);
        if (!len.empty()) tdyToken(len);
    }
}

// The sign of Intvl picks the form: a positive value is a constant, a negative one the negated
// position of a stored expression, so -40 writes the expression at 40. Zero writes nothing, not
// even the equals sign.
void F90DCINT(int sym) {
    const int v = SYM.Intvl[sym];
    if (v == 0) return;
    tdyToken(" = ");
    if (v > 0) {
        if (TDYACN(v)) tdyToken(std::string_view(TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)));
    } else {
        TDYFRM();
        writeStoredExpr(-v);
    }
}


namespace {

// POINTER (p, v): a variant of a dummy record of a structure made derived
// types, addressed to the dummy.
bool vaxPointer(int p2, int p3) { return OPT.VAXSTRUCT && p2 == TUNTYPED && p3 == ATTR_POINTER; }

}  // namespace

void F90DCLST(int entry, int file) {
    Trace trace{"F90DCLST"};
    int nesting = 0;
    bool inType = false;
    int e = entry;
    // The guard limits the walk to the table's size, so a chain that runs in a circle still ends.
    for (int guard = 0; e >= 1 && guard < XILT_MAX; ++guard) {
        int opr, p1, p2, p3, cd, nxt;
        XILGET(e, opr, p1, p2, p3, cd, nxt);
        const bool fileOk = fileOf(e) == file || OPT.COMMONMOD;
        if (opr >= XBSTRC && opr <= XRECRD && !OPT.VAXSTRUCT) {
            const int named = structureNamed(opr, p1, p3);
            if (named > 0 && named <= SYM_LAST && symBit(1, named, BS1DCLRD)) {
                // Skips a structure that is already declared, up to its own end entry. An inner
                // XBSTRC raises depth to 1 and its XESTRC lowers it to 0; the next XESTRC finds 0
                // and stops. The walk then goes on from that end entry, as opr and nxt now belong
                // to it.
                int depth = 0;
                while (nxt >= 1) {
                    e = nxt;
                    XILGET(e, opr, p1, p2, p3, cd, nxt);
                    if (opr == XBSTRC) ++depth;
                    if (opr == XESTRC && depth-- == 0) break;
                }
            } else if (fileOk && !(OPT.MODULEALL && fileOf(e) != file)) {
                // COMMONMOD lets entries of other files through, but MODULEALL holds structures to
                // the requested file again.
                TDYSTRUC(opr, p1, p2, p3);
                TDYPUT(0, 0, 0, 0);
                // While nesting is above zero, the XDTYPE entries that follow are members and are
                // written below, whatever their type.
                if (opr == XBSTRC) ++nesting;
                if (opr == XESTRC) --nesting;
            }
        } else if (opr == XBDERT || opr == XEDERT) {
            if (p1 > 0 && p1 <= SYM_LAST && symBit(1, p1, BS1DCLRD)) {
                while (nxt >= 1 && opr != XEDERT) {
                    e = nxt;
                    XILGET(e, opr, p1, p2, p3, cd, nxt);
                }
            } else if (fileOk) {
                TdyBuf& b = TDYBUF;
                if (opr == XBDERT) {
                    tdyFormed(keywordCase("TYPE ") + symName(p1));
                    TDYPUT(0, 0, 0, 0);
                    // Raised only after the TYPE line is out, so that the members are indented and
                    // the header is not; the END branch lowers it before forming its line.
                    b.INDENT += OPT.INDIF;
                    startStatement();
                } else {
                    b.INDENT = std::max(1, b.INDENT - OPT.INDIF);
                    startStatement();
                    tdyFormed(keywordCase("END TYPE ") + symName(p1));
                    TDYPUT(0, 0, 0, 0);
                }
                inType = opr == XBDERT;
            }
        } else if (opr == XDTYPE && fileOk &&
                   ((!OPT.VAXSTRUCT && nesting > 0) || p2 == TDERIV || inType || vaxPointer(p2, p3))) {
            // Finds out whether the statement names exactly one entity, and which.
            bool single = false;
            int only = 0;
            if (p1 > 0) {
                std::int32_t tok[2600], pnt[2600];
                int n = 0;
                EXPOUT(p1, tok, pnt, n);
                single = n == 1 && tok[1] == NIDENT;
                only = single ? pnt[1] : 0;
            }
            // Outside a type definition, a TYPE(...) statement whose only entity is already
            // declared is dropped. With two or more names in the list it is written.
            if (inType || p2 != TDERIV || !single || !symBit(1, only, BS1DCLRD)) {
                std::string head;
                if (p2 == TUNTYPED && p3 == 0) head = keywordCase("DIMENSION ");
                else if (p2 == TUNTYPED && p3 >= 1 && p3 <= 11) head = keywordCase(ATTRIBUTES[p3]);
                else if (p2 == TDERIV) head = keywordCase("TYPE(") + symName(p3) + ") ";
                else if (p2 >= 1 && p2 <= 20) {
                    head = typeKeyword(p2);
                    if ((p2 == TCHAR || p2 == TNCHAR) && p3 > 0) head += lengthWordText(p3) + " ";
                    else head += " ";
                }
                // An attribute statement without a list (SEQUENCE) ends with its keyword.
                if (p1 <= 0 && !head.empty() && head.back() == ' ') head.pop_back();
                if (!head.empty()) {
                    tdyFormed(head);
                    if (p1 > 0) writeExprList(p1);
                    TDYPUT(0, 0, 0, 0);
                }
            }
        }
        // Tested after the entry is handled, and against the nxt of the last entry read, so a
        // skipped block is not walked twice.
        if (opr == XNDDCL || nxt < 1) break;
        e = nxt;
    }
}

void F90DCSTR(int sym) {
    Trace trace{"F90DCSTR"};
    if (sym < 2 || sym > SYM_LAST) return;
    const bool vendor = symBit(3, sym, BS3VAXST);
    // A vendor structure keeps the STRUCTURE form unless VAXSTRUCT is on; another one takes that
    // form only under STRUCTSYNTAX.
    const bool recordForm = (vendor && !OPT.VAXSTRUCT) || (!vendor && OPT.STRUCTSYNTAX);
    TdyBuf& b = TDYBUF;
    TDYANM(sym);
    // Copied because F90DCENT refills NAMTXT for each member, while the END TYPE line still needs
    // this name.
    const std::string name(b.NAMTXT, static_cast<std::size_t>(b.NAMLEN));
    tdyFormed(recordForm ? keywordCase("STRUCTURE /") + name + "/" : keywordCase("TYPE ") + name);
    TDYPUT(0, 0, 0, 0);
    raiseIndent(OPT.INDIF);
    if (!recordForm && symBit(4, sym, BS4SQUEN)) {
        tdyFormed(keywordCase("SEQUENCE"));
        TDYPUT(0, 0, 0, 0);
    }
    // The member list: one identifier token per member, in order.
    const int list = SYM.Dlen[sym];
    if (list > 0) {
        int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
        int n = 0;
        SFTGET(list, tok, pnt, n);
        for (int k = 1; k <= n; ++k) {
            const int m = pnt[k];
            // Tokens other than identifiers, and positions outside the symbol table, are passed
            // over.
            if (tok[k] != NIDENT || m < 2 || m > SYM_LAST) continue;
            TDYTYPE(SYM.Ty[m], recordForm, SYM.Ty[m] == TDERIV ? SYM.Strcu[m] : 0);
            TDYACH();
            F90DCENT(m, 0);
            TDYFRM();
            TDYPUT(0, 0, 0, 0);
        }
    }
    lowerIndent(OPT.INDIF);
    // The first line's length follows the lowered indent, so that the END line starts level with
    // the header.
    b.LINLEN[1] = b.INDENT - 1;
    tdyFormed(recordForm ? keywordCase("END STRUCTURE") : keywordCase("END TYPE ") + name);
    TDYPUT(0, 0, 0, 0);
}

}  // namespace zolt
