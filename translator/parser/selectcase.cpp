/*
 * Translates SELECT CASE, CASE, CASE DEFAULT and END SELECT into XIL entries and checks their case
 * values. Opening a construct takes a number in CASETB and pushes it on CASESTK, and the
 * statements that follow belong to the construct on top of that stack. Each CASE list becomes a
 * record in CVRTB, chained to the one before, with its ranges stored as pairs of constant-table
 * positions and compared with the earlier ranges of the same construct as they are completed.
 * CASECNS later compares selector types with value types, which relies on the link from XSLCT
 * entry to construct number that END SELECT writes.
 */
#include "parser/selectcase.h"

#include <string>

#include "core/bits.h"
#include "core/cells.h"
#include "core/dumpform.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "expr/logsimp.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/chkinitx.h"
#include "parser/dclpsr.h"
#include "parser/entryline.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"
#include "core/upcalls.h"

namespace zolt {

CaseTable CASETB;
CaseStack CASESTK;
CaseValueRanges CVRTB;

// The arrays keep their old contents. That works because openCaseConstruct zeroes a slot when it
// takes it, PRCASEVL writes the whole header of a new record, and a last of -1 tells CASECNS and
// DMPCVR that no record is valid.
void resetCaseTables() {
    CASETB.count = 0;
    CASESTK.depth = 0;
    CVRTB.next = 1;
    CVRTB.last = -1;
}

namespace {

constexpr int MSG_NESTING = 437, MSG_TWO_DEFAULTS = 761, MSG_ILLEGAL_RANGE = 711, MSG_NOT_CONSTANT = 606;
constexpr int MSG_BAD_TYPE = 712, MSG_MIXED_TYPES = 713, MSG_DESCENDING = 714, MSG_OVERLAP_PRIOR = 715;
constexpr int MSG_OVERLAP_LIST = 716, MSG_TOO_LARGE = 11, MSG_CONSTANT_TOO_LARGE = 280, MSG_INTERNAL = 41;
constexpr int MSG_SELECTOR_TYPE = 604, MSG_VALUE_TYPE = 605;
constexpr int CHAR_FIELD = 132;

// The base type of a case value or selector: 1, 4, 6, or another code.
int caseBase(int type) { return type == TNCHAR ? TCHAR : baseType(type); }
bool caseType(int base) { return base == TINT || base == TLOGIC || base == TCHAR; }

// Exactly one identifier from cell p: its symbol; 0 when the statement
// ends at p; -1 for anything else.
int nameAfter(int p) {
    if (stmtEndsAt(p)) return 0;
    LXANLZ(p);
    if (RUN.GIVEUP) return -1;
    // MT counts the closing NEOL, so a lone name gives 2.
    return TKT.MT == 2 && TKT.TKN[1] == NIDENT ? TKT.TKP[1] : -1;
}

int topNumber() { return CASESTK.depth >= 1 ? CASESTK.number[CASESTK.depth] : 0; }

void selectCase(int& status) {
    // SELECTCASE( takes 11 cells, so the selector begins at the twelfth cell after KWOFF.
    LXANLZ(PST.KWOFF + 12);
    if (RUN.GIVEUP) return;
    // The shortest valid table is one selector token, the closing parenthesis and NEOL, which
    // makes MT 3. Status 1 hands the statement back without a message from here.
    if (TKT.MT < 3 || TKT.TKN[TKT.MT - 1] != NRPRN) {
        status = 1;
        return;
    }
    RPW.ARRSX = false;
    RPW.LISTMD = true;
    const int selector = convertExpression(1, TKT.MT - 2);
    RPW.LISTMD = false;
    if (RUN.GIVEUP || selector < 1) return;
    XILADD(XSLCT, selector, 0, 0);
    if (RPW.ARRSX) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    // openCaseConstruct records the newest XIL entry as the select, so no entry may be added
    // between XSLCT and this call.
    if (openCaseConstruct(0)) PST.SELCASE = true;
}

void caseDefault(int& status) {
    const int name = nameAfter(PST.KWOFF + 12);
    if (name < 0) {
        status = 1;
        return;
    }
    const int c = topNumber();
    if (c == 0) {
        MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
        return;
    }
    XILADD(XDFLT, 0, c, name);
    if (name > 0) setBit(XIL.BITS2[XIL.XILTAL], BITS2_NAMED);
    // Only the first default counts as a case label. noCase is left alone, so a construct that
    // holds nothing but CASE DEFAULT is still dissolved at its END SELECT.
    if (++CASETB.NDFLT[c] == 1) {
        ++CASETB.NCASE[c];
        if (name > 0 && name != CASESTK.name[CASESTK.depth]) MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
    } else {
        MESOUT(MSG_S, MSG_TWO_DEFAULTS, " ", 0);
    }
}

void caseStatement(int& status) {
    if (!cellIs(PST.KWOFF + 5, '(')) {
        status = 1;
        return;
    }
    // The scan starts just behind the opening parenthesis. LXSTOP is used below as the cell of the
    // closing one, so it is copied before later calls can change the token table.
    LXANLZ(-(PST.KWOFF + 6));
    if (RUN.GIVEUP) return;
    const int close = TKT.LXSTOP;
    const int c = topNumber();
    if (c == 0) {
        MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
        return;
    }
    int n = TKT.MT - 1;
    if (n < 1) {
        MESOUT(MSG_S, MSG_ILLEGAL_RANGE, " ", 0);
        return;
    }
    RPW.ARRSX = false;
    RPW.CASEMD = true;
    RPW.LISTMD = true;
    const int list = convertExpression(1, n);
    RPW.CASEMD = false;
    RPW.LISTMD = false;
    if (RUN.GIVEUP || list < 1) return;
    // Cleared only once the list has converted, so a CASE that yields no XCASE entry does not keep
    // the construct from being dissolved.
    CASESTK.noCase[CASESTK.depth] = false;
    XILADD(XCASE, list, c, 0);
    if (RPW.ARRSX) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    ++CASETB.NCASE[c];
    static TokenTable saved;
    // PRCASEVL writes an end mark into the token table and converts pieces of it, so the table is
    // put back afterwards.
    saved = TKT;
    status = PRCASEVL(n);
    TKT = saved;
    if (status != 0 || close < 1) return;
    // This scan replaces the token table, so the construct name can be read only after the values
    // are done.
    const int name = nameAfter(close + 1);
    if (name < 0) {
        status = 1;
        return;
    }
    if (name > 0 && name != CASESTK.name[CASESTK.depth]) MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
}

void endSelect(int& status) {
    const int name = nameAfter(PST.KWOFF + 10);
    if (name < 0) {
        status = 1;
        return;
    }
    if (CASESTK.depth == 0) {
        MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
        return;
    }
    const int last = XIL.XILTAL;
    // When the label entry of this very statement is the newest one, it is turned into the XNSLCT
    // entry and the label is added again behind it. The label thus ends up after the end of the
    // construct instead of inside it. The XILENT test keeps entries of earlier statements out of
    // this.
    if (STMT.labelFlag && last > PST.XILENT && xilSlot(last) && XIL.OPR[last] == XLABEL &&
        XIL.P1[last] == STMT.label) {
        XILMOD(last, XNSLCT, 0, 0, name, 0);
        XILADD(XLABEL, STMT.label, 0, 0);
    } else {
        XILADD(XNSLCT, 0, 0, name);
    }
    const int c = CASESTK.number[CASESTK.depth];
    const int own = CASESTK.name[CASESTK.depth];
    const bool noCase = CASESTK.noCase[CASESTK.depth];
    // The construct is popped before the names are compared, so a wrong name on END SELECT does
    // not leave it open for the statements that follow.
    --CASESTK.depth;
    const int select = CASETB.XSLCT[c];
    // Only a closed construct gets its number here. CASECNS skips a select whose P2 does not
    // match, which leaves out constructs that were never ended.
    if (xilSlot(select)) XIL.P2[select] = c;
    if (name != own) {
        MESOUT(MSG_S, MSG_NESTING, "CASE construct", -2);
        return;
    }
    if (noCase) {
        // The XNOOP goes behind the end of the construct, outside the stretch PRCSCL searches, so
        // an entry remains there after the select and its end are deleted.
        XILADD(XNOOP, 0, 0, 0);
        PRCSCL(select);
    }
    if (OPT.DBGMODE && OPT.DBGDMP)
        TERMINAL.line(" Dump of Case Table Structure Xil Number -- Select Case " + std::to_string(select) +
                      " # Case Labels in Select " + std::to_string(CASETB.NCASE[c]));
}

// One bound of a range: omitted below, omitted above, or a value.
struct Bound {
    int pos = 0;  // constant-table position, or CVR_OMIT_LOW / CVR_OMIT_HIGH
    // Only the member that fits the type passed to readBound is filled; for an omitted bound all
    // three stay at their defaults.
    std::int64_t number = 0;
    std::string text;
    bool truth = false;
};

// Reads the value at position pos for base type t; false after message
// 280 or 41 (the status then in fail).
bool readBound(int pos, int t, Bound& b, int& fail) {
    b.pos = pos;
    // Omitted bounds return before the type is looked at, so a record with type 0, as CASE (:)
    // makes, can be read too.
    if (pos == CVR_OMIT_LOW || pos == CVR_OMIT_HIGH) return true;
    if (t == TINT) {
        if (ctInRange(pos) && ctIsInt(pos)) {
            b.number = ctValue(pos);
            return true;
        }
        // An integer not held as a plain value is read from its spelling. stoll throws when there
        // is no number or it does not fit in 64 bits, and that becomes message 41 and fail -6.
        const std::string s = UPCALL.constantSpelling(pos);
        try {
            b.number = std::stoll(s);
            return true;
        } catch (...) {
            MESOUT(MSG_F, MSG_INTERNAL, "PRCASEOL", -1);
            fail = -6;
            return false;
        }
    }
    if (t == TLOGIC) {
        b.truth = pos == CT_TRUE;
        return true;
    }
    std::string s = UPCALL.constantSpelling(pos);
    if (s.empty()) {
        MESOUT(MSG_F, MSG_CONSTANT_TOO_LARGE, "PRCASEOL", -1);
        fail = -6;
        return false;
    }
    int n = static_cast<int>(s.size());
    const int r = UTQUOT(s, n);
    if (r == -3) {
        MESOUT(MSG_F, MSG_INTERNAL, "PRCASEOL", -1);
        fail = -6;
        return false;
    }
    b.text = r == -1 ? std::string() : s.substr(0, static_cast<std::size_t>(n));
    // Padding with blanks makes strings of different length compare as Fortran does: 'A' and 'A '
    // are the same case value.
    b.text.resize(CHAR_FIELD, ' ');
    return true;
}

// a is above b (a a lower bound or value, b an upper bound or value).
bool above(const Bound& a, const Bound& b, int t) {
    // An omitted lower bound lies below everything and an omitted upper bound above everything, so
    // neither can make the ranges disjoint on that side.
    if (a.pos == CVR_OMIT_LOW || b.pos == CVR_OMIT_HIGH) return false;
    if (t == TINT) return a.number > b.number;
    // Logical values have no order. Calling unequal ones "above" makes .TRUE. and .FALSE.
    // disjoint, and just equal values overlap.
    if (t == TLOGIC) return a.truth != b.truth;
    return a.text > b.text;
}

// The work string as a value of the record r; 0 with the position in pos,
// else the error number (1..5) or -4 when a message was given already.
int caseValue(int first, int count, int r, bool logicalAllowed, int& pos) {
    int n = count;
    int next = 0;
    RPW.RPMODE = 1;
    convertTokens(first, n, next);
    if (RUN.GIVEUP || RPNBUF.RT < 1) return -4;
    SMPLFY();
    const int base = caseBase(TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP));
    if (!caseType(base)) return 3;
    // The first value sets the record's type and later ones must agree: CASE (1, 'A') stores the
    // integer type, then returns 4 for 'A'. The type is stored before the value is known to be
    // constant.
    int& type = CVRTB.W[r + CVR_TYPE];
    if (type == 0) type = base;
    else if (type != base) return 4;
    static int tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int len = RPNBUF.RT;
    for (int k = 1; k <= len; ++k) {
        tok[k] = RPNBUF.RPN[k];
        pnt[k] = RPNBUF.RPP[k];
    }
    if (base == TLOGIC) {
        // Logical values are allowed only singly, so one used as a bound of a range, as in
        // .FALSE.:.TRUE., gives error 5 and with it message 711.
        if (!logicalAllowed) return 5;
        LGSMPL(len, tok, pnt);
    }
    if (CHKINITX(0, tok, pnt, len, 1) != 0) return -4;
    EXPCLN(tok, pnt, len, 0);
    // A value is usable only when it has shrunk to a single token, leaving the end mark aside.
    // Anything longer counts as not constant.
    if (len >= 1 && tok[len] == NEOL) --len;
    if (len != 1) return 2;
    pos = tok[1] == NCONST ? pnt[1] : PRMCTABP(tok[1], pnt[1]);
    return pos > 0 ? 0 : 2;
}

// Errors 1 (bad list syntax) and 5 (logical range) share the default, message 711.
constexpr int errorMessage(int error) {
    switch (error) {
        case 2: return MSG_NOT_CONSTANT;
        case 3: return MSG_BAD_TYPE;
        case 4: return MSG_MIXED_TYPES;
        default: return MSG_ILLEGAL_RANGE;
    }
}

// Writes word w of the table; false after message 11.
bool putWord(int index, int w) {
    if (index < 1 || index > CVRTB_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CVRTB", -1);
        return false;
    }
    CVRTB.W[index] = w;
    return true;
}

}  // namespace

