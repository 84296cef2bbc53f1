/*
 * Processes the statements that open and close nested STRUCTURE definitions. ESTRUC raises
 * LEXC.VSTRUC, tokenises the statement, notes its name and fields in STRL and appends a marker to
 * the struct map in PRS. EENDST closes the level that LEXC.VSTRUC names: it appends the end
 * marker, turns the level's members into an SFTB list for the structure and its fields, and steps
 * back one level. All levels share the member list and the map, and STRL holds where each level's
 * part starts. Opening an outermost structure empties both.
 */
#include "parser/structure.h"

#include <algorithm>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/arraydecl.h"
#include "parser/dclpsr.h"
#include "source/lexctx.h"
#include "parser/parse.h"
#include "parser/records.h"
#include "parser/stmtchars.h"

namespace zolt {

StructureLevels STRL;

void resetStructureLevels() {
    // FIELD is read only up to NFIELD.
    for (int* words : {STRL.SYMB, STRL.START, STRL.SMSTART, STRL.NFIELD}) std::fill(words, words + STRUCT_LEVELS, 0);
    // A definition left open ends with its unit.
    LEXC.VSTRUC = VSTRUC_NONE;
    for (bool& open : LEXC.VFLIST) open = false;
}

namespace {

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// Positions outside 1..MT read as NEOL, so the parsing code can look ahead freely and its loops
// end there.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

void structureSettings(int s) {
    SYM.Kd[s] = KSTRUC;
    SYM.Ty[s] = TDERIV;
    setSymBit(1, s, BS1NOSPC);
    setSymBit(2, s, BS2TYPED);
    setSymBit(3, s, BS3VAXST);
}

// Entries count from 1. False means that the map is full and nothing was added; ESTRUC and EENDST
// then stop at once.
bool pushMarker(int code, int value) {
    if (PRS.SMCNT >= STRMAP_MAX) {
        MESOUT(MSG_F, 360, "struct map", -2);
        return false;
    }
    ++PRS.SMCNT;
    PRS.SMCODE[PRS.SMCNT] = code;
    PRS.SMNUM[PRS.SMCNT] = value;
    markParserLists();
    return true;
}

void setOpen(int level, bool open) {
    if (level >= 0 && level < VLEVEL_MAX) LEXC.VFLIST[level] = open;
}

// The fields of a nested STRUCTURE statement from token k.
void fields(int level, int k, int structure) {
    if (tkn(k) != NIDENT) {
        MESOUT(MSG_S, 295, " ", 0);
        return;
    }
    while (tkn(k) != NEOL) {
        if (tkn(k) == NCOMMA) {
            ++k;
            continue;
        }
        const int f = tkp(k);
        if (tkn(k) != NIDENT || !validSym(f)) {
            MESOUT(MSG_S, 295, " ", 0);
            return;
        }
        structureSettings(f);
        setSymBit(2, f, BS2DERID);
        SYM.Strcu[f] = structure;
        SYM.Mapno[f] = unionMapNumber();
        if (STRL.NFIELD[level] >= STRUCT_FIELDS || !addMember(MEMBER_TYPED, f)) {
            MESOUT(MSG_F, 11, "ESTRUC", -1);
            return;
        }
        STRL.FIELD[level][++STRL.NFIELD[level]] = f;
        // A nested structure without a name has no symbol of its own, so its first field stands in
        // for it when EENDST attaches the member list.
        if (structure == 0 && STRL.NFIELD[level] == 1) STRL.SYMB[level] = f;
        ++k;
        if (tkn(k) == NLPRN) {
            // EARDCL's result is used as the number of tokens the bounds take up; less than 1 ends
            // the field list.
            const int used = EARDCL(f, k);
            if (used < 1) return;
            k += used;
        }
    }
}

// The SFTB list of the member symbols from..to of the member list.
int memberList(int from, int to) {
    static int tok[MEMBER_MAX + 1], pnt[MEMBER_MAX + 1];
    int n = 0;
    for (int i = from; i <= to; ++i) {
        ++n;
        tok[n] = 1;
        pnt[n] = MEMB.SYMB[i];
    }
    // An empty range gives 0 and makes no SFTB entry.
    return n >= 1 ? SFTADD(n, tok, pnt) : 0;
}

// The struct-map entries from..to as an SFTB string.
int markerList(int from, int to) {
    static int tok[STRMAP_MAX + 1], pnt[STRMAP_MAX + 1];
    int n = 0;
    for (int i = std::max(from, 1); i <= std::min(to, STRMAP_MAX); ++i) {
        ++n;
        tok[n] = PRS.SMCODE[i];
        pnt[n] = PRS.SMNUM[i];
    }
    return n >= 1 ? SFTADD(n, tok, pnt) : 0;
}

// The marker layout of the level whose STRUCTURE marker is entry first: the
// markers from there (the whole map for the outermost level) when a UNION
// stands directly in it, else 0.
int unionLayout(int first, bool outermost) {
    // Entry first is the level's own STRUCTURE marker and raises the depth to 1. A UNION inside a
    // nested structure is met at depth 2 or more and does not count for this level.
    int depth = 0;
    for (int i = std::max(first, 1); i <= std::min(PRS.SMCNT, STRMAP_MAX); ++i) {
        if (PRS.SMCODE[i] == SM_STRUCT) ++depth;
        // The level ends with its own END STRUCTURE, not a nested one's.
        if (PRS.SMCODE[i] == SM_ENDSTRUCT && --depth == 0) break;
        if (PRS.SMCODE[i] == SM_UNION && depth == 1) return markerList(outermost ? 1 : first, PRS.SMCNT);
    }
    return 0;
}

}  // namespace

// UNCUR 2 with MAPCNT 3 gives 2003, so fields of different maps carry different numbers; 0 means
// outside every UNION.
int unionMapNumber() { return PRS.UNDEPTH >= 1 ? PRS.UNCUR * 1000 + PRS.MAPCNT : 0; }

void ESTRUC() {
    Trace trace{"ESTRUC"};
    const int level = LEXC.VSTRUC + 1;
    if (level >= STRUCT_LEVELS || level >= VLEVEL_MAX) {
        MESOUT(MSG_F, 11, "ESTRUC", -1);
        return;
    }
    STRL.NFIELD[level] = 0;
    STRL.SYMB[level] = 0;
    // Position 10 is the first behind the nine letters of STRUCTURE. While the lexer runs, the
    // level counts as open only if it is nested and no "/" stands there; afterwards it is open in
    // either case.
    setOpen(level, level > 0 && stmtChar(10) != '/');
    LEXC.VSTRUC = level;
    RUN.GIVEUP = false;
    LXANLZ(10);
    setOpen(level, true);
    const int id = TKT.MT > 1 ? EXPADD(TKT.MT - 1, TKT.TKN, TKT.TKP) : 0;
    // The entry is added before the syntax is checked, so a statement rejected below still has its
    // XBSTRC entry.
    XILADD(XBSTRC, id, 0, 0);
    PRCOM();
    if (RUN.GIVEUP) return;
    const bool named = tkn(1) == NDIVID && tkn(2) == NIDENT && tkn(3) == NDIVID;
    // The outermost level must be /name/ alone. A nested one needs fields, with or without /name/
    // before them, so a nested /name/ alone is rejected.
    const bool good = level == 0 ? named && tkn(4) == NEOL : tkn(1) == NIDENT || (named && tkn(4) != NEOL);
    if (!good) {
        MESOUT(MSG_S, 294, " ", 0);
        return;
    }
    const int structure = named ? tkp(2) : 0;
    if (validSym(structure)) {
        structureSettings(structure);
        STRL.SYMB[level] = structure;
        if (level > 0) SYM.Mapno[structure] = unionMapNumber();
    }
    // Taken before the level's own marker is pushed, so that marker is entry SMSTART + 1, where
    // EENDST starts its search for a UNION.
    STRL.SMSTART[level] = PRS.SMCNT;
    if (level == 0) {
        resetMemberList();
        PRS.SMCNT = 0;
        STRL.SMSTART[0] = 0;
        PRS.UNDEPTH = PRS.UNCOUNT = PRS.UNCUR = PRS.MAPCNT = 0;
    }
    if (!pushMarker(SM_STRUCT, level)) return;
    if (level > 0) {
        fields(level, named ? 4 : 1, structure);
        // Its members follow its fields: the enclosing list keeps the fields.
        STRL.START[level] = MEMB.count + 1;
    }
}

void EENDST() {
    Trace trace{"EENDST"};
    XILADD(XESTRC, 0, 0, 0);
    PRCOM();
    const int level = LEXC.VSTRUC;
    if (level < 0 || level >= STRUCT_LEVELS) {
        MESOUT(MSG_S, 294, " ", 0);
        return;
    }
    // The end marker must be in the map before the layout is built, since the count and the stored
    // layout below include it.
    if (!pushMarker(SM_ENDSTRUCT, level)) return;
    // END STRUCTURE has twelve letters, so any character at position 13 is surplus text.
    if (stmtChar(13) != '\0') {
        MESOUT(MSG_S, 289, " ", 0);
        return;
    }
    const int s = STRL.SYMB[level];
    // START is set for nested levels only; the outermost list starts at 1 because ESTRUC emptied
    // it.
    const int from = level == 0 ? 1 : STRL.START[level];
    const int list = memberList(from, MEMB.count);
    // Two markers are just the level's own pair, so only a larger difference can hide a UNION.
    const int layout = PRS.SMCNT - STRL.SMSTART[level] > 2 ? unionLayout(STRL.SMSTART[level] + 1, level == 0) : 0;
    if (validSym(s)) {
        SYM.Dlen[s] = static_cast<std::int16_t>(list);
        if (layout > 0) SYM.Equv[s] = static_cast<std::int16_t>(layout);
    }
    // Fields outside every UNION of their own structure carry 0.
    for (int i = from; i <= MEMB.count; ++i)
        if (validSym(s) && validSym(MEMB.SYMB[i]) && SYM.Mapno[MEMB.SYMB[i]] == SYM.Mapno[s]) SYM.Mapno[MEMB.SYMB[i]] = 0;
    // Members with equal Npnt are reported as duplicates. The break limits each member to one
    // message, so three alike give two.
    for (int i = from; i <= MEMB.count; ++i)
        for (int j = i + 1; j <= MEMB.count; ++j)
            if (validSym(MEMB.SYMB[i]) && validSym(MEMB.SYMB[j]) && SYM.Npnt[MEMB.SYMB[i]] == SYM.Npnt[MEMB.SYMB[j]]) {
                MESOUT(MSG_S, 548, " ", MEMB.SYMB[i]);
                break;
            }
    if (level > 0) {
        // Cuts the nested members off the shared list, so the enclosing level keeps this
        // structure's fields but not what is inside them.
        MEMB.count = from - 1;
        for (int i = 1; i <= STRL.NFIELD[level]; ++i) {
            const int f = STRL.FIELD[level][i];
            // Fields declared by one statement share a single SFTB member list.
            SYM.Dlen[f] = static_cast<std::int16_t>(list);
            if (layout > 0) SYM.Equv[f] = static_cast<std::int16_t>(layout);
            SYM.Orgarl[f] = 0;
        }
    }
    setOpen(level, false);
    LEXC.VSTRUC = level - 1;
}

}  // namespace zolt
