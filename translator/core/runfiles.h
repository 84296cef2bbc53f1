// The files of one run: every file it writes or takes over, with what it
// is for and for which input, and the temporaries it is writing. One
// record serves three ends: a later file of the run may not take the name
// of an earlier one made for something else; a run that fails removes the
// new files no list names; and an interrupt (SIGINT, SIGTERM, SIGHUP)
// removes the temporaries and those files before the process ends with
// the signal's status. Nothing here asks the file system anything.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace zolt {

enum class RunFileKind : std::uint8_t {
    Output,     // a translation (an input's output, or the -o file)
    List,       // an input's generated-file list
    Listing,    // the -l listing
    Generated,  // a module, interface, include, description or kind file
};

struct RunFile {
    std::string name;   // as the run names it (relative to the current directory)
    std::string owner;  // the input it was made for; empty for the -o output and the listing
    RunFileKind kind = RunFileKind::Generated;
    bool made = false;     // created by the run and not yet named by a list written whole
    bool removed = false;  // taken away again by the run
};

struct RunFiles {
    std::deque<RunFile> FILES;                         // in the order the run took them; grows without copying
    std::unordered_map<std::string, std::size_t> KEY;  // absolute name -> index in FILES
    std::vector<std::string> TEMPS;                    // temporaries being written
};

// Never destroyed: units still open when the process exits close after
// every static object is gone, and drop their temporaries from it.
extern RunFiles& RUNF;

// Load state: no files recorded, no temporaries.
void resetRunFiles();

// The record of an absolute name; null when the run has none.
const RunFile* findRunFile(const std::string& key);

// Records the file of absolute name key; an existing record is kept
// unless the run has removed that file.
void enterRunFile(const std::string& key, const std::string& name, RunFileKind kind, const std::string& owner);

// The file of absolute name key was created by the run: it goes away
// again if the run fails or is interrupted before a list names it.
void noteMadeFile(const std::string& key);

// Every file made so far stays (a list naming them was written whole).
void settleMadeFiles();

// Removes the files made and not yet settled; their names, in the order
// they were made, are returned.
std::vector<std::string> removeMadeFiles();

// A temporary that the run is writing: removed on an interrupt.
void noteTemporary(const std::string& path);
// Its end (renamed or removed): forgotten.
void dropTemporary(const std::string& path);

// Installs the interrupt handlers (once per process).
void installSignalCleanup();

// What "name" is to the run, for messages: "the output of a.f",
// "the file list of a.f", "the listing", "a file generated for a.f".
std::string runFileRole(RunFileKind kind, const std::string& owner);

}  // namespace zolt
