/*
 * Helpers for turning lexer tokens into the reverse Polish work string, and for checking the
 * result. RPCMPX, RPPARM and RPTYPE append to RPNBUF through rpnPut, folding complex constants,
 * putting a named constant's value in place of its name and adding type conversions. RCOLON
 * instead widens the token table TKT in place, while F90ACLN and F90COLON write subscript tokens
 * into arrays that the caller supplies. RPCHEK and RPIDSY run over a string already in RPNBUF and
 * report through messages. The modes in RPW and the list and parenthesis stacks in RPS steer
 * RCOLON and RPCHEK, so both must be current at the call. Token arrays count from 1.
 */
#include "expr/rpnrecog.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/adtab.h"
#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/toktab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"

namespace zolt {

namespace {

constexpr int MSG_MISMATCH = 106;
constexpr int AS_IMPDO_CONTROL = 40;

bool isSign(int t) { return t == NUMNUS || t == NUPLUS; }

// Complex, logical and character types fail this test, so they cannot become part of a complex
// constant.
bool numericType(int ty) {
    const int b = baseType(ty);
    return b == TINT || b == TREAL || b == TDBLPR;
}

// The text of a constant entry.
std::string constantText(int c) {
    std::string s;
    if (ctIsInt(c)) return std::to_string(ctValue(c));
    for (int k = 1; k <= ctLength(c); ++k) s.push_back(charOf(ctChar(c, k)));
    return s;
}

}  // namespace

// Matches "(", optional sign, constant or name, ",", the same again and ")", starting just after
// POS. On success one constant is appended for the whole group. A false return leaves POS, DEPTH
// and OPDEPTH as they were and appends nothing, so the caller can still treat the parenthesis in
// another way.
bool RPCMPX(int& POS, int& DEPTH, int& OPDEPTH) {
    Trace trace{"RPCMPX"};
    // Positions outside the table read as NEOL, so looking ahead near the end fails the match
    // instead of reading past the array.
    const auto tk = [](int k) { return k >= 1 && k <= TKT_MAX ? TKT.TKN[k] : NEOL; };
    int k = POS + 1;
    int sign[2] = {0, 0};
    int part[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (isSign(tk(k))) sign[i] = tk(k++);
        if (tk(k) != NCONST && tk(k) != NIDENT) return false;
        part[i] = k++;
        if (tk(k) != (i == 0 ? NCOMMA : NRPRN)) return false;
        ++k;
    }
    const int close = k - 1;
    // A named constant is swapped for its value in TKT itself, and the swap stays even when a
    // later test returns false. The value's type must equal the declared type, because the text
    // built below has no place for a conversion.
    for (int p : part) {
        if (TKT.TKN[p] != NIDENT) continue;
        const int s = TKT.TKP[p];
        if (!validSymbol(s) || SYM.Kd[s] != KCPARM) continue;
        const int c = SYM.Ptkd[s];
        if (c > 0 && ctInRange(c) && ctType(c) == SYM.Ty[s]) {
            TKT.TKN[p] = NCONST;
            TKT.TKP[p] = c;
        }
    }
    int partType[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int t = TKT.TKN[part[i]], p = TKT.TKP[part[i]];
        if (t == NCONST && ctInRange(p) && numericType(ctType(p))) {
            partType[i] = ctType(p);
        } else if (t == NIDENT && validSymbol(p) && symBit(2, p, BS2PRMAT) && numericType(SYM.Ty[p])) {
            partType[i] = SYM.Ty[p];
        } else {
            return false;
        }
    }
    std::string text = "(";
    for (int i = 0; i < 2; ++i) {
        // Only a minus is written and a plus is dropped: "(+1,-2)" becomes the text "(1,-2)".
        if (sign[i] == NUMNUS) text += "-";
        const int t = TKT.TKN[part[i]], p = TKT.TKP[part[i]];
        text += t == NIDENT ? symName(p) : constantText(p);
        text += i == 0 ? "," : ")";
    }
    // The length is tested before the copy because CTEXT is filled from cell 1 with no further
    // check.
    if (static_cast<int>(text.size()) > CTEXT_MAX) return false;
    for (std::size_t j = 0; j < text.size(); ++j) CTEXT[j + 1] = cellOf(text[j]);
    int pos = 0;
    ECTAB(static_cast<int>(text.size()), partType[0] == TDBLPR ? TDBLCX : TCMPLX, pos);
    if (pos < 1 || !rpnPut(NCONST, pos)) return false;
    // POS ends on the closing parenthesis, and both depth counts drop by one because that
    // parenthesis is consumed here.
    POS = close;
    --DEPTH;
    --OPDEPTH;
    return true;
}

// Appends the value of named constant S, followed by a conversion when the value's type differs
// from the declared one. RPPARM_KEPT means nothing was appended and the caller still has to place
// the name; RPPARM_FULL means the work string had no room.
void RPPARM(int CODE, int S, int& STATUS) {
    Trace trace{"RPPARM"};
    (void)CODE;
    STATUS = RPPARM_KEPT;
    if (!validSymbol(S)) return;
    if (OPT.IFACEFILE || OPT.INCDECLS || (OPT.KEEPINCLUDE && RUN.PHASE == PHASE_PARSE) || OPT.OLDNEWMODE) return;
    const int c = SYM.Ptkd[S];
    if (c <= 0 || !ctInRange(c)) return;
    int type = SYM.Ty[S];
    if (baseType(type) == TCHAR && baseType(ctType(c)) == TCHAR) {
        const int len = SYM.Dlen[S];
        // A character value is used only if its length equals the declared one. A three-character
        // value declared with length 5 stays a name, since the bare constant would lose the
        // padding.
        if (len <= 0 || !ctInRange(len) || !ctIsInt(len) || CHARCNT(c) != ctValue(len)) return;
    }
    if (type == TLOGIC) return;
    if (!rpnPut(NCONST, c)) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPPARM", -1);
        STATUS = RPPARM_FULL;
        return;
    }
    // In the specification phase an integer value is compared against the base type, so a mere
    // difference of length adds no conversion.
    if (RUN.PHASE == PHASE_SPEC && ctIsInt(c)) type = type == TBYTE ? TINT : baseType(type);
    const int ct = ctType(c);
    if (ct != type) {
        const auto inSet = [](int t) { return t == TINT || t == TREAL || t == TDBLPR; };
        if (!inSet(ct) || !inSet(type)) {
            // The constant is already in the string, so it is taken off again and the NEOL end
            // mark is put back behind the new last token. Without this the KEPT status would leave
            // a stray operand.
            --RPNBUF.RT;
            RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
            RPNBUF.RPP[RPNBUF.RT + 1] = 0;
            return;
        }
        const int conv = type == TINT ? NINTF : type == TREAL ? NREAL : NDBLE;
        if (!rpnPut(conv, 0)) {
            STATUS = RPPARM_FULL;
            return;
        }
    }
    STATUS = RPPARM_DONE;
}

