#include "modernise/declpart.h"

#include "modernise/tmpdecl.h"
#include "core/filetab.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/common.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "parser/usestmt.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "core/options.h"
#include "core/scratch.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/commonblocks.h"
#include "modernise/constdecl.h"
#include "modernise/dummydecl.h"
#include "modernise/dummyintent.h"
#include "modernise/entitydecl.h"
#include "modernise/idiomtok.h"
#include "modernise/intflines.h"
#include "modernise/incfiles.h"
#include "modernise/modconst.h"
#include "modernise/paraminc.h"
#include "modernise/uselines.h"
#include "core/scope.h"
#include "modernise/vaxstruct.h"
#include "writer/declbuf.h"
#include "writer/entrystmt.h"
#include "writer/comments.h"
#include "writer/intfblock.h"
#include "writer/kindmodule.h"
#include "writer/labels.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"
#include "writer/tempsubs.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

struct Sections {
    bool globalParams = false, localParams = false, dummies = false, commons = false, structures = false,
         locals = false, saved = false, typedExternals = false, externalList = false, intrinsics = false,
         stmtFunctions = false, entries = false;
};

bool b1(int s, int b) { return symBit(1, s, b); }

// A saved name that the SAVE list names. A SAVE without a list marks every
// local name, procedures and the unit's own name among them: only data is
// listed.
bool savedData(int s) {
    const int kd = SYM.Kd[s];
    const bool procedure = kd == KFUNC || kd == KSUB || kd == KSTMFN || kd == KPROG || kd == KUNITNAME ||
                           kd == KMODULE || kd == KBLOCKDATA;
    return SYM.St[s] == 3 && !b1(s, BS1MODSY) && !procedure;
}

bool fileMatches(int s, int file) {
    if (!OPT.COMMONMOD) return SYM.File[s] == file;
    return !OPT.MODULEALL || SYM.File[s] == file;
}

Sections classify(int file) {
    Sections x;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (!SYINBL(s, 0) || !fileMatches(s, file)) continue;
        const int kd = SYM.Kd[s], st = SYM.St[s];
        if (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0) {
            x.structures = true;
        } else if (st == 4 || symBit(3, s, BS3DUMAR)) {
            x.dummies = true;
            if ((kd == KSUB || kd == KFUNC) && !dummyTypedExternal(s)) x.externalList = true;
        } else if (kd == KCOMMN) {
            if (!b1(s, BS1MODSY)) x.commons = true;
        } else {
            if (savedData(s)) x.saved = true;
            if (kd == KCPARM || symBit(2, s, BS2PRMAT)) {
                (b1(s, BS1CMPRM) ? x.globalParams : x.localParams) = true;
            } else if (kd == KCII || kd == KSCA || kd == KARRAY) {
                // A function's value (storage class 7) is declared with its
                // heading, an array value among the locals.
                const bool stored = st != 0 || symBit(4, s, BS4SFARG);
                if (st == 7 && s == arrayValue(PSCOPE.CURUNIT)) x.locals = true;
                // A variable no statement names any more is not declared;
                // a POINTER local is declared like the others.
                if (stored && st != 7 && !b1(s, BS1SBNTR) && !symBit(4, s, BS4NODCL))
                    x.locals = true;
            } else if (kd == KFUNC && st != 5 && !b1(s, BS1INTRN)) {
                // A statement function made an internal function is declared by its heading.
                if (!symBit(5, s, BS5STMFN) && !interfaceLineFor(s) && !interfaceBodyFor(s) && !typedByHeading(s))
                    x.typedExternals = true;
            } else if (kd == KUNITNAME) {
                // The entries of a subroutine have no type.
                if (SYM.Kd[PSCOPE.CURUNIT] != KSUB) x.typedExternals = true;
            } else if (kd == KFUNC && st == 5) {
                x.intrinsics = true;
            } else if (kd == KSUB && st == 6) {
                if (!interfaceLineFor(s) && !interfaceBodyFor(s)) x.externalList = true;
            } else if (kd == KSTMFN) {
                x.stmtFunctions = true;
            } else if (symBit(3, s, BS3FNNTR)) {
                x.entries = true;
            }
        }
    }
    return x;
}

