// Output, listing and generated-file list. With -o or -l, OPNFLS opens
// those files once the first input file is open, after VFFILS has made
// sure neither is one of the input files. Otherwise every input file gets an output file of its
// own, named from its base name, the output directory, the output prefix
// and the direction (GETNXT builds the name and opens the file). Every
// input file also gets a generated-file list, its base name with ".dir",
// in the current directory: the output file's name first, then one line
// for every file the run generates (addGeneratedFile), each name once. No output, listing
// or list is ever written over a file the run reads (an input, an INCLUDE
// or command file), over another of them, or over a file the run has
// written already: each is written beside its name and takes its place
// only when it is closed whole, so a clash found while reading leaves the
// old file as it was.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/runfiles.h"
#include "core/units.h"

namespace zolt {

extern OutUnit OUTUNIT;  // the output file (closed while none is open)
extern OutUnit DIRLIST;  // the generated-file list of the current input

struct OutputFiles {
    std::string OUTFIL;  // name of the file open on OUTUNIT
    std::string DIRNAM;  // name of the list open on DIRLIST
    std::unordered_set<std::string> LISTED;  // names already on that list
    std::string CWD;     // the current directory; empty when it cannot be learnt
    bool CWDKNOWN = false;  // CWD has been asked for
    std::vector<std::string> READ;     // INCLUDE, command and switch files read
    std::vector<std::string> DIRLINES;  // lines of the open list, written when it is closed
    bool WRFAIL = false;  // a write to the output failed (message 319 given)
    bool FAILED = false;  // an output, listing or list failed or was refused
    std::unordered_set<std::string> REFUSED;  // generated files refused for a clash, by absolute name
    bool INFAILED = false;  // a file made for the current input could not be written whole
    // Lines written at the end of the output file when it is closed (a
    // routine that the translated units call), then emptied.
    std::vector<std::string> TRAILER;
};

extern OutputFiles OUTF;

// A file of the run that could not be written whole: " zoltx:  cannot
// write NAME: REASON" on the terminal, REASON the system's text for the
// error number; the run fails.
void writeFailure(const std::string& name, int error);

// A file of the run refused: " zoltx:  cannot write NAME: REASON" on the
// terminal; the run fails.
void refuseRunFile(const std::string& name, const std::string& reason);

// The one way the run makes a file. The name is checked against the
// run's record of its files: a file the run has made or taken for
// something else is refused, the message naming both (a generated file
// may be shared, by name, with other generated files only). A path that
// is there but is no regular file is refused too, and neither asks the
// file system anything beyond the status the caller knows. Refused: the
// cause was told on the terminal and the run fails; Failed: the system
// refused to make it (unit.error()), and the caller reports it.
enum class RunOpen { Opened, Refused, Failed };
// Opens unit on the file name for the run, after that check.
RunOpen openRunFile(OutUnit& unit, const std::string& name, RunFileKind kind, bool keepOld,
                    const PathStatus& known);
// Closes a file opened so: true when it was written whole and is in
// place (a new one is then recorded as made by the run); false, with
// writeFailure, when not (an old file is left as it was).
bool closeRunFile(OutUnit& unit);
// The line telling why name cannot be made as kind for the current
// input: the run has made or taken it for something else. Empty when the
// name is free.
std::string runFileClash(const std::string& name, RunFileKind kind);
// A generated file that exists already and is taken as it is (a COMMON
// module or interface file compared, the kind module): recorded as
// generated; false, with the clash told, when the run made it as
// something else.
bool takeGeneratedFile(const std::string& name);

// Closes the output file and the list and empties the state.
void resetOutputFiles();

// Opens the -o output file and the -l listing file, once the first input
// file has been opened; a file already switched off (WRITEOUT or the
// listing false) is not opened.
void OPNFLS();

// Refuses (fatal message 255) an -o or -l name that is one of the input files.
void VFFILS();

// The absolute form of name with "/" as separator: a relative name is taken
// from the current directory cwd; "." and ".." components and repeated "/"
// are resolved.
std::string MKAPFN(std::string_view cwd, std::string_view name);

// True when the two names are one file: the same absolute name, or, where
// both exist, the same file.
bool sameFile(const std::string& a, const std::string& b);

// True when name is one of the run's input files or a file read so far.
bool isInputFile(const std::string& name);

// A file the run reads (INCLUDE, command or switch file). The output, the
// listing or the list open on it is refused (message 255) and dropped,
// the file left as it was.
void noteReadFile(const std::string& name);

// True when the run has written, or is writing, a file of that name.
bool isWrittenFile(const std::string& name);

// True when the run made the file and no list written whole names it yet:
// were the run to fail, the file would go.
bool madeAndUnlisted(const std::string& name);

// Writes one line to the output file under WRITEOUT and counts it; a
// failed write turns the output off (message 319). False when nothing was
// written.
bool putOutputLine(std::string_view text);

// Generated files (include files, modules and their description files)
// are written through putOutputLine too: while one is open, the output
// lines go to it. A generated file is always made inside the output
// directory: generatedFileName keeps only the part of a name after its
// last "/" and puts the -W directory in front. It is opened like the
// output (an existing file keeps its old text until the close finds every
// line written) and refused when it is a file the run reads, the output,
// the listing or the list. A file that cannot be opened is message 41
// with its name; one that cannot be written, writeFailure.
std::string generatedFileName(std::string_view name);
// Opens the generated file; false (message 41) when it cannot be made.
bool openSideFile(const std::string& path);
// The same with the path's status already known.
bool openSideFile(const std::string& path, const PathStatus& known);
// Closes it; false (writeFailure, an old file left as it was) when a
// line, the flush or the close failed.
bool closeSideFile();
// Drops what was written: an old file stays, a new one goes away.
void discardSideFile();
// The lines of a generated file kept in memory instead, to be compared
// with a file of that name that exists already; sideText gives them and
// closes the unit.
void openSideText();
// The lines kept; the unit is closed.
std::string sideText();
// True while a generated file (or its lines in memory) is being written.
bool sideFileOpen();

// Extension classes of input names.
enum class ExtClass { Fixed, Free, Other };
ExtClass extensionClass(std::string_view name);  // .f .F .for .FOR / .f90 .F90 .m

// The output name of an input with base name base by the naming rules
// (output directory, prefix, direction words, form words); unknownSuffix is
// set for a name with no known extension and no direction chosen.
std::string buildOutputName(std::string_view base, bool& unknownSuffix);

// The generated-file list name of a base name: up to its last "." and
// "dir" (prog.f gives prog.dir; prog gives prog.dir).
std::string generatedListName(std::string_view base);

// Opens the generated-file list of the current input (INF.BASNAM),
// closing the previous one; -1 (fatal message 255) when its name is one
// of the input files.
int openGeneratedList();

// An output file is opened for the output name built (none for a ".m"
// name in the Fortran 90 to Fortran 77 direction).
bool outputFileOpened(std::string_view name);

// Opens the per-input output file of that name and writes the list's
// first line; -1 (fatal message 255) when it is an input file or cannot
// be opened.
int openInputOutput(const std::string& name);

// One line of the generated-file list: a file the run has written. The
// lines are held until the list is closed; the output's line is dropped
// when the output could not be written.
void addGeneratedFile(std::string_view name);

// Start-up, once the first input file is open: an existing listing file
// loses its old contents when the listing is on.
void emptyListingFile();

// WRITEOUT was turned off: the output file, when open, is dropped and no
// list names it; the file of that name is left as it was before the run.
void closeNamedOutputFile();

// The listing was turned off: the -l listing file, when open, is dropped
// as the output is; the listing unit is standard output again.
void closeNamedListingFile();

// End of the run: closes the output file, a listing file and the list.
void closeRunFiles();

}  // namespace zolt
