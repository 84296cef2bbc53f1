/*
 * Turns the record structures of one program unit into derived types, with XVAX2F90 as the driver.
 * Structures are converted innermost first, then the record variables are declared with the new
 * types just ahead of the XNDDCL entry. A structure with unions can yield several types, and its
 * records then get one extra variable per further type, laid over the record by EQUIVALENCE or,
 * for dummies, by a POINTER. The steps share VXS, VXM and VXL. Symbol fields changed through
 * vaxSet and entries made through vaxInsertAfter are logged in VXS, so that giveUp can take them
 * back and keep the reason.
 */
#include "modernise/vaxstruct.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/utchex.h"
#include "modernise/eqremove.h"
#include "modernise/vaxdata.h"
#include "modernise/vaxlayout.h"
#include "modernise/vaxtypes.h"
#include "modernise/vaxunion.h"
#include "parser/entitylist.h"

namespace zolt {

VaxStructWords VXS;

void resetVaxStructWords() { VXS = VaxStructWords{}; }

void vaxStructUnitStart() {
    // The option has to be put back before the reset, which wipes the saved value.
    if (VXS.declForced) OPT.F90DECLS = VXS.savedDecl;
    resetVaxStructWords();
}

namespace {

constexpr int MSG_SWITCHES = 776;
constexpr int DESCENT_MAX = 400;  // structures open while their components are converted first
constexpr const char* WHY_STRUCTURE = "record structure";
constexpr const char* WHY_ARGUMENT = "record argument";
constexpr const char* WHY_EQUIVALENCE = "record EQUIVALENCE";

bool validSym(int s) { return s >= 2 && s <= SYM_LAST; }

std::int32_t fieldValue(VaxField f, int s) {
    switch (f) {
        case VaxField::Equv: return SYM.Equv[s];
        case VaxField::Xpns: return SYM.Xpns[s];
        case VaxField::Dlen: return SYM.Dlen[s];
        case VaxField::Strcu: return SYM.Strcu[s];
        case VaxField::Orgarl: return SYM.Orgarl[s];
    }
    return 0;
}

// Writes without logging. vaxSet saves the old value first, and giveUp replays the log through
// here.
void setField(VaxField f, int s, std::int32_t v) {
    switch (f) {
        case VaxField::Equv: SYM.Equv[s] = static_cast<std::int16_t>(v); break;
        case VaxField::Xpns: SYM.Xpns[s] = v; break;
        case VaxField::Dlen: SYM.Dlen[s] = static_cast<std::int16_t>(v); break;
        case VaxField::Strcu: SYM.Strcu[s] = v; break;
        case VaxField::Orgarl: SYM.Orgarl[s] = static_cast<std::int16_t>(v); break;
    }
}

// A structure of the extension not converted yet.
bool unconverted(int s) {
    // BS1DCLRD is the working mark of a structure already handled in this pass. convertStructure
    // sets it, and the end of the pass or giveUp clears it on every structure.
    return validSym(s) && SYM.Ty[s] == TDERIV && SYM.Kd[s] == KSTRUC && symBit(3, s, BS3VAXST) &&
           !symBit(1, s, BS1DCLRD);
}

// A symbol with both a parent record and a component stands for a reference such as r%f, not for a
// record variable.
bool qualified(int s) { return SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0; }

// A record variable of the extension.
bool recordVariable(int s) {
    return validSym(s) && symBit(3, s, BS3VAXST) && SYM.Kd[s] != KSTRUC && SYM.Ty[s] == TDERIV &&
           !symBit(2, s, BS2DERID) && !qualified(s);
}

bool dummy(int s) { return SYM.St[s] == 4 || symBit(3, s, BS3DUMAR); }

// Returns 0 when the unit has no XNDDCL entry; the guard ends the walk if the chain loops.
int findEnd() {
    for (int e = 1, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XNDDCL) return e;
    return 0;
}

// The pass ends without converting: its entries and field writes undone.
void giveUp(const std::string& why) {
    for (auto it = VXS.inserted.rbegin(); it != VXS.inserted.rend(); ++it)
        if (xilSlot(*it) && XIL.OPR[*it] != XNOOP) XILDEL(*it);
    VXS.inserted.clear();
    // Newest first, so that a field written twice ends with its oldest value: if Equv went from 7
    // to 0 and then to 12, the log holds 7 and 0, and undoing writes 0, then 7.
    for (auto it = VXS.log.rbegin(); it != VXS.log.rend(); ++it) setField(it->field, it->sym, it->old);
    VXS.log.clear();
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (SYM.Kd[s] == KSTRUC) clearSymBit(1, s, BS1DCLRD);
    OPT.COPYTHRU = VXS.savedCopy;
    RUN.UNITCHG = VXS.savedChanged;
    if (VXS.declForced) OPT.F90DECLS = VXS.savedDecl;
    VXS.declForced = false;
    // The flag is shared through EQRM, so it is taken back only if this pass was the one that set
    // it.
    if (VXS.copyCleared) EQRM.cleared = false;
    VXS.copyCleared = false;
    VXS.converted = false;
    VXS.refusal = why;
}

// A unit with a converted structure is written in full.
void forceTranslation() {
    // This runs once per structure and again per extra variant. Only the first call may save
    // COPYTHRU, since later ones would save the false set below.
    if (!VXS.copyCleared && !EQRM.cleared) {
        EQRM.savedCopy = OPT.COPYTHRU;
        EQRM.cleared = true;
        VXS.copyCleared = true;
    }
    OPT.COPYTHRU = false;
    RUN.UNITCHG = true;
    // Declarations copied from the source would still hold the structures.
    if (OPT.OLDNEWMODE && !OPT.F90DECLS) {
        VXS.savedDecl = OPT.F90DECLS;
        VXS.declForced = true;
        OPT.F90DECLS = true;
    }
}

// Components that are records take the size of their structure.
void componentSizes(const std::vector<int>& comps) {
    // Orgarl of a structure holds the byte size stored by convertStructure, so the inner structure
    // has to be converted before the one that contains it.
    for (int c : comps)
        if (SYM.Ty[c] == TDERIV && SYM.Kd[c] != KSTRUC && validSym(SYM.Strcu[c]))
            vaxSet(VaxField::Orgarl, c, SYM.Orgarl[SYM.Strcu[c]]);
}

// One structure to its derived types; false when the pass must end.
bool convertStructure(int st) {
    // Lays out the whole structure, finds or makes a base type, and has XVAX2XIL write one derived
    // type per variant needed. The mark is set before anything else, so that convertStructures
    // does not pick this structure again.
    setSymBit(1, st, BS1DCLRD);
    const int components = SYM.Dlen[st];
    const std::vector<int> comps = vaxSymbolList(components);
    componentSizes(comps);
    const bool inUnion = std::any_of(comps.begin(), comps.end(), [](int c) { return SYM.Mapno[c] != 0; });
    if (SYM.Equv[st] < 1 && inUnion) {
        // Fields of a union without the union's layout.
        giveUp(WHY_STRUCTURE);
        return false;
    }
    // Every variant type places its components where the structure has
    // them and is as long as the structure.
    const VaxLayout whole = vaxStructureLayout(comps, SYM.Equv[st] >= 1 ? SYM.Equv[st] : 0);
    for (std::size_t k = 0; k < comps.size(); ++k) VXL.OFFSET[comps[k]] = whole.offsets[k];
    const int size = whole.size, align = whole.align;
    const bool variants = SYM.Equv[st] >= 1;
    if (variants) {
        if (XVAXINIT(st) != VAX_INIT_OK) {
            giveUp(WHY_STRUCTURE);
            return false;
        }
        // Until here Equv held the map sequence, which the layout and variants above have already
        // used. Further down the same field of the base receives its list of types.
        vaxSet(VaxField::Equv, st, 0);
    }
    VXL.ALIGN[st] = align;
    vaxSet(VaxField::Orgarl, st, size);
    // The base type: the structure, or the type of a nested structure's fields.
    int base = st;
    // A nested structure's symbol is itself a field of the outer one, so the type needs a symbol
    // of its own, kept in Strcu. It is copied from the field when there is none yet.
    if (symBit(2, st, BS2DERID)) {
        base = SYM.Strcu[st];
        if (!validSym(base)) {
            base = GETNID(st);
            if (!validSym(base)) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
            SYCOPY(st, base);
            setSymBit(4, base, BS4SQUEN);
            // Without the extension mark, later loops take the new type neither for a structure to
            // convert nor for a record.
            clearSymBit(3, base, BS3VAXST);
            vaxSet(VaxField::Strcu, st, base);
        } else {
            setSymBit(1, base, BS1DCLRD);
        }
        vaxSet(VaxField::Orgarl, base, size);
        VXL.ALIGN[base] = align;
    }
    std::vector<int> types{base};
    SYM.Mapno[base] = 0;
    // Its Fortran 90 name: the structure's own unless an entity has it.
    const std::string name = symName(base);
    int f90 = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    // A free name is declared and filled with a copy of the base; if an ordinary entity already
    // has it, GETNID supplies another symbol.
    if (f90 <= 0) {
        f90 = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        if (validSym(f90)) SYCOPY(base, f90);
    } else {
        f90 = GETNID(base);
    }
    if (!validSym(f90)) {
        giveUp(WHY_STRUCTURE);
        return false;
    }
    SYM.File[f90] = SYM.File[base];
    VXL.ALIGN[f90] = align;
    setSymBit(4, f90, BS4SQUEN);
    clearSymBit(3, f90, BS3VAXST);
    // This link leads from a structure to its Fortran 90 type. declareRecords skips structures
    // where it is 0, and finalWalk follows it to rename the declarations.
    vaxSet(VaxField::Xpns, base, f90);
    if (!variants) {
        if (!XVAX2XIL(base, components, 0, 0, 0, types)) {
            giveUp(WHY_STRUCTURE);
            return false;
        }
    } else {
        // A positive head marks a column that still needs a type, and it is negated once the type
        // is written. With heads 1, 0 and 2, column 1 takes the base type itself, column 2 is
        // skipped and column 3 gets a new type.
        int first = 0;
        for (int c = 1; c <= VXM.columns && first == 0; ++c)
            if (VXM.ID[c][1] > 0) first = c;
        if (first != 0) {
            if (!XVAX2XIL(base, components, first, VXM.rows, size, types)) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
            VXM.ID[first][1] = -VXM.ID[first][1];
        }
        for (int c = first + 1; first != 0 && c <= VXM.columns; ++c) {
            if (VXM.ID[c][1] <= 0) continue;
            forceTranslation();
            const int t = GETNID(validSym(SYM.Strcu[st]) ? SYM.Strcu[st] : st);
            if (!validSym(t)) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
            SYCOPY(base, t);
            // SYCOPY brings along the base's link to its Fortran 90 type. If it stayed, finalWalk
            // would turn declarations of this variant into the base type.
            SYM.Xpns[t] = 0;
            setSymBit(4, t, BS4SQUEN);
            clearSymBit(3, t, BS3VAXST);
            types.push_back(t);
            VXL.ALIGN[t] = align;
            if (!XVAX2XIL(t, components, c, VXM.rows, size, types)) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
            VXM.ID[c][1] = -VXM.ID[c][1];
        }
    }
    forceTranslation();
    // A list is stored only for two or more types, the base first; declareRecords makes one more
    // variable for each type after it.
    vaxSet(VaxField::Equv, base, types.size() >= 2 ? vaxStoreList(types) : 0);
    // The other fields of the same nested-structure statement share its type.
    if (symBit(2, st, BS2DERID)) {
        // Relies on the fields of one statement having consecutive symbols and the same component
        // list. The first symbol that differs ends the run, and the mark keeps the others from
        // being converted a second time.
        for (int s = st + 1; s <= SYM.SYMCNT; ++s) {
            if (SYM.Kd[s] != KSTRUC || SYM.Ty[s] != TDERIV || !symBit(3, s, BS3VAXST) || SYM.Dlen[s] != SYM.Dlen[st])
                break;
            vaxSet(VaxField::Strcu, s, base);
            vaxSet(VaxField::Orgarl, s, size);
            VXL.ALIGN[s] = align;
            setSymBit(1, s, BS1DCLRD);
        }
    }
    return true;
}

// The structures in dependency order; false when the pass must end.
bool convertStructures() {
    // Taken before the loop, so that types added by the conversion are not visited.
    const int last = SYM.SYMCNT;
    for (int s = 2; s <= last; ++s) {
        if (!unconverted(s)) continue;
        int open[DESCENT_MAX + 1] = {};
        int depth = 0;
        int current = s;
        // If A holds B and B holds C, A and B wait in open while C is converted, then B, then A. A
        // structure taken back from open is scanned again, so several unconverted components are
        // handled one after another.
        while (current != 0) {
            int inner = 0;
            for (int c : vaxSymbolList(SYM.Dlen[current])) {
                if (unconverted(c)) inner = c;
                else if (symBit(2, c, BS2DERID) && SYM.Ty[c] == TDERIV && unconverted(SYM.Strcu[c])) inner = SYM.Strcu[c];
                if (inner != 0) break;
            }
            // A structure that contains itself, or one reached at the depth limit, is converted as
            // it stands, which ends the descent.
            if (inner != 0 && inner != current && depth < DESCENT_MAX) {
                open[++depth] = current;
                current = inner;
                continue;
            }
            if (!convertStructure(current)) return false;
            if (RUN.ABANDON) return false;
            current = depth > 0 ? open[depth--] : 0;
        }
    }
    return true;
}

// Whole records named by the executable statements, and the procedures
// those statements name.
struct WholeUses {
    std::vector<std::pair<int, int>> records;  // (statement, record)
    std::vector<std::pair<int, int>> procs;    // (statement, procedure)
};
WholeUses WHOLE;

int noteWholeUse(int expr, int& stmt, int*) {
    // Called by UTCHEX for the expressions it walks. The expression is returned unchanged, as this
    // walk only collects.
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    // The subroutine of a CALL is named in P1 of the entry and not among the expression's tokens,
    // so it is noted separately.
    if (xilSlot(stmt) && XIL.OPR[stmt] == XCALL && validSym(XIL.P1[stmt])) WHOLE.procs.emplace_back(stmt, XIL.P1[stmt]);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        if ((t != NIDENT && t != TK_FUNCREF) || !validSym(p)) continue;
        if (recordVariable(p)) WHOLE.records.emplace_back(stmt, p);
        if (SYM.Kd[p] == KFUNC || SYM.Kd[p] == KSUB) WHOLE.procs.emplace_back(stmt, p);
    }
    return expr;
}

void findWholeUses() {
    WHOLE = WholeUses{};
    int args[UTCHEX_ARGS + 1] = {};
    int status = 0;
    // Starting behind XNDDCL keeps the declarations from counting as uses.
    if (xilSlot(XIL.NXT[VXS.nddcl])) UTCHEX(XIL.NXT[VXS.nddcl], 0, noteWholeUse, args, status);
}

// A structure whose derived type may stand in EQUIVALENCE: its fields, those
// of nested records too, all numeric or all character.
bool equivalenceable(int st) {
    int numeric = 0, character = 0;
    std::vector<int> open{st};
    while (!open.empty() && open.size() < DESCENT_MAX) {
        const int s = open.back();
        open.pop_back();
        for (int c : vaxSymbolList(SYM.Dlen[s])) {
            if (SYM.Ty[c] == TDERIV) {
                if (validSym(SYM.Strcu[c])) open.push_back(SYM.Strcu[c]);
                else return false;
            } else if (SYM.Ty[c] == TCHAR) {
                ++character;
            } else {
                ++numeric;
            }
        }
    }
    // Fields are still waiting only when the worklist reached DESCENT_MAX, and the answer is then
    // no.
    return open.empty() && (numeric == 0 || character == 0);
}

// Whether the dummy list of an ENTRY statement names r.
bool entryNames(int entry, int r) {
    if (XIL.P3[entry] < 1) return false;
    int start = 0, len = 0;
    EXPGET(XIL.P3[entry], start, len);
    for (int k = 0; k < len; ++k)
        if (EXPTAB.TOK[start + k] == NIDENT && EXPTAB.PNT[start + k] == r) return true;
    return false;
}

// An ENTRY statement among the declarations leaves no place for the
// address assignments of its dummies.
bool entryBeforeExecutable() {
    for (int e = 1, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XEXEC) return false;
        if (XIL.OPR[e] == XENTRY) return true;
    }
    return false;
}

