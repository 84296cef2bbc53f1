/*
 * Turns the parenthesised bounds after a name in the token table into an entry of the array
 * dimension table and ties the symbol to it. A bound travels as one integer: positive for a
 * constant, negative for the negated position of a stored string, 0 for none. EARDCL walks the
 * dimensions with BoundReader, works out extents, evaluates a second set of bounds when the output
 * needs one, and hands the arrays to EARDIM, which shares or appends an entry. The token table
 * must be filled and the symbol's storage class settled first, since that class decides how a
 * variable bound is treated. EAUTO takes the same path for each name it reads.
 */
#include "parser/arraydecl.h"

#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/scratch.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "expr/expcln.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "source/lexctx.h"
#include "parser/boundeval.h"
#include "parser/dclpsr.h"
#include "parser/declctx.h"
#include "parser/selectlex.h"

namespace zolt {

ArrayDeclWords ADW;

void resetArrayDeclWords() { ADW = ArrayDeclWords{}; }

namespace {

constexpr int ST_LOCAL = 1, ST_COMMON = 2, ST_SAVED = 3, ST_DUMMY = 4, ST_RESULT = 7, ST_AUTO = 10;
constexpr int ADTAB_END = 999;  // an entry must end below it

// The arrays are read from index 1, so slot 0 is only padding. Negating the position keeps the
// marker apart from constants, which are positive; 0 means SFTADD gave no position.
int marker(int token) {
    const int tok[2] = {0, token}, pnt[2] = {0, 0};
    const int p = SFTADD(1, tok, pnt);
    return p > 0 ? -p : 0;
}

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// The test for a positive reference comes first so that a negated string position never reaches
// the constant table.
bool intConst(int ref) { return ref > 0 && ctInRange(ref) && ctIsInt(ref); }
bool dummy(int s) { return symBit(3, s, BS3DUMAR) || SYM.St[s] == ST_DUMMY; }
bool reread() { return PRS.REREAD; }

// What the unit's messages have come to: counted, held, given up.
long messagesSoFar() {
    // GIVEUP is weighted far above the counters, so a change of the flag shows in the sum as well.
    // Two equal sums taken around a call mean that the call said nothing.
    long n = MSG.NMSG + (RUN.GIVEUP ? 1L << 40 : 0);
    for (int c : MSG.MSGCNT) n += c;
    return n;
}

// Positions outside the table read as NEOL, so callers may look one token ahead or behind without
// a range check, and a scan for a delimiter ends.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

// A string being built for a bound or an extent, in work room borrowed
// for its life: room for two table strings and a converted bound.
struct Str {
    static constexpr int CAP = 2 * (SFTB_MAX + 1) + RPN_MAX + 8;
    ScratchInts tok{CAP + 2}, pnt{CAP + 2};
    int count = 0;
    Str() { tok[0] = pnt[0] = 0; }
    int n() const { return count; }
    void add(int t, int p) {
        if (count >= CAP) return;
        ++count;
        tok[static_cast<std::size_t>(count)] = t;
        pnt[static_cast<std::size_t>(count)] = p;
    }
    void addRef(int ref) {
        if (ref > 0) return add(NCONST, ref);
        int m = 0;
        // SFTGET fills from index 1 of what it is given, so passing the address of the last used
        // slot appends the string behind the tokens already there.
        SFTGET(-ref, tok.data() + count, pnt.data() + count, m);
        count += m;
    }
    void clean(int nodeBase) {
        // A string of one token has nothing to simplify. A longer one gets an NEOL behind it
        // before EXPCLN, which hands the new length back through len; CAP + 2 slots leave room for
        // that terminator.
        if (n() < 2) return;
        int len = n();
        tok[static_cast<std::size_t>(len) + 1] = NEOL;
        pnt[static_cast<std::size_t>(len) + 1] = 0;
        EXPCLN(tok.data(), pnt.data(), len, nodeBase);
        count = len;
    }
    // A constant when one is left, else the SFTB string negated.
    int ref() {
        // A lone constant goes back as its own reference and not as a string, so later steps can
        // still fold it through intConst.
        if (n() == 1 && tok[1] == NCONST) return pnt[1];
        const int p = SFTADD(n(), tok.data(), pnt.data());
        return p > 0 ? -p : 0;
    }
};

bool cleanWanted() { return reread() || !f90Output(); }

// The product of two bound values.
int product(int a, int b, int nodeBase) {
    // Two constants are folded at once, 10 and 5 giving the constant 50. Otherwise the operands
    // are written one after the other with NTIMES last, so N and 5 become the string N 5 *.
    if (intConst(a) && intConst(b)) return ECINT(static_cast<int>(static_cast<long long>(ctValue(a)) * ctValue(b)));
    Str s;
    for (int ref : {a, b}) {
        if (ref > 0) {
            s.add(NCONST, ref);
            continue;
        }
        // The string read once behind what is built: its value when it
        // has one, else kept as it stands.
        std::int32_t* t = s.tok.data() + s.count;
        std::int32_t* p = s.pnt.data() + s.count;
        int m = 0;
        SFTGET(-ref, t, p, m);
        t[m + 1] = p[m + 1] = 0;
        int status = 0;
        const int c = m >= 1 && m <= BOUND_WORK_MAX ? USEI4(m, t, p, status) : 0;
        // Status 4 is the one result that makes c usable. The count has not moved yet, so the
        // constant overwrites the string just read; in the other case the count moves past it and
        // the string stays.
        if (status == 4) {
            s.add(NCONST, c);
            continue;
        }
        s.count += m;
    }
    s.add(NTIMES, 0);
    s.clean(nodeBase);
    return s.ref();
}

// One dimension as read.
struct Dim {
    // The defaults serve a dimension with no lower bound written. An extent of 1 also stands in
    // for ":" and "*" dimensions, whose real extent is not known here.
    int lower = CT_INT_ONE, upper = 0, extent = CT_INT_ONE;
    bool variable = false;
    int lastToken = 0;  // the upper bound's last token
};

// Reads one bound from token k up to "," ":" or ")" at depth 0. Returns
// the bound value, or 0 after a failure; k moves to the delimiter.
struct BoundReader {
    int symbol;
    int nodeBase;
    // These flags belong to EARDCL and are held by reference, because they must outlast a single
    // bound: message 572 comes once for a declarator, not once for each dimension.
    bool& reported572;
    bool& fail;
    bool& quiet;  // the failure has had its message
    int dim = 0;  // the dimension being read

