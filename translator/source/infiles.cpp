#include "source/infiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/cmdwords.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "source/textio.h"
#include "core/upcalls.h"

namespace zolt {

bool closeIncludeLevel(int depth) {
    if (depth < 1 || depth > INCLUDE_DEPTH_MAX || INF.LEVFIL[depth] == nullptr) return true;
    const bool ok = std::fclose(INF.LEVFIL[depth]) == 0;
    INF.LEVFIL[depth] = nullptr;
    return ok;
}

int readRecordInto(char* record, std::size_t& length) {
    const int depth = INF.INCDEP;
    if (depth < 1 || depth > INCLUDE_DEPTH_MAX || INF.LEVFIL[depth] == nullptr) return 1;
    bool error = false;
    const std::size_t width = std::string_view(OPT.RDFMT) == std::string_view("(A80)") ? 80 : RECORD_LEN;
    // The text is read into the record itself, then blanks follow it.
    if (!readTextRecordInto(INF.LEVFIL[depth], record, error, width, RECORD_LEN, length)) return error ? -1 : 1;
    return 0;
}

int readRecord(std::string& record, std::size_t* length) {
    if (record.size() != RECORD_LEN) record.resize(RECORD_LEN);
    std::size_t n = 0;
    const int r = readRecordInto(record.data(), n);
    if (r != 0) {
        record.assign(RECORD_LEN, ' ');
        return r;
    }
    if (length != nullptr) *length = n;
    return 0;
}

bool moreInputFiles() { return CMD.INPCUR < CMD.INPLST; }

void advanceInputFile() { CMD.INPCUR += 1; }

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void setFixedForm() {
    OPT.FREEIN = false;
    OPT.RECLEN = RECORD_LEN;
    OPT.LINWID = 72;
    OPT.RDFMT = "(A132)";
}

void setFreeForm() {
    OPT.FREEIN = true;
    OPT.RECLEN = RECORD_LEN;
    OPT.LINWID = RECORD_LEN;
    OPT.RDFMT = "(A132)";
}

// The direction of translation from the input's extension when none was
// chosen; the words set for the first input stay for the run.
void chooseDirection(ExtClass ext, const std::string& base, bool suffixReported) {
    const bool f90 = endsWith(base, ".f90") || endsWith(base, ".F90");
    if (!(OPT.OLDOLDSEL || OPT.OLDNEWSEL || OPT.NEWNEWSEL || OPT.NEWOLDSEL)) {
        if (OPT.CHECKONLY) {
            UPCALL.RTINSET();
        } else if (ext == ExtClass::Fixed) {
            OPT.OLDNEWMODE = true;
            UPCALL.RTINSET();
            OPT.OLDNEWSEL = OPT.KEEPINCLUDE = OPT.RENUMBER = true;
            OPT.NEWOLDMODE = false;
        } else if (f90) {
            OPT.NEWNEWMODE = true;
            OPT.OLDNEWMODE = false;
            UPCALL.RTINSET();
            OPT.F90INPUT = true;
        } else if (ext == ExtClass::Free) {  // .m
            OPT.NEWOLDMODE = OPT.NEWOLDSEL = true;
            OPT.OLDNEWMODE = false;
            UPCALL.RTINSET();
            OPT.F90INPUT = true;
        } else if (!suffixReported) {
            MESOUT(MSG_W, 489, base, -2);
        }
        return;
    }
    if ((OPT.OLDNEWSEL || OPT.NEWNEWSEL) && (ext == ExtClass::Free || OPT.NEWNEWSEL)) {
        OPT.NEWNEWMODE = true;
        UPCALL.RTINSET();
    }
    if (OPT.NEWOLDSEL && ext == ExtClass::Free && !OPT.FREEIN_SET) setFreeForm();
}

}  // namespace

