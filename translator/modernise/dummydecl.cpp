#include "modernise/dummydecl.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/textio.h"
#include "core/tokens.h"
#include "modernise/constdecl.h"
#include "modernise/dummyintent.h"
#include "modernise/entitydecl.h"
#include "modernise/intflines.h"
#include "core/scope.h"
#include "writer/declbuf.h"
#include "modernise/vaxstruct.h"
#include "writer/kindmodule.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int GROUP_MAX = 50;

bool b1(int s, int b) { return symBit(1, s, b); }
bool b2(int s, int b) { return symBit(2, s, b); }
bool b3(int s, int b) { return symBit(3, s, b); }

// An external function written without the EXTERNAL attribute.
bool plainExternalForm(int s) {
    return SYM.Kd[s] == KUNITNAME || (OPT.F90STYLE && !symBit(4, s, BS4XQREF) && !b3(s, BS3ACTARG));
}

struct Attrs {
    bool alloc, target, pointer, optional;
    bool operator==(const Attrs&) const = default;
};

Attrs attrsOf(int s) { return {b2(s, BS2ALLOC), b2(s, BS2PTDAT), b2(s, BS2PNTRD), b1(s, BS1OPTN)}; }

// Appends the attributes of a to out.
void appendAttrs(std::string& out, const Attrs& a) {
    if (a.alloc) appendKeyword(out, ", ALLOCATABLE");
    if (a.target) appendKeyword(out, ", TARGET");
    if (a.pointer) appendKeyword(out, ", POINTER");
}

// Appends INTENT from the dummy's uses and definitions and the source's
// marks to out.
void appendIntent(std::string& out, int s) {
    const int intent = dummyIntent(s);
    if (intent == INTENT_NONE) return;
    appendKeyword(out, ", INTENT(");
    appendKeyword(out, intent == INTENT_IS_INOUT ? "INOUT)" : intent == INTENT_IS_IN ? "IN)" : "OUT)");
}

// The text of a statement head, kept between statements so that building
// one allocates nothing.
std::string& headText() {
    static std::string text;
    text.clear();
    return text;
}

bool inScope(int s) { return SYINBL(s, 0); }

// A record of the extension: declared by its RECORD statement, or under
// -xJ after its derived type.
bool convertedRecord(int s) {
    return SYM.Ty[s] == TDERIV && b3(s, BS3VAXST) && (!OPT.VAXSTRUCT || vaxStructRefusal().empty());
}

struct Writer {
    int t = 0;
    int group = 0;
    bool open = false;   // a scalar statement is open
    int previous = 0;
    int arrays[GROUP_MAX] = {};
    int narr = 0;

    void closeStatement() {
        if (!open) return;
        TDYPUT(0, 0, 0, 0);
        open = false;
    }
    void writeArrays() {
        if (narr == 0) return;
        // Scalars of the type come before its arrays, in statements of their own.
        closeStatement();
        const int last = arrays[narr - 1];
        std::string& head = headText();
        appendTypePart(head, t, SYM.Strcu[last]);
        tdyToken(head);
        head.clear();
        appendAttrs(head, attrsOf(last));
        appendKeyword(head, ", DIMENSION");
        tdyToken(head);
        F90DCENT(last, 3);
        tdyToken(" :: ");
        for (int k = 0; k < narr; ++k) {
            if (k > 0) tdyToken(", ");
            F90DCENT(arrays[k], 1);
            if (SYM.Intvl[arrays[k]] != 0) F90DCINT(arrays[k]);
        }
        TDYPUT(0, 0, 0, 0);
        narr = 0;
    }
    void addArray(int s) {
        if (narr > 0) {
            const int last = arrays[narr - 1];
            if (SYM.Ptkd[s] == SYM.Ptkd[last] && attrsOf(s) == attrsOf(last) && narr < GROUP_MAX) {
                arrays[narr++] = s;
                return;
            }
            writeArrays();
        } else {
            closeStatement();
        }
        arrays[narr++] = s;
    }
    // An external function declared without the EXTERNAL attribute; a
    // statement holds functions of one form only.
    bool plainExternal(int s) const {
        if (group != GRP_EXTFN && !(group == GRP_DUMMY && SYM.St[s] == 6 && b3(s, BS3DUMAR))) return false;
        return plainExternalForm(s);
    }
    void addScalar(int s) {
        if (open && (!(attrsOf(s) == attrsOf(previous)) || plainExternal(s) != plainExternal(previous))) closeStatement();
        if (open) {
            tdyToken(", ");
        } else {
            std::string& head = headText();
            appendTypePart(head, t, SYM.Strcu[s]);
            appendAttrs(head, attrsOf(s));
            const bool externalDummy = group == GRP_DUMMY && SYM.St[s] == 6 && b3(s, BS3DUMAR);
            if ((group == GRP_DUMMY || group == GRP_DUMMYARR) && !externalDummy) {
                if (b1(s, BS1OPTN)) appendKeyword(head, ", OPTIONAL");
                appendIntent(head, s);
                head += " :: ";
            } else if (group == GRP_LOCAL) {
                head += " :: ";
            } else if (group == GRP_EXTFN || externalDummy) {
                if (b1(s, BS1OPTN)) appendKeyword(head, ", OPTIONAL");
                if (SYM.St[s] != 7) {
                    if (plainExternal(s))
                        head += " :: ";
                    else
                        appendKeyword(head, ", EXTERNAL :: ");
                }
            }
            if (head.back() != ' ') head += ' ';
            tdyToken(head);
            open = true;
        }
        F90DCENT(s, 0);
        if (group == GRP_DUMMY || group == GRP_DUMMYARR) {
            closeStatement();
        } else if (group == GRP_LOCAL && SYM.Intvl[s] != 0) {
            F90DCINT(s);
        }
        previous = s;
    }
};

