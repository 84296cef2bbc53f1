/*
 * Folds arrays that share storage through EQUIVALENCE into one representative array. EQRMVL drives
 * the work: a first expression walk collects the symbols that must stay, decideClass records its
 * choices in EQRM.RMV, a second walk with EQRPEX turns references to folded members into
 * references to the representative, and EQRDCL cuts those members out of the EQUIVALENCE
 * statements. In RMV a positive value is the representative's entry, -1 a member that was warned
 * about, and 0 a member left alone. Both rewriting steps depend on RMV, so it must be complete
 * before they run.
 */
#include "modernise/eqremove.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "expr/utchex.h"

namespace zolt {

EqRemoval EQRM;

// This also forgets the saved COPYTHRU, so EQRRESTORE has to run first if the option is still
// switched off.
void resetEqRemoval() { EQRM = EqRemoval{}; }

namespace {

constexpr int MSG_TYPES = 477, MSG_DIMENSIONS = 478;

using Tokens = std::vector<std::int32_t>;

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// ok is only ever cleared, never set, so a caller starts it at true and can test it once after
// several reads.
int intValue(int pos, bool& ok) {
    if (pos < 1 || !ctInRange(pos) || !ctIsInt(pos)) {
        ok = false;
        return 0;
    }
    return ctValue(pos);
}

int descriptor(int s) { return SYM.Kd[s] == KARRAY ? SYM.Ptkd[s] : 0; }
int rank(int s) {
    const int w = descriptor(s);
    return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
}
// Gives 0 for a symbol that is no array or whose size is not an integer constant; foldable rejects
// both through this value.
int elements(int s) {
    bool ok = true;
    const int w = descriptor(s);
    const int n = w >= 1 ? intValue(SIZE(w), ok) : 0;
    return ok ? n : 0;
}
// Only for an array symbol and a dimension within its rank, since neither is checked here; -1
// means the extent is not constant.
int extent(int s, int d) {
    bool ok = true;
    const int v = intValue(ADTAB.PDIM[descriptor(s) + d], ok);
    return ok ? v : -1;
}

// Symbols that a fold could not rewrite soundly: referenced as a whole
// outside a CALL, through a section, or named twice in the table.
std::set<int> UNSAFE;

// Callback for UTCHEX that only looks: it hands back the same expression, so this walk rewrites
// nothing.
int noteUnsafe(int expr, int& stmt, int*) {
    int start = 0, len = 0;
    if (expr < 1) return expr;
    EXPGET(expr, start, len);
    const bool call = xilSlot(stmt) && XIL.OPR[stmt] == XCALL;
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NIDENT) continue;
        const int s = EXPTAB.PNT[start + k];
        if (!validSymbol(s) || SYM.Equv[s] <= 0) continue;
        if (k + 1 >= len || EXPTAB.TOK[start + k + 1] != NLPRN) {
            // A bare name in a CALL is tolerated because EQRPEX can pass the first element of the
            // representative instead.
            if (!call) UNSAFE.insert(s);
            continue;
        }
        // Scans to the matching parenthesis. A colon deeper inside, as in A(I(1:2)), marks A too,
        // which errs towards keeping the array.
        for (int j = k + 2, depth = 1; j < len && depth > 0; ++j) {
            const int t = EXPTAB.TOK[start + j];
            if (t == NLPRN) ++depth;
            if (t == NRPRN) --depth;
            if (t == NCOLON || t == TK_WHOLE || t == TK_SUBSTR) UNSAFE.insert(s);
        }
    }
    return expr;
}

// A member the fold may take: an array of constant shape, not given DATA
// values, not a COMMON member equivalenced across blocks, of a type whose
// element size the offsets count.
bool foldable(int s) {
    if (!validSymbol(s) || SYM.Kd[s] != KARRAY || symBit(1, s, BS1DATA) || symBit(3, s, BS3CMNEQV)) return false;
    if (SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR || SYM.Ty[s] == TDERIV || typeBytes(SYM.Ty[s]) < 1) return false;
    if (symBit(2, s, BS2NMLST) || UNSAFE.count(s) != 0) return false;
    const int n = rank(s);
    if (n < 1 || n > ARRAY_RANK_MAX || elements(s) < 1) return false;
    // rewriteReference computes with lower bounds and strides, so they must be integer constants
    // in every dimension, and no extent may be below 1.
    for (int d = 1; d <= n; ++d) {
        bool ok = true;
        intValue(ADTAB.PSTRT[descriptor(s) + d], ok);
        intValue(ADTAB.PCUM[descriptor(s) + d], ok);
        if (!ok || extent(s, d) < 1) return false;
    }
    return true;
}

