#include "modernise/reparse.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/dirwords.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "source/textio.h"
#include "core/gendecl.h"
#include "parser/dclpsr.h"
#include "source/lexctx.h"
#include "parser/parse.h"
#include "core/scope.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

// Everything of the unit that reading a file through the statement reader
// and the parser changes: save() takes it, restore() gives it back.
struct UnitState {
    RunState run;
    MessageState msg;
    SourceReader src;
    ParserWords prs;
    ParserScope pscope;
    ParserUnitFlags puf;
    StatementBuffer stmt;
    LineRecord lrec;
    TokenTable tkt;
    LexContext lexc;
    UnitWords unitw;
    ParseWords pst;
    OptionWords opt;
    InputFiles inf;
    GenDeclState gds;
    int ekoCount = 0, ekoFlag = 0;
    int xilCount = 0, xilTail = 0, xilCur = 0, curLine = 0, curSeq = 0, curBB = 0, xilLevel = 0;
    int curBlock = 0, hdrSym = 0, chkSym = 0, curStr = 0, strDef = 0;
    bool newName = false, headOnly = false;

    // Calls f(kept, live) for every word kept and the word it keeps.
    template <class F>
    void each(F f) {
        f(run, RUN);
        f(msg, MSG);
        f(src, SRC);
        f(prs, PRS);
        f(pscope, PSCOPE);
        f(puf, PUF);
        f(stmt, STMT);
        f(lrec, LREC);
        f(tkt, TKT);
        f(lexc, LEXC);
        f(unitw, UNITW);
        f(pst, PST);
        f(opt, OPT);
        f(inf, INF);
        f(gds, GDS);
        f(ekoCount, EKO.EKOCNT);
        f(ekoFlag, EKO.EKOFLG);
        f(xilCount, XIL.OPR[0]);
        f(xilTail, XIL.XILTAL);
        f(xilCur, XIL.XILCUR);
        f(curLine, XIL.CURLIN);
        f(curSeq, XIL.CURSEQ);
        f(curBB, XIL.CURBB);
        f(xilLevel, XIL.XINCLV);
        f(curBlock, SYM.CURBLK);
        f(hdrSym, SYM.HDRSYM);
        f(chkSym, SYM.CHKSYM);
        f(curStr, SYM.CURSTR);
        f(strDef, SYM.STRDEF);
        f(newName, SYM.NEWNAME);
        f(headOnly, SYM.HEADONLY);
    }
    void save() {
        each([](auto& kept, const auto& live) { kept = live; });
    }
    void restore() {
        each([](const auto& kept, auto& live) { live = kept; });
    }
};

// The saved states of the re-reads under way, kept from one re-read to the
// next: the copies reuse their strings' room instead of allocating anew.
// Never freed, so that no exit order matters.
std::vector<std::unique_ptr<UnitState>>& savedStates() {
    static auto* states = new std::vector<std::unique_ptr<UnitState>>();
    return *states;
}
std::size_t rereadDepth = 0;

// Saves the unit's state for the length of one re-read.
class SavedUnit {
public:
    SavedUnit() {
        auto& states = savedStates();
        if (states.size() <= rereadDepth) states.push_back(std::make_unique<UnitState>());
        state_ = states[rereadDepth++].get();
        state_->save();
    }
    ~SavedUnit() {
        state_->restore();
        --rereadDepth;
    }
    SavedUnit(const SavedUnit&) = delete;
    SavedUnit& operator=(const SavedUnit&) = delete;

private:
    UnitState* state_;
};

}  // namespace

void forgetTopDownSymbols() {
    for (int b = 1; b <= NBUCKET; ++b) SYM.HEAD[HEAD_SCRATCH][b] = -1;
    SYM.SYMTOP = SYM_MAX;
}

int lowestTopDown() { return SYM.SYMTOP; }

bool reparseFile(const std::string& path, bool& failed) {
    Trace trace{"REPARSE"};
    failed = true;
    std::error_code ec;
    std::FILE* f = INF.INCDEP + 1 <= INCLUDE_DEPTH_MAX && std::filesystem::is_regular_file(path, ec)
                       ? std::fopen(path.c_str(), "r")
                       : nullptr;
    if (f == nullptr) {
        MESOUT(MSG_W, 41, path, -2);
        return false;
    }
    forgetTopDownSymbols();
    int syntax = 0, fatal = 0;
    {
        const SavedUnit saved;
        const int level = INF.INCDEP + 1;
        INF.INCDEP = level;
        INF.LEVFIL[level] = f;
        INF.FILNUM[level] = INF.FILNUM[level - 1];
        GDS.GENMODE = GDS.GENREAD = true;
        PRS.TOPDOWN = PRS.REREAD = true;
        RUN.PHASE = PHASE_SPEC;
        RUN.ENDINPUT = RUN.ENDUNIT = RUN.ABANDON = RUN.GIVEUP = false;
        SRC.HELD = SRC.SPLITIN = SRC.EXHAUST = false;
        SRC.COMBEF = SRC.COMSIN = 0;
        XIL.XILTAL = 0;
        OPT.FREEIN = false;
        OPT.LINWID = 72;
        OPT.RECLEN = 80;
        OPT.RDFMT = "(A80)";
        OPT.LISTING = false;
        OPT.MSGON_S = OPT.MSGON_F = true;
        STMT.NT = 0;
        const int s0 = MSG.MSGCNT[MSG_S], f0 = MSG.MSGCNT[MSG_F];
        DCLPSR(0);
        syntax = MSG.MSGCNT[MSG_S] - s0;
        fatal = MSG.MSGCNT[MSG_F] - f0;
        std::fclose(f);
        INF.LEVFIL[level] = nullptr;
    }
    failed = syntax > 0 || fatal > 0;
    return true;
}

}  // namespace zolt
