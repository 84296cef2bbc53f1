#include "modernise/rewrites.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "expr/tree.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "parser/ioctl.h"
#include "core/scope.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

constexpr int IO_ACCESS = 8, IO_POSITION = 50;
constexpr int READ_CONTROL = 9000000;
constexpr int CONTROL_MAX = 64;

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

int firstOf(int opr) {
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == opr) return e;
    return 0;
}

// The entry before e, passing over deleted ones.
int before(int e) {
    int p = XIL.LST[e];
    for (int guard = 0; onList(p) && XIL.OPR[p] == XNOOP && guard <= XILT_MAX; ++guard) p = XIL.LST[p];
    return p;
}

// A one-token expression of an integer constant.
int intExpression(int value) {
    std::int32_t tok[2] = {0, NCONST}, pnt[2] = {0, ECINT(value)};
    return EXPADD(1, tok, pnt);
}

// True when the expression is a character constant spelling SEQUENTIAL.
bool sequentialConstant(int id) {
    std::int32_t tok[CONTROL_MAX + 2], pnt[CONTROL_MAX + 2];
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len != 1) return false;
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n != 1 || tok[1] != NCONST || baseType(ctType(pnt[1])) != TCHAR) return false;
    static constexpr char WORD[] = "SEQUENTIAL";
    if (ctLength(pnt[1]) != 10) return false;
    for (int k = 1; k <= 10; ++k) {
        char c = charOf(ctChar(pnt[1], k));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != WORD[k - 1]) return false;
    }
    return true;
}

// True when the expression is a one-token character constant.
bool characterConstant(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    return len == 1 && EXPTAB.TOK[start] == NCONST && baseType(ctType(EXPTAB.PNT[start])) == TCHAR;
}

// An OPEN without POSITION states POSITION='asis' when its access is
// sequential for certain: no ACCESS item, or the constant SEQUENTIAL. An
// ACCESS given by a variable may say DIRECT at run time, where POSITION
// would make the OPEN fail: it is left alone.
void openPosition(int e) {
    const int list = XIL.P1[e];
    if (list < 1) return;
    std::int32_t code[CONTROL_MAX + 2], value[CONTROL_MAX + 2];
    int start = 0, len = 0;
    EXPGET(list, start, len);
    if (len < 1 || len > CONTROL_MAX - 1) return;
    int n = 0;
    EXPOUT(list, code, value, n);
    for (int k = 1; k <= n; ++k) {
        if (code[k] == IO_POSITION) return;
        if (code[k] == IO_ACCESS) {
            if (value[k] < 1 || !characterConstant(value[k]) || !sequentialConstant(value[k])) return;
        }
    }
    CTEXT[1] = cellOf('a');
    CTEXT[2] = cellOf('s');
    CTEXT[3] = cellOf('i');
    CTEXT[4] = cellOf('s');
    int asis = 0;
    ECTAB(4, TCHAR, asis);
    if (asis < 1) return;
    std::int32_t tok[2] = {0, NCONST}, pnt[2] = {0, asis};
    const int text = EXPADD(1, tok, pnt);
    if (text < 1) return;
    code[n + 1] = IO_POSITION;
    value[n + 1] = text;
    const int fresh = EXPADD(n + 1, code, value);
    if (fresh >= 1) XIL.P1[e] = fresh;
}

// PRINT f, list as WRITE (6, f) list.
void printAsWrite(int e) {
    const int unit = intExpression(6);
    if (unit < 1) return;
    std::int32_t code[3] = {0, IO_POSUNIT, IO_POSFMT}, value[3] = {0, unit, XIL.P2[e]};
    const int list = EXPADD(2, code, value);
    if (list < 1) return;
    XIL.OPR[e] = XWRITE;
    XIL.P2[e] = list;
}

// READ f, list with the list-directed or labelled format and no unit:
// READ (5, f) list.
void readWithUnit(int e) {
    const int unit = intExpression(5);
    if (unit < 1) return;
    std::int32_t code[3] = {0, IO_POSUNIT, IO_POSFMT}, value[3] = {0, unit, 0};
    const int list = EXPADD(2, code, value);
    if (list < 1) return;
    XIL.P2[e] = list + READ_CONTROL;
}

// The end of the executable part of the unit: its CONTAINS when it has
// one, else its END.
int executableEnd(int end) {
    const int contains = firstOf(XCONTS);
    return contains >= 1 ? contains : end;
}

}  // namespace