// Elements from the start of entry r's array to the start of entry m's.
bool shift(int m, int r, int& delta) {
    // Offsets count bits. With 4-byte elements and offsets 64 for r and 0 for m, delta is 64 / 32
    // = 2. A difference of 48 is refused, because the elements of the two arrays would overlap
    // only in part.
    const int bits = 8 * typeBytes(SYM.Ty[EQVT.SYM[m]]);
    const int diff = EQVT.OFFSET[r] - EQVT.OFFSET[m];
    if (bits < 1 || diff % bits != 0) return false;
    delta = diff / bits;
    return true;
}

bool dimensionsFit(int j, int r) {
    const int m = EQVT.SYM[j], R = EQVT.SYM[r];
    int delta = 0;
    // The folded array's storage must lie inside the representative's.
    if (!shift(j, r, delta) || delta < 0 || delta + elements(m) > elements(R)) return false;
    // With one descriptor the shapes agree, and a representative of rank 1 takes any shape because
    // the subscripts are reduced to a single one.
    if (descriptor(m) == descriptor(R) || rank(R) <= 1) return true;
    // A vector is carried by the first subscript of the representative, so that dimension must be
    // at least as long.
    if (rank(m) == 1) return extent(R, 1) >= extent(m, 1);
    if (rank(m) > rank(R)) return false;
    // Arrays are stored by columns, so all but the member's last extent must agree for its
    // elements to line up. A (3,4) member suits a (3,9) array but not a (4,9) one.
    for (int d = 1; d < rank(m); ++d)
        if (extent(m, d) != extent(R, d)) return false;
    return true;
}

// The -1 does more than mark the member: decideClass sees it at the end and folds nothing.
void warn(int number, int j) {
    MESOUT(MSG_W, number, " ", EQVT.SYM[j]);
    EQRM.RMV[j] = -1;
}

// Decides the class of entry k; true when members were folded.
bool decideClass(int k) {
    const int n = EQVT.NEQ, cls = EQVT.CLASS[k];
    const int sk = EQVT.SYM[k];
    if (!foldable(sk)) return false;
    // A member with St 2 becomes the representative whatever its size. Only without one does the
    // largest array serve, and on equal size the earlier entry stays.
    int rep = SYM.St[sk] == 2 ? k : 0;
    int largest = k;
    bool partner = false;
    for (int j = k + 1; j <= n; ++j) {
        if (EQVT.CLASS[j] != cls || EQRM.RMV[j] > 0) continue;
        const int sj = EQVT.SYM[j];
        // One member that cannot be folded ends the attempt, before any positive RMV is written.
        if (!foldable(sj)) return false;
        if (SYM.Ty[sj] != SYM.Ty[sk]) {
            warn(MSG_TYPES, j);
            continue;
        }
        partner = true;
        if (rep == 0) {
            if (SYM.St[sj] == 2) rep = j;
            else if (elements(sj) > elements(EQVT.SYM[largest])) largest = j;
        } else if (SYM.St[sj] == 2) {
            // There can be one representative only, so a further St 2 member is warned about and
            // blocks the fold.
            warn(MSG_DIMENSIONS, j);
        }
    }
    if (!partner) return false;
    const int r = rep > 0 ? rep : largest;
    // Candidates are gathered first and entered in RMV only after the last check, so that backing
    // out leaves no half-folded class.
    std::vector<int> folded;
    for (int j = k; j <= n; ++j) {
        if (EQVT.CLASS[j] != cls || EQRM.RMV[j] != 0 || j == r) continue;
        if (!dimensionsFit(j, r)) {
            warn(MSG_DIMENSIONS, j);
            continue;
        }
        folded.push_back(j);
    }
    // A member kept in the class keeps its storage only while every
    // member stays: then nothing is folded.
    for (int j = k; j <= n; ++j)
        if (EQVT.CLASS[j] == cls && EQRM.RMV[j] < 0) return false;
    for (int j : folded) EQRM.RMV[j] = r;
    return !folded.empty();
}

// The entry of a folded member symbol, 0 when s is not folded.
int foldedEntry(int s) {
    // Returns the first entry that matches. That is unambiguous because EQRMVL marks symbols with
    // several entries as unsafe, and those are not folded.
    if (!validSymbol(s) || SYM.Equv[s] <= 0) return 0;
    for (int k = 1; k <= EQVT.NEQ; ++k)
        if (EQVT.SYM[k] == s && EQRM.RMV[k] > 0) return k;
    return 0;
}

