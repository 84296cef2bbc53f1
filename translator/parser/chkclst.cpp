/*
 * Validates the control lists of I/O statements in two stages. A list comes out of the expression
 * table as parallel arrays of specifier codes and values, counted from 1; a positive value is an
 * expression id, except for a format, where 0 means list-directed and an expression id is stored
 * negated. CHKCLST spreads the list over arrays indexed by keyword number and runs the combination
 * rules in a fixed order. CHKIOLST walks the XIL chain and hands the list of each I/O entry to
 * CHKCLST2, which looks at value types alone and uses nothing kept from the first stage.
 */
#include "parser/chkclst.h"

#include <cstdint>
#include <string_view>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/entryline.h"
#include "parser/ioctl.h"
#include "parser/iostmt.h"

namespace zolt {

namespace {

constexpr int MSG_DUPLICATE = 689;
constexpr int MSG_NOT_ALLOWED = 690;
constexpr int MSG_MUST_HAVE = 768;
constexpr int MSG_NOT_VARIABLE = 763;
constexpr int MSG_BAD_TYPE = 686;
constexpr int STRING_MAX = 2600;

// Keyword numbers of the I/O keyword table.
constexpr int IO_STATUS = 7, IO_ACCESS = 8, IO_BLANK = 9, IO_FILE = 10, IO_FORM = 11, IO_RECL = 12;
constexpr int IO_DIRECT = 13, IO_EXIST = 14, IO_NAME = 15, IO_NAMED = 16, IO_NEXTREC = 17, IO_NUMBER = 18;
constexpr int IO_OPENED = 19, IO_FORMATTED = 30, IO_SEQUENTIAL = 31, IO_UNFORMATTED = 32, IO_POSITION = 50;
constexpr int IO_ACTION = 51, IO_READ = 52, IO_WRITE = 53, IO_READWRITE = 54, IO_DELIM = 55, IO_PAD = 56;
constexpr int IO_ADVANCE = 57, IO_SIZE = 58;

struct TokenString {
    int n = 0;
    std::int32_t tok[STRING_MAX + 1] = {};
    std::int32_t pnt[STRING_MAX + 1] = {};
};

// The length is asked for first because EXPOUT is not told how much room the arrays have; a string
// above STRING_MAX would overrun them. After a false result n is 0 but older tokens may still
// stand in the arrays, so callers must not read them.
bool load(int id, TokenString& s) {
    s.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    EXPOUT(id, s.tok, s.pnt, s.n);
    return s.n > 0;
}

// The type of expression id (90 for none).
int expressionTypeOf(int id) {
    // Static, since one TokenString takes about 20 KB (two arrays of 2601 four-byte slots). The
    // contents last only until the next call.
    static TokenString s;
    return load(id, s) ? TYPEXP(s.n, s.tok, s.pnt) : TUNTYPED;
}

int expressionType(int id) { return baseType(expressionTypeOf(id)); }

// The range test comes first because s indexes the symbol table. Either mark is enough: the bit
// BS2PRMAT or the kind KCPARM.
bool namedConstant(int s) {
    return s >= 1 && s <= SYM_LAST && (symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM);
}

// The first operand of expression id is a named constant.
bool startsWithNamedConstant(int id) {
    static TokenString s;
    return load(id, s) && s.tok[1] == NIDENT && namedConstant(s.pnt[1]);
}

// The value of an IOSTAT or SIZE specifier is not a variable.
bool notVariable(int id) {
    static TokenString s;
    if (!load(id, s)) return false;
    if (s.n == 1) return s.tok[1] == NIDENT && namedConstant(s.pnt[1]);
    // In a longer string, a leading array name must be followed by a left parenthesis: A(3) passes
    // because its second token is NLPRN.
    const int a = s.tok[1] == NIDENT ? s.pnt[1] : 0;
    return a >= 1 && a <= SYM_LAST && SYM.Kd[a] == KARRAY && s.tok[2] != NLPRN;
}

// The specifier the combination rules refuse first; empty when none.
std::string_view refusedSpecifier(const bool* has, const int* val, int opcode) {
    // The tests below run in order and the first hit names the specifier, so moving one changes
    // the message. For READ(10,*,REC=5) REC is present and FMT is 0, which gives "FMT"; with END=
    // added and VENDOREXT off, "END" is returned instead.
    const bool nml = has[IO_NML];
    // A unit of character type is an internal file, which is why its base type is looked up here.
    const bool internal = has[IO_UNIT] && val[IO_UNIT] > 0 && expressionType(val[IO_UNIT]) == TCHAR;
    const bool listDirected = has[IO_FMT] && val[IO_FMT] == 0;
    if (has[IO_REC]) {
        if (has[IO_END] && !OPT.VENDOREXT) return "END";
        if (nml) return "NML";
        if (listDirected) return "FMT";
    }
    if (has[IO_ADVANCE]) {
        if (!has[IO_FMT]) return "ADVANCE";
        if (listDirected) return "FMT";
        if (has[IO_REC]) return "REC";
        if (internal) return "UNIT";
    }
    if (has[IO_EOR] && !has[IO_ADVANCE]) return "EOR";
    // EOR gets into this block only together with ADVANCE, because EOR without it was answered
    // just above.
    if (opcode == XWRITE) {
        if (has[IO_END]) return "END";
        if (has[IO_EOR]) return "EOR";
        if (has[IO_SIZE]) return "SIZE";
    }
    if (internal && has[IO_REC]) return "REC";
    if (internal && nml) return "NML";
    if (has[IO_FMT] && nml) return "NML";
    return {};
}

// INQUIRE's specifiers that return a value (FILE besides: a constant
// names the file asked about).
constexpr int INQUIRE_RETURNS[] = {IO_WRITE,   IO_UNFORMATTED, IO_SEQUENTIAL, IO_RECL,   IO_READWRITE,
                                   IO_READ,    IO_POSITION,    IO_PAD,        IO_OPENED, IO_NUMBER,
                                   IO_NEXTREC, IO_NAMED,       IO_NAME,       IO_IOSTAT, IO_FORMATTED,
                                   IO_FORM,    IO_EXIST,       IO_DIRECT,     IO_DELIM,  IO_BLANK,
                                   IO_ACCESS,  IO_ACTION};

// The allowed base types of a specifier's value: 1 integer/character, 2
// character, 3 integer, 4 logical, 0 not checked.
int typeClass(int k) {
    // CHKCLST2 passes the codes as they are stored, without folding, so the positional unit needs
    // its own case beside IO_UNIT.
    switch (k) {
        case IO_UNIT: case IO_POSUNIT: return 1;
        case IO_WRITE: case IO_UNFORMATTED: case IO_STATUS: case IO_SEQUENTIAL: case IO_READWRITE: case IO_READ:
        case IO_POSITION: case IO_PAD: case IO_NAME: case IO_FORMATTED: case IO_FORM: case IO_FILE:
        case IO_DIRECT: case IO_DELIM: case IO_BLANK: case IO_ADVANCE: case IO_ACCESS: case IO_ACTION:
            return 2;
        case IO_SIZE: case IO_RECL: case IO_NEXTREC: case IO_IOSTAT: case IO_NUMBER: return 3;
        case IO_OPENED: case IO_EXIST: case IO_NAMED: return 4;
        default: return 0;
    }
}

// VENDOREXT lets THLRTH and TBOOL through for classes 1 to 3, but a logical specifier takes TLOGIC
// alone.
bool typeAllowed(int cls, int t) {
    const bool extension = OPT.VENDOREXT && (t == THLRTH || t == TBOOL);
    switch (cls) {
        case 1: return t == TINT || t == TCHAR || extension;
        case 2: return t == TCHAR || extension;
        case 3: return t == TINT || extension;
        case 4: return t == TLOGIC;
        default: return true;
    }
}

}  // namespace

bool CHKCLST(int list, int opcode) {
    Trace trace{"CHKCLST"};
    std::int32_t code[IOCTL_ITEMS + 2], value[IOCTL_ITEMS + 2];
    int n = 0;
    EXPOUT(list, code, value, n);
    bool has[IOKEY_COUNT + 1] = {};
    int val[IOKEY_COUNT + 1] = {};
    for (int i = 1; i <= n; ++i) {
        // Positional codes are folded into their keyword codes, so that READ(5,UNIT=6) counts as a
        // duplicate UNIT and the rules below need to look at one index only.
        const int k = code[i] == IO_POSUNIT ? IO_UNIT : code[i] == IO_POSFMT ? IO_FMT : code[i];
        if (k < 1 || k > IOKEY_COUNT) continue;
        if (has[k]) {
            MESOUT(MSG_S, MSG_DUPLICATE, " ", 0);
            return has[IO_NML] || k == IO_NML;
        }
        has[k] = true;
        val[k] = value[i];
    }
    const bool nml = has[IO_NML];
    // Combinations are judged before a missing unit, so a list with both faults gets the
    // combination message.
    const std::string_view refused = refusedSpecifier(has, val, opcode);
    if (!refused.empty()) {
        MESOUT(MSG_S, MSG_NOT_ALLOWED, refused, -2);
        return nml;
    }
    const bool needsUnit = opcode == XREWND || opcode == XENDFL || opcode == XBCKSP || opcode == XREAD ||
                           opcode == XOPEN || opcode == XCLOSE;
    if (needsUnit && !has[IO_UNIT]) {
        MESOUT(MSG_S, MSG_MUST_HAVE, "UNIT", -2);
        return nml;
    }
    // INQUIRE asks about a unit or about a file, so having both is refused.
    if (opcode == XINQRE && has[IO_UNIT] && has[IO_FILE]) {
        MESOUT(MSG_S, MSG_NOT_ALLOWED, "FILE", -2);
        return nml;
    }
    if (opcode == XINQRE) {
        for (const int k : INQUIRE_RETURNS) {
            if (has[k] && val[k] > 0 && startsWithNamedConstant(val[k])) {
                MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", 0);
                return nml;
            }
        }
    }
    const bool transfer = opcode == XREAD || opcode == XWRITE;
    if (transfer) {
        // An internal unit is storage that has to be a variable; a named character constant cannot
        // serve.
        const bool unitConstant = has[IO_UNIT] && val[IO_UNIT] > 0 && expressionType(val[IO_UNIT]) == TCHAR &&
                                  startsWithNamedConstant(val[IO_UNIT]);
        // A negative FMT value is a negated expression id. An integer format refers to a label put
        // there by ASSIGN, which a named constant cannot receive.
        const bool fmtConstant = has[IO_FMT] && val[IO_FMT] < 0 && expressionType(-val[IO_FMT]) == TINT &&
                                 startsWithNamedConstant(-val[IO_FMT]);
        if (unitConstant || fmtConstant) {
            MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", 0);
            return nml;
        }
    }
    if (transfer || needsUnit) {
        const bool iostat = has[IO_IOSTAT] && val[IO_IOSTAT] > 0 && notVariable(val[IO_IOSTAT]);
        const bool size = transfer && has[IO_SIZE] && val[IO_SIZE] > 0 && notVariable(val[IO_SIZE]);
        // One message covers both specifiers, even if neither is a variable.
        if (iostat || size) MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", 0);
    }
    return nml;
}

void CHKCLST2(int list) {
    Trace trace{"CHKCLST2"};
    std::int32_t code[IOCTL_ITEMS + 2], value[IOCTL_ITEMS + 2];
    int n = 0;
    EXPOUT(list, code, value, n);
    for (int i = 1; i <= n; ++i) {
        const int k = code[i];
        // In Fortran these three take statement labels, so there is no expression type to check.
        if (k == IO_ERR || k == IO_END || k == IO_EOR) continue;
        int id = 0;
        if (k == IO_FMT || k == IO_POSFMT) {
            // Only a negated expression id has a type to test; labels and list-directed formats
            // are not negative. OLDNEWMODE or VENDOREXT accepts a format of any type.
            if (value[i] >= 0 || OPT.OLDNEWMODE || OPT.VENDOREXT) continue;
            id = -value[i];
            const int t = expressionType(id);
            if (t == TINT || t == TCHAR) continue;
            MESOUT(MSG_S, MSG_BAD_TYPE, " ", 0);
            return;
        }
        if (value[i] <= 0) continue;
        id = value[i];
        const int cls = typeClass(k);
        if (cls == 0) continue;
        if (!typeAllowed(cls, expressionType(id))) {
            MESOUT(MSG_S, MSG_BAD_TYPE, " ", 0);
            return;
        }
    }
}

void CHKIOLST() {
    Trace trace{"CHKIOLST", TraceClass::Major};
    // The guard bounds the walk at XILT_MAX steps, so a chain that loops back on itself still
    // ends.
    for (int e = 1, guard = 0; xilSlot(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        int list = 0;
        // READ keeps its list in P2 raised by READ_LIST_OFFSET: a P2 of the offset plus 12 means
        // list 12, and one not above the offset means no list. WRITE uses P2 unshifted, the other
        // statements P1.
        if (op == XREAD && XIL.P2[e] > READ_LIST_OFFSET) list = XIL.P2[e] - READ_LIST_OFFSET;
        else if (op == XWRITE && XIL.P2[e] > 0) list = XIL.P2[e];
        else if ((op == XBCKSP || op == XENDFL || op == XREWND || op == XINQRE || op == XOPEN || op == XCLOSE) &&
                 XIL.P1[e] > 0)
            list = XIL.P1[e];
        if (list < 1) continue;
        // The object is named so that it lives through the check; an unnamed temporary would be
        // destroyed before CHKCLST2 is called.
        AtEntryLine at(e);
        CHKCLST2(list);
    }
}

}  // namespace zolt
