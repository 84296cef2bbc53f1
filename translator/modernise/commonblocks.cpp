/*
 * Writes the declarations of a unit's COMMON blocks, either inline or into include files that
 * units can share. F90DCCOM walks the COMMON table and hands each block to placeInFile or writes
 * it inline. placeBlockInFile goes through the candidate names: a free name gets a new file, while
 * an existing file is read back into the COMMON table and the top-down end of the symbol table,
 * where CMPCMN compares it with the unit's block. What was read back is dropped after each
 * comparison, so CMPCMN must run before that and must copy whatever the unit still needs.
 */
#include "modernise/commonblocks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/tokens.h"
#include "modernise/constdecl.h"
#include "modernise/entitydecl.h"
#include "core/gendecl.h"
#include "modernise/modcheck.h"
#include "modernise/reparse.h"
#include "modernise/uselines.h"
#include "writer/declbuf.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// The block's declarations: its name as a comment, the COMMON statement
// and one type statement per type code.
void commentLine(int b) { putOutputLine(std::string(1, OPT.FREEOUT ? '!' : 'C') + "...  /" + bareBlockName(b) + "/"); }

// The COMMON statement alone fixes the storage order; the type statements are grouped by type. For
// members X, I, Y, with X and Y of one type, it names X, I, Y and is followed by one statement for
// X, Y and another for I.
void declarations(int b, const int* members, int n) {
    const std::string slashed = "/" + bareBlockName(b) + "/";
    tdyToken(keywordCase("COMMON ") + slashed + " ");
    for (int k = 0; k < n; ++k) {
        if (k > 0) tdyToken(", ");
        // A record has its bounds in its own declaration unless the COMMON
        // statement gave them.
        const int m = members[k];
        const bool record = m >= 2 && m <= SYM_LAST && SYM.Ty[m] == TDERIV && symBit(3, m, BS3VAXST) &&
                            !symBit(1, m, BS1DIMED);
        F90DCENT(m, record ? 1 : 2);
    }
    TDYPUT(0, 0, 0, 0);
    // Derived types have code 21 and so get no type statement here.
    for (int t = 1; t <= 20; ++t) {
        bool any = false;
        for (int k = 0; k < n; ++k) {
            const int m = members[k];
            if (m < 2 || m > SYM_LAST || SYM.Ty[m] != t) continue;
            tdyToken(any ? ", " : typePart(t, 0) + " :: ");
            F90DCENT(m, 1);
            F90DCINT(m);
            any = true;
        }
        if (any) TDYPUT(0, 0, 0, 0);
    }
}

// The declarations of a block, written by writeFile, go to a new include
// file; false when it could not be written.
bool newFile(const std::string& name, const std::function<void()>& writeFile) {
    // The side file counts its lines from 0. The unit's own count is put back before the close is
    // checked, so a failed close leaves it right as well.
    const int savedCount = WRITER.OUTCNT;
    if (!openSideFile(name)) return false;
    WRITER.OUTCNT = 0;
    writeFile();
    WRITER.OUTCNT = savedCount;
    if (!closeSideFile()) return false;
    // Only a file that was closed successfully is listed as generated.
    addGeneratedFile(name);
    return true;
}

