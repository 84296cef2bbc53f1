// Identifiers of the lexer: the name is read, looked up (or created) in the
// symbol table with a mode and an action that depend on where it stands,
// and a few symbol fields are set on the spot.
#include <string>

#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "source/lexscan.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/tokens.h"
#include "parser/f90struc.h"
#include "source/lexctx.h"
#include "core/scope.h"

namespace zolt::lex {

namespace {

inline constexpr int AS_STRUCT_NOT_UNIQUE = 61;  // array-syntax text issued as message 355
inline constexpr int ST_COMMON = 2, ST_SAVED = 3, ST_RESULT = 7;

bool keywordBegins(std::string_view word) {
    return std::string_view(STMT.keyword, sizeof STMT.keyword).substr(0, word.size()) == word;
}

int lookup(std::string_view name, int mode, int action) {
    return LKUPNM(name, static_cast<int>(name.size()), mode, action, SYM.CURBLK);
}

// Mode of the main lookup: component, ordinary name or structure name.
int lookupMode() {
    if (SC.compPending) {
        SC.compPending = false;
        return LK_COMPONENT;
    }
    if (!LEXC.REFONLY && SYM.STRDEF > 0 && SC.depth == 0) {
        SC.compPending = false;
        return LK_COMPONENT;  // a component being declared
    }
    if (LEXC.VSTRUC < 0) return LK_ORDINARY;
    if (vendorFieldList(LEXC.VSTRUC)) {
        SC.compPending = false;
        return SC.depth == 0 ? LK_COMPONENT : LK_ORDINARY;
    }
    return LK_STRUCTURE;  // inside a vendor STRUCTURE definition
}

// A name declared again in the current block: the procedures of a CONTAINS
// part, and the names of declaration statements there that the host
// also knows.
bool containedProcedure(int sym) {
    // Both cases lie in a CONTAINS part.
    if (!PSCOPE.CONTAINSPART) return false;
    if (PSCOPE.CONTAINSPART && PSCOPE.PROCHEAD && SYM.Block[sym] == 0 &&
        (SYM.St[sym] == ST_COMMON ||
         (PSCOPE.CURUNIT >= 1 && PSCOPE.CURUNIT <= SYM_LAST && SYM.Kd[PSCOPE.CURUNIT] == KMODULE)))
        return true;
    return !SC.ctor && SC.slash == 0 && SC.start > 0 && LEXC.REFONLY && SC.action == LK_REFERENCE &&
           PSCOPE.CONTAINSPART && RUN.PHASE == PHASE_SPEC && (!LEXC.SLASHNM || SC.start != 9) &&
           SC.eqDepth == -1 &&
           (SC.depth == 0 || (LEXC.EQVMRK == EQV_LEXING && SYM.Kd[sym] != KSCA && SYM.Kd[sym] != KARRAY)) &&
           !SYINBL(sym, SYM.CURBLK);
}

// A character constant whose kind is named before it: NAME_'...'.
Step namedKindCharacter(std::string_view name, int quote) {
    int sym = 0;
    const int value = namedKindValue(name, sym);
    if (sym < 1) return Step::Stop;
    if (value < 0) lexMessage(654, " ", sym);
    return characterConstant(quote, TCHAR);
}

// Objects of a derived type get their component entries when they are
// first referenced in the executable part.
Step completeDerived(int sym) {
    if (SYM.Ty[sym] != TDERIV || SYM.Strls[sym] >= 1 || SYM.St[sym] == ST_RESULT || symBit(2, sym, BS2TYPED) ||
        (SYM.Dlen[sym] <= 0 && SYM.Strcu[sym] <= 0))
        return Step::Next;
    int type = SYM.Strcu[sym];
    if (type <= 0) {
        type = SYM.Dlen[sym];
        SYM.Dlen[sym] = 0;
    }
    if (type >= 1 && type <= SYM_LAST) SYM.Dlen[sym] = SYM.Dlen[type];
    F90DERCT(type, sym);
    setSymBit(2, sym, BS2NDDCL);
    if (SYM.Kd[sym] == KARRAY && F90DTARR(sym) == -1) {
        lexMessage(129, "LXLZ", -1);
        return Step::Stop;
    }
    return Step::Next;
}

}  // namespace

Step identifier(int p0, char first) {
    if (isLetter(first)) {
        if ((first == 'B' || first == 'O' || first == 'Z' || first == 'X') && isQuote(chAt(p0 + 1)) &&
            p0 + 1 != SC.last)
            return typelessConstant(p0);
        int hp = p0;
        // Only a Z can begin a hexadecimal value (the call is still made
        // when routines are traced).
        if ((first == 'Z' || traceWanted(TraceClass::Ordinary)) && HEXFIX(hp, SC.start, SC.slash) == 1) {
            SC.pos = hp;
            return Step::Next;
        }
    }

    // The name. The slashes around a COMMON or NAMELIST name do not count
    // against its length.
    const bool slashName = first == '/';
    const int maxLen = OPT.VENDOREXT ? NAME_MAX_EXT : NAME_MAX;
    // Room for the longest name, its two slashes and the character too many.
    char text[NAME_MAX_EXT + 3];
    int length = 0;
    text[length++] = first;
    int q = p0 + 1;
    bool namedKind = false;
    // The cells are read in place: a character cell of a name character
    // goes on the name.
    const int room = maxLen + (slashName ? 1 : 0);
    for (; q <= SC.last; ++q) {
        const Cell cell = STMT.TXT[q];
        const char c = charOf(cell);
        if ((cell & ~0xff) != (BLANK_MASK & ~0xff) || !NAME_CHARS[static_cast<unsigned char>(c)]) break;
        if (c == '_' && isQuote(chAt(q + 1))) {
            namedKind = true;
            break;
        }
        if (length >= room) {
            text[length++] = c;
            lexMessage(5, std::string_view(text, static_cast<std::size_t>(length)).substr(0, INSERT_LEN), -2);
            return Step::Stop;
        }
        text[length++] = c;
    }
    if (slashName) {
        if (chAt(q) != '/') {
            lexMessage(8, "/", -2);
            return Step::Stop;
        }
        text[length++] = '/';
        ++q;
    }
    const std::string_view name(text, static_cast<std::size_t>(length));
    const int lastCell = q - 1;
    if (namedKind) return namedKindCharacter(name, q + 1);
    if (length == 2 && text[0] == 'N' && text[1] == 'C' && isQuote(chAt(q))) return characterConstant(q, TNCHAR);

    const int mode = lookupMode();
    if (mode == LK_STRUCTURE) {
        const int other = lookup(name, LK_STRUCTURE, LK_FIND);
        if (other > 0) MESONE(MSG_S, asmsgRecord(AS_STRUCT_NOT_UNIQUE), " ", other, 0, 0);
    }
    if ((LEXC.CALLKEY || LEXC.IOKEY) && markAt(SC.depth) != CTOR_MARK && chAt(q) == '=' && chAt(q + 1) != '=')
        SYM.NEWNAME = true;  // an argument keyword: a fresh symbol of kind 24

    // In a statement-function body a name that is no dummy argument belongs
    // to the enclosing block.
    bool lowered = false;
    if (SC.sfFlag && SC.action == LK_REFERENCE) {
        const int dummy = lookup(name, mode, LK_FIND);
        if (dummy <= 0 || SYM.Block[dummy] != SYM.CURBLK) {
            --SYM.CURBLK;
            lowered = true;
        }
    }
    int sym = lookup(name, mode, SC.action);
    if (lowered) ++SYM.CURBLK;
    TKT.CURW = sym;
    if (RUN.GIVEUP || sym < 1) return Step::Stop;

    if (SYM.NEWNAME) {
        SYM.Kd[sym] = KKEYWORD;
        SYM.NEWNAME = false;
        setSymBit(1, sym, BS1NOSPC);
    }
    if (containedProcedure(sym)) {
        sym = lookup(name, mode, LK_DECLARE);
        TKT.CURW = sym;
        if (RUN.GIVEUP || sym < 1) return Step::Stop;
    }
    if (LEXC.SLASHNM && SC.start == 9 && slashName && name.size() > 2) {
        // A NAMELIST group: the name without its slashes is the group.
        const int group = lookup(name.substr(1, name.size() - 2), mode, SC.action);
        if (group < 1) return Step::Stop;
        SYM.Kd[group] = KNLMN;
        SYM.Ty[group] = TINT;
        setSymBit(1, group, BS1NOSPC);
    }
    if (SYM.Kd[sym] == KSTRUC && SYM.Ty[sym] == TDERIV && RUN.PHASE == PHASE_SPEC && SC.action == LK_REFERENCE &&
        !SC.ctor && SC.slash == 0 && SC.eqDepth == -1 && !keywordBegins("TYPE") && !keywordBegins("VOLATILE") &&
        !keywordBegins("ENDTYPE"))
        MESOUT(MSG_S, 445, " ", sym);
    if (mode == LK_COMPONENT && RUN.PHASE == PHASE_SPEC) SYM.CURSTR = SC.savedCurstr;
    if (slashName && SYM.Kd[sym] != KNLMN) {
        SYM.Kd[sym] = KCOMMN;
        setSymBit(1, sym, BS1COMNM);
        setSymBit(1, sym, BS1NOSPC);
    }
    // The function's own name stays its result variable; a reference to it
    // is the conversion's to judge (recursion).
    if (!symBit(3, sym, BS3ARRAY) && SYM.Kd[sym] == KSCA && chAt(q) == '(' && sym != PSCOPE.CURUNIT &&
        (RUN.PHASE != PHASE_SPEC || SC.eqDepth >= 0 || SC.ctor || SC.slash == 1)) {
        const int ty = SYM.Ty[sym];
        if (ty != TCHAR && ty != TBYTE && ty != TNCHAR && ty != TDERIV) {
            if (SYM.St[sym] == ST_COMMON || SYM.St[sym] == ST_SAVED) MESOUT(MSG_S, 28, " ", sym);
            SYM.Kd[sym] = KFUNC;
            if (SC.eqDepth >= 0) setSymBit(1, sym, BS1NOSPC);
        }
    }
    put(NIDENT, sym);
    SC.pos = lastCell;
    if (RUN.PHASE == PHASE_PARSE) return completeDerived(sym);
    return Step::Next;
}

}  // namespace zolt::lex
