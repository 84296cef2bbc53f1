/*
 * Spells type keywords for declarations and writes the STRUCTURE, UNION, MAP and RECORD statements
 * with their nesting. Opening statements are formed before the margin moves in, and closing ones
 * move it out first, so both ends of a block line up. STRIND counts the levels for which the
 * margin had no room to move, and has to be reset between independent nestings.
 */
#include "writer/structdecl.h"

#include <cstdint>
#include <string>

#include "core/cmdwords.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "writer/kindmodule.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr const char* KEYWORDS[21] = {
    "",          "INTEGER",   "REAL",      "DOUBLE PRECISION", "LOGICAL",   "HOLLERITH",      "CHARACTER",
    "BOOLEAN",   "COMPLEX",   "REAL*32",   "LOGICAL*2",        "REAL*16",   "LOGICAL*1",      "BYTE",
    "INTEGER*2", "DOUBLE COMPLEX", "LOGICAL*8", "NCHARACTER",   "INTEGER*1", "INTEGER*8",      "COMPLEX*32",
};

// Folds sized types into their base type, so that the size can be given as a kind: 14, INTEGER*2,
// maps to 1, INTEGER, and 15, DOUBLE COMPLEX, to 8, COMPLEX.
constexpr int ONM[21] = {0, 1, 2, 2, 4, 5, 6, 7, 8, 9, 4, 2, 4, 1, 1, 8, 4, 6, 1, 1, 8};

void writeList(int list) {
    if (list <= 0) return;
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(list, tok, pnt, n);
    if (n > 0) TDYLST(tok, pnt, n);
}

// With INDIF 3 and LSTCOL 40, an INDENT of 38 would reach 41, so it stays and STROVF goes up by
// one.
void stepIn() {
    TdyBuf& b = TDYBUF;
    if (b.INDENT + OPT.INDIF > OPT.LSTCOL) STRIND.STROVF += 1;
    else b.INDENT += OPT.INDIF;
}

// Overflowed levels are the innermost, so they are taken back first, without moving the margin.
void stepOut() {
    TdyBuf& b = TDYBUF;
    if (STRIND.STROVF > 0) STRIND.STROVF -= 1;
    else b.INDENT = std::max(1, b.INDENT - OPT.INDIF);
    // Makes the closing statement start at the new margin.
    b.LINLEN[1] = b.INDENT - 1;
}

}  // namespace

StructIndent STRIND;

void resetStructIndent() { STRIND = StructIndent{}; }

int oldnewTypeCode(int type) { return type >= 1 && type <= 20 ? ONM[type] : type; }

std::string typeKeyword(int t) {
    if (t < 1 || t > 20) return "";
    return keywordCase(KEYWORDS[t]);
}

std::string_view typeKeywordUpper(int t) { return t < 1 || t > 20 ? std::string_view() : KEYWORDS[t]; }

// Needed only when default integers are eight bytes long: a four-byte integer must then state its
// size. Otherwise the result is empty.
std::string fourByteKind(int t) {
    if (t != TINT || CMD.DEFINT != TINT8) return "";
    if (!OPT.OLDNEWMODE) return "*4";
    return "(" + keywordCase("SELECTED_INT_KIND") + "(9))";
}

std::string typeSpecText(int type, bool recordForm, int symbol) {
    if (type >= 1 && type <= 20) {
        if (!OPT.OLDNEWMODE) return typeKeyword(type) + " ";
        std::string t = typeKeyword(oldnewTypeCode(type)) + fourByteKind(type);
        if (KNDTYP(type) && KNDSYM(type) > 0) t += "(" + symName(KNDSYM(type)) + ")";
        return t + " ";
    }
    if (type == TDERIV && symbol > 0) {
        return recordForm ? keywordCase("RECORD /") + symName(symbol) + "/ "
                          : keywordCase("TYPE (") + symName(symbol) + ") ";
    }
    // An unknown type, or a derived type without a symbol, gives a single blank.
    return " ";
}

void TDYTYPE(int type, bool recordForm, int symbol) {
    const std::string t = typeSpecText(type, recordForm, symbol);
    TdyBuf& b = TDYBUF;
    std::fill(std::begin(b.TKNTXT), std::end(b.TKNTXT), ' ');
    // A longer text is cut to the width of the token buffer.
    const std::size_t n = std::min<std::size_t>(t.size(), TDY_TEXT);
    t.copy(b.TKNTXT, n);
    b.TKNLEN = static_cast<int>(n);
}

int structureNamed(int opcode, int list, int symbol) {
    if (opcode == XRECRD) return symbol;
    if (opcode != XBSTRC || list < 1) return 0;
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(list, tok, pnt, n);
    // Looks for the tokens of /name/ and takes the first match; the bound k + 2 keeps all three
    // within the list. A structure without a name gives 0.
    for (int k = 1; k + 2 <= n; ++k)
        if (tok[k] == NDIVID && tok[k + 1] == NIDENT && tok[k + 2] == NDIVID) return pnt[k + 1];
    return 0;
}

void TDYSTRUC(int opcode, int list, int, int symbol) {
    Trace trace{"TDYSTRUC"};
    switch (opcode) {
        case XBSTRC:
            tdyFormed(keywordCase("STRUCTURE") + " ");
            writeList(list);
            TDYFRM();
            stepIn();
            break;
        case XESTRC: stepOut(); tdyFormed(keywordCase("END") + " " + keywordCase("STRUCTURE")); break;
        case XBUNIO: tdyFormed(keywordText("UNION")); stepIn(); break;
        case XEUNIO: stepOut(); tdyFormed(keywordCase("END") + " " + keywordCase("UNION")); break;
        case XBMAP: tdyFormed(keywordText("MAP")); stepIn(); break;
        case XEMAP: stepOut(); tdyFormed(keywordCase("END") + " " + keywordCase("MAP")); break;
        case XRECRD:
            tdyFormed(keywordCase("RECORD /") + symName(symbol) + "/");
            writeList(list);
            TDYFRM();
            break;
        default: break;
    }
}

}  // namespace zolt