void plainLine(const std::string& text) {
    putOutputLine(text);
    if (OPT.LISTING && OPT.LISTOUTPUT) {
        pageLines(1);
        LSTUNIT.line(" " + text);
    }
}

// A statement of a keyword and the names of the chosen symbols; nothing
// when none qualifies.
template <class Pred>
void nameList(const std::string& keyword, Pred pred) {
    bool any = false;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (!pred(s)) continue;
        tdyToken(any ? ", " : keyword);
        if (!any) TDYFRM();
        tdyToken(symName(s));
        any = true;
    }
    if (any) TDYPUT(0, 0, 0, 0);
    else startStatement();
}

// The identifier operands of a stored value expression are all declared.
bool operandsDeclared(int value) {
    if (value >= 0) return true;
    int tok[9001], pnt[9001];
    int n = 0;
    SFTGET(-value, tok, pnt, n);
    for (int k = 1; k <= n; ++k) {
        if (tok[k] != NIDENT) continue;
        const int s = pnt[k];
        if (s < 2 || s > SYM_LAST) continue;
        if (!b1(s, BS1DCLRD) && (OPT.COMMONMOD || !b1(s, BS1DCINC))) return false;
    }
    return true;
}

// The local PARAMETERs in passes until a pass writes none; false when a
// PARAMETER could not be written.
bool localParameters(int file, int& status) {
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!OPT.COMMONMOD && SYM.File[s] != file) continue;
            if (!symBit(2, s, BS2PRMAT) && SYM.Kd[s] != KCPARM) continue;
            // A module's constants come with its USE statement.
            if (b1(s, BS1CMPRM) || b1(s, BS1DCLRD) || b1(s, BS1MODSY)) continue;
            if (b1(s, BS1DCINC) && (OPT.INCMOD ? OPT.COMMONMOD : OPT.KEEPINCLUDE)) continue;
            if (!operandsDeclared(SYM.Intvl[s])) continue;
            F90DPARM(s, 0, status);
            if (status != 0) return false;
            setSymBit(1, s, BS1DCLRD);
            wrote = true;
        }
    }
    return true;
}

// The INCLUDE lines of the declarations from entry on.
void includeLines(int entry, bool rewritten) {
    for (int e = entry, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; ++guard) {
        if (XIL.OPR[e] == XNDDCL) break;
        if (XIL.OPR[e] == XINCLD && rewritten == OPT.INCMOD) includeLine(e);
        if (XIL.NXT[e] < 1) break;
        e = XIL.NXT[e];
    }
}

// A DATA value list writes its signed constants bare: "/-3/", "7*-4".
void writeList(int id, bool dataMode) {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    const bool saved = WRITER.noParen;
    WRITER.noParen = saved || dataMode;
    if (n > 0) TDYLST(tok, pnt, n);
    WRITER.noParen = saved;
}

// The object list of a DATA pair: whole-array ":" subscripts left out.
void dataObjects(int id) {
    int n = 0, on = 0;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > 2600) return;
    ScratchInts tok(2602), pnt(2602), otok(2602), opnt(2602);
    tok[0] = pnt[0] = 0;
    EXPOUT(id, tok.data(), pnt.data(), n);
    TDRMCL(tok.data(), pnt.data(), n, otok.data(), opnt.data(), on);
    otok[static_cast<std::size_t>(on) + 1] = opnt[static_cast<std::size_t>(on) + 1] = 0;
    if (on > 0) TDYSCR(otok.data(), opnt.data(), on);
}

