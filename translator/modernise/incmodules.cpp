/*
 * Makes a module from each include file the unit names and writes the USE line that replaces its
 * declarations. F90DMODI sends output to a side file, writes constants needed by bounds, then
 * derived types, then the remaining declarations, and returns to the unit's output for the USE
 * line. When the module file exists, the same passes run without declaring anything, to mark
 * symbols as declared and collect the ONLY list in MCP. If a new module cannot be written, the
 * saved symbol marks come back and the unit declares the contents itself.
 */
#include "modernise/incmodules.h"
#include "core/filetab.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/constdecl.h"
#include "modernise/entitydecl.h"
#include "modernise/incfiles.h"
#include "modernise/modconst.h"
#include "modernise/uselines.h"
#include "writer/comments.h"
#include "writer/exprwriter.h"
#include "writer/kindmodule.h"
#include "writer/listwriter.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// A structure with the BS3VAXST mark counts as a derived type unless VAXSTRUCT is set.
bool ownType(int s) { return SYM.Kd[s] == KSTRUC && (!symBit(3, s, BS3VAXST) || !OPT.VAXSTRUCT); }

// The symbols of a derived type's component list.
std::vector<int> components(int s) {
    // Token lists are filled from index 1, hence 9001 words for 9000 tokens. The buffers are
    // static and overwritten by the next call; the caller gets its own vector.
    static int tok[9001], pnt[9001];
    std::vector<int> out;
    int n = 0;
    if (SYM.Dlen[s] > 0) SFTGET(SYM.Dlen[s], tok, pnt, n);
    for (int k = 1; k <= n && k <= 9000; ++k)
        if (tok[k] == NIDENT && pnt[k] >= 2 && pnt[k] <= SYM_LAST) out.push_back(pnt[k]);
    return out;
}

// The members of block b's COMMON run; false when it has none.
bool blockMembers(int b, std::vector<int>& members) {
    int first = 0, countPos = -1;
    GETCMN(b, first, countPos);
    members.clear();
    if (first <= 0 || countPos < 0) return false;
    // The word at countPos is the member count and the members lie together from first: a count of
    // 3 with first = 10 reads words 10, 11 and 12. The second test stops at the end of the table.
    for (int k = 0; k < CMN.W[countPos] && first + k < CMNTAB_SIZE; ++k) members.push_back(CMN.W[first + k]);
    return true;
}

// A DATA value list writes its signed constants bare: "/-3/", "7*-4".
void writeList(int id, bool dataMode = false) {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    const bool saved = WRITER.noParen;
    // An outer noParen stays in force even when dataMode is false, and the old value is put back
    // after the list.
    WRITER.noParen = saved || dataMode;
    if (n > 0) TDYLST(tok, pnt, n);
    WRITER.noParen = saved;
}

