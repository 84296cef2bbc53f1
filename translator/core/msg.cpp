#include "core/msg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dotb.h"
#include "core/listing.h"
#include "core/upcalls.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "core/filetab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/readwords.h"
#include "core/pickedlabels.h"
#include "core/loopwords.h"
#include "core/gendecl.h"

namespace zolt {

MessageState MSG;

void loadMessageWork() { std::memcpy(MSG.WORK, MSGTXT[MESONE_SLOT], MSG_SLOT_LEN); }

void resetMessages() {
    static const MessageState fresh{};
    MSG = fresh;
    loadMessageWork();
}

void startUnitMessages() {
    MSG.NMSG = 0;
    std::fill(std::begin(MSG.MSGCNT), std::end(MSG.MSGCNT), 0);
    MSG.HDRDONE = false;
    MSG.PENDING = true;
    MSG.FULLTYPE = 0;
    // A message of the previous unit never hides one of this unit.
    MSG.LASTLN = MSG.LASTNO = MSG.LASTVL = 0;
    std::memset(MSG.LASTTX, ' ', sizeof MSG.LASTTX);
    std::memset(MSG.LASTIN, ' ', sizeof MSG.LASTIN);
}

bool msgTypeEnabled(int type) {
    switch (type) {
    case MSG_W: return OPT.MSGON_W;
    case MSG_S: return OPT.MSGON_S;
    case MSG_F: return OPT.MSGON_F;
    case MSG_T: return OPT.MSGON_T;
    case MSG_D: return OPT.MSGON_D;
    case MSG_L: return OPT.MSGON_L;
    case MSG_C: return OPT.MSGON_C;
    case MSG_N: return OPT.MSGON_N;
    default: return false;
    }
}

std::string_view msgSlot(int n) {
    static const std::string blankSlot(MSG_SLOT_LEN, ' ');
    if (n == MESONE_SLOT) return std::string_view(MSG.WORK, MSG_SLOT_LEN);
    if (n < 1 || n > MSGTXT_SLOTS) return blankSlot;
    return std::string_view(MSGTXT[n], MSG_SLOT_LEN);
}

namespace {

// A message on its way to the printer.
struct Issue {
    int type = 0;
    int number = 0;
    std::string_view insert;
    int value = 0;
    int line = 0;
    int line2 = 0;
    int absLine = 0;
    int file = 0;
};

bool isReadingPhase() { return RUN.PHASE == PHASE_SPEC || RUN.PHASE == PHASE_PARSE; }

int includeOffset() {
    return INF.INCDEP >= 1 && INF.INCDEP <= INCLUDE_DEPTH_MAX ? SRC.INCOFF[INF.INCDEP] : 0;
}

int curXilLine() { return XIL.XILCUR >= 1 && XIL.XILCUR <= XILT_MAX ? LN(XIL.XILCUR) : 0; }
int curXilFile() { return XIL.XILCUR >= 1 && XIL.XILCUR <= XILT_MAX ? FL(XIL.XILCUR) : 0; }

// A message takes the statement's first line while a statement is being
// assembled, else the line counter; type D takes the lines the dependence
// tests set.
Issue currentIssue(int type, int number, std::string_view insert, int value) {
    Issue m{type, number, insert, value};
    if (type == MSG_D) {
        m.line = LPW.DEPLN1;
        m.line2 = LPW.DEPLN2;
    } else {
        m.line = SRC.ASSEMBLING ? XIL.CURLIN : SRC.LINCNT;
    }
    // The statement begun last may have come from an INCLUDE file that
    // reading has left since.
    const bool ofStatement = SRC.STMLIN != 0 && m.line == SRC.STMLIN;
    m.absLine = RUN.PHASE == PHASE_STARTUP ? 1 : SRC.LINBAS + (ofStatement ? SRC.STMOFF : includeOffset()) + m.line;
    m.file = ofStatement ? SRC.STMFIL : currentFile();
    return m;
}

void setTypeFlags(int type) {
    switch (type) {
    case MSG_S:
        RUN.SYNERR = true;
        RUN.GIVEUP = true;
        break;
    case MSG_F:
        RUN.ABANDON = true;
        RUN.GIVEUP = true;
        break;
    case MSG_T:
        RUN.GIVEUP = true;
        break;
    default:
        break;
    }
}

// The text of a slot as printed: up to its first pair of blanks, without
// trailing blanks.
std::string shownText(std::string_view text59) {
    std::size_t cut = text59.find("  ");
    std::string_view t = text59.substr(0, cut);
    std::size_t last = t.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view{} : t.substr(0, last + 1));
}

// What the value asks to show in parentheses after the text.
std::string shownInsert(const Issue& m) {
    if (m.value == 0) return {};
    if (m.number == 45 && !OPT.FLOWNOTES) return {};
    if (m.value > 0) {
        std::string name;
        int len = 0;
        SYMPGET(m.value, name, len);
        return name.substr(0, static_cast<std::size_t>(std::clamp(len, 0, static_cast<int>(name.size()))));
    }
    if (m.value == -1) return std::string(m.insert);
    std::size_t pair = m.insert.find("  ");
    if (pair == std::string_view::npos || pair == 0) return std::string(m.insert.substr(0, 32));
    return std::string(m.insert.substr(0, pair));
}

std::string upToBlank(std::string_view s) { return std::string(s.substr(0, s.find(' '))); }

void writeHeading(OutUnit& out) {
    pageLines(6);
    std::string name = upToBlank(LST.UNITNAME);
    if (OPT.CHECKONLY && !OPT.LISTING) {
        out.line("");
        out.line(" Diagnostics for program unit " + name + ":");
        out.line("");
        out.line(" Line  Typ Message   (W=Warning, S=Syntax)");
        out.line("");
        return;
    }
    name = name.substr(0, 32);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string title = " " + std::string(71, '-');
    const std::size_t len = name.size();
    const std::size_t blank = 37 - (len + 2) / 2;  // column of the blank before the name
    title[blank - 1] = ' ';
    title.replace(blank, len, name);
    title[blank + len] = ' ';
    out.line("");
    out.line("");
    out.line(title);
    out.line("");
    out.line(padRight("  Line Typ Msg   ( T=Translation, D=Dependency, W=Warning, S=Syntax )", 80));
    out.line("");
}

std::string fileName(int f) {
    if (f < 1 || f > INF.FILCNT || f > FILTAB_MAX) return {};
    return upToBlank(INF.FILNAM[f]);
}

// The second line of a data-dependency message: the conflicting line and
// what is known of the loop under analysis.
std::string conflictLine(const Issue& m) {
    std::string s = std::string(11, ' ') + "conflict on line " + std::to_string(std::abs(m.line2));
    int loop = DOTB.DOCUR;
    int index = 0, label = 0;
    if (loop >= 1 && loop <= DOTB_MAX) {
        index = DO(INDX, loop);
        label = DO(LABL, loop);
    }
    bool hasIndex = index > 0;
    bool hasLabel = label > 0 && !isPickedLabel(label);
    std::string indexName;
    if (hasIndex) {
        int len = 0;
        SYMPGET(index, indexName, len);
        indexName.resize(static_cast<std::size_t>(std::clamp(len, 0, static_cast<int>(indexName.size()))));
    }
    if (hasIndex && hasLabel)
        s += ".  The loop index is " + indexName + ", the loop label is " + std::to_string(label) + ". ";
    else if (hasLabel)
        s += ".  the loop label is " + std::to_string(label) + ".";
    else if (hasIndex)
        s += ".  The loop index is " + indexName;
    return s;
}

// Prints a message that is not held: the heading, the message line, the
// insert line, the conflict line and the note line. The message has been
// counted; a duplicate takes its count back.
void printMessage(const Issue& m) {
    const bool startup = RUN.PHASE == PHASE_STARTUP;
    OutUnit& out = OPT.LISTING && !startup ? LSTUNIT : TERMINAL;
    const bool outputQuiet = RUN.PHASE == PHASE_OUTPUT && OPT.LISTCOPIED;

    if (!startup && !MSG.HDRDONE && msgTypeEnabled(m.type) && (OPT.LISTING || OPT.CHECKONLY) && !outputQuiet) {
        writeHeading(out);
        MSG.HDRDONE = true;
    }

    int shown;
    if (startup)
        shown = m.absLine;
    else if (OPT.LISTING && OPT.LISTSOURCE)
        shown = m.line;
    else if (startup || isReadingPhase() || !MSG.PENDING)
        shown = m.absLine;
    else
        shown = curXilLine();

    std::string_view text59 = msgSlot(m.number).substr(MSG_NUMBER_LEN, MSG_TEXT_LEN);
    char insert12[MSG_INSERT_DUP];
    std::memset(insert12, ' ', sizeof insert12);
    m.insert.copy(insert12, sizeof insert12);

    if (m.type != MSG_D && shown == MSG.LASTLN && m.number == MSG.LASTNO && m.value == MSG.LASTVL &&
        text59 == std::string_view(MSG.LASTTX, MSG_TEXT_LEN) &&
        std::memcmp(insert12, MSG.LASTIN, sizeof insert12) == 0) {
        MSG.MSGCNT[m.type] -= 1;
        return;
    }
    MSG.LASTLN = shown;
    MSG.LASTNO = m.number;
    MSG.LASTVL = m.value;
    std::memcpy(MSG.LASTTX, text59.data(), MSG_TEXT_LEN);
    std::memcpy(MSG.LASTIN, insert12, sizeof insert12);

    pageLines(1);

    const std::size_t width = OPT.SHORTHEADING ? 67 : 117;
    std::string body = shownText(text59);
    std::string insert = shownInsert(m);
    std::string insertLine;
    if (!insert.empty()) {
        if (body.size() + insert.size() + 3 <= width)
            body += " (" + insert + ")";
        else
            insertLine = std::string(11, ' ') + "(" + insert.substr(0, 33) + ")";
    }

    const std::string number = std::to_string(shown);
    if (MSG.HDRDONE && !outputQuiet) {
        std::string_view tag = m.number == 41 && m.type == MSG_T ? "*T*" : MSGTAG[m.type];
        out.line("  " + padRight(number, std::max<std::size_t>(5, number.size())) + std::string(tag) + " " + body);
    } else {
        std::string head = " " + std::string(MSGNAM[m.type]) + ", line " + number + ": ";
        const int room = 69 - static_cast<int>(MSGNAM[m.type].size()) - static_cast<int>(number.size());
        if (OPT.SHORTHEADING && static_cast<int>(body.size()) > room) {
            out.line(head);
            out.line("    " + body);
        } else {
            out.line(head + body);
        }
    }
    if (!insertLine.empty()) out.line(insertLine);

    if (m.type == MSG_D && m.value != 0) out.line(conflictLine(m));

    // The note line; a message with neither its own position nor a current
    // XIL entry has nothing to note.
    const bool hasEntry = XIL.XILCUR >= 1 && XIL.XILCUR <= XILT_MAX;
    if (!startup && (MSG.SRCLN != 0 || MSG.SRCFL != 0 || hasEntry)) {
        int absLine = MSG.SRCLN != 0 ? MSG.SRCLN : curXilLine();
        int file = MSG.SRCFL != 0 ? MSG.SRCFL : curXilFile();
        if (file != INF.FILNUM[0]) {
            pageLines(1);
            LSTUNIT.line(std::string(12, ' ') + "(File = " + fileName(file) + ", Line = " + intField(absLine, 5) + " )");
        } else if (absLine != shown) {
            pageLines(1);
            LSTUNIT.line(std::string(12, ' ') + "(Original line = " + intField(absLine, 5) + " )");
        }
    }
}

// A message that is not held: counted when its type is enabled, printed
// unless the type is disabled or, without a listing, the terminal does not
// take it.
void printAtOnce(const Issue& m) {
    if (!msgTypeEnabled(m.type)) return;
    MSG.MSGCNT[m.type] += 1;
    if (!OPT.LISTING) {
        bool terminalType = m.type == MSG_W || m.type == MSG_S || m.type == MSG_F ||
                            (m.type == MSG_N && OPT.CHECKONLY);
        if (GDS.GENMODE || !OPT.PROGRESS || !terminalType) return;
    }
    printMessage(m);
}

void holdMessage(const Issue& m) {
    if (!msgTypeEnabled(m.type)) return;
    if (MSG.NMSG >= MSGBUF_MAX) {
        // Not held for printing, but it still grades the unit.
        MSG.MSGCNT[m.type] += 1;
        return;
    }
    MsgEntry& e = MSG.MSGBUF[++MSG.NMSG];
    e.type = m.type;
    e.number = m.number;
    std::memset(e.insert, ' ', sizeof e.insert);
    m.insert.copy(e.insert, sizeof e.insert);
    e.value = m.value;
    e.line = m.line;
    e.line2 = m.line2;
    e.absLine = m.absLine;
    e.file = m.file;
    e.loop = DOTB.DOCUR;
    if (m.number == MESONE_SLOT)
        std::memcpy(e.text, MSG.WORK, MSG_SLOT_LEN);
    else
        std::memset(e.text, ' ', MSG_SLOT_LEN);
}

}  // namespace

