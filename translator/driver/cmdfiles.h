// Command files: text files whose lines are further arguments, read as if
// they stood on the command line in place of the "-F name" option that
// names them. Lines beginning with "." are comments; a command file may
// name further command files, nine deep at most. OPTARG hides the two
// sources from the command-line reader.
#pragma once

#include <cstdio>
#include <string>

namespace zolt {

inline constexpr int CMDFILE_DEPTH_MAX = 9;

struct CommandFiles {
    int CMDDEP = 0;  // open command files
    int CMDLNC = 0;  // lines taken from command files so far
    std::FILE* CMDFIL[CMDFILE_DEPTH_MAX + 1] = {};  // the file at each depth 1..9
    std::string CMDNAM[CMDFILE_DEPTH_MAX + 1];      // its name
    int CMDLIN[CMDFILE_DEPTH_MAX + 1] = {};         // lines read from it so far
    // Where the last argument came from: its command file and line, or no
    // file (FROMFILE false) for the command line.
    bool FROMFILE = false;
    std::string FROMNAME;
    int FROMLINE = 0;
    // An argument handed back by the reader (a value that is no value): the
    // next fetch returns it again.
    bool HELD = false;
    std::string HELDARG;
};

extern CommandFiles CMDF;

// Closes every open command file and empties the state.
void resetCommandFiles();

// The next argument into text: a held argument first, then the next line
// of the innermost open command file (cut to 180 characters), else the
// command-line argument n less the command-file line count. Trailing
// blanks are dropped. False, with text empty, when no argument is left.
bool OPTARG(int n, std::string& text);

// Hands text back: the next OPTARG returns it.
void holdArgument(const std::string& text);

// Opening a command file of that name (at most 80 characters).
enum class CmdFileOpen { Opened, NotFound, TooDeep };
// Opens the command file one level deeper; NotFound when it cannot be read,
// TooDeep when command files are nested too deep.
CmdFileOpen openCommandFile(const std::string& name);

}  // namespace zolt
