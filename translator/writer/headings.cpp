/*
 * Writes program unit headings, the END lines of contained procedures and the block statements
 * around interfaces, derived types and FORALL. TDYF90 picks the form by opcode, puts the text into
 * the shared line buffer TDYBUF and in the common case ends with TDYFRM. Headings go through
 * heading, which takes the text of a function's type from functionPrefix. Block openers raise the
 * indentation that their closing statements lower again, so both sides must make the same decision
 * about it. The status tells the caller what to do with the line.
 */
#include "writer/headings.h"

#include <string>

#include "core/dotb.h"
#include "core/dpwords.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "parser/forall.h"
#include "core/scope.h"
#include "core/unitflags.h"
#include "writer/kindmodule.h"
#include "writer/declbuf.h"
#include "writer/exprwriter.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/typedecl.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

HeadingWords HDW;

void resetHeadingWords() { HDW = HeadingWords{}; }

namespace {

void put(const std::string& text) { tdyToken(text); }
std::string kw(const char* upper) { return keywordCase(upper); }

bool isFunction(int s) { return SYM.St[s] == 7 || SYM.Kd[s] == KFUNC; }

// Fetches the argument list into local arrays and has TDYLST write it. An empty list writes
// nothing; the parentheses are up to the caller.
void dummyList(int list) {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(list, tok, pnt, n);
    if (n > 0) TDYLST(tok, pnt, n);
}

// Builds the heading up to and including the opening parenthesis. The tests run from the cases
// where a declaration elsewhere gives the type, which yield a plain FUNCTION, to those where the
// type must stand in the heading. Their order matters, since each later test relies on the earlier
// ones having failed.
std::string functionPrefix(int s) {
    const int ty = SYM.Ty[s];
    const std::string name = symName(s);
    // A RESULT variable given its type by a statement carries the type.
    const int result = SYM.Kd[s] == KFUNC ? SYM.Equv[s] : 0;
    // Its type statement stays unless the declarations are regenerated.
    const bool f90 = OPT.FREEIN || OPT.NEWNEWMODE || OPT.NEWOLDMODE;
    const bool resultDeclared = f90 || HDW.INBODY || !DPW.DCLRGN;
    if (resultDeclared && result > 1 && result <= SYM_LAST && symBit(2, result, BS2TYPED))
        return kw("FUNCTION ") + name + " (";
    // A regenerated array value is declared among the locals with its bounds.
    if (!resultDeclared && arrayValue(s) != 0) return kw("FUNCTION ") + name + " (";
    // An internal procedure of the source keeps its own type statement.
    const bool sourceInternal = symBit(1, s, BS1INTPR) && !symBit(5, s, BS5STMFN);
    if ((symBit(2, s, BS2TYPED) && (HDW.INBODY || sourceInternal || !(OPT.F90DECLS && OPT.OLDNEWMODE))) ||
        (ty == TDERIV && !symBit(1, s, BS1INTPR)))
        return kw("FUNCTION ") + name + " (";
    // The test above has already returned for derived types outside internal procedures, so just
    // the internal ones get the TYPE prefix here.
    if (ty == TDERIV) return kw("TYPE (") + symName(SYM.Strcu[s]) + kw(") FUNCTION ") + name + " (";
    if (ty == TCHAR || ty == TNCHAR) {
        std::string t = typeKeyword(ty);
        const int d = SYM.Dlen[s];
        // Above 1, the length is a constant's id; a negative value means an assumed length,
        // written *(*). With 0 or 1 no length is written. The spelling of a non-integer constant
        // loses its first and last characters before parentheses are added, so (N) gives *(N) and
        // not *((N)).
        if (d > 1) {
            std::string c = constantSpelling(d);
            if (!ctIsInt(d) && c.size() >= 2) c = c.substr(1, c.size() - 2);
            t += "*(" + c + ")";
        } else if (d < 0) {
            t += "*(*)";
        }
        return t + kw(" FUNCTION ") + name + " (";
    }
    if (OPT.OLDNEWMODE && OPT.COMMONMOD && KNDTYP(ty) && KNDSYM(ty) > 0 &&
        (symBit(1, s, BS1INTPR) || symBit(5, s, BS5STMFN)))
        return typeKeyword(oldnewTypeCode(ty)) + "(" + symName(KNDSYM(ty)) + ")" + kw(" FUNCTION ") + name + " (";
    // Type codes outside 1 to 20 get no type keyword in the heading.
    if (ty < 1 || ty > 20) return kw("FUNCTION ") + name + " (";
    return typeKeyword(ty) + fourByteKind(ty) + kw(" FUNCTION ") + name + " (";
}

// The value of p1 selects the heading: negative is a block data unit named by symbol -p1, 1 is an
// unnamed block data unit, and larger values are the unit's own symbol. Since p1 is a reference,
// the program symbol filled in for 0 is also seen by the caller.
void heading(int& p1, int p2, int cd, int& status) {
    (void)cd;
    if (OPT.OLDNEWMODE && WRITER.OUTCNT >= 2 && OPT.WRITEOUT && !HDW.INBODY) {
        for (int k = 0; k < 2; ++k) putOutputLine("");
    }
    const bool blockData = PUF.BLKDATA;
    // A main program may arrive with p1 at 0; its symbol is then taken from the current unit. If
    // that is no program either, nothing is written.
    if (!blockData && p1 == 0 && PSCOPE.CURUNIT > 0 && SYM.Kd[PSCOPE.CURUNIT] == KPROG) p1 = PSCOPE.CURUNIT;
    if (!blockData && p1 == 0) {
        status = 0;
        return;
    }
    if (p1 < 0) {
        put(kw("BLOCK DATA ") + symName(-p1));
    } else if (p1 <= 1) {
        if (!blockData) {
            status = 1;
            return;
        }
        put(kw("BLOCK DATA"));
    } else {
        const int s = p1;
        const std::string name = symName(s);
        const int kd = SYM.Kd[s];
        if (kd == KSUB || isFunction(s)) {
            if (kd == KSUB) {
                if (symBit(1, s, BS1RECUR)) put("recursive ");
                put(kw("SUBROUTINE ") + name);
                if (p2 > 0) put("(");
            } else {
                if (symBit(1, s, BS1RECUR)) put(kw("RECURSIVE "));
                put(functionPrefix(s));
            }
            if (p2 > 0) dummyList(p2);
            // functionPrefix has already opened the parenthesis, so a function closes it even
            // without arguments, giving F (). A subroutine opened one only when it has an argument
            // list.
            if (isFunction(s) || p2 > 0) put(")");
            // The result variable keeps its own name whatever the source form.
            if (kd == KFUNC && SYM.Equv[s] > 0) put(kw(" RESULT(") + symName(SYM.Equv[s]) + ")");
        } else if (kd == KMODULE) {
            put(kw("MODULE ") + name);
        } else if (kd == KPROG) {
            put(kw("PROGRAM ") + name);
        } else if (kd == KBLOCKDATA) {
            put(kw("BLOCK DATA ") + name);
        } else if (kd == KUNITNAME) {
            put(kw("ENTRY ") + name);
        }
    }
    TDYFRM();
    status = 0;
}

// These three give 0 for anything that is not an entry slot, so two steps can be chained without a
// check between them.
int opcodeAt(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }
int previousOf(int e) { return xilSlot(e) ? XIL.LST[e] : 0; }

// The FORALL header; status 1 when its one statement follows on the line.
void forallHeader(int I, int p1, int p2, int p3, int& status) {
    put(kw("FORALL("));
    for (int k = 1; k <= p2; ++k) {
        // The indices occupy the p2 slots after p1: with p1 = 4 and p2 = 2 they are slots 5 and 6.
        const int r = p1 + k;
        if (r < 1 || r > F4LSTK_MAX) break;
        put((k > 1 ? "," : "") + symName(F4LSTK.index[r]) + "=");
        tdySotb(F4LSTK.lower[r]);
        put(":");
        tdySotb(F4LSTK.upper[r]);
        // A stride entry of 1 is left out, giving I=lower:upper without a third part.
        if (F4LSTK.stride[r] != 1) {
            put(":");
            tdySotb(F4LSTK.stride[r]);
        }
    }
    if (p3 != 0) {
        put(",");
        tdyExpr(p3);
    }
    put(") ");
    TDYFRM();
    // When the end entry lies two steps ahead, exactly one statement stands between. The header
    // then stays on that statement's line and the indentation is not raised.
    if (opcodeAt(nextOf(nextOf(I))) == XE4ALL) {
        status = 1;
        return;
    }
    raiseIndent(OPT.INDDO);
}

// Mirrors the test in forallHeader by looking two entries back. The single-statement form gets no
// END FORALL and no lowering, which keeps the raises and lowerings paired.
void endForall(int I, int& status) {
    if (opcodeAt(previousOf(previousOf(I))) == XFORAL) {
        status = 1;
        return;
    }
    lowerIndent(OPT.INDDO);
    TdyBuf& b = TDYBUF;
    const std::string word = kw("END FORALL");
    settleRun();
    for (std::size_t k = 0; k < word.size() && b.INDENT - 1 + static_cast<int>(k) < TDY_TEXT; ++k)
        b.LINTXT[1][b.INDENT - 1 + static_cast<int>(k)] = word[k];
    b.LINCNT = 1;
    // END FORALL has 10 characters and starts at column INDENT, so it ends at INDENT + 9: with
    // INDENT 7 the length is 16. Text and length are both cut at TDY_TEXT.
    b.LINLEN[1] = std::min(b.INDENT + 9, TDY_TEXT);
}

}  // namespace