void statementWalk(int& entry, int file) {
    int e = entry;
    for (int guard = 0; e >= 1 && guard <= XILT_MAX; ++guard) {
        int opr, p1, p2, p3, cd, nxt;
        XILGET(e, opr, p1, p2, p3, cd, nxt);
        entry = e;
        if (opr == XNDDCL || (opr == XNDINC && file > 1 && OPT.INCMOD && !OPT.COMMONMOD)) break;
        const bool ownFile = FL(e) == file || FL(e) == 0;
        const int ecr = wideHigh(XIL.ECRL[e]), ecl = wideLow(XIL.ECRL[e]);
        // Another file's statements belong to its rewritten counterpart;
        // with modules the unit declares what no module holds.
        if (!OPT.COMMONMOD && !ownFile) {
        } else if (opr == XECHO) {
            EKOCPY(p1, p2, 0);
        } else if (opr == XBINTF && ownFile) {
            nxt = writeInterfaceBlock(e);
            nxt = nxt >= 1 && nxt <= XILT_MAX ? XIL.NXT[nxt] : 0;
        } else if (opr == XFORMT && p3 != 0) {
            OUTFMT(e);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XDATA2 && p1 > 0) {
            tdyFormed(keywordCase("DATA "));
            writeList(p1, true);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XDATA3 && p1 > 0) {
            dataStatement(p1, p2);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XNMLST && p1 > 0) {
            tdyFormed(keywordCase("NAMELIST "));
            writeList(p1, false);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XENTRY && ownFile) {
            writeEntryStatement(e, p2, p3);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (opr == XEQUIV && p1 > 0 && (ownFile || (OPT.COMMONMOD && !OPT.MODULEALL))) {
            tdyFormed(keywordCase("EQUIVALENCE "));
            writeList(p1, false);
            TDYPUT(ecr, ecl, 0, 0);
        } else if (ecr > 0 && ecl > 0 && ownFile) {
            TDYCOMNT(ecr, ecl, 0, 0);
        }
        if (nxt < 1) break;
        e = nxt;
    }
}

// The kind parameter a kind-module USE line names.
bool isKindSymbol(int s) {
    for (int t = 1; t <= 21; ++t)
        if (KNDSYM(t) == s) return true;
    return false;
}

}  // namespace

void dataStatement(int objects, int values) {
    tdyFormed(keywordCase("DATA "));
    dataObjects(objects);
    writeList(values, true);
}

void includeLine(int e) {
    if (OPT.COMMONMOD) return;
    const int k = includeFileNumber(e);
    int walk = e;
    if (k == 0) {
    } else if (!OPT.INCMOD) {
        tdyToken("INCLUDE '" + fileTableName(k) + "'");
        TDYPUT(0, 0, 0, 0);
    } else if (writeRewrittenInclude(walk, k)) {
        tdyToken("INCLUDE '" + rewrittenIncludeName(k) + "'");
        TDYPUT(0, 0, 0, 0);
    } else {
        // The counterpart could not be written: its declarations inline.
        walk = e;
        F90DECL(walk, k);
    }
}

std::string headingRefusal() {
    // Nothing of an unread module is known: its USE line is kept as read.
    if (USETAB.unread) return "USE statement";
    return "";
}

bool unitHasRecords() {
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if (SYM.Ty[s] == TDERIV && SYM.Kd[s] != KSTRUC && symBit(3, s, BS3VAXST)) return true;
    return false;
}

bool recordPassedTo(int proc) {
    auto holdsRecord = [](int id) {
        const Tokens t = fetchTokens(id);
        for (int k = 1; k <= t.size(); ++k) {
            const int s = t.pnt[static_cast<std::size_t>(k)];
            // A record, or a record-typed component of one.
            if (t.tok[static_cast<std::size_t>(k)] == NIDENT && s >= 2 && s <= SYM_LAST && SYM.Ty[s] == TDERIV)
                return true;
        }
        return false;
    };
    auto names = [proc](int id) {
        const Tokens t = fetchTokens(id);
        for (int k = 1; k <= t.size(); ++k)
            if (t.tok[static_cast<std::size_t>(k)] == TK_FUNCREF && t.pnt[static_cast<std::size_t>(k)] == proc)
                return true;
        return false;
    };
    if (!unitHasRecords()) return false;
    for (int e = 1, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; ++guard, e = XIL.NXT[e]) {
        const int op = XIL.OPR[e];
        int list = 0;
        if (op == XCALL) list = XIL.P2[e];
        else if (!BITTST(XIL.BITS1[e], BITS1_FUNCREF)) continue;
        else if (op == XASSGN) list = XIL.P2[e];
        else if (op == XPRINT || op == XWRITE) list = XIL.P3[e];
        else if (op == XIFGO || op == XTHEN || op == XELSIF) list = XIL.P1[e];
        if (list == 0 || !holdsRecord(list)) continue;
        if (proc == 0 || (op == XCALL && XIL.P1[e] == proc) || names(list)) return true;
    }
    return false;
}