void MESOUT(int type, int number, std::string_view insert, int value) {
    Trace trace{"MESOUT"};
    if (type < MSG_W || type > MSG_N) return;
    if (type == MSG_F && RUN.PHASE == PHASE_OUTPUT) RUN.OUTFATAL = true;

    // Quiet modes of the loop passes.
    if (LPW.TRIAL1 || LPW.TRIAL2 || LPW.ASDEPTEST || LPW.FORALLTEST) {
        if (type == MSG_W || type == MSG_D) return;
        if (type == MSG_T) {
            RUN.GIVEUP = true;
            return;
        }
    }
    if (LPW.QUIET && (type == MSG_S || type == MSG_T || type == MSG_D)) {
        RUN.GIVEUP = true;
        return;
    }

    setTypeFlags(type);
    // "Internal error detected -- please report": whatever its type, the run fails.
    if (number == 41) RUN.INTERNAL = true;
    // A full table: the unit may be copied as read for it.
    if (number == 11 || number == 38) {
        MSG.FULLTYPE = type;
        std::memset(MSG.FULLTAB, ' ', sizeof MSG.FULLTAB);
        insert.substr(0, sizeof MSG.FULLTAB).copy(MSG.FULLTAB, sizeof MSG.FULLTAB);
    }
    Issue m = currentIssue(type, number, insert, value);

    if (RUN.PHASE == PHASE_STARTUP) {
        MSG.MSGCNT[type] += 1;
        printMessage(m);
        return;
    }

    if (!OPT.DBGMODE && OPT.LISTING && (isReadingPhase() || (MSG.PENDING && OPT.HOLDMESSAGES))) {
        holdMessage(m);
        return;
    }

    // While the unit is being read the reader knows where the message
    // stands; later the current XIL entry says it.
    if (isReadingPhase()) {
        MSG.SRCLN = m.absLine;
        MSG.SRCFL = m.file;
    }
    printAtOnce(m);
    MSG.SRCLN = MSG.SRCFL = 0;
}

