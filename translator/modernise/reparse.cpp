#include "modernise/reparse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/msg.h"
#include "core/prswords.h"
#include "core/readwords.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/unitwords.h"
#include "core/xil.h"
#include "core/toktab.h"
#include "core/dirwords.h"
#include "core/filetab.h"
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

// Copies of the unit's words. The large tables copy only their filled
// part: what lies past a table's count is never read before it is written.
template <class T>
void copyWords(T& to, const T& from) {
    to = from;
}

// A trivially copyable word kept as bytes: making one clears nothing, and
// a save writes every byte that the restore reads back.
template <class T>
struct KeptBytes {
    static_assert(std::is_trivially_copyable_v<T>);
    alignas(T) unsigned char bytes[sizeof(T)];
    int count;  // the array's filled entries when saved
};

// Copies the size bytes of a word less its array's entries past count:
// the array of N entries of entry bytes at offset at.
void copyFilled(void* to, const void* from, std::size_t size, std::size_t at, std::size_t entry, std::size_t n,
                int count) {
    const auto* source = static_cast<const unsigned char*>(from);
    auto* dest = static_cast<unsigned char*>(to);
    const std::size_t filled = std::min(static_cast<std::size_t>(std::max(count, 0)) + 1, n) * entry;
    std::memcpy(dest, source, at + filled);
    std::memcpy(dest + at + entry * n, source + at + entry * n, size - at - entry * n);
}

// The offset of the word's array member.
template <class T, class E, std::size_t N>
std::size_t arrayOffset(const T& word, E (T::*array)[N]) {
    return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&(word.*array)[0]) -
                                    reinterpret_cast<const unsigned char*>(&word));
}

// Saves from less its array's entries past count.
template <class T, class E, std::size_t N>
void saveFilled(KeptBytes<T>& to, const T& from, E (T::*array)[N], int count) {
    copyFilled(to.bytes, &from, sizeof(T), arrayOffset(from, array), sizeof(E), N, count);
    to.count = count;
}

// Gives back what saveFilled kept; the entries past the count stay as they are.
template <class T, class E, std::size_t N>
void restoreFilled(T& to, const KeptBytes<T>& from, E (T::*array)[N]) {
    copyFilled(&to, from.bytes, sizeof(T), arrayOffset(to, array), sizeof(E), N, from.count);
}

void copyWords(KeptBytes<MessageState>& to, const MessageState& from) {
    saveFilled(to, from, &MessageState::MSGBUF, from.NMSG);
}
void copyWords(MessageState& to, const KeptBytes<MessageState>& from) { restoreFilled(to, from, &MessageState::MSGBUF); }

void copyWords(KeptBytes<StatementBuffer>& to, const StatementBuffer& from) {
    saveFilled(to, from, &StatementBuffer::TXT, from.NT);
}
void copyWords(StatementBuffer& to, const KeptBytes<StatementBuffer>& from) {
    restoreFilled(to, from, &StatementBuffer::TXT);
}

// The token table's words as kept: no initialisers, so that making the
// copy clears nothing.
struct KeptTokens {
    int MT;
    std::int32_t TKN[TKT_MAX + 1];
    std::int32_t TKP[TKT_MAX + 1];
    int LXSTOP;
    int CURW;
};

// The token table's words up to the closing token, either way.
template <class To, class From>
void copyTokens(To& to, const From& from) {
    static_assert(sizeof(TokenTable) == 3 * sizeof(int) + 2 * sizeof(std::int32_t) * (TKT_MAX + 1),
                  "a word added to the token table is copied here too");
    const int filled = std::max(from.MT, 0) + 1;
    to.MT = from.MT;
    std::copy_n(from.TKN, std::min(filled, TKT_MAX + 1), to.TKN);
    std::copy_n(from.TKP, std::min(filled, TKT_MAX + 1), to.TKP);
    to.LXSTOP = from.LXSTOP;
    to.CURW = from.CURW;
}

void copyWords(KeptTokens& to, const TokenTable& from) { copyTokens(to, from); }
void copyWords(TokenTable& to, const KeptTokens& from) { copyTokens(to, from); }

