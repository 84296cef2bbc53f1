// The command-line words: input and output names, include directories,
// -R and -D entries and the switch text that the command line collected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolt {

inline constexpr std::string_view PROGRAM_NAME = "zoltx";
inline constexpr std::string_view VERSION_TEXT = "4.4";
inline constexpr std::string_view EDITION_TEXT = "F";

inline constexpr int ARG_LEN = 180;         // an argument read from a command file
inline constexpr int INPUT_NAME_LEN = 256;  // an input-file name
inline constexpr int FILE_FIELD_LEN = 80;   // output, listing and command-file names
inline constexpr int OUTDIR_LEN = 100;
inline constexpr int PREFIX_LEN = 32;
inline constexpr int INCDIR_MAX = 10;       // -H directories kept
inline constexpr int INCDIR_LEN = 80;
inline constexpr int MEMRTN_MAX = 30;       // -R routine names
inline constexpr int MEMRTN_LEN = 16;
inline constexpr int DIRGRP_MAX = 99;       // -D directive:routines groups
inline constexpr int DIRRTN_MAX = 100;      // routine entries of those groups
inline constexpr int DIRTXT_LEN = 80;
inline constexpr int CLSWTX_LEN = 256;      // command-line switch text

// OPTCMD status.
inline constexpr int CMD_GO = 0;       // go on
inline constexpr int CMD_DONE = 1;     // nothing to translate: usage or version shown
inline constexpr int CMD_FAILED = -1;  // the command line is wrong; the run ends

struct CommandLine {
    // The process's arguments, ARGV[1..]; ARGV[0] is the program.
    std::vector<std::string> ARGV;
    // Argument count: the command-line arguments plus every line taken from
    // a command file so far.
    int ARGCNT = 0;

    // Input files in the order they were named, from the command line or
    // from a command file, positions 1..; INPUTS[0] unused. The first,
    // current and last input position index this list (0: none seen).
    std::vector<std::string> INPUTS = {std::string()};
    int INPFST = 0, INPCUR = 0, INPLST = 0;

    std::string OUTNAM;        // -o name, empty when not given
    bool OUTNAMED = false;     // -o was seen
    std::string LSTNAM;        // -l name, empty when not given
    std::string OUTDIR;        // -W directory
    bool OUTDIRSET = false;
    std::string PREFIX = "V";  // -A output prefix
    int PREFIXLEN = 1;         // characters before its first blank

    std::string INCDIR[INCDIR_MAX + 1];  // -H directories 1..10
    int INCLEN[INCDIR_MAX + 1] = {};
    int INCCNT = 0;  // -H options seen (may pass 10; start-up lowers it)

    std::string MEMRTN[MEMRTN_MAX + 1];  // -R names, upper case
    int MEMCNT = 0;

    // -D directive:routines: group texts and routine entries with the
    // group that applies to each; both counts hold the next free entry.
    std::string DIRGRP[DIRGRP_MAX + 1];
    std::string DIRRTN[DIRRTN_MAX + 1];
    int RTNGRP[DIRRTN_MAX + 1] = {};
    int GRPCNT = 1;
    int RTNCNT = 1;

    // Command-line switch text: each item followed by ",". The output's
    // "Switches:" header line prints it.
    std::string CLSWTX;

    // Default integer type chosen by -i2 (14) or -i8 (19); 0 when none.
    // The run's default implicit table (classes I to N) and the declaration
    // parser's two integer type words take it at start-up.
    int DEFINT = 0;
};

extern CommandLine CMD;

// Load state: no inputs, directories or switch text.
void resetCommandLine();

// The input name at position k (1..INPLST); empty outside.
std::string inputName(int k);

}  // namespace zolt
