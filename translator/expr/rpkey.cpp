/*
 * Handles keyword arguments, as in CMPLX(Y=B, X=A), within the postfix string RPNBUF. RP8XKY turns
 * an identifier on top of the string into a keyword token, after looking its name up in the
 * intrinsic table or among a user procedure's dummies. With a call token at RT, RPKYC0 hands the
 * call to RPNARG, RPKYC1 or RPKYC2. These split the arguments using the positions recorded in RPS
 * for the current level, assign them to slots, pick the token variant for the arguments present,
 * and let finishCall write it. Wrong argument lists are reported by message and leave the string
 * as it was.
 */
#include "expr/rpkey.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "core/prswords.h"

namespace zolt {

namespace {

constexpr int MSG_KEYWORD = 463;
constexpr int MSG_KEYWORD_SYNTAX = 174;
constexpr int ID_CMPLX = 1720, ID_REAL = 1782;
constexpr int TK_REAL_KIND = 747, TK_CMPLX_KIND = 748, TK_CMPLX_XY_KIND = 749;

constexpr std::string_view INTRINSIC_SUBROUTINES[] = {
    "DATE_AND_TIME", "MVBITS", "RANDOM_NUMBER", "RANDOM_SEED", "SYSTEM_CLOCK",
};

std::string upperName(int s) {
    std::string n = symName(s);
    for (char& c : n)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return n;
}

// The keyword token of a name in the intrinsic keyword table; 0 when absent.
int keywordIndex(const std::string& name) {
    // Entries are numbered from 1, leaving 0 free to mean absent. The comparison is exact, so the
    // name must already be in upper case.
    for (int k = 1; k <= KEYWORD_COUNT; ++k)
        if (name == KEYNAM_UPPER[k]) return k;
    return 0;
}

// Turns the identifier at RT into the keyword token and accepts it.
void accept(int tok, int pnt) {
    // Replaces the identifier on top instead of pushing, so RT stays put; KEYSEEN and LKEY record
    // that the current level has a keyword.
    RPNBUF.RPN[RPNBUF.RT] = tok;
    RPNBUF.RPP[RPNBUF.RT] = pnt;
    RPS.KEYSEEN = true;
    RPS.LKEY[RPS.LLEVEL] = 1;
}

// The keyword names one of the dummies listed in SFTB entry e.
bool namesDummy(int key, int e) {
    // Entry e holds the number of dummies in TOK[e] and their symbols from PNT[e + 1] on. Name
    // pointers are compared because keyword and dummy may be different symbols with one name.
    if (e < 1 || e > SFTB_MAX) return false;
    const int n = SFTB.TOK[e];
    for (int j = 1; j <= n && e + j <= SFTB_MAX; ++j) {
        const int d = SFTB.PNT[e + j];
        if (validSymbol(d) && SYM.Npnt[d] == SYM.Npnt[key]) return true;
    }
    return false;
}

// A user procedure's keyword, checked against its dummies when it has an
// interface.
void userKeyword(int proc, int key) {
    // A Ptkd of 0 means there is no interface to check against, so the name is accepted as it
    // stands, as it is at a level marked LCONS. A name that fails the check leaves the identifier
    // unconverted.
    if (SYM.Ptkd[proc] == 0 || RPS.LCONS[RPS.LLEVEL] || namesDummy(key, SYM.Ptkd[proc])) {
        accept(TK_USERKEY, key);
        return;
    }
    MESOUT(MSG_S, MSG_KEYWORD, " ", key);
}

}  // namespace

void RP8XKY(int PREVTOK, int FIRSTPTR, int LEVEL) {
    Trace trace{"RP8XKY"};
    (void)LEVEL;
    const int rt = RPNBUF.RT;
    const int key = rt >= 1 ? RPNBUF.RPP[rt] : 0;
    // The keyword must directly follow an opening parenthesis or a comma, so in F(A + B=1) the B
    // is refused.
    if (rt < 1 || RPNBUF.RPN[rt] != NIDENT || !validSymbol(key) || (PREVTOK != NLPRN && PREVTOK != NCOMMA)) {
        MESOUT(MSG_S, MSG_KEYWORD, " ", validSymbol(key) ? key : 0);
        return;
    }
    const std::string name = upperName(key);
    if (RPW.CALLST) {
        const int proc = FIRSTPTR;
        const std::string called = validSymbol(proc) ? upperName(proc) : std::string();
        // In a CALL statement the procedure comes from FIRSTPTR. The intrinsic subroutines listed
        // take keywords from the fixed table; other procedures go through userKeyword().
        for (std::string_view sub : INTRINSIC_SUBROUTINES) {
            if (called != sub) continue;
            const int k = keywordIndex(name);
            if (k != 0) accept(KEYWORD_BASE + k, 0);
            return;
        }
        if (!validSymbol(proc)) return;
        userKeyword(proc, key);
        return;
    }
    if (RPS.LCONS[RPS.LLEVEL]) {
        accept(TK_USERKEY, key);
        return;
    }
    // Outside a CALL statement the function name is expected just before the start of the current
    // level; without an identifier there the keyword belongs to nothing and is reported.
    const int at = RPS.LSTART[RPS.LLEVEL] - 1;
    const int f = at >= 1 && RPNBUF.RPN[at] == NIDENT ? RPNBUF.RPP[at] : 0;
    if (!validSymbol(f)) {
        MESOUT(MSG_S, MSG_KEYWORD, " ", key);
        return;
    }
    // A name with BS1GENRC set skips the intrinsic rules and is checked like a user procedure.
    if (!symBit(1, f, BS1GENRC) && INTRNF(f) != 0) {
        const int k = keywordIndex(name);
        if (k != 0) {
            accept(KEYWORD_BASE + k, 0);
            return;
        }
        // Numbered keywords share one token and carry the number as operand: A3 becomes
        // KEYWORD_BASE + KW_A1 with 3. The limit of 10 characters leaves at most nine digits, so
        // std::stoi stays within an int.
        if (name.size() > 1 && name[0] == 'A' && name.size() <= 10 &&
            name.find_first_not_of("0123456789", 1) == std::string::npos) {
            accept(KEYWORD_BASE + KW_A1, std::stoi(name.substr(1)));
            return;
        }
        MESOUT(MSG_S, MSG_KEYWORD, " ", key);
        return;
    }
    userKeyword(f, key);
}

namespace {

// The arguments of the call at RT: first and last positions.
struct Args {
    int n = 0;
    int first[RPN_ITEMS + 2] = {};
    int last[RPN_ITEMS + 2] = {};
};

Args callArgs() {
    Args a;
    const int l = RPS.LLEVEL;
    a.n = std::min(RPS.LCOUNT[l], RPN_ITEMS);
    // The ranges lie end to end, with the last one stopping before the call token at RT. Items
    // recorded at 6 and 9 with RT at 11 give positions 5 to 7 and 8 to 10.
    for (int k = 1; k <= a.n; ++k) {
        a.first[k] = RPS.LITEM[l][k] - 1;
        a.last[k] = k < a.n ? RPS.LITEM[l][k + 1] - 2 : RPNBUF.RT - 1;
    }
    if (a.n == 1 && a.first[1] > a.last[1]) a.n = 0;  // no argument at all
    return a;
}

int keywordOf(const Args& a, int k) {
    // A keyword argument is stored as the keyword token, its value, then TK_KEYARG; both ends are
    // tested. The result is 0 for a positional argument.
    const int t = RPNBUF.RPN[a.first[k]];
    return isKeywordToken(t) && RPNBUF.RPN[a.last[k]] == TK_KEYARG ? t - KEYWORD_BASE : 0;
}

// Slots of one call: the value of each, from and to (unset -1).
struct Slots {
    // from already skips the keyword token, but to may still point at the closing TK_KEYARG, which
    // whoever reads the value must step over.
    int from[RPKY_SLOTS + 1];
    int to[RPKY_SLOTS + 1];
    Slots() {
        for (int s = 0; s <= RPKY_SLOTS; ++s) from[s] = to[s] = -1;
    }
    bool set(int s) const { return from[s] != -1; }
};

// Fortran 77 output (-oldold included) scalarises the call, which reads
// its arguments by position.
bool rewriteWanted() { return OPT.NEWNEWMODE || OPT.NEWOLDMODE || (OPT.OLDOLDSEL && !OPT.OLDNEWMODE); }

void syntaxError() { MESOUT(MSG_S, MSG_KEYWORD_SYNTAX, " ", 0); }

// Writes the call token; with the rewrite the slots' values in slot order,
// without keywords, plus the extra tokens, replace the arguments.
void finishCall(const Args& a, const Slots& sl, int nslots, int tok, int count,
                const std::vector<std::pair<int, int>>& extra) {
    int end = RPNBUF.RT;
    // The values are gathered in a separate vector first, because slot order may differ from
    // source order and writing directly would overwrite values still to be read. CMPLX(Y=B, X=A)
    // thus becomes A, B and the call token. It also lets the size check fail with the string
    // untouched.
    if (rewriteWanted() && a.n >= 1) {
        std::vector<std::pair<int, int>> out;
        for (int s = 1; s <= nslots; ++s) {
            if (!sl.set(s)) continue;
            int to = sl.to[s];
            if (RPNBUF.RPN[to] == TK_KEYARG) --to;
            for (int r = sl.from[s]; r <= to; ++r) out.push_back({RPNBUF.RPN[r], RPNBUF.RPP[r]});
        }
        out.insert(out.end(), extra.begin(), extra.end());
        if (static_cast<int>(out.size()) > RPKY_SCRATCH || a.first[1] + static_cast<int>(out.size()) > RPN_MAX) {
            MESOUT(MSG_T, MSG_INTERNAL, "RPKYC0", -1);
            return;
        }
        int w = a.first[1];
        for (const auto& [t, p] : out) {
            RPNBUF.RPN[w] = t;
            RPNBUF.RPP[w] = p;
            ++w;
        }
        end = w;
    }
    // Without the rewrite just the token and count at RT change. After a rewrite the string may
    // have shrunk, so RT and ENDW move to the new call token and NEOL cuts off what lies behind.
    RPNBUF.RPN[end] = tok;
    RPNBUF.RPP[end] = count;
    RPNBUF.RT = RPS.ENDW = end;
    RPNBUF.RPN[end + 1] = NEOL;
    RPNBUF.RPP[end + 1] = 0;
}

// Kinds of a reduction's arguments.
constexpr int K_ABSENT = 1, K_PLAIN = 2, K_ARRAY = 3, K_DIM = 4, K_MASK = 5;

int reductionForm(int k1, int k2, int k3) {
    // Each row lists the kinds of up to three arguments in source order. Form 1 is the array
    // alone, 2 adds DIM, 3 adds MASK and 4 has both. Combinations not listed give 0, which rejects
    // repeated keywords and positional arguments after a keyword.
    struct Row {
        int a, b, c, form;
    };
    static constexpr Row ROWS[] = {
        {2, 1, 1, 1}, {2, 2, 1, 2}, {2, 2, 2, 4}, {2, 2, 5, 4}, {2, 4, 1, 2}, {2, 4, 5, 4}, {2, 5, 1, 3},
        {2, 5, 4, 4}, {3, 1, 1, 1}, {3, 4, 1, 2}, {3, 4, 5, 4}, {3, 5, 1, 3}, {3, 5, 4, 4}, {4, 3, 1, 2},
        {4, 3, 5, 4}, {4, 5, 3, 4}, {5, 3, 1, 3}, {5, 3, 4, 4}, {5, 4, 3, 4},
    };
    for (const Row& r : ROWS)
        if (r.a == k1 && r.b == k2 && r.c == k3) return r.form;
    return 0;
}

}  // namespace

void RPKYC0() {
    Trace trace{"RPKYC0"};
    const int call = RPNBUF.RPN[RPNBUF.RT];
    switch (call) {
        // The first four tokens are four apart and the last two are two apart, leaving room for
        // the variants RPNARG selects by adding form - 1.
        case 700: case 704: case 708: case 712: case 716: case 718:
            RPNARG();
            return;
        case 720: case 722: case 723: case 725: case 727: case 728: case 729: case 730: case 732:
        case 733: case 734: case 738: case 739: case 744: case 746: case 750: case 752:
            RPKYC1();
            return;
        case NREAL: case NCMPLX: case ID_REAL: case ID_CMPLX:
            RPKYC2();
            return;
        default:
            break;
    }
    // These calls need no keyword treatment here; a token that fits no group sets UNHAND.
    if (call == TK_FUNCREF || (call >= 1701 && call <= 1899) || call == TK_PROCREF) return;
    RPW.UNHAND = true;
}

void RPNARG() {
    Trace trace{"RPNARG"};
    const int call = RPNBUF.RPN[RPNBUF.RT];
    const Args a = callArgs();
    if (a.n < 1 || a.n > 3) {
        syntaxError();
        return;
    }
    const bool allAny = call == 716 || call == 718;
    int kinds[4] = {0, K_ABSENT, K_ABSENT, K_ABSENT};
    Slots sl;
    for (int k = 1; k <= a.n; ++k) {
        const int kw = keywordOf(a, k);
        int kind = K_PLAIN, slot = k, from = a.first[k];
        // ARRAY and DIM have fixed slots, 1 and 2. MASK takes slot 1 for tokens 716 and 718;
        // otherwise it goes last, into slot 2 of a two-argument call or slot 3 of a three-argument
        // one. The + 1 skips the keyword token.
        if (kw == KW_ARRAY) kind = K_ARRAY, slot = 1, from = a.first[k] + 1;
        if (kw == KW_DIM) kind = K_DIM, slot = 2, from = a.first[k] + 1;
        if (kw == KW_MASK) kind = K_MASK, slot = allAny ? 1 : std::min(a.n, 3), from = a.first[k] + 1;
        kinds[k] = kind;
        sl.from[slot] = from;
        sl.to[slot] = a.last[k];
    }
    int form = 0;
    // For one or two arguments the form equals their number, but ARRAY is no keyword of these
    // calls and two DIMs or two MASKs are refused.
    if (allAny && a.n < 3) {
        const bool bad = kinds[1] == K_ARRAY || kinds[2] == K_ARRAY || (kinds[1] == K_DIM && kinds[2] == K_DIM) ||
                         (kinds[1] == K_MASK && kinds[2] == K_MASK);
        form = bad ? 0 : a.n == 2 ? 2 : 1;
    } else {
        form = reductionForm(kinds[1], kinds[2], kinds[3]);
    }
    if (form == 0) {
        syntaxError();
        return;
    }
    finishCall(a, sl, a.n, call + form - 1, a.n, {});
}

namespace {

// One row describes the argument list of one call token. Slots are numbered from 1 and a 0 key is
// unused. With the extension option positional arguments can come in another order: for 746 the
// extOrder {1, 3, 2} puts the second argument into the DIM slot and the third into SHIFT. A
// required value of 11 has bits 0, 1 and 3 set, so slots 1, 2 and 4 must be filled.
struct ArrayRule {
    int call;
    int keys[RPKY_SLOTS];
    int minArgs, maxArgs;       // without the array-extension option
    int extMin, extMax;         // with it
    int order[RPKY_SLOTS];      // slot of each positional argument
    int extOrder[RPKY_SLOTS];
    unsigned required;          // bit s-1: slot s required
    unsigned extRequired;
};

constexpr ArrayRule ARRAY_RULES[] = {
    {738, {KW_SOURCE, 0, 0, 0}, 1, 1, 1, 1, {1}, {1}, 1u, 1u},
    {728, {KW_MATRIX, 0, 0, 0}, 1, 1, 1, 1, {1}, {1}, 1u, 1u},
    {720, {KW_MASK, KW_DIM, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {752, {KW_ARRAY, KW_DIM, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {750, {KW_ARRAY, KW_DIM, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {739, {KW_ARRAY, KW_DIM, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {723, {KW_ARRAY, KW_MASK, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {725, {KW_ARRAY, KW_MASK, 0, 0}, 1, 2, 1, 2, {1, 2}, {1, 2}, 1u, 1u},
    {729, {KW_MATRIX_A, KW_MATRIX_B, 0, 0}, 2, 2, 2, 2, {1, 2}, {1, 2}, 3u, 3u},
    {722, {KW_VECTOR_A, KW_VECTOR_B, 0, 0}, 2, 2, 2, 2, {1, 2}, {1, 2}, 3u, 3u},
    {727, {KW_TSOURCE, KW_FSOURCE, KW_MASK, 0}, 3, 3, 3, 3, {1, 2, 3}, {1, 2, 3}, 7u, 7u},
    {732, {KW_VECTOR, KW_MASK, KW_FIELD, 0}, 3, 3, 3, 3, {1, 2, 3}, {1, 2, 3}, 7u, 7u},
    {733, {KW_SOURCE, KW_DIM, KW_NCOPIES, 0}, 3, 3, 3, 3, {1, 2, 3}, {1, 2, 3}, 7u, 7u},
    {746, {KW_ARRAY, KW_SHIFT, KW_DIM, 0}, 2, 3, 3, 3, {1, 2, 3}, {1, 3, 2}, 3u, 3u},
    {730, {KW_ARRAY, KW_MASK, KW_VECTOR, 0}, 1, 3, 1, 3, {1, 2, 3}, {1, 2, 3}, 3u, 3u},
    {744, {KW_ARRAY, KW_SHIFT, KW_BOUNDARY, KW_DIM}, 1, 4, 2, 4, {1, 2, 3, 4}, {1, 4, 2, 3}, 3u, 11u},
    {734, {KW_SOURCE, KW_SHAPE, KW_PAD, KW_ORDER}, 1, 4, 1, 4, {1, 2, 3, 4}, {2, 1, 3, 4}, 3u, 3u},
};

}  // namespace

void RPKYC1() {
    Trace trace{"RPKYC1"};
    const int call = RPNBUF.RPN[RPNBUF.RT];
    const ArrayRule* rule = nullptr;
    for (const ArrayRule& r : ARRAY_RULES)
        if (r.call == call) rule = &r;
    if (rule == nullptr) {
        RPW.UNHAND = true;
        return;
    }
    const bool ext = OPT.EXTF77;
    const Args a = callArgs();
    const int lo = ext ? rule->extMin : rule->minArgs;
    const int hi = ext ? rule->extMax : rule->maxArgs;
    if (a.n < lo || a.n > hi) {
        syntaxError();
        return;
    }
    Slots sl;
    for (int k = 1; k <= a.n; ++k) {
        const int kw = keywordOf(a, k);
        int slot = 0, from = a.first[k];
        // A keyword unknown to this call leaves slot at 0, and a slot that is already filled means
        // an argument was given twice; both are syntax errors. The count check above keeps the
        // positional index within the order array.
        if (kw != 0) {
            for (int s = 0; s < RPKY_SLOTS; ++s)
                if (rule->keys[s] == kw) slot = s + 1;
            from = a.first[k] + 1;
        } else {
            slot = (ext ? rule->extOrder : rule->order)[k - 1];
        }
        if (slot == 0 || sl.set(slot)) {
            syntaxError();
            return;
        }
        sl.from[slot] = from;
        sl.to[slot] = a.last[k];
    }
    const unsigned required = ext ? rule->extRequired : rule->required;
    // The argument count alone is not enough: 730 accepts one argument by count, but its mask of 3
    // demands both ARRAY and MASK.
    for (int s = 1; s <= RPKY_SLOTS; ++s) {
        if ((required & (1u << (s - 1))) != 0 && !sl.set(s)) {
            syntaxError();
            return;
        }
    }
    int tok = call;
    int count = a.n;
    std::vector<std::pair<int, int>> extra;
    switch (call) {
        // An optional argument selects the next token: slot 3 (VECTOR) for 730, slot 2 for the
        // others.
        case 720: case 752: case 750: case 739: case 723: case 725: case 730:
            tok += sl.set(call == 730 ? 3 : 2) ? 1 : 0;
            break;
        case 744:
            tok += sl.set(3) ? 1 : 0;
            // With the extension option and no BOUNDARY, the rewritten call gets a constant from
            // GETONE(0, type), typed after the ARRAY value, and moves to the token variant that
            // has a boundary. The pointers passed to TYPEXP are shifted back by one so that index
            // 1 is the first token of the value.
            if (ext && !sl.set(3) && rewriteWanted()) {
                const int from = sl.from[1];
                int to = sl.to[1];
                if (RPNBUF.RPN[to] == TK_KEYARG) --to;
                const int type = TYPEXP(to - from + 1, RPNBUF.RPN + (from - 1), RPNBUF.RPP + (from - 1));
                extra.push_back({NCONST, GETONE(0, type)});
                ++count;
                ++tok;
            }
            // Positional output must spell out a missing DIM, so the integer constant one is added
            // and counted.
            if (!sl.set(4) && rewriteWanted()) {
                extra.push_back({NCONST, CT_INT_ONE});
                ++count;
            }
            break;
        case 746:
            if (!sl.set(3) && rewriteWanted()) {
                extra.push_back({NCONST, CT_INT_ONE});
                ++count;
            }
            break;
        case 734:
            // PAD adds 1 and ORDER adds 2, so the four combinations map to 734 through 737.
            tok += (sl.set(3) ? 1 : 0) + (sl.set(4) ? 2 : 0);
            break;
        default:
            break;
    }
    if (!rewriteWanted()) extra.clear(), count = a.n;
    finishCall(a, sl, RPKY_SLOTS, tok, count, extra);
}

void RPKYC2() {
    Trace trace{"RPKYC2"};
    const int call = RPNBUF.RPN[RPNBUF.RT];
    const bool isReal = call == NREAL || call == ID_REAL;
    const Args a = callArgs();
    // REAL uses just the first two keys, A and KIND, because nslots is 2 there; CMPLX uses X, Y
    // and KIND.
    const int keys[3] = {isReal ? KW_A : KW_X, isReal ? KW_KIND : KW_Y, KW_KIND};
    const int nslots = isReal ? 2 : 3;
    if (a.n < 1 || a.n > nslots) {
        syntaxError();
        return;
    }
    Slots sl;
    for (int k = 1; k <= a.n; ++k) {
        const int kw = keywordOf(a, k);
        int slot = 0, from = a.first[k];
        if (kw != 0) {
            for (int s = 0; s < nslots; ++s)
                if (keys[s] == kw) slot = s + 1;
            from = a.first[k] + 1;
        } else {
            slot = k;
        }
        // Catches unknown keywords and double assignments, as in CMPLX(A, X=B), where both
        // arguments claim slot 1.
        if (slot == 0 || sl.set(slot)) {
            syntaxError();
            return;
        }
        sl.from[slot] = from;
        sl.to[slot] = a.last[k];
    }
    if (!sl.set(1)) {
        syntaxError();
        return;
    }
    // A Fortran 90 id keeps its token: its kind argument types it.
    int tok = call;
    const bool f77 = call == NREAL || call == NCMPLX;
    // The variant follows from the filled slots: CMPLX(X, KIND=8) gives TK_CMPLX_KIND, X with Y
    // and KIND gives TK_CMPLX_XY_KIND, X alone gives NCMPL1, and X with Y keeps NCMPLX.
    if (isReal) {
        if (sl.set(2) && f77) tok = TK_REAL_KIND;
    } else if (sl.set(3)) {
        if (f77) tok = sl.set(2) ? TK_CMPLX_XY_KIND : TK_CMPLX_KIND;
    } else if (!sl.set(2) && f77) {
        tok = NCMPL1;
    }
    finishCall(a, sl, nslots, tok, a.n, {});
    if (!isReal && !sl.set(2) && !sl.set(3)) {
        int result = 0;
        CHKRDM(result);
    }
}

}  // namespace zolt
