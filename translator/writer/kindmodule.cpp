/*
 * Gives types that need a named kind parameter a symbol in the current unit and provides the
 * module that defines those names. TDYNEWTY scans the symbol table, records the symbols through
 * KNDSYM and builds the ONLY list in KNDUSE for the USE line. KNDSYM holds its symbols until it is
 * cleared, so kindUnitStart has to run before a new unit is scanned.
 */
#include "writer/kindmodule.h"

#include <cstdio>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/units.h"

namespace zolt {

namespace {

// Indexed by type code. A name whose code KNDTYP accepts must also be a parameter in MODULE_TEXT,
// because the ONLY list imports it from there; codes 13 and 18 share BYTE.
constexpr std::string_view NAMES[22] = {
    "",          "INTEGER",  "REAL",     "DOUBLE", "LOGICAL", "HOLLERITH",    "CHARACTER", "BOOLEAN",
    "COMPLEX",   "DOUBLE_EXT", "SHORT_LOG", "EXTENDED", "BYTE_LOG", "BYTE", "SHORT", "DBLE_COMPLEX",
    "LONG_LOG",  "CHARACTER", "BYTE",    "LONG",   "EXT_COMPLEX", "TYPE",
};

constexpr std::string_view MODULE_TEXT[13] = {
    "module zolt_kind_param",
    "   integer, parameter :: byte_log = selected_int_kind(2)",
    "   integer, parameter :: short_log = selected_int_kind(4)",
    "   integer, parameter :: long_log = selected_int_kind(18)",
    "   integer, parameter :: byte = selected_int_kind(2)",
    "   integer, parameter :: short = selected_int_kind(4)",
    "   integer, parameter :: long = selected_int_kind(18)",
    "   integer, parameter :: double = selected_real_kind(14)",
    "   integer, parameter :: extended = selected_real_kind(30)",
    "   integer, parameter :: double_ext = selected_real_kind(50)",
    "   integer, parameter :: dble_complex = selected_real_kind(14)",
    "   integer, parameter :: ext_complex = selected_real_kind(30)",
    "end module zolt_kind_param",
};

int findName(std::string_view name) {
    return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
}

int enterName(std::string_view name) {
    return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
}

// Writes the module file; false when it could not be written whole (an
// old file of that name is left as it was).
bool writeModuleFile(const std::string& name) {
    OutUnit file;
    const RunOpen opened = openRunFile(file, name, RunFileKind::Generated, false, statPath(name));
    if (opened != RunOpen::Opened) {
        if (opened == RunOpen::Failed) MESOUT(MSG_W, 41, name, -1);
        return false;
    }
    for (std::string_view line : MODULE_TEXT) {
        std::string rec = "      " + std::string(line);
        // Six blanks and 62 characters make 68, inside the 72 columns of fixed form. The
        // dble_complex line fills all 62, so a longer line would be cut here.
        rec.resize(68, ' ');
        file.line(rec);
    }
    return closeRunFile(file);
}

}  // namespace

KindUse KNDUSE;

void resetKindUse() {
    KNDUSE = KindUse{};
    for (int& k : WRITER.KINDSYM) k = 0;
}

// KUONLY and KUMODN are left as they are; only resetKindUse puts them back.
void kindUnitStart() {
    for (int& k : WRITER.KINDSYM) k = 0;
    KNDUSE.KUUSED = false;
    KNDUSE.KULIST = 0;
}

std::string_view KNDNAM(int t) { return t >= 1 && t <= 21 ? NAMES[t] : std::string_view{}; }

std::string_view kindModuleLine(int k) { return k >= 1 && k <= 13 ? MODULE_TEXT[k - 1] : std::string_view{}; }

std::string kindModuleFileName() { return OPT.FREEOUT ? "zoltkind.f90" : "zoltkind.f"; }

void TDYNEWTY() {
    Trace trace{"TDYNEWTY", TraceClass::Major};
    bool found = false;
    // Element 0 is a filler, because expression tokens count from 1.
    std::vector<std::int32_t> tok{0}, pnt{0};
    auto add = [&](int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    };
    auto listed = [&](int k) {
        for (std::size_t i = 1; i < tok.size(); ++i)
            if (tok[i] == NIDENT && pnt[i] == k) return true;
        return false;
    };
    // The bound is fixed before the loop, which enters new symbols itself.
    const int last = SYM.SYMCNT;
    for (int s = 2; s <= last; ++s) {
        const int t = SYM.Ty[s];
        if (t < 1 || t > 21 || !KNDTYP(t)) continue;
        found = true;
        const std::string_view plain = KNDNAM(t);
        if (KNDSYM(t) == 0) {
            const int owner = findName(plain);
            // The name is free in the unit, so the kind parameter takes it unchanged and appears
            // in the list as a plain item.
            if (owner == 0) {
                KNDUSE.KUUSED = true;
                const int k = enterName(plain);
                setSymBit(1, k, BS1DCLRD);
                SYM.Ty[k] = TINT;
                SYM.St[k] = 2;
                add(NIDENT, k);
                add(NCOMMA, 0);
                KNDSYM(t) = k;
                continue;
            }
            // The name is already taken, so numbered ones are tried in turn. If SHORT is in use
            // and SHORT1 is free, the list gets SHORT1 => SHORT, which keeps the unit's own SHORT
            // apart from the module's. owner only supplies the spelling of the module's name.
            int k = 0;
            for (int n = 1; n <= KIND_SUFFIX_MAX && k == 0; ++n) {
                const std::string name = std::string(plain) + std::to_string(n);
                if (findName(name) == 0) k = enterName(name);
            }
            if (k == 0) {
                MESOUT(MSG_F, 41, "TDYNEWTY", -2);
                return;
            }
            SYM.Ty[k] = TINT;
            SYM.St[k] = 2;
            add(NIDENT, k);
            add(NPOINT, 0);
            add(NIDENT, owner);
            add(NCOMMA, 0);
            KNDSYM(t) = k;
            continue;
        }
        const int k = KNDSYM(t);
        // Several symbols of one type share one list item. A kind symbol that was set before this
        // call is not in the new list yet and is added below.
        if (listed(k)) continue;
        add(NIDENT, k);
        // A length other than the plain name's shows that the symbol has a number added, as SHORT1
        // has 6 characters against 5, so the renaming form is needed again.
        if (SYM.Nlen[k] != static_cast<int>(plain.size())) {
            add(NPOINT, 0);
            add(NIDENT, findName(plain));
        }
        add(NCOMMA, 0);
    }
    if (!found || !OPT.COMMONMOD) return;
    const int mod = enterName(KNDUSE.KUMODN);
    SYM.Kd[mod] = KMODULE;
    const int n = static_cast<int>(tok.size()) - 1;
    // Each item ends with a comma token, and n - 1 leaves off the last one: a single plain item
    // gives n = 2 and one token is stored.
    KNDUSE.KULIST = n > 1 ? EXPADD(n - 1, tok.data(), pnt.data()) : 0;
    KNDUSE.KUONLY = true;
    KNDUSE.KUUSED = true;
    const std::string file = kindModuleFileName();
    if (!takeGeneratedFile(file)) return;
    // An existing module file is not rewritten. With other option settings the file is only named
    // in the list, and after a failed write it is not named at all.
    if (OPT.F90DECLS && OPT.OLDNEWMODE && !fileExists(file) && !writeModuleFile(file)) return;
    addGeneratedFile(file);
}

// Unlike the end of TDYNEWTY, this writes an absent file whatever F90DECLS and OLDNEWMODE say, and
// it needs no symbol scan.
void writeKindModule() {
    const std::string file = kindModuleFileName();
    if (!takeGeneratedFile(file)) return;
    if (!fileExists(file) && !writeModuleFile(file)) return;
    addGeneratedFile(file);
}

}  // namespace zolt
