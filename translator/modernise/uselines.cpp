/*
 * Writes the USE statements at the head of a unit and, for COMMON blocks turned into modules, the
 * module files they refer to. F90DCLUS decides what is needed and calls F90DCUSE, which walks the
 * COMMON table and has F90MAKMD write a description file and a module file for each block not yet
 * marked as declared. If that fails, the block goes back to being ordinary COMMON. Side files
 * share the writer's global options and line count with the main output, so these are saved,
 * changed and restored around them.
 */
#include "modernise/uselines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/common.h"
#include "core/listing.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/cmdwords.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/constdecl.h"
#include "modernise/entitydecl.h"
#include "modernise/incfiles.h"
#include "modernise/incmodules.h"
#include "modernise/modconst.h"
#include "writer/kindmodule.h"
#include "writer/listwriter.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

constexpr std::string_view CREATED_PRODUCT = "Tervane Research oldnew";

// Guards the index into the symbol table for a record whose block word is not a usable symbol.
bool commonBlockAt(int r) {
    const int b = CMN.W[r];
    return b >= 2 && b <= SYM.SYMCNT;
}

// The keyword of a description file's type statement: one the declaration
// parser reads back as type t.
std::string descriptionKeyword(int t) {
    if (t == THLRTH) t = TINT;
    if (t == TBOOL) t = TLOGIC;
    return typeKeyword(t);
}

// Members of one type in a statement: the head, then each member by the
// entity mode, with its initial value.
void memberStatement(const std::string& head, const int* members, int n, int t, int mode) {
    // The head is written with the first member that matches, so a type without members leaves no
    // empty statement.
    bool any = false;
    for (int k = 0; k < n; ++k) {
        const int m = members[k];
        if (m < 2 || m > SYM_LAST || SYM.Ty[m] != t) continue;
        tdyToken(any ? ", " : head);
        F90DCENT(m, mode);
        F90DCINT(m);
        any = true;
    }
    if (any) TDYPUT(0, 0, 0, 0);
}

}  // namespace

// The initialiser list saves the settings before the body overwrites them. An object of this class
// must therefore live exactly as long as the fixed form output it covers.
FixedLayout::FixedLayout()
    : freeOut_(OPT.FREEOUT), listCopy_(OPT.LISTOUTPUT), margin_(OPT.MARGIN), width_(WRITER.STMWID),
      marks_(OPT.CONMRK), uc_(WRITER.COMUC), lc_(WRITER.COMLC) {
    OPT.FREEOUT = false;
    OPT.LISTOUTPUT = false;
    // A margin of 40 is kept, while 0 or 80 becomes 66.
    if (OPT.MARGIN > 66 || OPT.MARGIN <= 0) OPT.MARGIN = 66;
    WRITER.STMWID = 72;
    OPT.CONMRK = defaultContinuationMarks();
    WRITER.COMUC = 'C';
    WRITER.COMLC = 'c';
}

FixedLayout::~FixedLayout() {
    OPT.FREEOUT = freeOut_;
    OPT.LISTOUTPUT = listCopy_;
    OPT.MARGIN = margin_;
    WRITER.STMWID = width_;
    OPT.CONMRK = marks_;
    WRITER.COMUC = uc_;
    WRITER.COMLC = lc_;
}

std::string createdBanner(char commentChar) {
    std::string product(CREATED_PRODUCT);
    // resize pads a short text and cuts a long one, so the product, edition and date fields keep
    // their widths of 32, 3 and 20.
    product.resize(32, ' ');
    std::string date = LST.BANNERDATE;
    date.resize(20, ' ');
    std::string edition(EDITION_TEXT);
    edition.resize(3, ' ');
    return std::string(1, commentChar) + "...Created by " + product + std::string(VERSION_TEXT) + edition + date;
}

// "/ABC/" gives "ABC" and the blank block's "//" gives an empty name. A name without both slashes
// is returned unchanged.
std::string bareBlockName(int b) {
    std::string name = symName(b);
    if (name.size() >= 2 && name.front() == '/' && name.back() == '/') name = name.substr(1, name.size() - 2);
    return name;
}

// "/ABC/" gives "abc_C" and "//" gives "b_lank_C". An empty result means the symbol has no name,
// which F90MAKMD takes as failure.
std::string commonModuleName(int b) {
    if (symName(b).empty()) return "";
    std::string bare = bareBlockName(b);
    if (bare.empty()) return "b_lank_C";
    for (char& c : bare)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return bare + "_C";
}

