/*
 * Keeps array shapes as shared entries in a table and uses them to turn subscript lists into
 * linear subscripts or offsets. A dimension reference is positive for a constant, negative for a
 * token string held in SFTB, and zero for none; ARDNEW and ARDTKS convert between references and
 * tokens. New shapes pass through storeEntry, which hands back an equal entry before it appends
 * one. LNSUBS and LNOFFS leave their result in RPNBUF, so a caller has to copy it before the next
 * use. REDIMEN widens arrays and must run before REDIMIO, which relies on the old shape it leaves
 * in SYM.Args.
 */
#include "core/adtab.h"

#include <vector>

#include "core/colclear.h"

#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/upcalls.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/il1adse.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/artb.h"

namespace zolt {

Adtab ADTAB;
AutoArrays AUTOAR;

void resetAdtab() {
    // Entries are only appended: nothing was written past the next free
    // word, nor past the automatic-array count.
    for (auto* column : {&ADTAB.PDIM, &ADTAB.PSTRT, &ADTAB.PEND, &ADTAB.PCUM}) clearUnitFront(*column, ADTAB.next);
    // Reset after the clearing, because next tells how many words to clear. Word 0 is never handed
    // out, so 0 can mean "no entry".
    ADTAB.next = 1;
    clearUnitFront(AUTOAR.ARRAY, AUTOAR.count);
    clearUnitFront(AUTOAR.IVAR, AUTOAR.count);
    AUTOAR.count = 0;
}

namespace {

constexpr int WORK_MAX = ADTAB_WORK_MAX;

// A token string being built, 1-based (position 0 unused).
struct Str {
    // The leading element fills position 0, which is why n() is one less than the vector size.
    std::vector<std::int32_t> tok{0}, pnt{0};
    bool overflow = false;
    int n() const { return static_cast<int>(tok.size()) - 1; }
    // A token that does not fit is dropped and the flag stays set, so the string is then
    // incomplete. Callers must test overflow before they store or hand on the result.
    void add(int t, int p) {
        if (n() >= WORK_MAX) {
            overflow = true;
            return;
        }
        tok.push_back(t);
        pnt.push_back(p);
    }
    void addRange(const std::int32_t* T, const std::int32_t* P, int first, int last) {
        for (int k = first; k <= last; ++k) add(T[k], P[k]);
    }
    // Appends the tokens a reference stands for: one NCONST for a constant, the stored string for
    // a negative reference, nothing for 0.
    void addRef(std::int32_t ref) {
        std::int32_t t[WORK_MAX + 2], p[WORK_MAX + 2];
        int len = 0;
        ARDTKS(ref, t, p, len);
        addRange(t, p, 1, len);
    }
    // Room for a closing NEOL, as the clean-up expects.
    void close() {
        tok.push_back(NEOL);
        pnt.push_back(0);
    }
    void unclose() {
        tok.pop_back();
        pnt.pop_back();
    }
};

// The sign test comes first, so a negative SFTB reference is never looked up as a constant.
bool intConst(std::int32_t ref) { return ref > 0 && ctInRange(ref) && ctIsInt(ref); }

// A string reduced to a dimension reference: a single INTEGER constant
// stands for itself, anything else goes to SFTB.
std::int32_t refOf(Str& s) {
    // Returns 0 for an overflowed or empty string and when SFTADD gives no position. Callers
    // therefore cannot tell these cases apart.
    if (s.overflow || s.n() < 1) return 0;
    if (s.n() == 1 && s.tok[1] == NCONST && intConst(s.pnt[1])) return s.pnt[1];
    const int pos = SFTADD(s.n(), s.tok.data(), s.pnt.data());
    return pos > 0 ? -pos : 0;
}

// Runs the clean-up over a string longer than one token.
void clean(Str& s) {
    if (s.n() <= 1 || s.overflow) return;
    // The length is taken before close(), since n() would count the NEOL as well. EXPCLN works in
    // place and updates len; the resize then drops the NEOL together with any tail the clean-up
    // freed.
    int len = s.n();
    s.close();
    UPCALL.EXPCLN(s.tok.data(), s.pnt.data(), len, 0);
    s.tok.resize(static_cast<std::size_t>(len) + 1);
    s.pnt.resize(static_cast<std::size_t>(len) + 1);
}

// The product of two dimension references.
std::int32_t product(std::int32_t a, std::int32_t b) {
    // Two integer constants fold at once: 10 and 20 give the constant 200. Otherwise the postfix
    // string "a b *" is cleaned and stored.
    if (intConst(a) && intConst(b))
        return ECINT(static_cast<int>(static_cast<long long>(ctValue(a)) * ctValue(b)));
    Str s;
    s.addRef(a);
    s.addRef(b);
    s.add(NTIMES, 0);
    clean(s);
    return refOf(s);
}

// The upper bound extent + lower - 1.
std::int32_t upperBound(std::int32_t extent, std::int32_t lower) {
    // Constants fold here too: extent 10 with lower bound 0 gives 9. The symbolic form is the
    // postfix string "extent lower + 1 -".
    if (intConst(extent) && intConst(lower))
        return ECINT(static_cast<int>(static_cast<long long>(ctValue(extent)) + ctValue(lower) - 1));
    Str s;
    s.addRef(extent);
    s.addRef(lower);
    s.add(NPLUS, 0);
    s.add(NCONST, CT_INT_ONE);
    s.add(NMINUS, 0);
    // An incomplete string must not reach IL1ADSE, so the overflow test comes before the closing
    // NEOL is added.
    if (s.overflow) return 0;
    int len = s.n();
    s.close();
    IL1ADSE(s.tok.data(), s.pnt.data(), len);
    s.tok.resize(static_cast<std::size_t>(len) + 1);
    s.pnt.resize(static_cast<std::size_t>(len) + 1);
    clean(s);
    return refOf(s);
}

// Shares or makes an entry. compareCum: PCUM takes part in the match;
// compareSize: so does the size.
int storeEntry(int n, const std::int32_t* pdim, const std::int32_t* pstrt, const std::int32_t* pend,
               const std::int32_t* pcum, std::int32_t size, bool compareCum, bool compareSize,
               std::string_view insert, int value) {
    if (n < 0 || n > ARRAY_RANK_MAX * 10) return 0;
    // Entries lie end to end, a head word and then one word per dimension. An entry of rank 2 at
    // word 1 fills words 1 to 3 and the next one starts at 4. A head with rank 0 ends the walk.
    for (int w = 1; w < ADTAB.next && w <= ADTAB_MAX && NDIM(w) != 0; w += NDIM(w) + 1) {
        if (NDIM(w) != n || w + n > ADTAB_MAX) continue;
        if (compareSize && SIZE(w) != size) continue;
        bool equal = true;
        for (int d = 1; d <= n && equal; ++d)
            equal = ADTAB.PDIM[w + d] == pdim[d] && ADTAB.PSTRT[w + d] == pstrt[d] &&
                    ADTAB.PEND[w + d] == pend[d] && (!compareCum || ADTAB.PCUM[w + d] == pcum[d]);
        if (equal) return w;
    }
    const int w = ADTAB.next;
    // The test counts one word beyond the entry, because the zero head that ends the table is
    // written there.
    if (w >= 999 || w + n + 1 > ADTAB_MAX) {
        MESOUT(MSG_F, 11, insert, value);
        return 0;
    }
    NDIM(w) = n;
    ADTAB.PSTRT[w] = ADTAB.PEND[w] = 0;
    SIZE(w) = size;
    for (int d = 1; d <= n; ++d) {
        ADTAB.PDIM[w + d] = pdim[d];
        ADTAB.PSTRT[w + d] = pstrt[d];
        ADTAB.PEND[w + d] = pend[d];
        ADTAB.PCUM[w + d] = pcum[d];
    }
    ADTAB.next = w + n + 1;
    // Without this zero the next search could run on into words that hold no entry.
    NDIM(ADTAB.next) = 0;
    return w;
}

// The range test guards the read of NDIM. Rank 0, the end mark of the table, is refused as well.
bool validEntry(int e) { return e >= 1 && e < ADTAB_MAX && NDIM(e) >= 1 && e + NDIM(e) <= ADTAB_MAX; }

// The subscripts of a list that starts after its NLPRN: their token ranges
// at depth 0, up to the closing NRPRN; consumed counts the tokens through
// it. False when the list has no end.
bool splitList(const std::int32_t* TOK, std::vector<int>& first, std::vector<int>& last, int& consumed) {
    // Position 1 is the first token after the parenthesis. "I , J )" gives the ranges 1-1 and 3-3
    // and consumed 4. Commas inside a nested pair belong to that subscript, and an empty list
    // yields one range, 1-0.
    int depth = 0, start = 1;
    for (int k = 1; k <= WORK_MAX; ++k) {
        const int t = TOK[k];
        if (t == NEOL) return false;
        if (t == NLPRN) {
            ++depth;
        } else if (t == NRPRN || (t == NCOMMA && depth == 0)) {
            if (t == NRPRN && depth > 0) {
                --depth;
                continue;
            }
            first.push_back(start);
            last.push_back(k - 1);
            start = k + 1;
            if (t == NRPRN) {
                consumed = k;
                return true;
            }
        }
    }
    return false;
}

// Compares the reference and not a value, so a symbolic bound is never taken as zero.
bool isZero(std::int32_t ref) { return ref == CT_INT_ZERO; }

// s - L for subscript d, the subtraction of a zero lower bound left out.
void addShifted(Str& s, const std::int32_t* TOK, const std::int32_t* PNT, int first, int last, std::int32_t lower) {
    s.addRange(TOK, PNT, first, last);
    if (!isZero(lower)) {
        s.addRef(lower);
        s.add(NMINUS, 0);
    }
}

void toRpnBuffer(const Str& s, bool append) {
    // Appending continues after the RT tokens already there; otherwise the buffer is overwritten
    // from position 1. The NEOL goes behind the last token and is not counted in RT.
    int at = append ? RPNBUF.RT : 0;
    for (int k = 1; k <= s.n() && at < RPN_MAX; ++k) {
        ++at;
        RPNBUF.RPN[at] = s.tok[static_cast<std::size_t>(k)];
        RPNBUF.RPP[at] = s.pnt[static_cast<std::size_t>(k)];
    }
    RPNBUF.RT = at;
    RPNBUF.RPN[at + 1] = NEOL;
    RPNBUF.RPP[at + 1] = 0;
}

}  // namespace

int ADDARR(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum) {
    Trace trace{"ADDARR"};
    // A negative n asks for the strides to be worked out here, so pcum needs room up to index |n|
    // + 1. Extents 10 and 20 give 1, 10 and 200, and the last of these is the size passed on
    // below.
    if (n < 0) {
        n = -n;
        pcum[1] = CT_INT_ONE;
        for (int d = 1; d <= n; ++d) pcum[d + 1] = product(pdim[d], pcum[d]);
    }
    return storeEntry(n, pdim, pstrt, pend, pcum, pcum[n + 1], true, false, "ADDARR", -2);
}

int ADDARR2(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum,
            std::int32_t size) {
    Trace trace{"ADDARR2"};
    // Unlike ADDARR, the size is given by the caller and takes part in the match, so two shapes
    // that differ only in size get separate entries.
    return storeEntry(n, pdim, pstrt, pend, pcum, size, true, true, "ADDARR", -2);
}

int UTADAR(std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, int n) {
    Trace trace{"UTADAR"};
    if (n < 1 || n > ARRAY_RANK_MAX * 10) return 0;
    // The strides stay local, but pend belongs to the caller and is filled with the computed upper
    // bounds.
    std::vector<std::int32_t> pcum(static_cast<std::size_t>(n) + 2, 0);
    pcum[1] = CT_INT_ONE;
    for (int d = 1; d <= n; ++d) {
        pend[d] = upperBound(pdim[d], pstrt[d]);
        if (d < n) pcum[static_cast<std::size_t>(d) + 1] = product(pdim[d], pcum[static_cast<std::size_t>(d)]);
    }
    // The size is the last extent times its stride. For rank 1 the extent is the size, which
    // avoids storing a product with 1.
    const std::int32_t size = n == 1 ? pdim[1] : product(pdim[n], pcum[static_cast<std::size_t>(n)]);
    // Neither strides nor size are compared: an entry with the same extents and bounds is shared
    // whatever it holds for them.
    return storeEntry(n, pdim, pstrt, pend, pcum.data(), size, false, false, "ADTAB", -1);
}

int ARDNEW(int length, std::int32_t* TOK, std::int32_t* PNT) {
    Trace trace{"ARDNEW"};
    if (length < 1) return 0;
    // The clean-up rewrites the caller's arrays in place, while the new length stays in the local
    // copy. The caller must go on with the returned reference and not with the old length.
    if (length > 1) UPCALL.EXPCLN(TOK, PNT, length, 0);
    if (length == 1 && TOK[1] == NCONST) return PNT[1];
    const int pos = SFTADD(length, TOK, PNT);
    return pos > 0 ? -pos : 0;
}

// The reverse of ARDNEW. Reference 0 yields length 0, so an absent bound adds no tokens.
void ARDTKS(std::int32_t ref, std::int32_t* TOK, std::int32_t* PNT, int& length) {
    length = 0;
    if (ref > 0) {
        TOK[1] = NCONST;
        PNT[1] = ref;
        length = 1;
    } else if (ref < 0) {
        SFTGET(-ref, TOK, PNT, length);
    }
}

void ADEXTK(int entry, int d, std::int32_t* TOK, std::int32_t* PNT, int& length) {
    Trace trace{"ADEXTK"};
    length = 0;
    if (!validEntry(entry) || d < 1 || d > NDIM(entry)) return;
    const std::int32_t ext = ADTAB.PDIM[entry + d];
    if (ext > 0) {
        TOK[1] = NCONST;
        // An integer constant is entered again by its value, so the pointer handed out is the one
        // ECINT gives. Other constants pass through as they are.
        PNT[1] = intConst(ext) ? ECINT(ctValue(ext)) : ext;
        length = 1;
    } else if (ext < 0) {
        ARDTKS(ext, TOK, PNT, length);
    }
}

void UTARD2EX(int symbol, int& length, std::int32_t* TOK, std::int32_t* PNT) {
    Trace trace{"UTARD2EX"};
    length = 0;
    if (symbol < 1 || symbol > SYM_MAX) return;
    const int e = SYM.Ptkd[symbol];
    if (!validEntry(e)) return;
    Str s;
    s.add(NIDENT, symbol);
    s.add(NLPRN, 0);
    // A comma follows each extent, and the last one is turned into the closing parenthesis below.
    // Extents 10 and 20 of array A give "A ( 10 , 20 )".
    for (int d = 1; d <= NDIM(e); ++d) {
        s.addRef(ADTAB.PDIM[e + d]);
        s.add(NCOMMA, 0);
    }
    if (s.overflow) return;
    s.tok.back() = NRPRN;
    length = s.n();
    for (int k = 1; k <= length; ++k) {
        TOK[k] = s.tok[static_cast<std::size_t>(k)];
        PNT[k] = s.pnt[static_cast<std::size_t>(k)];
    }
}

// Expects the reference with its opening parenthesis, unlike splitList. For "A ( I , J )" the
// ranges are 3-3 and 5-5. Subscripts beyond ARRAY_RANK_MAX are not recorded, which keeps first and
// last within bounds.
void ARYSUBDL(int n, const std::int32_t* TOK, int& count, int* first, int* last) {
    Trace trace{"ARYSUBDL"};
    count = 0;
    int depth = 0, start = 0;
    for (int k = 1; k <= n; ++k) {
        const int t = TOK[k];
        if (t == NLPRN) {
            ++depth;
            if (depth == 1) start = k + 1;
        } else if (t == NCOMMA && depth == 1) {
            if (count < ARRAY_RANK_MAX) {
                ++count;
                first[count] = start;
                last[count] = k - 1;
            }
            start = k + 1;
        } else if (t == NRPRN) {
            if (depth == 1) {
                if (count < ARRAY_RANK_MAX) {
                    ++count;
                    first[count] = start;
                    last[count] = k - 1;
                }
                return;
            }
            if (depth > 0) --depth;
        }
    }
}

// Finds the delimiter that ends a subscript, scanning right for step >= 0 and left otherwise. In
// the tokens "I , J" a forward scan returns 2. The result is 0 if none is met outside nested
// parentheses.
int FNDLMT(int step, const std::int32_t* TOK, int n) {
    int depth = 0;
    const bool forward = step >= 0;
    for (int k = forward ? 1 : n; forward ? k <= n : k >= 1; k += forward ? 1 : -1) {
        const int t = TOK[k];
        if (depth == 0) {
            if (forward && (t == NRPRN || t == NCOMMA)) return k;
            if (!forward && (t == NCOMMA || t == NLPRN)) return k;
        }
        // Depth changes after the test above, so a delimiter is judged by the depth before it.
        // Scanning left, it drops to -1 at a closing parenthesis and is back at 0 after its
        // opener.
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
    }
    return 0;
}

// Adds a value to the first subscript in postfix form: "I )" with the constant 2 becomes "I 2 +
// )". Returns 0 when tokens were inserted, 1 when the value is zero and nothing changes, and -3
// when no delimiter is found. position then names the delimiter's place.
int TKADSB(int token, int pointer, std::int32_t* TOK, std::int32_t* PNT, int n, int& position) {
    Trace trace{"TKADSB"};
    const int k = FNDLMT(1, TOK, n);
    if (k == 0) return -3;
    if (token == NCONST && pointer == CT_INT_ZERO) {
        position = k;
        return 1;
    }
    // Moves from the back so that no token is overwritten before it is copied. The arrays need
    // room for n + 2 tokens, and the caller has to raise its own count by 2.
    for (int i = n; i >= k; --i) {
        TOK[i + 2] = TOK[i];
        PNT[i + 2] = PNT[i];
    }
    TOK[k] = token;
    PNT[k] = pointer;
    TOK[k + 1] = NPLUS;
    PNT[k + 1] = 0;
    position = k + 2;
    return 0;
}

void LNSUBS(int entry, const std::int32_t* TOK, const std::int32_t* PNT, int& consumed, bool& done,
            bool oneSubscript) {
    Trace trace{"LNSUBS"};
    done = false;
    consumed = 0;
    if (!validEntry(entry)) return;
    const int n = NDIM(entry);
    // A list of rank 1 is linear already, so done stays false and the caller keeps it as it
    // stands.
    if (n <= 1 || n > ARRAY_RANK_MAX) return;
    std::vector<int> first, last;
    int used = 0;
    if (!splitList(TOK, first, last, used) || static_cast<int>(first.size()) != n) return;
    auto L = [entry](int d) { return ADTAB.PSTRT[entry + d]; };
    auto E = [entry](int d) { return ADTAB.PDIM[entry + d]; };
    auto at = [](const std::vector<int>& v, int d) { return v[static_cast<std::size_t>(d) - 1]; };
    Str lin;
    // The sum is nested from the last dimension down. With extents (10,20) and lower bounds 1,
    // (I,J) becomes "J 1 - 10 * I +", so (3,2) gives 13.
    addShifted(lin, TOK, PNT, at(first, n), at(last, n), L(n));
    for (int d = n - 1; d >= 2; --d) {
        lin.addRef(E(d));
        lin.add(NTIMES, 0);
        addShifted(lin, TOK, PNT, at(first, d), at(last, d), L(d));
        lin.add(NPLUS, 0);
    }
    lin.addRef(E(1));
    lin.add(NTIMES, 0);
    // The first subscript is not shifted by its lower bound. The result is therefore a valid first
    // subscript and not an offset from zero.
    lin.addRange(TOK, PNT, at(first, 1), at(last, 1));
    lin.add(NPLUS, 0);
    clean(lin);
    Str out;
    out.add(NLPRN, 0);
    out.addRange(lin.tok.data(), lin.pnt.data(), 1, lin.n());
    if (!oneSubscript) {
        // The other dimensions are pinned to their lower bounds, so the reference keeps its rank:
        // the example becomes (13,1).
        for (int d = 2; d <= n; ++d) {
            out.add(NCOMMA, 0);
            out.addRef(L(d));
        }
    }
    out.add(NRPRN, 0);
    // Tested before the buffer is touched: on overflow RPNBUF keeps its old content and done stays
    // false.
    if (lin.overflow || out.overflow) return;
    toRpnBuffer(out, false);
    consumed = used;
    done = true;
}

void LNSUBA(int expr, int& result) {
    Trace trace{"LNSUBA"};
    // The expression given stands as the result on every early exit, so the caller can use it
    // without a test.
    result = expr;
    int start = 0, len = 0;
    if (expr < 1) return;
    EXPGET(expr, start, len);
    if (len < 1) return;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 2), pnt(tok.size());
    for (int k = 1; k <= len; ++k) {
        tok[static_cast<std::size_t>(k)] = EXPTAB.TOK[start + k - 1];
        pnt[static_cast<std::size_t>(k)] = EXPTAB.PNT[start + k - 1];
    }
    // splitList relies on this end mark to stop when a list is not closed.
    tok[static_cast<std::size_t>(len) + 1] = NEOL;
    Str out;
    bool any = false;
    for (int k = 1; k <= len; ++k) {
        out.add(tok[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]);
        const int p = pnt[static_cast<std::size_t>(k)];
        // Only an array token followed directly by a list qualifies. Its pointer is a position in
        // ARTB, from which the symbol and then its shape are found.
        if (tok[static_cast<std::size_t>(k)] != NARRCN || k + 1 > len || tok[static_cast<std::size_t>(k) + 1] != NLPRN)
            continue;
        if (p < 1 || p > ARTB_MAX) continue;
        const int sym = ARTB.PT[p];
        if (sym < 1 || sym > SYM_MAX) continue;
        int consumed = 0;
        bool done = false;
        // The offset k + 1 makes index 1 in LNSUBS the token after the opening parenthesis, as
        // splitList expects.
        LNSUBS(SYM.Ptkd[sym], tok.data() + k + 1, pnt.data() + k + 1, consumed, done, false);
        if (!done) continue;
        for (int i = 1; i <= RPNBUF.RT; ++i) out.add(RPNBUF.RPN[i], RPNBUF.RPP[i]);
        // Skips the parenthesis and the old list. With the array at 1 and "( I , J )" at 2 to 6,
        // consumed is 4 and k becomes 6, the closing parenthesis.
        k += 1 + consumed;
        any = true;
    }
    if (!any || out.overflow) return;
    const int id = EXPADD(out.n(), out.tok.data(), out.pnt.data());
    if (id > 0) result = id;
}