// Converts the expression at the end of the work string to the type of S. CODE is zero or negative
// and gives the start as 1 - CODE: with CODE -4 and RT 7 the expression is tokens 5 to 7, length
// 3. A positive CODE, or a start beyond RT, does nothing.
void RPTYPE(int CODE, int S) {
    Trace trace{"RPTYPE"};
    if (!validSymbol(S)) return;
    const int from = 1 - CODE;
    if (from < 1 || from > RPNBUF.RT) return;
    const int len = RPNBUF.RT - from + 1;
    // The pointers are set one cell before the expression, so that TYPEXP finds its first token at
    // index 1.
    const int type = TYPEXP(len, RPNBUF.RPN + (from - 1), RPNBUF.RPP + (from - 1));
    const int want = SYM.Ty[S];
    const int conv = typeConversionToken(want);
    if (type == 0 || type == want || conv == 0) return;
    const bool complexWanted = want == TCMPLX || want == TDBLCX;
    // Going from a non-complex type to complex needs a second operand, which must be in the string
    // before the conversion token. Between the two complex types there is no second operand, so
    // other tokens are chosen below.
    if (complexWanted && baseType(type) != TCMPLX) {
        if (!rpnPut(NCONST, GETONE(0, type))) return;
    }
    int tok = conv;
    if (want == TCMPLX && type == TDBLCX) tok = NCMPL1;
    if (want == TDBLCX && type == TCMPLX) tok = NDBLC1;
    rpnPut(tok, 0);
}