namespace {

// The members of the unit's COMMON blocks that become modules.
std::set<int> moduleBlockMembers() {
    std::set<int> out;
    for (int r = 1; r >= 1 && r + 1 < cmnNext() && r + 1 < CMNTAB_SIZE;) {
        const int b = CMN.W[r], n = CMN.W[r + 1];
        if (n < 0 || r + 1 + n >= CMNTAB_SIZE) break;
        if (b >= 2 && b <= SYM_LAST && b1(b, BS1MODSY))
            for (int j = 0; j < n; ++j) out.insert(CMN.W[r + 2 + j]);
        r += 2 + n;
    }
    return out;
}

// A scope's entity whose name must be unique among the declarations.
bool namedEntity(int s) {
    return SYINBL(s, 0) && (SYM.Kd[s] == KSCA || SYM.Kd[s] == KARRAY || SYM.Kd[s] == KCPARM) &&
           !symBit(2, s, BS2DERID) && !b1(s, BS1MODSY);
}

// A pooled name's length and a hash of its characters as symName reads
// them: entities whose keys differ have different names.
struct NameKey {
    int len = 0;
    std::uint64_t hash = 1469598103934665603ULL;
    int sym = 0;
};

NameKey nameKey(int s) {
    NameKey k;
    k.sym = s;
    const int pool = SYM.Npnt[s];
    if (pool < 1 || pool > POOL_MAX) return k;
    k.len = std::max<int>(SYM.Nlen[s], 0);
    for (int i = 0; i < k.len; i += 4) {
        const int word = pool + i / 4;
        std::uint32_t w = word <= POOL_MAX ? static_cast<std::uint32_t>(SYM.POOL[word]) : 0x20202020u;
        const int bytes = std::min(4, k.len - i);
        if (bytes < 4) w &= (1u << (8 * bytes)) - 1u;
        k.hash = (k.hash ^ w) * 1099511628211ULL;
    }
    return k;
}

// The first entity, in table order, whose name an earlier entity has; 0
// when every name is unique. Entities are entered in table order into a
// table probed by length and hash; only entities with equal keys have
// their names compared, so the first match is the first repeated name.
int firstRepeatedName() {
    struct Slot {
        NameKey key;
        int next = -1;  // the next entity entered with the same slot chain
    };
    static std::vector<Slot> entered;
    static std::vector<int> heads;  // per bucket: the last entity entered, -1 when none
    entered.clear();
    std::size_t buckets = 64;
    while (buckets < 2 * static_cast<std::size_t>(std::max(SYM.SYMCNT, 1))) buckets *= 2;
    if (heads.size() < buckets) heads.resize(buckets);
    std::fill(heads.begin(), heads.begin() + static_cast<std::ptrdiff_t>(buckets), -1);
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (!namedEntity(s)) continue;
        const NameKey k = nameKey(s);
        const std::size_t b = static_cast<std::size_t>(k.hash ^ static_cast<std::uint64_t>(k.len)) & (buckets - 1);
        bool nameRead = false;
        std::string name;
        for (int i = heads[b]; i >= 0; i = entered[static_cast<std::size_t>(i)].next) {
            const NameKey& other = entered[static_cast<std::size_t>(i)].key;
            if (other.len != k.len || other.hash != k.hash) continue;
            if (!nameRead) {
                name = symName(s);
                nameRead = true;
            }
            if (symName(other.sym) == name) return s;
        }
        entered.push_back({k, heads[b]});
        heads[b] = static_cast<int>(entered.size()) - 1;
    }
    return 0;
}

}  // namespace

