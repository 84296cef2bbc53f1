/*
 * Handles the headings that open a program unit or procedure, and the ENTRY statements inside one.
 * Each handler enters the name in the symbol table, gives the symbol its kind and state, and
 * appends XPROCD or XENTRY, for procedures with the argument list. A heading that opens a unit or
 * contained procedure also updates the current symbols in PSCOPE, which later headings read to
 * tell module procedures from internal ones. Prefix flags such as PRS.RECURS are set before the
 * call and used up here. PRCMARK takes the item count before the heading is appended, and PRCOM is
 * called after it.
 */
#include "parser/parse.h"
#include "parser/headings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/cmdwords.h"
#include "core/dirwords.h"
#include "core/upcalls.h"
#include "core/cells.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "core/iftab.h"
#include "source/lexctx.h"
#include "core/scope.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

bool isLetter(char c) { return isLetterChar(c); }
bool isNameChar(char c) { return isLetterChar(c) || isDigitChar(c) || c == '_' || c == '$'; }

// The name from k on: all its characters read, at most max kept; k ends
// on the character after it.
std::string readName(int& k, std::size_t max) {
    const int first = k;
    while (isNameChar(stmtChar(k))) ++k;
    const auto kept = std::min(static_cast<std::size_t>(k - first), max);
    std::string name(kept, ' ');
    for (std::size_t i = 0; i < kept; ++i) name[i] = stmtChar(first + static_cast<int>(i));
    return name;
}

int lookup(const std::string& name, int action) {
    return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, action, SYM.CURBLK);
}

// Has to be asked before the LK_DECLARE lookup, which enters the name and would make it look old.
bool isNew(const std::string& name) { return lookup(name, LK_FIND) <= 0; }

// CURUNIT is checked against the table's range first because it indexes SYM.Kd.
bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// The text cut or blank-padded to width, in the string's own storage.
void assignPadded(std::string& to, std::string_view text, std::size_t width) {
    to.resize(width);
    const std::size_t n = std::min(text.size(), width);
    if (n > 0) std::memcpy(to.data(), text.data(), n);
    std::memset(to.data() + n, ' ', width - n);
}

// A long name is split: the first 8 characters go to LST.UNITNAME and the 9th to 32nd to
// PRS.UNITNM2, while UNITTXT takes up to 32 in one piece. A 12-character name leaves 4 characters
// and 20 blanks in UNITNM2.
void setUnitName(std::string_view name) {
    assignPadded(LST.UNITNAME, name, 8);
    assignPadded(PRS.UNITNM2, name.size() > 8 ? name.substr(8) : std::string_view(), 24);
    assignPadded(PRS.UNITTXT, name, 32);
}

// The dummy symbol list of count symbols into SFTB; its position.
int dummyList(const int* syms, int count) {
    // syms is filled from index 1, as the token arrays are, and count may not pass TKT_MAX, the
    // last index of tok.
    int tok[TKT_MAX + 1];
    for (int k = 1; k <= count; ++k) tok[k] = NIDENT;
    return SFTADD(count, tok, syms);
}

// The length suffix *n of a typed function heading.
int suffixType(int type, int n) {
    // Integers are matched by base type, the others by their exact code, so TREAL with n 8 becomes
    // TDBLPR. A length not listed, such as 4 for INTEGER, leaves the type as it was.
    const int base = baseType(type);
    if (base == TINT) {
        if (n == 1) return TINT1;
        if (n == 2) return TINT2;
    } else if (type == TLOGIC) {
        if (n == 1) return TBIT;
        if (n == 2) return THALF;
    } else if (type == TREAL) {
        if (n == 8) return TDBLPR;
        if (n == 16) return TEXTND;
    } else if (type == TCMPLX) {
        if (n == 16) return TDBLCX;
        if (n == 32) return TEXTCX;
    }
    return type;
}

}  // namespace

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void headingEcho(std::string_view label, std::string_view name) {
    // A generated file read back is no unit of the input.
    if (!OPT.PROGRESS || PRS.REREAD) return;
    char text[96];
    const std::string_view shown = name.substr(0, 32);
    // The labels used here have 14 characters and at most 32 of the name are shown, so they take
    // 46 of the 96; only a longer label goes through strings.
    if (label.size() + shown.size() > sizeof text) {
        TERMINAL.line(std::string(label) + std::string(shown));
        return;
    }
    std::memcpy(text, label.data(), label.size());
    std::memcpy(text + label.size(), shown.data(), shown.size());
    TERMINAL.line(std::string_view(text, label.size() + shown.size()));
}