void TDYF90EP(int I, int p1, int, int& status) {
    Trace trace{"TDYF90EP"};
    const int next = xilSlot(I) ? XIL.NXT[I] : 0;
    // If this entry has no ECRL value of its own, it takes over that of a directly following
    // XENDTK entry. The other is zeroed so that the value is held in one place.
    if (xilSlot(I) && XIL.ECRL[I] == 0 && xilSlot(next) && XIL.OPR[next] == XENDTK) {
        XIL.ECRL[I] = XIL.ECRL[next];
        XIL.ECRL[next] = 0;
    }
    std::string text = kw("END ");
    const bool f90 = OPT.FREEIN || OPT.NEWNEWMODE || OPT.NEWOLDMODE;
    // The unit's kind and name follow END just in these modes and for a real symbol; a kind
    // without a word here leaves a bare END.
    if ((f90 || OPT.OLDNEWMODE) && p1 > 1 && p1 <= SYM_LAST) {
        const int kd = SYM.Kd[p1];
        const char* word = kd == KSUB ? "SUBROUTINE " : kd == KMODULE ? "MODULE " : isFunction(p1) ? "FUNCTION "
                           : kd == KPROG ? "PROGRAM " : kd == KBLOCKDATA ? "BLOCK DATA " : nullptr;
        if (word != nullptr) text += kw(word) + symName(p1);
    }
    put(text);
    TDYFRM();
    // Clears the mark on the whole symbol table, so the next procedure starts with no symbol
    // marked BS1DCLRD.
    for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1DCLRD);
    status = 0;
}