// The EQUIVALENCE and DATA statements and the comment lines of include
// file f, from entry on (-xw).
void copyStatements(int entry, int f) {
    int e = entry;
    // The walk ends at an XNDINC entry, so one standing at the start has to be stepped over or
    // nothing would be copied.
    if (e >= 1 && XIL.OPR[e] == XNDINC) e = XIL.NXT[e];
    for (int guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; ++guard, e = XIL.NXT[e]) {
        const int opr = XIL.OPR[e];
        if (opr == XNDINC) break;
        if (FL(e) != f) continue;
        const int ecr = wideHigh(XIL.ECRL[e]), ecl = wideLow(XIL.ECRL[e]);
        if (opr == XEQUIV && XIL.P1[e] > 0) {
            tdyFormed(keywordCase("EQUIVALENCE "));
            writeList(XIL.P1[e]);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XDATA2 && XIL.P1[e] > 0) {
            tdyFormed(keywordCase("DATA "));
            writeList(XIL.P1[e], true);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XDATA3) {
            // XDATA3 keeps its objects in P1 and its values in P2. The objects are written first
            // in the ordinary way, and just the values get the bare signs.
            tdyFormed(keywordCase("DATA "));
            std::int32_t tok[2600], pnt[2600];
            int n = 0;
            EXPOUT(XIL.P1[e], tok, pnt, n);
            if (n > 0) TDYSCR(tok, pnt, n);
            writeList(XIL.P2[e], true);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (ecr > 0 && ecl > 0) {
            TDYCOMNT(ecr, ecl, 0, 0);
        }
    }
}

// The marks of the symbols, kept so that a module that could not be
// written leaves the unit as it was. Only the two ends of the table that
// hold symbols made since its last whole reset are kept; the words between
// them are still clear, and are cleared again should a symbol be made there
// meanwhile.
class SavedMarks {
public:
    // low_ is held at high_ + 1 or above, so the two kept ranges cannot overlap. If the ends of
    // the table have met, the second range simply starts where the first stops.
    SavedMarks()
        : high_(std::clamp(std::max(SYM.SYMHIGH, SYM.SYMCNT), 0, SYM_MAX)),
          low_(std::clamp(std::min(SYM.SYMLOW, SYM.SYMTOP), high_ + 1, SYM_MAX + 1)) {
        keep(0, high_);
        keep(low_, SYM_MAX);
    }
    void restore() const {
        // The ends may have moved since the marks were kept. With high_ = 100 and a top of 104
        // now, words 101 to 104 are cleared; with low_ = 900 and 895 now, words 895 to 899 are.
        // The kept words are then copied back over both old ranges.
        const int high = std::clamp(std::max(SYM.SYMHIGH, SYM.SYMCNT), high_, SYM_MAX);
        const int low = std::min(std::max(std::min(SYM.SYMLOW, SYM.SYMTOP), high + 1), low_);
        std::fill(SYM.Bits1 + high_ + 1, SYM.Bits1 + high + 1, 0);
        std::fill(SYM.Bits3 + high_ + 1, SYM.Bits3 + high + 1, 0);
        std::fill(SYM.Bits1 + low, SYM.Bits1 + low_, 0);
        std::fill(SYM.Bits3 + low, SYM.Bits3 + low_, 0);
        // One index runs through both ranges, so they must be visited in the order in which the
        // constructor kept them.
        std::size_t k = 0;
        for (const auto& [from, to] : {std::pair{0, high_}, std::pair{low_, SYM_MAX}}) {
            for (int s = from; s <= to; ++s, ++k) {
                SYM.Bits1[s] = b1_[k];
                SYM.Bits3[s] = b3_[k];
            }
        }
    }

private:
    // high_ must stay declared before low_: members are initialised in declaration order, and the
    // initialiser of low_ reads high_.
    int high_, low_;
    std::vector<std::int32_t> b1_, b3_;
    void keep(int from, int to) {
        // Reached when low_ is SYM_MAX + 1, where the upper end holds no symbols.
        if (from > to) return;
        b1_.insert(b1_.end(), SYM.Bits1 + from, SYM.Bits1 + to + 1);
        b3_.insert(b3_.end(), SYM.Bits3 + from, SYM.Bits3 + to + 1);
    }
};

// The include file's COMMON blocks that were to come from its module stay
// ordinary COMMON blocks.
void keepBlocksInline(int f) {
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (SYM.File[s] == f && SYM.Kd[s] == KCOMMN) clearSymBit(1, s, BS1MODSY);
}

}  // namespace

std::string includeModuleFile(int f) {
    return generatedFileName(includeStem(fileTableName(f)) + (OPT.FREEOUT ? "_M.f90" : "_M.f"));
}