    int read(int& k, bool& variable) {
        // The scan to the delimiter sorts the names into named constants and variables, and the
        // flags then pick the result: a lone constant as it is, a constant expression by its
        // value, the rest through expression().
        const int start = k;
        bool named = false;
        variable = false;
        int depth = 0;
        for (;; ++k) {
            const int t = tkn(k);
            if (t == NEOL) return failWith10();
            if (t == NLPRN) ++depth;
            // A ")" at depth 0 closes the declarator itself, while one at a greater depth only
            // ends a subscript or argument list inside the bound.
            if (t == NRPRN) {
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && (t == NCOMMA || t == NCOLON)) break;
            if (t == NCONST && ctInRange(tkp(k)) && (ctType(tkp(k)) == THLRTH || ctType(tkp(k)) == TBOOL)) variable = true;
            if (t == NTIMES && tkn(k - 1) == NLPRN && tkn(k + 1) != NRPRN) variable = true;
            if (t != NIDENT) continue;
            const int s = tkp(k);
            if (!validSym(s)) continue;
            if (SYM.Kd[s] == KARRAY && tkn(k + 1) != NLPRN && depth == 0) return failWith10();
            if (SYM.Kd[s] == KCPARM || (symBit(2, s, BS2PRMAT) && SYM.Kd[s] != KARRAY)) {
                named = true;
            } else {
                variable = true;
                // A name that is no intrinsic gets message 672 here. When the reading stops as
                // well, quiet is set with fail so that EARDCL does not add message 10 to it.
                if (automaticRefused() && INTRNF(s) == 0) {
                    MESOUT(MSG_S, 672, " ", s);
                    if (k == 1 || (tkn(k - 1) == NIDENT && INTRNF(tkp(k - 1)) == 0)) {
                        fail = quiet = true;
                        return 0;
                    }
                }
            }
            markBounding(s);
        }
        if (symBit(2, symbol, BS2PRMAT) && !reported572) {
            MESOUT(MSG_S, 572, " ", symbol);
            reported572 = true;
        }
        // Nothing stood before the delimiter, as in (,5) or (:5), where a bound is required.
        if (k == start) return failWith10();
        const int count = k - start;
        if (OPT.COPYTHRU && named && !variable && count == 1 && tkn(start) == NIDENT) rememberNamed(tkp(start));
        if (!variable) {
            if (count == 1 && tkn(start) == NCONST) return tkp(start);
            // The evaluation is only an attempt, so whatever it does to GIVEUP is undone. A bound
            // with a named constant can still be stored as an expression when no value comes out.
            const bool giveUp = RUN.GIVEUP;
            const int value = evaluateTokens(start, k - 1);
            RUN.GIVEUP = giveUp;
            const bool constant = value > 0;
            // For Fortran 90 output outside a reread, a bound with a named constant is not
            // replaced by its value: it goes on to expression(), which stores it in symbolic form.
            if (constant && !(named && f90Output() && !reread())) return value;
            if (!named) return failWith10();
        }
        return expression(start, k - 1, variable);
    }

