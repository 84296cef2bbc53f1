/*
 * Builds the table of equivalence classes from the stored EQUIVALENCE statements. EEQVS puts each
 * statement back into the token table, and the reader gives every parenthesised set a new class,
 * with one entry of symbol, class and bit offset per object. A set that shares a variable with
 * earlier classes is merged with them, and only then are the class numbers copied to SYM.Equv.
 * EEQOVR next looks for members that reach past a COMMON variable and draws the following COMMON
 * members into the class.
 */
#include "parser/equivalence.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/colclear.h"
#include "core/common.h"
#include "core/fmtedit.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/units.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"

namespace zolt {

// Entries 1 to NEQ are in use. Merging shortens the table, so high keeps the largest NEQ reached,
// which the reset needs to clear old entries.
EquivalenceTable EQVT;

void resetEquivalenceTable() {
    // Entries leave from the middle too: cleared up to the highest made.
    const int high = std::max(EQVT.high, EQVT.NEQ);
    for (auto* column : {&EQVT.SYM, &EQVT.CLASS, &EQVT.OFFSET}) clearFront(*column, high);
    EQVT.NEQ = EQVT.CLASSES = EQVT.high = 0;
}

namespace {

// The table on the listing in debugging mode with the dump switch on.
void dumpWanted() {
    if (OPT.DBGMODE && OPT.DBGDMP) DMPEQV();
}

constexpr int ST_COMMON = 2, ST_DUMMY = 4, ST_RESULT = 7;
constexpr int SUBSCRIPTS_MAX = 7;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// Positions outside the table read as the end token, so looking ahead or back needs no bounds test
// and a scan stops by itself.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }
bool charType(int type) { return type == TCHAR || type == TNCHAR; }

// Why an object may not be equivalenced: its message, 0 when it may.
int refusal(int s) {
    // The first reason that applies gives the message, so a dummy array gets 75 even if a later
    // test would also refuse it.
    if (symBit(3, s, BS3DUMAR) || SYM.St[s] == ST_DUMMY) return 75;
    if (SYM.St[s] == ST_RESULT) return 667;
    if (symBit(2, s, BS2PNTRD)) return 721;
    if (symBit(2, s, BS2PRMAT) || symBit(2, s, BS2PTDAT) || symBit(2, s, BS2ALLOC) || symBit(3, s, BS3AUTOAR))
        return 561;
    if (SYM.Ty[s] == TDERIV) {
        const int t = SYM.Strcu[s];
        // A record of the vendor extension has its storage in declaration
        // order, like a SEQUENCE type.
        const bool record = symBit(3, s, BS3VAXST) && validSym(t) && symBit(3, t, BS3VAXST);
        // For a type symbol SYM.Dlen is the number of its component list, which SFTGET unpacks
        // below; a type without a list is refused.
        if (!validSym(t) || !(symBit(4, t, BS4SQUEN) || record) || SYM.Dlen[t] < 1) return 561;
        static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
        int n = 0;
        SFTGET(SYM.Dlen[t], tok, pnt, n);
        for (int j = 1; j <= n; ++j)
            if (validSym(pnt[j]) && symBit(2, pnt[j], BS2PNTRD)) return 561;
    }
    return 0;
}

// Replaces every name % name in the subscript from k by the joined
// symbol, closing up the token table.
void joinComponents(int k) {
    // The walk goes on to the end token, so component references in later objects of the statement
    // are joined as well.
    for (int j = k; tkn(j) != NEOL; ++j) {
        if (tkn(j) != TK_COMPSEL || tkn(j - 1) != NIDENT || tkn(j + 1) != NIDENT) continue;
        const int q = UTCATSYM(tkp(j - 1), tkp(j + 1), LK_REFERENCE);
        if (q < 1) continue;
        TKT.TKP[j - 1] = q;
        std::copy(TKT.TKN + j + 2, TKT.TKN + TKT.MT + 1, TKT.TKN + j);
        std::copy(TKT.TKP + j + 2, TKT.TKP + TKT.MT + 1, TKT.TKP + j);
        TKT.MT -= 2;
        // Stepping back looks at the same position again, so chains are joined from the left: in A
        // % B % C, A % B becomes one symbol and the second % moves to the place of the first.
        --j;
    }
}

// Evaluates the integer constant at k; its value, with used the tokens it
// took (0 when it is not constant, -1 when it is no integer).
int constantAt(int k, int& used, bool f90to77) {
    // These options are global and are changed only for the evaluation; they are put back before
    // the first return.
    const bool iface = OPT.IFACEFILE, layout = OPT.EXTENTPAD, back = OPT.NEWOLDMODE;
    OPT.IFACEFILE = OPT.EXTENTPAD = false;
    if (f90to77) OPT.NEWOLDMODE = false;
    int result = 0, mode = 0;
    EVCEXP(TKT.TKN, TKT.TKP, k, result, mode);
    OPT.IFACEFILE = iface;
    OPT.EXTENTPAD = layout;
    OPT.NEWOLDMODE = back;
    used = mode;
    // result is a place in the constant table, not the value. Both failures return 0, which is
    // also a valid value, so callers must test used first.
    if (mode < 1 || result < 1) {
        used = 0;
        return 0;
    }
    if (!ctIsInt(result)) {
        used = -1;
        return 0;
    }
    return ctValue(result);
}

// The bytes of one element: a CHARACTER element counts its length.
int elementBytes(int s) {
    if (charType(SYM.Ty[s])) {
        const int len = SYM.Dlen[s];
        // SYM.Dlen is the place of the length in the constant table. A length that is missing or
        // no integer constant counts as one byte.
        return len >= 1 && ctInRange(len) && ctIsInt(len) ? std::max(ctValue(len), 1) : 1;
    }
    return std::max(typeBytes(SYM.Ty[s]), 1);
}

enum class Read { Ok, Abandon };

// Reads the parenthesised parts after an object at k (its "("): the
// element offset into offset, k past them. Abandon after a message.
Read subscripts(int s, int& k, int& offset) {
    int count = 0, index = 0, start = 1;
    // A substring bound is counted before the colon after it is seen, so a CHARACTER array with
    // seven subscripts needs room for an eighth.
    const int limit = charType(SYM.Ty[s]) ? SUBSCRIPTS_MAX + 1 : SUBSCRIPTS_MAX;
    int type = SYM.Ty[s];
    while (tkn(k) == NLPRN) {
        ++k;
        int d = 0;
        bool any = false;
        for (;;) {
            bool colonBefore = false;
            // (:) ends here without any bound. For (:5) the bound is read and checked, but start
            // stays 1.
            if (tkn(k) == NCOLON) {
                colonBefore = true;
                ++k;
                if (tkn(k) == NRPRN) {
                    ++k;
                    break;
                }
            }
            if (++count > limit) {
                MESOUT(MSG_S, 71, " ", s);
                return Read::Abandon;
            }
            joinComponents(k);
            int used = 0;
            const int value = constantAt(k, used, false);
            if (used == 0) {
                MESOUT(MSG_S, 708, " ", s);
                return Read::Abandon;
            }
            if (used < 0) {
                MESOUT(MSG_S, 70, " ", 0);
                return Read::Abandon;
            }
            k += used;
            if (colonBefore || tkn(k) == NCOLON) {
                // A substring: checked, no change of offset.
                type = baseType(SYM.Ty[s]) == TNCHAR ? TNCHAR : TCHAR;
                // The value turned out to be a substring bound, so it is taken out of the
                // subscript count.
                --count;
                if (value < 1) {
                    MESOUT(MSG_S, 70, " ", 0);
                    return Read::Abandon;
                }
                // The lower bound does move the offset: C(3:5) sets start to 3, which adds 8 * 2 =
                // 16 bits at the end. The upper bound is only checked.
                if (!colonBefore) start = value;
                if (!colonBefore) {
                    ++k;
                    if (tkn(k) != NRPRN) {
                        const int second = constantAt(k, used, true);
                        if (used <= 0 || second < 1) {
                            MESOUT(MSG_S, 70, " ", 0);
                            return Read::Abandon;
                        }
                        k += used;
                    }
                }
                if (tkn(k) != NRPRN) {
                    MESOUT(MSG_S, 70, " ", 0);
                    return Read::Abandon;
                }
                ++k;
                break;
            }
            ++d;
            any = true;
            // An object that is not an array has no dimension entry, so its first subscript gives
            // message 72. Fewer subscripts than dimensions are accepted; those left out add
            // nothing.
            const int a = SYM.Kd[s] == KARRAY ? SYM.Ptkd[s] : 0;
            if (a < 1 || NDIM(a) < d) {
                MESOUT(MSG_S, 72, " ", s);
                return Read::Abandon;
            }
            const int lower = ADTAB.PSTRT[a + d], span = ADTAB.PCUM[a + d];
            if (lower < 1 || span < 1 || !ctInRange(lower) || !ctInRange(span) || !ctIsInt(lower) || !ctIsInt(span)) {
                MESOUT(MSG_S, 70, " ", 0);
                return Read::Abandon;
            }
            // index counts elements from the start of the array. With lower bounds 1 and spans 1
            // and 10, A(3,2) gives 2 * 1 + 1 * 10 = 12.
            index += (value - ctValue(lower)) * ctValue(span);
            if (tkn(k) == NCOMMA) {
                ++k;
                continue;
            }
            if (tkn(k) != NRPRN) {
                MESOUT(MSG_S, 70, " ", 0);
                return Read::Abandon;
            }
            ++k;
            break;
        }
        (void)any;
        // Only a CHARACTER object may have a second parenthesised part, as in C(2)(3:5).
        if (!charType(type) && !charType(SYM.Ty[s])) break;
    }
    // The offset is in bits. For C(2)(3:5) with elements of 10 bytes, index is 1 and start is 3:
    // 80 + 16 = 96.
    offset = index * 8 * elementBytes(s) + 8 * (start - 1);
    return Read::Ok;
}

// The byte size of an entry's symbol.
int bytes(int s) { return SYBYSZ(s); }

// Merges the set first..NEQ into earlier classes while it shares a
// variable with one.
void mergeSet(int first) {
    // The search starts afresh after each merge, because classes and positions have changed. Every
    // merge removes one entry, so the loop ends.
    for (bool found = true; found;) {
        found = false;
        for (int i = 1; i < first && !found; ++i) {
            for (int j = first; j <= EQVT.NEQ && !found; ++j) {
                if (EQVT.SYM[i] != EQVT.SYM[j] || EQVT.CLASS[i] == EQVT.CLASS[j]) continue;
                found = true;
                // An offset runs from a variable's start to the point its class shares. If B has
                // 32 in the earlier class and 64 in the new set, d is -32, and a C at 0 in the set
                // becomes -32.
                const int d = EQVT.OFFSET[i] - EQVT.OFFSET[j];
                const int from = EQVT.CLASS[j];
                // The whole set, and every class it touches, joins i's class.
                for (int e = 1; e <= EQVT.NEQ; ++e) {
                    // Earlier entries change class too when the set already joined one class and
                    // now meets another: with {A,B} and {C,D} present, the set {B,C} brings all
                    // four into one class.
                    if (e >= first || EQVT.CLASS[e] != from) continue;
                    EQVT.CLASS[e] = EQVT.CLASS[i];
                    EQVT.OFFSET[e] += d;
                }
                for (int e = first; e <= EQVT.NEQ; ++e) {
                    if (EQVT.CLASS[e] != from) continue;
                    EQVT.CLASS[e] = EQVT.CLASS[i];
                    EQVT.OFFSET[e] += d;
                }
                // Entry i already stands for the shared variable, so entry j is removed and those
                // after it move down. A set can lose all its entries this way.
                for (int e = j; e < EQVT.NEQ; ++e) {
                    EQVT.SYM[e] = EQVT.SYM[e + 1];
                    EQVT.CLASS[e] = EQVT.CLASS[e + 1];
                    EQVT.OFFSET[e] = EQVT.OFFSET[e + 1];
                }
                --EQVT.NEQ;
            }
        }
    }
}

// A new entry; false after the overflow message (the reader's, or that
// of the COMMON overlap check).
bool addEntry(int s, int cls, int message) {
    if (EQVT.NEQ >= EQVTAB_MAX) {
        MESOUT(MSG_F, message, "EEQV", -1);
        return false;
    }
    ++EQVT.NEQ;
    EQVT.high = std::max(EQVT.high, EQVT.NEQ);
    EQVT.SYM[EQVT.NEQ] = s;
    EQVT.CLASS[EQVT.NEQ] = cls;
    // The offset is only a start value; both callers fill it in after the entry is made.
    EQVT.OFFSET[EQVT.NEQ] = 0;
    return true;
}

// One statement in the token table.
void statement() {
    int k = 1;
    for (;;) {
        if (tkn(k) != NLPRN) {
            MESOUT(MSG_S, 70, " ", 0);
            return;
        }
        ++k;
        const int first = EQVT.NEQ + 1;
        // The number is new for each set, so until mergeSet runs no earlier entry can have it.
        const int cls = ++EQVT.CLASSES;
        for (;;) {
            const int s = tkp(k);
            if (tkn(k) != NIDENT || !validSym(s)) {
                MESOUT(MSG_S, 70, " ", 0);
                return;
            }
            if (const int m = refusal(s); m != 0) {
                MESOUT(MSG_S, m, " ", s);
                return;
            }
            if (!addEntry(s, cls, 41)) return;
            ++k;
            int offset = 0;
            if (tkn(k) == NLPRN && subscripts(s, k, offset) == Read::Abandon) return;
            // The object's entry was added before its subscripts were read, so it is the last one.
            EQVT.OFFSET[EQVT.NEQ] = offset;
            if (tkn(k) == NCOMMA) {
                ++k;
                continue;
            }
            if (tkn(k) == NRPRN) break;
            MESOUT(MSG_S, 70, " ", 0);
            return;
        }
        ++k;
        int inCommon = 0;
        for (int e = first; e <= EQVT.NEQ; ++e)
            if (SYM.St[EQVT.SYM[e]] == ST_COMMON) ++inCommon;
        // At most one object of a set may be in COMMON. The count comes before mergeSet, which may
        // remove entries of the set.
        if (inCommon > 1) {
            MESOUT(MSG_S, 76, " ", 0);
            return;
        }
        mergeSet(first);
        // Every class of the set's symbols, earlier entries of a merged
        // class included.
        for (int e = 1; e <= EQVT.NEQ; ++e) SYM.Equv[EQVT.SYM[e]] = static_cast<std::int16_t>(EQVT.CLASS[e]);
        int setStart = first;
        // After a merge the class may begin before the set, so its first entry is looked up. If
        // merging removed the whole set, CLASS[first] would lie past the last entry, hence the
        // test.
        if (first <= EQVT.NEQ) {
            const int c = EQVT.CLASS[first];
            setStart = 1;
            while (setStart <= EQVT.NEQ && EQVT.CLASS[setStart] != c) ++setStart;
        }
        if (first <= EQVT.NEQ) {
            dumpWanted();
            EEQOVR(setStart);
            dumpWanted();
        }
        if (tkn(k) == NCOMMA) {
            ++k;
            continue;
        }
        if (tkn(k) != NEOL) MESOUT(MSG_S, 70, " ", 0);
        return;
    }
}

}  // namespace

void DMPEQV() {
    Trace trace{"DMPEQV"};
    if (EQVT.NEQ < 1) return;
    // Near the foot of a page the dump starts on a new one, which keeps its heading lines
    // together.
    if (LST.LSTLIN >= OPT.PAGE - 5) NEWPAG();
    LST.LSTLIN += 1;
    LSTUNIT.line("");
    LSTUNIT.line(" --- EQUIVALENCE TABLE DUMP ---");
    LSTUNIT.line("    NO.     SYM   CLASS   OFFSET");
    for (int e = 1; e <= EQVT.NEQ && e <= EQVTAB_MAX; ++e) {
        pageLines(1);
        fmtWrite(LSTUNIT, "(4I8)", {e, EQVT.SYM[e], EQVT.CLASS[e], EQVT.OFFSET[e]});
    }
}

void shareRecordClass(int q) {
    if (!validSym(q) || SYM.Equv[q] != 0) return;
    int root = q;
    // Both columns must be filled for a component reference, since SYM.Strcu of a derived-type
    // object holds its type. The walk climbs to the outermost object, and guard ends it if the
    // links form a circle.
    for (int guard = 0; guard <= SYM_LAST && validSym(root) && SYM.Strcu[root] > 0 && SYM.Strcr[root] > 0; ++guard)
        root = SYM.Strcu[root];
    if (root == q || !validSym(root)) return;
    for (int k = 1; k <= EQVT.NEQ && k <= EQVTAB_MAX; ++k) {
        // The first entry of the outermost object decides; without one, SYM.Equv of q stays 0.
        if (EQVT.SYM[k] != root) continue;
        SYM.Equv[q] = static_cast<std::int16_t>(EQVT.CLASS[k]);
        return;
    }
}

void EEQVS() {
    Trace trace{"EEQVS"};
    const int line = SRC.LINCNT;
    for (int q = 1; q <= PRS.EQVCNT; ++q) {
        // The statement's own line becomes the current one while it is read, and the old line is
        // restored after the loop, also when RUN.ABANDON ends it early.
        SRC.LINCNT = PRS.EQVLIN[q];
        int n = 0;
        EXPOUT(PRS.EQVID[q], TKT.TKN, TKT.TKP, n);
        TKT.MT = n + 1;
        // The stored expression is unpacked without an end token, which the reader needs to find
        // the end of the statement.
        TKT.TKN[TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
        statement();
        if (RUN.ABANDON) break;
    }
    SRC.LINCNT = line;
    // Component references made before: DATA statements among the declarations.
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0) shareRecordClass(s);
    dumpWanted();
}

void EEQOVR(int first) {
    Trace trace{"EEQOVR"};
    if (first < 1 || first > EQVT.NEQ) return;
    // The class is taken from the last entry, so the caller must run this right after reading a
    // set, while that entry still belongs to the class starting at first.
    const int cls = EQVT.CLASS[EQVT.NEQ];
    int k = 0;
    for (int e = first; e <= EQVT.NEQ && k == 0; ++e)
        if (EQVT.CLASS[e] == cls && SYM.St[EQVT.SYM[e]] == ST_COMMON) k = e;
    if (k == 0) return;
    const int c = EQVT.SYM[k];
    const int size = bytes(c);
    int overhang = 0;
    for (int j = first; j <= EQVT.NEQ; ++j) {
        if (j == k || EQVT.CLASS[j] != cls) continue;
        // This is the number of bytes by which j ends beyond the COMMON variable. With 4 bytes at
        // offset 0 and an array of 20 bytes at offset 32, it is 20 - 4 - 4 = 12.
        const int reach = bytes(EQVT.SYM[j]) - size - (EQVT.OFFSET[j] - EQVT.OFFSET[k]) / 8;
        overhang = std::max(overhang, reach);
    }
    if (overhang <= 0) return;
    if (!OPT.CHECKONLY) MESOUT(MSG_W, 284, " ", c);
    const int run = SYM.Commn[c];
    if (run < 1 || run + 1 >= CMNTAB_SIZE) return;
    // The word after the start of the run holds the member count and the members follow it; the
    // count is cut to what fits in the table.
    const int firstMember = run + 2, members = std::min(CMN.W[run + 1], CMNTAB_SIZE - firstMember);
    int at = -1;
    for (int m = 0; m < members; ++m)
        if (CMN.W[firstMember + m] == c) at = m;
    if (at < 0) return;
    int added = 0;
    // Members after c join until the overhang is used up: with 12 bytes over and members of 4
    // bytes each, the next three join and the fourth stays out. A member that already has a class
    // stops the walk.
    for (int m = at + 1; m < members && overhang > 0; ++m) {
        const int s = CMN.W[firstMember + m];
        if (!validSym(s) || SYM.Equv[s] != 0) break;
        if (!addEntry(s, cls, 11)) return;
        // Set here because the reader copied the class numbers to SYM.Equv before this call.
        SYM.Equv[s] = static_cast<std::int16_t>(cls);
        EQVT.OFFSET[EQVT.NEQ] = EQVT.OFFSET[k] + 8 * (size + added);
        setSymBit(3, s, BS3CMNEQV);
        added += bytes(s);
        overhang -= bytes(s);
    }
}

}  // namespace zolt