void MESONE(int type, std::string_view text, std::string_view insert, int value, int number, int offset) {
    Trace trace{"MESONE"};
    if (offset == 0) {
        std::memset(MSG.WORK, ' ', MSG_SLOT_LEN);
        text.copy(MSG.WORK, MSG_SLOT_LEN);
        MESOUT(type, MESONE_SLOT, insert, value);
    } else {
        std::memset(MSG.WORK, ' ', MSG_SLOT_LEN);
        MESOUT(type, number + offset, insert, value);
    }
}

void MESVOT() {
    Trace trace{"MESVOT", TraceClass::Major};
    const int savedLine = SRC.LINCNT;

    if (MSG.PENDING && OPT.HOLDMESSAGES && OPT.LISTING) {
        if (OPT.LISTSOURCE && !(RUN.ENDINPUT || RUN.ABANDON || RUN.SYNERR || RUN.GIVEUP)) {
            UPCALL.LOUTRC();
        } else {
            UPCALL.listStoredLines(SRC.PENDLN);
            SRC.PENDLN = 0;
        }
    }

    MSG.PENDING = false;

    if (MSG.NMSG > 0) {
        const int savedPhase = RUN.PHASE;
        const int savedLoop = DOTB.DOCUR;
        const int savedDep1 = LPW.DEPLN1, savedDep2 = LPW.DEPLN2;
        char savedWork[MSG_SLOT_LEN];
        std::memcpy(savedWork, MSG.WORK, MSG_SLOT_LEN);
        RUN.PHASE = PHASE_PASSES;

        // Exchanges of neighbours until a pass exchanges nothing: entries of
        // one line keep their order.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int k = 1; k < MSG.NMSG; ++k) {
                if (MSG.MSGBUF[k].line > MSG.MSGBUF[k + 1].line) {
                    std::swap(MSG.MSGBUF[k], MSG.MSGBUF[k + 1]);
                    swapped = true;
                }
            }
        }

        // Held messages set their unit flags when they were issued; printing
        // them must not set them again (a fatal one would abandon the next
        // unit once FAREND has cleared the flag).
        for (int k = 1; k <= MSG.NMSG; ++k) {
            const MsgEntry& e = MSG.MSGBUF[k];
            SRC.LINCNT = e.line;
            if (e.type == MSG_D) {
                LPW.DEPLN1 = e.line;
                LPW.DEPLN2 = e.line2;
            }
            MSG.SRCLN = e.absLine;
            MSG.SRCFL = e.file;
            DOTB.DOCUR = e.loop;
            if (e.number == MESONE_SLOT) std::memcpy(MSG.WORK, e.text, MSG_SLOT_LEN);
            Issue m{e.type, e.number, std::string_view(e.insert, MSG_INSERT_KEPT), e.value,
                    e.line, e.line2, e.absLine, e.file};
            printAtOnce(m);
            MSG.SRCLN = MSG.SRCFL = 0;
        }

        RUN.PHASE = savedPhase;
        DOTB.DOCUR = savedLoop;
        LPW.DEPLN1 = savedDep1;
        LPW.DEPLN2 = savedDep2;
        std::memcpy(MSG.WORK, savedWork, MSG_SLOT_LEN);
    }

    SRC.LINCNT = savedLine;
    MSG.NMSG = 0;
    RUN.GIVEUP = false;
}

void messageAt(int e, int type, int number, std::string_view insert, int value) {
    const int savedLine = SRC.LINCNT;
    const int savedEntry = XIL.XILCUR;
    if (xilSlot(e)) {
        SRC.LINCNT = LIN(e);
        XIL.XILCUR = e;
    }
    MESOUT(type, number, insert, value);
    SRC.LINCNT = savedLine;
    XIL.XILCUR = savedEntry;
}

void keepNameInMessages(int sym) {
    if (sym < 1) return;
    const std::string name = symName(sym);
    for (int k = 1; k <= MSG.NMSG && k <= MSGBUF_MAX; ++k) {
        MsgEntry& e = MSG.MSGBUF[k];
        if (e.value != sym) continue;
        // Shown up to the first pair of blanks (a value below -1).
        std::memset(e.insert, ' ', sizeof e.insert);
        std::memcpy(e.insert, name.data(), std::min(name.size(), sizeof e.insert));
        e.value = MSG_NAME_IN_INSERT;
    }
}

}  // namespace zolt
