#include "scalarise/transfer.h"

#include <algorithm>
#include <string>

#include "core/bits.h"
#include "core/constconv.h"
#include "core/ctab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/intrcall.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "parser/stmtexpr.h"
#include "source/outfiles.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int TRANSFER_SLOTS = 11;
constexpr std::string_view COPIER = "TRANSFER_F90";

void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2TRFR", -1);
}

// The element length of MOLD in bytes: true with VALUE for a constant,
// false with the length expression in LEN (its statement-function entry,
// negated). False with LEN 0 when it cannot be told.
bool elementLength(int mold, int type, int& value, int& len) {
    value = 0;
    len = 0;
    if (type != TCHAR && type != TNCHAR) {
        value = std::max(1, typeBytes(type));
        return true;
    }
    if (!isTreeNode(mold) || !isTreeLeaf(mold)) return false;
    const int p = TREE.LEFT[mold];
    if (TREE.VARIETY[mold] == NCONST) {
        value = CHARCNT(p);
        return value > 0;
    }
    if (TREE.VARIETY[mold] != NIDENT || p < 1 || p > SYM_LAST) return false;
    const int d = SYM.Dlen[p];
    if (d > 0 && ctIsInt(d) && ctValue(d) > 0) {
        value = ctValue(d);
        return true;
    }
    if (d < 0) len = d;
    return false;
}

// The byte copier itself, written at the end of the output file so that
// every translation that calls it links: CHARACTER*1 dummies take the
// bytes of whatever is passed.
void addCopierRoutine() {
    if (!OUTF.TRAILER.empty()) return;
    const std::string note = OPT.FREEOUT ? "!" : "C";
    OUTF.TRAILER = {
        "      SUBROUTINE " + std::string(COPIER) + "(SOURCE, DEST, NBYTES)",
        note + "     Copies NBYTES bytes of SOURCE into DEST.",
        "      INTEGER NBYTES, I",
        "      CHARACTER*1 SOURCE(*), DEST(*)",
        "      DO 10 I = 1, NBYTES",
        "         DEST(I) = SOURCE(I)",
        "   10 CONTINUE",
        "      END",
    };
}

int copierSymbol() {
    const int s = LKUPNM(COPIER, static_cast<int>(COPIER.size()), LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
    if (s < 1 || s > SYM_LAST) return 0;
    if (SYM.Kd[s] == 0) SYM.Kd[s] = KSUB;
    setSymBit(1, s, BS1NOSPC);
    setSymBit(4, s, BS4ZLTID);
    return s;
}

}  // namespace