void TDYF90(int I, int opr, int& p1, int p2, int p3, int cd, int& status) {
    Trace trace{"TDYF90"};
    status = 0;
    TdyBuf& b = TDYBUF;
    switch (opr) {
        case XLEAVE:
        case XCYCLE: {
            std::string t = opr == XLEAVE ? kw("EXIT ") : kw("CYCLE ");
            const int name = p1 >= 1 && p1 <= DOTB_MAX ? DO(DO_CNAME, p1) : 0;
            if (name > 0) t += " " + symName(name);
            put(t);
            break;
        }
        case XCONTS: put(kw("CONTAINS")); break;
        case XEPROC: TDYF90EP(I, p1, p2, status); return;
        case XBINTF:
            if (p1 == 0) put(kw("INTERFACE"));
            else if (p1 == 8) put(kw("INTERFACE ASSIGNMENT (=)"));
            else if (p1 > 0) {
                // TDYOPR leaves the operator's spelling in CNSTXT and CNSLEN, so it must run
                // before the text is put together.
                TDYOPR(p1);
                put(kw("INTERFACE OPERATOR (") + std::string(b.CNSTXT, static_cast<std::size_t>(b.CNSLEN)) + ")");
            } else if (p2 == 2) put(kw("INTERFACE OPERATOR (") + symName(-p1) + ")");
            else put(kw("INTERFACE ") + symName(-p1));
            break;
        case XEINTF: put(kw("END INTERFACE ")); break;
        case XBDERT:
            if ((OPT.FREEIN || OPT.NEWNEWMODE) && symBit(1, p1, BS1PUBLIC)) put(kw("TYPE, PUBLIC :: ") + symName(p1));
            else put(kw("TYPE ") + symName(p1));
            TDYFRM();
            // With INDENT 70, INDIF 4 and LSTCOL 72 the new indentation would be 74, so the level
            // is counted in TYPOVF instead. END TYPE uses up that count before it lowers INDENT,
            // which matches nested types from the inside out.
            if (b.INDENT + OPT.INDIF > OPT.LSTCOL) HDW.TYPOVF += 1;
            else b.INDENT += OPT.INDIF;
            return;
        case XEDERT:
            if (HDW.TYPOVF > 0) HDW.TYPOVF -= 1;
            else b.INDENT = std::max(1, b.INDENT - std::max(OPT.INDIF, 1));
            // Cuts the line back to the lowered indentation, so END TYPE starts in the column of
            // its TYPE statement.
            b.LINLEN[1] = b.INDENT - 1;
            put(kw("END TYPE ") + symName(p1));
            break;
        case XPROCD: heading(p1, p2, cd, status); return;
        case XNLIFY: {
            const std::string_view word = "NULLIFY ";
            std::fill(std::begin(b.TKNTXT), std::end(b.TKNTXT), ' ');
            std::copy(word.begin(), word.end(), b.TKNTXT);
            b.TKNLEN = static_cast<int>(word.size());
            // TDYARL carries on from the keyword in the token buffer; the return skips the TDYFRM
            // at the end.
            TDYARL(opr, p1);
            return;
        }
        case XFORAL: forallHeader(I, p1, p2, p3, status); return;
        case XE4ALL: endForall(I, status); return;
        // Tells the caller that the opcode belongs to another writer; nothing has been written.
        default: status = -1; return;
    }
    TDYFRM();
}

}  // namespace zolt
