/*
 * Turns a stored control list into the parenthesised text of an I/O statement. TDYKYO unpacks the
 * list into parallel arrays of item codes and values, and the code decides how the value is read:
 * as a label, a symbol, an expression id or an asterisk.
 */
#include "writer/iowriter.h"

#include <cstdint>
#include <string>

#include "core/cells.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/exptab.h"
#include "parser/ioctl.h"
#include "writer/exprwriter.h"
#include "writer/labelmap.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

// Expression id as Fortran text.
void writeExpression(int id) {
    if (tdyExprInPlace(id)) return;
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    TDYSCR(tok, pnt, n);
}

void writeLabel(int label) {
    // TDYI2C leaves the digits where numText picks them up, so the two calls must stay together in
    // this order.
    TDYI2C(TDYLRN(label));
    tdyToken(numText());
}

}  // namespace

void TDYKYO(int list) {
    Trace trace{"TDYKYO"};
    std::int32_t code[IOCTL_ITEMS + 2], value[IOCTL_ITEMS + 2];
    int n = 0;
    EXPOUT(list, code, value, n);
    tdyToken(OPT.SPACEPARENS ? " ( " : "(");
    const bool lower = TDYBUF.KWCASE == 2;
    for (int i = 1; i <= n; ++i) {
        const int c = code[i], v = value[i];
        if (c != 0) {
            // k treats a positional unit or format like its keyword form when the value is
            // written, while c remembers how it was given. Without UNITFMT a positional item
            // therefore gets no "UNIT=" or "FMT=".
            const int k = c == IO_POSUNIT ? IO_UNIT : c == IO_POSFMT ? IO_FMT : c;
            if (OPT.UNITFMT || (c != IO_POSUNIT && c != IO_POSFMT)) {
                std::string keyword(ioKeyword(k, lower));
                keyword += OPT.SPACEKEYEQ && OPT.CASESET ? " = " : "=";
                tdyToken(keyword);
            }
            if (k == IO_ERR || k == IO_END || k == IO_EOR) {
                // A branch to a loop's end may carry an invented label.
                if (v < 0 && !inventedLabel(v)) {
                    TDYANM(-v);
                    tdyToken({TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)});
                } else {
                    writeLabel(v);
                }
            } else if (k == IO_FMT) {
                // The sign selects the kind of format: 0 is list-directed, 100 is label 100 before
                // renumbering, and -57 is expression 57.
                if (v == 0)
                    tdyToken("*");
                else if (v > 0)
                    writeLabel(v);
                else
                    writeExpression(-v);
            } else if (v == 0 && (k == IO_UNIT || k >= 23)) {
                tdyToken("*");
            } else {
                writeExpression(v);
            }
        }
        if (i < n) tdyFormed(OPT.ARGCOMMA ? ", " : ",");
    }
    tdyFormed(OPT.SPACEPARENS ? " ) " : ")");
}

}  // namespace zolt
