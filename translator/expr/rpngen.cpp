/*
 * Converts a run of lexer tokens in TKT into reverse Polish order in RPNBUF. Operands are written
 * at once, while operators wait on a stack until an operator that binds no tighter, a comma or a
 * closing bracket writes them. RPNGEN readies the shared state and starts a Converter, whose loop
 * hands each token to a handler that also moves the position. RPS holds parallel stacks for
 * parentheses, operators, argument lists and implied DOs; RPW carries the caller's modes in and
 * marks such as ARRSX out. RPNGN1 wraps a conversion so that the token table is restored
 * afterwards, and UTJOIN splices token lists into a new expression entry.
 */
#include "expr/rpngen.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/rpkey.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "expr/rpnrecog.h"
#include "expr/rpnref.h"
#include "core/tokens.h"
#include "expr/xpndfn.h"
#include "core/prswords.h"
#include "core/scope.h"

namespace zolt {

ConversionWords RPW;
ConversionState RPS;

void resetConversionWords() { RPW = ConversionWords{}; }

// Resets the whole state, high marks included, so unlike clearConversionState() it does not depend
// on those marks being right.
void resetConversionState() {
    static const ConversionState fresh{};
    RPS = fresh;
}

namespace {

// Goes above 1 when a routine called during a conversion starts another one; RPNGEN and
// clearConversionState() then treat the state differently.
int conversionDepth = 0;  // RPNGEN calls under way
// Grows from conversion to conversion and is not reset. A converter compares it with the value at
// its own start, so only a difference matters and wrapping round does no harm.
unsigned impliedDoControls = 0;  // implied-DO controls written by every conversion so far

// Entries 0..max(high, 1) of each column, within its size: a handful of
// entries as a rule, each stored over with no test.
template <std::size_t N, class... Columns>
void clearLevels(int high, Columns&... columns) {
    if (high <= 1) {
        // The usual case, levels 0 and 1 only: stores with no loop.
        ((columns[0] = {}, columns[1] = {}), ...);
        return;
    }
    // N is the column length, so N - 1 is its last valid index even if the mark is larger.
    const int last = std::min(high, static_cast<int>(N) - 1);
    for (int k = 0; k <= last; ++k) ((columns[k] = {}), ...);
}

#ifdef ZOLT_CHECK_RESETS
template <class T, std::size_t N>
bool allClear(const T (&column)[N]) {
    // An entry written without raising its high mark would survive the clear and reach a later
    // conversion. Builds with ZOLT_CHECK_RESETS stop the program when that happens.
    return std::all_of(column, column + N, [](const T& v) { return v == T{}; });
}
#endif

}  // namespace

void clearConversionState() {
    ConversionState& s = RPS;
    // The marks must still hold their old values here, since they say how far each column was
    // used; they are zeroed only after all the clears.
    clearLevels<RPN_PARENS + 2>(s.PHIGH, s.PKIND, s.PCOMMA, s.PSYM, s.PSTART);
    clearLevels<RPN_OPSTACK + 2>(s.OPHIGH, s.OPTOK, s.OPPNT);
    clearLevels<RPN_LISTS + 2>(s.LHIGH, s.LCOUNT, s.LSTART, s.LKEY, s.LPAREN, s.LCONS);
    // LITEM has a row for each list but IHIGH is one mark shared by all of them, so each row in
    // use is cleared as far as the longest list went.
    for (int l = 0; l <= std::min(std::max(s.LHIGH, 1), RPN_LISTS + 1); ++l) clearLevels<RPN_ITEMS + 2>(s.IHIGH, s.LITEM[l]);
    clearLevels<RPN_IMPDO + 2>(s.IDHIGH, s.IDLEVEL, s.IDCOUNT);
    s.ENDW = s.PLEVEL = s.OPTOP = s.LLEVEL = s.IDTOP = 0;
    s.STRUCT = s.CHARCTX = s.WHOLEDN = s.KEYSEEN = false;
    // A conversion inside another keeps the outer one's marks.
    if (conversionDepth <= 1) s.PHIGH = s.LHIGH = s.OPHIGH = s.IDHIGH = s.IHIGH = 0;
#ifdef ZOLT_CHECK_RESETS
    bool clear = allClear(s.PKIND) && allClear(s.PCOMMA) && allClear(s.PSYM) && allClear(s.PSTART) &&
                 allClear(s.OPTOK) && allClear(s.OPPNT) && allClear(s.LCOUNT) && allClear(s.LSTART) &&
                 allClear(s.LKEY) && allClear(s.LPAREN) && allClear(s.LCONS) && allClear(s.IDLEVEL) &&
                 allClear(s.IDCOUNT);
    for (const auto& row : s.LITEM) clear = clear && allClear(row);
    if (!clear) {
        std::fprintf(stderr, "zoltx: conversion state past the level marks not clear\n");
        std::abort();
    }
#endif
}

namespace {

// The state made ready for a conversion at the outer level. Every level a
// conversion reads it writes first (opening a parenthesis, a list or an
// implied DO, pushing an operator), and level 0 of the kinds is never
// written: only the words of the outer list and the tops start over. The
// columns keep their marks for the next full clear.
void startConversionState() {
    ConversionState& s = RPS;
    // RPNGEN fills in the count, start and first item of list 1 itself; these three words are the
    // rest of that list's entry.
    s.LKEY[1] = 0;
    s.LPAREN[1] = 0;
    s.LCONS[1] = false;
    s.ENDW = s.PLEVEL = s.OPTOP = s.LLEVEL = s.IDTOP = 0;
    s.STRUCT = s.CHARCTX = s.WHOLEDN = s.KEYSEEN = false;
}

}  // namespace

bool rpnPut(int tok, int pnt) {
    // The last token may go to position RPN_MAX, so the NEOL kept after it then stands at RPN_MAX
    // + 1.
    if (RPNBUF.RT >= RPN_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return false;
    }
    return rpnAppend(tok, pnt);
}

int symbolRank(int s) {
    if (!validSymbol(s)) return 0;
    // An entry number outside 1 to ADTAB_MAX counts as no dimensions, so NDIM is not asked about
    // it.
    const int w = symBit(3, s, BS3ARRAY) ? SYM.Commn[s] : SYM.Ptkd[s];
    return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
}

namespace {

constexpr int MSG_ILLEGAL_EXPR = 12;
constexpr int MSG_UNBALANCED = 13;
constexpr int MSG_ARRAY_NOT_DECLARED = 28;
constexpr int MSG_SUBSCRIPTS = 40;
constexpr int MSG_MISMATCH = 106;
constexpr int MSG_SUBROUTINE_AS_VAR = 167;
constexpr int MSG_IMPLIED_DO = 305;
constexpr int MSG_CONSTRUCT_NAME = 446;
constexpr int MSG_PARENS = 585;
constexpr int AS_IMPDO_CONTROL = 40;  // array-syntax table
constexpr int ID_CMPLX = 1720, ID_REAL = 1782;

bool isCharType(int ty) { return ty == TCHAR || ty == TNCHAR; }

// A capacity of the conversion's stacks is exceeded: the statement is not
// translated.
void stackOverflow(int type) {
    // This function cannot reach a converter's stop_, so each caller must set it as well to end
    // the walk.
    MESOUT(type, MSG_TOO_LARGE, "RPNGEN", -1);
    RUN.GIVEUP = true;
    RPW.UNHAND = true;
    RPW.ARRSX = false;
}

// One walk over tokens start_ to end_, both included. Handlers report failure through stop_, and a
// handler that lets the walk go on must advance k_, or run() would meet the same token again. The
// exception is a statement function expanded in place, where the same position now holds new
// tokens.
class Converter {
public:
    Converter(int start, int n) : start_(start), end_(start + n - 1), controlsBefore_(impliedDoControls) {}

