/*
 * Works out which named constants the declarations depend on, then writes each one after the
 * constants its value names. CMPARM has to run before F90DCPRM, because they communicate through
 * symbol bits: CMPARX sets the needed mark, and placing a constant sets the declared mark. CMPARM
 * spreads the first mark in waves through the stored value strings. F90DCPRM sweeps the symbols
 * until a sweep places nothing, handing each ready constant to place, which tries an include file
 * when that option is on and otherwise writes inline.
 */
#include "modernise/paraminc.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/commonblocks.h"
#include "modernise/constdecl.h"
#include "modernise/reparse.h"
#include "writer/declbuf.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

bool isParameter(int s) { return s >= 2 && s <= SYM_LAST && (SYM.Kd[s] == KCPARM || symBit(2, s, BS2PRMAT)); }

// f(token, pointer) for each token of a stored string, read into room of
// its own; false as soon as f answers false.
template <class F>
bool forEachToken(int sftbPos, F&& f) {
    // These buffers are static and filled from entry 1, so f must not start another walk with a
    // callable of the same type: it would overwrite the tokens still being visited.
    static int tok[9001], pnt[9001];
    int n = 0;
    SFTGET(sftbPos, tok, pnt, n);
    for (int k = 1; k <= n && k <= 9000; ++k)
        if (!f(tok[k], pnt[k])) return false;
    return true;
}

// The (token, pointer) pairs of a stored string.
std::vector<std::pair<int, int>> tokensOf(int sftbPos) {
    // Copying the pairs out lets sameValueWord hold two strings at once, although both walks use
    // the same buffers.
    std::vector<std::pair<int, int>> out;
    forEachToken(sftbPos, [&out](int t, int p) {
        out.emplace_back(t, p);
        return true;
    });
    return out;
}

// A named constant among the symbols made from the bottom or the top.
bool anyParameter() {
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if (isParameter(s)) return true;
    // Starting past SYMCNT keeps the second scan off symbols the first has already tested.
    for (int s = std::max(SYM.SYMTOP, SYM.SYMCNT + 1); s <= SYM_LAST; ++s)
        if (isParameter(s)) return true;
    return false;
}

// The identifiers of a stored string that are PARAMETERs (kcparmOnly:
// named constants proper).
bool markFrom(int word, bool kcparmOnly, int& count, int* list, int storageClass) {
    // A word of 0 or more is a plain number and names nothing; a negative one is the negated
    // position of a token string.
    if (word >= 0) return true;
    return forEachToken(-word, [&](int t, int p) {
        if (t != NIDENT || !isParameter(p) || (kcparmOnly && SYM.Kd[p] != KCPARM)) return true;
        return CMPARX(p, count, list, storageClass);
    });
}

// Every identifier operand of the value is declared.
bool valueReady(int s) {
    if (SYM.Intvl[s] >= 0) return true;
    // The constant's own name is exempt: it is still undeclared here, so counting it would hold
    // the constant back forever.
    for (const auto& [t, p] : tokensOf(-SYM.Intvl[s]))
        if (t == NIDENT && p >= 2 && p <= SYM_LAST && p != s && !symBit(1, p, BS1DCLRD)) return false;
    return true;
}


// The one scratch symbol a PARAMETER include file declared is the
// candidate's equal.
bool equalFile(int s) {
    if (lowestTopDown() != SYM_LAST) return false;
    const int f = SYM_LAST;
    return symName(f) == symName(s) && isParameter(f) && SYM.Ty[f] == SYM.Ty[s] &&
           sameValueWord(SYM.Intvl[f], SYM.Intvl[s]);
}

// Places one candidate: inline, or in its include file (reused or new)
// named in an INCLUDE line.
bool place(int s, int& status) {
    const ParamFileForm form{PRMINC_TRIES, "F90DCPRM-NTRIES", equalFile};
    auto write = [s](int& st) { F90DPARM(s, 0, st); };
    if (OPT.INCDECLS) {
        if (placeParameterInFile(s, form, write, status)) return true;
        // False with status 0 means no include file could be used, so the declaration falls
        // through to inline; a non-zero status is a writer failure and ends the attempt.
        if (status != 0) return false;
    }
    F90DPARM(s, 0, status);
    if (status != 0) return false;
    setSymBit(1, s, BS1DCLRD);
    return true;
}

}  // namespace

bool placeParameterInFile(int s, const ParamFileForm& form, const std::function<void(int&)>& write, int& status) {
    status = 0;
    // If the first two names hold differing declarations and the third is free, k = 3 writes the
    // new file.
    for (int k = 1; k <= form.tries; ++k) {
        const std::string file = generatedFileName(includeFileName(symName(s), "_p", k, false));
        const std::string shown = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
        if (fileExists(file)) {
            bool failed = false;
            const bool read = reparseFile(file, failed);
            const bool equal = read && !failed && form.equal(s);
            // The scratch symbols must outlive form.equal, which inspects them, and be gone before
            // another name is tried or the unit goes on.
            forgetTopDownSymbols();
            if (!equal) continue;
            includeLine(shown);
            setSymBit(1, s, BS1DCLRD);
            return true;
        }
        const int savedCount = WRITER.OUTCNT;
        const bool savedCopy = OPT.LISTOUTPUT;
        if (!openSideFile(file)) return false;
        WRITER.OUTCNT = 0;
        OPT.LISTOUTPUT = false;
        startStatement();
        write(status);
        // Restored before status is tested, so that a failed write also leaves the unit's own
        // output count and listing option as they were.
        OPT.LISTOUTPUT = savedCopy;
        WRITER.OUTCNT = savedCount;
        if (status != 0) {
            discardSideFile();
            return false;
        }
        if (!closeSideFile()) return false;
        addGeneratedFile(file);
        includeLine(shown);
        setSymBit(1, s, BS1DCLRD);
        return true;
    }
    MESOUT(MSG_W, 41, form.ntries, -2);
    return false;
}

