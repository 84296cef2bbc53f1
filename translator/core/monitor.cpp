/*
 * Runs an interactive debugging monitor inside the translator. DBGCMD is called with a routine
 * name and a code for the place reached; it compares these with the stepping flags, loop breaks
 * and break list in MON and, on a match, enters commandLoop. That loop prompts, reads a line and
 * passes it to execute, which prints tables, changes breaks or switches, or lets the run go on. A
 * first call with MON_START clears the break list and always stops. Input comes from the terminal
 * or from a text given beforehand, and its end turns the monitor off.
 */
#include "core/monitor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/cells.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/fmtedit.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/upcalls.h"
#include "core/xil.h"
#include "core/toktab.h"
#include "core/options.h"
#include "core/stmtbuf.h"
#include "core/rpnbuf.h"
#include "core/prswords.h"

namespace zolt {

MonitorState MON;

MonitorState::MonitorState() {
    // Names are kept at full width and padded with blanks, because freeEntry and entryMatches
    // depend on the padding.
    for (std::string& n : BRKNAM) n.assign(BRK_NAME_LEN, ' ');
    CURRTN.assign(BRK_NAME_LEN, ' ');
}

// This also goes back to standard input, so a text for the monitor has to be given after the
// reset, not before it.
void resetMonitor() {
    MON = MonitorState{};
    monitorInputFromStdin();
}

namespace {

constexpr int QUIT_STATUS = 33;
constexpr std::size_t RECORD_KEPT = 256;  // characters kept of a line typed
constexpr int TXT_PER_LINE = 132;

// Where commands come from.
struct MonitorInput {
    bool fromText = false;
    std::string text;
    // Offset of the next unread character; it can be one more than the size of the text after a
    // last line without a newline.
    std::size_t at = 0;
};

MonitorInput INPUT;

// The next line typed, without its end; nothing at the end of input.
// Characters past the first RECORD_KEPT are dropped.
std::optional<std::string> readRecord() {
    std::string line;
    if (INPUT.fromText) {
        // The test is >= because of that overshoot: for the text "r" the first call leaves at = 2
        // with size 1. For "r\n" it leaves 2 with size 2, so a final newline yields no extra empty
        // line.
        if (INPUT.at >= INPUT.text.size()) return std::nullopt;
        std::size_t end = INPUT.text.find('\n', INPUT.at);
        if (end == std::string::npos) end = INPUT.text.size();
        line = INPUT.text.substr(INPUT.at, std::min(end - INPUT.at, RECORD_KEPT));
        INPUT.at = end + 1;
    } else {
        int c = std::fgetc(stdin);
        // Only an end of file before the first character counts as the end of input. One met later
        // just closes the last line, which is still returned.
        if (c == EOF) return std::nullopt;
        for (; c != EOF && c != '\n'; c = std::fgetc(stdin))
            if (line.size() < RECORD_KEPT) line.push_back(static_cast<char>(c));
    }
    // Without this a number from a line ending in CR LF would be refused by readInteger, and
    // askNumber would prompt again.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A message to the terminal: a list-directed record, whose first blank is
// the one a text written with a leading blank already has.
void say(const FmtValues& values) {
    std::string record = listRecord(values);
    if (!values.empty() && values.front().kind == FmtValue::Kind::Text && values.front().s.rfind(' ', 0) == 0)
        record.erase(0, 1);
    TERMINAL.line(record);
}

// A line of the help tables.
void helpLine(const char* text) { TERMINAL.line(" " + std::string(text)); }

// The prompt, then the line typed.
std::optional<std::string> ask(std::string_view prompt) {
    // The listing is brought up to date before the user is left waiting at the prompt.
    LSTUNIT.flush();
    TERMINAL.prompt(" " + std::string(prompt));
    return readRecord();
}

// An integer as a list-directed read takes it: the first item of the line.
std::optional<int> readInteger(const std::string& line) {
    std::size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos) return std::nullopt;
    std::size_t q = p;
    if (line[q] == '+' || line[q] == '-') ++q;
    const std::size_t digits = q;
    long long v = 0;
    while (q < line.size() && line[q] >= '0' && line[q] <= '9') {
        v = v * 10 + (line[q] - '0');
        // Tested after each digit, so v cannot overflow however long the line is. The limit holds
        // before the sign is applied, so -2147483648 is refused as well.
        if (v > 2147483647LL) return std::nullopt;
        ++q;
    }
    if (q == digits) return std::nullopt;
    if (q < line.size() && line[q] != ' ' && line[q] != '\t' && line[q] != ',' && line[q] != '/')
        return std::nullopt;
    return static_cast<int>(line[p] == '-' ? -v : v);
}

// Asks until a number is typed; nothing at the end of input.
std::optional<int> askNumber(std::string_view prompt) {
    for (;;) {
        const std::optional<std::string> line = ask(prompt);
        if (!line) return std::nullopt;
        // An unreadable or blank line repeats the prompt; only the end of input leaves without a
        // number.
        if (const std::optional<int> v = readInteger(*line)) return v;
    }
}

std::string blankName() { return std::string(BRK_NAME_LEN, ' '); }

// A blank name is the only mark of an unused entry, which is why deleting a break point means
// writing blanks over it.
bool freeEntry(int k) { return MON.BRKNAM[k].find_first_not_of(' ') == std::string::npos; }

// The caller's name as the break list holds names: letters upper case,
// digits kept, any other character a blank.
std::string foldName(std::string_view name) {
    // Characters keep their positions and those past BRK_NAME_LEN are dropped, so the result has
    // the same width as an entry.
    std::string out = blankName();
    for (std::size_t k = 0; k < name.size() && k < out.size(); ++k) {
        const char c = name[k];
        if (c >= 'a' && c <= 'z')
            out[k] = static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out[k] = c;
    }
    return out;
}

// n is the length of the caller's name. The first n characters must agree and the entry must end
// there: with n = 3, NEW does not match an entry NEWPAG because its fourth character is P, not a
// blank.
bool entryMatches(int k, std::size_t n) {
    const std::string& e = MON.BRKNAM[k];
    if (freeEntry(k)) return false;
    n = std::min<std::size_t>(n, BRK_NAME_LEN);
    return e.compare(0, n, MON.CURRTN, 0, n) == 0 && (n >= e.size() || e[n] == ' ');
}

void writeHelp() {
    // This is plain text with no tie to execute, so a new command needs a change in both. execute
    // also takes some commands not shown here, such as w, tx, sh and fa.
    static const char* const MENU[] = {
        "------- TABLE DUMPS -------------| g  - Global Flow Table  ",
        " a  - Array Table                | rp - RPN/RPP string",
        " ad - Array Dimension Table      | s  - Symbol Table",
        " c  - Constant Table             | s1 - Dump One Symbol",
        " xt - translated code            | sb - One Symbol Bit Names",
        " c1 - Dump One Constant          | sd - Scalar Data Dep. Table",
        " cs - Common Subexpression Table | sf - Statement Function Table",
        " d  - DoTb(da-all,dr-raw,db-bits)| so - Stride-Offset Table",
        " dd - Data Dep. Linked List      | st - Scalar Temporary Table",
        " e  - Expression Table           | t  - Temporary Table",
        " e1 - Dump One Expression        | tk - TKN/TKP string",
        " e2 - Dump Range of Expressions  | t1 - Tree Dump",
        " f  - Files Array                | x  - XIL Tab Loop (xb-bits)  ",
        " i  - Index Table                | x1 - XIL Table Complete Table",
        " xl  - XIL Table for Loop        | xr - XIL Table Range         ",
        " xd  - XIL of Declarations       | xe - XIL of Executable Code  ",
        " j  - Interface Table            |                              ",
        " o  - Order Table                | y  - Expansion Dumps",
        "---------------------------- CONTROL FLOW ----------------------",
        " b  - Break Pt.(bb-Bottom Break) | r  - Resume Zolt",
        " bd - Delete Break Point         | z  - Step to End of Routine",
        " bl - List Break Points          | n  - Step to next \"CALL\" ",
        " l  - Insert Break Loop Label    | tr - Subroutine Trace ON/OFF ",
        " ll - Insert Break Loop Line No. | q  - Quit Zolt Now         ",
        " ? - Display This Help Menu      | h  - Token Help ",
        " hh - Type, Kind, Keyword Help   | h1 - Enter Token, return Name",
    };
    for (const char* line : MENU) helpLine(line);
}

// The XIL dump over first..last, the range put back afterwards.
void xilRange(int first, int last) {
    // XILDMP takes no argument; the range reaches it through these shared words, whose former
    // values must survive for the resumed run.
    const int fs = XIL.XRNGFS, nd = XIL.XRNGND;
    XIL.XRNGFS = first;
    XIL.XRNGND = last;
    XILDMP();
    XIL.XRNGFS = fs;
    XIL.XRNGND = nd;
}

// Pairs of a token string, five a line.
void pairLines(const char* title, int count, const std::int32_t* tok, const std::int32_t* pnt, int most) {
    say({title, count});
    FmtValues v;
    // The title shows the full count, but the loop also stops at most, so a count larger than the
    // buffer does not lead to reads beyond it. Strings start at element 1.
    for (int k = 1; k <= count && k <= most; ++k) {
        v.emplace_back(tok[k]);
        v.emplace_back(pnt[k]);
    }
    if (!v.empty()) fmtWrite(TERMINAL, "(5(I9,I6))", v);
}

void listBreaks(const char* title) {
    say({title});
    // The number shown is the entry's own position, gaps included, because deleteBreak takes that
    // number back.
    for (int k = 1; k <= BRK_ENTRIES; ++k)
        if (!freeEntry(k)) say({k, MON.BRKTOP[k] ? ":  (top) " : ":(bottom)", MON.BRKNAM[k]});
}

[[noreturn]] void quit() {
    say({"Quit Zolt option selected "});
    // std::exit does not unwind the callers, so both units are flushed here first.
    LSTUNIT.flush();
    TERMINAL.flush();
    std::exit(QUIT_STATUS);
}

// Again keeps commandLoop prompting; Resume ends it and returns control to the translator.
enum class Next { Again, Resume };

// Input ended inside a command: the run goes on as after r.
Next inputEnded() {
    // From now on DBGCMD returns at once, so later break points do not prompt for input that
    // cannot come.
    MON.inputEnded = true;
    return Next::Resume;
}

// top tells whether the new entry stops at the start of the routine or at its end; DBGCMD compares
// it with the code it is given.
Next breakCommand(bool top) {
    const std::optional<std::string> line = ask("Break Point Routine > ");
    if (!line) return inputEnded();
    // The first free entry is used. When none is left, the entry at BRKNXT is overwritten, and the
    // clamp keeps that subscript within 1 to BRK_ENTRIES.
    int k = 1;
    while (k <= BRK_ENTRIES && !freeEntry(k)) ++k;
    if (k > BRK_ENTRIES) k = std::clamp(MON.BRKNXT, 1, BRK_ENTRIES);
    MON.BRKNXT = k;
    std::string name = blankName();
    for (std::size_t j = 0; j < line->size() && j < static_cast<std::size_t>(BRK_NAME_KEPT); ++j) {
        const unsigned char c = static_cast<unsigned char>((*line)[j]);
        // Lower-case letters move down by 32, as 'n' (110) to 'N' (78), so that the entry can
        // equal the upper-case name made by foldName.
        name[j] = static_cast<char>(c > 'Z' ? c - 32 : c);
    }
    MON.BRKNAM[k] = name;
    MON.BRKTOP[k] = top;
    say({top ? "(Top of) " : "(Bottom of) ", name, " ENABLED"});
    return Next::Again;
}

Next deleteBreak() {
    // The list comes first because the user has to answer with one of its numbers.
    listBreaks("==== Break Point List ====");
    const std::optional<int> k = askNumber("Enter Break Point No. to Delete > ");
    if (!k) return inputEnded();
    if (*k >= 1 && *k <= BRK_ENTRIES) {
        // The message must come before the blanks are written, as it still shows the name.
        say({*k, ": ", MON.BRKNAM[*k], "is deleted"});
        MON.BRKNAM[*k] = blankName();
    } else {
        say({*k, ": ", "is no break point number"});
    }
    return Next::Again;
}

void traceSwitch() {
    // Tracing counts as off only when both switches are off, so with just one of them set the
    // command turns everything off. The three dump switches follow the same value.
    const bool on = !OPT.TRCALL && !OPT.TRCMAJ;
    say({on ? "Subroutine Tracing is ON" : "Subroutine Tracing is OFF"});
    OPT.TRCALL = OPT.TRCMAJ = on;
    OPT.DBGDMP = OPT.DBGDMP_U = OPT.DBGDMP_G = on;
}

void writeUnit() {
    // XEXECE of 0 or less means there is nothing to write, and the command does nothing.
    const int exec = PRS.XEXECE;
    if (exec <= 0) return;
    const bool out = OPT.WRITEOUT, copy = OPT.COPYTHRU;
    // Both switches are off only while TDYOUT runs and are then put back, so the resumed
    // translation keeps its options.
    OPT.WRITEOUT = false;
    OPT.COPYTHRU = false;
    UPCALL.TDYOUT(exec, 99999);
    OPT.WRITEOUT = out;
    OPT.COPYTHRU = copy;
}

// Carries out one command.
Next execute(const std::string& cmd) {
    const char c1 = cmd[0], c2 = cmd[1], c3 = cmd[2];
    switch (c1) {
    case 'a':
        if (c2 == 'd')
            DMPAD();
        else
            ARDDMP();
        return Next::Again;
    case 'b':
        if (c2 == 'b') return breakCommand(false);
        if (c2 == 'l') {
            listBreaks("==== BREAK POINT LIST ====");
            return Next::Again;
        }
        if (c2 == 'd') return deleteBreak();
        // Any second letter other than b, l or d sets a top break, so "b" and "bt" are the same.
        return breakCommand(true);
    case 'c':
        if (c2 == '1') {
            const std::optional<int> k = askNumber("Enter Constant No. > ");
            if (!k) return inputEnded();
            // 0 is what the plain c command passes to DMPCON, so numbers below 1 are held back
            // here.
            if (*k >= 1) DMPCON(*k);
        } else if (c2 == 's') {
            const std::optional<int> k = askNumber("Enter Max. Expression No. > ");
            if (!k) return inputEnded();
            DMPCSE(*k);
        } else {
            DMPCON(0);
        }
        return Next::Again;
    case 'd':
        if (c2 == 'a') {
            const int head = DOTB.DONEST;
            // DONEST is set to 1 only for this dump and restored, because the translation goes on
            // using its own value.
            DOTB.DONEST = 1;
            DODUMP();
            DOTB.DONEST = head;
        } else if (c2 == 'b') {
            OPT.DUMP_1 = true;
        } else if (c2 == 'd') {
            UPCALL.DDDUMP();
        } else if (c2 == 'r') {
            DODUMR();
        } else {
            DODUMP();
        }
        return Next::Again;
    case 'e':
        if (c2 == '1') {
            const std::optional<int> k = askNumber("Enter Expression No. > ");
            if (!k) return inputEnded();
            EXPDMP(*k, *k);
        } else if (c2 == '2') {
            const std::optional<int> k1 = askNumber("Enter Beginning Expression No. > ");
            if (!k1) return inputEnded();
            const std::optional<int> k2 = askNumber("Enter Ending Expression No. > ");
            if (!k2) return inputEnded();
            EXPDMP(*k1, *k2);
        } else {
            EXPDMP(0, 99999);
        }
        return Next::Again;
    case 'f':
        if (c2 == 'a')
            DMP4AL();
        else
            FILDMP();
        return Next::Again;
    case 'g':
        UPCALL.GFDUMP();
        UPCALL.GFDMUD();
        return Next::Again;
    case 'h':
        if (c2 == 'h')
            DBGTYP();
        else
            DBGTOK();
        return Next::Again;
    case 'i':
        IXDUMP();
        return Next::Again;
    case 'j':
        DMPIFC();
        return Next::Again;
    case 'l':
        if (c2 == 'l') {
            const std::optional<int> k = askNumber("Enter Loop Line No. > ");
            if (!k) return inputEnded();
            // Nothing stops here: DBGCMD compares the value with DBGLIN, or the label with DBGLAB,
            // when a loop is reported.
            MON.BRKLIN = *k;
            say({"Break Loop Line", *k, "  is ENABLED"});
        } else {
            const std::optional<int> k = askNumber("Enter Break Loop Label > ");
            if (!k) return inputEnded();
            MON.BRKLAB = *k;
            say({"Break Label", *k, "  is ENABLED"});
        }
        return Next::Again;
    case 'n':
        // The next call of DBGCMD stops whatever its name and code are; commandLoop clears the
        // flag when it is entered again.
        MON.step = true;
        return Next::Resume;
    case 'o':
        OPT.DBGDMP = true;
        DMPORD();
        OPT.DBGDMP = false;
        return Next::Again;
    case 'q':
        quit();
    default:
        break;
    }
    // This has to come before the test for r alone, which would take "rp" as the order to resume.
    if ((c1 == 'r' && c2 == 'p') || (c1 == 'R' && c2 == 'P')) {
        pairLines(" RPN/RPP string from 1 to RT = ", RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP, RPN_MAX + 1);
        return Next::Again;
    }
    if (c1 == 'r') return Next::Resume;
    if (c1 == 's') {
        if (c2 == '1' || c2 == 'b') {
            const std::optional<int> k = askNumber("Enter Symbol No. > ");
            if (!k) return inputEnded();
            if (c2 == 'b')
                DMPSBITS(*k);
            else if (*k >= 1 && *k <= SYM_MAX)
                DMPSYM(*k);
        } else if (c2 == 'd') {
            UPCALL.DSDUMP();
        } else if (c2 == 'f') {
            if (c3 == '1') {
                const std::optional<int> k = askNumber("Enter SF ptr No. > ");
                if (!k) return inputEnded();
                if (*k >= 1) DMPSF(*k);
            } else {
                DMPSF(-1);
            }
        } else if (c2 == 'h') {
            DMPSHP();
        } else if (c2 == 'o') {
            DMPSO();
        } else if (c2 == 't') {
            DMPST();
        } else {
            DMPSYM(0);
        }
        return Next::Again;
    }
    // tk here and tx below must be caught before the second switch, where a t followed by anything
    // but 1 or r goes to DMPTMP.
    if ((c1 == 't' && c2 == 'k') || (c1 == 'T' && c2 == 'K')) {
        pairLines(" TKN/TKP string from 1 to MT = ", TKT.MT, TKT.TKN, TKT.TKP, TKT_MAX);
        return Next::Again;
    }
    if ((c1 == 't' && c2 == 'x') || (c1 == 'T' && c2 == 'X')) {
        say({" TXT string from 1 to NT = ", STMT.NT});
        std::string text;
        for (int k = 1; k <= STMT.NT && k <= TXT_MAX; ++k) text.push_back(charOf(STMT.TXT[k]));
        // The text is cut into lines of 132 characters, so 300 characters print as 132, 132 and
        // 36.
        for (std::size_t k = 0; k < text.size(); k += TXT_PER_LINE) TERMINAL.line(text.substr(k, TXT_PER_LINE));
        return Next::Again;
    }
    switch (c1) {
    case 't':
        if (c2 == '1')
            UPCALL.TREDMP();
        else if (c2 == 'r')
            traceSwitch();
        else
            DMPTMP();
        return Next::Again;
    case 'w':
        listRoutineStack();
        return Next::Again;
    case 'x':
        if (c2 == '1') {
            xilRange(1, 0);
        } else if (c2 == 'r') {
            const std::optional<int> f = askNumber("Enter First XIL No. > ");
            if (!f) return inputEnded();
            const std::optional<int> l = askNumber("Enter Last XIL No. > ");
            if (!l) return inputEnded();
            if (*f > 0) xilRange(*f, *l);
        } else if (c2 == 'l') {
            const std::optional<int> k = askNumber("Enter Loop Table No. > ");
            if (!k) return inputEnded();
            // The loop number is checked against the table size before it is used to read the
            // loop's first and last XIL entries.
            if (*k > 0 && *k <= DOTB_MAX) xilRange(DO(XST, *k), DO(XED, *k));
        } else if (c2 == 'b') {
            // Prints nothing; the switch is flipped and stays that way after the command.
            OPT.DUMP_7 = !OPT.DUMP_7;
        } else if (c2 == 'd') {
            if (PRS.XEXECE > 0) xilRange(1, PRS.XEXECE);
        } else if (c2 == 'e') {
            if (PRS.XEXECE > 0) xilRange(PRS.XEXECE, 0);
        } else if (c2 == 't') {
            writeUnit();
        } else {
            XILDMP();
        }
        return Next::Again;
    case 'z':
        MON.stepBottom = true;
        return Next::Resume;
    case '?':
        // Only a request: commandLoop writes the menu on its next turn, just before the prompt.
        MON.help = true;
        return Next::Again;
    default:
        return Next::Again;
    }
}

// Returns on a command that resumes the run or at the end of input. Clearing step on each turn
// makes an n command last for one stop only; stepBottom is left alone because it may have to
// outlive several stops.
void commandLoop() {
    for (;;) {
        if (MON.help) writeHelp();
        MON.help = false;
        MON.step = false;
        std::optional<std::string> line = ask(" > ");
        if (!line) {
            inputEnded();
            return;
        }
        std::string cmd = line->substr(0, 3);
        // A short line is filled with blanks so that execute can read three characters; an empty
        // line becomes three blanks and just prompts again.
        cmd.resize(3, ' ');
        if (execute(cmd) == Next::Resume) return;
    }
}

// Every code except MON_BOTTOM is announced as a top break, the start and loop stops included.
void stop(int code) {
    say({code == MON_BOTTOM ? " INTERACTIVE DEBUG BREAK AT BOTTOM OF " : " INTERACTIVE DEBUG BREAK AT TOP OF ",
         MON.CURRTN});
    commandLoop();
}

}  // namespace

void monitorInputFromText(std::string text) {
    // Reading begins at the first character. MON.inputEnded is not cleared here, so once an
    // earlier input has run out, resetMonitor has to come first.
    INPUT = MonitorInput{true, std::move(text), 0};
}

void monitorInputFromStdin() { INPUT = MonitorInput{}; }

// After the start case the tests run in a fixed order: single step, loop line, loop label, break
// list. The first that applies stops and returns, so one call stops at most once. For MON_LOOP the
// caller must have set DBGLIN, DBGLAB and DBGIDX beforehand.
void DBGCMD(std::string_view name, int code) {
    if (MON.inputEnded) return;
    if (code == MON_START) {
        for (int k = 1; k <= BRK_ENTRIES; ++k) {
            MON.BRKNAM[k] = blankName();
            MON.BRKTOP[k] = false;
        }
        MON.help = true;
        MON.BRKNXT = 1;
        MON.step = MON.stepBottom = false;
        MON.CURRTN = foldName(name);
        // Both loop breaks start at the value that stands for none, and the help flag set above
        // makes the first stop open with the menu.
        MON.BRKLAB = MON.BRKLIN = NO_LOOP_BREAK;
        stop(code);
        return;
    }
    MON.CURRTN = foldName(name);
    if (MON.step) {
        stop(code);
        return;
    }
    if (code == MON_LOOP && MON.BRKLIN == MON.DBGLIN) {
        say({" DEBUG BREAK LOOP AT LINE", MON.DBGLIN});
        stop(code);
        return;
    }
    if (code == MON_LOOP && MON.BRKLAB == MON.DBGLAB) {
        std::string index;
        int len = 0;
        // If the name of the index cannot be fetched, the message shows blanks in its place.
        if (SYMPGET(MON.DBGIDX, index, len) != 0) index.clear();
        say({" DEBUG BREAK AT LOOP LABEL", MON.DBGLAB, "  INDEX ", padRight(index, BRK_NAME_LEN)});
        stop(code);
        return;
    }
    // The scan goes on after a match for the other end of the routine, since the same name may be
    // entered once for the top and once for the bottom.
    for (int k = 1; k <= BRK_ENTRIES; ++k) {
        if (!entryMatches(k, name.size())) continue;
        if ((MON.BRKTOP[k] && code == MON_TOP) || (code == MON_BOTTOM && !MON.BRKTOP[k])) {
            stop(code);
            return;
        }
        // Completes the z command for a routine on the break list. If SUBA has a top entry and z
        // was typed at that stop, its MON_BOTTOM call matches the name, fails the test above and
        // stops here. The flag stays set until then.
        if (MON.stepBottom && code != MON_TOP) {
            MON.stepBottom = false;
            // The message is written here and not through stop, which would say TOP for a code
            // other than MON_BOTTOM.
            say({" INTERACTIVE DEBUG BREAK AT BOTTOM OF ", MON.CURRTN});
            commandLoop();
            return;
        }
    }
}

void DBGTOK() {
    // The numbers are typed into the text and not taken from the token constants, so a changed
    // token code needs its line here changed too.
    static const char* const LINES[] = {
        "----------------------------- TOKEN HELP ----------------------",
        "|1  NIDENT|21 NUMNUS|41 NCMPLX|61 NDIM  | 81 NDSQRT|102 NDASIN|",
        "|2  NCONST|22 NUPLUS|42 NICHAR|62 NDDIM | 82 NCSQRT|103 NACOS |",
        "|3  NVECC |23 NLT   |43 NCHAR |63 NDPROD| 83 NEXP  |104 NDACOS|",
        "|4  NARRCN|24 NLE   |44 NAINTF|64 NMAX  | 84 NDEXP |105 NATAN |",
        "|5  NTEMP |25 NEQ   |45 NDINT |65 NMAX0 | 85 NCEXP |106 NDATAN|",
        "|6  NDUM2 |26 NNE   |46 NANINT|66 NAMAX1| 86 NLOG  |107 NATAN2|",
        "|7  NDUM3 |27 NGT   |47 NDNINT|67 NDMAX1| 87 NALOG |108 NDATN2|",
        "|8  NEQUAL|28 NGE   |48 NNINT |68 NAMAX0| 88 NDLOG |109 NSINH |",
        "|9  NLPRN |29 NNOT  |49 NIDNNT|69 NMAX1 | 89 NCLOG |110 NDSINH|",
        "|10 NRPRN |30 NAND  |50 NIABS |70 NMIN  | 90 NLOG10|111 NCOSH |",
        "|11 NCOMMA|31 NOR   |51 NABS  |71 NMIN0 | 91 NALG10|112 NDCOSH|",
        "|12 NDLSGN|32 NEQV  |52 NDABS |72 NAMIN1| 92 NDLG10|113 NTANH |",
        "|13 NCOLON|33 NNEQV |53 NCABS |73 NDMIN1| 93 NSIN  |114 NDTANH|",
        "|14 NEOL  |34 NINTF |54 NMOD  |74 NAMIN0| 94 NDSIN |----------|",
        "|15 NPLUS |35 NIFIX |55 NAMOD |75 NMIN1 | 95 NCSIN |119 NBAND |",
        "|16 NMINUS|36 NIDINT|56 NDMOD |76 NLEN  | 96 NCOS  |128 NIAND |",
        "|17 NTIMES|37 NREAL |57 NISIGN|77 NINDEX| 97 NDCOS |401 NDBLCX|",
        "|18 NEXPON|38 NFLOAT|58 NSIGN |78 NAIMAG| 98 NCCOS |444 NCMPL1|",
        "|19 NDIVID|39 NSNGL |59 NDSIGN|79 NCONJG| 99 NTAN  |445 NDBLC1|",
        "|20 NCNCAT|40 NDBLE |60 NIDIM |80 NSQRT |101 NDTAN |          |",
    };
    for (const char* line : LINES) helpLine(line);
}

void DBGTYP() {
    // Types and kinds are two separate lists set side by side; a row does not relate its type to
    // its kind. These numbers are typed text as well.
    static const char* const LINES[] = {
        "|--- TYPES ---|--- KINDS ---|", "| 1  TINT     |  1 KSCA     |  ", "| 2  TREAL    |  2 KARRAY   |  ",
        "| 3  TDBLPR   |  3 KFUNC    |  ", "| 4  TLOGIC   |  4 KSTMFN   |  ", "| 5  THLRTH   |  5 KCPARM   |  ",
        "| 6  TCHAR    |  6 KCII     |  ", "| 7  TBOOL    |  7 KPRPSC   |  ", "| 8  TCMPLX   |  8 KUSCA    |  ",
        "| 9  TNULL    |  9 KREDFN   |  ", "| 10 THALF    | 10 KSUB     |  ", "| 11 TEXTND   | 11 KCARRY   |  ",
        "| 12 TBIT     | 12 KNLMN    |  ", "| 13 TBYTE    | 13 KCOMMN   |  ", "| 14 TINT2    | 14 KPROG    |  ",
        "| 15 TDBLCX   | 15 KSTRUC   |  ", "| 16 TVECTR   | ",                "| 17 TNCHAR   | ",
        "| 18 TINT1    | ",                "| 19 TINT8    | ",                "| 20 TEXTCX   | ",
    };
    for (const char* line : LINES) helpLine(line);
}

}  // namespace zolt