void commentBox(const char* title) {
    const char c = OPT.FREEOUT ? '!' : 'C';
    // The rule and the title line built in fixed buffers, once per call.
    char dashes[48];
    dashes[0] = c;
    std::fill(dashes + 1, dashes + 48, '-');
    char head[160];
    head[0] = c;
    // Titles are cut at 159 characters to fit behind the comment character. The buffers have no
    // terminating null, so the string views carry the lengths.
    const std::size_t n = std::min<std::size_t>(std::strlen(title), sizeof head - 1);
    std::memcpy(head + 1, title, n);
    const std::string_view lines[3] = {{dashes, sizeof dashes}, {head, n + 1}, {dashes, sizeof dashes}};
    for (const std::string_view l : lines)
        if (!putOutputLine(l)) break;
    // The listing gets the box even when writing the output stopped early.
    if (OPT.LISTING && OPT.LISTOUTPUT) {
        if (pageWouldFill(2)) NEWPAG();
        for (const std::string_view l : lines) {
            pageLines(1);
            LSTUNIT.line(" " + std::string(l));
        }
    }
}

// The module name ends at its first blank; without one, the whole word is used.
void kindUseStatement(bool lowerKeyword) {
    // The kind module's USE statement, upper case unless asked.
    const std::string mod = KNDUSE.KUMODN.substr(0, KNDUSE.KUMODN.find(' '));
    tdyToken((lowerKeyword && TDYBUF.KWCASE == 2 ? "use " : "USE ") + mod);
    if (KNDUSE.KUONLY) tdyToken(lowerKeyword && TDYBUF.KWCASE == 2 ? ", only:  " : ", ONLY:  ");
    TDYFRM();
    if (KNDUSE.KULIST > 0) {
        std::int32_t tok[2600], pnt[2600];
        int n = 0;
        EXPOUT(KNDUSE.KULIST, tok, pnt, n);
        // KWCASE is put back after TDYLST, so the list cannot change the keyword case of later
        // statements.
        const int saved = TDYBUF.KWCASE;
        if (n > 0) TDYLST(tok, pnt, n);
        TDYBUF.KWCASE = saved;
    }
    TDYPUT(0, 0, 0, 0);
}

// The kind module's USE comes first, then the modules for include files, then those for COMMON
// blocks. The block search and unitIncludesAny run before any of the latter are written, to decide
// whether that part is needed.
void F90DCLUS(int entry) {
    Trace trace{"F90DCLUS"};
    bool moduleBlock = false;
    for (int s = 2; s <= SYM.SYMCNT && !moduleBlock; ++s)
        moduleBlock = SYM.Kd[s] == KCOMMN && symBit(1, s, BS1MODSY);
    if (KNDUSE.KUUSED && KNDUSE.KULIST > 0) {
        commentBox("   M o d u l e s ");
        kindUseStatement(false);
    }
    const bool includes = unitIncludesAny();
    if (moduleBlock || (((OPT.COMMONMOD && OPT.INCMOD) || OPT.MODULEALL) && includes)) {
        // Skipped when the kind module is in use, so that the heading does not appear twice.
        if (!KNDUSE.KUUSED) commentBox("   M o d u l e s ");
        if ((OPT.MODULEALL || OPT.INCMOD) && includes) F90DMODI(entry);
        F90DCUSE();
    }
    // This has to come last: F90MAKMD, reached through F90DCUSE, still reads KUUSED to decide
    // whether the new module needs the kind module.
    if (OPT.COMMONMOD) KNDUSE.KUUSED = false;
}

