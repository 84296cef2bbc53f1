// The command line: OPTCMD reads every argument once at start-up and sorts
// it into an input file, a file option (output, listing, output directory
// and prefix, include directories, command files, switch file), an option
// that sets option words directly, or a switch item gathered into the
// command-line switch text for the switch parser. Command-line errors are
// reported on standard output as one line beginning with the program name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cmdwords.h"

namespace zolt {

// The process's arguments (argv[0] the program).
void setProcessArguments(int argc, char** argv);
// The same from a list, as the tests give them.
void setProcessArguments(const std::vector<std::string>& args);

// Reads all arguments; status CMD_GO, CMD_DONE or CMD_FAILED.
void OPTCMD(int& status);

// The value of the option in argument (optLen characters, "-" included):
// glued to it, or the next argument (argNumber then advances). Writes
// prefix and the value (up to its first blank) into text from position
// (1-based; position moves past it); given: a value was found; separate:
// it was the next argument.
void OPTVAL(int& argNumber, const std::string& argument, std::size_t optLen, std::string_view prefix,
            std::string& text, int& position, bool& given, bool& separate);

// The banner line and the usage text on standard output.
void USAGE();

// " " + banner text + version + edition.
std::string versionLine();

// The switch file of -K: its first line is read and scanned; nothing of it
// is applied. A file that does not exist is passed over silently.
void RDCLSW(const std::string& name);

// The words of a switch-file line: from each "-" (or, with no "-" ahead,
// each ",") to the next "(", "-", "/", blank or ","; letters inside
// parentheses upper case.
std::vector<std::string> CMDOPS(std::string_view text, int length);

// Writes " zoltx:  " + text as a command-line error line.
void commandLineError(std::string_view text);

}  // namespace zolt