void LNOFFS(int symbol, const std::int32_t* TOK, const std::int32_t* PNT, int& consumed) {
    Trace trace{"LNOFFS"};
    consumed = 0;
    if (symbol < 1 || symbol > SYM_MAX) return;
    const int entry = SYM.Ptkd[symbol];
    if (!validEntry(entry)) return;
    const int n = NDIM(entry);
    std::vector<int> first, last;
    int used = 0;
    if (!splitList(TOK, first, last, used)) return;
    // Set before the offset is built, so the caller learns the length of the list even if no
    // offset follows.
    consumed = used;
    // Subscript d as a token range; the constant 1 put in front as the first.
    std::vector<std::pair<int, int>> subs;
    Str one;
    one.add(NCONST, CT_INT_ONE);
    // A symbol with this bit may have fewer subscripts than its shape has dimensions. The constant
    // 1 then stands for dimension 1, and the written subscripts move up by one.
    const bool leadingOne = static_cast<int>(first.size()) < n && symBit(1, symbol, BS1DESCR);
    for (std::size_t i = 0; i < first.size(); ++i) subs.emplace_back(first[i], last[i]);
    const int count = std::min(n, static_cast<int>(subs.size()) + (leadingOne ? 1 : 0));
    if (count < 1) return;
    auto L = [entry](int d) { return ADTAB.PSTRT[entry + d]; };
    auto E = [entry](int d) { return ADTAB.PDIM[entry + d]; };
    auto addSub = [&](Str& s, int d) {
        if (leadingOne && d == 1) {
            s.add(NCONST, CT_INT_ONE);
            if (!isZero(L(1))) {
                s.addRef(L(1));
                s.add(NMINUS, 0);
            }
            return;
        }
        // subs is 0-based and has no element for the leading 1, so dimension d is found at d - 1,
        // or at d - 2 when that 1 is present.
        const auto& r = subs[static_cast<std::size_t>(d - (leadingOne ? 2 : 1))];
        addShifted(s, TOK, PNT, r.first, r.second, L(d));
    };
    Str off;
    // Nested as in LNSUBS, but here the first subscript is shifted too, which gives an offset from
    // zero. With extents (10,20) and lower bounds 1, (3,2) gives 12.
    addSub(off, count);
    for (int d = count - 1; d >= 1; --d) {
        off.addRef(E(d));
        off.add(NTIMES, 0);
        addSub(off, d);
        off.add(NPLUS, 0);
    }
    clean(off);
    if (off.overflow) return;
    // Appended, so tokens the caller has already put in RPNBUF stay in front of the offset.
    toRpnBuffer(off, true);
}

