#include "scalarise/as8xsx.h"

#include <algorithm>
#include <array>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/forall.h"
#include "scalarise/ascf8x.h"
#include "scalarise/aschar.h"
#include "scalarise/aschar.h"
#include "scalarise/asiols.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"

namespace zolt {

namespace {

constexpr int WORK = 2500;
constexpr int MSG_FORALL_SYNTAX = 475;

int et[WORK + 2], ep[WORK + 2];

// What the shape walk made of one expression.
struct Shape {
    int entry = 0;
    bool failed = false;   // an error was reported
    bool unknown = false;  // the walk could not finish without an error
    int n = 0;             // tokens in et/ep
};

Shape shapeOf(int* tok, int* pnt, int n) {
    Shape s;
    s.n = n;
    if (n < 1) return s;
    const int errors = ASW.SERRORS;
    int status = 0;
    ASCF8X(tok, pnt, n, 0, s.entry, status);
    s.failed = status == SHAPE_ERROR || status == SHAPE_FAILED || ASW.SERRORS != errors;
    s.unknown = !s.failed && ASW.STOPPED;
    return s;
}

Shape shapeOfExpression(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > WORK) return Shape{};
    int n = 0;
    EXPOUT(id, et, ep, n);
    return shapeOf(et, ep, n);
}

Shape shapeOfSotb(int id) {
    int n = 0;
    SOTGET(id, et, ep, n);
    if (n < 1) return Shape{};
    et[n + 1] = NEOL;
    ep[n + 1] = 0;
    return shapeOf(et, ep, n);
}

bool runTimeShape(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    return len > 0 && ASCHKA(len, EXPTAB.TOK + start, EXPTAB.PNT + start);
}

// The right side names a structure whose component chain ends in a scalar.
bool scalarComponent(int e, int right) {
    if (!bitOn(XIL.BITS2[e], BITS2_STRUCT_RIGHT)) return false;
    int start = 0, len = 0;
    EXPGET(right, start, len);
    if (len < 1 || EXPTAB.TOK[start] != NIDENT) return false;
    int s = EXPTAB.PNT[start];
    for (int guard = 0; s >= 1 && s <= SYM_LAST && guard < 100; ++guard) {
        if (SYM.Kd[s] == KSCA) return true;
        if (SYM.Strcr[s] < 1) return false;
        s = SYM.Strcu[s];
    }
    return false;
}

bool integerType(int type) {
    return type == TINT || type == TBYTE || type == TINT2 || type == TINT1 || type == TINT8;
}

// The statement is at entry e; its line is made current for the message.
void error(int e, int record, bool& failed) {
    int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(e, op, p1, p2, p3, cd, nxt);
    asMessage(MSG_S, record, 0);
    failed = true;
}

void warning(int e, int record) {
    int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(e, op, p1, p2, p3, cd, nxt);
    asMessage(MSG_W, record, 0);
}

struct CheckState {
    bool masked = false;
    int forall = 0;
};

void whereTest(int e, int left, const CheckState& cs, bool& failed) {
    if (!cs.masked || shapeRank(SHAPE_WHERE) == 0) return;
    int c = 0;
    ASSHCP(left, SHAPE_WHERE, c);
    if (c == SHAPES_DIFFER) error(e, 5, failed);
    else if (c == SHAPES_MAY_DIFFER) warning(e, 6);
}

void assignment(int e, int p1, int p2, const CheckState& cs, bool& failed) {
    const Shape l = shapeOfExpression(p1);
    if (l.failed) {
        failed = true;
        return;
    }
    const Shape r = shapeOfExpression(p2);
    if (r.failed) {
        failed = true;
        return;
    }
    if (l.unknown || r.unknown) return;
    if (r.entry == 0 || scalarComponent(e, p2)) {
        if (cs.masked && l.entry == 0) {
            error(e, 5, failed);
            return;
        }
        whereTest(e, l.entry, cs, failed);
        return;
    }
    int c = 0;
    ASSHCP(l.entry, r.entry, c);
    if (c == SHAPES_DIFFER) {
        error(e, 15, failed);
        return;
    }
    if (c == SHAPES_MAY_DIFFER && !runTimeShape(p1) && !runTimeShape(p2)) warning(e, 8);
    whereTest(e, l.entry, cs, failed);
}

void scalarCondition(int e, int p1, bool& failed) {
    if (p1 == 0 || characterOperand(p1)) return;
    const Shape s = shapeOfExpression(p1);
    if (s.failed) {
        failed = true;
        return;
    }
    if (!s.unknown && shapeRank(s.entry) > 0) error(e, 4, failed);
}

void doParameters(int e, int loop, bool& failed) {
    if (!doSlot(loop)) return;
    for (const int col : {STR, END, INC}) {
        const int id = DO(col, loop);
        if (id < 1) continue;
        const Shape s = shapeOfSotb(id);
        if (s.failed) {
            failed = true;
            return;
        }
        if (!s.unknown && shapeRank(s.entry) > 0) {
            error(e, 55, failed);
            return;
        }
        SHP.count = SHAPE_KEPT;
    }
}

void listItems(int id, bool& failed) {
    static int tok[WORK + 2], pnt[WORK + 2];
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > WORK) return;
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    int position = 0, end = 0, array = 0;
    for (int guard = 0; guard <= WORK; ++guard) {
        ASIOLS(tok, pnt, n, position, end, array);
        if (position < 0) return;
        int m = 0;
        for (int k = position; k <= end; ++k, ++m) {
            et[m + 1] = tok[k];
            ep[m + 1] = pnt[k];
        }
        et[m + 1] = NEOL;
        ep[m + 1] = 0;
        if (shapeOf(et, ep, m).failed) {
            failed = true;
            return;
        }
    }
}

