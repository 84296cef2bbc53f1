#include "vector/vecexp.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/ixtab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/routines.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/dimvalue.h"
#include "expr/cleanresults.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "loops/arref.h"
#include "loops/depstr.h"
#include "loops/scaldep.h"
#include "core/order.h"
#include "core/packedslots.h"
#include "loops/condlink.h"
#include "core/repltk.h"
#include "vector/sections.h"
#include "vector/subscr.h"
#include "core/vecwords.h"

namespace zolt {

VectorExprWork VXW;

namespace {

constexpr int SFN_STACK = 227;  // nested statement-function references
constexpr int F90_PROC_FIRST = 1701, F90_PROC_LAST = 1899;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool symOk(int s) { return s >= 1 && s <= SYM_LAST; }

int level() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

bool isIteration(int tok, int pnt) { return tok == NIDENT && pnt == 1; }

// A symbol or constant GETTYP reads without a word.
inline bool typedInPlace(int tok, int pnt) {
    return (tok == NIDENT && pnt >= 1 && pnt <= SYM_MAX) || (tok == NCONST && pnt >= 1 && pnt <= CTAB_MAX);
}

bool fortran90Input() { return OPT.NEWNEWMODE || OPT.NEWOLDMODE; }

[[gnu::noinline, gnu::cold]] bool workStringFull() {
    MESOUT(MSG_T, 38, "VECEXP", -1);
    return false;
}

inline bool emit(int tok, int pnt) {
    if (RPNBUF.RT >= RPN_MAX) return workStringFull();
    ++RPNBUF.RT;
    RPNBUF.RPN[RPNBUF.RT] = tok;
    RPNBUF.RPP[RPNBUF.RT] = pnt;
    return true;
}

void raise(int cls) { VXW.cls[VXW.depth] = std::max(VXW.cls[VXW.depth], cls); }

// A constant extent of an array dimension: its value, or -1.
int constantExtent(int array, int d) {
    const int w = symOk(array) ? SYM.Ptkd[array] : 0;
    if (w < 1 || w + d > ADTAB_MAX || d < 1 || d > NDIM(w)) return -1;
    const int pos = dimensionConstant(ADTAB.PDIM[w + d]);
    return pos >= 1 ? ctValue(pos) : -1;
}

int rankOf(int array) {
    const int w = symOk(array) ? SYM.Ptkd[array] : 0;
    return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
}

// The vector length when it is one integer constant, else -1.
int constantLength() {
    if (VCW.VLEN != 1 || VCW.VTOK[1] != NCONST || !ctIsInt(VCW.VPNT[1])) return -1;
    return ctValue(VCW.VPNT[1]);
}

bool sizedHere(int array) { return !symBit(3, array, BS3DUMAR) && SYM.St[array] != 4; }

bool isConstOneString(int id) { return id == 1; }

// The operands a subscript string leaves when built: the count when every
// token is an operand or an operator of fixed arity (0 when an operator
// lacks operands), -1 when some token's count is not known here.
int operandsLeft(const DepStr& s) {
    int depth = 0;
    for (int k = 1; k <= s.n; ++k) {
        const int t = s.tok[at(k)];
        if (t == NEOL) break;
        if (t == TK_IGNORE || t == TK_KEEPPAREN) continue;
        if (isOperandToken(t) || isLoopIndexToken(t)) {
            ++depth;
            continue;
        }
        if (t < NPLUS || t > NNEQV) return -1;
        const int arity = tokenArity(t);
        if (arity < 1) return -1;
        if (depth < arity) return 0;
        depth -= arity - 1;
    }
    return depth;
}

// A subscript that cannot make one tree: the loop cannot be analysed.
bool malformed(const DepStr& s) {
    const int n = operandsLeft(s);
    return n != 1 && n != -1;
}

void dropEntry(int e) {
    if (e == ARTB.count) --ARTB.count;
    VCW.FAILED = true;
}

// Opens a level for the reference whose name is the last token written.
bool openLevel() {
    if (VXW.depth >= VEX_LEVELS) {
        MESOUT(MSG_T, 38, "VECEXP", -1);
        return false;
    }
    vexOpenLevel();
    const int lv = VXW.depth;
    VXW.cls[lv] = 1;
    VXW.nargs[lv] = 1;
    VXW.name[lv] = RPNBUF.RT;
    VXW.start[lv][1] = RPNBUF.RT + 1;
    return true;
}

void closeLevel(int cls) {
    --VXW.depth;
    if (VXW.depth >= 1) raise(cls);
}

// An element reference of invariant subscripts through the array table.
int element(int array, const DepStr* subs, int nsub) {
    ElementRef ref;
    ref.array = array;
    ref.nsub = std::clamp(nsub, 1, ARTB_DIMS);
    for (int d = 1; d <= ref.nsub; ++d) ref.subs[d] = subs[d];
    ref.store = VXW.wholeLeft;
    ref.wholeNest = VCW.WHLNST;
    ref.confMode = VCW.CONFMODE;
    ref.enclosing = VXW.depth >= 2 ? VXW.cls[VXW.depth - 1] : 1;
    ARRCNS(ref);
    RPNBUF.RPN[VXW.name[VXW.depth]] = ref.tok;
    RPNBUF.RPP[VXW.name[VXW.depth]] = ref.pnt;
    RPNBUF.RT = VXW.name[VXW.depth];
    if (VXW.depth >= 2) VXW.cls[VXW.depth - 1] = std::max(VXW.cls[VXW.depth - 1], ref.enclosing);
    return std::max(ref.status, 1);
}

// The tokens of a dimension reference (a CTAB position or a negated SFTB one).
DepStr boundTokens(int ref) {
    DepStr s;
    if (ref > 0) {
        s.n = 1;
        s.tok[1] = NCONST;
        s.pnt[1] = ref;
    } else if (ref < 0) {
        std::vector<int> tok(SFTB_MAX + 2), pnt(SFTB_MAX + 2);
        int n = 0;
        SFTGET(-ref, tok.data(), pnt.data(), n);
        s = depFromTokens(tok.data(), pnt.data(), n);
    }
    return s;
}

// The whole array as an element reference at its lower bounds.
int wholeArray(int array) {
    const int rank = std::clamp(rankOf(array), 1, ARTB_DIMS);
    const int w = SYM.Ptkd[array];
    DepStr subs[ARTB_DIMS + 1];
    for (int d = 1; d <= rank; ++d) {
        subs[d] = w >= 1 && w + d <= ADTAB_MAX ? boundTokens(ADTAB.PSTRT[w + d]) : DepStr{};
        if (subs[d].n < 1) subs[d] = depConst(1);
    }
    if (!openLevel()) return 1;
    const int cls = element(array, subs, rank);
    --VXW.depth;
    return cls;
}

// The references at the top of the work string, the current level closed.
int reference() {
    const int lv = VXW.depth;
    if (closeVectorReference(lv) == 3) return 3;
    DepStr subs[ARTB_DIMS + 1];
    const int n = std::min(VXW.nargs[lv], ARTB_DIMS);
    for (int d = 1; d <= n; ++d) subs[d] = workSpan(VXW.start[lv][d], VXW.start[lv][d + 1]);
    const int p = VXW.name[lv];
    return element(RPNBUF.RPP[p], subs, n);
}

// The count of the scalar temporary's definitions and uses, and whether
// all lie in one statement.
bool oneStatementTemp(int t) {
    for (int d = 1; d <= DSTB.NUMB && d <= DSTB_MAX; ++d) {
        if (DSTB.BASE[d] != -t) continue;
        const int l = DSTB.LHS[d], r = DSTB.RHS[d];
        return ddlSlot(l) && ddlSlot(r) && DDL.NEXT[l] == 0 && DDL.NEXT[r] == 0 && DDL.POINT[l] == DDL.POINT[r];
    }
    return false;
}

std::string trimmed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Intrinsics of Fortran 77 are held as Fortran 90 ids too; only those new
// in Fortran 90 stop a Fortran 77 loop.
bool alsoFortran77(int id) {
    // The name tables change only their case: an id's answer is found once.
    static signed char known[F90_PROC_LAST - F90_PROC_FIRST + 1] = {};
    signed char* answer = id >= F90_PROC_FIRST && id <= F90_PROC_LAST ? &known[id - F90_PROC_FIRST] : nullptr;
    if (answer != nullptr && *answer != 0) return *answer > 0;
    const std::string name = trimmed(f90Name(id));
    bool found = false;
    for (int p = 1; p <= F77_ROWS && !name.empty() && !found; ++p) found = trimmed(f77Name(p)) == name;
    if (answer != nullptr) *answer = found ? 1 : -1;
    return found;
}

struct PassResult {
    int cls = 1;
    bool second = false;
};

// One pass over tokens 1..n into the work string.
PassResult convert(const int* tok, const int* pnt, int n, bool left, bool secondPass) {
    PassResult r;
    const int L = DOTB.DOCUR;
    RPNBUF.RT = 0;
    VXW.depth = 1;
    VXW.cls[1] = 1;
    VXW.nargs[1] = 1;
    VXW.name[1] = 0;
    VXW.start[1][1] = 1;
    VXW.leftSide = left;
    bool keptParens[VEX_LEVELS + 2] = {};
    for (int k = 1; k <= n && !RUN.GIVEUP; ++k) {
        const int t = tok[at(k)], p = pnt[at(k)];
        // GETTYP is called only for its warning on an operand it cannot type.
        if (!secondPass && isOperandToken(t) && (traceWanted(TraceClass::Ordinary) || !typedInPlace(t, p)))
            GETTYP(t, p);
        if (t == NIDENT && !secondPass) {
            if (isIteration(t, p)) {
                emit(t, p);
                raise(2);
                continue;
            }
            if (!symOk(p)) {
                emit(t, p);
                continue;
            }
            const int kind = SYM.Kd[p];
            if (symBit(1, p, BS1VOLAT)) {
                MESOUT(MSG_T, 192, " ", p);
                break;
            }
            if (SYM.Ty[p] == TUNTYPED && kind != KCPARM && kind != KSUB && kind != KSTMFN && kind != KFUNC) {
                MESOUT(MSG_S, 54, " ", p);
                break;
            }
            if (kind == KPRPSC) {
                emit(NTEMP, -SYM.Ptkd[p]);
                raise(3);
            } else if (kind == KCII && !(left && k == 1)) {
                const int entry = SYM.Ptkd[p];
                // Start and step hold at most EXPCLN_MAX tokens each; IXXPND
                // writes 1..len, all that is read, so the room is kept.
                static std::vector<std::int32_t> xt(2 * EXPCLN_MAX + 8), xp(2 * EXPCLN_MAX + 8);
                int len = 0;
                IXXPND(entry, len, xt.data(), xp.data());
                for (int m = 1; m <= len && !RUN.GIVEUP; ++m) emit(xt[at(m)], xp[at(m)]);
                // A scalar of the program defined from the indices: its
                // value is summed in its own type before the expression
                // around it uses it.
                if (entry > 1 && len >= 3) emit(TK_KEEPPAREN, 0);
                raise(2);
                if (ixSlot(entry) && BITTST(IXTB.IXFLAG[entry], IXF_PAREN)) r.second = true;
            } else if (kind == KCARRY) {
                emit(t, p);
                raise(3);
            } else if (kind == KARRAY && !(k < n && tok[at(k) + 1] == NLPRN)) {
                // An array name without a subscript list: the whole array.
                emit(t, p);
                raise(wholeArray(p));
            } else {
                emit(t, p);
            }
            continue;
        }
        if (t == NLPRN) {
            const bool afterElement = secondPass && RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == NARRCN;
            if (secondPass && (afterElement || RPNBUF.RT < 1 || RPNBUF.RPN[RPNBUF.RT] != NIDENT)) {
                if (VXW.depth >= VEX_LEVELS) {
                    MESOUT(MSG_T, 38, "VECEXP", -1);
                    break;
                }
                emit(t, p);
                vexOpenLevel();
                VXW.cls[VXW.depth] = 3;
                keptParens[at(VXW.depth)] = true;
                continue;
            }
            const int name = RPNBUF.RT;
            if (name < 1 || RPNBUF.RPN[name] != NIDENT || !symOk(RPNBUF.RPP[name]) ||
                SYM.Kd[RPNBUF.RPP[name]] != KARRAY) {
                // Only array references open a level here.
                RUN.GIVEUP = true;
                break;
            }
            if (!openLevel()) break;
            keptParens[at(VXW.depth)] = false;
            continue;
        }
        if (t == NCOMMA) {
            if (VXW.depth <= 1 || keptParens[at(VXW.depth)]) {
                emit(t, p);
                continue;
            }
            const int lv = VXW.depth;
            if (VXW.nargs[lv] >= VEX_ARGS) {
                MESOUT(MSG_T, 38, "VECEXP", -1);
                break;
            }
            VXW.start[lv][++VXW.nargs[lv]] = RPNBUF.RT + 1;
            continue;
        }
        if (t == NRPRN) {
            if (VXW.depth <= 1) {
                emit(t, p);
                continue;
            }
            if (keptParens[at(VXW.depth)]) {
                emit(t, p);
                closeLevel(3);
                continue;
            }
            VXW.wholeLeft = left && VXW.name[VXW.depth] == 1 && k == n;
            const int cls = reference();
            VXW.wholeLeft = false;
            closeLevel(cls);
            continue;
        }
        if (t == NCOLON && VXW.depth > 1 && !keptParens[at(VXW.depth)]) {
            const int name = VXW.name[VXW.depth];
            const int array = name >= 1 ? RPNBUF.RPP[name] : 0;
            if (!symOk(array) || SYM.Ty[array] != TCHAR) {
                RUN.GIVEUP = true;
                break;
            }
            emit(t, p);
            continue;
        }
        if (t == TK_SFREF) {
            if (VXW.cls[VXW.depth] != 1) {
                MESOUT(MSG_T, 25, " ", p);
                break;
            }
            VECSFN(p);
            emit(t, p);
            continue;
        }
        if (t == TK_SUBSTR) {
            MESOUT(MSG_T, 107, " ", 0);
            break;
        }
        if (t == TK_FUNCREF && !secondPass) {
            if (symOk(p) && !symBit(4, p, BS4PURE)) {
                if (symBit(2, p, BS2BADSF)) {
                    MESOUT(MSG_T, 25, " ", p);
                    break;
                }
                if (SYM.St[p] == 9) {
                    raise(3);
                } else if (!left && OPT.SPLIT && level() >= 3) {
                    VXW.split = true;
                    raise(3);
                } else if (OPT.FORALLGEN && (LKUPRT2(p) >= 1) &&
                           BITTST(RTNTAB.RtFlags[LKUPRT2(p)], RTF_FORALL_SAFE)) {
                    VCW.FORALL = true;
                } else {
                    MESOUT(MSG_T, 25, " ", p);
                    break;
                }
            }
            emit(t, p);
            continue;
        }
        if (t >= F90_PROC_FIRST && t <= F90_PROC_LAST && !fortran90Input() && !alsoFortran77(t)) {
            const std::string name = trimmed(f90Name(t));
            MESOUT(MSG_T, 25, name.empty() ? std::string_view{" "} : std::string_view{name}, 0);
            break;
        }
        if (t == NTEMP && !secondPass) {
            if (p < 0) {
                if (-p <= TMPARR_MAX && CFIPOS(TMPTAB.ORDER[-p], L) > 0) raise(3);
                emit(t, p);
            } else if (p > 0 && p <= TMPSCL_MAX && VXW.tempLink[p] < 0) {
                emit(t, VXW.tempLink[p]);
                raise(3);
            } else {
                if (p == 0 || oneStatementTemp(p)) raise(3);
                emit(t, p);
            }
            continue;
        }
        emit(t, p);
    }
    r.cls = VXW.cls[1];
    if (!RUN.GIVEUP && VXW.depth != 1) RUN.GIVEUP = true;
    return r;
}

}  // namespace

void vexStartLoop() {
    // Only the levels and temporaries written since the last start hold
    // anything: the rest is still as a fresh start leaves it.
    const int rows = std::min(VXW.deepest, VEX_LEVELS);
    for (int lv = 0; lv <= rows; ++lv) {
        VXW.cls[lv] = VXW.nargs[lv] = VXW.name[lv] = 0;
        std::fill(std::begin(VXW.start[lv]), std::end(VXW.start[lv]), 0);
    }
    std::fill(VXW.tempLink, VXW.tempLink + std::min(VXW.tempHigh, TMPSCL_MAX) + 1, 0);
    VXW.depth = VXW.deepest = VXW.tempHigh = 0;
    VXW.leftSide = VXW.wholeLeft = VXW.split = VXW.maskedBlock = VXW.inWhere = false;
    VXW.scalarIfDepth = 0;
}

void vexOpenLevel() {
    ++VXW.depth;
    VXW.deepest = std::max(VXW.deepest, VXW.depth);
}

void vexLinkTemp(int t, int a) {
    if (t < 1 || t > TMPSCL_MAX) return;
    VXW.tempLink[t] = a;
    VXW.tempHigh = std::max(VXW.tempHigh, t);
}

void VECEXP(int input, int& output, int& cls, int leftSide) {
    Trace trace{"VECEXP"};
    output = input;
    cls = 1;
    if (input < 1) return;
    VXW.split = false;
    int startPos = 0, len = 0;
    EXPGET(input, startPos, len);
    if (startPos < 1 || len < 1) return;
    if (len > RPN_MAX) {
        MESOUT(MSG_T, 38, "VECEXP", -1);
        return;
    }
    // Only the vectoriser's statement walk calls here, never from within:
    // one room serves every call, read only where written.
    static int tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    const auto load = [&] {
        for (int k = 1; k <= len; ++k) {
            tok[at(k)] = EXPTAB.TOK[startPos + k - 1];
            pnt[at(k)] = EXPTAB.PNT[startPos + k - 1];
        }
        tok[at(len) + 1] = pnt[at(len) + 1] = 0;
    };
    load();
    PassResult r = convert(tok, pnt, len, leftSide == 1, false);
    if (RUN.GIVEUP) return;
    if (VXW.split) VECFSP();
    if (RUN.GIVEUP) return;
    auto store = [&](int n) -> int {
        bool same = RPNBUF.RT == n;
        for (int k = 1; same && k <= n; ++k) same = RPNBUF.RPN[k] == tok[at(k)] && RPNBUF.RPP[k] == pnt[at(k)];
        if (same) return -1;
        RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
        RPNBUF.RPP[RPNBUF.RT + 1] = 0;
        return EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    };
    const int made = store(len);
    if (made > 0) output = made;
    cls = r.cls;
    if (!r.second || made <= 0) return;
    EXPGET(output, startPos, len);
    if (len > RPN_MAX) {
        MESOUT(MSG_T, 38, "VECEXP", -1);
        return;
    }
    load();
    const PassResult again = convert(tok, pnt, len, leftSide == 1, true);
    if (RUN.GIVEUP) return;
    const int second = store(len);
    if (second > 0) output = second;
    cls = std::max(cls, again.cls);
}

namespace {

// Linear forms of subscripts in the loop's iteration, kept while the
// constant table stands: the tree built for a string of constants, loop
// indices, plain variables and arithmetic reads nothing but the string, the
// constants, which keep their places until the table is laid anew (every
// reset lays it anew), and each variable's words (kept beside the tokens).
class LinearMemo {
public:
    static constexpr int TOKENS = CleanResult::TOKENS;
    struct Form {
        int inLen = 0;
        std::int32_t inTok[TOKENS + 1] = {}, inPnt[TOKENS + 1] = {}, inWords[TOKENS + 1] = {};
        int pivotStatus = 0, pivotNode = 0, nodes = 0, form = 0;
        int strLen = 0, offLen = 0;
        std::int32_t strTok[TOKENS + 1] = {}, strPnt[TOKENS + 1] = {};
        std::int32_t offTok[TOKENS + 1] = {}, offPnt[TOKENS + 1] = {};
    };
    // The kept form of the string, or none; the constant table's epoch
    // given is the one it stands in.
    const Form* find(const int* tok, const int* pnt, int n, const std::int32_t* words, unsigned epoch) {
        if (epoch != epoch_) {
            slots_.clear();
            epoch_ = epoch;
        }
        const Form* f = slots_.find(hash(tok, pnt, n, words));
        if (f == nullptr || !sameTokenWords(f->inTok, f->inPnt, f->inWords, f->inLen, tok, pnt, words, n))
            return nullptr;
        return f;
    }
    // Keeps the form just read from the tree (LINF, the pivot words and the
    // node count), when its strings fit.
    void keep(const int* tok, const int* pnt, int n, const std::int32_t* words) {
        if (LINF.STRLEN < 0 || LINF.STRLEN > TOKENS || LINF.OFFLEN < 0 || LINF.OFFLEN > TOKENS) return;
        Form& f = slots_.fill(hash(tok, pnt, n, words));
        f.inLen = n;
        copyTokens(f.inTok, f.inPnt, tok, pnt, n);
        std::copy(words + 1, words + n + 1, f.inWords + 1);
        f.pivotStatus = TREE.PIVSTS;
        f.pivotNode = TREE.PIVNOD;
        f.nodes = TREE.NODCNT;
        f.form = LINF.FORM;
        f.strLen = LINF.STRLEN;
        f.offLen = LINF.OFFLEN;
        copyTokens(f.strTok, f.strPnt, LINF.STRTOK, LINF.STRPNT, f.strLen);
        copyTokens(f.offTok, f.offPnt, LINF.OFFTOK, LINF.OFFPNT, f.offLen);
    }
    // Puts a kept form back where the tree walk leaves it.
    static void restore(const Form& f) {
        TREE.PIVSTS = f.pivotStatus;
        TREE.PIVNOD = f.pivotNode;
        TREE.NODCNT = f.nodes;
        LINF.SHUFFLE = false;
        LINF.FORM = f.form;
        LINF.STRLEN = f.strLen;
        LINF.OFFLEN = f.offLen;
        copyTokens(LINF.STRTOK, LINF.STRPNT, f.strTok, f.strPnt, f.strLen);
        copyTokens(LINF.OFFTOK, LINF.OFFPNT, f.offTok, f.offPnt, f.offLen);
    }

private:
    static unsigned hash(const int* tok, const int* pnt, int n, const std::int32_t* words) {
        return tokenWordsHash(tok, pnt, words, n, 0);
    }
    PackedSlots<Form, 128> slots_;
    unsigned epoch_ = 0;
};

LinearMemo linearMemo;

// The type of a subscript as TYPEXP gives it; one symbol or constant is
// typed in place, without the walk (and its trace line).
int subscriptType(const DepStr& s) {
    if (s.n == 1 && typedInPlace(s.tok[1], s.pnt[1]) && !traceWanted(TraceClass::Ordinary))
        return GETTYP(s.tok[1], s.pnt[1]);
    const auto last = at(s.n);  // TYPEXP reads 1..n only
    return TYPEXP(s.n, s.tok.upTo(last), s.pnt.upTo(last));
}

// A stride known not to be zero: a nonzero integer constant, or the step
// of a DO loop (which is never zero).
bool nonzeroStride(const int* tok, const int* pnt, int n, int loop) {
    if (n == 1 && tok[1] == NCONST && pnt[1] >= 1 && pnt[1] <= CTAB_MAX && ctIsInt(pnt[1])) return ctValue(pnt[1]) != 0;
    if (!doSlot(loop) || DO(INC, loop) < 1) return false;
    const DepStr step = depFromSotb(DO(INC, loop));
    if (step.n != n) return false;
    for (int k = 1; k <= n; ++k)
        if (step.tok[at(k)] != tok[k] || step.pnt[at(k)] != pnt[k]) return false;
    return true;
}

}  // namespace

void VECTOR() {
    Trace trace{"VECTOR"};
    const int L = DOTB.DOCUR;
    const int lv = VXW.depth;
    const int at0 = VXW.name[lv];
    const int array = RPNBUF.RPP[at0];
    const int n = std::clamp(VXW.nargs[lv], 1, ARTB_DIMS);
    const int e = ARTNEW(array, n, 0, AK_VECTOR);
    if (e < 1) {
        VCW.FAILED = true;
        return;
    }
    ARTB.SP[e] = 1;
    const bool nest = doSlot(L) && DO(NST, L) >= 2;
    // Subscripts 1..n, each written below before it is read; the room is
    // kept between calls (nothing called here comes back into VECTOR).
    static DepStr subs[ARTB_DIMS + 1];
    for (int d = 1; d <= n; ++d) {
        DepStr s = workSpan(VXW.start[lv][d], VXW.start[lv][d + 1]);
        bool varies = false;
        for (int k = 1; k <= s.n && !varies; ++k) varies = isIteration(s.tok[at(k)], s.pnt[at(k)]);
        if (!varies) {
            ARTB.SS[d][e] = storeSotb(s);
            subs[d] = std::move(s);
            continue;
        }
        if (ARTB.VD[e] != 0) {
            VECTRD(e, n);
            return dropEntry(e);
        }
        ARTB.VD[e] = d;
        for (int k = 1; k <= s.n; ++k)
            if (s.tok[at(k)] == TK_KEEPPAREN) s.tok[at(k)] = TK_IGNORE;
        const int root = TREE.ROOT;
        std::int32_t words[LinearMemo::TOKENS + 1];
        // The words, the memo's hash and its comparison read 1..n only.
        const int* st = s.tok.upTo(at(s.n));
        const int* sp = s.pnt.upTo(at(s.n));
        const bool plain = !OPT.DBGMODE && s.n <= LinearMemo::TOKENS && plainArithmeticWords(st, sp, s.n, words);
        const LinearMemo::Form* kept = plain ? linearMemo.find(st, sp, s.n, words, ctabEpoch()) : nullptr;
        // A kept form was made from this very string, which made one tree.
        if (kept == nullptr && malformed(s)) {
            RUN.GIVEUP = true;
            return dropEntry(e);
        }
        const int heldBefore = plain ? cleanMessagesHeld() : 0;
        bool linear = false;
        if (kept != nullptr) {
            // The form this string gave before, and the words its walk left.
            LinearMemo::restore(*kept);
            linear = TREE.PIVSTS == 0;
        } else {
            TREBLD(s.tok.upTo(at(s.n)), s.pnt.upTo(at(s.n)), s.n, 0);  // reads 1..n only
            FNDPVT(NIDENT, 1);
            // A string whose first tree shows the pivot has a form of its own.
            const bool own = plain && TREE.PIVSTS == 0;
            if (TREE.PIVSTS != 0) {
                depClean(s);
                if (malformed(s)) {
                    TREE.ROOT = root;
                    RUN.GIVEUP = true;
                    return dropEntry(e);
                }
                TREBLD(s.tok.upTo(at(s.n)), s.pnt.upTo(at(s.n)), s.n, 0);
                FNDPVT(NIDENT, 1);
            }
            linear = TREE.PIVSTS == 0;
            if (linear) {
                LINF.SHUFFLE = false;
                TRESHF();
                if (own && !RUN.GIVEUP && cleanMessagesHeld() == heldBefore) linearMemo.keep(st, sp, s.n, words);
            }
        }
        linear = linear && TREE.PIVSTS == 0 && LINF.STRLEN >= 1 && LINF.OFFLEN >= 1;
        TREE.ROOT = root;
        if (!linear) return dropEntry(e);
        // The coefficient is read from a copy of its own: storing the offset
        // may clean strings and so rebuild the linear form.
        static std::int32_t ctok[LINFORM_MAX + 1], cpnt[LINFORM_MAX + 1];
        const int cn = std::clamp(LINF.STRLEN, 0, LINFORM_MAX);
        std::copy(LINF.STRTOK + 1, LINF.STRTOK + cn + 1, ctok + 1);
        std::copy(LINF.STRPNT + 1, LINF.STRPNT + cn + 1, cpnt + 1);
        DepStr offset = depFromTokens(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN);
        for (int k = 1; k <= cn; ++k)
            if (ctok[k] == TK_LOOPIDX1 || ctok[k] == TK_LOOPIDX3) return dropEntry(e);
        // A section's stride must not be zero: X(IX) with IX = IX + INCX
        // stays in its loop unless INCX is the loop's own step.
        if (!nonzeroStride(ctok, cpnt, cn, L)) return dropEntry(e);
        ARTB.SS[d][e] = storeSotb(offset);
        ARTB.ST[e] = storeSotbTokens(ctok, cpnt, cn);
        if (nest && offset.n >= 1) {
            for (int k = 1; k <= offset.n; ++k) {
                const int t = offset.tok[at(k)], p = offset.pnt[at(k)];
                if (t == TK_LOOPIDX1) {
                    MESOUT(MSG_T, 391, " ", doSlot(p) ? DO(INDX, p) : 0);
                    return dropEntry(e);
                }
                if (t == NARRCN && p >= 1 && p <= ARTB.count && BITTST(ARTB.FG[p], AF_OUTER)) MESOUT(MSG_T, 391, " ", 0);
                if ((t == TK_LOOPIDX1 || t == TK_LOOPIDX3) && doSlot(p) && DO(VL, p) != ARTB.ST[e]) {
                    BITSET(ARTB.FG[e], AF_OUTOFF);
                    if (OPT.DEPCHK) BITSET(DO(DOBIT3, L), DOBIT3_OUT_OF_STEP);
                }
            }
        }
        subs[d] = std::move(offset);
        // The extent is read only for the last subscript of a constant length.
        const int length = !ORDT.NESTPASS && d == n ? constantLength() : -1;
        const int extent = length >= 0 && sizedHere(array) ? constantExtent(array, d) : -1;
        if (extent >= 0 && extent < length)
            MESOUT(rankOf(array) == 1 && SYM.St[array] == 2 ? MSG_W : MSG_T, 306, " ", array);
        if (RUN.GIVEUP) return dropEntry(e);
    }
    if (ARTB.VD[e] == 0) return dropEntry(e);
    if (!VCW.DEPTEST) {
        for (int d = 1; d <= n; ++d) {
            if (BASTYP(subscriptType(subs[d])) == 1) continue;
            MESOUT(MSG_T, 287, " ", array);
            return dropEntry(e);
        }
    }
    const int vd = ARTB.VD[e];
    if (VCW.FUSREDO && sizedHere(array)) {
        const int length = constantLength(), extent = constantExtent(array, vd);
        bool later = false;
        for (int d = vd + 1; d <= n; ++d) later = later || !isConstOneString(ARTB.SS[d][e]);
        if (length >= 0 && extent >= 0 && length > extent && later) RUN.GIVEUP = true;
    }
    if (VCW.WHLNST)
        for (int d = 1; d <= n; ++d)
            for (int k = 1; k <= subs[d].n; ++k)
                if (isLoopIndexToken(subs[d].tok[at(k)])) BITSET(ARTB.FG[e], AF_OUTER);
    int entry = e;
    for (int j = 1; j < e; ++j) {
        if (ARTB.PT[j] != array || ARTB.VD[j] != vd || ARTB.ST[j] != ARTB.ST[e] || ARTB.NS[j] != n) continue;
        bool same = true;
        for (int d = 1; d <= n && same; ++d) same = ARTB.SS[d][j] == ARTB.SS[d][e];
        if (same) {
            entry = j;
            break;
        }
    }
    if (entry != e)
        --ARTB.count;
    else
        ARLINK(e);
    RPNBUF.RT = at0;
    RPNBUF.RPN[at0] = NVECC;
    RPNBUF.RPP[at0] = entry;
    DDLN(VXW.wholeLeft ? ARTB.LH[entry] : ARTB.RH[entry]);
    if (!VXW.maskedBlock && VXW.scalarIfDepth == 0) BITSET(ARTB.FG[entry], AF_UNCONDITIONAL);
}

void VECTRD(int, int) {
    Trace trace{"VECTRD"};
    const int L = DOTB.DOCUR;
    if (VXW.inWhere || !OPT.FORALLGEN || !VCW.WHLNST) {
        MESOUT(MSG_T, 391, " ", doSlot(L) ? DO(INDX, L) : 0);
        return;
    }
    VCW.FAILED = true;
    const int array = RPNBUF.RPP[VXW.name[VXW.depth]];
    if (constantExtent(array, 1) == 1) {
        RUN.GIVEUP = true;
        return;
    }
    LINSUB();
}

void VECSFN(int function) {
    Trace trace{"VECSFN"};
    struct Frame {
        int sym;
        int pos;
        std::vector<int> tok, pnt;
        int n;
    };
    std::vector<Frame> stack;
    auto push = [&](int f) -> bool {
        if (static_cast<int>(stack.size()) >= SFN_STACK) return false;
        Frame fr{f, 0, std::vector<int>(SFTB_MAX + 2), std::vector<int>(SFTB_MAX + 2), 0};
        const int p = symOk(f) ? SYM.Ptkd[f] : 0;
        if (p >= 1) SFTGET(p, fr.tok.data(), fr.pnt.data(), fr.n);
        stack.push_back(std::move(fr));
        return true;
    };
    auto inhibit = [&] { MESOUT(MSG_T, 393, " ", function); };
    if (!push(function)) return inhibit();
    while (!stack.empty()) {
        Frame& fr = stack.back();
        if (++fr.pos > fr.n) {
            stack.pop_back();
            continue;
        }
        const int t = fr.tok[at(fr.pos)], p = fr.pnt[at(fr.pos)];
        if (t == TK_FUNCREF || t == TK_SUBSTR) return inhibit();
        if (t == TK_SFREF) {
            if (!push(p)) return inhibit();
            continue;
        }
        if (t != NIDENT || !symOk(p)) continue;
        const int kind = SYM.Kd[p];
        if (kind == KPRPSC || kind == KCII || kind == KCARRY) return inhibit();
        if (kind == KARRAY && FDSTOR(VCW.MARK, NIDENT, p) != 0) return inhibit();
    }
}

void VECFSP() {
    Trace trace{"VECFSP"};
    const int L = DOTB.DOCUR;
    const int S = XIL.XILCUR;
    if (!xilSlot(S)) return;
    VSPLIT(XIL.LST[S]);
    const int n = RPNBUF.RT;
    std::vector<int> tok(at(n) + 2), pnt(at(n) + 2);
    for (int k = 1; k <= n; ++k) {
        tok[at(k)] = RPNBUF.RPN[k];
        pnt[at(k)] = RPNBUF.RPP[k];
    }
    TREBLD(tok.data(), pnt.data(), n, 0);
    const int root = TREE.ROOT;
    if (isTreeNode(root) && !isTreeLeaf(root) && TREE.VARIETY[root] == TK_FUNCREF) {
        int made = 0;
        XILINS(S, XENDSB, L, 0, 0, 0, made);
        return;
    }
    bool stop = false;
    const WalkEnd end = walkTree(
        root, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int node) {
            if (node == root || TREE.VARIETY[node] != TK_FUNCREF || isTreeLeaf(node)) return true;
            const int f = TREE.LEFT[node];
            const int fsym = isTreeNode(f) && isTreeLeaf(f) ? TREE.LEFT[f] : 0;
            const int t = TMPENT(TMP_ARRAY_CLASS, symOk(fsym) ? SYM.Ty[fsym] : TREAL, 0);
            if (t < 1 || RUN.GIVEUP) {
                stop = true;
                return false;
            }
            std::vector<int> ct(RPN_MAX + 2), cp(RPN_MAX + 2);
            int cn = 0;
            TRETRV(node, ct.data(), cp.data(), cn, RPN_MAX);
            const int call = EXPADD(cn, ct.data(), cp.data());
            std::int32_t lt[3] = {0, NTEMP, NEOL}, lp[3] = {0, -t, 0};
            const int lhs = EXPADD(1, lt, lp);
            int made = 0;
            XILBEF(S, XVASGN, lhs, call, 0, XIL.CD[S], made);
            if (xilSlot(made)) {
                BITSET(XIL.BITS2[made], BITS2_SYNC_COUNTED);
                DDRELK(call, S, made, 2);
            }
            TREE.VARIETY[node] = NTEMP;
            TREE.LEFT[node] = -t;
            TREE.RIGHT[node] = TREE_LEAF;
            return true;
        });
    if (stop) return;
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(walkErrorType(), 41, "VECFSP", -1);
        return;
    }
    int made = 0;
    XILBEF(S, XENDSB, L, 0, 0, 0, made);
    int len = 0;
    TRETRV(root, RPNBUF.RPN, RPNBUF.RPP, len, RPN_MAX);
    RPNBUF.RT = len;
}

int closeVectorReference(int lv) {
    VXW.start[lv][VXW.nargs[lv] + 1] = RPNBUF.RT + 1;
    // A subscript list whose commas do not stand between the subscripts
    // leaves an empty subscript: nothing of the reference can be told.
    for (int d = 1; d <= VXW.nargs[lv]; ++d) {
        if (VXW.start[lv][d + 1] > VXW.start[lv][d]) continue;
        RUN.GIVEUP = true;
        return 3;
    }
    int cls = VXW.cls[lv];
    if (cls == 2) {
        VCW.FAILED = false;
        VECTOR();
        if (RUN.GIVEUP || !VCW.FAILED) return 3;
        VCW.FAILED = false;
        cls = 3;
    }
    if (cls >= 3) {
        INDADV();
        return 3;
    }
    return cls;
}

}  // namespace zolt