// p = %LOC(r) after the entry `after`; 0 when it cannot be made.
int addressAssignment(int after, int p, int r) {
    const int lhs[2] = {0, NIDENT}, lp[2] = {0, p};
    // Slot 0 of the token arrays is a placeholder, as the items count from 1; the operand stands
    // before TK_LOCF.
    const int rhs[3] = {0, NIDENT, TK_LOCF}, rp[3] = {0, r, 0};
    return vaxInsertAfter(after, XASSGN, EXPADD(1, lhs, lp), EXPADD(2, rhs, rp), 0, SYM.File[r]);
}

// POINTER (p, v) among the declarations and p = %LOC(r) at the start of the
// executable part and after every ENTRY statement naming r, after the
// assignments made before; false when the entries cannot be made.
bool pointVariant(int r, int v) {
    const int p = GETNID(-TINT);
    if (!validSym(p)) return false;
    // The POINTER statement gives p its address-sized type.
    clearSymBit(2, p, BS2NDDCL);
    setSymBit(1, p, BS1NOSPC);
    SYM.File[p] = SYM.File[r];
    const int tok[6] = {0, NLPRN, NIDENT, NCOMMA, NIDENT, NRPRN}, pnt[6] = {0, 0, p, 0, v, 0};
    if (vaxInsertBefore(VXS.nddcl, XDTYPE, EXPADD(5, tok, pnt), TUNTYPED, ATTR_POINTER, SYM.File[r]) == 0) return false;
    // Built for the first dummy and reused for the later ones. Each pair holds the entry where a
    // way in starts and the last assignment placed behind it.
    if (VXS.lastAddress.empty()) {
        // Where each way into the unit starts: XEXEC, then its ENTRY statements.
        for (int e = VXS.nddcl, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
            if (XIL.OPR[e] == XEXEC || (XIL.OPR[e] == XENTRY && !VXS.lastAddress.empty()))
                VXS.lastAddress.emplace_back(e, e);
        if (VXS.lastAddress.empty()) return false;
    }
    for (std::size_t k = 0; k < VXS.lastAddress.size(); ++k) {
        auto& [start, last] = VXS.lastAddress[k];
        if (k > 0 && !entryNames(start, r)) continue;
        // The position moves on to the new assignment, so for two records the order becomes XEXEC,
        // first address, second address.
        last = addressAssignment(last, p, r);
        if (last == 0) return false;
    }
    return true;
}

// The record declarations with their variant variables; false when the
// pass must end.
bool declareRecords() {
    // The variant variables and pointers made below are not to be visited as records themselves,
    // so the limit is fixed first.
    const int last = SYM.SYMCNT;
    for (int r = 2; r <= last; ++r) {
        if (!recordVariable(r)) continue;
        const int st = SYM.Strcu[r];
        if (!validSym(st) || SYM.Xpns[st] == 0) continue;
        const std::vector<int> types = SYM.Equv[st] >= 1 ? vaxSymbolList(SYM.Equv[st]) : std::vector<int>{};
        // A record in EQUIVALENCE keeps its storage as read when its layout
        // has variants (their EQUIVALENCE would join the user's).
        if (SYM.Equv[r] != 0 && (types.size() >= 2 || !equivalenceable(st))) {
            giveUp(WHY_EQUIVALENCE);
            return false;
        }
        // An ENTRY among the declarations: no place for the address assignments.
        if (types.size() >= 2 && dummy(r) && entryBeforeExecutable()) {
            giveUp(WHY_ARGUMENT);
            return false;
        }
        const bool bounds = !symBit(1, r, BS1DIMED);
        const int decl = vaxDeclarator(r, r, bounds);
        if (decl == 0) {
            giveUp(WHY_STRUCTURE);
            return false;
        }
        // The entry names the structure for now; finalWalk puts the Fortran 90 type in its place.
        vaxInsertBefore(VXS.nddcl, XDTYPE, decl, TDERIV, st, SYM.File[r]);
        std::vector<int> vars;
        // Starts at 1 because types[0] is the base type, which the record itself has. Three types
        // therefore give two extra variables.
        for (std::size_t k = 1; k < types.size(); ++k) {
            const int v = GETNID(r);
            if (!validSym(v)) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
            SYM.Strcu[v] = types[k];
            SYM.Dlen[v] = SYM.Dlen[types[k]];
            // The new variable only overlays r, so it must not carry r's EQUIVALENCE list or its
            // dummy mark.
            SYM.Equv[v] = 0;
            SYM.File[v] = SYM.File[r];
            clearSymBit(1, v, BS1DATA);
            clearSymBit(3, v, BS3DUMAR);
            vaxInsertBefore(VXS.nddcl, XDTYPE, vaxDeclarator(r, v, bounds), TDERIV, types[k], SYM.File[r]);
            vars.push_back(v);
        }
        // A loop of its own, because each insertion lands directly ahead of XNDDCL: the record and
        // all its variants are declared before an EQUIVALENCE or POINTER statement names them.
        for (int v : vars) {
            if (dummy(r)) {
                // A dummy's variants are addressed to it through pointers.
                SYM.St[v] = 0;
                if (!pointVariant(r, v)) {
                    giveUp(WHY_STRUCTURE);
                    return false;
                }
                continue;
            }
            const int tok[6] = {0, NLPRN, NIDENT, NCOMMA, NIDENT, NRPRN}, pnt[6] = {0, 0, r, 0, v, 0};
            vaxInsertBefore(VXS.nddcl, XEQUIV, EXPADD(5, tok, pnt), 0, 0, SYM.File[r]);
        }
        // From here Equv of the record lists its variant variables. The test for a user's
        // EQUIVALENCE above had to read the old value first.
        if (!vars.empty()) vaxSet(VaxField::Equv, r, vaxStoreList(vars));
        // Initial values of the structure's components, for records that can have them.
        if (dummy(r) || SYM.Strls[r] < 1) continue;
        // The declaration writer takes DATA statements from before XNDDCL.
        const int point = VXS.nddcl;
        for (int m : vaxSymbolList(SYM.Strls[r])) {
            if (vaxInitialValue(m) == 0 || !symBit(1, SYM.Strcr[m], BS1DCLRD)) continue;
            // VAX_DATA_NONE lets the pass go on to the next component; only VAX_DATA_EXPAND ends
            // it.
            if (XVAXSTAT(m, point) == VAX_DATA_EXPAND) {
                giveUp(WHY_STRUCTURE);
                return false;
            }
        }
    }
    return true;
}

// The procedures of statements that name a record whole.
void recordCallees() {
    for (const auto& [stmt, proc] : WHOLE.procs) {
        // A procedure counts when its statement names a whole record anywhere, even if the record
        // is not its own argument: CALL S(R, F(I)) notes both S and F.
        const bool whole =
            std::any_of(WHOLE.records.begin(), WHOLE.records.end(), [s = stmt](const auto& u) { return u.first == s; });
        if (whole) VXS.callees.push_back(proc);
    }
}

// The inserted declarations name the Fortran 90 types.
void finalWalk() {
    // Covers just the entries between the one that stood before XNDDCL at the start and XNDDCL,
    // which are those this pass inserted.
    for (int e = XIL.NXT[VXS.before], guard = 0; xilSlot(e) && e != VXS.nddcl && guard <= XILT_MAX;
         e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XDTYPE && XIL.P2[e] == TDERIV && validSym(XIL.P3[e]) && SYM.Xpns[XIL.P3[e]] > 0) {
            const int st = XIL.P3[e], f90 = SYM.Xpns[st];
            // The type is copied afresh to pick up what changed in the structure since the first
            // copy. That copy also brings st's link, which is f90 itself, so f90's own value is
            // put back, and the two marks are set again.
            const std::int32_t keep = SYM.Xpns[f90];
            SYCOPY(st, f90);
            SYM.Xpns[f90] = keep;
            setSymBit(4, f90, BS4SQUEN);
            clearSymBit(3, f90, BS3VAXST);
            XIL.P3[e] = f90;
        } else if ((op == XBDERT || op == XEDERT) && validSym(XIL.P1[e]) && SYM.Xpns[XIL.P1[e]] > 0) {
            // The entries that open and close a type definition must carry the same name as the
            // declarations that use it.
            XIL.P1[e] = SYM.Xpns[XIL.P1[e]];
        }
    }
}

}  // namespace