    int run(int& next);
    int end() const { return end_; }

private:
    int start_;
    int end_;
    int k_ = 0;       // position in the token table
    bool stop_ = false;
    unsigned controlsBefore_;  // implied-DO controls written before this conversion

    // Tokens 1..TKT_MAX, each range as one unsigned test.
    static bool inTable(int k) { return static_cast<unsigned>(k) - 1u < static_cast<unsigned>(TKT_MAX); }
    // A position outside the table reads as NEOL, so handlers can look at k_ - 1 or k_ + 2 with no
    // test of their own. For k = 0 the unsigned subtraction wraps to the largest value and fails
    // the range test. Positions past end_ but inside the table still give the token found there.
    int tkn(int k) const { return inTable(k) ? TKT.TKN[k] : NEOL; }
    int tkp(int k) const { return inTable(k) ? TKT.TKP[k] : 0; }
    // Looks at the work string, not the source: after an expansion or a replaced constant the two
    // can differ, and leftParen() relies on comparing them.
    int last() const { return RPNBUF.RT >= 1 ? RPNBUF.RPN[RPNBUF.RT] : 0; }
    int lastPnt() const { return RPNBUF.RT >= 1 ? RPNBUF.RPP[RPNBUF.RT] : 0; }
    int kind() const { return RPS.PKIND[RPS.PLEVEL]; }
    bool inReference() const {
        // An array constructor is also opened with kind PK_CALL, so LCONS is what tells its
        // elements from real arguments.
        return RPS.PLEVEL > 0 && (kind() == PK_CALL || kind() == PK_SFCALL) && !RPS.LCONS[RPS.LLEVEL];
    }

    // stop_ takes effect when the loop in run() is next tested, so a handler must return straight
    // after calling this.
    void fail(int number) {
        MESOUT(MSG_S, number, " ", 0);
        stop_ = true;
    }
    bool put(int tok, int pnt) {
        if (!rpnPut(tok, pnt)) stop_ = true;
        // The result is also false when an earlier step had already stopped the walk, not just
        // when the string is full.
        return !stop_;
    }
    bool push(int tok, int pnt) {
        if (RPS.OPTOP >= RPN_OPSTACK) {
            fail(MSG_ILLEGAL_EXPR);
            return false;
        }
        ++RPS.OPTOP;
        // The high mark must follow each push, because the next full clear wipes the column no
        // further than this.
        RPS.OPHIGH = std::max(RPS.OPHIGH, RPS.OPTOP);
        RPS.OPTOK[RPS.OPTOP] = tok;
        RPS.OPPNT[RPS.OPTOP] = pnt;
        return true;
    }
    static bool isOpen(int tok) { return tok == NLPRN || tok == TK_LCONS; }
    // Writes the operators above the nearest "(" or "(/".
    bool flushToOpen() {
        // The bracket itself stays on the stack for the caller to check and pop. With "(", "+",
        // "*" stacked for "(a+b*c", this writes "*" and then "+". With no bracket open it empties
        // the stack.
        while (RPS.OPTOP > 0 && !isOpen(RPS.OPTOK[RPS.OPTOP])) {
            if (!put(RPS.OPTOK[RPS.OPTOP], RPS.OPPNT[RPS.OPTOP])) return false;
            --RPS.OPTOP;
        }
        return true;
    }
    // Writes a mark for an operand the source leaves out, so that the operator still has its full
    // number of operands. The second word tells the cases apart: -1 for an ordinary gap, -2 for a
    // bound colon() finds flagged by WHOLEDN, 0 in CASE ranges and after TK_ALTRET.
    bool omitted(int pnt) { return put(NDUM3, pnt); }
    // The position of the ")" that closes the "(" at k, or 0.
    int matching(int k) const {
        int depth = 0;
        for (int j = k; j <= end_; ++j) {
            const int t = tkn(j);
            if (t == NLPRN || t == TK_LCONS) ++depth;
            if (t == NRPRN || t == TK_RCONS) {
                if (--depth == 0) return j;
            }
            if (t == NEOL) return 0;
        }
        return 0;
    }
    // True when a ":" stands at the level of the "(" at k.
    bool colonInside(int k) const {
        int depth = 0;
        for (int j = k; j <= end_; ++j) {
            const int t = tkn(j);
            if (t == NLPRN || t == TK_LCONS) ++depth;
            if (t == NRPRN || t == TK_RCONS) {
                if (--depth == 0) return false;
            }
            // Deeper colons do not count: for "a(b(1:2))" asked at the first "(", the colon is met
            // at depth 2 and the answer is false.
            if (t == NCOLON && depth == 1) return true;
            if (t == NEOL) return false;
        }
        return false;
    }

