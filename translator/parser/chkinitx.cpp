/*
 * Decides whether a value may initialise an entity and whether an expression is constant enough
 * for its place. CHKINITX first judges the target through entityRefusal, then scans the reverse
 * Polish tokens from left to right, and last compares the value's type with the target's. The mode
 * selects which of these steps run and which message a refused token gets. Because operands come
 * before their operator or function, the scan looks one token back at an exponentiation and one
 * token ahead at an identifier.
 */
#include "parser/chkinitx.h"

#include <string_view>

#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/intrargs.h"
#include "core/intrtab.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/attrspec.h"
#include "core/scope.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

constexpr int MSG_ENTITY = 595, MSG_FUNCTION_PARAMETER = 725, MSG_COMMON_DATA = 703;
constexpr int MSG_DEFINED_OP = 762, MSG_CONVERSION = 241;
constexpr int TK_SET_EXPONENT = 1862, TK_SUB_FIRST = 1870, TK_SUB_LAST = 1874;
constexpr int TK_SELECTED_INT = 1860, TK_SELECTED_REAL = 1861;

bool validSym(int s) { return s >= 2 && s <= SYM_LAST; }

// The intrinsic a token stands for, by its upper-case name; empty for
// another token.
std::string_view intrinsicName(int tok) {
    if (const int row = f90Row(tok); row != 0) return F90TAB[row].name;
    if (const int pos = f77Position(tok); pos != 0) return F77TAB[pos].name;
    return {};
}

bool among(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// Inquiry functions whose argument need not be constant.
bool constantInquiry(std::string_view name) {
    return among(name, {"TINY", "RANGE", "RADIX", "PRECISION", "MINEXPONENT", "MAXEXPONENT", "HUGE", "EPSILON",
                        "DIGITS", "KIND", "BIT_SIZE", "LEN"});
}

// An elemental or specific function with an integer or character result.
bool integerOrCharacterResult(int id) {
    // The row must exist, as f90Row(id) is used as an index unchecked; allowedIntrinsic has ruled
    // out row 0 before calling. When the result follows the argument, the function qualifies if it
    // accepts an integer or a character argument.
    const F90Row& r = F90TAB[f90Row(id)];
    if (r.result == RESULT_AS_ARG)
        return intrinsicAcceptsType(r.name, TINT) || intrinsicAcceptsType(r.name, TCHAR);
    const int base = baseType(r.result);
    return base == TINT || base == TCHAR || r.result == TNCHAR;
}

// The order matters: single token numbers are settled first, then the FORM range, then tokens
// without a table row, so that the class switch sees generic functions with a valid row only.
bool allowedIntrinsic(int tok, int mode) {
    if (tok == TK_SET_EXPONENT || (tok >= TK_SUB_FIRST && tok <= TK_SUB_LAST)) return false;
    if (tok == TK_SELECTED_INT || tok == TK_SELECTED_REAL) return true;
    // Within this range only 734 to 740 and 750 to 753 pass; a token such as 741 is refused.
    if (tok >= FORM_FIRST && tok <= FORM_LAST)
        return (tok >= 734 && tok <= 740) || (tok >= 750 && tok <= 753);
    if (tok > F90_SPECIFIC_LAST || f90Row(tok) == 0) return true;
    const std::string_view name = F90TAB[f90Row(tok)].name;
    // Above the generic names, the result type alone decides.
    if (tok > F90_GENERIC_LAST) return integerOrCharacterResult(tok);
    switch (F90TAB[f90Row(tok)].cls) {
        case 'E': return name == "REAL" || integerOrCharacterResult(tok);
        case 'I': return constantInquiry(name) || among(name, {"UBOUND", "SIZE", "LBOUND", "SHAPE"});
        case 'T':
            // A CASE value gets the shorter list: REPEAT and RESHAPE are accepted in the other
            // modes but not here.
            if (mode == CHKINITX_CASE) return among(name, {"TRIM", "TRANSFER"});
            return among(name, {"TRIM", "TRANSFER", "REPEAT", "RESHAPE"});
        default: return true;
    }
}

// The caller must have checked s. Besides named constants, implied-DO variables and structure
// names pass, as neither is an ordinary variable reference.
bool constantName(int s) {
    return symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM || symBit(5, s, BS5IMPDO) || SYM.Kd[s] == KSTRUC;
}

// The type of the operand token before an exponentiation; 0 for another
// token.
int operandType(int tok, int pnt) {
    if (tok == NCONST && ctInRange(pnt)) return ctType(pnt);
    if (tok == NIDENT && validSym(pnt)) return SYM.Ty[pnt];
    return 0;
}

// 0 means no message, which is what keeps the quiet mode silent.
constexpr int messageOf(int mode) {
    switch (mode) {
        case CHKINITX_ENTITY: return 594;
        case CHKINITX_CASE: return 606;
        case CHKINITX_SUBSCRIPT: return 682;
        default: return 0;
    }
}

// The entity itself; 0 or the message issued.
int entityRefusal(int s) {
    const bool function = SYM.Kd[s] == KFUNC || SYM.St[s] == 7;
    if (function && (symBit(2, s, BS2PRMAT) || SATTR.PARAMETER || SYM.Kd[s] == KCPARM)) return MSG_FUNCTION_PARAMETER;
    if (symBit(1, s, BS1IN) || symBit(1, s, BS1OUT) || symBit(1, s, BS1OPTN) || SYM.St[s] == 4 || SYM.St[s] == 5 ||
        SYM.St[s] == 6 || SYM.St[s] == 7)
        return MSG_ENTITY;
    // Storage class 2 is COMMON. Outside BLOCK DATA such an entity gets 595 when DATAMD is off and
    // 703 when it is on; with DATAMD and VENDOREXT both on it goes on to the tests below. A run
    // whose block symbol is of kind KNLMN is exempt.
    if (SYM.St[s] == 2 && !PUF.BLKDATA) {
        const int run = SYM.Commn[s];
        const int block = run >= 1 && run < CMNTAB_SIZE ? CMN.W[run] : 0;
        if (!(validSym(block) && SYM.Kd[block] == KNLMN)) {
            if (!RPW.DATAMD) return MSG_ENTITY;
            if (!OPT.VENDOREXT) return MSG_COMMON_DATA;
        }
    }
    // Block 0 is the scope of the enclosing unit, so a contained procedure may not initialise an
    // entity that belongs to its host.
    if ((PSCOPE.CONTAINSPART && SYM.Block[s] == 0) || symBit(3, s, BS3AUTOAR) || symBit(2, s, BS2ALLOC) ||
        symBit(2, s, BS2PNTRD))
        return MSG_ENTITY;
    return 0;
}

// TNCHAR and TCHAR count alike, so mixing them is no mismatch.
bool characterBase(int type) { return type == TNCHAR || baseType(type) == TCHAR; }

}  // namespace