std::string declPartRefusal(int entry) {
    int e = entry;
    bool records = false, derived = false;
    for (int guard = 0; e >= 1 && guard <= XILT_MAX; ++guard) {
        int opr, p1, p2, p3, cd, nxt;
        XILGET(e, opr, p1, p2, p3, cd, nxt);
        switch (opr) {
            case XBINTF: {
                const std::string why = interfaceBlockRefusal(e);
                if (!why.empty()) return why;
                break;
            }
            case XFORMT:
                if (p3 == 0) return "FORMAT edit list";
                break;
            // Record structures stay as read unless -xJ made them derived types.
            case XBSTRC: case XRECRD:
                if (OPT.VAXSTRUCT) {
                    const std::string why = vaxStructRefusal();
                    if (!why.empty()) return why;
                    derived = true;
                } else {
                    records = true;
                }
                break;
            default: break;
        }
        if (opr == XNDDCL || nxt < 1) break;
        e = nxt;
    }
    const std::string heading = headingRefusal();
    if (!heading.empty()) return heading;
    const std::set<int> fromModules = moduleBlockMembers();
    const int repeated = firstRepeatedName();
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (!SYINBL(s, 0)) continue;
        // Values, COMMON lists and names the declaration parser has not
        // recorded for regeneration.
        if (SYM.Kd[s] == KCPARM && SYM.Intvl[s] == 0) return "PARAMETER value";
        if (SYM.St[s] == 2 && cmnNext() <= 1 && !isKindSymbol(s)) return "COMMON block";
        // A COMMON member given values or equivalenced here cannot come
        // from the block's module.
        if (fromModules.count(s) != 0 && symBit(1, s, BS1DATA)) return "COMMON DATA";
        if (fromModules.count(s) != 0 && SYM.Equv[s] != 0) return "COMMON EQUIV";
        // A structure's components are named within their type; a module's
        // entities come with its USE, under every path that reaches them.
        if (s == repeated) return "duplicate name";
        if (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0 && !records && !derived) return "structure member";
        if (SYM.Kd[s] == KCPARM && (SYM.Kd[s] == KARRAY || SYM.Strcu[s] > 0)) return "PARAMETER array";
    }
    return "";
}