namespace {

// The outcome of opening one input file.
enum class InputOpen { Opened, Refused, Failed };

// An input that is not read (it cannot be opened, or its output or list
// would be written over a file of the run): the message is given with its
// type, but it is no fault of the unit being read, which goes on.
void refuseInput(int number, const std::string& insert) {
    // Reported at once, as at start-up: it concerns no line of a unit.
    const bool abandon = RUN.ABANDON, giveUp = RUN.GIVEUP;
    const int phase = RUN.PHASE;
    RUN.PHASE = PHASE_STARTUP;
    MESOUT(MSG_F, number, insert, -2);
    RUN.PHASE = phase;
    RUN.ABANDON = abandon;
    RUN.GIVEUP = giveUp;
    INF.NOTFND += 1;
}

InputOpen openInput(const std::string& name) {
    closeIncludeLevel(1);
    INF.LEVFIL[1] = openForReading(name);
    if (INF.LEVFIL[1] == nullptr) {
        refuseInput(799, name);
        return InputOpen::Refused;
    }
    INF.INCDEP = 1;
    // Lines of the unit read before this file count from its first line.
    SRC.INCOFF[1] = -SRC.LINCNT;
    INF.FILCNT = 0;
    INF.FILNUM[0] = 0;
    INF.FILNUM[1] = 1;
    ADDFIL(name, FILE_NAME_LEN);
    INF.CURNAM = name;

    const std::size_t sep = name.find_last_of("/\\");
    INF.INPDIR = sep == std::string::npos ? std::string() : name.substr(0, sep);
    INF.BASNAM = sep == std::string::npos ? name : name.substr(sep + 1);

    // The output name is built before the direction is chosen: the words
    // that choice sets name the later input files.
    const bool building = OPT.WRITEOUT && !CMD.OUTNAMED;
    std::string outName;
    bool unknownSuffix = false;
    if (building) outName = buildOutputName(INF.BASNAM, unknownSuffix);

    const ExtClass ext = extensionClass(INF.BASNAM);
    if (ext == ExtClass::Free && !OPT.FREEIN_SET) setFreeForm();
    if (unknownSuffix) MESOUT(MSG_W, 489, INF.BASNAM, -2);
    chooseDirection(ext, INF.BASNAM, unknownSuffix);

    if (!OPT.FREEIN_SET) {
        if (ext == ExtClass::Fixed) setFixedForm();
        else if (ext == ExtClass::Free) setFreeForm();
        else if (OPT.NEWOLDMODE) setFreeForm();
        else if (OPT.OLDNEWMODE) setFixedForm();
    }
    if (!OPT.FREEOUT_SET) {
        if (OPT.NEWOLDMODE) OPT.FREEOUT = false;
        else if (OPT.OLDNEWMODE) OPT.FREEOUT = true;
        else if (OPT.NEWNEWMODE) OPT.FREEOUT = true;
    }

    // Neither the list nor the output may replace a file this run reads or
    // has written: the input is then not translated.
    const std::string listName = generatedListName(INF.BASNAM);
    std::string clash, reason = runFileClash(listName, RunFileKind::List);
    if (!reason.empty()) clash = listName;
    else if (building && outputFileOpened(outName)) {
        reason = runFileClash(outName, RunFileKind::Output);
        if (!reason.empty() || isInputFile(outName)) clash = outName;
    }
    if (!clash.empty()) {
        closeIncludeLevel(1);
        // A file the run has made is named with what it is; an input
        // named like the output keeps the message of an output refused.
        if (reason.empty()) {
            refuseInput(255, clash);
        } else {
            refuseRunFile(clash, reason);
            INF.NOTFND += 1;
        }
        return InputOpen::Refused;
    }
    if (openGeneratedList() != 0) return InputOpen::Failed;
    if (building && openInputOutput(outName) != 0) return InputOpen::Failed;
    return InputOpen::Opened;
}

}  // namespace

void GETNXT(int& status) {
    Trace trace{"GETNXT"};
    for (;;) {
        std::string name;
        for (;;) {
            if (CMD.INPCUR < 1 || CMD.INPCUR > CMD.INPLST) {
                status = GETNXT_END;
                return;
            }
            status = GETNXT_OPEN;
            name = trimRight(inputName(CMD.INPCUR));
            if (CMD.INPFST != CMD.INPLST) TERMINAL.line(name + ":");
            std::error_code ec;
            if (!name.empty() && std::filesystem::exists(name, ec)) break;
            TERMINAL.line(" *** WARNING: CANNOT FIND INPUT FILE (" + name + ") ***");
            TERMINAL.flush();
            INF.NOTFND += 1;
            status = GETNXT_END;
            if (CMD.INPCUR >= CMD.INPLST) return;
            CMD.INPCUR += 1;
        }
        TERMINAL.flush();

        const InputOpen opened = openInput(name);
        if (opened == InputOpen::Opened) return;
        status = GETNXT_FAILED;
        // A refused input is passed over; the next one is tried.
        if (opened == InputOpen::Failed || CMD.INPCUR >= CMD.INPLST) return;
        CMD.INPCUR += 1;
    }
}