    void identifier();
    void constant();
    void equals(int& next);
    void leftParen();
    void rightParen();
    void comma();
    void colon();
    void op(int t, int p);
    void constructorOpen();
    void constructorClose();
    void closeImpliedDo(int closed);
    void closeList(int closed);
    bool openList(int parenKind, int sym);
    void finish();
};

void Converter::identifier() {
    const int s = tkp(k_);
    if (!validSymbol(s)) {
        fail(MSG_ILLEGAL_EXPR);
        return;
    }
    if (SYM.Ty[s] == TDERIV) RPS.STRUCT = true;
    if (SYM.Kd[s] == KCONSTRUCT && !RPW.LISTMD && !RPW.DATAMD && !inReference())
        MESOUT(MSG_S, MSG_CONSTRUCT_NAME, " ", s);
    if (SYM.Kd[s] == KSTMFN) {
        if (!OPT.KEEPINCLUDE && !symBit(2, s, BS2BADSF)) {
            // XPNDFN answers through e: a positive value is the new last token after the reference
            // was replaced in the table. With NOXPND the value is made negative, so the same test
            // passes over that case.
            int e = end_;
            if (!RPW.NOXPND) XPNDFN(k_ + 1, e);
            else e = -e;
            if (RUN.GIVEUP) {
                stop_ = true;
                return;
            }
            if (e > 0) {
                end_ = e;
                return;  // the expansion now starts at k_
            }
            if (HOIST.hoisted) {
                // The flag is cleared so that the next statement function does not take it for its
                // own. The step covers the name and the HOIST.span tokens after it.
                HOIST.hoisted = false;
                k_ += HOIST.span + 1;
                return;
            }
            // Not expanded, so the name becomes an ordinary function for good. Control goes on to
            // write it as a name, and leftParen() then treats its "(" as a call.
            SYM.Kd[s] = KFUNC;
            setSymBit(3, s, BS3SF2FN);
        } else if (tkn(k_ + 1) != NLPRN) {
            put(TK_SFREF, s);
            ++k_;
            return;
        }
    }
    // A subroutine name may stand as an actual argument or before "(", but not as the first token
    // in mode 0. Status 6, a name given EXTERNAL, is let through because leftParen() can still
    // turn it into a function.
    if (SYM.Kd[s] == KSUB && !RPW.LISTMD && !inReference() &&
        (tkn(k_ + 1) != NLPRN || (RPW.RPMODE == 0 && k_ == start_)) && SYM.St[s] != 6) {
        MESOUT(MSG_S, MSG_SUBROUTINE_AS_VAR, " ", s);
        stop_ = true;
        return;
    }
    if (SYM.Kd[s] == KCPARM && !RPW.IOLMD) {
        int status = 0;
        RPPARM(NIDENT, s, status);
        if (status == RPPARM_FULL) {
            stop_ = true;
            return;
        }
        // RPPARM_DONE means there is nothing more to write for the name; any status other than
        // this and RPPARM_FULL falls through and writes it as a plain name.
        if (status == RPPARM_DONE) {
            ++k_;
            return;
        }
    }
    if (!put(NIDENT, s)) return;
    int n = end_ - start_ + 1;
    int status = 0;
    // RCOLON is handed the position of the name itself, so it must run before k_ moves on.
    RCOLON(k_, start_, end_, RPS.PLEVEL, RPS.WHOLEDN, n, status);
    ++k_;
}

void Converter::constant() {
    const int c = tkp(k_);
    if (c >= 1 && c < CTAB.count && ctType(c) == TVECCONST && ctInRange(c)) RPW.ARRSX = true;
    // Matches a constant that stands alone in parentheses before a power, as in "(-2)**2". A name
    // before the "(" rules it out, since in "f(-2)**2" the constant is an argument or subscript.
    const bool aloneBeforePower = tkn(k_ - 1) == NLPRN && k_ - 1 > start_ - 1 && tkn(k_ - 2) != NIDENT &&
                                  tkn(k_ + 1) == NRPRN && tkn(k_ + 2) == NEXPON && k_ - 1 >= start_;
    if (aloneBeforePower && ctInRange(c)) {
        int magnitude = 0;
        // A negative constant is written as its magnitude followed by unary minus: -2 becomes 2
        // and NUMNUS, which the power then takes as its base. INT32_MIN is left as it stands
        // because its negation does not fit.
        if (ctIsInt(c) && ctValue(c) < 0 && ctValue(c) != INT32_MIN) {
            magnitude = ECINT(-ctValue(c));
        } else if (!ctIsInt(c) && !isCharType(ctType(c)) && ctLength(c) > 1 && charOf(ctChar(c, 1)) == '-') {
            // Drops the leading sign from the text: "-1.5" has length 4, so characters 2 to 4
            // become the 3 characters "1.5". If no entry results, magnitude stays 0 and the
            // constant is written unchanged.
            const int n = ctLength(c) - 1;
            for (int j = 1; j <= n; ++j) CTEXT[j] = ctChar(c, j + 1);
            ECTAB(n, ctType(c), magnitude);
        }
        if (magnitude > 0) {
            if (put(NCONST, magnitude)) put(NUMNUS, 0);
            ++k_;
            return;
        }
    }
    put(NCONST, c);
    ++k_;
}

// An "=" has three readings, tried in this order: the end of a left side at level 0, the control
// of an implied DO, and a keyword argument inside a call or list.
void Converter::equals(int& next) {
    if (!RPW.LISTMD && RPS.PLEVEL == 0) {
        // Points just past the "=". Because next is set, run() treats this stop as a normal end
        // and still calls finish().
        next = k_ + 1;
        if (RPW.RPMODE != 0) MESOUT(MSG_S, MSG_ILLEGAL_EXPR, " ", 0);
        stop_ = true;
        return;
    }
    if ((!RPW.LISTMD || RPS.PLEVEL >= 2) && kind() != PK_CALL && kind() != PK_LIST) {
        if (RPS.IDTOP >= RPN_IMPDO) {
            stackOverflow(MSG_W);
            stop_ = true;
            return;
        }
        ++RPS.IDTOP;
        RPS.IDHIGH = std::max(RPS.IDHIGH, RPS.IDTOP);
        RPS.IDLEVEL[RPS.IDTOP] = RPS.PLEVEL;
        // Counts the control variable and its first value; each later comma at this level adds
        // one. "i=1,10" thus ends at 3 and "i=1,10,2" at 4, the two counts closeImpliedDo()
        // accepts.
        RPS.IDCOUNT[RPS.IDTOP] = 2;
        if (last() == NIDENT && validSymbol(lastPnt())) {
            const int v = lastPnt();
            const int base = baseType(SYM.Ty[v]);
            // A named constant is refused as control variable in any case, other types only
            // without VENDOREXT. The conversion goes on after the message.
            if (SYM.Kd[v] == KCPARM || (!OPT.VENDOREXT && base != TINT && base != TREAL && base != TDBLPR))
                MESONE(MSG_S, asmsgRecord(AS_IMPDO_CONTROL), " ", 0, 0, 0);
        }
        ++k_;
        return;
    }
    // A keyword argument.
    RPS.KEYSEEN = false;
    const int keySym = tkp(k_ - 1);
    // RP8XKY returns nothing, so success is read from KEYSEEN, which has to be cleared before the
    // call.
    RP8XKY(tkn(k_ - 2), tkp(1), RPS.PLEVEL);
    if (!RPS.KEYSEEN) {
        if (!RUN.GIVEUP) MESOUT(MSG_S, MSG_MISMATCH, " ", 0);
        stop_ = true;
        return;
    }
    if (validSymbol(keySym)) setSymBit(3, keySym, BS3KYWRD);
    if (!flushToOpen()) return;
    // Stacked like an operator, so the keyword token is written after the start of its value, at
    // the latest by the comma or ")" that ends the argument.
    push(TK_KEYARG, 0);
    ++k_;
}

// Opens a list on the current parenthesis level, so PLEVEL must already have been raised. The
// count starts at 1 because commas, not items, are counted later. LSTART is the position the next
// token will take; closeList() goes back to just before it for a call.
bool Converter::openList(int parenKind, int sym) {
    if (RPS.LLEVEL >= RPN_LISTS) {
        stackOverflow(MSG_W);
        stop_ = true;
        return false;
    }
    ++RPS.LLEVEL;
    RPS.LHIGH = std::max(RPS.LHIGH, RPS.LLEVEL);
    const int l = RPS.LLEVEL;
    RPS.LCOUNT[l] = 1;
    RPS.LSTART[l] = RPNBUF.RT + 1;
    RPS.LITEM[l][1] = RPNBUF.RT + 1;
    RPS.LKEY[l] = 0;
    RPS.LCONS[l] = false;
    RPS.LPAREN[l] = RPS.PLEVEL;
    RPS.PKIND[RPS.PLEVEL] = parenKind;
    RPS.PSYM[RPS.PLEVEL] = sym;
    return true;
}

void Converter::leftParen() {
    if (RPS.PLEVEL >= RPN_PARENS) {
        stackOverflow(MSG_W);
        stop_ = true;
        return;
    }
    const int prevSrc = tkn(k_ - 1);
    // Source and work string must both end in the same name. A named constant already replaced by
    // its value therefore does not count as a name here.
    const bool afterName = k_ > start_ && prevSrc == NIDENT && last() == NIDENT && lastPnt() == tkp(k_ - 1);
    const bool afterConstant = k_ > start_ && prevSrc == NCONST && last() == NCONST;
    const bool afterArrayResult = k_ > start_ && prevSrc == NRPRN && last() == TK_FUNCREF &&
                                  validSymbol(lastPnt()) && symBit(3, lastPnt(), BS3ARRAY);
    int pk = PK_PLAIN;
    int s = 0;
    bool substring = false;
    if (afterName || afterArrayResult) {
        s = lastPnt();
        // The symbol's kind doubles as the parenthesis kind, as the two sets of codes are compared
        // directly. The tests below correct it, later ones overriding earlier ones; a kind that
        // fits none of them reaches the last branch of closeList() and its message.
        pk = SYM.Kd[s];
        if (afterArrayResult) {
            pk = PK_SUBSCRIPT;
        } else {
            if (pk == KSTRUC && SYM.St[s] != 7) pk = PK_SUBSCRIPT;
            if (symBit(3, s, BS3ARRAY)) {
                if (RPW.RPMODE == 0 || symBit(5, s, BS5RESLT))
                    pk = PK_SUBSCRIPT;
                else if ((PSCOPE.INTFBODY || PSCOPE.CONTAINSPART) && s != PSCOPE.CURPROC)
                    pk = PK_CALL;
            }
            if (SYM.Kd[s] == KSCA && symBit(3, s, BS3ARRAY) && !symBit(1, s, BS1RECUR)) pk = PK_SUBSCRIPT;
            if (symBit(1, s, BS1MODSY) && pk == PK_SUBSCRIPT && SYM.St[s] == 7) pk = PK_CALL;
            const int ty = SYM.Ty[s];
            const int kd = SYM.Kd[s];
            if (pk != PK_SUBSCRIPT && pk != PK_CALL && pk != PK_SFCALL) {
                if (RPS.CHARCTX) {
                    substring = true;
                } else if (kd == KSCA && (isCharType(ty) || ty == TBYTE)) {
                    // For a character scalar the colon decides: "c(1:2)" is a substring, while
                    // "c(1)" goes on to be taken as a function reference.
                    substring = colonInside(k_);
                } else if ((kd == KCPARM || kd == KUNITNAME) && isCharType(ty)) {
                    substring = true;
                }
                // An untyped name given EXTERNAL (held as a subroutine) referenced in an
                // expression is a function of its implicit type.
                const bool externalName = kd == KSUB && SYM.St[s] == 6;
                if (!substring && (kd == KSCA || kd == KFUNC || kd == KUNITNAME || kd == 0 || externalName)) {
                    // A name followed by "(" that is nothing else is a function.
                    if (kd != KUNITNAME && s != PSCOPE.CURUNIT) SYM.Kd[s] = KFUNC;
                    setSymBit(1, s, BS1NOSPC);
                    pk = PK_CALL;
                }
            }
        }
    } else if (afterConstant || (k_ > start_ && prevSrc == NRPRN && RPS.CHARCTX)) {
        substring = true;
    } else {
        int level = RPS.PLEVEL;
        int depth = RPS.OPTOP;
        // When RPCMPX returns true the "(" opens no level here, so nothing is pushed for it.
        if (RPCMPX(k_, level, depth)) {
            ++k_;
            return;
        }
        if (RUN.GIVEUP) {
            stop_ = true;
            return;
        }
    }
    // The mark holds for one "(" and must not reach a parenthesis nested inside it.
    RPS.CHARCTX = false;
    if (substring) {
        // Pending component selectors belong to the string being cut.
        while (RPS.OPTOP > 0 && RPS.OPTOK[RPS.OPTOP] == TK_COMPSEL) {
            if (!put(TK_COMPSEL, RPS.OPPNT[RPS.OPTOP])) return;
            --RPS.OPTOP;
        }
        pk = PK_SUBSTRING;
    }
    ++RPS.PLEVEL;
    RPS.PHIGH = std::max(RPS.PHIGH, RPS.PLEVEL);
    RPS.PKIND[RPS.PLEVEL] = PK_PLAIN;
    RPS.PCOMMA[RPS.PLEVEL] = 0;
    RPS.PSYM[RPS.PLEVEL] = 0;
    // The position before the first token of this level; closeImpliedDo() starts its scan one past
    // it.
    RPS.PSTART[RPS.PLEVEL] = RPNBUF.RT;
    if (!push(NLPRN, 0)) return;
    // Plain parentheses open no list, so commas inside them are noted in PCOMMA but add no item to
    // the enclosing list.
    if (pk == PK_PLAIN) {
        ++k_;
        return;
    }
    if (pk == PK_SUBSTRING) {
        if (!put(TK_SUBSTR, 0)) return;
    } else if (pk == PK_SUBSCRIPT) {
        if (!put(NLPRN, 0)) return;
        if (s > 0 && colonInside(k_)) setSymBit(3, s, BS3ARRSX);
    } else if (pk == PK_LIST) {
        if (!put(NLPRN, 0)) return;
    }
    if (!openList(pk, s)) return;
    // An empty first argument, as in "f(,x)", has no comma before it, so comma() would not mark
    // it.
    if (pk == PK_CALL && tkn(k_ + 1) == NCOMMA && !omitted(-1)) return;
    ++k_;
}

void Converter::closeImpliedDo(int closed) {
    const int count = RPS.IDCOUNT[RPS.IDTOP];
    if (!put(TK_IMPDOCTL, count)) return;
    ++impliedDoControls;
    if (count != 3 && count != 4) {
        fail(MSG_IMPLIED_DO);
        return;
    }
    if (RPS.LLEVEL == 1) {
        // The commas of this level go: the items are counted by 238.
        int depth = 0, w = RPS.PSTART[closed] + 1;
        for (int r = RPS.PSTART[closed] + 1; r <= RPNBUF.RT; ++r) {
            const int t = RPNBUF.RPN[r];
            if (t == NLPRN || t == TK_SUBSTR) ++depth;
            if (t == NRPRN) --depth;
            if (t == NCOMMA && depth == 0) continue;
            RPNBUF.RPN[w] = t;
            RPNBUF.RPP[w] = RPNBUF.RPP[r];
            ++w;
        }
        RPNBUF.RT = w - 1;
    }
    // The items plus one for the control. "(a,b,i=1,10)" has 3 commas and a count of 3, giving 3
    // operands: a, b and the control. Fewer than 2 means there is nothing to repeat.
    const int operands = RPS.PCOMMA[closed] - count + 3;
    if (!put(TK_IMPDOLIST, operands)) return;
    if (operands < 2) MESOUT(MSG_S, MSG_IMPLIED_DO, " ", 0);
    --RPS.IDTOP;
}

void Converter::closeList(int closed) {
    const int l = RPS.LLEVEL;
    const int pk = RPS.PKIND[closed];
    const int s = RPS.PSYM[closed];
    // One entry past the last item records where the list ends, capped so that it stays within the
    // row.
    const int item = std::min(RPS.LCOUNT[l] + 1, RPN_ITEMS + 1);
    RPS.LITEM[l][item] = RPNBUF.RT + 1;
    RPS.IHIGH = std::max(RPS.IHIGH, item);
    if (pk == PK_SUBSCRIPT || pk == PK_SUBSTRING) {
        if (pk == PK_SUBSCRIPT && validSymbol(s)) {
            const bool checked = !(SYM.Ty[s] == TDERIV && symbolRank(s) == 0);
            const int rank = symbolRank(s);
            const int used = RPS.LCOUNT[l];
            // Too few subscripts are reported for any checked name, too many only when the name
            // lacks BS3ARRAY. A derived-type name without dimensions is not checked at all.
            if (checked && (used < rank || (used > rank && !symBit(3, s, BS3ARRAY))))
                MESOUT(MSG_S, MSG_SUBSCRIPTS, " ", s);
        }
        if (!put(NRPRN, 0)) return;
        if (pk == PK_SUBSCRIPT && validSymbol(s) && isCharType(SYM.Ty[s]) && tkn(k_ + 1) == NLPRN)
            RPS.CHARCTX = true;
    } else if (pk == PK_CALL || pk == PK_SFCALL) {
        // ENDW keeps the end of the arguments while RT goes back to just before the first one, so
        // that FNCREF can write the finished call from there. If it gives up midway, RT is put
        // back.
        RPS.ENDW = RPNBUF.RT;
        RPNBUF.RT = RPS.LSTART[l] - 1;
        FNCREF();
        if (RUN.GIVEUP && RPNBUF.RT != RPS.ENDW) {
            RPNBUF.RT = RPS.ENDW;
            stop_ = true;
            return;
        }
        RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
        RPNBUF.RPP[RPNBUF.RT + 1] = 0;
        const int call = last();
        if (call == TK_FUNCREF && RPNBUF.RT >= 2 && RPNBUF.RPN[RPNBUF.RT - 1] == TK_ARGCOUNT &&
            validSymbol(lastPnt()))
            SYM.Args[lastPnt()] = static_cast<std::int16_t>(RPNBUF.RPP[RPNBUF.RT - 1]);
        // An array-valued function's reference stays as written: its declared
        // bounds name the function's own dummies.
        if (stop_) return;
        // A character function's value may be cut.
        if (call == TK_FUNCREF && validSymbol(lastPnt()) && isCharType(SYM.Ty[lastPnt()]) &&
            !symBit(3, lastPnt(), BS3ARRAY) && tkn(k_ + 1) == NLPRN)
            RPS.CHARCTX = true;
        if (isArrayFormToken(call) || call == 1800) RPW.ARRSX = true;
        // Arguments given by keyword have to be put in their slots. Without keywords, only array
        // forms and the REAL and CMPLX calls still need their form chosen, array forms after
        // CHKRDM.
        if (RPS.LKEY[l] != 0) {
            RPKYC0();
        } else if (isArrayFormToken(call)) {
            int result = 0;
            CHKRDM(result);
            RPKYC0();
        } else if (call == NREAL || call == NCMPLX || call == ID_REAL || call == ID_CMPLX) {
            RPKYC0();
        }
        if (call == TK_LOCF && RPNBUF.RT >= 2 && RPNBUF.RPN[RPNBUF.RT - 1] == NIDENT &&
            validSymbol(RPNBUF.RPP[RPNBUF.RT - 1]))
            setSymBit(3, RPNBUF.RPP[RPNBUF.RT - 1], BS3INLOC);
        if (RUN.GIVEUP) stop_ = true;
    } else if (pk == PK_LIST) {
        if (!put(NRPRN, 0)) return;
    } else {
        MESOUT(MSG_S, MSG_ARRAY_NOT_DECLARED, " ", s);
        stop_ = true;
        return;
    }
    // Lowered last, since FNCREF and RPKYC0 take no parameters and depend on shared state for the
    // call being closed.
    --RPS.LLEVEL;
}

void Converter::rightParen() {
    const int closed = RPS.PLEVEL;
    if (closed <= 0) {
        fail(MSG_UNBALANCED);
        return;
    }
    // A bound left out before the ")", as in "a(2:)", gets its mark before the operators are
    // flushed.
    if ((last() == NCOMMA && RPW.LISTMD) || last() == NCOLON) {
        if (!omitted(-1)) return;
    }
    if (!flushToOpen()) return;
    if (RPS.OPTOP == 0 || RPS.OPTOK[RPS.OPTOP] != NLPRN) {
        fail(MSG_UNBALANCED);
        return;
    }
    --RPS.OPTOP;
    // From here kind() speaks of the enclosing level, so the closing routines are given the closed
    // level by number.
    RPS.PLEVEL = closed - 1;
    const int pk = RPS.PKIND[closed];
    // This test must come first: an implied DO stands in plain parentheses, whose commas the next
    // branch refuses.
    if (RPS.IDTOP > 0 && RPS.IDLEVEL[RPS.IDTOP] == closed) {
        closeImpliedDo(closed);
    } else if (pk == PK_PLAIN) {
        if (RPS.PCOMMA[closed] > 0) {
            fail(MSG_PARENS);
            return;
        }
        const int p1 = RPS.OPTOP > 0 ? conversionPriority(RPS.OPTOK[RPS.OPTOP]) : 0;
        const int nx = tkn(k_ + 1);
        const int p2 = k_ < end_ && nx >= NPLUS && nx <= NNEQV ? PRIOR(nx) : 0;
        // Compares the last operator written inside with the stronger of its neighbours outside.
        // In "a+(b+c)" both are "+", so the grouping is marked with TK_KEEPPAREN, provided the
        // priority lies in 9 to 11 and DROPPARENS is off.
        const int p = std::max(p1, p2);
        const int p3 = last() >= NPLUS && last() <= NNEQV ? PRIOR(last()) : -1;
        if (p == p3 && p >= 9 && p <= 11 && !OPT.DROPPARENS) put(TK_KEEPPAREN, 0);
    } else {
        closeList(closed);
    }
    ++k_;
}

void Converter::comma() {
    const int l = RPS.LLEVEL;
    ++RPS.PCOMMA[RPS.PLEVEL];
    if ((RPW.LISTMD && (k_ == start_ || tkn(k_ - 1) == NCOMMA)) || tkn(k_ - 1) == NCOLON) {
        if (!omitted(-1)) return;
    }
    // An empty argument follows: its mark goes after this item's operators.
    const bool emptyNext = inReference() && (tkn(k_ + 1) == NCOMMA || tkn(k_ + 1) == NRPRN);
    if (!RPW.DOCTMD && l == 1) {
        if (!flushToOpen()) return;
    } else {
        // Commas inside plain parentheses separate no arguments of the list, and a constructor's
        // elements are counted through PCOMMA instead.
        const bool counted = RPS.PLEVEL == 0 || (kind() != PK_PLAIN && !RPS.LCONS[l]);
        if (counted) {
            if (RPS.LCOUNT[l] >= RPN_ITEMS) {
                stackOverflow(MSG_W);
                stop_ = true;
                return;
            }
            ++RPS.LCOUNT[l];
        }
        if (RPS.OPTOP == 0 && !(RPW.DOCTMD && l == 1)) {
            fail(MSG_ILLEGAL_EXPR);
            return;
        }
        if (!flushToOpen()) return;
        if (counted) {
            // Set after the flush, so that the operators of the item just ended stay before the
            // new item's start.
            RPS.LITEM[l][RPS.LCOUNT[l]] = RPNBUF.RT + 1;
            RPS.IHIGH = std::max(RPS.IHIGH, RPS.LCOUNT[l]);
        }
    }
    if (emptyNext && !omitted(-1)) return;
    if (!RPW.DOCTMD || l > 1) {
        if (RPS.IDTOP > 0 && RPS.IDLEVEL[RPS.IDTOP] == RPS.PLEVEL) ++RPS.IDCOUNT[RPS.IDTOP];
        // Call arguments get no comma token; their limits are known from LITEM alone.
        if (l == 1 || kind() == PK_SUBSCRIPT || kind() == PK_LIST) {
            if (!put(NCOMMA, 0)) return;
        }
    }
    ++k_;
}

void Converter::colon() {
    if (RPS.PLEVEL == 0) {
        op(NCOLON, 0);
        return;
    }
    const int pk = kind();
    // In this mode a colon outside subscripts and substrings is copied as a token, without a check
    // of its operands.
    if (RPW.IOLMD && pk != PK_SUBSCRIPT && pk != PK_SUBSTRING) {
        put(NCOLON, 0);
        ++k_;
        return;
    }
    if (pk != PK_SUBSCRIPT && pk != PK_SUBSTRING) {
        fail(MSG_MISMATCH);
        return;
    }
    if (pk == PK_SUBSCRIPT) RPW.ARRSX = true;
    // Here l is the last written token. An opening token or a separator means the lower bound is
    // missing, so "a(:5)" gets a mark before the colon.
    const int l = last();
    if (l == TK_SUBSTR || l == NLPRN || l == NCOLON || l == NCOMMA) {
        if (!omitted(RPS.WHOLEDN ? -2 : -1)) return;
        RPS.WHOLEDN = false;
    }
    if (!flushToOpen()) return;
    // Written at once, not stacked, so in subscripts the colon stays between its two bounds.
    put(NCOLON, 0);
    ++k_;
}

void Converter::op(int t, int p) {
    if (t == TK_COMPSEL) RPS.STRUCT = true;
    if (RPW.CASEMD && t == NCOLON && (k_ == start_ || tkn(k_ - 1) == NCOMMA)) {
        if (!omitted(0)) return;
    }
    const int prio = conversionPriority(t);
    // Operators of higher or equal priority go out first, so "a-b-c" becomes a b - c -. Powers of
    // equal priority stay stacked, so "a**b**c" becomes a b c ** **, grouping from the right. The
    // same operator twice in a row is an error.
    while (RPS.OPTOP > 0 && !isOpen(RPS.OPTOK[RPS.OPTOP])) {
        const int top = RPS.OPTOK[RPS.OPTOP];
        const int tp = conversionPriority(top);
        if (tp < prio) break;
        if (tp == prio && tkn(k_ - 1) == top) {
            fail(MSG_MISMATCH);
            return;
        }
        if (tp == prio && prio == PRIOR(NEXPON)) break;
        if (!put(top, RPS.OPPNT[RPS.OPTOP])) return;
        --RPS.OPTOP;
    }
    if (!push(t, p)) return;
    // An open upper limit such as "5:" in a CASE range gets its mark after the colon is stacked,
    // so both operands are written before the colon.
    if (RPW.CASEMD && t == NCOLON && (tkn(k_ + 1) == NCOMMA || k_ >= end_ || tkn(k_ + 1) == NEOL)) {
        if (!omitted(0)) return;
    }
    ++k_;
}

void Converter::constructorOpen() {
    if (!put(TK_LCONS, 0) || !push(TK_LCONS, 0)) return;
    if (RPS.LLEVEL >= RPN_LISTS) {
        stackOverflow(MSG_F);
        stop_ = true;
        return;
    }
    if (RPS.PLEVEL >= RPN_PARENS) {
        stackOverflow(MSG_W);
        stop_ = true;
        return;
    }
    ++RPS.PLEVEL;
    RPS.PHIGH = std::max(RPS.PHIGH, RPS.PLEVEL);
    RPS.PCOMMA[RPS.PLEVEL] = 0;
    // Unlike in leftParen(), this is the position of the "(/" token itself, because that token has
    // already been written.
    RPS.PSTART[RPS.PLEVEL] = RPNBUF.RT;
    if (!openList(PK_CALL, 0)) return;
    // Must follow openList(), which clears the mark.
    RPS.LCONS[RPS.LLEVEL] = true;
    ++k_;
}

void Converter::constructorClose() {
    const int closed = RPS.PLEVEL;
    if (closed <= 0 || !RPS.LCONS[RPS.LLEVEL]) {
        fail(MSG_UNBALANCED);
        return;
    }
    if (!flushToOpen()) return;
    if (RPS.OPTOP == 0 || RPS.OPTOK[RPS.OPTOP] != TK_LCONS) {
        fail(MSG_UNBALANCED);
        return;
    }
    --RPS.OPTOP;
    RPS.PLEVEL = closed - 1;
    // The constructor's tokens move over its "(/".
    const int at = RPS.PSTART[closed];
    // With the "(/" at position 4 and RT at 7, tokens 5 to 7 move to 4 to 6. Positions noted for
    // the enclosing lists stay right, since none lies beyond the "(/".
    for (int r = at; r < RPNBUF.RT; ++r) {
        RPNBUF.RPN[r] = RPNBUF.RPN[r + 1];
        RPNBUF.RPP[r] = RPNBUF.RPP[r + 1];
    }
    --RPNBUF.RT;
    RPW.ARRSX = true;
    --RPS.LLEVEL;
    // Commas plus one gives the number of elements: "(/1,2,3/)" has 2 commas and writes 3.
    put(TK_ARRCONS, RPS.PCOMMA[closed] + 1);
    ++k_;
}

void Converter::finish() {
    // With a level still open the stacked operators are left unwritten, as they include unmatched
    // brackets.
    if (RPS.PLEVEL != 0) {
        if (!RUN.GIVEUP) MESOUT(MSG_S, MSG_UNBALANCED, " ", 0);
    } else if (!stop_) {
        while (RPS.OPTOP > 0) {
            if (!put(RPS.OPTOK[RPS.OPTOP], RPS.OPPNT[RPS.OPTOP])) return;
            --RPS.OPTOP;
        }
        if (RPW.LISTMD && last() == NCOMMA && !omitted(-1)) return;
        if (!RUN.GIVEUP && !RPW.UNHAND) RPCHEK();
        if (RPS.STRUCT) RPNSET();
    }
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    // Only a string with an implied-DO control has one to check.
    if (!RUN.GIVEUP && impliedDoControls != controlsBefore_) RPIDSY();
    if (RPW.ARRSX) {
        PRS.ARRSYN = true;
        int result = 0;
        CHKRDM(result);
    }
}

int Converter::run(int& next) {
    next = 0;
    k_ = start_;
    while (!stop_ && k_ <= end_) {
        const int t = tkn(k_);
        const int p = tkp(k_);
        // Tokens below 1 go to RPTYPE, whatever the mode, and the walk passes on to the next token
        // unless it gives up.
        if (t < 1) {
            RPTYPE(t, p);
            if (RUN.GIVEUP) stop_ = true;
            ++k_;
            continue;
        }
        switch (t) {
            case NIDENT: identifier(); break;
            case NCONST: constant(); break;
            case NVECC: case NARRCN: case NTEMP: case NDUM2: case NDUM3: case NDLSGN:
                fail(MSG_ILLEGAL_EXPR);
                break;
            case NEQUAL: equals(next); break;
            case NLPRN: leftParen(); break;
            case NRPRN: rightParen(); break;
            case NCOMMA: comma(); break;
            case NCOLON: colon(); break;
            case NEOL: k_ = end_ + 1; break;
            case TK_ALTRET:
                if (!push(TK_ALTRET, p)) break;
                if (tkn(k_ + 1) != NCONST && !omitted(0)) break;
                ++k_;
                break;
            case TK_LCONS: constructorOpen(); break;
            case TK_RCONS: constructorClose(); break;
            case NPOINT:
                next = k_ + 1;
                if (RPW.RPMODE != 0 && !RPW.LISTMD) MESOUT(MSG_S, MSG_ILLEGAL_EXPR, " ", 0);
                stop_ = true;
                break;
            case TK_IGNORE: ++k_; break;
            default:
                if ((t >= NPLUS && t <= NNEQV) || t == TK_COMPSEL || t == TK_BINDEFOP || t == TK_UNDEFOP)
                    op(t, p);
                else
                    fail(MSG_ILLEGAL_EXPR);
                break;
        }
    }
    // A stop at a top-level "=" or at NPOINT is a normal end, so stop_ is cleared to let finish()
    // write the stacked operators. Other stops just close the string where it stands.
    const bool stoppedAtEquals = next != 0 && !RUN.GIVEUP;
    if (!stop_ || stoppedAtEquals) {
        stop_ = false;
        finish();
    } else {
        RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
        RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    }
    // Expansions may have moved the end, so the caller takes it from here.
    return end_;
}

}  // namespace

void RPNGEN(int START, int& N, int& NEXT) {
    Trace trace{"RPNGEN"};
    // Lowers the depth on each way out, including the early return for an empty range.
    struct Depth {
        Depth() { ++conversionDepth; }
        ~Depth() { --conversionDepth; }
    } depth;
    // A conversion inside another finds the outer one's levels cleared.
    if (conversionDepth > 1)
        clearConversionState();
    else
        startConversionState();
    RPNBUF.RT = 0;
    RPNBUF.RPN[1] = NEOL;
    RPNBUF.RPP[1] = 0;
    RPW.ARRSX = false;
    // List 1 is the statement's outer level and is open from the start, so lists opened by
    // parentheses begin at 2.
    RPS.LLEVEL = 1;
    RPS.LCOUNT[1] = 1;
    RPS.LSTART[1] = 1;
    RPS.LITEM[1][1] = 1;
    NEXT = 0;
    if (N < 1) {
        N = 0;
        return;
    }
    Converter conv(START, N);
    const int end = conv.run(NEXT);
    // Only mode 0 hands the new length back: START 3 and a final token 12 give N = 10.
    if (RPW.RPMODE == 0) N = end - START + 1;
}

void RPNGN1(int START, int N, int& NEXT, int MODE) {
    Trace trace{"RPNGN1"};
    const int mt = TKT.MT;
    int n = N;
    // Works on a copy of the length, so that a change can be seen by comparing it with N.
    RPNGEN(START, n, NEXT);
    if (n == N && TKT.MT == mt) return;
    // The copy is usable only if the statement ends before it begins: up to 1249 tokens, token 1
    // coming back from position 1251. A longer statement is analysed afresh by the lexer.
    if (mt < TKT_COPY_AT - 1) {
        for (int k = 1; k <= mt; ++k) {
            TKT.TKN[k] = TKT.TKN[TKT_COPY_AT + k - 1];
            TKT.TKP[k] = TKT.TKP[TKT_COPY_AT + k - 1];
        }
        TKT.MT = mt;
    } else {
        LXANLZ(MODE);
    }
}

// Builds A with its SKIP tokens from position M replaced by the NB tokens of B, and returns what
// EXPADD gives for the result. Arrays count from 1: K = 6, M = 3, SKIP = 2 and NB = 1 give A1, A2,
// B1, A5, A6. TKT serves as work space, so its former contents are lost. An empty or too long
// result returns 0.
int UTJOIN(const std::int32_t* A, const std::int32_t* AP, int K, int M, const std::int32_t* B,
           const std::int32_t* BP, int NB, int SKIP) {
    Trace trace{"UTJOIN"};
    TKT.MT = 0;
    auto add = [](int t, int p) {
        if (TKT.MT >= RPN_MAX) return false;
        ++TKT.MT;
        TKT.TKN[TKT.MT] = t;
        TKT.TKP[TKT.MT] = p;
        return true;
    };
    for (int j = 1; j <= M - 1; ++j)
        if (!add(A[j], AP[j])) return 0;
    for (int j = 1; j <= NB; ++j)
        if (!add(B[j], BP[j])) return 0;
    for (int j = M + SKIP; j <= K; ++j)
        if (!add(A[j], AP[j])) return 0;
    if (TKT.MT == 0) return 0;
    return EXPADD(TKT.MT, TKT.TKN + 0, TKT.TKP + 0);
}

}  // namespace zolt