bool selected(int s, int group, int pass) {
    const int kd = SYM.Kd[s], st = SYM.St[s];
    switch (group) {
        case GRP_LOCAL: {
            // A statement-function dummy is declared as the variable it stands for.
            const bool value = st == 7 && s == arrayValue(PSCOPE.CURUNIT);
            if (!(b1(s, BS1NOLOCAL) || st == 10 || st == 3 || st == 1 || (st == 7 && b2(s, BS2UNTYP)) || value ||
                  (st == 0 && symBit(4, s, BS4SFARG))))
                return false;
            // A function's own name is declared here only as its array value.
            if ((b1(s, BS1NOSPC) && !value) || b1(s, BS1MODSY) || b1(s, BS1SBNTR) || symBit(5, s, BS5STMFN))
                return false;
            if (kd != KCII && kd != KSCA && kd != KARRAY) return false;
            // A named constant array is declared with the parameters.
            if (b2(s, BS2PRMAT)) return false;
            if (b1(s, BS1NOLOCAL) || symBit(4, s, BS4NODCL)) return false;
            if (b2(s, BS2NDDCL)) {
                setSymBit(4, s, BS4NODCL);
                setSymBit(1, s, BS1DCLRD);
                return true;
            }
            if (pass != 2) return false;
            setSymBit(1, s, BS1DCLRD);
            return true;
        }
        case GRP_DUMMY: return (kd == KFUNC || kd == KSCA) && (b3(s, BS3DUMAR) || st == 4) && !convertedRecord(s);
        case GRP_DUMMYARR: return kd == KARRAY && (st == 4 || b3(s, BS3DUMAR)) && !convertedRecord(s);
        case GRP_EXTFN:
            if (kd == KUNITNAME) return SYM.Kd[PSCOPE.CURUNIT] != KSUB;
            if (kd != KFUNC || st == 4 || symBit(5, s, BS5STMFN) || b3(s, BS3DUMAR) || typedByHeading(s)) return false;
            if (b1(s, BS1INTRN) || st == 5) return false;
            // Left to its interface line.
            if (interfaceLineFor(s) || interfaceBodyFor(s)) return false;
            return true;
        case GRP_STMFN: return kd == KSTMFN;
        case GRP_FNENTRY: return b3(s, BS3FNNTR);
        default: return false;
    }
}

// A condition selected() needs for the group, read before the rest: most
// symbols are of another group.
bool mayBeSelected(int s, int group) {
    const int kd = SYM.Kd[s], st = SYM.St[s];
    switch (group) {
        case GRP_LOCAL: return kd == KCII || kd == KSCA || kd == KARRAY;
        case GRP_DUMMY: return (kd == KFUNC || kd == KSCA) && (b3(s, BS3DUMAR) || st == 4);
        case GRP_DUMMYARR: return kd == KARRAY && (st == 4 || b3(s, BS3DUMAR));
        case GRP_EXTFN: return kd == KUNITNAME || kd == KFUNC;
        case GRP_STMFN: return kd == KSTMFN;
        case GRP_FNENTRY: return b3(s, BS3FNNTR);
        default: return false;
    }
}