// The input-file table without its names past the count: a name there is
// never read before ADDFIL writes it.
void copyWords(InputFiles& to, const InputFiles& from) {
    struct Layout {
        int incdep;
        int filnum[INCLUDE_DEPTH_MAX + 1];
        int filcnt;
        std::string filnam[FILTAB_MAX + 1];
        std::FILE* levfil[INCLUDE_DEPTH_MAX + 1];
        std::string curnam, inpdir, basnam, incnam;
        bool notinc;
        int notfnd;
        int nbrk;
        int brklin[LINE_BREAKS_MAX + 1];
        int brkoff[LINE_BREAKS_MAX + 1];
    };
    static_assert(sizeof(InputFiles) == sizeof(Layout), "a word added to the input-file table is copied here too");
    to.INCDEP = from.INCDEP;
    std::copy(std::begin(from.FILNUM), std::end(from.FILNUM), std::begin(to.FILNUM));
    to.FILCNT = from.FILCNT;
    const int names = std::clamp(from.FILCNT, 0, FILTAB_MAX);
    std::copy(from.FILNAM, from.FILNAM + names + 1, to.FILNAM);
    std::copy(std::begin(from.LEVFIL), std::end(from.LEVFIL), std::begin(to.LEVFIL));
    to.CURNAM = from.CURNAM;
    to.INPDIR = from.INPDIR;
    to.BASNAM = from.BASNAM;
    to.INCNAM = from.INCNAM;
    to.NOTINC = from.NOTINC;
    to.NOTFND = from.NOTFND;
    to.NBRK = from.NBRK;
    std::copy(std::begin(from.BRKLIN), std::end(from.BRKLIN), std::begin(to.BRKLIN));
    std::copy(std::begin(from.BRKOFF), std::end(from.BRKOFF), std::begin(to.BRKOFF));
}

// The parser's words as kept: the scalars, the lists' marks and their
// entries up to the marks (past a mark every entry is zero).
struct KeptParserWords {
    ParserWords words;
};

// The entries of list up to its mark, either way.
template <std::size_t N>
void copyUpTo(std::int32_t (&to)[N], const std::int32_t (&from)[N], int mark) {
    std::copy_n(from, std::min<std::size_t>(static_cast<std::size_t>(std::max(mark, 0)) + 1, N), to);
}

// Zeroes the entries of list past from up to to: what a re-read wrote past
// the saved mark.
template <std::size_t N>
void zeroPast(std::int32_t (&list)[N], int from, int to) {
    for (int k = std::max(from, 0) + 1; k <= to && k < static_cast<int>(N); ++k) list[k] = 0;
}

// Calls f with every list of the parser's words and the word that marks
// its last entry.
template <class F>
void eachMarkedList(F f) {
    f(&ParserWords::MAXMINE, &ParserWords::MAXMIN);
    f(&ParserWords::EQVID, &ParserWords::EQVHIGH);
    f(&ParserWords::EQVLIN, &ParserWords::EQVHIGH);
    f(&ParserWords::SMCODE, &ParserWords::SMHIGH);
    f(&ParserWords::SMNUM, &ParserWords::SMHIGH);
    f(&ParserWords::UNSMAP, &ParserWords::UNHIGH);
    f(&ParserWords::UNSNUM, &ParserWords::UNHIGH);
}

// The scalars and the lists up to their marks.
void copyMarked(ParserWords& to, const ParserWords& from) {
    static_cast<ParserScalars&>(to) = static_cast<const ParserScalars&>(from);
    to.EQVHIGH = from.EQVHIGH;
    to.SMHIGH = from.SMHIGH;
    to.UNHIGH = from.UNHIGH;
    eachMarkedList([&](auto list, auto mark) { copyUpTo(to.*list, from.*list, from.*mark); });
}

void copyWords(KeptParserWords& to, const ParserWords& from) { copyMarked(to.words, from); }

// The words as saved: the entries the re-read wrote past the saved marks
// are zero again, as they were.
void copyWords(ParserWords& to, const KeptParserWords& from) {
    const ParserWords& kept = from.words;
    eachMarkedList([&](auto list, auto mark) { zeroPast(to.*list, kept.*mark, to.*mark); });
    copyMarked(to, kept);
}

// Everything of the unit that reading a file through the statement reader
// and the parser changes: save() takes it, restore() gives it back.
struct UnitState {
    RunState run;
    KeptBytes<MessageState> msg;
    SourceReader src;
    KeptParserWords prs;
    ParserScope pscope;
    ParserUnitFlags puf;
    KeptBytes<StatementBuffer> stmt;
    LineRecord lrec;
    KeptTokens tkt;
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
        each([](auto& kept, const auto& live) { copyWords(kept, live); });
    }
    void restore() {
        each([](const auto& kept, auto& live) { copyWords(live, kept); });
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
        // Made without clearing: a save writes what a restore reads.
        if (states.size() <= rereadDepth) states.push_back(std::unique_ptr<UnitState>(new UnitState));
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
    emptyScratchHeads();
    SYM.SYMTOP = SYM_MAX;
}

int lowestTopDown() { return SYM.SYMTOP; }

bool reparseFile(const std::string& path, bool& failed) {
    Trace trace{"REPARSE"};
    failed = true;
    // A description read by every unit that uses its block is read from
    // the file once.
    std::FILE* f = INF.INCDEP + 1 <= INCLUDE_DEPTH_MAX ? borrowKeptText(path) : nullptr;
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
        returnKeptText(path, f);
        INF.LEVFIL[level] = nullptr;
    }
    failed = syntax > 0 || fatal > 0;
    return true;
}

}  // namespace zolt
