/*
 * Hands out arguments one at a time: a held one first, then lines of the innermost open command
 * file, then CMD.ARGV. openCommandFile pushes a file onto the stack in CMDF and OPTARG pops it at
 * its end, so reading goes on in the file that named it.
 */
#include "driver/cmdfiles.h"

#include "core/trace.h"
#include "driver/cmdline.h"
#include "source/outfiles.h"
#include "source/textio.h"

namespace zolt {

CommandFiles CMDF;

void resetCommandFiles() {
    for (std::FILE*& f : CMDF.CMDFIL) {
        if (f != nullptr) std::fclose(f);
        f = nullptr;
    }
    for (std::string& name : CMDF.CMDNAM) name.clear();
    for (int& line : CMDF.CMDLIN) line = 0;
    CMDF.CMDDEP = 0;
    CMDF.CMDLNC = 0;
    CMDF.FROMFILE = false;
    CMDF.FROMNAME.clear();
    CMDF.FROMLINE = 0;
    CMDF.HELD = false;
    CMDF.HELDARG.clear();
}

bool OPTARG(int n, std::string& text) {
    Trace trace{"OPTARG"};
    if (CMDF.HELD) {
        CMDF.HELD = false;
        text = CMDF.HELDARG;
        return true;
    }
    while (CMDF.CMDDEP > 0) {
        // A reference, so that setting f to null below clears the table slot and the file is not
        // closed twice.
        std::FILE*& f = CMDF.CMDFIL[CMDF.CMDDEP];
        std::string line;
        bool error = false;
        if (!readTextLine(f, line, error, static_cast<std::size_t>(ARG_LEN))) {
            std::fclose(f);
            f = nullptr;
            CMDF.CMDDEP -= 1;
            continue;
        }
        // Comment lines are counted here too, so FROMLINE agrees with the line numbers of the
        // file.
        CMDF.CMDLIN[CMDF.CMDDEP] += 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > static_cast<std::size_t>(ARG_LEN)) line.resize(ARG_LEN);
        if (!line.empty() && line.front() == '.') continue;
        CMD.ARGCNT += 1;
        CMDF.CMDLNC += 1;
        CMDF.FROMFILE = true;
        CMDF.FROMNAME = CMDF.CMDNAM[CMDF.CMDDEP];
        CMDF.FROMLINE = CMDF.CMDLIN[CMDF.CMDDEP];
        text = trimRight(line);
        return true;
    }
    CMDF.FROMFILE = false;
    // The caller's n also counts lines from files. For "-F x a.f" with three lines in x, the sixth
    // fetch has n = 6 and CMDLNC = 3, which gives ARGV[3], a.f.
    const int k = n - CMDF.CMDLNC;
    if (k < 1 || k >= static_cast<int>(CMD.ARGV.size())) {
        text.clear();
        return false;
    }
    text = trimRight(CMD.ARGV[static_cast<std::size_t>(k)]);
    return true;
}

void holdArgument(const std::string& text) {
    CMDF.HELD = true;
    CMDF.HELDARG = text;
}

CmdFileOpen openCommandFile(const std::string& name) {
    std::FILE* f = openForReading(name);
    if (f == nullptr) return CmdFileOpen::NotFound;
    if (CMDF.CMDDEP + 1 > CMDFILE_DEPTH_MAX) {
        std::fclose(f);
        return CmdFileOpen::TooDeep;
    }
    CMDF.CMDDEP += 1;
    CMDF.CMDFIL[CMDF.CMDDEP] = f;
    CMDF.CMDNAM[CMDF.CMDDEP] = name;
    CMDF.CMDLIN[CMDF.CMDDEP] = 0;
    noteReadFile(name);
    return CmdFileOpen::Opened;
}

}  // namespace zolt