// The two vectors run in parallel and must grow together: the token kind in one, its table
// position in the other.
void addInt(Tokens& tok, Tokens& pnt, int value) {
    tok.push_back(NCONST);
    pnt.push_back(ECINT(value));
}

// sub + q as reverse Polish tokens (a constant subscript is folded).
void addToSubscript(Tokens& tok, Tokens& pnt, int q) {
    if (q == 0) return;
    if (tok.size() == 1 && tok[0] == NCONST && ctInRange(pnt[0]) && ctIsInt(pnt[0])) {
        const int v = ctValue(pnt[0]) + q;
        tok.clear();
        pnt.clear();
        addInt(tok, pnt, v);
        return;
    }
    addInt(tok, pnt, q < 0 ? -q : q);
    tok.push_back(q < 0 ? NMINUS : NPLUS);
    pnt.push_back(0);
}

// tok[i] and pnt[i] hold the tokens of dimension i + 1.
struct Subscripts {
    std::vector<Tokens> tok, pnt;
};

// The subscripts of the list tok[from..] (after its "("); to gets the
// position of the closing ")".
bool splitSubscripts(const Tokens& tok, const Tokens& pnt, std::size_t from, Subscripts& out, std::size_t& to) {
    out.tok.assign(1, {});
    out.pnt.assign(1, {});
    // Only commas at depth 0 separate subscripts, so the list I,B(J,K) gives two of them and the
    // inner comma stays with B. False means that the closing parenthesis was not found.
    int depth = 0;
    for (std::size_t j = from; j < tok.size(); ++j) {
        const int t = tok[j];
        if (depth == 0 && t == NRPRN) {
            to = j;
            return true;
        }
        if (depth == 0 && t == NCOMMA) {
            out.tok.emplace_back();
            out.pnt.emplace_back();
            continue;
        }
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        out.tok.back().push_back(t);
        out.pnt.back().push_back(pnt[j]);
    }
    return false;
}

// The reference of member entry m with subscripts subs as a reference to
// the representative; false when it cannot be rewritten.
bool rewriteReference(int m, Subscripts& subs) {
    const int r = EQRM.RMV[m];
    const int M = EQVT.SYM[m], R = EQVT.SYM[r];
    int delta = 0;
    if (!shift(m, r, delta)) return false;
    const int rm = rank(M), rr = rank(R);
    // A reference with another number of subscripts than the member's rank is left as it is.
    if (static_cast<int>(subs.tok.size()) != rm) return false;
    if (delta == 0 && rm == rr) return true;
    if (rr == 1) {
        if (rm > 1) {
            // LNSUBS reads from index 1, so index 0 is a filler. It gets the list without its
            // opening parenthesis, but with the closing one and an end mark.
            Tokens tok{0}, pnt{0};
            for (int d = 0; d < rm; ++d) {
                if (d > 0) {
                    tok.push_back(NCOMMA);
                    pnt.push_back(0);
                }
                tok.insert(tok.end(), subs.tok[static_cast<std::size_t>(d)].begin(), subs.tok[static_cast<std::size_t>(d)].end());
                pnt.insert(pnt.end(), subs.pnt[static_cast<std::size_t>(d)].begin(), subs.pnt[static_cast<std::size_t>(d)].end());
            }
            tok.push_back(NRPRN);
            pnt.push_back(0);
            tok.push_back(NEOL);
            pnt.push_back(0);
            int consumed = 0;
            bool done = false;
            LNSUBS(descriptor(M), tok.data(), pnt.data(), consumed, done, true);
            if (!done || RPNBUF.RT < 3) return false;
            Tokens lt, lp;
            // The first and last tokens of the result are dropped, hence the demand above for at
            // least three.
            for (int i = 2; i < RPNBUF.RT; ++i) {
                lt.push_back(RPNBUF.RPN[i]);
                lp.push_back(RPNBUF.RPP[i]);
            }
            subs.tok.assign(1, lt);
            subs.pnt.assign(1, lp);
        }
        addToSubscript(subs.tok[0], subs.pnt[0], delta);
        return true;
    }
    // The member has fewer dimensions than the representative; the added ones stand at their lower
    // bounds.
    for (int d = rm + 1; d <= rr; ++d) {
        subs.tok.push_back({NCONST});
        subs.pnt.push_back({ADTAB.PSTRT[descriptor(R) + d]});
    }
    int taken = 0;
    // Splits delta over the dimensions from the largest stride down. With strides 1 and 10, a
    // delta of 23 adds 2 to the second subscript and leaves 3 for the first.
    for (int d = rr; d >= 1; --d) {
        bool ok = true;
        const int stride = intValue(ADTAB.PCUM[descriptor(R) + d], ok);
        // A stride below 1 would make the division meaningless or divide by zero.
        if (!ok || stride < 1) return false;
        const int q = (delta - taken) / stride;
        taken += q * stride;
        addToSubscript(subs.tok[static_cast<std::size_t>(d) - 1], subs.pnt[static_cast<std::size_t>(d) - 1], q);
    }
    return true;
}

