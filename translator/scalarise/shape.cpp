/*
 * Holds the shape table and the scalariser's shared words, resets them, and issues its messages.
 * Entries are numbered from 1, and entry 0 stands for no shape. An entry's extents count only up
 * to its rank; values beyond it may be left over from earlier use.
 */
#include "scalarise/shape.h"

#include "core/msg.h"
#include "core/xil.h"
#include "parser/entryline.h"
#include "core/ctab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "scalarise/extcopy.h"
#include "scalarise/nest.h"
#include "scalarise/xframe.h"

namespace zolt {

ShapeTable SHP;
AsWords ASW;

void resetShapeWords() {
    // The blank table is about 61 KB with four-byte ints, so it is static and not built on the
    // stack.
    static const ShapeTable freshTable{};
    SHP = freshTable;
    ASW = AsWords{};
    resetExtentCopies();
    resetNestWords();
}

void shapeUnitStart() {
    // Setting the count back is enough, since newShapeEntry clears the rank of each entry it hands
    // out again.
    SHP.count = 0;
    for (int r = 1; r <= AS_INDEX_MAX; ++r) ASW.J[r] = 0;
    ASW.INDEXCOUNT = 0;
    ASW.OPEN = false;
    resetExpandWords();
    resetExtentCopies();
    resetNestWords();
}

bool shapeEntry(int e, int& rank, int (&extents)[7]) {
    if (e < 1 || e > SHP.count || e > SHAPE_MAX) return false;
    rank = SHP.SHRANK[e];
    for (int d = 1; d <= SHAPE_RANK_MAX; ++d) extents[d - 1] = SHP.SHXTNT[e][d];
    return true;
}

int newShapeEntry() {
    if (SHP.count >= SHAPE_MAX) {
        MESOUT(MSG_F, 41, "SHAPE-OVRFL", -1);
        return 0;
    }
    const int e = ++SHP.count;
    SHP.SHRANK[e] = 0;
    return e;
}

void ASCOPY(int FROM, int TO) {
    if (TO < 1 || TO > SHAPE_MAX) return;
    // An invalid source, 0 included, becomes rank 0, so copying no shape clears the target.
    if (FROM < 1 || FROM > SHAPE_MAX) {
        SHP.SHRANK[TO] = 0;
        return;
    }
    const int r = SHP.SHRANK[FROM];
    SHP.SHRANK[TO] = r;
    for (int d = 1; d <= r && d <= SHAPE_RANK_MAX; ++d) SHP.SHXTNT[TO][d] = SHP.SHXTNT[FROM][d];
}

namespace {

int constantExtent(int position) {
    // Token strings count from 1, so slot 0 is a filler.
    int tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, position, 0};
    int n = 1;
    return ESOTEXT(n, tok, pnt);
}

}  // namespace

int unknownExtent() { return constantExtent(CT_INT_MINUS_ONE); }
int zeroExtent() { return constantExtent(CT_INT_ZERO); }

void asMessage(int type, int record, int value) {
    if (type == MSG_S) ++ASW.SERRORS;
    AtEntryLine at(XIL.XILCUR);
    MESONE(type, asmsgRecord(record), " ", value, 0, 0);
}

void asMesout(int type, int number, std::string_view insert, int value) {
    if (type == MSG_S) ++ASW.SERRORS;
    AtEntryLine at(XIL.XILCUR);
    MESOUT(type, number, insert, value);
}

bool isIndexVariable(int sym) {
    if (sym < 1) return false;
    for (int r = 1; r <= AS_INDEX_MAX; ++r)
        if (ASW.J[r] == sym) return true;
    return false;
}

}  // namespace zolt