int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode) {
    Trace trace{"CHKINITX"};
    if (mode == CHKINITX_ENTITY) {
        if (symbol == 0) {
            MESOUT(MSG_S, MSG_ENTITY, " ", 0);
            return -4;
        }
        const int s = symbol < 0 ? -symbol : symbol;
        if (validSym(s)) {
            if (const int m = entityRefusal(s); m != 0) {
                MESOUT(MSG_S, m, " ", s);
                return -4;
            }
        }
        // The caller wanted only the target judged, so tokens and pointers are not touched on this
        // path.
        if (symbol < 0) return 0;
    }
    const int message = messageOf(mode);
    auto refuse = [&]() {
        if (message != 0) MESOUT(MSG_S, message, " ", 0);
        return -4;
    };
    for (int k = 1; k <= count && tokens != nullptr; ++k) {
        const int tok = tokens[k];
        const int pnt = pointers[k];
        if (tok == TK_BINDEFOP || tok == TK_UNDEFOP) {
            if (mode != CHKINITX_QUIET) MESOUT(MSG_S, MSG_DEFINED_OP, " ", pnt);
            continue;
        }
        if (tok == NIDENT) {
            if (validSym(pnt) && constantName(pnt)) continue;
            // In KIND(X) the tokens are X, then KIND: X need not be constant because the inquiry
            // function follows it directly. The last token has no successor and looks ahead to 0.
            const int next = k < count ? tokens[k + 1] : 0;
            if (next == TK_COMPSEL || constantInquiry(intrinsicName(next))) continue;
            return refuse();
        }
        if (tok == NEXPON) {
            // The token before the operator is the exponent. For 2 3 ** it is an integer and
            // passes; for 2.0 0.5 ** it is real and is refused. An exponent that is itself an
            // expression gives 0 and is let through.
            const int t = k > 1 ? operandType(tokens[k - 1], pointers[k - 1]) : 0;
            if (t != 0 && t != TINT) return refuse();
            continue;
        }
        if (tok >= FORM_FIRST && !allowedIntrinsic(tok, mode)) return refuse();
    }
    if (mode == CHKINITX_ENTITY && symbol > 0 && validSym(symbol) && tokens != nullptr && count > 0) {
        const int value = TYPEXP(count, tokens, pointers);
        const int target = SYM.Ty[symbol];
        // Only the character and logical divides are compared, so an integer value for a real
        // target passes while 'A' for an integer target gives message 241. Untyped and derived
        // operands on either side are left out.
        const bool charMismatch = characterBase(value) != characterBase(target);
        const bool logicalMismatch = (baseType(value) == TLOGIC) != (baseType(target) == TLOGIC);
        if (value != TUNTYPED && target != TUNTYPED && value != TDERIV && target != TDERIV &&
            (charMismatch || logicalMismatch)) {
            MESOUT(MSG_S, MSG_CONVERSION, " ", 0);
            return -4;
        }
    }
    return 0;
}

}  // namespace zolt