    // The bound tokens start..last as a stored expression.
    int expression(int start, int last, bool& variable) {
        // A single name needs no conversion and is stored as a one-token string. A variable of a
        // type not accepted as integer is flagged BS5IDBOUND on the way.
        if (start == last && tkn(start) == NIDENT) {
            const int s = tkp(start);
            const int ty = SYM.Ty[s];
            const bool integer = baseType(ty) == TINT || (OPT.VENDOREXT && (ty == THLRTH || ty == TBOOL));
            if (variable && !integer) setBit(SYM.Bits5[s], BS5IDBOUND);
            const std::int32_t t[2] = {0, NIDENT}, p[2] = {0, s};
            const int pos = SFTADD(1, t, p);
            return pos > 0 ? -pos : 0;
        }
        if (!convertTokens(start, last, cleanWanted() ? nodeBase : 0)) return failWith10();
        // Variability is decided again from the converted string, which replaces the verdict of
        // the token scan. Named constants do not count, but an array does, even one with the
        // BS2PRMAT bit.
        bool anyVariable = false;
        for (int i = 1; i <= RPNBUF.RT; ++i) {
            const int id = RPNBUF.RPP[i];
            if (RPNBUF.RPN[i] != NIDENT || !validSym(id)) continue;
            if (!(SYM.Kd[id] == KCPARM || (symBit(2, id, BS2PRMAT) && SYM.Kd[id] != KARRAY))) anyVariable = true;
        }
        variable = anyVariable;
        if (RPNBUF.RT == 1 && RPNBUF.RPN[1] == NCONST) return RPNBUF.RPP[1];
        const int p = SFTADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
        return p > 0 ? -p : 0;
    }

    // Copy-through keeps a declarator bounded by one named constant as
    // written: Args names it, -1 once another dimension repeats it.
    void rememberNamed(int s) {
        // For A(N,N) dimension 1 stores N and dimension 2 turns it into -1. For A(N,M) the second
        // name differs and N stays.
        if (dim == 1) SYM.Args[symbol] = static_cast<std::int16_t>(s);
        else if (SYM.Args[symbol] == s) SYM.Args[symbol] = -1;
    }

    void markBounding(int s) {
        // The mark on the bounding name depends on the storage class of the array being declared,
        // not on that of the name.
        if (SYM.St[symbol] == ST_DUMMY) setSymBit(1, s, BS1DIMSN);
        if (SYM.St[symbol] == ST_COMMON) setSymBit(1, s, BS1CMPRM);
        // For a name of derived type the first symbol of its stored string is marked too, when
        // that string has a valid one.
        if (SYM.Ty[s] == TDERIV && SYM.Strls[s] > 0 && SYM.Strls[s] < SFTB_MAX) {
            const int first = SFTB.PNT[SYM.Strls[s] + 1];
            if (validSym(first)) setSymBit(1, first, BS1DIMSN);
        }
        if (SYM.St[s] == ST_COMMON && dummy(symbol)) ADW.CMNDIM = true;
    }

