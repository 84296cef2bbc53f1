/*
 * Decides for each COMMON block of the unit whether it is taken from a module, and prepares the
 * name list its USE line carries. F90MODCK walks the COMMON table; when a block's module and
 * description file both exist, the description is re-read into scratch symbols and F90CMPCM
 * matches the two blocks member by member. The outcome travels in only, rename and the name lists
 * of MCP. Scratch symbols last until forgetTopDownSymbols, so whatever needs them must run before
 * it. BS1MODSY marks a block that becomes a module, and its Strls word holds the list: negative
 * for ONLY, positive for renames alone, 0 for none.
 */
#include "modernise/modcheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "modernise/modconst.h"
#include "modernise/reparse.h"
#include "modernise/uselines.h"
#include "core/scope.h"
#include "writer/declbuf.h"

namespace zolt {

int unitSymbol(const std::string& name, bool create) {
    const bool gen = GDS.GENMODE;
    // The lookups run with generation mode off; the caller's setting is put back before returning,
    // whether or not a symbol was found.
    GDS.GENMODE = false;
    const int length = static_cast<int>(name.size());
    // Declaring a name already typed would make a second symbol of it.
    int s = LKUPNM(name, length, LK_ORDINARY, LK_FIND, 0);
    if (s == 0 && create) s = LKUPNM(name, length, LK_ORDINARY, LK_DECLARE, 0);
    GDS.GENMODE = gen;
    return s >= 2 && s <= SYM.SYMCNT ? s : 0;
}

namespace {

// countPos is where the table keeps the number of members and first where they begin. F90CMPCM
// starts with 0 and -1, so a block whose run was not located yields an empty list instead of a
// read at a wrong position.
std::vector<int> runMembers(int first, int countPos) {
    std::vector<int> out;
    if (first <= 0 || countPos < 0) return out;
    for (int k = 0; k < CMN.W[countPos] && first + k < CMNTAB_SIZE; ++k) out.push_back(CMN.W[first + k]);
    return out;
}

}  // namespace

bool sameShape(int u, int f) {
    if ((SYM.Kd[u] == KARRAY) != (SYM.Kd[f] == KARRAY)) return false;
    if (SYM.Kd[u] != KARRAY) return true;
    // Bounds are compared as stored words, not as sizes: A(10) and A(0:9) both hold ten elements
    // but differ in their lower bound, so they do not match.
    const int p = declarator(u), q = declarator(f);
    if (p == q) return true;
    if (p == 0 || q == 0 || NDIM(p) != NDIM(q)) return false;
    for (int d = 1; d <= std::clamp(NDIM(p), 0, ARRAY_RANK_MAX); ++d)
        if (ADTAB.PDIM[p + d] != ADTAB.PDIM[q + d] || ADTAB.PSTRT[p + d] != ADTAB.PSTRT[q + d] ||
            ADTAB.PEND[p + d] != ADTAB.PEND[q + d])
            return false;
    return true;
}

namespace {

// Only u's type is looked at, because F90CMPCM asks this after finding both types equal. Lengths
// are compared as text, and other types than character have none to compare.
bool sameLength(int u, int f) {
    const int t = SYM.Ty[u];
    if (t != TCHAR && t != TNCHAR) return true;
    return lengthWordText(SYM.Dlen[u]) == lengthWordText(SYM.Dlen[f]);
}

// The USE list of block b as a token string in SFTB (0 when empty).
int storeList() {
    if (MCP.ONLYCNT == 0) return 0;
    return SFTADD(MCP.ONLYCNT, MCP.ONLYTOK, MCP.ONLYPNT);
}

// Puts a comma before every name but the first. It must not be used for the name after a rename
// arrow, which would then be preceded by a comma.
bool item(int s) {
    if (MCP.ONLYCNT > 0 && !addOnlyToken(NCOMMA, 0)) return false;
    return addOnlyToken(NIDENT, s);
}

// The messages of a block of the run's modules met in an EQUIVALENCE or
// in BLOCK DATA, at the block's declaration line.
void moduleBlockMessages(const int* members, int n, int b) {
    bool equivalenced = false;
    for (int j = 0; j < n; ++j) equivalenced = equivalenced || SYM.Equv[members[j]] > 0;
    const int line = XIL.CURLIN;
    // Messages take their line from XIL.CURLIN, so it points at the block's declaration while they
    // are given and is then restored.
    XIL.CURLIN = SYM.Dline[b];
    if (equivalenced) MESOUT(MSG_T, 797, " ", b);
    if (SYM.Kd[PSCOPE.CURUNIT] == KBLOCKDATA) MESOUT(MSG_T, 798, " ", b);
    XIL.CURLIN = line;
}

}  // namespace

// A record of the extension: the module of its block could not name the
// structure or the derived type made of it.
bool keptRecord(int s) {
    return symBit(3, s, BS3VAXST) && SYM.Ty[s] == TDERIV && SYM.Kd[s] != KSTRUC && !symBit(2, s, BS2DERID);
}

bool keptCommon(const int* members, int n, int b) {
    bool kept = false;
    for (int j = 0; j < n && !kept; ++j) {
        const int s = members[j];
        kept = s >= 2 && s <= SYM_LAST && (symBit(1, s, BS1DATA) || SYM.Equv[s] != 0 || keptRecord(s));
    }
    // Messages are given here only for a block that stays COMMON; for one that becomes a module
    // F90MODCK gives them at its end, so no block gets them twice.
    if (kept) moduleBlockMessages(members, n, b);
    return kept;
}

bool unitUses(int s) { return s >= 2 && s <= SYM_LAST; }

bool readUnitName(int s) { return SYM.Kd[s] == KPROG || SYM.Kd[s] == KUNITNAME; }

// Every early return leaves status at -1, so the module counts as usable only when all members
// have passed. Names added to the USE lists before a refusal stay there; F90MODCK clears the lists
// for the next block.
void F90CMPCM(int k, int, int& status, bool& only, bool& rename) {
    Trace trace{"F90CMPCM"};
    status = -1;
    only = rename = false;
    MCP.UNLCNT = 0;
    if (lowestTopDown() >= SYM_MAX) return;
    int c = 0;
    for (int s = SYM_LAST; s >= lowestTopDown() && c == 0; --s)
        if (SYM.Kd[s] == KCOMMN || symBit(1, s, BS1COMNM)) c = s;
    // A file that names no block describes nothing the unit can use.
    if (c == 0) return;
    // The blank block has an internal name in the description's symbols and is looked up in the
    // unit as "//".
    std::string name = symName(c);
    if (name == "/B_LANK/") name = "//";
    const int b = CMN.W[k];
    if (unitSymbol(name, false) != b) return;
    int first = 0, countPos = -1;
    GETCMN(c, first, countPos);
    const std::vector<int> file = runMembers(first, countPos);
    const int n = CMN.W[k + 1];
    // The unit's block may be a leading part of the file's block. With 3 members here and 5 in the
    // file the match goes on with only set; with 2 in the file the module is refused.
    if (static_cast<int>(file.size()) < n) return;
    if (static_cast<int>(file.size()) > n) only = true;
    for (int j = 0; j < n; ++j) {
        const int u = CMN.W[k + 2 + j], f = file[static_cast<std::size_t>(j)];
        if (u < 2 || u > SYM_LAST || f < 2 || f > SYM_LAST) return;
        const bool used = unitUses(u) || SYM.Equv[u] > 0;
        // Storage is matched by position, and unitUses holds for each symbol in range, so a type
        // difference, such as REAL against DOUBLE PRECISION, refuses the module.
        if (SYM.Ty[u] != SYM.Ty[f]) {
            if (used) return;
            const bool wide = SYM.Ty[f] == TDBLPR || SYM.Ty[f] == TCMPLX;
            if (wide && SYM.Ty[u] != TDBLPR && SYM.Ty[u] != TCMPLX) return;
        } else if (!sameLength(u, f)) {
            return;
        }
        if (!sameShape(u, f)) return;
        const std::string fname = symName(f), uname = symName(u);
        if (fname == uname) {
            if (used && !addUseName(fname, "")) return;
        } else if (!used) {
            if (unitSymbol(fname, false) != 0) only = true;
            else if (!addUseName(fname, "")) return;
        } else {
            // Same place, other name: if the file has X where the unit has Y, the pair (X, Y) is
            // kept and later becomes "Y => X". Should the unit also have an X of its own, only is
            // set so that the module's X does not come in beside it.
            rename = true;
            if (!addUseName(fname, uname)) return;
            if (unitSymbol(fname, false) != 0) only = true;
        }
        // The mark means matched: the loop below and the one in F90MODCK pass over marked symbols
        // when looking for names the unit did not ask for.
        setSymBit(1, f, BS1SCRTH);
    }
    setSymBit(1, c, BS1SCRTH);
    // Anything else the description declares would enter the unit with a plain USE, so a single
    // declared symbol left unmarked calls for ONLY.
    for (int s = SYM_LAST; s >= lowestTopDown() && !only; --s)
        if (symBit(1, s, BS1DCLRD) && !symBit(1, s, BS1SCRTH)) only = true;
    status = 4;
}

void F90MODCK() {
    Trace trace{"F90MODCK", TraceClass::Major};
    // A run is the block's symbol, the number of members and the members themselves. One at 1 with
    // 3 members fills words 1 to 5, and the next begins at 6. r moves on before the checks, so
    // each continue goes to the next block.
    for (int r = 1; r >= 1 && r + 1 < cmnNext() && r + 1 < CMNTAB_SIZE;) {
        const int n = CMN.W[r + 1];
        if (n < 0 || r + 1 + n >= CMNTAB_SIZE) break;
        const int b = CMN.W[r];
        const int here = r;
        r += 2 + n;
        if (b < 2 || b > SYM.SYMCNT) continue;
        // Under INCMOD a block from a file numbered above 1 is marked at once, with no comparison
        // and no name list made here.
        if (OPT.INCMOD && SYM.File[b] > 1) {
            setSymBit(1, b, BS1MODSY);
            continue;
        }
        bool only = OPT.USEONLY, rename = false;
        MCP.UNLCNT = 0;
        if (symName(b).empty()) break;
        const int bare = unitSymbol(bareBlockName(b), false);
        if (bare != 0 && SYM.Globl[bare] == 0 && SYM.St[bare] == 1 && SYM.Equv[bare] == 0) SYM.St[bare] = 0;
        if (SYM.Kd[b] != KCOMMN) continue;
        // A member given DATA values or equivalenced here cannot be taken
        // from a module: the block stays a COMMON block in this unit.
        if (keptCommon(&CMN.W[here + 2], n, b)) continue;
        const std::string module = commonModuleName(b);
        const std::string desc = generatedFileName(module + ".tmp");
        const std::string file = generatedFileName(module + (OPT.FREEOUT ? ".f90" : ".f"));
        // A file this run made for something else is no module: the block
        // stays a COMMON block.
        if (!takeGeneratedFile(file) || !takeGeneratedFile(desc)) continue;
        const bool hasDesc = fileExists(desc), hasFile = fileExists(file);
        // Description and module belong together: both present means compare, both absent means a
        // new module, and one alone gives a warning and leaves the block COMMON.
        if (hasDesc != hasFile) {
            MESOUT(MSG_W, 488, module, -2);
            continue;
        }
        bool reuse = false;
        if (hasDesc) {
            // The re-read adds the description's own runs to the COMMON table. Its end is put back
            // after the comparison has used them; otherwise this loop would walk on into them.
            const int mark = cmnNext();
            bool failed = false;
            if (!reparseFile(desc, failed)) continue;
            int status = -1;
            if (!failed) F90CMPCM(here, TOPDOWN_BOUND, status, only, rename);
            CMN.W[0] = mark;
            if (status != 4) {
                forgetTopDownSymbols();
                MESOUT(MSG_W, 488, " ", b);
                continue;
            }
            setSymBit(1, b, BS1DCLRD);
            addGeneratedFile(file);
            reuse = true;
        }
        const int* members = &CMN.W[here + 2];
        int count = 0;
        // Collects the constants that the members' bounds name and marks them declared. If two
        // blocks are dimensioned by N, the first marks it; the second finds the mark, which turns
        // only on, and leaves N out of its list.
        F90CPARM(count, only, members, n, 0, 1);
        // Looks for names that a plain USE would bring in against the unit's own. A constant N in
        // the file is harmless when the unit has no N or has collected it as a constant, but a
        // variable N in the unit forces ONLY.
        if (reuse && !only) {
            for (int s = SYM_LAST; s >= lowestTopDown() && lowestTopDown() < SYM_MAX && !only; --s) {
                if (symBit(1, s, BS1SCRTH) || symBit(1, s, BS1DCLRD) || readUnitName(s)) continue;
                if (SYM.Kd[s] != KCPARM) {
                    only = true;
                    break;
                }
                const int namesake = unitSymbol(symName(s), false);
                bool collected = false;
                for (int j = 1; j <= count; ++j) collected = collected || MCP.LIST[j] == namesake;
                if (namesake != 0 && !(SYM.Kd[namesake] == KCPARM && collected)) only = true;
            }
        }
        forgetTopDownSymbols();
        MCP.ONLYCNT = 0;
        SYM.Strls[b] = 0;
        // A new module's ONLY list starts with the members. It is stored here only when no
        // constants follow; otherwise the loop below extends the same list and stores it once.
        if (only && !reuse) {
            for (int j = 0; j < n; ++j)
                if (unitUses(members[j])) item(members[j]);
            if (MCP.UNLCNT == 0) SYM.Strls[b] = static_cast<std::int16_t>(-storeList());
        }
        if ((rename || only) && MCP.UNLCNT > 0) {
            for (int i = 1; i <= MCP.UNLCNT; ++i) {
                const std::string& n1 = MCP.UNLMOD[i];
                const std::string& n2 = MCP.UNLUSE[i];
                const int known = n1.empty() ? 0 : unitSymbol(n1, false);
                if (known != 0 && !unitUses(known) && !OPT.F90STYLE) continue;
                if (rename && !n2.empty()) {
                    const int local = unitSymbol(n2, true);
                    if (local != 0) setSymBit(1, local, BS1NOLOCAL);
                    item(local);
                    addOnlyToken(NPOINT, 0);
                }
                // Without ONLY just the renamed pairs are written, since a plain USE brings the
                // other names anyway. For the pairs (A, "") and (X, Y) the list is "A, Y => X"
                // with only, and "Y => X" without.
                if (!n1.empty() && (!n2.empty() || only)) {
                    const int existing = unitSymbol(n1, false);
                    const int s = unitSymbol(n1, true);
                    if (existing == 0 && s != 0) SYM.St[s] = 2;
                    if (MCP.ONLYCNT > 0 && MCP.ONLYTOK[MCP.ONLYCNT] == NPOINT) addOnlyToken(NIDENT, s);
                    else item(s);
                }
            }
            const int list = storeList();
            SYM.Strls[b] = static_cast<std::int16_t>(only ? -list : list);
        }
        setSymBit(1, b, BS1MODSY);
        // An ONLY list that came out empty leaves Strls at 0, which reads the same as no list, so
        // a separate mark on the block tells the two apart.
        if (only && SYM.Strls[b] == 0) setSymBit(5, b, BS5DELCM);
        moduleBlockMessages(members, n, b);
    }
}

}  // namespace zolt