void F90DECL(int& entry, int file) {
    Trace trace{"F90DECL", TraceClass::Major};
    int status = -3;
    DPW.DCLWRT = true;
    const bool msg2 = OPT.MSGON_S;
    OPT.MSGON_S = false;
    CMPARM();
    const Sections x = classify(file);
    const char cc = OPT.FREEOUT ? '!' : 'C';
    // 1. USE lines.
    if (KNDUSE.KUUSED) F90DCLUS(entry);
    // 2. Interface lines of the called procedures, in the unit only: an
    // include file may stand where USE cannot, and its lines would repeat
    // the unit's.
    if (file == 1) INCINTFS();
    // 3. IMPLICIT NONE.
    if (OPT.COMMONMOD && file == 1) plainLine(TDYBUF.KWCASE == 2 ? "      implicit none" : "      IMPLICIT NONE");
    // 4. The unit's INCLUDE lines.
    if (!OPT.INCMOD && !OPT.COMMONMOD && file == 1) includeLines(entry, false);
    // 5. Kind parameters of the unit's own.
    if (KNDUSE.KUUSED && !OPT.COMMONMOD && file == 1) F90KPARM();
    bool ok = true;
    // 6. Global parameters.
    if (x.globalParams) {
        commentBox("   G l o b a l   P a r a m e t e r s");
        F90DCPRM(status, file);
        ok = status == 0;
    }
    // 7. Dummy arguments and COMMON blocks.
    auto dummies = [&] {
        if (!x.dummies) return;
        commentBox("   D u m m y   A r g u m e n t s");
        // Declaring changes neither the statements nor the bounds.
        const IntentFacts facts;
        F90DCTYP(GRP_DUMMY, status, file);
        F90DCTYP(GRP_DUMMYARR, status, file);
    };
    auto commons = [&] {
        if (cmnNext() <= 1 || !x.commons) return;
        if (LST.UNITNAME == std::string(8, ' ')) LST.UNITNAME = "main    ";
        commentBox("   C o m m o n   B l o c k s");
        F90DCCOM(status, file);
    };
    // Dummies and COMMON members of a structure's type follow its
    // definition, and it follows the parameters it may name.
    bool typedStorage = false;
    for (int s = 2; ok && x.structures && s <= SYM.SYMCNT && s <= SYM_LAST && !typedStorage; ++s)
        typedStorage = SYM.Ty[s] == TDERIV && SYM.Kd[s] != KSTRUC &&
                       (SYM.St[s] == 2 || SYM.St[s] == 4 || symBit(3, s, BS3DUMAR));
    const bool structuresFirst = ok && x.structures && typedStorage;
    if (structuresFirst) {
        if (x.localParams) {
            commentBox("   L o c a l   P a r a m e t e r s");
            ok = localParameters(file, status);
        }
        if (ok) {
            commentBox("   S t r u c t u r e s");
            F90DCLST(entry, file);
        }
    }
    if (ok) {
        if (DPW.DUMAFTCOM) {
            commons();
            dummies();
        } else {
            dummies();
            commons();
        }
        DPW.DUMAFTCOM = false;
        // 8. The rewritten include files.
        if (OPT.INCMOD && !OPT.COMMONMOD && file == 1) includeLines(entry, true);
        // 9. Local parameters.
        if (x.localParams && !structuresFirst) {
            commentBox("   L o c a l   P a r a m e t e r s");
            ok = localParameters(file, status);
        }
    }
    if (ok) {
        if (x.structures && !structuresFirst) {
            commentBox("   S t r u c t u r e s");
            F90DCLST(entry, file);
        }
        if (x.locals) {
            commentBox("   L o c a l   V a r i a b l e s");
            F90DCTYP(GRP_LOCAL, status, file);
        }
        if (allocatableTemporaries()) TMPD8X();
        else TMPDTY();
        if (x.saved) {
            commentBox("   S A V E d   I t e m s");
            nameList(keywordCase("SAVE "), savedData);
        }
        if (x.typedExternals || x.externalList) {
            commentBox("   E x t e r n a l   F u n c t i o n s");
            if (x.typedExternals) F90DCTYP(GRP_EXTFN, status, file);
            if (x.externalList)
                nameList("EXTERNAL ", [](int s) {
                    const int kd = SYM.Kd[s], st = SYM.St[s];
                    const bool dummy = st == 4 || symBit(3, s, BS3DUMAR);
                    if (!((kd == KFUNC && dummy) || (kd == KSUB && (st == 6 || dummy)))) return false;
                    return !dummyTypedExternal(s) && !interfaceLineFor(s) && !interfaceBodyFor(s);
                });
        }
        if (x.intrinsics) {
            commentBox("   I n t r i n s i c  F u n c t i o n s");
            nameList("INTRINSIC ", [](int s) { return SYM.Kd[s] == KFUNC && SYM.St[s] == 5; });
        }
        if (x.stmtFunctions) {
            commentBox("   S t a t e m e n t   F u n c t i o n s");
            F90DCTYP(GRP_STMFN, status, file);
        }
        if (x.entries) {
            commentBox("   E n t r y   P o i n t s");
            F90DCTYP(GRP_FNENTRY, status, file);
        }
        std::string closing = std::string(1, cc) + std::string(47, '-');
        putOutputLine(closing);
        if (OPT.LISTING && OPT.LISTOUTPUT) LSTUNIT.line(" " + closing);
    }
    OPT.MSGON_S = msg2;
    DPW.DCLWRT = false;
    statementWalk(entry, file);
}

}  // namespace zolt