namespace {

// Inquiry intrinsics whose whole-array argument stays a name.
constexpr std::string_view INQUIRY_NAMES[] = {
    "%LOC", "LEN", "PRESENT", "ASSOCIATED", "ALLOCATED", "KIND", "BIT_SIZE", "TINY",
    "HUGE", "RANGE", "MAXEXPONENT", "MINEXPONENT", "RADIX", "PRECISION", "DIGITS", "EPSILON",
};

// The name is compared in upper case and must also be known to INTRNF, so a matching name alone is
// not enough; "%LOC" is the exception.
bool isInquiryCall(int s) {
    if (!validSymbol(s)) return false;
    std::string name = symName(s);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (std::string_view n : INQUIRY_NAMES)
        if (name == n) return INTRNF(s) != 0 || n == "%LOC";
    return false;
}

}  // namespace

// Expands a whole-array name at POS into a full section by inserting tokens after it, so A of rank
// 2 becomes A(:,:). STATUS is set ahead of each test, so a return leaves the number of the test
// that stopped it; 0 means expanded. WHOLE is only ever set to true here, so the caller must clear
// it first.
void RCOLON(int POS, int START, int& END, int LEVEL, bool& WHOLE, int& N, int& STATUS) {
    const auto tk = [&](int k) { return k >= START && k <= END ? TKT.TKN[k] : NEOL; };
    STATUS = 3;
    if (!(RPW.WHOLEOK || (RPW.WHOLEPAR && LEVEL > 0))) return;
    STATUS = 2;
    if (tk(POS) != NIDENT) return;
    const int s = TKT.TKP[POS];
    if (!validSymbol(s)) return;
    const int before = POS > START ? TKT.TKN[POS - 1] : 0;
    const int after = tk(POS + 1);
    STATUS = 4;
    if (after == NLPRN) return;
    STATUS = 5;
    if (SYM.Ty[s] != TDERIV && !symBit(3, s, BS3ARRAY) && SYM.Kd[s] != KARRAY) return;
    STATUS = 6;
    // A name between "(" or "," and "=" is a keyword, not an array reference.
    if ((before == NLPRN || before == NCOMMA) && after == NEQUAL) return;
    STATUS = 7;
    if (after == NPOINT) return;
    STATUS = 8;
    if (before == NPOINT) return;
    STATUS = 9;
    // In DATA, list and I/O statements, a name that forms a complete item of the outermost list
    // stays unexpanded. The tests on both neighbours establish that it is the complete item and
    // not an operand.
    if ((RPW.DATAMD || RPW.LISTMD || RPW.IOSTMT) && RPS.LLEVEL == 1 && RPS.PKIND[LEVEL] == PK_PLAIN) {
        bool whole = POS == START || before == NLPRN || before == NCOMMA || before == NEQUAL ||
                     before == NRPRN || (RPW.IOLMD && before == TK_COMPSEL);
        whole = whole && (POS == END || after == NCOMMA || after == NRPRN || after == NEOL ||
                          after == TK_COMPSEL || (RPW.DATAMD && after == NDIVID));
        // If the selected component is itself an array, the item no longer counts as whole and
        // goes on towards expansion.
        if (whole && after == TK_COMPSEL && (POS == START || before == NCOMMA) && tk(POS + 2) == NIDENT) {
            const int next = TKT.TKP[POS + 2];
            if (validSymbol(next) && (SYM.Kd[next] == KARRAY || symBit(3, next, BS3ARRAY))) whole = false;
        }
        if (whole) return;
    }
    STATUS = 11;
    if (RPS.LLEVEL > 1 && !RPS.LCONS[RPS.LLEVEL]) {
        int b = POS - 1, a = POS + 1;
        // Steps outwards through redundant parentheses: in LEN(((A))) it moves b and a until the
        // token before b is LEN.
        while (b > START && tk(b) == NLPRN && tk(a) == NRPRN && tk(b - 1) != NIDENT) {
            --b;
            ++a;
        }
        if (b > START && tk(b) == NLPRN && tk(a) == NRPRN && tk(b - 1) == NIDENT &&
            isInquiryCall(TKT.TKP[b - 1])) {
            // An inquiry argument keeps its bare name but is marked as an actual argument.
            setSymBit(3, s, BS3ACTARG);
            return;
        }
    }
    // Set before the option is tested, so the caller learns of array syntax even when no expansion
    // follows.
    RPW.ARRSX = true;
    STATUS = 1;
    if (!RPW.WHOLEOPT) return;
    STATUS = 5;
    const int r = symbolRank(s);
    if (r < 1) return;
    // One "(" plus two tokens a dimension, a colon and its "," or ")": rank 2 gives 5.
    const int grow = 2 * r + 1;
    STATUS = 12;
    if (TKT.MT + grow > TKT_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "RPNGEN", -1);
        return;
    }
    setSymBit(3, s, BS3ARRSX);
    // Copies from the top down, because the ranges overlap and an upward copy would overwrite
    // tokens not yet moved.
    for (int j = TKT.MT; j > POS; --j) {
        TKT.TKN[j + grow] = TKT.TKN[j];
        TKT.TKP[j + grow] = TKT.TKP[j];
    }
    int w = POS + 1;
    TKT.TKN[w++] = NLPRN;
    for (int d = 1; d <= r; ++d) {
        TKT.TKN[w++] = NCOLON;
        TKT.TKN[w++] = d < r ? NCOMMA : NRPRN;
    }
    for (int j = POS + 1; j < POS + 1 + grow; ++j) TKT.TKP[j] = 0;
    // The table length, the statement end and the caller's count must all grow together, or the
    // tokens pushed to the right would be cut off.
    TKT.MT += grow;
    END += grow;
    N += grow;
    WHOLE = true;
    STATUS = 0;
}