void vaxSet(VaxField field, int sym, std::int32_t value) {
    if (!validSym(sym)) return;
    // The old value is logged before the write, and giveUp depends on that order. An invalid
    // symbol is ignored and not logged.
    VXS.log.push_back({field, sym, fieldValue(field, sym)});
    setField(field, sym, value);
}

int vaxInsertAfter(int entry, int opr, int p1, int p2, int p3, int file) {
    int n = 0;
    XILINS(entry, opr, p1, p2, p3, 0, n);
    // A result of 0 means no entry was made, and nothing is logged for giveUp to delete.
    if (n == 0) return 0;
    XIL.FLLN[n] = packWide(file, LN(n));
    VXS.inserted.push_back(n);
    return n;
}

int vaxInsertBefore(int entry, int opr, int p1, int p2, int p3, int file) {
    // Insertion works only behind an entry, so one without a valid predecessor yields 0.
    if (!xilSlot(entry) || !xilSlot(XIL.LST[entry])) return 0;
    return vaxInsertAfter(XIL.LST[entry], opr, p1, p2, p3, file);
}

std::vector<int> vaxSymbolList(int list) {
    std::vector<int> out;
    if (list < 1 || list > SFTB_MAX) return out;
    // The buffers are shared by all calls; the result is copied out, so callers may call again
    // while they go through a list.
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(list, tok, pnt, n);
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NIDENT && validSym(pnt[k])) out.push_back(pnt[k]);
    return out;
}