void namedSelectCase(int p, int name) {
    Trace trace{"PRCASE"};
    // The name ends at p, ":" is at p+1 and SELECTCASE( fills p+2 to p+12. For A:SELECTCASE(I), p
    // is 1 and the selector starts at cell 14.
    LXANLZ(p + 13);
    if (RUN.GIVEUP) return;
    if (TKT.MT < 3 || TKT.TKN[TKT.MT - 1] != NRPRN) {
        // Unlike the unnamed form, which returns status 1, this one has no status to hand back and
        // gives the message itself.
        MESOUT(MSG_S, 436, " ", 0);
        return;
    }
    RPW.ARRSX = false;
    RPW.LISTMD = true;
    const int selector = convertExpression(1, TKT.MT - 2);
    RPW.LISTMD = false;
    if (RUN.GIVEUP || selector < 1) return;
    XILADD(XSLCT, selector, 0, name);
    if (xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_NAMED);
    if (RPW.ARRSX && xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    openCaseConstruct(name);
}

// Takes the next construct number, which is never reused before a reset, and pushes it. Both
// limits are tested before anything changes, so a false return leaves both tables as they were.
bool openCaseConstruct(int name) {
    if (CASETB.count >= CASETB_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CASETB", -1);
        return false;
    }
    if (CASESTK.depth >= CASESTK_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CASESTK", -1);
        return false;
    }
    const int c = ++CASETB.count;
    CASETB.XSLCT[c] = XIL.XILTAL;
    CASETB.NCASE[c] = CASETB.SPARE[c] = CASETB.NDFLT[c] = CASETB.TYPE[c] = 0;
    const int d = ++CASESTK.depth;
    CASESTK.number[d] = c;
    CASESTK.name[d] = name;
    // Holds until a CASE with values is entered.
    CASESTK.noCase[d] = true;
    return true;
}

void PRCASE(int mode, int& status) {
    Trace trace{"PRCASE"};
    status = 0;
    switch (mode) {
        case 1: selectCase(status); break;
        case 2: caseDefault(status); break;
        case 3: caseStatement(status); break;
        case 4: endSelect(status); break;
        default: break;
    }
}

// Builds one record for the CASE just entered: a fixed header, then two words per range. It must
// run while the XCASE entry is still the newest, since that entry's number goes into the header.
// Returns 0, -4 for a refused list or -6 for a full table or internal error. The record stays
// chained on failure, with the ranges completed so far.
int PRCASEVL(int& n) {
    Trace trace{"PRCASEVL"};
    if (n < 0 || n + 1 > TKT_MAX) {
        MESOUT(MSG_F, MSG_INTERNAL, "PRCASEVL", -1);
        return -6;
    }
    // The added end mark closes the last value just as a comma would, and n grows to cover it. The
    // range test above keeps room for it.
    TKT.TKN[n + 1] = NEOL;
    TKT.TKP[n + 1] = 0;
    ++n;
    const int r = CVRTB.next;
    if (r + CVR_RANGES > CVRTB_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CVRTB", -1);
        return -6;
    }
    CVRTB.W[r + CVR_SEL_ID] = topNumber();
    CVRTB.W[r + CVR_PREV] = CVRTB.last;
    CVRTB.W[r + CVR_NEXT] = -1;
    if (CVRTB.last > 0) CVRTB.W[CVRTB.last + CVR_NEXT] = r;
    CVRTB.W[r + CVR_TYPE] = 0;
    CVRTB.W[r + CVR_XIL_ID] = XIL.XILTAL;
    CVRTB.W[r + CVR_CVRCNT] = 0;
    CVRTB.last = r;
    CVRTB.next = r + CVR_RANGES;

    auto fail = [](int error) {
        if (error > 0) MESOUT(MSG_S, errorMessage(error), " ", 0);
        return -4;
    };
    // Appends one bound word of the current range.
    auto append = [&](int w) {
        if (!putWord(CVRTB.next, w)) return false;
        ++CVRTB.next;
        return true;
    };
    // The range is counted before it is checked, so PRCASEOL sees it as number k and finds the
    // earlier ranges of this record below it.
    auto complete = [&]() {
        const int k = ++CVRTB.W[r + CVR_CVRCNT];
        return PRCASEOL(r, k);
    };

    // States: 1 at the start, 3 after a leading colon, 5 in a value or lower bound, 7 after its
    // colon, 6 in an upper bound; 4, 8 and 9 follow a finished range. For 1:5,8 the path is 5, 7,
    // 6, 8, 5, 9, storing the pairs (1,5) and (8,8) as constant positions.
    int state = 1;
    int depth = 0;
    int start = 0;
    for (int k = 1; k <= n; ++k) {
        const int t = TKT.TKN[k];
        const bool end = t == NEOL;
        if (end && k != n) return fail(1);
        // Colons and commas inside parentheses belong to the value, so they separate ranges only
        // at depth 0.
        const bool colon = !end && depth == 0 && t == NCOLON;
        const bool comma = !end && depth == 0 && t == NCOMMA;
        const bool operand = !end && !colon && !comma;
        if (operand) {
            if (t == NLPRN) ++depth;
            if (t == NRPRN) --depth;
        }
        int pos = 0;
        switch (state) {
            case 1: case 4: case 8: case 9:
                if (operand) {
                    state = 5;
                    start = k;
                } else if (colon) {
                    state = 3;
                    if (!append(CVR_OMIT_LOW)) return -6;
                } else {
                    // Reached by an empty item: two commas in a row, a leading comma, or a
                    // trailing one that meets the end mark.
                    return fail(1);
                }
                break;
            case 3:
            case 7:
                if (operand) {
                    state = 6;
                    start = k;
                } else if (colon) {
                    return fail(1);
                } else {
                    state = 4;
                    // A colon with nothing behind it. After a leading colon this leaves both
                    // bounds omitted, and the record's type may still be 0.
                    if (!append(CVR_OMIT_HIGH)) return -6;
                    if (const int res = complete(); res != 0) return res;
                }
                break;
            case 5:
                if (operand) break;
                if (const int e = caseValue(start, k - start, r, !colon, pos); e != 0) return fail(e);
                if (colon) {
                    state = 7;
                    if (!append(pos)) return -6;
                } else {
                    state = 9;
                    // A single value is stored as a range with equal bounds, so the overlap check
                    // needs no special case.
                    if (!append(pos) || !append(pos)) return -6;
                    if (const int res = complete(); res != 0) return res;
                }
                break;
            case 6:
                if (operand) break;
                if (colon) return fail(1);
                if (const int e = caseValue(start, k - start, r, false, pos); e != 0) return fail(e);
                state = 8;
                if (!append(pos)) return -6;
                if (const int res = complete(); res != 0) return res;
                break;
            default:
                MESOUT(MSG_F, MSG_INTERNAL, "PRCASEVL", -1);
                return -6;
        }
    }
    return 0;
}

// Checks range k of record r against the ranges recorded so far for the same construct, in earlier
// records and in its own list. Returns 0 when it is accepted, -4 after an overlap or a type
// mismatch, -6 when a bound cannot be read.
int PRCASEOL(int r, int k) {
    Trace trace{"PRCASEOL"};
    const int t = CVRTB.W[r + CVR_TYPE];
    if (t != 0 && !caseType(t)) {
        MESOUT(MSG_F, MSG_INTERNAL, "PRCASEOL", -1);
        return -6;
    }
    int fail = 0;
    Bound lo, hi;
    if (!readBound(CVRTB.W[r + CVR_RANGES + 2 * (k - 1)], t, lo, fail) ||
        !readBound(CVRTB.W[r + CVR_RANGES + 2 * (k - 1) + 1], t, hi, fail))
        return fail;
    // A descending range such as 5:1 gets just a warning and is not compared any further.
    if (lo.pos > 0 && hi.pos > 0 && above(lo, hi, t)) {
        MESOUT(MSG_W, MSG_DESCENDING, " ", 0);
        return 0;
    }
    const int sel = CVRTB.W[r + CVR_SEL_ID];
    // Records follow each other from index 1 through CVR_NEXT, where -1 ends the chain; the guard
    // stops a damaged chain from looping. Nested constructs share the chain, hence the test on
    // SEL_ID.
    for (int q = 1, guard = 0; q > 0 && q + CVR_RANGES - 1 <= CVRTB_MAX && guard < CVRTB_MAX;
         q = CVRTB.W[q + CVR_NEXT], ++guard) {
        if (CVRTB.W[q + CVR_SEL_ID] != sel) continue;
        const int qt = CVRTB.W[q + CVR_TYPE];
        // A record without any value (a parse stopped early, or only
        // omitted bounds) has no type to differ in.
        if (qt != 0 && t != 0 && qt != t) {
            MESOUT(MSG_S, MSG_MIXED_TYPES, " ", 0);
            return -4;
        }
        const int ranges = CVRTB.W[q + CVR_CVRCNT];
        for (int j = 1; j <= ranges; ++j) {
            if (q == r && j == k) continue;
            Bound qlo, qhi;
            const int w = q + CVR_RANGES + 2 * (j - 1);
            if (!readBound(CVRTB.W[w], t != 0 ? t : qt, qlo, fail) ||
                !readBound(CVRTB.W[w + 1], t != 0 ? t : qt, qhi, fail))
                return fail;
            const int tt = t != 0 ? t : qt;
            // Two ranges overlap when neither starts above the other's end. With 1:5 recorded, 4:9
            // overlaps, as 4 is not above 5 and 1 is not above 9; 6:9 does not, as 6 is above 5.
            if (!above(lo, qhi, tt) && !above(qlo, hi, tt)) {
                MESOUT(MSG_S, q == r ? MSG_OVERLAP_LIST : MSG_OVERLAP_PRIOR, " ", 0);
                return -4;
            }
        }
    }
    return 0;
}

// The constant-table position behind a named constant, 0 when the token is not one or its value is
// not a single constant.
int PRMCTABP(int token, int pointer) {
    if (token != NIDENT || pointer < 1 || pointer > SYM_LAST) return 0;
    if (!symBit(2, pointer, BS2PRMAT) && SYM.Kd[pointer] != KCPARM) return 0;
    const int v = SYM.Ptkd[pointer];
    // A positive Ptkd is the position itself. A negative one is the negated index of a stored
    // token list, which must consist of one NCONST.
    if (v > 0) return v;
    if (v == 0) return 0;
    int tok[8] = {}, pnt[8] = {};
    int n = 0;
    SFTGET(-v, tok, pnt, n);
    return n == 1 && tok[1] == NCONST ? pnt[1] : 0;
}

// Dissolves a select without value cases: the XSLCT entry, its matching XNSLCT and its own XDFLT
// are deleted, while the statements between them stay and run unconditionally.
void PRCSCL(int entry) {
    Trace trace{"PRCSCL"};
    if (!xilSlot(entry) || XIL.OPR[entry] != XSLCT) return;
    // The predecessor is fetched before the deletion, because the walk resumes from its new
    // successor.
    const int before = XIL.LST[entry];
    XILDEL(entry);
    int depth = 0;
    int e = xilSlot(before) ? XIL.NXT[before] : 0;
    for (int guard = 0; xilSlot(e) && guard < XILT_MAX; ++guard) {
        // Read first, since e may be deleted in this step.
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XSLCT) {
            ++depth;
        } else if (op == XNSLCT) {
            // At depth 0 this end belongs to the deleted select; deeper ones close nested
            // constructs, whose entries are kept.
            if (depth == 0) {
                XILDEL(e);
                return;
            }
            --depth;
        } else if (op == XDFLT && depth == 0) {
            XILDEL(e);
        }
        e = next;
    }
}

