#include "source/outfiles.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <system_error>
#include <vector>

#include "core/msg.h"
#include "core/trace.h"
#include "core/cmdwords.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/textio.h"
#include "core/writerwords.h"

namespace zolt {

OutUnit OUTUNIT;
OutUnit DIRLIST;
OutputFiles OUTF;

namespace {
OutUnit SIDEUNIT;        // the generated file being written
bool sideFailed = false; // one of its lines could not be written
}  // namespace

namespace {

// Both units start closed: nothing is written before a file is opened.
struct ClosedAtLoad {
    ClosedAtLoad() {
        OUTUNIT.close();
        DIRLIST.close();
        SIDEUNIT.close();
    }
} closedAtLoad;

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The name up to its last "." (the whole name when it holds none).
std::string beforeLastDot(std::string_view name) {
    std::size_t dot = name.rfind('.');
    return std::string(name.substr(0, dot));
}

const std::string& currentDirectory() {
    if (!OUTF.CWDKNOWN) {
        OUTF.CWDKNOWN = true;
        std::vector<char> buffer(PATH_MAX + 1, '\0');
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) OUTF.CWD = buffer.data();
    }
    return OUTF.CWD;
}

bool directionChosen() { return OPT.OLDOLDSEL || OPT.OLDNEWSEL || OPT.NEWNEWSEL || OPT.NEWOLDSEL; }

// A name of the command line refused because it is an input file.
void refuseCommandLineName(const std::string& name) {
    OPT.LISTING = false;
    MESOUT(MSG_F, 255, name, -2);
    OPT.WRITEOUT = false;
}


// The current input's list no longer names name.
void unlistFile(const std::string& name) {
    auto line = std::find(OUTF.DIRLINES.begin(), OUTF.DIRLINES.end(), trimRight(name));
    if (line != OUTF.DIRLINES.end()) OUTF.DIRLINES.erase(line);
}

// Closes the output file. When a write, the flush, the close or the
// rename failed, the file is named with the reason, an old file is left
// as it was, and the list of its input does not name it.
void closeOutputFile() {
    if (!OUTUNIT.isOpen()) return;
    const std::string name = OUTF.OUTFIL;
    if (OPT.WRITEOUT)
        for (const std::string& line : OUTF.TRAILER) OUTUNIT.line(line);
    OUTF.TRAILER.clear();
    if (!closeRunFile(OUTUNIT) && !CMD.OUTNAMED) unlistFile(name);
    OUTF.OUTFIL.clear();
    OUTF.WRFAIL = false;
}

// The list is written whole when it is closed, so that it names only the
// files that were written. When a file made for its input could not be
// written, or the list itself cannot be, the files the run made for the
// input go away again: a failed run leaves no file that no list names.
void closeGeneratedList() {
    if (OUTF.INFAILED)
        for (const std::string& gone : removeMadeFiles()) unlistFile(gone);
    bool listed = false;
    if (DIRLIST.isOpen()) {
        for (const std::string& line : OUTF.DIRLINES) DIRLIST.line(line);
        listed = closeRunFile(DIRLIST);
    }
    if (listed) settleMadeFiles();
    else removeMadeFiles();
    OUTF.INFAILED = false;
    OUTF.DIRLINES.clear();
    OUTF.DIRNAM.clear();
    OUTF.LISTED.clear();
}

// The base name of an input name: after its last "/" or "\".
std::string baseNameOf(std::string_view name) {
    const std::size_t sep = name.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? name : name.substr(sep + 1));
}

}  // namespace

void refuseRunFile(const std::string& name, const std::string& reason) {
    OUTF.FAILED = true;
    TERMINAL.line(" " + std::string(PROGRAM_NAME) + ":  cannot write " + name + ": " + reason);
    TERMINAL.flush();
}

void writeFailure(const std::string& name, int error) {
    OUTF.INFAILED = true;
    refuseRunFile(name, error != 0 ? errorText(error) : "write failed");
}

namespace {
std::uint64_t readGeneration = 1;  // moved on by every reset: the files read are new
}  // namespace