// Gives each KARRAY name without a following "(" a full section, in the caller's own array. A
// dimension takes four tokens, with an NDUM3 on both sides of the colon, so rank 2 adds 9. When
// CAP is too small it returns false, and expansions already made remain, with N counting them.
bool F90ACLN(std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP) {
    Trace trace{"F90ACLN"};
    for (int k = 1; k <= N; ++k) {
        if (TOK[k] != NIDENT || !validSymbol(PNT[k]) || SYM.Kd[PNT[k]] != KARRAY) continue;
        if (k < N && TOK[k + 1] == NLPRN) continue;
        const int r = symbolRank(PNT[k]);
        if (r < 1) continue;
        const int grow = 4 * r + 1;
        if (N + grow > CAP) return false;
        for (int j = N; j > k; --j) {
            TOK[j + grow] = TOK[j];
            PNT[j + grow] = PNT[j];
        }
        int w = k + 1;
        const auto put = [&](int t, int p) {
            TOK[w] = t;
            PNT[w] = p;
            ++w;
        };
        put(NLPRN, 0);
        for (int d = 1; d <= r; ++d) {
            put(NDUM3, -2);
            put(NCOLON, 0);
            put(NDUM3, -2);
            put(d < r ? NCOMMA : NRPRN, 0);
        }
        N += grow;
        // Jumps over the inserted tokens so that the scan resumes at the token after the new ")".
        k += grow;
    }
    return true;
}