void unitDirectives(const std::string& name) {
    // Only routine directives of the command line name routines.
    if (CMD.RTNCNT <= 1) return;
    UPCALL.applyRoutineDirectives(name);
    // The name is offered as spelled and, when it has capitals, once more in lower case, so that a
    // directive written either way can apply.
    const std::string lower = lowerCase(name);
    if (lower != name) UPCALL.applyRoutineDirectives(lower);
}

// True for the constant of CHARACTER*(*): type TCHAR, length 1 and "*" in the low byte of the
// third word. The range test keeps all three reads inside the filled part of CTAB.
bool assumedLengthConstant(int p) {
    return p >= 1 && p + 2 <= CTAB.count && CTAB.W[p] == TCHAR && CTAB.W[p + 1] == 1 &&
           (CTAB.W[p + 2] & 0xff) == '*';
}

void EPROG() {
    Trace trace{"EPROG"};
    PRCMARK = xilCount();
    // The name starts at cell 8, after the seven letters of PROGRAM. The text is cut at the first
    // "(", so PROGRAM P(INPUT) is lexed as P alone.
    for (int k = 8; stmtChar(k) != '\0'; ++k)
        if (stmtChar(k) == '(') {
            STMT.TXT[k] = EOS_MARK;
            STMT.NT = k;
            break;
        }
    LXANLZ(8);
    const int sym = TKT.TKN[1] == NIDENT ? TKT.TKP[1] : 0;
    // Just the name and the end token may remain, hence MT 2.
    if (sym < 1 || TKT.MT != 2) {
        MESOUT(MSG_S, 312, " ", sym > 0 ? sym : 0);
        RESTSW();
        return;
    }
    SYM.Kd[sym] = KPROG;
    setSymBit(1, sym, BS1NOSPC);
    XILADD(XPROCD, sym, 0, 0);
    PRCOM();
    const std::string name = symName(sym);
    setUnitName(name);
    PSCOPE.CURUNIT = sym;
    unitDirectives(name);
    headingEcho("   program    ", lowerCase(name));
    RESTSW();
}