int vaxStoreList(const std::vector<int>& syms) {
    // 0 stands for no list, and vaxSymbolList turns it back into an empty one.
    if (syms.empty()) return 0;
    std::vector<int> tok(syms.size() + 1, NIDENT), pnt{0};
    pnt.insert(pnt.end(), syms.begin(), syms.end());
    return SFTADD(static_cast<int>(syms.size()), tok.data(), pnt.data());
}

int XVAXSIZE(int components) {
    Trace trace{"XVAXSIZE"};
    const std::vector<int> comps = vaxSymbolList(components);
    if (VXM.columns < 1) return vaxLayout(comps, 0).unionEnd;
    int largest = 0;
    // Each variant is laid out without filler and the furthest end wins: ends of 12 and 20 give
    // 20. The matrix must still be that of the structure asked about.
    for (int c = 1; c <= VXM.columns; ++c) largest = std::max(largest, vaxLayout(vaxTaken(comps, c, VXM.rows), 0).unionEnd);
    return largest;
}

void XVAX2DEL(int first, int last) {
    Trace trace{"XVAX2DEL"};
    for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard) {
        // Read before the entry may be deleted below.
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XDTYPE && XIL.P2[e] == TUNTYPED && XIL.P3[e] == 0 && XIL.P1[e] >= 1) {
            int start = 0, len = 0;
            EXPGET(XIL.P1[e], start, len);
            // The items at parenthesis level 0, without the records.
            std::vector<int> tok{0}, pnt{0};
            bool dropped = false;
            for (int k = 0; k < len;) {
                // An item runs to the next comma outside parentheses, so array bounds stay with
                // their name. With R a record, A, R(2,3), B becomes A, B.
                int j = k, depth = 0;
                for (; j < len; ++j) {
                    const int t = EXPTAB.TOK[start + j];
                    if (t == NLPRN) ++depth;
                    if (t == NRPRN) --depth;
                    if (t == NCOMMA && depth == 0) break;
                }
                const bool record = EXPTAB.TOK[start + k] == NIDENT && recordVariable(EXPTAB.PNT[start + k]);
                if (record) {
                    dropped = true;
                } else {
                    if (tok.size() > 1) {
                        tok.push_back(NCOMMA);
                        pnt.push_back(0);
                    }
                    for (int q = k; q < j; ++q) {
                        tok.push_back(EXPTAB.TOK[start + q]);
                        pnt.push_back(EXPTAB.PNT[start + q]);
                    }
                }
                k = j + 1;
            }
            if (dropped) {
                // An entry that listed nothing but records goes away as a whole.
                if (tok.size() <= 1) XILDEL(e);
                else XILMOD(e, XDTYPE, EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data()), TUNTYPED, 0, 0);
            }
        }
        if (e == last) break;
        e = next;
    }
}