void REDIMEN(int& status) {
    Trace trace{"REDIMEN", TraceClass::Major};
    status = 0;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        if (SYM.Kd[s] != KARRAY || symBit(1, s, BS1DATA) || SYM.Ty[s] == TCHAR) continue;
        const int e = SYM.Ptkd[s];
        if (!validEntry(e) || NDIM(e) < 2 || NDIM(e) > ARRAY_RANK_MAX) continue;
        const int n = NDIM(e);
        bool constant = true;
        // A positive reference is a constant, so one symbolic extent is enough to leave the array
        // alone.
        for (int d = 1; d <= n; ++d) constant = constant && ADTAB.PDIM[e + d] > 0;
        const std::int32_t first = ADTAB.PDIM[e + 1];
        // Only an even first extent is widened, by one: 10 becomes 11. An array that was widened
        // has an odd extent and is not taken again.
        if (!constant || !intConst(first) || ctValue(first) % 2 != 0) continue;

        const std::int32_t wider = ECINT(ctValue(first) + 1);
        int used = 0, defined = 0, argument = 0;
        UPCALL.UTHREF(s, used, defined, argument);
        // Args is about to be reused for the old shape. A symbol it points to gets the new extent
        // first, as the link is lost after this.
        const int other = SYM.Args[s];
        if (other >= 1 && other <= SYM_MAX) {
            SYM.Ptkd[other] = static_cast<std::int16_t>(wider);
            SYM.Args[s] = 0;
        }
        std::int32_t pdim[ARRAY_RANK_MAX + 1] = {}, pstrt[ARRAY_RANK_MAX + 1] = {}, pend[ARRAY_RANK_MAX + 1] = {};
        for (int d = 1; d <= n; ++d) {
            pdim[d] = ADTAB.PDIM[e + d];
            pstrt[d] = ADTAB.PSTRT[e + d];
        }
        pdim[1] = wider;
        const int entry = UTADAR(pdim, pstrt, pend, n);
        if (entry == 0) return;
        SYM.Ptkd[s] = static_cast<std::int16_t>(entry);
        // The old entry stays reachable here, because REDIMIO needs the bounds from before the
        // widening.
        SYM.Args[s] = static_cast<std::int16_t>(e);
        setSymBit(2, s, BS2RDIM);
        status = 4;
        if (argument != 0) MESOUT(MSG_W, 425, " ", s);
        if (SYM.Equv[s] >= 1) MESOUT(MSG_W, 426, " ", s);
        // A wider array in a common block shifts what comes after it, so the offsets of that block
        // are worked out again.
        if (SYM.St[s] == 2 && SYM.Commn[s] >= 1) CMNOFS(SYM.Commn[s]);
    }
    if (status == 4) CMNOFF();
}

