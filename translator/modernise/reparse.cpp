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

    void save() {
        run = RUN;
        msg = MSG;
        src = SRC;
        prs = PRS;
        pscope = PSCOPE;
        puf = PUF;
        stmt = STMT;
        lrec = LREC;
        tkt = TKT;
        lexc = LEXC;
        unitw = UNITW;
        pst = PST;
        opt = OPT;
        inf = INF;
        gds = GDS;
        ekoCount = EKO.EKOCNT;
        ekoFlag = EKO.EKOFLG;
        xilCount = XIL.OPR[0];
        xilTail = XIL.XILTAL;
        xilCur = XIL.XILCUR;
        curLine = XIL.CURLIN;
        curSeq = XIL.CURSEQ;
        curBB = XIL.CURBB;
        xilLevel = XIL.XINCLV;
        curBlock = SYM.CURBLK;
        hdrSym = SYM.HDRSYM;
        chkSym = SYM.CHKSYM;
        curStr = SYM.CURSTR;
        strDef = SYM.STRDEF;
        newName = SYM.NEWNAME;
        headOnly = SYM.HEADONLY;
    }

    void restore() const {
        RUN = run;
        MSG = msg;
        SRC = src;
        PRS = prs;
        PSCOPE = pscope;
        PUF = puf;
        STMT = stmt;
        LREC = lrec;
        TKT = tkt;
        LEXC = lexc;
        UNITW = unitw;
        PST = pst;
        OPT = opt;
        INF = inf;
        GDS = gds;
        EKO.EKOCNT = ekoCount;
        EKO.EKOFLG = ekoFlag;
        XIL.OPR[0] = xilCount;
        XIL.XILTAL = xilTail;
        XIL.XILCUR = xilCur;
        XIL.CURLIN = curLine;
        XIL.CURSEQ = curSeq;
        XIL.CURBB = curBB;
        XIL.XINCLV = xilLevel;
        SYM.CURBLK = curBlock;
        SYM.HDRSYM = hdrSym;
        SYM.CHKSYM = chkSym;
        SYM.CURSTR = curStr;
        SYM.STRDEF = strDef;
        SYM.NEWNAME = newName;
        SYM.HEADONLY = headOnly;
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