bool sameValueWord(int a, int b) {
    // A number never equals a string: 5 and -12 differ at once, while -12 and -40 are equal when
    // the strings at 12 and 40 hold the same pairs.
    if (a >= 0 || b >= 0) return a == b;
    return tokensOf(-a) == tokensOf(-b);
}

bool CMPARX(int sym, int& count, int* list, int storageClass) {
    const bool had = symBit(1, sym, BS1CMPRM), hadDim = symBit(1, sym, BS1DIMSN);
    setSymBit(1, sym, BS1CMPRM);
    // Gaining this second mark counts as news. A constant first reached from a class 2 array and
    // later from class 4 is listed again, so that its operands inherit the stronger need; a third
    // visit adds nothing.
    if (storageClass == 4 || symBit(3, sym, BS3DUMAR)) setSymBit(1, sym, BS1DIMSN);
    // A mark already there needs no second visit: values that name each
    // other are followed once.
    if (had && hadDim == symBit(1, sym, BS1DIMSN)) return true;
    if (count >= CMPARM_LIST_MAX) {
        MESOUT(MSG_F, 11, "CMPARM", -1);
        return false;
    }
    list[++count] = sym;
    return true;
}

void CMPARM() {
    Trace trace{"CMPARM"};
    // Only named constants are marked: a table without one has none to mark.
    if (!anyParameter()) return;
    static int current[CMPARM_LIST_MAX + 1], next[CMPARM_LIST_MAX + 1];
    int nc = 0;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        const int st = SYM.St[s];
        // The bounds and lengths read here seed the first wave; each bound may be a number or a
        // string.
        if (SYM.Kd[s] == KARRAY && (st == 2 || st == 4 || symBit(3, s, BS3DUMAR))) {
            const int p = declarator(s);
            for (int d = 1; p > 0 && d <= std::clamp(NDIM(p), 0, ARRAY_RANK_MAX); ++d) {
                if (!markFrom(ADTAB.PSTRT[p + d], false, nc, current, st)) return;
                if (!markFrom(ADTAB.PEND[p + d], false, nc, current, st)) return;
            }
        }
        if (st == 4 && (SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR) && !markFrom(SYM.Dlen[s], true, nc, current, 4))
            return;
    }
    // With a bound N whose value names M, N is the first wave, M the second, and the third is
    // empty. Cycles end too, since CMPARX lists a symbol only for a new mark.
    while (nc > 0) {
        int nn = 0;
        for (int k = 1; k <= nc; ++k) {
            const int p = current[k];
            // Class 4 is handed on to the operands, whatever storage class the constant itself
            // has.
            const int cls = symBit(1, p, BS1DIMSN) ? 4 : SYM.St[p];
            if (SYM.Intvl[p] < 0 && !markFrom(SYM.Intvl[p], false, nn, next, cls)) return;
        }
        std::copy(next + 1, next + 1 + nn, current + 1);
        nc = nn;
    }
}

void F90DCPRM(int& status, int file) {
    Trace trace{"F90DCPRM"};
    status = -3;
    // If symbol 5's value names symbol 8, the first sweep places 8, the second places 5 and the
    // third finds nothing. Every repeat follows at least one new declaration, so the loop ends.
    for (bool placed = true; placed;) {
        placed = false;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!isParameter(s)) continue;
            if (!OPT.COMMONMOD && (OPT.INCMOD ? SYM.File[s] != file : SYM.File[s] >= 2)) continue;
            if (symBit(1, s, BS1DCLRD)) continue;
            // These go out inline whether or not CMPARM marked them, and without the operand test
            // below.
            if (OPT.INCMOD && !OPT.COMMONMOD && symBit(1, s, BS1DCINC)) {
                F90DPARM(s, 0, status);
                if (status != 0) return;
                setSymBit(1, s, BS1DCLRD);
                continue;
            }
            if (!symBit(1, s, BS1CMPRM)) continue;
            if ((OPT.INCDECLS || OPT.KEEPINCLUDE) && symBit(1, s, BS1DCINC)) continue;
            if (!valueReady(s)) continue;
            // place answers false only with a non-zero status, so the caller receives the writer's
            // code.
            if (!place(s, status)) return;
            placed = true;
        }
    }
    // Those still held back name each other or a name never declared.
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        // The same filters as in the sweep, so that constants passed over on purpose are not
        // reported as held back.
        if (!isParameter(s) || !symBit(1, s, BS1CMPRM) || symBit(1, s, BS1DCLRD)) continue;
        if (!OPT.COMMONMOD && (OPT.INCMOD ? SYM.File[s] != file : SYM.File[s] >= 2)) continue;
        if ((OPT.INCDECLS || OPT.KEEPINCLUDE) && symBit(1, s, BS1DCINC)) continue;
        MESOUT(MSG_W, 41, "F90DCPRM-CYCLE", s);
        break;
    }
    // A held-back constant earns one warning, for the first found, and does not make the call
    // fail.
    status = 0;
}

}  // namespace zolt