void REDIMIO() {
    Trace trace{"REDIMIO", TraceClass::Major};
    int index[ARRAY_RANK_MAX + 1] = {};
    std::vector<int> entries;
    // The entries are collected before the work starts, because the loop below inserts new ones
    // into the same chain. The step count ends the walk even if the links form a ring.
    for (int e = 1, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) entries.push_back(e);
    for (int e : entries) {
        const int op = XIL.OPR[e];
        std::int32_t* field = nullptr;
        if (op == XREAD || op == XWRITE || op == XPRINT)
            field = &XIL.P3[e];
        else if (op == XDATA3)
            field = &XIL.P1[e];
        if (field == nullptr || *field < 1) continue;
        int start = 0, len = 0;
        EXPGET(*field, start, len);
        // The last token of an XDATA3 list is held back from the scan and put back after the
        // rewritten items.
        const int scan = op == XDATA3 ? len - 1 : len;
        if (scan < 1) continue;
        Str out;
        bool grew = false;
        int depth = 0;
        for (int k = 0; k < scan; ++k) {
            const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
            if (t == NLPRN) ++depth;
            if (t == NRPRN) --depth;
            const bool whole = scan == 1 || (k + 1 < scan && EXPTAB.TOK[start + k + 1] == NCOMMA);
            const int old = t == NIDENT && p >= 1 && p <= SYM_MAX ? SYM.Args[p] : 0;
            if (depth != 0 || t != NIDENT || !whole || !symBit(2, p, BS2RDIM) || !validEntry(old) ||
                NDIM(old) > ARRAY_RANK_MAX) {
                out.add(t, p);
                continue;
            }
            const int n = NDIM(old);
            for (int d = 1; d <= n; ++d)
                if (index[d] == 0) index[d] = GETNID(-TINT);
            out.add(NIDENT, p);
            out.add(NLPRN, 0);
            for (int d = 1; d <= n; ++d) {
                out.add(NIDENT, index[d]);
                out.add(d < n ? NCOMMA : NRPRN, 0);
            }
            // The loop bounds come from the old shape, so the added elements are not transferred:
            // an extent widened from 10 to 11 still runs over 10. Dimension 1 is wrapped first and
            // so varies fastest, which keeps the element order of a whole array.
            for (int d = 1; d <= n; ++d) {
                out.add(NIDENT, index[d]);
                out.addRef(ADTAB.PSTRT[old + d]);
                out.addRef(ADTAB.PEND[old + d]);
                out.add(TK_IMPDOCTL, 3);
                out.add(TK_IMPDOLIST, 2);
            }
            grew = true;
        }
        if (!grew || out.overflow) continue;
        if (op == XDATA3) out.add(EXPTAB.TOK[start + len - 1], EXPTAB.PNT[start + len - 1]);
        const int id = EXPADD(out.n(), out.tok.data(), out.pnt.data());
        if (id < 1) continue;
        *field = id;
        int b = 0, a = 0;
        // The region marks make the copy-through writer write this statement from its entry.
        // Without them the source line would be copied and the new list lost.
        XILBEF(e, XBGNTR, 0, 0, 0, 0, b);
        XILINS(e, XENDTR, 0, 0, 0, 0, a);
    }
}