std::string vaxStructRefusal() {
    // Callers get a reason whenever no conversion was completed, also when the pass never ran for
    // the unit.
    if (VXS.ran && VXS.converted) return "";
    return VXS.refusal.empty() ? WHY_STRUCTURE : VXS.refusal;
}

void XVAX2F90() {
    Trace trace{"XVAX2F90", TraceClass::Major};
    if (!OPT.VAXSTRUCT) return;
    if (!OPT.COMMONMOD && !OPT.INCMOD) {
        MESOUT(MSG_W, MSG_SWITCHES, " ", -1);
        // With the option off, later calls return at the first test and do not repeat the warning.
        OPT.VAXSTRUCT = false;
        return;
    }
    vaxStructUnitStart();
    VXS.ran = true;
    // Both values must be saved before the first structure is converted, because forceTranslation
    // overwrites them and giveUp restores them from here.
    VXS.savedCopy = OPT.COPYTHRU;
    VXS.savedChanged = RUN.UNITCHG;
    VXS.nddcl = findEnd();
    if (VXS.nddcl == 0 || !xilSlot(XIL.LST[VXS.nddcl])) {
        // Nothing has been changed yet, so the reason is enough and there is nothing to undo.
        VXS.refusal = WHY_STRUCTURE;
        return;
    }
    VXS.before = XIL.LST[VXS.nddcl];
    resetVariantMatrix();
    resetVaxLayout();
    findWholeUses();
    if (!convertStructures() || !declareRecords()) {
        // An empty reason means the steps stopped on RUN.ABANDON without undoing anything, so it
        // is done here.
        if (VXS.refusal.empty()) giveUp(WHY_STRUCTURE);
        return;
    }
    if (RUN.ABANDON) {
        giveUp(WHY_STRUCTURE);
        return;
    }
    // A different successor shows that declarations were inserted. Only then are there types to
    // rename and old declarations of the records to drop.
    if (XIL.NXT[VXS.before] != VXS.nddcl) {
        finalWalk();
        XVAX2DEL(1, VXS.before);
    }
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (SYM.Kd[s] == KSTRUC) clearSymBit(1, s, BS1DCLRD);
    recordCallees();
    VXS.converted = true;
}

bool vaxRecordCallee(int s) {
    // The list may name a procedure more than once, which does not matter as only membership is
    // asked. Before a completed conversion the answer is false.
    return VXS.converted && std::find(VXS.callees.begin(), VXS.callees.end(), s) != VXS.callees.end();
}

}  // namespace zolt