bool oneTrue(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    return id == EXPTRUE ||
           (len == 1 && EXPTAB.TOK[start] == NCONST && EXPTAB.PNT[start] == CT_TRUE);
}

}  // namespace

int AS4PURE(int E, int N, const int* TOK, const int* PNT) {
    Trace trace{"AS4PURE"};
    int result = 0;
    if (xilSlot(E)) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(E, op, p1, p2, p3, cd, nxt);
    }
    for (int k = 1; k <= N; ++k) {
        const int f = PNT[k];
        if (TOK[k] != TK_FUNCREF || f < 1 || f > SYM_LAST) continue;
        if (!symBit(4, f, BS4PURE)) {
            if (!OPT.VENDOREXT) {
                asMessage(MSG_S, 104, f);
                result = -1;
                continue;
            }
            asMessage(MSG_W, 105, f);
            setSymBit(4, f, BS4PURE);
        }
        SYM.St[f] = 9;
    }
    return result;
}

int ASFASX(int F) {
    Trace trace{"ASFASX"};
    int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(F, op, p1, p2, p3, cd, nxt);
    // P1 is the slot before the statement's first index.
    const int first = p1 + 1, last = p1 + p2;
    if (p1 < 0 || p2 < 1 || last > F4LSTK.count) {
        asMesout(MSG_S, MSG_FORALL_SYNTAX, " ", 0);
        return -1;
    }
    for (int i = first; i <= last; ++i) {
        const int s = F4LSTK.index[i];
        if (s < 1 || s > SYM_LAST || !integerType(SYM.Ty[s])) {
            asMessage(MSG_S, 102, 0);
            return -1;
        }
    }
    static int tok[WORK + 2], pnt[WORK + 2];
    const auto parts = [&](int i) { return std::array<int, 3>{F4LSTK.lower[i], F4LSTK.upper[i], F4LSTK.stride[i]}; };
    for (int i = first; i <= last; ++i) {
        for (const int id : parts(i)) {
            int n = 0;
            SOTGET(id, tok, pnt, n);
            if (n > 0 && !integerType(TYPEXP(n, tok, pnt))) {
                asMessage(MSG_S, 103, 0);
                return -1;
            }
        }
    }
    for (int i = first; i <= last; ++i) {
        for (const int id : parts(i)) {
            int n = 0;
            SOTGET(id, tok, pnt, n);
            for (int k = 1; k <= n; ++k) {
                if (tok[k] != NIDENT) continue;
                for (int j = first; j <= last; ++j) {
                    if (pnt[k] == F4LSTK.index[j]) {
                        asMessage(MSG_S, 102, 0);
                        return -1;
                    }
                }
            }
        }
    }
    if (bitOn(XIL.BITS2[F], BITS2_ARRAY_SYNTAX)) {
        for (int i = first; i <= last; ++i) {
            for (const int id : parts(i)) {
                const Shape s = shapeOfSotb(id);
                SHP.count = SHAPE_KEPT;
                if (s.failed || (!s.unknown && shapeRank(s.entry) > 0)) {
                    XILGET(F, op, p1, p2, p3, cd, nxt);
                    if (!s.failed) asMesout(MSG_S, MSG_FORALL_SYNTAX, " ", 0);
                    return -1;
                }
            }
        }
    }
    for (int i = first; i <= last; ++i) {
        int n = 0, value = 1;
        SOTGET(F4LSTK.stride[i], tok, pnt, n);
        if (UTISIC(n, tok, pnt, value) && value == 0) {
            asMesout(MSG_S, MSG_FORALL_SYNTAX, " ", 0);
            return -1;
        }
    }
    // PURE check of the FORALL's own statements.
    int result = 0;
    const auto pure = [&](int e, int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        if (len < 1) return;
        if (AS4PURE(e, len, EXPTAB.TOK + start, EXPTAB.PNT + start) == -1) result = -1;
    };
    int depth = 0;
    for (int e = F, steps = 0; xilSlot(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int o = XIL.OPR[e];
        if (o == XENDTK) break;
        if (o == XFORAL) {
            ++depth;
            if (depth == 1 && e == F) {
                for (int i = first; i <= last; ++i) {
                    for (const int id : parts(i)) {
                        int n = 0;
                        SOTGET(id, tok, pnt, n);
                        if (n > 0 && AS4PURE(e, n, tok, pnt) == -1) result = -1;
                    }
                }
                if (XIL.P3[e] > 0) pure(e, XIL.P3[e]);
            }
            continue;
        }
        if (o == XE4ALL) {
            if (--depth == 0) break;
            continue;
        }
        if (depth != 1) continue;
        if (o == XASSGN || o == XVASGN) {
            pure(e, XIL.P1[e]);
            pure(e, XIL.P2[e]);
        } else if (o == XWHERE) {
            pure(e, XIL.P1[e]);
        }
    }
    return result;
}

void AS8XSX(int& MAXRANK, bool& CHECKERROR, int& FIRSTLEVEL) {
    Trace trace{"AS8XSX"};
    MAXRANK = 0;
    CHECKERROR = false;
    FIRSTLEVEL = AS_NO_LEVEL;
    CheckState cs;
    int level = 0;
    for (int k = 1; k <= SHAPE_KEPT; ++k) SHP.SHRANK[k] = 0;
    SHP.count = SHAPE_KEPT;
    for (int e = 1, steps = 0; xilSlot(e) && steps <= XILT_MAX && !RUN.ABANDON; ++steps) {
        for (int k = 1; k <= SHP.count; ++k) MAXRANK = std::max(MAXRANK, SHP.SHRANK[k]);
        SHP.count = SHAPE_KEPT;
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        if (op == XENDTK || op == 0) break;
        if (op == XPROCD) level = p3;
        const bool examined = op == XFORAL || op == XE4ALL || cs.masked || bitOn(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
        if (!examined) {
            e = nxt;
            continue;
        }
        if (cs.masked) setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
        FIRSTLEVEL = std::min(FIRSTLEVEL, level);
        int next = nxt;
        bool failed = false;
        const auto restricted = [&] {
            if (cs.masked) {
                error(e, 1, failed);
                return true;
            }
            if (cs.forall > 0) {
                error(e, 101, failed);
                return true;
            }
            return false;
        };
        switch (op) {
            case XASSGN: case XVASGN: {
                int after = 0;
                if (!cs.masked && ASCHAR(e, after, 1)) {
                    next = after;
                    break;
                }
                XILGET(e, op, p1, p2, p3, cd, nxt);
                assignment(e, p1, p2, cs, failed);
                break;
            }
            case XWHERE: {
                int after = 0;
                if (ASCHAR(e, after, 1)) {
                    next = after;
                    break;
                }
                XILGET(e, op, p1, p2, p3, cd, nxt);
                if (cs.masked) {
                    error(e, 3, failed);
                    break;
                }
                cs.masked = true;
                const Shape s = shapeOfExpression(p1);
                ASCOPY(s.entry, SHAPE_WHERE);
                if (s.failed) failed = true;
                else if (!s.unknown && s.entry == 0) error(e, 48, failed);
                break;
            }
            case XENDWH:
                if (!cs.masked) error(e, 2, failed);
                cs.masked = false;
                break;
            case XOTHRW:
                if (!cs.masked) error(e, 2, failed);
                break;
            case XSLCT: case XRETRN: case XIFGO: case XTHEN: case XELSIF:
                if (!restricted()) scalarCondition(e, p1, failed);
                break;
            case XENDDO: case XCALL: case XDO: case XGOTO: case XELSE: case XENDIF:
                if (cs.masked && !(op == XCALL && p1 >= 1 && p1 <= SYM_LAST && symBit(3, p1, BS3ARRAY))) {
                    error(e, 1, failed);
                } else if (cs.forall > 0) {
                    error(e, 101, failed);
                } else if (op == XDO) {
                    doParameters(e, p1, failed);
                }
                break;
            case XALLC2: case XDECOD: case XENCOD: case XACCPT: case XTYPEX: case XPRINT: case XREAD: case XWRITE:
                if (!restricted()) listItems(op == XALLC2 || op == XDECOD || op == XENCOD ? p2 : p3, failed);
                break;
            case XFORAL:
                ++cs.forall;
                if (cs.masked) {
                    error(e, 1, failed);
                } else if (ASFASX(e) == -1) {
                    failed = true;
                } else if (p3 > 0 && oneTrue(p3)) {
                    XILMOD(e, op, p1, p2, 0, cd);
                }
                break;
            case XE4ALL:
                --cs.forall;
                break;
            case XBGNTR: case XENDTR:
                break;
            default:
                if (cs.masked) error(e, 1, failed);
                else if (cs.forall > 0 && op != XPASGN) error(e, 101, failed);
                break;
        }
        if (failed) {
            CHECKERROR = true;
            RUN.GIVEUP = false;
        }
        e = next;
    }
    if (cs.masked) {
        asMessage(MSG_S, 2, 0);
        CHECKERROR = true;
    }
    if (cs.forall != 0) {
        asMessage(MSG_S, 100, 0);
        CHECKERROR = true;
    }
    if (ASW.MATMUL) MAXRANK = std::max(MAXRANK, 3);
}

}  // namespace zolt
