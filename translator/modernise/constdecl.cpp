/*
 * Builds the type part of declarations and writes the declarations of named constants and of the
 * unit's kind parameters. typePart chooses the keyword and kind for a type code; F90DPARM puts it
 * before a constant's name and value, and F90KPARM defines the kind names that typePart may refer
 * to. F90KPARM therefore has to write before the first declaration that uses such a name.
 */
#include "modernise/constdecl.h"

#include <string>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "modernise/entitydecl.h"
#include "writer/declbuf.h"
#include "writer/kindmodule.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

// Indexed by type code 0 to 21, so the entries must stay in step with the codes. The leading " = "
// lets F90KPARM append an entry directly to the kind's name.
constexpr const char* KIND_VALUE[22] = {
    "", "", "", " = selected_real_kind(14)", "", "", "", "", "",
    " = selected_real_kind(50)", " = selected_int_kind(4)", " = selected_real_kind(30)",
    " = selected_int_kind(2)", " = selected_int_kind(2)", " = selected_int_kind(4)",
    " = selected_real_kind(14)", " = selected_int_kind(18)", "", " = selected_int_kind(2)",
    " = selected_int_kind(18)", " = selected_real_kind(30)", "",
};

}  // namespace

// Derived types and TNCHAR are settled before the range test and the kind lookup. Other codes
// outside 1 to 20 give an empty string.
std::string typePart(int t, int typeSym) {
    if (t == TDERIV) return keywordCase("TYPE (") + (typeSym > 0 ? symName(typeSym) : std::string()) + ")";
    if (t == TNCHAR) return keywordCase("CHARACTER(KIND=2)");
    if (t < 1 || t > 20) return "";
    if (KNDTYP(t) && KNDSYM(t) > 0) return typeKeyword(oldnewTypeCode(t)) + "(" + symName(KNDSYM(t)) + ")";
    if (KNDTYP(t)) return typeKeyword(t);
    return typeKeyword(oldnewTypeCode(t)) + fourByteKind(t);
}

// The shortcut has to give the same text as typePart. Adding the kind for TINT alone relies on
// fourByteKind being empty for the other types that come this way.
void appendTypePart(std::string& out, int t, int typeSym) {
    // The usual types: the keyword alone, or with the four-byte kind.
    if (t >= 1 && t <= 20 && !KNDTYP(t)) {
        appendKeyword(out, typeKeywordUpper(oldnewTypeCode(t)));
        if (t == TINT) out += fourByteKind(t);
        return;
    }
    out += typePart(t, typeSym);
}

void F90DPARM(int sym, int, int& status) {
    Trace trace{"F90DPARM"};
    status = -3;
    if (sym < 0 || sym > SYM.SYMCNT) {
        MESOUT(MSG_F, 41, "F90DPARM", -1);
        return;
    }
    const int t = SYM.Ty[sym];
    std::string head;
    if (t == TNCHAR) {
        head = keywordCase("CHARACTER (KIND=2");
        const std::string len = lengthWordText(SYM.Dlen[sym]);
        // The length text starts with the "*" of the CHARACTER*8 form, which is cut off: "*8"
        // becomes ",LEN=8".
        if (!len.empty()) head += keywordCase(",LEN=") + len.substr(1);
        head += ")";
    } else {
        head = OPT.OLDNEWMODE && OPT.COMMONMOD && t >= 1 && t <= 20 ? typePart(t, SYM.Strcu[sym])
                                                                     : t == TDERIV ? typePart(t, SYM.Strcu[sym])
                                                                                   : typeKeyword(t);
        if (t == TCHAR) {
            // No length recorded: the value's own length (assumed), never one character.
            head += SYM.Dlen[sym] == 0 ? "*(*)" : lengthWordText(SYM.Dlen[sym]);
        }
    }
    // The sign tells where the value is: positive is an entry of the constant table, negative the
    // number of a stored expression, 0 no value. This is tested before the first token, so a
    // refused constant leaves no half-written statement.
    const int v = SYM.Intvl[sym];
    if (v == 0 || (v > 0 && !ctInRange(v))) {
        MESOUT(MSG_F, 41, "F90DPARM", -1);
        startStatement();
        return;
    }
    tdyToken(head);
    tdyToken(keywordCase(", PARAMETER :: "));
    // An array constant keeps its bounds.
    F90DCENT(sym, 2);
    tdyToken(" = ");
    TDYFRM();
    if (v > 0) {
        if (TDYACN(v)) tdyFormed(std::string_view(TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)));
    } else {
        writeStoredExpr(-v);
    }
    TDYPUT(0, 0, 0, 0);
    // localParameters in declpart.cpp stops at any other status, so 0 is set only once the
    // statement is out.
    status = 0;
}

void F90KPARM() {
    Trace trace{"F90KPARM"};
    TDYFRM();
    // Text still waiting in the buffer is written first, or the first kind statement would be
    // joined to it.
    if (TDYBUF.LINCNT > 1 || TDYBUF.LINLEN[1] > TDYBUF.INDENT - 1) TDYPUT(0, 0, 0, 0);
    for (int t = 1; t <= 21; ++t) {
        // Only kinds that have a symbol are defined. Type code 3 with a kind symbol WP gives
        // "integer, parameter :: WP = selected_real_kind(14)".
        if (!KNDTYP(t) || KNDSYM(t) <= 0) continue;
        tdyToken("integer, parameter :: ");
        tdyToken(symName(KNDSYM(t)) + KIND_VALUE[t]);
        TDYPUT(0, 0, 0, 0);
    }
}

}  // namespace zolt