void F90DMODI(int entry) {
    Trace trace{"F90DMODI"};
    const bool savedCopy = OPT.LISTOUTPUT;
    // Include files are numbered from 2 in the file table.
    for (int f = 2; f <= INF.FILCNT && f <= FILTAB_MAX; ++f) {
        if (!unitIncludes(f)) continue;
        const std::string module = includeStem(fileTableName(f)) + "_M";
        const std::string file = includeModuleFile(f);
        const bool exists = fileExists(file);
        // The module's lines stay out of the listing. Each way out of this round puts the switch
        // back, and it is back before the USE line, which belongs to the unit.
        OPT.LISTOUTPUT = false;
        // Has to be taken before the scratch marks are cleared below, so that a restore brings
        // those back as well.
        const SavedMarks marks;
        const int savedCount = WRITER.OUTCNT;
        bool fresh = false;
        if (!exists) {
            if (!openSideFile(file)) {
                keepBlocksInline(f);
                OPT.LISTOUTPUT = savedCopy;
                continue;
            }
            fresh = true;
            WRITER.OUTCNT = 0;
            startStatement();
            tdyToken(keywordCase("MODULE ") + module);
            TDYPUT(0, 0, 0, 0);
            if (OPT.COMMONMOD && KNDUSE.KUUSED) kindUseStatement(true);
            putOutputLine(createdBanner(OPT.FREEOUT ? '!' : 'C'));
        }
        // The scratch mark tells which constants the module already has. It is cleared for each
        // file because the round before may have set it.
        for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1SCRTH);
        MCP.ONLYCNT = 0;
        // When request is set, the USE line names its items after ONLY. It can still be turned on
        // further down.
        bool request = OPT.MODULEALL || OPT.USEONLY;
        bool failed = false;
        // Sets failed, which ends the passes; after the undo below, the whole routine returns.
        auto internalError = [&] {
            MESOUT(MSG_F, 41, "F90DMODI", -2);
            failed = true;
        };
        std::vector<int> members;
        // Constants that the bounds of its types and blocks need.
        for (int s = 2; fresh && !failed && s <= SYM.SYMCNT; ++s) {
            if (SYM.File[s] != f) continue;
            if (ownType(s)) {
                members = components(s);
            } else if (SYM.Kd[s] == KCOMMN && (symBit(1, s, BS1MODSY) || OPT.MODULEALL)) {
                if (!blockMembers(s, members)) {
                    internalError();
                    break;
                }
            } else {
                continue;
            }
            int count = 0;
            bool declared = false;
            // Constants used by a type or block go out ahead of it, because Fortran wants a named
            // constant defined before a bound uses it.
            F90CPARM(count, declared, members.data(), static_cast<int>(members.size()), 0, 0);
            F90USPAR(count, f, s, request);
        }
        // Derived types.
        for (int s = 2; !failed && s <= SYM.SYMCNT; ++s) {
            if (SYM.File[s] != f || !ownType(s)) continue;
            // The marks are set for an existing module too; only the writing below depends on
            // fresh.
            setSymBit(1, s, BS1DCLRD);
            setSymBit(3, s, BS3INLMD);
            if (!fresh) continue;
            F90DCSTR(s);
            if (OPT.MODULEALL && request && symBit(4, s, BS4XQREF)) addOnlyItem(s);
        }
        // Named constants, blocks, and under -xw every other declaration.
        for (int s = 2; !failed && s <= SYM.SYMCNT; ++s) {
            if (SYM.File[s] != f) continue;
            const int kd = SYM.Kd[s];
            const bool constant = kd == KCPARM;
            // Without MODULEALL, just named constants and the COMMON blocks marked BS1MODSY go on
            // from here.
            if (!OPT.MODULEALL && !constant && !(kd == KCOMMN && symBit(1, s, BS1MODSY))) continue;
            if (OPT.MODULEALL && ((SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0) || symBit(2, s, BS2DERID) || kd == KSTRUC))
                continue;
            // Passes by a constant that is already in the module, which would otherwise be
            // declared twice.
            if (constant && symBit(1, s, BS1SCRTH)) continue;
            // Added without asking for request, because a later block can still turn the ONLY list
            // on and the constant must then be in it.
            if (constant && symBit(4, s, BS4XQREF)) addOnlyItem(s);
            // Set before the member test below, so a COMMON member counts as declared although its
            // block writes it.
            setSymBit(1, s, BS1DCLRD);
            setSymBit(3, s, BS3INLMD);
            // A COMMON member is declared with its block.
            if (kd != KCOMMN && SYM.St[s] == 2) continue;
            const bool block = kd == KCOMMN;
            if (fresh) {
                if (constant) {
                    int status = 0;
                    F90DPARM(s, 0, status);
                    setSymBit(1, s, BS1SCRTH);
                } else if (block) {
                    if (!blockMembers(s, members)) {
                        internalError();
                        break;
                    }
                    F90DCMOD(members.data(), static_cast<int>(members.size()));
                    moduleCommon(s, members.data(), static_cast<int>(members.size()));
                } else if (OPT.MODULEALL) {
                    TDYTYPE(SYM.Ty[s], !OPT.VAXSTRUCT, SYM.Strcu[s]);
                    // An array's shape is written as an attribute, between the type and the name.
                    if (SYM.Kd[s] == KARRAY) {
                        tdyToken(keywordCase(", DIMENSION"));
                        F90DCENT(s, 3);
                    }
                    if (SYM.Ty[s] != TDERIV) tdyToken(" :: ");
                    F90DCENT(s, 1);
                    TDYPUT(0, 0, 0, 0);
                    if (request && symBit(4, s, BS4XQREF)) addOnlyItem(s);
                }
            } else if (kd == KCOMMN) {
                if (!blockMembers(s, members)) {
                    internalError();
                    break;
                }
                // The existing module declares these members, so the unit must not do so again.
                for (int m : members) setSymBit(1, m, BS1DCLRD);
                int count = 0;
                bool declared = false;
                F90CPARM(count, declared, members.data(), static_cast<int>(members.size()), 0, 0);
                // A constant from a file other than f turns the ONLY list on, so that the USE line
                // takes in just the names collected.
                for (int k = 1; k <= count; ++k)
                    if (SYM.File[MCP.LIST[k]] != f) request = true;
            } else if (!constant && SYM.St[s] != 2 && request && symBit(4, s, BS4XQREF)) {
                addOnlyItem(s);
            }
            // Runs for new and existing modules alike, so that referenced block members are in the
            // list if it is wanted.
            if (kd == KCOMMN && blockMembers(s, members))
                for (int m : members)
                    if (symBit(4, m, BS4XQREF)) addOnlyItem(m);
        }
        // Comes after the declarations, so the names in EQUIVALENCE and DATA statements are
        // already declared.
        if (fresh && !failed && OPT.MODULEALL) copyStatements(entry, f);
        bool written = !fresh;
        if (fresh) {
            if (!failed) {
                tdyToken(keywordCase("END MODULE ") + module);
                TDYPUT(0, 0, 0, 0);
            }
            WRITER.OUTCNT = savedCount;
            // A failed module is not closed but discarded. A close that fails also leaves written
            // false, yet failed stays false, and the loop then goes on to the next file.
            written = !failed && closeSideFile();
            if (failed) discardSideFile();
        }
        OPT.LISTOUTPUT = savedCopy;
        if (!written) {
            // The unit declares what the include file declared.
            marks.restore();
            // Must follow the restore, which copies the old marks back and would bring BS1MODSY
            // back with them.
            keepBlocksInline(f);
            if (failed) return;
            continue;
        }
        // A module file that was there before is entered as well, since written is true for it
        // from the start.
        addGeneratedFile(file);
        tdyToken(keywordCase("USE ") + module);
        // Without request the whole module is taken in. The list carries its commas as entries of
        // their own, so entries A, comma, B give ", ONLY: A, B" and ONLYCNT is 3.
        if (request) {
            tdyToken(", ONLY: ");
            for (int k = 1; k <= MCP.ONLYCNT; ++k) {
                if (MCP.ONLYTOK[k] == NIDENT) tdyToken(symName(MCP.ONLYPNT[k]));
                else if (MCP.ONLYTOK[k] == NCOMMA) tdyToken(", ");
            }
        }
        TDYPUT(0, 0, 0, 0);
    }
}

}  // namespace zolt