// The tests of a symbol that neither its type nor the pass change.
bool mayBeDeclared(int s, int group, int file) {
    if (!mayBeSelected(s, group)) return false;
    if (!inScope(s)) return false;
    if (!OPT.INCMOD && !OPT.COMMONMOD && SYM.File[s] > 1) return false;
    if (OPT.INCMOD && !OPT.COMMONMOD && SYM.File[s] != file) return false;
    if (OPT.MODULEALL && SYM.File[s] != file) return false;
    if (b1(s, BS1COMNM) && SYM.St[s] != 2) return false;
    if (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0) return false;
    if (SYM.Kd[s] == KSUB || SYM.Kd[s] == KPROG || (SYM.Kd[s] == KCPARM && b2(s, BS2TPARM))) return false;
    return true;
}

// The symbols of the group that mayBeDeclared, in table order; writing
// declarations changes none of what it reads.
const std::vector<int>& groupCandidates(int group, int file) {
    static std::vector<int> found;
    found.clear();
    for (int s = 2; s <= SYM.SYMCNT; ++s)
        if (mayBeDeclared(s, group, file)) found.push_back(s);
    return found;
}

// The statements of one type for the group, from its candidates.
void writeType(int t, int group, const std::vector<int>& candidates) {
    Writer w;
    w.t = t;
    w.group = group;
    const int passes = group == GRP_LOCAL ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        for (const int s : candidates) {
            if (SYM.Ty[s] != t || !selected(s, group, pass)) continue;
            if (SYM.Kd[s] == KARRAY && group != GRP_DUMMYARR) w.addArray(s);
            else w.addScalar(s);
        }
    }
    w.writeArrays();
    w.closeStatement();
}

}  // namespace

void F90TMPDN(int t, int group, int file) {
    Trace trace{"F90TMPDN"};
    if (group < 1) {
        MESOUT(MSG_F, 41, "F90TMPDN-FLAG", -1);
        return;
    }
    writeType(t, group, groupCandidates(group, file));
}

void F90DCTYP(int group, int& status, int file) {
    Trace trace{"F90DCTYP"};
    status = 0;
    if (group < 1) {
        for (int t = 1; t <= TDERIV; ++t) F90TMPDN(t, group, file);
        return;
    }
    // Every type code, COMPLEX*32 and derived types included; a type that
    // no candidate has writes nothing.
    const std::vector<int>& candidates = groupCandidates(group, file);
    if (candidates.empty()) return;
    bool present[TDERIV + 1] = {};
    for (const int s : candidates)
        if (SYM.Ty[s] >= 1 && SYM.Ty[s] <= TDERIV) present[SYM.Ty[s]] = true;
    for (int t = 1; t <= TDERIV; ++t)
        if (present[t]) writeType(t, group, candidates);
}

bool dummyTypedExternal(int s) {
    return SYM.St[s] == 6 && symBit(3, s, BS3DUMAR) && !plainExternalForm(s);
}

bool typedByHeading(int s) {
    return s == PSCOPE.CURUNIT && SYM.Kd[s] == KFUNC && SYM.Equv[s] > 0;
}

bool declareInternalDummy(int s) {
    Trace trace{"declareInternalDummy"};
    if (s < 1 || s > SYM_LAST) return false;
    if (SYM.Kd[s] == KFUNC) {
        // A function the procedure calls: declared again only where the
        // host's declaration, without EXTERNAL, would make it a variable.
        if (!selected(s, GRP_EXTFN, 1) || !plainExternalForm(s)) return false;
        tdyToken(typePart(SYM.Ty[s], SYM.Strcu[s]) + " :: ");
        F90DCENT(s, 0);
        return true;
    }
    tdyToken(typePart(SYM.Ty[s], SYM.Strcu[s]) + keywordCase(", INTENT(IN)") + " :: ");
    F90DCENT(s, 1);
    return true;
}

}  // namespace zolt