// Compares the type of each closed construct's selector with the types of its case values. It goes
// on after a mismatch, so every conflicting CASE gets its own message, and returns -4 if there was
// one, else 0.
int CASECNS() {
    Trace trace{"CASECNS", TraceClass::Major};
    int result = 0;
    static std::int32_t tok[2600], pnt[2600];
    for (int c = 1; c <= CASETB.count; ++c) {
        const int e = CASETB.XSLCT[c];
        // Drops selects that were deleted by PRCSCL or never closed, and slots now holding
        // something else.
        if (!xilSlot(e) || XIL.OPR[e] != XSLCT || XIL.P2[e] != c) continue;
        int n = 0;
        EXPOUT(XIL.P1[e], tok, pnt, n);
        const int type = n > 0 ? TYPEXP(n, tok, pnt) : TUNTYPED;
        CASETB.TYPE[c] = type;
        const int base = caseBase(type);
        if (!caseType(base)) {
            AtEntryLine at(e);
            MESOUT(MSG_S, MSG_SELECTOR_TYPE, " ", 0);
            result = -4;
            continue;
        }
        for (int q = CVRTB.last > 0 ? 1 : -1, guard = 0; q > 0 && q + CVR_RANGES - 1 <= CVRTB_MAX && guard < CVRTB_MAX;
             q = CVRTB.W[q + CVR_NEXT], ++guard) {
            if (CVRTB.W[q + CVR_SEL_ID] != c) continue;
            const int t = CVRTB.W[q + CVR_TYPE];
            // Type 0 means the record has no typed value, as with CASE (:), so there is nothing to
            // compare.
            if (t == 0 || t == base) continue;
            AtEntryLine at(CVRTB.W[q + CVR_XIL_ID]);
            MESOUT(MSG_S, MSG_VALUE_TYPE, " ", 0);
            result = -4;
        }
    }
    return result;
}