// Each record in CMN.W holds the block's symbol, a member count n and then n members. With n 3 the
// record at 1 has its members in 3 to 5, and the next begins at 6.
void F90DCUSE() {
    Trace trace{"F90DCUSE"};
    for (int r = 1; r >= 1 && r + 1 < cmnNext() && r + 1 < CMNTAB_SIZE;) {
        const int n = CMN.W[r + 1];
        // A negative count or a record running past the table ends the walk, as no later start
        // could be found.
        if (n < 0 || r + 1 + n >= CMNTAB_SIZE) break;
        const int b = CMN.W[r];
        if (commonBlockAt(r) && symBit(1, b, BS1MODSY) && !symBit(5, b, BS5DELCM) && !symBit(3, b, BS3INLMD)) {
            bool usable = true;
            // A block already marked BS1DCLRD gets its USE statement without writing the files
            // again.
            if (!symBit(1, b, BS1DCLRD)) usable = F90MAKMD(b, r);
            if (usable) {
                std::string name = bareBlockName(b);
                // The block's own case is kept here although commonModuleName lowers it; Fortran
                // ignores case in names, so both mean the same module.
                name = name.empty() ? "b_lank_C" : name + "_C";
                tdyToken("USE " + name);
                const int list = SYM.Strls[b];
                if (list != 0) {
                    // The sign of Strls selects the form: -12 writes ONLY and reads list 12, and a
                    // positive value writes the list without ONLY. The symbol then keeps the
                    // positive number, while the local copy keeps the sign for the lines below.
                    tdyToken(list < 0 ? ", ONLY: " : ", ");
                    if (list < 0) SYM.Strls[b] = static_cast<std::int16_t>(-list);
                    TDYFRM();
                    static int tok[9001], pnt[9001];
                    int count = 0;
                    SFTGET(list < 0 ? -list : list, tok, pnt, count);
                    const int saved = TDYBUF.KWCASE;
                    if (count > 0) TDYLST(tok, pnt, count);
                    TDYBUF.KWCASE = saved;
                }
                TDYPUT(0, 0, 0, 0);
            } else {
                // The block stays an ordinary COMMON block of the unit,
                // with the constants its bounds need.
                clearSymBit(1, b, BS1MODSY);
                int count = 0;
                bool declared = false;
                F90CPARM(count, declared, &CMN.W[r + 2], n, 0, 0);
                // Constants with a File of at most 1 lose BS1DCLRD again; the others keep it.
                for (int k = 1; k <= count; ++k)
                    if (SYM.File[MCP.LIST[k]] <= 1) clearSymBit(1, MCP.LIST[k], BS1DCLRD);
            }
        }
        r += 2 + n;
    }
}

// b is the block's symbol and k its record in CMN.W. True means both files were written and
// closed; on false F90DCUSE writes no USE statement.
bool F90MAKMD(int b, int k) {
    Trace trace{"F90MAKMD"};
    const std::string module = commonModuleName(b);
    if (module.empty()) return false;
    const int n = CMN.W[k + 1];
    const int* members = &CMN.W[k + 2];
    const std::string desc = generatedFileName(module + ".tmp");
    const std::string file = generatedFileName(module + (OPT.FREEOUT ? ".f90" : ".f"));
    const int savedCount = WRITER.OUTCNT;
    const bool savedCopy = OPT.LISTOUTPUT;
    std::string slashed = "/" + bareBlockName(b) + "/";

    // The description file, always in fixed form.
    if (!openSideFile(desc)) return false;
    // The line count restarts for the side file and is restored afterwards, so the main output's
    // count is not disturbed.
    WRITER.OUTCNT = 0;
    {
        // The inner scope ends the fixed layout before the module file is begun, so that file
        // follows the output's own form again.
        FixedLayout fixed;
        startStatement();
        putOutputLine(createdBanner('C'));
        putOutputLine("C...  " + slashed);
        int count = 0;
        bool declared = false;
        F90CPARM(count, declared, members, n, 1, 1);
        tdyToken(keywordCase("COMMON ") + slashed + " ");
        for (int m = 0; m < n; ++m) {
            if (m > 0) tdyToken(", ");
            F90DCENT(members[m], 2);
        }
        TDYPUT(0, 0, 0, 0);
        // The COMMON statement above fixes the order of the members; here they are grouped by type
        // instead.
        for (int t = 1; t <= 20; ++t) memberStatement(descriptionKeyword(t) + " ", members, n, t, 1);
    }
    WRITER.OUTCNT = savedCount;
    if (!closeSideFile()) return false;

    // The module file, in the output's own form.
    if (!openSideFile(file)) {
        // Without its module the description is removed, and the remembered status of its path is
        // dropped so that a later query does not still find it.
        std::remove(desc.c_str());
        forgetPathStatus(desc);
        return false;
    }
    WRITER.OUTCNT = 0;
    OPT.LISTOUTPUT = false;
    startStatement();
    tdyToken(keywordCase("MODULE ") + module);
    TDYPUT(0, 0, 0, 0);
    // USE must come before the declarations in a module, so this stands directly after the MODULE
    // statement.
    if (KNDUSE.KUUSED) kindUseStatement(false);
    putOutputLine(createdBanner(OPT.FREEOUT ? '!' : 'C'));
    int count = 0;
    if (OPT.INCMOD) {
        bool declared = false;
        F90CPARM(count, declared, members, n, 0, 0);
        for (int j = 1; j <= count; ++j) clearSymBit(1, MCP.LIST[j], BS1SCRTH);
        bool request = false;
        F90USPAR(count, 1, b, request);
    }
    bool declared = false;
    F90CPARM(count, declared, members, n, 1, 0);
    F90DCMOD(members, n);
    moduleCommon(b, members, n);
    tdyToken(keywordCase("END MODULE ") + module);
    TDYPUT(0, 0, 0, 0);
    OPT.LISTOUTPUT = savedCopy;
    WRITER.OUTCNT = savedCount;
    if (!closeSideFile()) {
        std::remove(desc.c_str());
        forgetPathStatus(desc);
        return false;
    }
    // Registered only once both files are closed, so a failed attempt leaves no entry.
    addGeneratedFile(file);
    return true;
}

