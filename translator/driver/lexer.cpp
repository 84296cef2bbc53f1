/*
 * Turns the cells of the statement buffer into the shared token table TKT in one pass from left to
 * right. Each round of the loop classes a token by its first cell and stores its code and value at
 * the same index. Every scan starts again at entry 1, so a caller that still needs the previous
 * tokens must save them first; entries past MT are leftovers.
 */
#include "driver/lexer.h"

#include <cstdlib>
#include <string>

#include "core/cells.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "driver/stmtbuf.h"
#include "expr/ctab.h"
#include "expr/tokens.h"

namespace zolt {

TokenTable TKT;

void resetTokenTable() { TKT = TokenTable{}; }

namespace {

bool isLetterCell(Cell c) {
    const char ch = charOf(c);
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
// The bits above the low byte must also match those of a blank cell; isLetterCell makes no such
// test.
bool isDigitCell(Cell c) { return charOf(c) >= '0' && charOf(c) <= '9' && (c & ~0xff) == (BLANK_MASK & ~0xff); }
bool isNameCell(Cell c) { return isLetterCell(c) || isDigitCell(c) || c == cellOf('_') || c == cellOf('$'); }
bool isOperand(int code) { return code >= 1 && code <= 5; }

}  // namespace

// The analyser proper is not built yet. This form reads what the directive
// readers hand it: names (entered with FNDSYM), unsigned integer constants
// (entered with ECTAB), parentheses, commas, colons, "=" and the arithmetic
// operators. Anything else, real constants among them, becomes a token of
// code 0, which no caller takes for an operand.
void LXANLZ(int start) {
    Trace trace{"LXANLZ"};
    TKT.MT = 1;
    int k = std::abs(start);
    const int nt = STMT.NT;
    while (k <= nt && STMT.TXT[k] != EOS_MARK && STMT.TXT[k] != EOI_MARK) {
        // The last entry is kept for the closing NEOL: after 2500 tokens MT is 2501, and one more
        // token ends the scan with message 129.
        if (TKT.MT >= TKT_MAX) {
            MESOUT(MSG_S, 129, " ", 0);
            break;
        }
        const Cell c = STMT.TXT[k];
        const int prev = TKT.MT > 1 ? TKT.TKN[TKT.MT - 1] : 0;
        int code = 0;
        int value = 0;
        if (isLetterCell(c)) {
            std::string name;
            while (k <= nt && isNameCell(STMT.TXT[k])) name.push_back(charOf(STMT.TXT[k++]));
            // The loop above stops one cell past the name; stepping back lets the common ++k below
            // land on that cell.
            --k;
            code = NIDENT;
            value = FNDSYM(name, static_cast<int>(name.size()));
        } else if (isDigitCell(c)) {
            const int first = k;
            while (k + 1 <= nt && isDigitCell(STMT.TXT[k + 1])) ++k;
            bool overflow = false;
            // k rests on the last digit, so 132 starting at cell 5 leaves k at 7 and gives length
            // 3.
            const int n = CNVC2I(&STMT.TXT[first], k - first + 1, overflow);
            code = NCONST;
            ECTAB(n, -1, value);
        } else if (c == cellOf('(')) {
            code = NLPRN;
        } else if (c == cellOf(')')) {
            code = NRPRN;
        } else if (c == cellOf(',')) {
            code = NCOMMA;
        } else if (c == cellOf(':')) {
            code = NCOLON;
        } else if (c == cellOf('=')) {
            code = NEQUAL;
        } else if (c == cellOf('+')) {
            // A sign is binary only after an operand code or a right parenthesis. The first token
            // sees prev as 0, so a leading sign is unary.
            code = isOperand(prev) || prev == NRPRN ? NPLUS : NUPLUS;
        } else if (c == cellOf('-')) {
            code = isOperand(prev) || prev == NRPRN ? NMINUS : NUMNUS;
        } else if (c == cellOf('*')) {
            code = NTIMES;
            if (k + 1 <= nt && STMT.TXT[k + 1] == cellOf('*')) {
                code = NEXPON;
                ++k;
            }
        } else if (c == cellOf('/')) {
            code = NDIVID;
        }
        // An unrecognised cell is stored too, with code 0 and value 0, so 1.5 gives a constant, a
        // 0 token and another constant.
        TKT.TKN[TKT.MT] = code;
        TKT.TKP[TKT.MT] = value;
        ++TKT.MT;
        ++k;
    }
    // An empty statement still gets this entry, with MT at 1.
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
    TKT.LXSTOP = k;
}

}  // namespace zolt