// The range table for developers: one entry per CASE statement along its
// chain, its fields and its first range; further ranges under the last two
// columns.
void DMPCVR() {
    dumpLine("---- CASE-VALUE-RANGE TABLE DUMP ----");
    if (CVRTB.last < 1) {
        dumpLine(" ---- Table Empty ");
        return;
    }
    dumpLine("  CAS_ID  SEL_ID    PREV    NEXT    TYPE  XIL_ID  CVRCNT  CVRMIN  CVRMAX");
    for (int r = 1, guard = 0; r > 0 && r + CVR_RANGES - 1 <= CVRTB_MAX && r < CVRTB.next && guard < CVRTB_MAX;
         r = CVRTB.W[r + CVR_NEXT], ++guard) {
        const int n = CVRTB.W[r + CVR_CVRCNT];
        FmtValues v{r};
        for (int f = CVR_SEL_ID; f <= CVR_CVRCNT; ++f) v.emplace_back(CVRTB.W[r + f]);
        for (int k = 0; k < n && r + CVR_RANGES + 2 * k + 1 <= CVRTB_MAX; ++k) {
            v.emplace_back(CVRTB.W[r + CVR_RANGES + 2 * k]);
            v.emplace_back(CVRTB.W[r + CVR_RANGES + 2 * k + 1]);
        }
        // The seven columns ahead of the bounds take 7 * 8 = 56 positions, which 56X skips on
        // continuation lines. The colon ends the output when the values run out, so a record
        // without ranges prints seven columns.
        dumpFmt("(9I8, :, (/, 56X, 2I8))", v);
    }
}

}  // namespace zolt