namespace {

// Appends the source-order form of the reverse Polish string
// TOK/PNT[1..n] to out; false when it holds more than operands and
// operators.
bool infixOf(const std::int32_t* TOK, const std::int32_t* PNT, int n,
             std::vector<std::pair<int, int>>& out) {
    std::vector<std::vector<std::pair<int, int>>> st;
    for (int k = 1; k <= n; ++k) {
        const int t = TOK[k];
        if (isOperandToken(t)) {
            st.push_back({{t, PNT[k]}});
            continue;
        }
        // Can be dropped, since every operator result is wrapped in its own parentheses: A B + C *
        // comes out as ((A+B)*C).
        if (t == TK_KEEPPAREN) continue;
        if (t < NPLUS || t > NNEQV) return false;
        const int arity = tokenArity(t);
        if (arity < 1 || static_cast<int>(st.size()) < arity) return false;
        std::vector<std::pair<int, int>> e{{NLPRN, 0}};
        if (arity == 1) {
            auto a = st.back();
            st.pop_back();
            e.push_back({t, 0});
            e.insert(e.end(), a.begin(), a.end());
        } else {
            auto b = st.back();
            st.pop_back();
            auto a = st.back();
            st.pop_back();
            e.insert(e.end(), a.begin(), a.end());
            e.push_back({t, 0});
            e.insert(e.end(), b.begin(), b.end());
        }
        e.push_back({NRPRN, 0});
        st.push_back(std::move(e));
    }
    // Anything other than one remaining entry means operands were left over or the string was
    // empty.
    if (st.size() != 1) return false;
    out.insert(out.end(), st[0].begin(), st[0].end());
    return true;
}

// The tokens of a bound: a constant, a stored string, or nothing.
bool boundTokens(int bound, std::vector<std::pair<int, int>>& out, bool upper) {
    if (bound > 0) {
        out.push_back({NCONST, bound});
        return true;
    }
    if (bound == 0) return true;
    const int p = -bound;
    if (p < 1 || p > SFTB_MAX) return false;
    const int len = SFTB.TOK[p];
    if (len < 1 || p + len > SFTB_MAX) return false;
    if (upper && len == 1 && SFTB.TOK[p + 1] == NCOLON) {
        out.push_back({NDUM3, -1});
        return true;
    }
    return infixOf(SFTB.TOK + p, SFTB.PNT + p, len, out);
}

}  // namespace

// Builds the parenthesised subscript list for a symbol: from its declared bounds when S is
// positive, with NDUM3 placeholders when S is negative. It returns 0, or -1 with N at 0 when the
// symbol is invalid, has no rank, has an unusable bound or needs more than CAP tokens.
int F90COLON(int S, std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP) {
    Trace trace{"F90COLON"};
    N = 0;
    const int s = S < 0 ? -S : S;
    if (!validSymbol(s)) return -1;
    // The start of the bounds in ADTAB is kept in a different symbol field depending on BS3ARRAY.
    const int w = symBit(3, s, BS3ARRAY) ? SYM.Commn[s] : SYM.Ptkd[s];
    const int r = symbolRank(s);
    if (r < 1) return -1;
    std::vector<std::pair<int, int>> out{{NLPRN, 0}};
    for (int d = 1; d <= r; ++d) {
        if (S < 0) {
            out.push_back({NDUM3, -2});
            out.push_back({NCOLON, 0});
            out.push_back({NDUM3, -1});
        } else {
            if (!boundTokens(ADTAB.PSTRT[w + d], out, false)) return -1;
            out.push_back({NCOLON, 0});
            if (!boundTokens(ADTAB.PEND[w + d], out, true)) return -1;
        }
        out.push_back({d < r ? NCOMMA : NRPRN, 0});
    }
    // The list is complete in a local vector before this test, so a failure never leaves a partial
    // result in the caller's arrays.
    if (static_cast<int>(out.size()) > CAP) return -1;
    for (const auto& [t, p] : out) {
        ++N;
        TOK[N] = t;
        PNT[N] = p;
    }
    return 0;
}