void resetOutputFiles() {
    SIDEUNIT.discard();
    sideFailed = false;
    OUTUNIT.close();
    DIRLIST.close();
    OUTF = OutputFiles{};
    readGeneration += 1;
    resetRunFiles();
}

namespace {

// A name already in its absolute form: no empty, "." or ".." part and no
// slash at the end.
bool absoluteForm(std::string_view path) {
    bool normal = !path.empty() && path.front() == '/' && (path.size() == 1 || path.back() != '/');
    for (std::size_t at = 0; normal && at < path.size() && path.size() > 1;) {
        const std::size_t next = std::min(path.find('/', at + 1), path.size());
        const std::string_view part = path.substr(at + 1, next - at - 1);
        normal = !part.empty() && part != "." && part != "..";
        at = next;
    }
    return normal;
}

// A directory other than the root in absolute form. The last one asked is
// kept.
bool normalDirectory(std::string_view cwd) {
    static std::string last;
    static bool lastNormal = false;
    if (cwd == last && !last.empty()) return lastNormal;
    last = cwd;
    lastNormal = cwd.size() > 1 && absoluteForm(cwd);
    return lastNormal;
}

}  // namespace

std::string MKAPFN(std::string_view cwd, std::string_view name) {
    Trace trace{"MKAPFN"};
    // A plain name under a directory in absolute form: the two joined.
    if (!name.empty() && name.front() != '/' && name.find('/') == std::string_view::npos && name != "." &&
        name != ".." && normalDirectory(cwd)) {
        std::string full;
        full.reserve(cwd.size() + 1 + name.size());
        full.append(cwd).push_back('/');
        full.append(name);
        return full;
    }
    std::string full = !name.empty() && name.front() == '/' ? std::string(name)
                                                             : std::string(cwd) + "/" + std::string(name);
    // Most names are already in their absolute form.
    if (absoluteForm(full)) return full;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t slash = std::min(full.find('/', start), full.size());
        std::string part = full.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

namespace {

// A name compared with several others: whether it exists is asked once,
// its absolute form made once.
struct Probe {
    const std::string& name;
    bool exists;
    mutable std::string full;  // the absolute form under fullIn; made on first use
    mutable std::string fullIn;
    mutable bool made = false;
    explicit Probe(const std::string& n) : name(n), exists(!n.empty() && statPath(n).found) {}
    Probe(const std::string& n, const PathStatus& known) : name(n), exists(!n.empty() && known.found) {}
};

// The absolute form of a name under the current directory, kept for the
// names compared again and again (the inputs and the files read).
const std::string& absoluteName(const std::string& cwd, const std::string& name) {
    static std::unordered_map<std::string, std::unordered_map<std::string, std::string>> kept;  // by directory
    auto& names = kept[cwd];
    auto found = names.find(name);
    if (found == names.end()) found = names.emplace(name, MKAPFN(cwd, name)).first;
    return found->second;
}

const std::string& runFileKey(const std::string& name);

const std::string& absoluteName(const std::string& cwd, const Probe& a) {
    if (!a.made || a.fullIn != cwd) {
        // Under the current directory the form is the name's key in the
        // run's record, most often just made for the same name.
        a.full = !cwd.empty() && cwd == currentDirectory() ? runFileKey(a.name) : MKAPFN(cwd, a.name);
        a.fullIn = cwd;
        a.made = true;
    }
    return a.full;
}

bool sameFileAs(const Probe& a, const std::string& b) {
    if (a.name.empty() || b.empty()) return false;
    if (a.name == b) return true;
    if (a.exists) {
        // Two names of one file: the same device and inode, as the kept
        // statuses tell; the system is asked only where one is not known.
        const PathStatus sb = statPath(b);
        if (sb.found) {
            const PathStatus sa = statPath(a.name);
            if (sa.found && sa.inode != 0 && sb.inode != 0) {
                if (sa.device == sb.device && sa.inode == sb.inode) return true;
            } else {
                std::error_code ec;
                const bool same = std::filesystem::equivalent(a.name, b, ec);
                if (!ec && same) return true;
            }
        }
    }
    const bool absolute = a.name.front() == '/' && b.front() == '/';
    static const std::string none;
    const std::string& cwd = absolute ? none : currentDirectory();
    if (!absolute && cwd.empty()) return false;
    return absoluteName(cwd, a) == absoluteName(cwd, b);
}

// The absolute forms of the inputs and the files read, for names that are
// no file: such a name is one of them only by its name or absolute form.
// Kept while the directory, the inputs and the files read stay the same
// (the files read only grow between resets).
struct ReadNames {
    std::uint64_t generation = 0;
    std::string cwd;
    std::vector<std::string> inputs;
    std::size_t read = 0;
    std::unordered_set<std::string> absolute;
};
ReadNames readNames;

const std::unordered_set<std::string>& readAbsoluteNames(const std::string& cwd) {
    ReadNames& r = readNames;
    bool same = r.generation == readGeneration && r.cwd == cwd && r.read == OUTF.READ.size() &&
                r.inputs.size() == static_cast<std::size_t>(std::max(CMD.INPLST, 0));
    for (int k = 1; same && k <= CMD.INPLST; ++k) {
        // The input's name without its trailing blanks, read in place.
        std::string_view input;
        if (k < static_cast<int>(CMD.INPUTS.size())) input = CMD.INPUTS[static_cast<std::size_t>(k)];
        const std::size_t end = input.find_last_not_of(' ');
        input = end == std::string_view::npos ? std::string_view() : input.substr(0, end + 1);
        same = r.inputs[static_cast<std::size_t>(k - 1)] == input;
    }
    if (same) return r.absolute;
    r.generation = readGeneration;
    r.cwd = cwd;
    r.read = OUTF.READ.size();
    r.inputs.clear();
    r.absolute.clear();
    for (int k = 1; k <= CMD.INPLST; ++k) r.inputs.push_back(trimRight(inputName(k)));
    for (const std::string& b : r.inputs)
        if (!b.empty()) r.absolute.insert(MKAPFN(cwd, b));
    for (const std::string& b : OUTF.READ)
        if (!b.empty()) r.absolute.insert(MKAPFN(cwd, b));
    return r.absolute;
}

bool isInputFileAs(const Probe& a) {
    if (a.name.empty()) return false;
    // Under the current directory a name's absolute form is its run key.
    if (const std::string& cwd = currentDirectory(); !a.exists && !cwd.empty())
        return readAbsoluteNames(cwd).contains(runFileKey(a.name));
    for (int k = 1; k <= CMD.INPLST; ++k)
        if (sameFileAs(a, trimRight(inputName(k)))) return true;
    for (const std::string& read : OUTF.READ)
        if (sameFileAs(a, read)) return true;
    return false;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) { return sameFileAs(Probe(a), b); }

bool isInputFile(const std::string& name) { return isInputFileAs(Probe(name)); }

namespace {

// The key of a name in the run's record: its absolute form, made without
// asking the file system. It stands until the next call with another name.
const std::string& runFileKey(const std::string& name) {
    const std::string& cwd = currentDirectory();
    if (!name.empty() && name.front() != '/' && cwd.empty()) return name;
    // A file is taken, opened and closed under one name, and a module is
    // taken with its description: the last two keys serve again while the
    // name and the directory are the same.
    struct Known {
        std::string name, cwd, key;
    };
    static Known last[2];
    static int older = 0;
    for (const Known& k : last)
        if (name == k.name && cwd == k.cwd && !k.key.empty()) return k.key;
    Known& k = last[older];
    older = 1 - older;
    k.key = MKAPFN(cwd, name);
    k.name = name;
    k.cwd = cwd;
    return k.key;
}

// The input a file of that kind is made for: none for the -o output and
// the listing, which serve the whole run.
std::string ownerFor(RunFileKind kind) {
    if (kind == RunFileKind::Listing || (kind == RunFileKind::Output && CMD.OUTNAMED)) return std::string();
    return INF.CURNAM;
}

// The run's record of name: by its absolute name, or, for an output,
// list or listing, any of those that is the same file under another name.
const RunFile* recordOf(const std::string& name, const std::string& key, RunFileKind kind) {
    const RunFile* f = findRunFile(key);
    if (f != nullptr && !f->removed) return f;
    if (kind == RunFileKind::Generated) return nullptr;
    const Probe probe(name);
    for (const RunFile& other : RUNF.FILES)
        if (other.kind != RunFileKind::Generated && !other.removed && sameFileAs(probe, other.name)) return &other;
    return nullptr;
}

// Why a file of kind made for owner may not take the place of the file
// recorded as f; empty when it may.
std::string clashWith(RunFileKind kind, const std::string& owner, const RunFile* f) {
    if (f == nullptr) return std::string();
    if (kind == RunFileKind::Generated && f->kind == RunFileKind::Generated) return std::string();
    if (kind == f->kind && owner == f->owner && owner.empty()) return std::string();
    return runFileRole(kind, owner) + " would replace " + runFileRole(f->kind, f->owner);
}

}  // namespace

bool isWrittenFile(const std::string& name) {
    return recordOf(name, runFileKey(name), RunFileKind::Output) != nullptr;
}

bool madeAndUnlisted(const std::string& name) {
    const RunFile* f = findRunFile(runFileKey(name));
    return f != nullptr && f->made && !f->removed;
}

std::string runFileClash(const std::string& name, RunFileKind kind) {
    return clashWith(kind, ownerFor(kind), recordOf(name, runFileKey(name), kind));
}

bool takeGeneratedFile(const std::string& name) {
    const std::string& key = runFileKey(name);
    const RunFile* recorded = recordOf(name, key, RunFileKind::Generated);
    const std::string clash = clashWith(RunFileKind::Generated, INF.CURNAM, recorded);
    if (!clash.empty()) {
        // Every unit that asks for the file is refused; the clash is told once.
        if (OUTF.REFUSED.insert(key).second) refuseRunFile(name, clash);
        return false;
    }
    // A file recorded already stays as it is.
    if (recorded == nullptr) enterRunFile(key, name, RunFileKind::Generated, INF.CURNAM);
    return true;
}

RunOpen openRunFile(OutUnit& unit, const std::string& name, RunFileKind kind, bool keepOld, const PathStatus& known) {
    const std::string& key = runFileKey(name);
    const std::string owner = ownerFor(kind);
    const std::string clash = clashWith(kind, owner, recordOf(name, key, kind));
    if (!clash.empty()) {
        refuseRunFile(name, clash);
        return RunOpen::Refused;
    }
    if (!unit.toReplacement(name, keepOld, known)) {
        if (unit.error() != EISDIR && unit.error() != NOT_REGULAR) return RunOpen::Failed;
        refuseRunFile(name, errorText(unit.error()));
        return RunOpen::Refused;
    }
    enterRunFile(key, name, kind, owner);
    return RunOpen::Opened;
}

bool closeRunFile(OutUnit& unit) {
    const std::string name = unit.path();
    const bool fresh = unit.fresh();
    if (!unit.close()) {
        writeFailure(name, unit.error());
        return false;
    }
    if (fresh) {
        const std::string& key = runFileKey(name);
        const RunFile* f = findRunFile(key);
        // The -o output and the listing are the run's own: never taken back.
        if (f != nullptr && !f->owner.empty()) noteMadeFile(key);
    }
    return true;
}

void noteReadFile(const std::string& name) {
    if (std::find(OUTF.READ.begin(), OUTF.READ.end(), name) == OUTF.READ.end()) OUTF.READ.push_back(name);
    if (OUTUNIT.isOpen() && sameFile(name, OUTF.OUTFIL)) {
        MESOUT(MSG_F, 255, OUTF.OUTFIL, -2);
        OUTUNIT.discard();
        OUTF.OUTFIL.clear();
        OPT.WRITEOUT = false;
        OUTF.FAILED = true;
    }
    if (LSTUNIT.kind() == OutUnit::Kind::File && sameFile(name, LSTUNIT.path())) {
        const std::string listing = LSTUNIT.path();
        LSTUNIT.discard();
        LSTUNIT.toStdout();
        OPT.LISTING = OPT.LISTING_G = false;
        MESOUT(MSG_F, 255, listing, -2);
        OUTF.FAILED = true;
    }
    if (DIRLIST.isOpen() && sameFile(name, OUTF.DIRNAM)) {
        MESOUT(MSG_F, 255, OUTF.DIRNAM, -2);
        DIRLIST.discard();
        OUTF.DIRLINES.clear();
        OUTF.DIRNAM.clear();
        OUTF.LISTED.clear();
        OUTF.FAILED = true;
    }
}

bool putOutputLine(std::string_view text) {
    if (SIDEUNIT.isOpen()) {
        if (sideFailed || !SIDEUNIT.line(text)) return sideFailed = true, false;
        WRITER.OUTCNT += 1;
        return true;
    }
    if (!OPT.WRITEOUT) return false;
    if (OUTUNIT.line(text)) {
        WRITER.OUTCNT += 1;
        return true;
    }
    OPT.WRITEOUT = false;
    OUTF.WRFAIL = true;
    OUTF.FAILED = true;
    MESOUT(MSG_W, 319, " ", 0);
    return false;
}

std::string generatedFileName(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t last = base.find_last_not_of(' ');
    base = last == std::string_view::npos ? std::string_view() : base.substr(0, last + 1);
    if (base == "." || base == "..") base = std::string_view();
    if (CMD.OUTDIRSET && !base.empty()) return upToFirstBlank(CMD.OUTDIR) + "/" + std::string(base);
    return std::string(base);
}

bool openSideFile(const std::string& path) { return openSideFile(path, statPath(path)); }

bool openSideFile(const std::string& path, const PathStatus& known) {
    SIDEUNIT.discard();
    sideFailed = false;
    if (path.empty()) {
        MESOUT(MSG_W, 41, " ", -1);
        OUTF.FAILED = true;
        return false;
    }
    if (isInputFileAs(Probe(path, known))) {
        refuseRunFile(path, "it is a file the run reads");
        return false;
    }
    // Nothing above makes or removes a file: the status holds still.
    const RunOpen opened = openRunFile(SIDEUNIT, path, RunFileKind::Generated, false, known);
    if (opened == RunOpen::Failed) {
        MESOUT(MSG_W, 41, path, -1);
        OUTF.FAILED = true;
    }
    return opened == RunOpen::Opened;
}

bool closeSideFile() {
    if (!SIDEUNIT.isOpen()) return false;
    if (!sideFailed) return closeRunFile(SIDEUNIT);
    const std::string path = SIDEUNIT.path();
    SIDEUNIT.discard();
    sideFailed = false;
    writeFailure(path, SIDEUNIT.error());
    return false;
}

void discardSideFile() {
    SIDEUNIT.discard();
    sideFailed = false;
}

bool sideFileOpen() { return SIDEUNIT.isOpen(); }

void openSideText() {
    SIDEUNIT.discard();
    sideFailed = false;
    SIDEUNIT.toMemory();
}

std::string sideText() {
    std::string text = SIDEUNIT.text();
    SIDEUNIT.clearText();
    SIDEUNIT.discard();
    sideFailed = false;
    return text;
}

void VFFILS() {
    Trace trace{"VFFILS"};
    // Every input is compared, whether or not the named file exists yet: an
    // input named like the output would otherwise be created empty and then
    // read.
    // The output, the listing and every input's list are three different
    // files, and none of them is a file the run reads.
    const auto clash = [](const std::string& other) {
        if (!CMD.OUTNAM.empty() && sameFile(CMD.OUTNAM, other)) return refuseCommandLineName(CMD.OUTNAM), true;
        if (!CMD.LSTNAM.empty() && sameFile(CMD.LSTNAM, other)) return refuseCommandLineName(CMD.LSTNAM), true;
        return false;
    };
    if (!CMD.OUTNAM.empty() && !CMD.LSTNAM.empty() && sameFile(CMD.OUTNAM, CMD.LSTNAM))
        return refuseCommandLineName(CMD.LSTNAM);
    for (int k = CMD.INPCUR; k >= 1 && k <= CMD.INPLST; ++k) {
        const std::string input = trimRight(inputName(k));
        if (input.empty() || input.front() == '-') continue;
        if (clash(input) || clash(generatedListName(baseNameOf(input)))) return;
    }
    for (const std::string& read : OUTF.READ)
        if (clash(read)) return;
    // The names are taken from now on: no input's output or list is
    // written over them before they are opened.
    for (const std::string* name : {&CMD.OUTNAM, &CMD.LSTNAM})
        if (!name->empty() && !isWrittenFile(*name))
            enterRunFile(runFileKey(*name), *name, name == &CMD.OUTNAM ? RunFileKind::Output : RunFileKind::Listing,
                         std::string());
}

void OPNFLS() {
    Trace trace{"OPNFLS"};
    VFFILS();
    if (RUN.ABANDON) return;
    // A file switched off before it is opened is not touched.
    if (!CMD.OUTNAM.empty() && OPT.WRITEOUT) {
        WRITER.OUTCNT = 0;
        const RunOpen opened = openRunFile(OUTUNIT, CMD.OUTNAM, RunFileKind::Output, false, statPath(CMD.OUTNAM));
        if (opened != RunOpen::Opened) {
            if (opened == RunOpen::Failed) MESOUT(MSG_W, 255, CMD.OUTNAM, -2);
            OPT.WRITEOUT = false;
            OUTF.FAILED = true;
            return;
        }
        OUTF.OUTFIL = CMD.OUTNAM;
    }
    if (!CMD.LSTNAM.empty() && OPT.LISTING_G) {
        // An existing listing keeps its contents until the first input file
        // is open (emptyListingFile).
        const RunOpen opened = openRunFile(LSTUNIT, CMD.LSTNAM, RunFileKind::Listing, true, statPath(CMD.LSTNAM));
        if (opened != RunOpen::Opened) {
            if (opened == RunOpen::Failed) MESOUT(MSG_W, 255, CMD.LSTNAM, -2);
            LSTUNIT.toStdout();
            OPT.LISTING_G = false;
            OUTF.FAILED = true;
        }
    }
}

ExtClass extensionClass(std::string_view name) {
    for (std::string_view ext : {".f90", ".F90", ".m"})
        if (endsWith(name, ext)) return ExtClass::Free;
    for (std::string_view ext : {".f", ".F", ".for", ".FOR"})
        if (endsWith(name, ext)) return ExtClass::Fixed;
    return ExtClass::Other;
}

std::string buildOutputName(std::string_view baseName, bool& unknownSuffix) {
    unknownSuffix = false;
    const bool withDir = CMD.OUTDIRSET;
    std::string base = trimRight(baseName);
    if (withDir) base = trimRight(CMD.OUTDIR) + "/" + base;
    const ExtClass ext = extensionClass(base);
    // x.for is treated as x.f.
    const std::string name =
        endsWith(base, ".for") || endsWith(base, ".FOR") ? base.substr(0, base.size() - 2) : base;
    const bool freeOut = OPT.FREEOUT || !OPT.FREEOUT_SET;
    const std::string prefixed =
        withDir ? name : CMD.PREFIX.substr(0, static_cast<std::size_t>(std::max(CMD.PREFIXLEN, 0))) + name;
    const bool f90 = endsWith(name, ".f90") || endsWith(name, ".F90");

    if (directionChosen() && OPT.NEWOLDSEL) return f90 ? name.substr(0, name.size() - 2) : name;
    if ((OPT.OLDNEWSEL || OPT.NEWNEWSEL) && ext == ExtClass::Fixed)
        return freeOut ? name + "90" : beforeLastDot(name) + "_V.f";
    if (OPT.OLDNEWSEL || OPT.NEWNEWSEL) return prefixed;
    if (OPT.OLDOLDSEL) return prefixed;
    if (OPT.CHECKONLY) return name;
    if (ext == ExtClass::Fixed) {
        if (freeOut) return beforeLastDot(name) + ".f90";
        return withDir ? name : beforeLastDot(name) + "_V.f";
    }
    if (f90) return beforeLastDot(name) + "_V.f90";
    if (ext == ExtClass::Free) return name;  // x.m
    unknownSuffix = true;
    return name;
}

std::string generatedListName(std::string_view baseName) {
    const std::string base = trimRight(baseName);
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base + ".dir" : base.substr(0, dot + 1) + "dir";
}

int openGeneratedList() {
    const std::string name = generatedListName(INF.BASNAM);
    // The previous input's output is closed first: its list names it only
    // when it was written whole.
    if (!CMD.OUTNAMED) closeOutputFile();
    closeGeneratedList();
    if (isInputFile(name)) {
        MESOUT(MSG_F, 255, name, -2);
        return -1;
    }
    // Without its list the front end cannot find the generated files: say so.
    const RunOpen opened = openRunFile(DIRLIST, name, RunFileKind::List, false, statPath(name));
    if (opened != RunOpen::Opened) {
        if (opened == RunOpen::Failed) MESOUT(MSG_W, 255, name, -2);
        OUTF.FAILED = true;
        return 0;
    }
    OUTF.DIRNAM = name;
    return 0;
}

bool outputFileOpened(std::string_view name) { return !(OPT.NEWOLDMODE && endsWith(name, ".m")); }

int openInputOutput(const std::string& name) {
    if (!OPT.WRITEOUT || CMD.OUTNAMED) return 0;
    if (outputFileOpened(name)) {
        // A built name can be an input file (an unknown suffix, or an output
        // directory that is the input's own): the input is never emptied.
        closeOutputFile();
        if (isInputFile(name)) {
            MESOUT(MSG_F, 255, name, -2);
            OPT.WRITEOUT = false;
            return -1;
        }
        const RunOpen opened = openRunFile(OUTUNIT, name, RunFileKind::Output, false, statPath(name));
        if (opened != RunOpen::Opened) {
            if (opened == RunOpen::Failed) MESOUT(MSG_F, 255, name, -2);
            OPT.WRITEOUT = false;
            return -1;
        }
        OUTF.OUTFIL = name;
        WRITER.OUTCNT = 1;
    }
    addGeneratedFile(name);
    return 0;
}

void addGeneratedFile(std::string_view name) {
    if (!DIRLIST.isOpen()) return;
    // Units sharing a COMMON module or the kind module each ask for it.
    std::string entry(trimRight(name));
    if (OUTF.LISTED.insert(entry).second) OUTF.DIRLINES.push_back(std::move(entry));
}

void emptyListingFile() {
    if (!OPT.LISTING_G || LSTUNIT.kind() != OutUnit::Kind::File) return;
    if (!LSTUNIT.truncate()) {
        LSTUNIT.discard();
        LSTUNIT.toStdout();
    }
}

// The files dropped below are not written: what was there before the run
// stays as it was, and a new file does not appear.
void closeNamedOutputFile() {
    if (!OUTUNIT.isOpen()) return;
    OUTUNIT.discard();
    if (!CMD.OUTNAMED) unlistFile(OUTF.OUTFIL);
    OUTF.OUTFIL.clear();
    OUTF.TRAILER.clear();
}

void closeNamedListingFile() {
    if (CMD.LSTNAM.empty() || LSTUNIT.kind() != OutUnit::Kind::File || LSTUNIT.path() != CMD.LSTNAM) return;
    LSTUNIT.discard();
    LSTUNIT.toStdout();
}

void closeRunFiles() {
    closeOutputFile();
    if (LSTUNIT.kind() == OutUnit::Kind::File) {
        closeRunFile(LSTUNIT);
        LSTUNIT.toStdout();
    }
    closeGeneratedList();
    for (int level = INCLUDE_DEPTH_MAX; level >= 1; --level) closeIncludeLevel(level);
}

}  // namespace zolt