bool ioStatement(int stmt) {
    if (!xilSlot(stmt)) return false;
    const int op = XIL.OPR[stmt];
    return op == XREAD || op == XWRITE || op == XPRINT;
}

// The reference groups of an EQUIVALENCE list: per group its "(" and ")"
// positions and per member its first and last token.
struct Group {
    std::size_t open = 0, close = 0;
    std::vector<std::pair<std::size_t, std::size_t>> members;
};

std::vector<Group> groupsOf(const Tokens& tok) {
    std::vector<Group> groups;
    int depth = 0;
    std::size_t memberStart = 0;
    // In (A(1,2),B) the comma between 1 and 2 lies at depth 2 and is ignored. The group opens at 0
    // and closes at 9, with members at 1 to 6 and 8 to 8.
    for (std::size_t j = 0; j < tok.size(); ++j) {
        const int t = tok[j];
        if (t == NLPRN) {
            if (depth == 0) {
                groups.emplace_back();
                groups.back().open = j;
                memberStart = j + 1;
            }
            ++depth;
        } else if (t == NRPRN) {
            --depth;
            if (depth == 0 && !groups.empty()) {
                groups.back().close = j;
                groups.back().members.emplace_back(memberStart, j - 1);
            }
        } else if (t == NCOMMA && depth == 1 && !groups.empty()) {
            groups.back().members.emplace_back(memberStart, j - 1);
            memberStart = j + 1;
        }
    }
    return groups;
}

