#include "core/runfiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "core/units.h"

namespace zolt {

RunFiles& RUNF = *new RunFiles();

namespace {

constexpr int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The record is changed only with busy raised: a signal arriving then is
// held in pending and carried out when the change is complete, so that
// the handler never reads a half-changed record.
volatile std::sig_atomic_t busy = 0;
volatile std::sig_atomic_t pending = 0;

// Removes what an interrupted run must not leave and ends the process
// with the signal's own status. Async-signal-safe: unlink, signal, raise.
void cleanUpAndRaise(int sig) {
    for (const std::string& temp : RUNF.TEMPS) ::unlink(temp.c_str());
    for (const RunFile& f : RUNF.FILES)
        if (f.made && !f.removed) ::unlink(f.name.c_str());
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onSignal(int sig) {
    if (busy != 0) {
        pending = sig;
        return;
    }
    cleanUpAndRaise(sig);
}

struct Busy {
    Busy() { busy = busy + 1; }
    ~Busy() {
        busy = busy - 1;
        if (busy == 0 && pending != 0) cleanUpAndRaise(pending);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// The last key found and its record's place: a file is taken, opened,
// closed and noted under one key, so most look-ups ask for it again.
// Records are never taken out of FILES until a reset, which forgets it.
std::string lastKey;
std::size_t lastPlace = 0;
bool lastKnown = false;

RunFile* entry(const std::string& key) {
    if (lastKnown && key == lastKey) return &RUNF.FILES[lastPlace];
    auto found = RUNF.KEY.find(key);
    if (found == RUNF.KEY.end()) return nullptr;
    lastKey = key;
    lastPlace = found->second;
    lastKnown = true;
    return &RUNF.FILES[found->second];
}

}  // namespace

void resetRunFiles() {
    Busy guard;
    RUNF.FILES.clear();
    RUNF.KEY.clear();
    RUNF.TEMPS.clear();
    lastKnown = false;
}

const RunFile* findRunFile(const std::string& key) { return entry(key); }

void enterRunFile(const std::string& key, const std::string& name, RunFileKind kind, const std::string& owner) {
    if (lastKnown && key == lastKey) {
        RunFile& known = RUNF.FILES[lastPlace];
        if (!known.removed) return;
        Busy guard;
        known = RunFile{name, owner, kind, false, false};
        return;
    }
    // One look-up finds the record or makes its place.
    Busy guard;
    const auto [at, added] = RUNF.KEY.try_emplace(key, RUNF.FILES.size());
    if (added) RUNF.FILES.push_back(RunFile{name, owner, kind, false, false});
    lastKey = key;
    lastPlace = at->second;
    lastKnown = true;
    RunFile& known = RUNF.FILES[lastPlace];
    if (!added && known.removed) known = RunFile{name, owner, kind, false, false};
}

void noteMadeFile(const std::string& key) {
    RunFile* f = entry(key);
    if (f == nullptr) return;
    Busy guard;
    f->made = true;
    f->removed = false;
}

void settleMadeFiles() {
    Busy guard;
    for (RunFile& f : RUNF.FILES) f.made = false;
}

std::vector<std::string> removeMadeFiles() {
    std::vector<std::string> gone;
    Busy guard;
    for (RunFile& f : RUNF.FILES) {
        if (!f.made || f.removed) continue;
        ::unlink(f.name.c_str());
        forgetPathStatus(f.name);
        f.made = false;
        f.removed = true;
        gone.push_back(f.name);
    }
    return gone;
}

void noteTemporary(const std::string& path) {
    Busy guard;
    RUNF.TEMPS.push_back(path);
}

void dropTemporary(const std::string& path) {
    Busy guard;
    // Most often the one noted last.
    auto found = std::find(RUNF.TEMPS.rbegin(), RUNF.TEMPS.rend(), path);
    if (found != RUNF.TEMPS.rend()) RUNF.TEMPS.erase(std::next(found).base());
}

void installSignalCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : CLEANUP_SIGNALS) sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    for (int sig : CLEANUP_SIGNALS) {
        // A signal ignored when the run started (nohup) stays ignored.
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

std::string runFileRole(RunFileKind kind, const std::string& owner) {
    switch (kind) {
    case RunFileKind::Output:
        return owner.empty() ? "the output file" : "the output of " + owner;
    case RunFileKind::List:
        return "the file list of " + owner;
    case RunFileKind::Listing:
        return "the listing";
    case RunFileKind::Generated:
        return owner.empty() ? "a generated file" : "a file generated for " + owner;
    }
    return "a file of the run";
}

}  // namespace zolt