// Runs through the work string counting operands instead of evaluating them. An operand adds one,
// and an operator of n operands takes n and leaves one: A B + goes 1, 2, 1, while A + with a
// two-operand operator falls to 0 and is reported.
void RPCHEK() {
    Trace trace{"RPCHEK"};
    // Marks the state just after a colon inside parentheses, where the next bound may be missing.
    // In (2:5) the depth goes 1, 999, 1, and in (:) it is still 999 at ")"; both are accepted.
    constexpr int RANGE = 999;
    const int rt = RPNBUF.RT;
    // One operand alone, the usual string: its depth is 1.
    if (rt == 1) {
        const int t = RPNBUF.RPN[1];
        if (isOperandToken(t) || isKeywordToken(t) || t == TK_USERKEY) {
            if (RPW.DOCTMD && RPS.LCOUNT[1] != 1) MESOUT(MSG_S, MSG_MISMATCH, " ", 0);
            return;
        }
    }
    int d = 0;
    // Depths of the open parentheses: one a token at most.
    static int saved[RPN_MAX + 2];
    int open = 0;
    bool ok = true;
    const auto rise = [&](int by) { d = (d == RANGE ? 0 : d) + by; };
    const auto apply = [&](int arity) {
        if (d == RANGE) d = 1;
        d = d - arity + 1;
        if (d < 1) ok = false;
    };
    for (int k = 1; k <= rt && ok; ++k) {
        const int t = RPNBUF.RPN[k];
        const int p = RPNBUF.RPP[k];
        if (isOperandToken(t) || isKeywordToken(t) || t == TK_USERKEY) {
            rise(1);
        } else if (t == NLPRN || t == TK_SUBSTR) {
            // Each parenthesis starts its own count at 0, and the outer depth comes back at ")".
            saved[open++] = d;
            d = 0;
        } else if (t == NRPRN) {
            if ((d != 1 && d != RANGE) || open == 0) {
                ok = false;
            } else {
                d = saved[--open];
            }
        } else if (t >= NPLUS && t <= NNEQV) {
            apply(tokenArity(t));
        } else if (isF77IntrinsicToken(t)) {
            apply(tokenArity(t));
        } else if (t >= 1701 || (t >= 700 && t <= 799) || t == TK_IMPDOCTL || t == TK_IMPDOLIST) {
            // These tokens carry their operand count in the pointer word.
            apply(p);
        } else if (t == TK_FUNCREF) {
            // The argument count sits in the TK_ARGCOUNT token just before; without one the
            // reference takes no operands and adds one value.
            if (d != RANGE) apply(k > 1 && RPNBUF.RPN[k - 1] == TK_ARGCOUNT ? RPNBUF.RPP[k - 1] : 0);
        } else if (t == TK_SFREF) {
            const int e = validSymbol(p) ? SYM.Ptkd[p] : 0;
            apply(e >= 1 && e <= SFTB_MAX ? SFTB.PNT[e] : 0);
        } else if (t == TK_BINDEFOP || t == TK_KEYARG) {
            --d;
            if (d < 1) ok = false;
        } else if (t == NCOMMA) {
            if (k == 1) {
                ok = false;
            } else {
                // Outside list mode an alternate return leaves no counted operand, so it is
                // counted here as the item that the comma closes.
                if (k > 1 && RPNBUF.RPN[k - 1] == TK_ALTRET && !RPW.LISTMD) d = 1;
                if (d != 1 && d != RANGE) ok = false;
                d = 0;
            }
        } else if (t == NCOLON) {
            if (open == 0) {
                // Outside parentheses the colon acts like a two-operand operator, so two bounds
                // leave one value.
                --d;
            } else if (d == 0 || d == 1 || d == RANGE) {
                d = RANGE;
            } else {
                ok = false;
            }
        } else if (t == TK_ALTRET || t == TK_ARGCOUNT || t == TK_UNDEFOP || t == TK_KEEPPAREN || t == NEOL) {
            continue;
        } else if (t == TK_COMPSEL) {
            // A component selector ends the check without a verdict on the rest of the string.
            return;
        } else {
            MESOUT(MSG_T, MSG_INTERNAL, "RPCHEK", -1);
            return;
        }
    }
    if (ok) {
        if (!RPW.LISTMD && rt >= 1 && RPNBUF.RPN[rt] == TK_ALTRET && d == 0) d = 1;
        // DO-control mode expects one value for each item of the first list, a string that begins
        // with "(" expects none, and the others expect exactly one.
        const int want = RPW.DOCTMD ? RPS.LCOUNT[1] : (rt >= 1 && RPNBUF.RPN[1] == NLPRN ? 0 : 1);
        ok = open == 0 && d == want;
    }
    if (!ok) MESOUT(MSG_S, MSG_MISMATCH, " ", 0);
}