    int failWith10() {
        // Only the flag is raised here. EARDCL leaves its loop on it and gives message 10 once,
        // whatever the place of the failure.
        fail = true;
        return 0;
    }
};

// Extent of a dimension from its bounds.
int extentOf(int lower, int upper, int nodeBase) {
    // With a lower bound of 1 the extent is the very reference of the upper bound, which the
    // evaluation in EARDCL relies on to save work. Otherwise it is upper - lower + 1, so 0:9 gives
    // 10 and -2:5 gives 8.
    if (lower == CT_INT_ONE) return upper;
    if (intConst(lower) && intConst(upper))
        return ECINT(static_cast<int>(static_cast<long long>(ctValue(upper)) - ctValue(lower) + 1));
    Str s;
    s.addRef(upper);
    // A constant lower bound is folded into one subtraction: 3:N becomes N 2 -. With a variable
    // lower bound the whole formula is stored, so L:N becomes N L - 1 +.
    if (intConst(lower)) {
        s.add(NCONST, ECINT(ctValue(lower) - 1));
        s.add(NMINUS, 0);
    } else {
        s.addRef(lower);
        s.add(NMINUS, 0);
        s.add(NCONST, CT_INT_ONE);
        s.add(NPLUS, 0);
    }
    if (cleanWanted()) s.clean(nodeBase);
    return s.ref();
}

}  // namespace

int colonMarker() { return marker(NCOLON); }
int starMarker() { return marker(NTIMES); }

void EARDCL(int symbol, int position, int& result, int nodeBase) {
    Trace trace{"EARDCL"};
    RUN.GIVEUP = false;
    // The result stays -1 until all dimensions have been read, so each early return reports a
    // failure without further work.
    result = -1;
    if (!validSym(symbol) || tkn(position) != NLPRN) {
        MESOUT(MSG_S, 10, " ", symbol);
        return;
    }
    Dim dims[ARRAY_RANK_MAX + 2];
    int n = 0, assumed = 0;
    bool reported572 = false, fail = false, quiet = false;
    BoundReader reader{symbol, nodeBase, reported572, fail, quiet};
    int k = position + 1;
    for (;;) {
        // The count is raised and tested before dims is touched, so a declarator of too many
        // dimensions fails without writing past the array. Dimensions are numbered from 1.
        if (++n > ARRAY_RANK_MAX) {
            fail = true;
            break;
        }
        Dim& d = dims[n];
        reader.dim = n;
        bool var = false;
        // The upper bound, or a lower bound when ":" follows.
        auto upperAt = [&](int& at) {
            // Reached for a bare ":" and for "2:" with nothing behind it. In the first case the
            // colon is still to be passed, in the second the caller has done so; both leave the
            // position at the delimiter.
            if (tkn(at) == NCOLON || (tkn(at) == NCOMMA || tkn(at) == NRPRN)) {
                // ":" alone, or nothing after a lower bound.
                if (tkn(at) == NCOLON) ++at;
                d.upper = colonMarker();
                d.extent = CT_INT_ONE;
                setSymBit(3, symbol, BS3ASSSHP);
                return;
            }
            if (tkn(at) == NTIMES) {
                // An assumed size may stand in the last dimension only, so ")" must follow the
                // star; A(*,3) fails here.
                if (tkn(at + 1) != NRPRN) {
                    fail = true;
                    return;
                }
                ++at;
                d.upper = assumed = starMarker();
                d.extent = CT_INT_ONE;
                setSymBit(3, symbol, BS3ADJDM);
                return;
            }
            d.upper = reader.read(at, var);
            d.lastToken = at - 1;
            // The lower bound may already have made the dimension variable, so the flag is added
            // to and not replaced.
            d.variable = d.variable || var;
            if (!fail) d.extent = extentOf(d.lower, d.upper, nodeBase);
        };
        if (tkn(k) == NCONST && (tkn(k + 1) == NRPRN || tkn(k + 1) == NCOMMA)) {
            d.upper = d.extent = tkp(k);
            d.lastToken = k;
            ++k;
        } else if (tkn(k) == NCOLON && (tkn(k + 1) == NCOMMA || tkn(k + 1) == NRPRN)) {
            upperAt(k);
        } else if (tkn(k) == NTIMES) {
            upperAt(k);
        } else {
            // What is read first is a lower bound if ":" follows and the upper bound otherwise, so
            // it is placed only after the delimiter has been seen.
            const int first = reader.read(k, var);
            if (fail) break;
            d.variable = var;
            if (tkn(k) == NCOLON) {
                d.lower = first;
                ++k;
                upperAt(k);
            } else {
                d.upper = d.extent = first;
                d.lastToken = k - 1;
            }
        }
        if (fail) break;
        // A variable bound: adjustable, or automatic for a local array.
        if (d.variable) {
            setSymBit(3, symbol, BS3ADJDM);
            if (SYM.St[symbol] == ST_COMMON) MESOUT(MSG_S, 101, " ", symbol);
            if (SYM.St[symbol] == ST_LOCAL || SYM.St[symbol] == ST_RESULT) {
                if (PRS.DTNEST > 0) {
                    fail = true;
                    break;
                }
                int value = 0, status = -1;
                // A bound that ends in ")" may be a reference with a value known now. Status 4
                // turns it into a constant and the array stays ordinary; in any other case a local
                // or result array becomes automatic.
                if (tkn(d.lastToken) == NRPRN) EVLNSB(d.lastToken, value, status);
                if (status == 4) {
                    d.upper = value;
                    d.extent = extentOf(d.lower, value, nodeBase);
                    d.variable = false;
                } else {
                    setSymBit(3, symbol, BS3AUTOAR);
                }
                clearSymBit(3, symbol, BS3ADJDM);
            }
        }
        if (tkn(k) == NCOMMA) {
            ++k;
            continue;
        }
        if (tkn(k) != NRPRN) fail = true;
        break;
    }
    if (fail) {
        if (!quiet) MESOUT(MSG_S, 10, " ", symbol);
        return;
    }
    // The count includes both parentheses. For A(10,0:4) with "(" at token 2, k ends at token 8
    // and the result is 7, so a caller adds it to reach the token after ")".
    result = k - position + 1;

    // The evaluated twin.
    std::int32_t ext[ARRAY_RANK_MAX + 1], low[ARRAY_RANK_MAX + 1], up[ARRAY_RANK_MAX + 1];
    std::int32_t eext[ARRAY_RANK_MAX + 1], elow[ARRAY_RANK_MAX + 1], eup[ARRAY_RANK_MAX + 1];
    int evaluated = 0;
    for (int i = 1; i <= n; ++i) {
        eext[i] = ext[i] = dims[i].extent;
        elow[i] = low[i] = dims[i].lower;
        eup[i] = up[i] = dims[i].upper;
    }
    if (OPT.COPYTHRU || (!reread() && f90Output())) {
        const bool copy = OPT.COPYTHRU;
        // The evaluation runs with copy-through off; the saved setting comes back after the loop.
        OPT.COPYTHRU = false;
        // Each marker is looked up (and added) as before, once found kept.
        int colon = 0, star = 0;
        auto isMarker = [](int v, int& kept, int (*find)()) {
            if (kept == 0) kept = find();
            return v == kept;
        };
        // A bound met again (an extent is its upper bound when the lower
        // bound is 1) takes the value found for it, unless that evaluation
        // said something.
        struct Seen {
            int bound, value, found;
        };
        Seen seen[3 * ARRAY_RANK_MAX];
        int nseen = 0;
        // With ordinary tracing on nothing is remembered, so a repeated bound goes through EVALDIM
        // and its trace again.
        const bool remember = !traceWanted(TraceClass::Ordinary);
        for (int i = 1; i <= n; ++i) {
            for (std::int32_t* v : {&eext[i], &elow[i], &eup[i]}) {
                // Only stored strings need evaluating. The two markers are negative as well, so
                // they must be recognised by value and left alone.
                if (*v >= 0 || isMarker(*v, colon, colonMarker) || isMarker(*v, star, starMarker)) continue;
                const int bound = *v;
                int k = 0;
                while (k < nseen && seen[k].bound != bound) ++k;
                if (k < nseen) {
                    if (seen[k].found != 0) evaluated = seen[k].found;
                    *v = seen[k].value;
                    continue;
                }
                const long said = messagesSoFar();
                int value = bound, found = 0;
                EVALDIM(bound, value, found);
                if (found != 0) evaluated = found;
                *v = value;
                if (remember && messagesSoFar() == said && nseen < 3 * ARRAY_RANK_MAX)
                    seen[nseen++] = Seen{bound, value, found};
            }
        }
        OPT.COPYTHRU = copy;
    }

    // An array that already has a dimension entry may not get a second one, except for a symbol
    // with BS4ZLTID or, under VENDOREXT, one with BS2ARNPD. Testing before EARDIM keeps the
    // refused declarator out of the table.
    if (!symBit(4, symbol, BS4ZLTID) && SYM.Ptkd[symbol] > 0 && SYM.Kd[symbol] == KARRAY &&
        (!OPT.VENDOREXT || !symBit(2, symbol, BS2ARNPD))) {
        MESOUT(MSG_S, 515, " ", symbol);
        result = -1;
        return;
    }
    int entry = 0;
    EARDIM(ext, low, up, symbol, n, EARDIM_ASWRITTEN, entry, 0, assumed, nodeBase);
    if (evaluated != 0 && entry > 0) {
        // The position of the as-written entry is kept because EARDIM overwrites entry. The twin
        // points back to it through PSTRT, and the symbol is then given the twin, from which the
        // written form can be reached.
        const int first = entry;
        EARDIM(eext, elow, eup, symbol, n, EARDIM_EVALUATED, entry, first, assumed, nodeBase);
        if (entry > 0) ADTAB.PSTRT[entry] = first;
    }
    if (SYM.Kd[symbol] == KSTMFN) {
        MESOUT(MSG_S, 728, " ", symbol);
        result = -1;
        return;
    }
    // A function or result keeps its kind, so its dimensions go to Commn with BS3ARRAY as the sign
    // of an array. A result symbol that is a component takes the ordinary path through Ptkd.
    if (SYM.Kd[symbol] == KFUNC || (SYM.St[symbol] == ST_RESULT && !(SYM.Strcu[symbol] > 0 && SYM.Strcr[symbol] > 0))) {
        setSymBit(3, symbol, BS3ARRAY);
        SYM.Commn[symbol] = entry;
    } else {
        SYM.Ptkd[symbol] = static_cast<std::int16_t>(entry);
        SYM.Kd[symbol] = KARRAY;
    }
    // This test needs BS3AUTOAR, which the loop above settles. The symbol is already an array by
    // now; only the result tells the caller of the refusal.
    if (unitKind() == KPROG && outerScope() && symBit(3, symbol, BS3AUTOAR)) {
        MESOUT(MSG_S, 743, " ", symbol);
        result = -1;
    }
}

int EARDCL(int symbol, int position) {
    int result = 0;
    EARDCL(symbol, position, result, 0);
    return result > 0 ? result : 0;
}

// An entry takes n + 1 slots: the head holds the rank, the size and the twin link, and one slot
// follows for each dimension. A rank 2 entry at 1 fills 1 to 3 and the next head is at 4. An equal
// entry is shared, otherwise a new one is appended.
void EARDIM(const std::int32_t* extents, const std::int32_t* lowers, const std::int32_t* uppers, int symbol, int n,
            int mode, int& entry, int firstEntry, int assumedMarker, int nodeBase) {
    Trace trace{"EARDIM"};
    entry = 0;
    if (n < 1 || n > ARRAY_RANK_MAX) return;
    const bool dummyArray = validSym(symbol) && !symBit(3, symbol, BS3ASSSHP) && dummy(symbol);
    const int link = mode == EARDIM_EVALUATED ? firstEntry : 0;
    const int star = assumedMarker != 0 ? assumedMarker : starMarker();
    for (int w = 1; w < ADTAB.next && w < ADTAB_MAX && NDIM(w) != 0; w += NDIM(w) + 1) {
        // As-written requests match only entries with link 0 and evaluated ones only twins of the
        // same entry, so the two sorts are not mixed up even when their bounds agree.
        if (NDIM(w) != n || ADTAB.PSTRT[w] != link || w + n >= ADTAB_MAX) continue;
        bool same = true;
        for (int d = 1; d <= n && same; ++d)
            same = ADTAB.PEND[w + d] == uppers[d] && ADTAB.PDIM[w + d] == extents[d] && ADTAB.PSTRT[w + d] == lowers[d];
        if (!same) continue;
        // A shared entry skips the filling below, so the assumed-size flag has to be set here too.
        // A dummy array whose last extent is 1, such as A(1), counts as assumed size.
        if (dummyArray && (SIZE(w) == star || ADTAB.PDIM[w + n] == CT_INT_ONE)) setSymBit(2, symbol, BS2ASSZE);
        entry = w;
        return;
    }
    const int p = ADTAB.next;
    // The slot behind the new entry is needed for the end mark, so it is counted in. When it does
    // not fit, nothing is written and entry stays 0.
    if (p + n + 1 > ADTAB_END) {
        MESOUT(MSG_F, 11, "EARDIM", -1);
        return;
    }
    NDIM(p) = n;
    ADTAB.PSTRT[p] = 0;
    for (int d = 1; d <= n; ++d) {
        ADTAB.PDIM[p + d] = extents[d];
        ADTAB.PSTRT[p + d] = lowers[d];
        ADTAB.PEND[p + d] = uppers[d];
    }
    // PCUM holds the step of each dimension, the product of the extents before it. For A(10,5,N)
    // the steps are 1, 10 and 50, and the size is 50 times N.
    ADTAB.PCUM[p + 1] = CT_INT_ONE;
    if (dummyArray && extents[n] == CT_INT_ONE) setSymBit(2, symbol, BS2ASSZE);
    for (int d = 1; d < n; ++d) ADTAB.PCUM[p + d + 1] = product(ADTAB.PCUM[p + d], extents[d], nodeBase);
    // The last extent is only a placeholder 1 here, so a product would give a false size; the
    // marker is stored instead.
    if (uppers[n] == star) {
        SIZE(p) = star;
        if (validSym(symbol) && !symBit(3, symbol, BS3ASSSHP)) setSymBit(2, symbol, BS2ASSZE);
    } else {
        SIZE(p) = n == 1 ? extents[1] : product(ADTAB.PCUM[p + n], extents[n], nodeBase);
    }
    ADTAB.next = p + n + 1;
    // A rank of 0 in the next head stops the search loop above.
    NDIM(ADTAB.next) = 0;
    entry = p;
}

void EAUTO() {
    Trace trace{"EAUTO"};
    // REFONLY is off only while the statement is split into tokens, and the caller's setting is
    // put back at once.
    const bool refOnly = LEXC.REFONLY;
    LEXC.REFONLY = false;
    LXANLZ(10);
    LEXC.REFONLY = refOnly;
    int k = 1;
    for (;;) {
        if (tkn(k) != NIDENT || !validSym(tkp(k))) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        const int s = tkp(k);
        const int st = SYM.St[s];
        // A function result is accepted but keeps its class. After a message the statement is
        // dropped, while names already handled stay automatic.
        if (st == ST_LOCAL || st == ST_SAVED || st == ST_AUTO) {
            SYM.St[s] = ST_AUTO;
        } else if (st != ST_RESULT) {
            MESOUT(MSG_S, 188, " ", s);
            return;
        }
        ++k;
        if (tkn(k) == NLPRN) {
            int result = 0;
            EARDCL(s, k, result, 0);
            if (result < 1) {
                MESOUT(MSG_S, 32, " ", 0);
                return;
            }
            // The flag is set only after EARDCL has accepted the declarator, because EARDCL tests
            // it for an earlier declaration.
            setSymBit(2, s, BS2ARNPD);
            k += result;
        }
        if (tkn(k) == NCOMMA) {
            ++k;
            continue;
        }
        if (tkn(k) != NEOL) MESOUT(MSG_S, 32, " ", 0);
        return;
    }
}

}  // namespace zolt