void SBF90MDS() {
    Trace trace{"SBF90MDS"};
    if (!OPT.F90STYLE) return;
    const int head = firstOf(XPROCD);
    const bool noHeading = head < 1 || bitOn(XIL.BITS2[head], BITS2_NO_HEADING);
    const int unit = PSCOPE.CURUNIT;
    const bool named = unit >= 1 && unit <= SYM_LAST;
    if (!noHeading && named) XIL.P1[head] = unit;

    const int end = PHW.ENDENT;
    if (!noHeading && named && onList(end) && XIL.OPR[end] == XEPROC && XIL.P1[end] >= 1 &&
        SYM.Kd[unit] != KMODULE && SYM.Kd[unit] != KBLOCKDATA && !PUF.BLKDATA) {
        const int at = executableEnd(end);
        const int opr = SYM.Kd[unit] == KPROG ? XSTOP : XRETRN;
        const int p = before(at);
        if (!onList(p) || XIL.OPR[p] != opr) {
            int n = 0;
            XILBEF(at, opr, 0, 0, 0, 0, n);
        }
    }

    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        switch (XIL.OPR[e]) {
            case XOPEN: openPosition(e); break;
            case XPRINT: printAsWrite(e); break;
            case XREAD:
                if (XIL.P2[e] == 0) readWithUnit(e);
                break;
            default: break;
        }
    }
}

namespace {

// A bound left out of a section subscript (empty, or the declared one).
bool omittedBound(int n) {
    return isTreeNode(n) && TREE.VARIETY[n] == NDUM3 && isTreeLeaf(n) && (TREE.LEFT[n] == -1 || TREE.LEFT[n] == -2);
}

// A subscript list of bare colons: one colon, or commas over colons, each
// colon with both bounds left out.
bool bareColons(int list) {
    std::vector<int> stack{list};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (!isTreeNode(n)) return false;
        if (TREE.VARIETY[n] == NCOMMA) {
            if (stack.size() > CLSTMY_STACK) return false;
            stack.push_back(TREE.LEFT[n]);
            stack.push_back(TREE.RIGHT[n]);
            continue;
        }
        // Both bounds must be left out: A(:5) is not A.
        if (TREE.VARIETY[n] != NCOLON || !omittedBound(TREE.LEFT[n]) || !omittedBound(TREE.RIGHT[n])) return false;
    }
    return true;
}

// The array under A(:,...) when node n is such a reference, else 0.
int wholeArray(int n) {
    if (TREE.VARIETY[n] != NRPRN || isTreeLeaf(n)) return 0;
    const int open = TREE.LEFT[n];
    if (!isTreeNode(open) || TREE.VARIETY[open] != NLPRN || isTreeLeaf(open)) return 0;
    const int array = TREE.LEFT[open];
    return isTreeNode(array) && bareColons(TREE.RIGHT[n]) ? array : 0;
}

}  // namespace

int UTCLSTMY(int& root) {
    Trace trace{"UTCLSTMY"};
    std::vector<int> stack{root};
    while (!stack.empty()) {
        if (stack.size() > CLSTMY_STACK) {
            MESOUT(MSG_F, 41, "UTCLSTMY", -1);
            return -1;
        }
        const int n = stack.back();
        stack.pop_back();
        if (!isTreeNode(n)) continue;
        if (const int array = wholeArray(n); array != 0) {
            const int parent = TREE.PARENT[n];
            TREE.PARENT[array] = parent;
            if (n == root) {
                root = array;
                return 0;
            }
            if (isTreeNode(parent)) {
                if (TREE.LEFT[parent] == n) TREE.LEFT[parent] = array;
                else if (TREE.RIGHT[parent] == n) TREE.RIGHT[parent] = array;
            }
            continue;
        }
        if (TREE.VARIETY[n] != TK_ARGLINK || isTreeLeaf(n)) continue;
        stack.push_back(TREE.RIGHT[n]);
        stack.push_back(TREE.LEFT[n]);
    }
    return 0;
}

bool LEXTOUT(int s) {
    if (s < 1 || s > SYM_LAST) return false;
    const bool dummy = SYM.St[s] == 4 || symBit(3, s, BS3DUMAR) || symBit(3, s, BS3ACTARG);
    if (OPT.F90STYLE ? !(dummy && symBit(4, s, BS4XQREF)) : dummy) return false;
    if (symBit(5, s, BS5STMFN) || SYM.Kd[s] != KFUNC) return false;
    if (symBit(1, s, BS1INTRN) || SYM.St[s] == 5) return false;
    if (OPT.INCIFACE && !OPT.F90STYLE) return false;
    if (!OPT.USEIFACE) return false;
    std::string name = symName(s).substr(0, 31);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::error_code ec;
    return !std::filesystem::exists(name + ".inf", ec);
}

}  // namespace zolt