// One cut of a folded member out of the list; false when none is left.
bool cutOne(Tokens& tok, Tokens& pnt, bool& whole) {
    // Worked out afresh on each call, since every cut shifts the positions behind it.
    const std::vector<Group> groups = groupsOf(tok);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& grp = groups[g];
        for (std::size_t i = 0; i < grp.members.size(); ++i) {
            const auto [first, last] = grp.members[i];
            if (first > last || tok[first] != NIDENT || foldedEntry(pnt[first]) == 0) continue;
            std::size_t from = first, to = last;
            // At least two members remain, so only this one goes, together with one comma: the
            // following one, or for the last member the one before it.
            if (grp.members.size() >= 3) {
                if (i + 1 < grp.members.size()) to = last + 1;
                else from = first - 1;
            } else {
                // A group needs two members to mean anything, so a smaller one goes entirely. If
                // it is the only group, nothing is cut and whole tells EQRDCL to delete the
                // statement.
                if (groups.size() == 1) {
                    whole = true;
                    return false;
                }
                from = grp.open;
                to = grp.close;
                // The comma next to the group must go too: the one before it, or for the first
                // group the one after it.
                if (g > 0) from = grp.open - 1;
                else to = grp.close + 1;
            }
            tok.erase(tok.begin() + static_cast<std::ptrdiff_t>(from), tok.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            pnt.erase(pnt.begin() + static_cast<std::ptrdiff_t>(from), pnt.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

void EQRRESTORE() {
    // A repeated call, or one after a unit without folds, changes nothing.
    if (!EQRM.cleared) return;
    OPT.COPYTHRU = EQRM.savedCopy;
    EQRM.cleared = false;
}

void EQRMVL() {
    Trace trace{"EQRMVL", TraceClass::Major};
    const int n = EQVT.NEQ;
    // Cleared even when there is nothing to fold, so that foldedEntry does not find choices of an
    // earlier run.
    for (int k = 0; k <= EQVTAB_MAX; ++k) EQRM.RMV[k] = 0;
    if (n < 2) return;
    UNSAFE.clear();
    int args[UTCHEX_ARGS + 1] = {};
    int walk = 0;
    // Must precede decideClass, because foldable consults UNSAFE.
    UTCHEX(1, 0, noteUnsafe, args, walk);
    std::map<int, int> seen;
    for (int k = 1; k <= n; ++k)
        if (++seen[EQVT.SYM[k]] > 1) UNSAFE.insert(EQVT.SYM[k]);
    bool changed = false;
    // The last entry has no later one to pair with, so the loop stops before it.
    for (int k = 1; k < n; ++k) {
        if (EQVT.CLASS[k] <= 0 || EQRM.RMV[k] > 0) continue;
        if (decideClass(k)) changed = true;
    }
    if (!changed) return;
    RUN.UNITCHG = true;
    // Saved only once. A second run before EQRRESTORE would otherwise save the false set here and
    // lose the real setting.
    if (!EQRM.cleared) {
        EQRM.savedCopy = OPT.COPYTHRU;
        EQRM.cleared = true;
    }
    OPT.COPYTHRU = false;
    UTCHEX(1, 0, EQRPEX, args, walk);
    EQRDCL();
}

// Callback for UTCHEX: returns the id of a newly stored expression, or the old id when no folded
// member occurs or a reference cannot be rewritten.
int EQRPEX(int expr, int& stmt, int*) {
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return expr;
    bool any = false;
    for (int k = 0; k < len && !any; ++k)
        any = EXPTAB.TOK[start + k] == NIDENT && foldedEntry(EXPTAB.PNT[start + k]) > 0;
    if (!any) return expr;
    const Tokens tok(EXPTAB.TOK + start, EXPTAB.TOK + start + len);
    const Tokens pnt(EXPTAB.PNT + start, EXPTAB.PNT + start + len);
    Tokens nt, np;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        const int m = tok[k] == NIDENT ? foldedEntry(pnt[k]) : 0;
        if (m == 0) {
            nt.push_back(tok[k]);
            np.push_back(pnt[k]);
            continue;
        }
        const int M = EQVT.SYM[m];
        const bool subscripted = k + 1 < tok.size() && tok[k + 1] == NLPRN;
        // A bare name in an I/O statement means the whole array, which a single element of the
        // representative could not replace.
        if (!subscripted && ioStatement(stmt)) {
            nt.push_back(tok[k]);
            np.push_back(pnt[k]);
            continue;
        }
        Subscripts subs;
        std::size_t close = k;
        if (subscripted) {
            if (!splitSubscripts(tok, pnt, k + 2, subs, close)) return expr;
        } else {
            // A bare name stands for its first element, so it is given its lower bounds as
            // subscripts and then handled like any other reference.
            subs.tok.clear();
            subs.pnt.clear();
            for (int d = 1; d <= rank(M); ++d) {
                subs.tok.push_back({NCONST});
                subs.pnt.push_back({ADTAB.PSTRT[descriptor(M) + d]});
            }
        }
        if (!rewriteReference(m, subs)) return expr;
        nt.push_back(NIDENT);
        np.push_back(EQVT.SYM[EQRM.RMV[m]]);
        nt.push_back(NLPRN);
        np.push_back(0);
        for (std::size_t d = 0; d < subs.tok.size(); ++d) {
            if (d > 0) {
                nt.push_back(NCOMMA);
                np.push_back(0);
            }
            nt.insert(nt.end(), subs.tok[d].begin(), subs.tok[d].end());
            np.insert(np.end(), subs.pnt[d].begin(), subs.pnt[d].end());
        }
        nt.push_back(NRPRN);
        np.push_back(0);
        // Resumes behind the closing parenthesis; for a bare name close is still k.
        k = close;
    }
    // EXPADD takes its tokens from index 1, so a filler goes in front and is left out of the
    // count.
    nt.insert(nt.begin(), 0);
    np.insert(np.begin(), 0);
    const int id = EXPADD(static_cast<int>(nt.size()) - 1, nt.data(), np.data());
    return id > 0 ? id : expr;
}

void EQRDCL() {
    Trace trace{"EQRDCL"};
    int e = 1;
    for (int guard = 0; xilSlot(e) && guard <= XILT_MAX && XIL.OPR[e] != XEXEC; ++guard) {
        // Read before any change, because XILDEL may take e out of the chain.
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XEQUIV && XIL.P1[e] > 0) {
            int start = 0, len = 0;
            EXPGET(XIL.P1[e], start, len);
            Tokens tok(EXPTAB.TOK + start, EXPTAB.TOK + start + len);
            Tokens pnt(EXPTAB.PNT + start, EXPTAB.PNT + start + len);
            bool whole = false, changed = false;
            while (cutOne(tok, pnt, whole)) changed = true;
            if (changed || whole) {
                int mark = 0;
                // The markers go around the statement before it is changed or deleted, while e is
                // still there to place them by.
                XILBEF(e, XBGNTR, 0, 0, 0, 0, mark);
                XILINS(e, XENDTR, 0, 0, 0, 0, mark);
                if (whole) {
                    XILDEL(e);
                } else {
                    tok.insert(tok.begin(), 0);
                    pnt.insert(pnt.begin(), 0);
                    const int id = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
                    // If the shortened list cannot be stored, the entry keeps its old one.
                    if (id > 0) XIL.P1[e] = id;
                }
            }
        }
        e = next;
    }
}

}  // namespace zolt