// Checks the control part of implied DO loops: the limits must be numeric, and the variable must
// be a plain name that is neither a named constant nor an array.
void RPIDSY() {
    Trace trace{"RPIDSY"};
    bool any = false;
    // The tree is built only if a control token is present, which spares ordinary strings the
    // cost.
    for (int k = 1; k <= RPNBUF.RT && !any; ++k) any = RPNBUF.RPN[k] == TK_IMPDOCTL;
    if (!any) return;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (RUN.GIVEUP || !isTreeNode(TREE.ROOT)) return;
    const auto numeric = [](int ty) {
        const int b = baseType(ty);
        if (b == TINT || b == TREAL || b == TDBLPR) return true;
        return OPT.VENDOREXT && (ty == THLRTH || ty == TBOOL || ty == TEXTND);
    };
    bool bad = false;
    const auto check = [&](int n) {
        if (TREE.VARIETY[n] != TK_IMPDOCTL) return WALK_LEFT | WALK_RIGHT;
        const int var = TREE.LEFT[n];
        int items[3] = {0, 0, 0};
        int link = TREE.RIGHT[n];
        // The limits hang on a chain of links: the first on the left, then either another link
        // holding the second and third, or the second alone. An absent third stays 0 and is
        // skipped.
        if (isTreeNode(link) && TREE.VARIETY[link] == TK_ARGLINK) {
            items[0] = TREE.LEFT[link];
            const int rest = TREE.RIGHT[link];
            if (isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
                items[1] = TREE.LEFT[rest];
                items[2] = TREE.RIGHT[rest];
            } else {
                items[1] = rest;
            }
        }
        for (int it : items) {
            if (it == 0) continue;
            int type = 0, array = 0;
            if (!isTreeNode(it)) {
                bad = true;
                break;
            }
            TREETV(it, type, array);
            if (!numeric(type)) bad = true;
        }
        if (isTreeNode(var)) {
            if (TREE.VARIETY[var] != NIDENT || !isTreeLeaf(var)) {
                bad = true;
            } else {
                const int s = TREE.LEFT[var];
                if (validSymbol(s) && (SYM.Kd[s] == KCPARM || SYM.Kd[s] == KARRAY || symBit(3, s, BS3ARRAY)))
                    bad = true;
            }
        }
        // A negative result ends the walk at the first bad control, so one message at most is
        // given for the string.
        if (bad) return -1;
        return WALK_LEFT | WALK_RIGHT;
    };
    const auto yes = [](int) { return true; };
    const WalkEnd e = walkTree(TREE.ROOT, TREE.SSTACK, check, yes, yes);
    if (bad) {
        MESONE(MSG_S, asmsgRecord(AS_IMPDO_CONTROL), " ", 0, 0, 0);
    } else if (e == WalkEnd::TooDeep || e == WalkEnd::BadLink) {
        MESOUT(TREE.CLNFLG ? MSG_N : MSG_T, MSG_INTERNAL, "RPIDSY", -1);
    }
}

}  // namespace zolt
