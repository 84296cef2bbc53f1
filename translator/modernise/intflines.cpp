#include "modernise/intflines.h"

#include <string>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "source/textio.h"
#include "core/tokens.h"
#include "modernise/callfit.h"
#include "modernise/intfiles.h"
#include "modernise/rununits.h"
#include "modernise/uselines.h"
#include "modernise/vaxstruct.h"
#include "parser/interface.h"
#include "writer/tdybuf.h"
#include "modernise/declpart.h"

namespace zolt {

namespace {

bool calledProcedure(int s) {
    if (s < 3 || s > SYM.SYMCNT) return false;
    const int st = SYM.St[s], kd = SYM.Kd[s];
    if (st == 4 || st == 5) return false;
    if (symBit(5, s, BS5STMFN) || symBit(1, s, BS1INTRN)) return false;
    if (kd != KFUNC && kd != KSUB) return false;
    return !(kd == KFUNC && st == 6 && symBit(3, s, BS3DUMAR));
}

}  // namespace

bool interfaceBodyFor(int s) {
    if (s < 1 || s > SYM_LAST) return false;
    if (symBit(1, s, BS1GENRC)) return true;
    // A module procedure's interface comes with its module.
    return (SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSUB) && (symBit(4, s, BS4HASBODY) || symBit(1, s, BS1MODSY));
}

namespace {

// What interfaceLineFor found out about a callee given an interface line:
// its names, its file and whether the file exists.
struct LineFacts {
    std::string symbol;  // the callee's own name
    std::string name;    // its interface name
    std::string file;    // its interface file's name
    bool fileExists = false;
};

// records: whether the unit has a record that a call may pass whole (-1
// when not yet known).
bool interfaceLine(int s, LineFacts* facts, int records) {
    if (!OPT.USEIFACE && !OPT.INCIFACE) return false;
    if (!calledProcedure(s)) return false;
    if (interfaceBodyFor(s)) return false;
    // A callee given a record whole declares a dummy of a derived type.
    if (OPT.VAXSTRUCT && vaxRecordCallee(s)) return false;
    if ((records < 0 ? unitHasRecords() : records != 0) && recordPassedTo(s)) return false;
    std::string symbol = symName(s);
    std::string name = interfaceName(symbol);
    if (name == "exit") return false;
    // The file the interface writer makes, in the output's own form; when
    // lines are always inserted, also a file a unit ahead in the run writes.
    // A caller whose calls the file would reject leaves the callee
    // unchecked.
    std::string fileOf = name;
    fileOf += interfaceFileSuffix();
    const std::string file = generatedFileName(fileOf);
    const bool exists = fileExists(file);
    const bool line = exists ? callsFitFile(s, file) : OPT.INCIFACE && interfaceAhead(symbol);
    if (line && facts != nullptr) {
        facts->symbol = std::move(symbol);
        facts->name = std::move(name);
        facts->file = std::move(fileOf);
        facts->fileExists = exists;
    }
    return line;
}

}  // namespace

bool interfaceLineFor(int s) { return interfaceLine(s, nullptr, -1); }

void INCINTFS() {
    Trace trace{"INCINTFS", TraceClass::Major};
    if (!OPT.USEIFACE && !OPT.INCIFACE) return;
    bool box = true;
    LineFacts facts;
    // Nothing written here makes a record.
    const int records = unitHasRecords() ? 1 : 0;
    for (int s = 3; s <= SYM.SYMCNT; ++s) {
        if (!interfaceLine(s, &facts, records)) continue;
        if (box) {
            box = false;
            commentBox("   I n t e r f a c e   B l o c k s");
        }
        if (!facts.fileExists) {
            RUNU.promised.insert(facts.symbol);
            noteCallsAhead(facts.symbol, unitCallsOf(s));
        }
        startStatement();
        // The line is made in a buffer kept from line to line.
        static std::string text;
        if (OPT.COMMONMOD) {
            text.assign(keywordText("USE "));
            text += facts.name;
            text += "_I";
        } else {
            text.assign(keywordText("INCLUDE '"));
            text += facts.file;
            text += '\'';
        }
        tdyToken(text);
        TDYPUT(0, 0, 0, 0);
    }
}

}  // namespace zolt