void AST2TRFR(int H, int S, int LEFT, int, int& RESULT, int& FOLLOWUP) {
    Trace trace{"AST2TRFR"};
    RESULT = 0;
    const int call = ASW.PTR2SC, root = ASX.ROOT;
    if (!isTreeNode(call)) return failed();
    int slots[TRANSFER_SLOTS + 1] = {}, n = 0, err = 0;
    FXKYWD(call, n, slots, err);
    const int source = n >= 1 ? argumentValue(slots[1]) : 0, mold = n >= 2 ? argumentValue(slots[2]) : 0;
    if (err != 0 || !isTreeNode(source) || !isTreeNode(mold)) return failed();
    static TokenString SRC, dest, list, x;
    if (!SRC.fromTree(source)) return workStringFull("AST2TRFR");
    int type = 0, array = 0;
    TREETV(mold, type, array);
    // A derived-type operand has no byte count here.
    int stype = 0;
    TREETV(source, stype, array);
    if (type == TDERIV || stype == TDERIV) return cannotSize();
    if (type < 1) return failed();
    int L = 0, Llen = 0;
    const bool constantLength = elementLength(mold, type, L, Llen);
    if (!constantLength && Llen == 0) return cannotSize();
    const int R = shapeRank(H);
    const int extent = R == 1 ? SHP.SHXTNT[H][1] : 0;
    int count = 0;
    if (R == 1) {
        int m = 0;
        SOTGET(extent, x.tok, x.pnt, m);
        if (m != 1 || x.tok[1] != NCONST || !UTISIC(1, x.tok, x.pnt, count) || count < 0) return cannotSize();
    } else if (R != 0) {
        return failed();
    }

    // Into the left side when it is a variable of MOLD's type, not among
    // SOURCE's operands, and shaped like the result; a character left side
    // would not be blank-padded.
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && type != TCHAR &&
                  type != TNCHAR && dest.load(LEFT) && dest.tok[1] == NIDENT && dest.pnt[1] >= 1 &&
                  dest.pnt[1] <= SYM_LAST && SYM.Ty[dest.pnt[1]] == type && !SRC.names(dest.pnt[1]);
    if (direct) {
        const int HL = shapeOfString(dest);
        direct = HL >= 0 && shapeRank(HL) == R;
        if (direct && R == 1) {
            int v = 0, m = 0;
            SOTGET(SHP.SHXTNT[HL][1], x.tok, x.pnt, m);
            direct = m == 1 && x.tok[1] == NCONST && UTISIC(1, x.tok, x.pnt, v) && v == count;
        }
        if (direct && !dest.load(LEFT)) return failed();
    }
    if (direct) {
        RESULT = AS_IN_PLACE;
    } else {
        RUN.GIVEUP = false;
        const int T = GETNID(-type);
        if (T < 1) return failed();
        if (type == TCHAR || type == TNCHAR) SYM.Dlen[T] = constantLength ? ECINT(L) : Llen;
        int node = 0;
        if (R == 1) {
            int pdim[SHAPE_RANK_MAX + 1] = {}, ext[SHAPE_RANK_MAX + 1] = {};
            pdim[1] = count < 1 ? CT_INT_ONE : ECINT(count);
            ext[1] = extent;
            if (!declareArray(T, 1, pdim)) return failed();
            node = ASBDTR(T, 1, ext);
        } else {
            node = newLeaf(NIDENT, T);
        }
        if (!isTreeNode(node)) return failed();
        RESULT = replaceCall(call, node);
        if (RESULT == 0) return failed();
        // The whole temporary is passed: its section would be array syntax
        // that Fortran 77 cannot pass.
        dest.n = 0;
        dest.put(NIDENT, T);
    }

    // SOURCE, destination, byte count.
    x.n = 0;
    if (constantLength) {
        x.put(NCONST, ECINT(L));
    } else {
        int m = 0;
        SFTGET(-Llen, x.tok, x.pnt, m);
        x.n = m;
        if (m < 1) return cannotSize();
    }
    if (R == 1 && (!x.put(NCONST, ECINT(count)) || !x.put(NTIMES, 0))) return workStringFull("AST2TRFR");
    int len = x.n;
    x.end();
    if (len > 1) {
        const int nodes = TREE.NODCNT, treeRoot = TREE.ROOT;
        EXPCLN(x.tok, x.pnt, len, nodes);
        TREE.NODCNT = nodes;
        TREE.ROOT = treeRoot;
        x.n = len;
    }
    list.n = 0;
    if (!list.append(SRC) || !list.put(NCOMMA, 0) || !list.append(dest) || !list.put(NCOMMA, 0) || !list.append(x))
        return workStringFull("AST2TRFR");
    const int args = list.store(), routine = copierSymbol();
    if (args == 0 || routine == 0) return failed();
    addCopierRoutine();
    const int e = genBefore(S, XCALL, routine, args);
    if (e == 0) return failed();
    // Marked only when an argument is array syntax, so that a call of
    // plain operands needs no further scalarisation.
    if (ASANYS(list.tok, list.pnt, list.n)) setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
    FOLLOWUP = e;
    ASW.PTR2SC = call;
    ASX.ROOT = root;
}

}  // namespace zolt