void ADDFIL(std::string_view name, int length) {
    Trace trace{"ADDFIL"};
    std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, FILE_NAME_LEN));
    std::string_view given = name.substr(0, std::min(n, name.size()));
    if (!given.empty() && given.front() != ' ') given = given.substr(0, given.find(' '));
    const std::string entry = padRight(given, FILE_NAME_LEN);
    const int level = std::clamp(INF.INCDEP, 0, INCLUDE_DEPTH_MAX);

    if (INF.FILCNT == 0 && INF.FILNUM[0] == 0) {
        INF.FILNAM[1] = entry;
        INF.FILCNT = 1;
        INF.FILNUM[0] = INF.FILNUM[1] = 1;
        return;
    }
    for (int k = 1; k <= INF.FILCNT; ++k) {
        if (INF.FILNAM[k] == entry) {
            INF.FILNUM[level] = k;
            return;
        }
    }
    if (INF.FILCNT + 1 > FILTAB_MAX) {
        MESOUT(MSG_F, 11, "FILES", -1);
        return;
    }
    INF.FILCNT += 1;
    INF.FILNAM[INF.FILCNT] = entry;
    INF.FILNUM[level] = INF.FILCNT;
}

int GETLNM(int line) {
    Trace trace{"GETLNM"};
    const int count = std::min(INF.NBRK, LINE_BREAKS_MAX);
    if (count <= 0 || line < INF.BRKLIN[1]) return line;
    for (int i = 2; i <= count; ++i)
        if (line < INF.BRKLIN[i]) return line + INF.BRKOFF[i];
    return line + INF.BRKOFF[count];
}

std::string includeInsert(std::string_view name) {
    if (name.size() <= 31) return std::string(name);
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return std::string(name.substr(0, 29)) + "...";
    return "..." + padRight(name.substr(slash), 26) + "...";
}

namespace {

// The file f is open at one of the levels below the current depth.
bool openOnIncludeStack(std::FILE* f) {
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0) return false;
    for (int level = 1; level < INF.INCDEP && level <= INCLUDE_DEPTH_MAX; ++level) {
        struct stat open {};
        if (INF.LEVFIL[level] != nullptr && ::fstat(::fileno(INF.LEVFIL[level]), &open) == 0 &&
            open.st_dev == st.st_dev && open.st_ino == st.st_ino)
            return true;
    }
    return false;
}

}  // namespace

void INCLUD(std::string& name) {
    Trace trace{"INCLUD"};
    // INCLUDE, the quote, the name, the same quote, the end mark.
    const int nt = std::min(STMT.NT, TXT_MAX);
    const Cell quote = nt > 8 ? STMT.TXT[8] : 0;
    if (nt <= 8 || (quote != cellOf('\'') && quote != cellOf('"')) || STMT.TXT[nt - 1] != quote ||
        nt - 8 > INCLUDE_NAME_LEN - 1) {
        INF.NOTINC = true;
        return;
    }
    INF.INCDEP += 1;
    const int last = nt - 2;  // the cell before the closing quote
    const bool paren = last >= 9 && STMT.TXT[9] == cellOf('(');
    std::string file;
    for (int k = paren ? 10 : 9; k <= last; ++k) {
        file.push_back(charOf(STMT.TXT[k]));
        // A doubled quote stands for one.
        if (STMT.TXT[k] == quote && k < last && STMT.TXT[k + 1] == quote) ++k;
    }
    if (paren && !file.empty() && file.back() == ')') {
        file.back() = '.';
        file += "inc";
    }
    INF.INCNAM = file;

    if (INF.INCDEP <= INCLUDE_DEPTH_MAX) {
        std::string attempts[INCDIR_MAX + 3];
        int count = 0;
        attempts[count++] = INF.INPDIR.empty() ? file : INF.INPDIR + "/" + file;
        for (int k = 1; k <= std::min(CMD.INCCNT, INCDIR_MAX) && CMD.INCLEN[k] > 0; ++k)
            attempts[count++] = CMD.INCDIR[k].substr(0, static_cast<std::size_t>(CMD.INCLEN[k])) + "/" + file;
        attempts[count++] = file;
        attempts[count++] = "/usr/include/" + file;
        for (int k = 0; k < count; ++k) {
            std::FILE* f = openForReading(attempts[k]);
            if (f == nullptr) continue;
            // A file that is being read already would include itself
            // without end.
            if (openOnIncludeStack(f)) {
                std::fclose(f);
                break;
            }
            closeIncludeLevel(INF.INCDEP);
            INF.LEVFIL[INF.INCDEP] = f;
            noteReadFile(attempts[k]);
            name = padRight(file, INCLUDE_NAME_SHOWN);
            return;
        }
    }
    name = padRight(includeInsert(file), INCLUDE_NAME_SHOWN);
    MESOUT(MSG_S, 87, name, -2);
    INF.INCDEP -= 1;
}

}  // namespace zolt