// The value of position also tells the statement kind: ENTRY_POSITION means an ENTRY. The name is
// read from the text and declared first, then the rest is lexed and the name's token is put in
// front of it.
void ESUBR(int position) {
    Trace trace{"ESUBR"};
    const bool entry = position == ENTRY_POSITION;
    if (!isLetter(stmtChar(position))) return;
    int k = position;
    const std::string name = readName(k, HEADING_NAME_MAX);
    const int length = k - position;
    const bool fresh = PRS.DEFPRIV && isNew(name);
    const int sym = lookup(name, LK_DECLARE);
    // length counts all characters written, while name may have been cut to HEADING_NAME_MAX.
    if (length > 31 && !OPT.VENDOREXT) MESOUT(MSG_S, 5, " ", sym > 0 ? sym : 0);
    if (sym < 1) return;
    if (symBit(1, sym, BS1MODSY)) MESOUT(MSG_S, 705, " ", sym);
    if (fresh) setSymBit(1, sym, BS1PRIVT);
    if (entry)
        setSymBit(1, sym, BS1SBNTR);
    else
        SYM.HDRSYM = SYM.SYMCNT;

    // The tokens after the name, the name's token in front. An ENTRY's
    // dummies may already be declared by the unit's type statements.
    PSCOPE.PROCHEAD = true;
    if (entry) {
        ReferenceLexing refs;
        LXANLZ(k);
    } else {
        LXANLZ(k);
    }
    PSCOPE.PROCHEAD = false;
    // Moved from the end down, so that no token is overwritten before it is copied. For S(A,B) the
    // six tokens become seven: the name, "(", A, ",", B, ")" and NEOL, which puts the first
    // argument at token 3.
    for (int j = std::min(TKT.MT, TKT_MAX - 1); j >= 1; --j) {
        TKT.TKN[j + 1] = TKT.TKN[j];
        TKT.TKP[j + 1] = TKT.TKP[j];
    }
    TKT.MT = std::min(TKT.MT + 1, TKT_MAX);
    TKT.TKN[1] = NIDENT;
    TKT.TKP[1] = sym;
    PRCMARK = xilCount();

    if (PSCOPE.CONTAINSPART && symBit(4, sym, BS4HASBODY)) MESOUT(MSG_S, 603, " ", sym);
    if (PRS.RECURS) setSymBit(1, sym, BS1RECUR);
    if (PRS.PURE) setSymBit(4, sym, BS4PURE);
    // The prefixes belong to this heading alone; left set, they would mark the next one too.
    PRS.RECURS = PRS.PURE = false;
    setSymBit(1, sym, BS1NOSPC);
    SYM.Kd[sym] = KSUB;
    SYM.Block[sym] = 0;
    if (entry) {
        // Replaces the KSUB just stored, so that the test further down sets SUBHEAD for a
        // SUBROUTINE but not for an ENTRY.
        SYM.Kd[sym] = KUNITNAME;
        if (SYM.St[sym] == 2) MESOUT(MSG_S, 531, " ", sym);
    }
    if (SYM.St[sym] == 3)
        MESOUT(MSG_S, 653, " ", sym);
    else
        SYM.St[sym] = 1;
    if (SYM.Kd[sym] == KSUB) PRS.SUBHEAD = true;

    if (!entry) {
        // Inside a CONTAINS part CURUNIT keeps the host unit, and the subroutine becomes the
        // nested or the current procedure instead. unitIsModule relies on that when it chooses
        // between BS1MODPR and BS5INLPR.
        if (!PSCOPE.CONTAINSPART) {
            if (!PRS.TOPDOWN) PSCOPE.CURUNIT = sym;
        } else if (PRS.NESTPROC) {
            PRS.NESTSYM = sym;
            setSymBit(5, sym, BS5INLPR);
        } else {
            PSCOPE.CURPROC = sym;
            setSymBit(unitIsModule() ? 1 : 5, sym, unitIsModule() ? BS1MODPR : BS5INLPR);
        }
        if (!PSCOPE.CONTAINSPART && !PRS.TOPDOWN) setUnitName(name);
    }
    if (entry) PRS.ENTRYSEEN = true;
    if (!PSCOPE.CONTAINSPART && !PRS.TOPDOWN) {
        // An ENTRY changes only UNITTXT; UNITNAME and UNITNM2 stay those of its unit.
        assignPadded(PRS.UNITTXT, name, 32);
        headingEcho(entry ? "   entry      " : "   subroutine ", name);
    }
    unitDirectives(name);

    const int level = SYM.CURBLK;
    if (TKT.TKN[2] == NEOL) {
        if (entry)
            XILADD(XENTRY, 0, sym, 0);
        else
            XILADD(XPROCD, sym, 0, level);
        PRCOM();
        RESTSW();
        return;
    }
    if (TKT.TKN[2] != NLPRN) MESOUT(MSG_S, 65, " ", sym);
    int dummies[TKT_MAX + 1];
    int count = 0;
    // Arguments and separators alternate, two tokens a step. In S(A,*,B) the "*" of an alternate
    // return only sets BS5TY2LT, so count is 2. Args and Ptkd are stored only once the closing
    // parenthesis is reached; an empty list leaves the loop at its first token with nothing
    // stored.
    for (int t = 3;;) {
        const int item = TKT.TKN[t];
        if (item == NTIMES) {
            setSymBit(5, sym, BS5TY2LT);
        } else if (item == NIDENT) {
            const int d = TKT.TKP[t];
            dummies[++count] = d;
            if (d >= 2 && d <= SYM_LAST) {
                SYM.St[d] = 4;
                // The unit may have declared this array before the ENTRY made it a dummy, so the
                // bit is taken back.
                if (entry && SYM.Kd[d] == KARRAY) clearSymBit(3, d, BS3AUTOAR);
            }
        } else {
            break;
        }
        const int sep = TKT.TKN[t + 1];
        if (sep == NCOMMA) {
            t += 2;
            continue;
        }
        if (sep == NRPRN) {
            if (count > 0) {
                SYM.Args[sym] = static_cast<std::int16_t>(count);
                SYM.Ptkd[sym] = static_cast<std::int16_t>(dummyList(dummies, count));
            }
        } else {
            MESOUT(MSG_S, 68, " ", sym);
        }
        break;
    }
    // The name, both parentheses and NEOL are left out: S(A,B) has MT 7, so 3 tokens are kept. The
    // addresses point one cell before the first argument because the arrays are counted from 1.
    const int n = TKT.MT - 4;
    const int id = n > 0 ? EXPADD(n, &TKT.TKN[2], &TKT.TKP[2]) : 0;
    if (entry)
        XILADD(XENTRY, 0, sym, id);
    else
        XILADD(XPROCD, sym, id, level);
    PRCOM();
    RESTSW();
}