// The INCLUDE line gets the last path component: "out/blk_c.1.inc" is shown as "blk_c.1.inc".
std::string shownName(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    return file.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

// Names are tried in order and the first free one ends the search, so files behind a gap in the
// numbering are not looked at. A false result leaves the declarations to the caller.
bool placeBlockInFile(int r, const BlockFileForm& form, const std::function<void()>& writeFile, int& status) {
    const std::string bare = bareBlockName(CMN.W[r]);
    for (int k = 1; k <= form.tries; ++k) {
        const std::string file = generatedFileName(includeFileName(bare, "_c", k, form.numberFirst));
        if (!fileExists(file)) {
            if (!newFile(file, writeFile)) return false;
            includeLine(shownName(file));
            return true;
        }
        // Remembers the end of the COMMON table, so that the run added by reading the file back
        // can be cut off again.
        const int mark = cmnNext();
        bool failed = false;
        const bool read = reparseFile(file, failed);
        // status is set only here. After an unsuccessful read it still holds an older result,
        // which is why read and failed are tested before it below.
        if (read && !failed) CMPCMN(r, TOPDOWN_BOUND, status, 0);
        CMN.W[0] = mark;
        forgetTopDownSymbols();
        if (read && failed && form.inlineOnFailedRead) return false;
        if (!read || failed || status != 4) continue;
        includeLine(shownName(file));
        return true;
    }
    // Reached when each candidate name exists but none could be reused.
    MESOUT(MSG_W, 41, "DCRCOM-NTRIES", -2);
    return false;
}

namespace {

// Full mode: a banner, the comment line and the declarations in fixed form.
bool placeInFile(int r, int b, const int* members, int n, int& status) {
    const BlockFileForm form{CMNINC_TRIES, true, OPT.COMMONMOD};
    return placeBlockInFile(r, form, [&] {
        putOutputLine(createdBanner(OPT.FREEOUT ? '!' : 'C'));
        commentLine(b);
        // Lives until the lambda returns, so it covers the declarations but not the banner and
        // comment lines above.
        FixedLayout fixed;
        startStatement();
        declarations(b, members, n);
    }, status);
}

}  // namespace

// "BLK" with "_c", try 1 and numberFirst gives "blk_c.1.inc"; "PI" with "_p" gives "pi_p.inc"
// without numberFirst and "pi_p.2.inc" on try 2.
std::string includeFileName(const std::string& name, const char* suffix, int k, bool numberFirst) {
    std::string s = name;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    s += suffix;
    if (numberFirst || k > 1) s += "." + std::to_string(k);
    return s + ".inc";
}

void includeLine(const std::string& name) {
    tdyToken(keywordCase("INCLUDE '") + name + "'");
    TDYPUT(0, 0, 0, 0);
}

// status starts at -1 and each early return leaves it there; 4 is set only after all tests have
// passed. Members are compared in pairs, then the surplus on either side, then the file's other
// names. BS1SCRTH marks the file's members already accepted, so that the last scan passes over
// them.
void CMPCMN(int k, int, int& status, int) {
    Trace trace{"CMPCMN"};
    status = -1;
    if (lowestTopDown() >= SYM_MAX) return;
    int c = 0;
    for (int s = SYM_LAST; s >= lowestTopDown() && c == 0; --s)
        if (SYM.Kd[s] == KCOMMN || symBit(1, s, BS1COMNM)) c = s;
    if (c == 0) return;
    std::string name = symName(c);
    if (name.size() > 17) name.resize(17);
    // Blank COMMON is looked up in the unit under the name "//".
    if (name == "/B_LANK/") name = "//";
    const int b = CMN.W[k];
    if (unitSymbol(name, false) != b || SYM.St[b] != SYM.St[c]) return;
    int first = 0, countPos = -1;
    GETCMN(c, first, countPos);
    if (first <= 0) return;
    const int nf = CMN.W[countPos], nu = CMN.W[k + 1];
    bool renamed = false;
    for (int j = 0; j < std::min(nf, nu); ++j) {
        const int u = CMN.W[k + 2 + j], f = CMN.W[first + j];
        if (u < 2 || u > SYM_LAST || f < 2 || f > SYM_LAST) return;
        // A type may differ only where the unit does not use the member, and not where the file
        // has double precision or complex and the unit has neither. An unused INTEGER against REAL
        // passes, against DOUBLE PRECISION it fails.
        if (SYM.Ty[u] != SYM.Ty[f]) {
            if (unitUses(u)) return;
            const bool wide = SYM.Ty[f] == TDBLPR || SYM.Ty[f] == TCMPLX;
            if (wide && SYM.Ty[u] != TDBLPR && SYM.Ty[u] != TCMPLX) return;
        } else if ((SYM.Ty[u] == TCHAR || SYM.Ty[u] == TNCHAR) &&
                   lengthWordText(SYM.Dlen[u]) != lengthWordText(SYM.Dlen[f])) {
            return;
        }
        if (SYM.Kd[u] != SYM.Kd[f] || !sameShape(u, f)) return;
        if (symName(u) != symName(f)) {
            // The INCLUDE line brings in the file's name instead of the unit's. That works only if
            // the unit neither uses nor equivalences its own member and has no other symbol of the
            // file's name.
            if (unitUses(u) || SYM.Equv[u] > 0 || unitSymbol(symName(f), false) != 0) return;
            renamed = true;
        }
        setSymBit(1, f, BS1SCRTH);
    }
    // Surplus members of the file become names in the unit, so none may already be known there.
    for (int j = nu; j < nf; ++j) {
        const int f = CMN.W[first + j];
        if (unitSymbol(symName(f), false) != 0) return;
        setSymBit(1, f, BS1SCRTH);
    }
    // Members missing from the file would go undeclared, so the unit must not use them.
    for (int j = nf; j < nu; ++j) {
        const int u = CMN.W[k + 2 + j];
        if (symBit(1, u, BS1DIMSN) || unitUses(u)) return;
    }
    // Whatever else the file declares must be a named constant, and not one the unit has as a
    // global parameter, which would be declared twice.
    for (int s = SYM_LAST - 1; s >= lowestTopDown(); --s) {
        if (s == c || symBit(1, s, BS1SCRTH) || symBit(1, s, BS1COMNM) || readUnitName(s)) continue;
        if (SYM.Kd[s] != KCPARM) return;
        const int namesake = unitSymbol(symName(s), false);
        if (namesake != 0 && symBit(1, namesake, BS1CMPRM)) return;
    }
    status = 4;
    if (!renamed) return;
    // The caller forgets the read-back symbols next, so names new to the unit are entered in its
    // own table with their attributes.
    for (int s = SYM_LAST; s >= lowestTopDown(); --s) {
        const std::string n = symName(s);
        if (n.empty() || unitSymbol(n, false) != 0) continue;
        const int t = LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_DECLARE, 0);
        if (t < 2 || t > SYM.SYMCNT) continue;
        SYM.Ty[t] = SYM.Ty[s];
        SYM.St[t] = SYM.St[s];
        SYM.Ptkd[t] = SYM.Ptkd[s];
        SYM.Kd[t] = SYM.Kd[s];
        SYM.Equv[t] = SYM.Equv[s];
        SYM.Dlen[t] = SYM.Dlen[s];
        SYM.Args[t] = SYM.Args[s];
        SYM.Bits1[t] = SYM.Bits1[s];
        SYM.Bits2[t] = SYM.Bits2[s];
        SYM.Bits3[t] = SYM.Bits3[s];
    }
}