// All or nothing: storage in COMMON follows member order, so leaving one out would shift those
// after it. One member out of range or with a nonzero Intvl therefore suppresses the statement.
// Only names are written, as F90DCMOD has already given the shapes.
void moduleCommon(int b, const int* members, int n) {
    for (int k = 0; k < n; ++k)
        if (members[k] < 2 || members[k] > SYM_LAST || SYM.Intvl[members[k]] != 0) return;
    tdyToken(keywordCase("COMMON /") + bareBlockName(b) + "/ ");
    for (int k = 0; k < n; ++k) tdyToken((k > 0 ? ", " : "") + symName(members[k]));
    TDYPUT(0, 0, 0, 0);
}

void F90DCMOD(const int* members, int n) {
    Trace trace{"F90DCMOD"};
    for (int t = 1; t <= 20; ++t) {
        const std::string type = typePart(t, 0);
        // Arrays sharing one declarator, at most 50 a statement.
        int group[50];
        int count = 0;
        // Any member of the group can supply the DIMENSION text, because all have the same Ptkd;
        // the last one is used.
        auto flush = [&] {
            if (count == 0) return;
            tdyToken(type + keywordCase(", DIMENSION"));
            F90DCENT(group[count - 1], 3);
            tdyToken(" :: ");
            for (int j = 0; j < count; ++j) {
                if (j > 0) tdyToken(", ");
                F90DCENT(group[j], 1);
                F90DCINT(group[j]);
            }
            TDYPUT(0, 0, 0, 0);
            count = 0;
        };
        for (int k = 0; k < n; ++k) {
            const int m = members[k];
            if (m < 2 || m > SYM_LAST || SYM.Ty[m] != t || SYM.Kd[m] != KARRAY) continue;
            // Only neighbours of one type are grouped. Arrays A, B, C, D with Ptkd 7, 7, 9, 7 give
            // three statements: A and B, then C, then D. Flushing before the append also keeps the
            // index below 50.
            if (count > 0 && (SYM.Ptkd[m] != SYM.Ptkd[group[count - 1]] || count >= 50)) flush();
            group[count++] = m;
        }
        flush();
        bool any = false;
        for (int k = 0; k < n; ++k) {
            const int m = members[k];
            if (m < 2 || m > SYM_LAST || SYM.Ty[m] != t || SYM.Kd[m] == KARRAY) continue;
            tdyToken(any ? ", " : type + " :: ");
            F90DCENT(m, 0);
            F90DCINT(m);
            any = true;
        }
        if (any) TDYPUT(0, 0, 0, 0);
    }
    // Members of type TDERIV get a statement each, since the type name can differ from one to the
    // next. BS1DCLRD then records them as declared.
    for (int k = 0; k < n; ++k) {
        const int m = members[k];
        if (m < 2 || m > SYM_LAST || SYM.Ty[m] != TDERIV || SYM.Kd[m] == KSTRUC) continue;
        const std::string type = SYM.Strcu[m] > 0 ? symName(SYM.Strcu[m]) : std::string();
        if (symBit(3, m, BS3VAXST) && !OPT.VAXSTRUCT)
            tdyToken(keywordCase("RECORD /") + type + "/ ");
        else
            tdyToken(keywordCase("TYPE (") + type + ") ");
        F90DCENT(m, 0);
        TDYPUT(0, 0, 0, 0);
        setSymBit(1, m, BS1DCLRD);
    }
}

}  // namespace zolt