// type is changed in place when the name carries a length suffix, so the caller sees the final
// type. The text up to the opening parenthesis is checked before the name is declared, so a
// heading that fails there enters no symbol. length is a CTAB position as assumedLengthConstant
// reads it, or 0 for none.
void EFUNC(int position, int& type, int length) {
    Trace trace{"EFUNC"};
    const bool entry = position == ENTRY_POSITION;
    PRCMARK = xilCount();
    if (!isLetter(stmtChar(position))) {
        MESOUT(MSG_S, 90, " ", 0);
        return;
    }
    int k = position;
    const std::string name = readName(k, FUNCTION_NAME_MAX);
    bool noList = false;
    if (stmtChar(k) == '\0') {
        if (!entry) {
            MESOUT(MSG_S, 90, " ", 0);
            return;
        }
        // Only an ENTRY may end right after its name.
        noList = true;
    } else if (stmtChar(k) == '*') {
        if (!std::isdigit(static_cast<unsigned char>(stmtChar(k + 1))) || stmtChar(k + 2) == '\0') {
            MESOUT(MSG_S, 90, " ", 0);
            return;
        }
        // The value is capped at 99999, so a long digit string cannot overflow. F*8 gives 8, which
        // turns TREAL into TDBLPR.
        int n = 0;
        ++k;
        while (std::isdigit(static_cast<unsigned char>(stmtChar(k)))) n = std::min(n * 10 + (stmtChar(k++) - '0'), 99999);
        if (type != TUNTYPED) type = suffixType(type, n);
        if (stmtChar(k) != '(') {
            MESOUT(MSG_S, 90, " ", 0);
            return;
        }
    } else if (stmtChar(k) != '(') {
        MESOUT(MSG_S, 90, " ", 0);
        return;
    }

    const bool fresh = PRS.DEFPRIV && isNew(name);
    const int sym = lookup(name, LK_DECLARE);
    if (sym < 1) return;
    if (SYM.St[sym] == 2) MESOUT(MSG_S, 531, " ", sym);
    if (PSCOPE.CONTAINSPART && symBit(4, sym, BS4HASBODY)) MESOUT(MSG_S, 603, " ", sym);
    if (symBit(1, sym, BS1MODSY)) MESOUT(MSG_S, 705, " ", sym);
    if (fresh) setSymBit(1, sym, BS1PRIVT);
    if (entry) {
        PRS.ENTRYSEEN = true;
        setSymBit(3, sym, BS3FNNTR);
    } else {
        // With SYMCNT 40, a function that is symbol 40 gives 40, while one already known as symbol
        // 12 gives 41.
        SYM.HDRSYM = sym == SYM.SYMCNT ? sym : SYM.SYMCNT + 1;
    }

    // The argument list up to its closing parenthesis.
    int ntok = 0;
    int close = k;
    if (!noList) {
        PSCOPE.PROCHEAD = true;
        // The negative position makes the lexer stop at the closing parenthesis, whose cell is
        // then in LXSTOP. MT counts NEOL here too, so (A,B) gives ntok 4 and () gives 1, which is
        // why later tests ask for at least 2.
        LXANLZ(-(k + 1));
        PSCOPE.PROCHEAD = false;
        close = TKT.LXSTOP;
        if (stmtChar(close) != ')') {
            MESOUT(MSG_S, 90, " ", 0);
            return;
        }
        ntok = TKT.MT;
    }
    int result = 0;
    if (!noList && stmtChar(close + 1) != '\0') {
        int r = close + 1;
        int last = r;
        while (stmtChar(last + 1) != '\0') ++last;
        // Seven characters for RESULT(, at least one for the name and one for the closing
        // parenthesis make 9, as in RESULT(R). The length test comes first and keeps the
        // comparisons inside the text.
        bool ok = last - r + 1 >= 9 && stmtChar(r) == 'R' && stmtChar(r + 1) == 'E' && stmtChar(r + 2) == 'S' && stmtChar(r + 3) == 'U' &&
                  stmtChar(r + 4) == 'L' && stmtChar(r + 5) == 'T' && stmtChar(r + 6) == '(' && stmtChar(last) == ')';
        std::string rname;
        if (ok) {
            for (int j = r + 7; j < last; ++j) {
                const char c = stmtChar(j);
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
                    ok = false;
                    break;
                }
                // Cut at the same limit as the function's name, so that the two can be compared
                // below.
                if (rname.size() < FUNCTION_NAME_MAX) rname.push_back(c);
            }
            ok = ok && !rname.empty();
        }
        if (!ok) {
            MESOUT(MSG_S, 90, " ", 0);
            return;
        }
        result = lookup(rname, LK_DECLARE);
        if (result > 0) {
            setSymBit(5, result, BS5RESLT);
            if (rname == name) MESOUT(MSG_S, 668, " ", sym);
        }
    }

    if (PRS.RECURS) setSymBit(1, sym, BS1RECUR);
    PRS.RECURS = false;
    if (PRS.IFHEAD) {
        setSymBit(4, sym, BS4PURE);
        SYM.St[sym] = 9;
        PRS.IFHEAD = false;
    }
    if (!entry) {
        if (!PSCOPE.CONTAINSPART) {
            if (!PRS.TOPDOWN) PSCOPE.CURUNIT = sym;
        } else {
            if (PRS.NESTPROC)
                PRS.NESTSYM = sym;
            else
                PSCOPE.CURPROC = sym;
            if (unitIsModule()) setSymBit(1, sym, BS1MODPR);
            // A contained function may share its name with an intrinsic: that draws a warning
            // only, and the bits set next make the name mean the procedure.
            if (INTRNF(sym) != 0) MESOUT(MSG_W, 78, " ", sym);
            setSymBit(1, sym, BS1INTPR);
            clearSymBit(1, sym, BS1INTRN);
        }
    }
    // BS1INTPR may have been set just above. A contained function whose type is already declared
    // may not be given one by its heading as well.
    if (symBit(2, sym, BS2TYPED) && symBit(1, sym, BS1INTPR) && type > 0 && type != TUNTYPED)
        MESOUT(MSG_S, 694, " ", sym);
    if (!PSCOPE.CONTAINSPART && !PRS.TOPDOWN) {
        if (!entry) {
            setUnitName(name);
            headingEcho("   function   ", name);
        } else {
            headingEcho("   entry      ", name);
        }
    }
    unitDirectives(name);

    if (!entry) {
        SYM.Kd[sym] = KSCA;
        if (length != 0) SYM.Dlen[sym] = static_cast<std::int16_t>(length);
        if (type == TUNTYPED)
            setSymBit(2, sym, BS2UNTYP);
        else if (type > 0)
            SYM.Ty[sym] = static_cast<std::int16_t>(type);
        // The symbol's BS1RECUR is asked because PRS.RECURS is already cleared. Only the first
        // reason that holds is named, so a function contained in a module is reported as internal.
        if ((type == TCHAR || type == TNCHAR) && assumedLengthConstant(length)) {
            const char* why = PSCOPE.CONTAINSPART ? "internal." : symBit(1, sym, BS1RECUR) ? "recursive."
                              : unitIsModule()    ? "in a module."
                                                  : nullptr;
            if (why != nullptr) MESOUT(MSG_S, 666, why, -1);
        }
    }
    setSymBit(1, sym, BS1NOSPC);
    // Without a RESULT name the function's own symbol holds the value and takes state 7, unless it
    // is in state 3.
    if (result == 0) {
        if (SYM.St[sym] == 3)
            MESOUT(MSG_S, 653, " ", sym);
        else
            SYM.St[sym] = 7;
        if (entry) SYM.Kd[sym] = KUNITNAME;
    } else if (!entry) {
        // The result variable takes its type and length from the function, so this has to follow
        // their storing above. Equv leads from the function to the variable.
        SYM.St[result] = 7;
        SYM.Ty[result] = SYM.Ty[sym];
        SYM.Dlen[result] = SYM.Dlen[sym];
        SYM.Kd[sym] = KFUNC;
        SYM.Equv[sym] = static_cast<std::int16_t>(result);
    } else {
        SYM.Kd[sym] = KUNITNAME;
        SYM.Equv[sym] = static_cast<std::int16_t>(result);
        // The result name of an ENTRY may already have a declared type, which is then kept.
        if (!symBit(2, result, BS2TYPED)) {
            SYM.St[result] = 7;
            SYM.Ty[result] = SYM.Ty[sym];
            SYM.Dlen[result] = SYM.Dlen[sym];
        }
    }

    const int id = ntok >= 2 ? EXPADD(ntok, TKT.TKN, TKT.TKP) : 0;
    if (entry)
        XILADD(XENTRY, 0, sym, id);
    else
        XILADD(XPROCD, sym, id, SYM.CURBLK);
    PRCOM();

    if (ntok >= 2) {
        int dummies[TKT_MAX + 1];
        int count = 0;
        // For (A,B) t takes the values 1 and 3, each time with the separator after it. The heading
        // is already appended, so a bad list loses only the argument count, the dummy list and the
        // F90OPGEN call.
        for (int t = 1; t < ntok; t += 2) {
            const int item = TKT.TKN[t];
            if (item == NTIMES) {
                setSymBit(5, sym, BS5TY2LT);
            } else if (item == NIDENT && TKT.TKP[t] >= 2 && TKT.TKP[t] <= SYM_LAST) {
                dummies[++count] = TKT.TKP[t];
                SYM.St[TKT.TKP[t]] = 4;
            } else {
                MESOUT(MSG_S, 90, " ", 0);
                return;
            }
            if (TKT.TKN[t + 1] != NCOMMA && TKT.TKN[t + 1] != NEOL) {
                MESOUT(MSG_S, 90, " ", 0);
                return;
            }
        }
        if (count > 0) {
            SYM.Args[sym] = static_cast<std::int16_t>(count);
            SYM.Ptkd[sym] = static_cast<std::int16_t>(dummyList(dummies, count));
        }
    }
    // Comes after the list because F90OPGEN copies the argument count stored there.
    if (symBit(1, sym, BS1MODPR)) F90OPGEN(sym);
}

// Gives the generic name or operator of an interface the argument count of its procedure: when
// entry e lists symbol and symbol has 2 arguments, the symbol in Ptr of e gets 2 as well. The
// search ends at the first entry that lists the symbol, so later ones stay unchanged.
void F90OPGEN(int symbol) {
    for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e) {
        if (IFTAB.Type[e] != IF_USEROP && IFTAB.Type[e] != IF_GENERIC) continue;
        int tok[SFTB_MAX + 1];
        int pnt[SFTB_MAX + 1];
        int n = 0;
        // n stays 0 for an entry without a list, so the loop below does nothing for it.
        if (IFTAB.Lst[e] > 0) SFTGET(IFTAB.Lst[e], tok, pnt, n);
        for (int k = 1; k <= n; ++k) {
            if (pnt[k] != symbol) continue;
            const int p = IFTAB.Ptr[e];
            if (p >= 1 && p <= SYM_LAST) SYM.Args[p] = SYM.Args[symbol];
            return;
        }
    }
}

}  // namespace zolt