// A run in the table is the block's symbol, the member count n and then n members. A run at 1 with
// three members fills 1 to 5, and the next starts at 6. A negative count or one reaching past the
// table ends the walk.
void F90DCCOM(int& status, int file) {
    Trace trace{"F90DCCOM"};
    status = -3;
    for (int r = 1; r >= 1 && r + 1 < cmnNext() && r + 1 < CMNTAB_SIZE;) {
        const int n = CMN.W[r + 1];
        if (n < 0 || r + 1 + n >= CMNTAB_SIZE) break;
        const int b = CMN.W[r];
        const int here = r;
        // Advances before the tests below, so that each continue moves on to the next run; here
        // keeps the start of this one.
        r += 2 + n;
        if (b < 2 || b > SYM.SYMCNT || symBit(1, b, BS1MODSY)) continue;
        const int bare = unitSymbol(bareBlockName(b), false);
        // An ordinary symbol with the block's bare name and nothing else tied to it goes to
        // storage class 0, which the declaration part counts as not stored.
        if (bare != 0 && SYM.Globl[bare] == 0 && SYM.St[bare] == 1 && SYM.Equv[bare] == 0) SYM.St[bare] = 0;
        if (SYM.Kd[b] != KCOMMN) continue;
        if ((OPT.INCDECLS || OPT.KEEPINCLUDE) && symBit(1, b, BS1DCINC)) continue;
        if (OPT.INCMOD && !OPT.COMMONMOD && SYM.File[b] != file) continue;
        const int* members = &CMN.W[here + 2];
        // When no file could be used, control falls through and the block is declared inline.
        if (OPT.INCDECLS && placeInFile(here, b, members, n, status)) continue;
        // Inline, in the output's own form.
        commentLine(b);
        declarations(b, members, n);
    }
}

}  // namespace zolt
