/*
 * Evaluates constant expressions while translating and enters their values in the constant table.
 * EVCEXP measures how far the expression reaches, checks its operand types, brings it into reverse
 * Polish form in RPNBUF and lets an Evaluator run it on a small stack of integer and single
 * precision values. Input in lexer form passes through RPNGEN first, with the statement's own
 * state put back afterwards. CNFOLD is separate and folds just one pair of integer constants. The
 * shared words in EVW carry flags between callers and these routines, and RPNBUF is overwritten by
 * any evaluation that gets past the type check.
 */
#include "expr/evcexp.h"
#include "expr/kindtab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/toktab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"

namespace zolt {

EvalWords EVW;

void resetEvalWords() { EVW = EvalWords{}; }

namespace {

constexpr int MSG_DIVIDE_BY_ZERO = 266;
constexpr int MSG_NAMED_ARRAY = 644;
constexpr int MSG_INTERNAL = 41;
constexpr int REAL_FIELD = 48;  // a REAL constant's text is read from this many columns

bool isIntegerType(int ty) { return baseType(ty) == TINT; }  // TBYTE included

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

// Either mark is enough: the attribute bit or the symbol kind.
bool isNamedConstant(int s) { return validSym(s) && (symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM); }

// The call and operator tokens a constant expression may hold.
bool inFoldList(int t) {
    switch (t) {
        case NPLUS: case NMINUS: case NTIMES: case NDIVID: case NEXPON: case NUMNUS:
        case NIABS: case NABS: case NISIGN: case NSIGN: case NMOD: case NAMOD:
        case 1701: case 1789: case 1771: case 1762: case 1767: case 1808: case 1809:
        case 1810: case 1811: case 1812: case 1841: case 1842: case 1846: case 1847:
        case 1848: case 1849: case 1850: case 1851:
            return true;
        default:
            return false;
    }
}

// Fortran 90 intrinsics that admit real and other operands.
bool opensOtherTypes(int id) { return (id >= 1701 && id <= 1805) || (id >= 1860 && id <= 1862); }

bool fits32(long long v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The value position of named constant s, whose value must be an integer
// when integerRule is set and of s's own type otherwise; 0 when none.
int namedValue(int s, bool integerRule) {
    if (!isNamedConstant(s)) return 0;
    // A named array has no single value to put in its place, so it is reported and treated as not
    // constant.
    if (SYM.Kd[s] == KARRAY) {
        MESOUT(MSG_W, MSG_NAMED_ARRAY, " ", s);
        return 0;
    }
    const int v = SYM.Ptkd[s];
    if (v < 1 || !ctInRange(v)) return 0;
    // Under the integer rule the type of the value decides, not that of the name. Otherwise the
    // two must agree, so a value not yet converted to the type of its name is refused.
    if (integerRule ? !isIntegerType(ctType(v)) : ctType(v) != SYM.Ty[s]) return 0;
    return v;
}

// A REAL constant read as a Fortran number into single precision.
bool readReal(int pos, float& value) {
    const int n = ctLength(pos);
    // An empty or longer text makes the constant unusable rather than being read in part.
    if (n < 1 || n > REAL_FIELD) return false;
    std::string text;
    for (int k = 1; k <= n; ++k) {
        char c = charOf(ctChar(pos, k));
        // strtof knows only E as a decimal exponent letter, so 1.5D2 is read as 1.5E2, which is
        // 150.
        if (c == 'D' || c == 'd' || c == 'Q' || c == 'q') c = 'E';
        text.push_back(c);
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtof(begin, &end);
    if (end == begin) return false;
    // Blanks may follow the number, but any other leftover character rejects the whole text.
    for (; *end != '\0'; ++end)
        if (*end != ' ') return false;
    return true;
}

// Holds an integer or a real, as the flag tells; the field not in use has no meaning. asReal gives
// either one as a float for mixed arithmetic.
struct Value {
    bool real = false;
    std::int32_t i = 0;
    float r = 0.0f;
    float asReal() const { return real ? r : static_cast<float>(i); }
};

// The value stack of one evaluation.
class Values {
public:
    bool push(Value v) {
        // A full stack is noted apart from an ordinary refusal, so that run can report it as an
        // internal error.
        if (sp_ == EVC_STACK) {
            overflow = true;
            return false;
        }
        v_[++sp_] = v;
        return true;
    }
    bool pushInt(long long v) {
        // Callers compute in 64 bits and leave the range check to this function; a result outside
        // 32 bits makes the expression not constant instead of wrapping.
        if (!fits32(v)) return false;
        Value x;
        x.i = static_cast<std::int32_t>(v);
        return push(x);
    }
    bool pushReal(float r) {
        Value x;
        x.real = true;
        x.r = r;
        return push(x);
    }
    bool has(int n) const { return sp_ >= n; }
    // Neither top nor pop checks the depth, so has must be asked first.
    Value& top() { return v_[sp_]; }
    Value pop() { return v_[sp_--]; }
    int depth() const { return sp_; }
    bool overflow = false;

private:
    Value v_[EVC_STACK + 1];
    int sp_ = 0;
};

// Integer power with the Fortran rules for negative exponents; false when
// the value does not fit.
bool integerPower(long long base, long long exp, long long& out) {
    if (exp < 0) {
        // Integer division makes 1 / base**n zero unless base is 1 or -1: 2**(-1) is 0, while
        // (-1)**(-3) is -1. A zero base must be ruled out before the call, as binary does.
        out = base == 1 ? 1 : base == -1 ? (exp % 2 == 0 ? 1 : -1) : 0;
        return true;
    }
    long long v = 1;
    for (long long k = 0; k < exp; ++k) {
        v *= base;
        // Checking after each factor keeps the product within 64 bits: a value that passed fits 32
        // bits, and so does the next factor.
        if (!fits32(v)) return false;
    }
    out = v;
    return true;
}

// Go continues with the next token, NotConstant gives the expression up, and Stop ends at CMPLX,
// which EVCEXP reports as a success without a value.
enum class Step { Go, NotConstant, Stop };

class Evaluator {
public:
    // Evaluates RPNBUF 1..RT; the single value left, or false.
    Step run(Value& out) {
        // The flag belongs to one expression; left over from an earlier one, it would make a lone
        // argument of 1861 count as R.
        EVW.RKEYWD = false;
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            const Step s = step(RPNBUF.RPN[k], RPNBUF.RPP[k]);
            // Tested before the step's own result, because a failed push also comes back as
            // NotConstant and the message would be lost.
            if (vals_.overflow) {
                MESOUT(MSG_W, MSG_INTERNAL, "EVCEXP", -1);
                return Step::NotConstant;
            }
            if (s != Step::Go) return s;
        }
        // A well-formed expression leaves exactly one value; none or several mean the string was
        // not a single expression.
        if (vals_.depth() != 1) return Step::NotConstant;
        out = vals_.top();
        return Step::Go;
    }

private:
    Values vals_;

    // An identifier at the head of the work string settles the rule for all names in it: after an
    // integer name, a later named constant with a real value is refused. Without such a head, each
    // name goes by its own type.
    bool firstIsIntegerName(int s) const {
        if (RPNBUF.RT >= 1 && RPNBUF.RPN[1] == NIDENT) {
            const int f = RPNBUF.RPP[1];
            return validSym(f) && isIntegerType(SYM.Ty[f]);
        }
        return isIntegerType(SYM.Ty[s]);
    }

    bool pushConstant(int pos) {
        if (!ctInRange(pos)) return false;
        const int ty = ctType(pos);
        if (isIntegerType(ty)) {
            int v = 0, status = 0;
            C2INT4(pos, v, status);
            // C2INT4 signals a usable integer by status 4, the same convention as in ICMBCNST.
            return status == 4 && vals_.pushInt(v);
        }
        float r = 0.0f;
        // Of the other types only REAL has a value here. Double precision, logical, character and
        // complex constants end the evaluation.
        return ty == TREAL && readReal(pos, r) && vals_.pushReal(r);
    }

    Step binary(int t) {
        if (!vals_.has(2)) return Step::NotConstant;
        // The right operand was pushed last and so comes off first; swapping the two lines would
        // turn a - b into b - a.
        const Value b = vals_.pop();
        const Value a = vals_.pop();
        // Two integers stay integers, so 7 / 2 is 3. One real operand is enough to move both to
        // single precision, where 7 / 2.0 is 3.5.
        if (!a.real && !b.real) {
            const long long x = a.i, y = b.i;
            long long v = 0;
            switch (t) {
                case NPLUS: v = x + y; break;
                case NMINUS: v = x - y; break;
                case NTIMES: v = x * y; break;
                case NDIVID:
                    if (y == 0) return divideByZero();
                    v = x / y;
                    break;
                default:  // NEXPON
                    // Zero to the power zero is refused together with the negative powers.
                    if (x == 0 && y <= 0) return divideByZero();
                    // An exponent above 29 is refused whatever the base, so even 1**30 is not
                    // folded. 2**29 gives 536870912.
                    if (y > 29 || !integerPower(x, y, v)) return Step::NotConstant;
                    break;
            }
            return vals_.pushInt(v) ? Step::Go : Step::NotConstant;
        }
        const float x = a.asReal(), y = b.asReal();
        float v = 0.0f;
        switch (t) {
            case NPLUS: v = x + y; break;
            case NMINUS: v = x - y; break;
            case NTIMES: v = x * y; break;
            case NDIVID:
                if (y == 0.0f) return divideByZero();
                v = x / y;
                break;
            default:  // NEXPON
                if (x == 0.0f && y <= 0.0f) return divideByZero();
                // A negative base with a fractional exponent gives a NaN. It may stay on the
                // stack, but truncate refuses it as a final result.
                v = std::pow(x, y);
                break;
        }
        return vals_.pushReal(v) ? Step::Go : Step::NotConstant;
    }

    static Step divideByZero() {
        MESOUT(MSG_W, MSG_DIVIDE_BY_ZERO, " ", 0);
        return Step::NotConstant;
    }

    Step twoValues(int t) {
        if (!vals_.has(2)) return Step::NotConstant;
        const Value b = vals_.pop();
        const Value a = vals_.pop();
        const bool ints = !a.real && !b.real;
        const long long x = a.i, y = b.i;
        const float rx = a.asReal(), ry = b.asReal();
        switch (t) {
            case NISIGN: case NSIGN: case 1789: case 1847:
                // Gives the magnitude of x with the sign of y, by negating only when the signs
                // differ: 5 and -2 give -5, -5 and 0 give 5. Zero counts as positive.
                if (ints) return vals_.pushInt((x < 0) != (y < 0) ? -x : x) ? Step::Go : Step::NotConstant;
                return vals_.pushReal(ry < 0.0f ? -std::fabs(rx) : std::fabs(rx)) ? Step::Go : Step::NotConstant;
            case NMOD: case NAMOD: case 1771: case 1812:
                if (ints ? y == 0 : ry == 0.0f) return divideByZero();
                // The remainder takes the sign of the dividend, in C++ as in Fortran: MOD(-7, 3)
                // is -1.
                if (ints) return vals_.pushInt(x % y) ? Step::Go : Step::NotConstant;
                return vals_.pushReal(std::fmod(rx, ry)) ? Step::Go : Step::NotConstant;
            default: {
                // Every token not listed as a maximum is taken as a minimum. A maximum token newly
                // sent here by step must be added to this test too.
                const bool max = (t >= NMAX && t <= NMAX1) || t == 1762 || t == 1808 || t == 1809 ||
                                 t == 1848 || t == 1849;
                if (ints) return vals_.pushInt(max ? std::max(x, y) : std::min(x, y)) ? Step::Go : Step::NotConstant;
                return vals_.pushReal(max ? std::max(rx, ry) : std::min(rx, ry)) ? Step::Go : Step::NotConstant;
            }
        }
    }

    // Takes the arguments off the stack and leaves the kind number in their place. count comes
    // from the pointer of the call token. Real arguments are refused, since both inquiries work on
    // integers.
    Step kindInquiry(int t, int count) {
        int args[2] = {0, 0};
        int n = 0;
        if (t == 1860) {
            if (count != 1 || !vals_.has(1) || vals_.top().real) return Step::NotConstant;
            args[0] = vals_.pop().i;
            n = 1;
        } else if (count == 2) {
            if (!vals_.has(2)) return Step::NotConstant;
            const Value r = vals_.pop();
            const Value p = vals_.pop();
            if (p.real || r.real) return Step::NotConstant;
            args[0] = p.i;
            args[1] = r.i;
            n = 2;
        } else if (count == 1) {
            if (!vals_.has(1) || vals_.top().real) return Step::NotConstant;
            const int v = vals_.pop().i;
            // A lone argument is P unless the keyword R was met. For R = 30, args becomes 0 and 30
            // with n = 2, and F90INTRN answers 4 because P is not positive.
            if (EVW.RKEYWD) {
                args[1] = v;
                n = 2;
            } else {
                args[0] = v;
                n = 1;
            }
        } else {
            return Step::NotConstant;
        }
        const int kind = F90INTRN(t, args, n);
        // F90INTRN gives -1 for a call it does not know, and any kind below 1 makes the expression
        // not constant.
        return kind >= 1 && vals_.pushInt(kind) ? Step::Go : Step::NotConstant;
    }

    Step step(int t, int p) {
        if (t == NIDENT) {
            // The names of constants are replaced by their values here, while evaluating; the work
            // string keeps the names.
            const int v = namedValue(p, firstIsIntegerName(p));
            return v > 0 && pushConstant(v) ? Step::Go : Step::NotConstant;
        }
        if (t == NCONST) return pushConstant(p) ? Step::Go : Step::NotConstant;
        // Kept parentheses and keyword links carry no value of their own, so the stack stays as it
        // is.
        if (t == TK_KEEPPAREN || t == TK_KEYARG) return Step::Go;
        if (isKeywordToken(t)) {
            if (t == KEYWORD_BASE + KW_R) EVW.RKEYWD = true;
            return Step::Go;
        }
        switch (t) {
            case NUMNUS:
                if (!vals_.has(1)) return Step::NotConstant;
                if (vals_.top().real) {
                    vals_.top().r = -vals_.top().r;
                    return Step::Go;
                }
                // The lowest 32-bit integer has no positive counterpart, so negating it would
                // overflow. The absolute value below has the same limit.
                if (vals_.top().i == INT32_MIN) return Step::NotConstant;
                vals_.top().i = -vals_.top().i;
                return Step::Go;
            case NUPLUS:
                return vals_.has(1) ? Step::Go : Step::NotConstant;
            case NIABS: case NABS: case 1701: case 1842:
                if (!vals_.has(1)) return Step::NotConstant;
                if (vals_.top().real) {
                    vals_.top().r = std::fabs(vals_.top().r);
                    return Step::Go;
                }
                if (vals_.top().i == INT32_MIN) return Step::NotConstant;
                vals_.top().i = std::abs(vals_.top().i);
                return Step::Go;
            case NREAL: case NFLOAT: case 1782: case 1841:
                if (!vals_.has(1)) return Step::NotConstant;
                // An integer beyond 24 bits may be rounded here, since a float holds no more
                // significant bits.
                if (!vals_.top().real) vals_.top() = Value{true, 0, static_cast<float>(vals_.top().i)};
                return Step::Go;
            case NINTF: case NIFIX: case 1746: case 1846: {
                if (!vals_.has(1)) return Step::NotConstant;
                if (!vals_.top().real) return Step::Go;
                std::int32_t v = 0;
                // Cuts toward zero, as the Fortran INT does: 2.7 gives 2 and -2.7 gives -2.
                if (!truncate(vals_.top().r, v)) return Step::NotConstant;
                vals_.top() = Value{false, v, 0.0f};
                return Step::Go;
            }
            case NISIGN: case NSIGN: case 1789: case 1847:
            case NMOD: case NAMOD: case 1771: case 1812:
                return twoValues(t);
            case 1860: case 1861:
                return kindInquiry(t, p);
            case NCMPLX: case 1720:  // CMPLX, also as the source spells it
                // A complex value has no place on this stack, but its presence is not an error,
                // hence a result of its own.
                return Step::Stop;
            default:
                break;
        }
        if ((t >= NMAX && t <= NMIN1) || t == 1762 || t == 1767 || (t >= 1808 && t <= 1811) ||
            (t >= 1848 && t <= 1851))
            return twoValues(t);
        if (t >= NPLUS && t <= NDIVID) return binary(t);
        return Step::NotConstant;
    }

public:
    // A real truncated toward zero; false when it has no 32-bit value.
    static bool truncate(float r, std::int32_t& v) {
        if (!std::isfinite(r)) return false;
        const float t = std::trunc(r);
        // The limits are not symmetric: -2**31 is a valid integer, 2**31 is not. The largest
        // 32-bit integer has no exact float, so the upper test has to compare with 2**31 itself.
        if (t < -2147483648.0f || t >= 2147483648.0f) return false;
        v = static_cast<std::int32_t>(t);
        return true;
    }
};

// The number of tokens from START that the scan takes into the expression;
// userCall is set when the scan met a user function call.
int scanExtent(const int* TOK, int START, bool& otherTypes, bool& userCall) {
    // The token at START is taken without a test; only an opening parenthesis there matters, as it
    // sets the depth. For N * 2 ) the scan stops at the unmatched parenthesis and the extent is 3.
    int depth = TOK[START] == NLPRN ? 1 : 0;
    int k = START + 1;
    for (; k <= START + RPN_MAX; ++k) {
        const int t = TOK[k];
        if (t == NEOL) break;
        if (t == NCONST || (t >= NPLUS && t <= NNEQV)) continue;
        // A comma inside parentheses separates arguments; one outside ends the expression, as
        // between the items of a list.
        if (t == NCOMMA && depth >= 1) continue;
        if (t == NIDENT) continue;
        // An equals sign counts only inside parentheses and while PRMFLG is set; elsewhere it ends
        // the expression.
        if (t == TK_COMPSEL || inFoldList(t) || (t == NEQUAL && depth >= 1 && EVW.PRMFLG)) continue;
        if (opensOtherTypes(t)) {
            otherTypes = true;
            continue;
        }
        if (t == TK_ARGCOUNT || t == TK_FUNCREF) {
            userCall = true;
            break;
        }
        if (t == NLPRN) {
            ++depth;
            continue;
        }
        if (t == NRPRN) {
            if (--depth < 0) break;
            continue;
        }
        break;
    }
    return k - START;
}

// Converts the lexer tokens START .. START+extent-1 into the work string
// in expression mode, with the statement's token table and the conversion
// words as they were afterwards; false after a statement error.
bool convertLexerTokens(const int* TOK, const int* PNT, int START, int extent) {
    static TokenTable saved;
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    // The end token goes to START + extent, so that position must still lie inside the table.
    if (START < 1 || START + extent > TKT_MAX) return false;
    for (int k = 0; k < extent; ++k) {
        tok[k] = TOK[START + k];
        pnt[k] = PNT[START + k];
    }
    // The conversion works on the global token table, so the statement being translated is set
    // aside as a whole and put back before returning. Only the work string keeps the outcome.
    saved = TKT;
    const ConversionWords words = RPW;
    for (int k = 0; k < extent; ++k) {
        TKT.TKN[START + k] = tok[k];
        TKT.TKP[START + k] = pnt[k];
    }
    TKT.MT = START + extent;
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
    RPW = ConversionWords{};
    RPW.RPMODE = 1;
    // Failures of the conversion are silent here: the expression is only
    // not constant.
    const RunState run = RUN;
    const bool w = OPT.MSGON_W, sy = OPT.MSGON_S, f = OPT.MSGON_F, t = OPT.MSGON_T;
    OPT.MSGON_W = OPT.MSGON_S = OPT.MSGON_F = OPT.MSGON_T = false;
    // Cleared so that an earlier giving up is not taken for a failure of this conversion.
    RUN.GIVEUP = false;
    int n = extent, next = 0;
    RPNGEN(START, n, next);
    // Must be read before RUN and RPW are restored, since the restore wipes out both signs of
    // failure.
    const bool failed = RUN.GIVEUP || RPW.UNHAND;
    OPT.MSGON_W = w, OPT.MSGON_S = sy, OPT.MSGON_F = f, OPT.MSGON_T = t;
    RUN = run;
    RPW = words;
    TKT = saved;
    return !failed;
}

// An identifier followed by "(" that names a Fortran 90 intrinsic admitting
// other operand types.
bool intrinsicCall(const int* TOK, const int* PNT, int k) {
    // Looks one token ahead, so the token array must reach at least one place beyond k.
    if (TOK[k] != NIDENT || TOK[k + 1] != NLPRN || !validSym(PNT[k])) return false;
    const int kd = SYM.Kd[PNT[k]];
    // A name declared as something else, such as an array, is not taken for the intrinsic even
    // when it is spelled like one.
    return (kd == 0 || kd == KSCA || kd == KFUNC) && opensOtherTypes(INTRNF(PNT[k]));
}

}  // namespace

// MODE goes in as the kind of input and comes out as the extent: positive when the expression was
// accepted, negative when it is not constant, so the caller can step over it either way. For (N +
// 1) * 2 with N = 4, the lexer form has 7 tokens, RESULT is the position of 10 and MODE is 7. With
// CMPLX, MODE is positive but RESULT stays 0.
void EVCEXP(const int* TOK, const int* PNT, int START, int& RESULT, int& MODE) {
    Trace trace{"EVCEXP"};
    const int mode = MODE;
    const bool rpnInput = mode == EVC_RPN_REAL || mode == EVC_RPN;
    bool realsAllowed = mode == EVC_RPN_REAL || mode == EVC_LEXER_REAL;
    RESULT = 0;
    MODE = 0;

    bool otherTypes = false, userCall = false;
    const int extent = scanExtent(TOK, START, otherTypes, userCall);
    // Functions named like Fortran 90 intrinsics admit other operand types.
    if (!rpnInput && intrinsicCall(TOK, PNT, START)) otherTypes = true;
    // The scan recognises intrinsics by their tokens only. Here those still standing as plain
    // identifiers are found through their names.
    for (int k = START + 1; k < START + extent; ++k) {
        if (TOK[k] != NIDENT || !validSym(PNT[k])) continue;
        if ((SYM.Kd[PNT[k]] == KFUNC && opensOtherTypes(INTRNF(PNT[k]))) || (!rpnInput && intrinsicCall(TOK, PNT, k)))
            otherTypes = true;
    }
    // The value of a user function is not known during translation, so nothing is converted or
    // evaluated.
    if (userCall) {
        MODE = -extent;
        return;
    }
    if (otherTypes) realsAllowed = true;

    // A single operand needs no evaluation: its own table position is the answer, and it keeps its
    // type. A longer expression, by contrast, always ends as an integer.
    if (extent == 1) {
        MODE = -1;
        if (TOK[START] == NCONST) {
            if (!ctInRange(PNT[START])) return;
            RESULT = PNT[START];
            MODE = 1;
        } else if (TOK[START] == NIDENT && validSym(PNT[START])) {
            const int s = PNT[START];
            const int v = namedValue(s, isIntegerType(SYM.Ty[s]));
            if (v == 0) return;
            RESULT = v;
            MODE = 1;
        }
        return;
    }

    // Set in advance, so that each early return below reports not constant with the right extent.
    MODE = -extent;
    for (int k = START; k < START + extent; ++k) {
        int ty = 0;
        if (TOK[k] == NIDENT) {
            if (!validSym(PNT[k])) return;
            ty = SYM.Ty[PNT[k]];
        } else if (TOK[k] == NCONST) {
            if (!ctInRange(PNT[k])) return;
            ty = ctType(PNT[k]);
        } else {
            continue;
        }
        // Integers are always admitted and reals where the mode allows them. otherTypes lets every
        // type through at this point; pushConstant still refuses what it cannot represent.
        if (isIntegerType(ty) || otherTypes || (ty == TREAL && realsAllowed)) continue;
        return;
    }

    if (!rpnInput) {
        if (!convertLexerTokens(TOK, PNT, START, extent)) return;
    } else {
        int n = 0;
        // Copies up to the end token, not just the scanned extent, so a token where the scan
        // stopped early is put before the evaluator as well.
        for (int k = START; TOK[k] != NEOL; ++k) {
            if (n == RPN_MAX) return;
            ++n;
            RPNBUF.RPN[n] = TOK[k];
            RPNBUF.RPP[n] = PNT[k];
        }
        RPNBUF.RT = n;
        RPNBUF.RPN[n + 1] = NEOL;
        RPNBUF.RPP[n + 1] = 0;
    }

    Evaluator eval;
    Value v;
    const Step s = eval.run(v);
    if (s == Step::Stop) {
        MODE = extent;
        return;
    }
    if (s != Step::Go) return;
    std::int32_t value = v.i;
    // A real result becomes an integer by truncation, so 7 / 2.0 ends as 3. A value outside the
    // 32-bit range counts as not constant.
    if (v.real && !Evaluator::truncate(v.r, value)) return;
    int pos = 0;
    // The negative type tells ECTAB that the first argument is the value itself and not a text
    // length.
    ECTAB(value, -TINT, pos);
    if (pos < 1) return;
    RESULT = pos;
    MODE = extent;
}

int F90INTRN(int ID, const int* ARGS, int COUNT) {
    Trace trace{"F90INTRN"};
    if (ID == 1860 && COUNT == 1) return selectedIntKind(ARGS[0]);
    // SELECTED_REAL_KIND takes its kind from P; R alone (no P) gives 4.
    if (ID == 1861 && COUNT == 1) return selectedRealKind(ARGS[0]);
    // When both are given, P alone decides and R is not looked at.
    if (ID == 1861 && COUNT == 2) return ARGS[0] > 0 ? selectedRealKind(ARGS[0]) : 4;
    return -1;
}

// Returns 0 whenever the pair is not folded. FOLDOV is cleared on entry and set only for a size
// limit, so a caller can tell a value too large from operands that do not qualify or a zero
// divisor.
int CNFOLD(int FIRST, int SECOND, int OP) {
    Trace trace{"CNFOLD"};
    EVW.FOLDOV = false;
    if (!ctInRange(FIRST) || !ctInRange(SECOND) || ctType(FIRST) != TINT || ctType(SECOND) != TINT ||
        !ctIsInt(FIRST) || !ctIsInt(SECOND))
        return 0;
    const long long a = ctValue(FIRST), b = ctValue(SECOND);
    const bool mixed = (a < 0 && b > 0) || (a > 0 && b < 0);
    constexpr long long LIMIT_SUM = 536870912;  // 2**29
    constexpr long long LIMIT_PRODUCT = 32767;
    const bool big = std::llabs(a) > LIMIT_SUM || std::llabs(b) > LIMIT_SUM;
    long long v = 0;
    switch (OP) {
        case NPLUS:
            // Only operands of like sign can grow a sum. 600000000 + 1 is refused with FOLDOV,
            // while 600000000 + (-1) folds to 599999999.
            if (!mixed && big) {
                EVW.FOLDOV = true;
                return 0;
            }
            v = a + b;
            break;
        case NMINUS:
            // The mirror image of the sum: a difference grows when the signs differ, so 600000000
            // - 1 is folded and 600000000 - (-1) is not.
            if (mixed && big) {
                EVW.FOLDOV = true;
                return 0;
            }
            v = a - b;
            break;
        case NTIMES:
            // Each factor is limited on its own, so 32768 * 1 is refused although the product is
            // small. The largest product let through, 32767 * 32767 = 1073676289, fits 32 bits.
            if (std::llabs(a) > LIMIT_PRODUCT || std::llabs(b) > LIMIT_PRODUCT) {
                EVW.FOLDOV = true;
                return 0;
            }
            v = a * b;
            break;
        case NDIVID:
            if (b == 0) return 0;
            v = a / b;
            break;
        default:
            return 0;
    }
    if (!fits32(v)) {
        EVW.FOLDOV = true;
        return 0;
    }
    int pos = 0;
    ECTAB(static_cast<int>(v), -TINT, pos);
    return pos < 1 ? 0 : pos;
}

}  // namespace zolt