void UTALLOC(int symbol) {
    Trace trace{"UTALLOC"};
    if (symbol < 1 || symbol > SYM_MAX) return;
    // Tested before the count is raised, so a full table leaves the symbol and its bits unchanged.
    if (AUTOAR.count >= AUTOAR_MAX) {
        MESOUT(MSG_F, 11, "UTALLOC", -1);
        return;
    }
    const int k = ++AUTOAR.count;
    AUTOAR.ARRAY[k] = symbol;
    // The array changes from automatic to allocatable: one bit is set and the other cleared, so
    // that it does not count as both.
    setSymBit(2, symbol, BS2ALLOC);
    clearSymBit(3, symbol, BS3AUTOAR);
    const int companion = GETNIDS(symbol);
    SYM.Intvl[symbol] = companion;
    std::int32_t t1[2] = {0, NIDENT}, p1[2] = {0, companion};
    // These tokens spell "/ 0 /". Together with the companion's name they form a DATA statement
    // that starts the companion at zero.
    std::int32_t t2[4] = {0, NDIVID, NCONST, NDIVID}, p2[4] = {0, 0, CT_INT_ZERO, 0};
    const int e1 = EXPADD(1, t1, p1);
    const int e2 = EXPADD(3, t2, p2);
    int decl = 0;
    // Searches backwards from the current entry for the end of the declarations, so the DATA entry
    // can be inserted directly after it.
    for (int e = XIL.XILCUR, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.LST[e], ++steps) {
        if (XIL.OPR[e] == XNDDCL) {
            decl = e;
            break;
        }
    }
    if (decl != 0) {
        int n = 0;
        XILINS(decl, XDATA3, e1, e2, 0, 0, n);
    } else {
        MESOUT(MSG_T, 41, "UTALLOC", -1);
    }
    // Kept in the same slot as the array, so that k leads from one to the other.
    AUTOAR.IVAR[k] = GETNID(-TINT);
}

}  // namespace zolt
