/*
 * Places a label in the label field and writes a FORMAT entry, whose label goes through TDYLRN
 * first.
 */
#include "writer/labels.h"

#include "core/cells.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "writer/fmtwriter.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

void TDYLAB(int label) {
    Trace trace{"TDYLAB"};
    TDYI2C(label);
    const int n = TDYBUF.NUMLEN;
    const int c = OPT.LABELS;
    // Side 1 starts the label at column c, moved left if it would pass column 5: three digits at 4
    // start at 3. Otherwise c is the last digit's column.
    int first = 1;  // column of the first digit
    if (OPT.LABELS_SIDE == 1)
        first = n + c <= 6 ? c : 6 - n;
    else
        first = n <= c ? c - n + 1 : 1;
    if (first < 1) first = 1;
    for (int k = 0; k < n && first + k <= TDY_LABEL; ++k) TDYBUF.LBLFLD[first + k - 1] = TDYBUF.NUMTXT[k];
    for (int col = first + n; col <= TDY_LABEL; ++col) TDYBUF.LBLFLD[col - 1] = ' ';
}

void OUTFMT(int entry) {
    Trace trace{"OUTFMT"};
    if (!xilSlot(entry)) return;
    if (XIL.P2[entry] > 0) TDYLAB(TDYLRN(XIL.P2[entry]));
    WFTDYF(XIL.P3[entry]);
}

}  // namespace zolt
