/*
 * Turns the argument list into the settings in OPT and CMD. OPTCMD fetches arguments through
 * OPTARG, enters plain ones as input files and gives those beginning with "-" to handleOption,
 * which acts on the matching row of the switch table. An ArgReader goes along by reference, so an
 * option that takes its value from the next argument also advances the main loop. Switch items are
 * gathered in CMD.CLSWTX and loaded together once the arguments are read. CMD.ARGV must be filled
 * before OPTCMD runs.
 */
#include "driver/cmdline.h"

#include <algorithm>
#include <array>

#include "core/asciicase.h"
#include "core/cells.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/cmdfiles.h"
#include "driver/direct.h"
#include "core/options.h"
#include "core/switchtable.h"
#include "driver/switches.h"
#include "source/outfiles.h"
#include "source/textio.h"

namespace zolt {

void setProcessArguments(int argc, char** argv) {
    std::vector<std::string> args;
    // A null pointer becomes an empty string, so the arguments after it keep their positions.
    for (int k = 0; k < argc; ++k) args.emplace_back(argv[k] != nullptr ? argv[k] : "");
    setProcessArguments(args);
}

void setProcessArguments(const std::vector<std::string>& args) {
    CMD.ARGV = args;
    // Element 0 stands for the program name. OPTCMD counts the arguments as size less one and
    // OPTARG starts at index 1.
    if (CMD.ARGV.empty()) CMD.ARGV.emplace_back(PROGRAM_NAME);
}

std::string versionLine() {
    return " " + padRight(LST.BANNER, 32) + std::string(VERSION_TEXT) + std::string(EDITION_TEXT);
}

void USAGE() {
    const std::string name(PROGRAM_NAME);
    const std::string first[] = {
        " TERVANE RESEARCH   ZOLT/oldnew  VERSION " + std::string(VERSION_TEXT) + std::string(EDITION_TEXT),
        " Usage:",
        "  " + name + " [-opt string ...] [-l listing] [-o output]",
        "  [-direction] [-Z output parameters] [-P pagelimit] input1 [...inputn]",
        "",
        " Where:",
        " \"opt\" is one of: x, y, p, q, r, n",
        " \"string\" is string of switches (letters and numbers)",
        " \"listing\" is the listing file (messages)",
        " \"output\" is the output file (translated code)",
        " \"direction\" is oldnew, oldold or newnew",
        " \"output parameters\" is control of output code format",
        " \"pagelimit\" is maximum lines on output page",
        " \"input\" is the source code input",
        "",
    };
    const char* second[] = {
        " Defaults: listing file is suppressed.",
        "  When input file has form file.f, the file is expected",
        "  to be fixed-format Fortran77, output file is file.f90",
        "  and is free-format Fortran90 (with -oldold: Vfile.f).",
        "  -[x|y]a will turn [on|off] free format input.",
        "  -[x|y]b will turn [on|off] free format output.",
    };
    for (const std::string& l : first) TERMINAL.line(l);
    for (const char* l : second) TERMINAL.line(l);
    TERMINAL.flush();
}

void commandLineError(std::string_view text) {
    TERMINAL.line(" " + std::string(PROGRAM_NAME) + ":  " + std::string(text));
    TERMINAL.flush();
}

void RDCLSW(const std::string& name) {
    Trace trace{"RDCLSW"};
    std::FILE* f = openForReading(name);
    // A switch file that cannot be opened is passed over without a message.
    if (f == nullptr) return;
    noteReadFile(name);
    std::string line;
    bool error = false;
    // The first line of the file is the one that counts; nothing after it is read.
    readTextLine(f, line, error, 100);
    std::fclose(f);
    CMDOPS(padRight(line, 100), 100);
}

std::vector<std::string> CMDOPS(std::string_view text, int length) {
    Trace trace{"CMDOPS"};
    // A negative length counts as 0, since converting it to an unsigned size would take the whole
    // text.
    std::string s(text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
    int depth = 0;
    for (char& c : s) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth > 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<std::string> words;
    std::size_t k = 0;
    for (;;) {
        // A "-" anywhere ahead is preferred to a comma as the start of the next word; commas start
        // words once no "-" is left.
        std::size_t start = s.find('-', k);
        if (start == std::string::npos) start = s.find(',', k);
        if (start == std::string::npos) break;
        std::size_t end = s.find_first_of("(-/ ,", start + 1);
        if (end == std::string::npos) end = s.size();
        // The word leaves out its leading "-" or comma, and two separators in a row give no word.
        // In "-xa,-yb" the words are xa and yb.
        if (end > start + 1) words.push_back(s.substr(start + 1, end - start - 1));
        // The search goes on at the separator itself and not behind it, because the "-" that ends
        // one word may start the next, as in "-a-b".
        k = end;
    }
    return words;
}

namespace {

// State of one pass over the arguments. A failed option sets status but leaves stop false, so that
// mistakes in later arguments are reported in the same run.
struct ArgReader {
    int n = 0;         // argument number
    std::string arg;   // current argument
    int status = CMD_GO;
    bool stop = false;  // reading ends at once
};

struct Value {
    std::string text;
    bool separate = false;  // taken from the next argument
    bool none = false;      // no argument followed, or it was handed back
};



void tableOverflow(std::string_view table) { MESOUT(MSG_W, 360, table, -2); }

// The value of an option of optLen characters ("-" included): glued to it
// when the argument's first blank comes after them, else the next
// argument. With putBack a separate value that begins with "-" is no
// value and is read again as the next argument.
Value fetchValue(ArgReader& r, std::size_t optLen, bool putBack) {
    // Without a blank the position is the argument's length. With optLen 2, "-oout.f" gives 7 and
    // the glued value "out.f", while "-o" alone gives 2 and sends the search to the next argument.
    std::size_t blank = std::min(r.arg.find(' '), r.arg.size());
    if (blank > optLen) return {r.arg.substr(optLen), false, false};
    Value v;
    v.separate = true;
    r.n += 1;
    if (!OPTARG(r.n, v.text)) {
        v.none = true;
        return v;
    }
    if (putBack && !v.text.empty() && v.text.front() == '-') {
        holdArgument(v.text);
        // The number goes back with the argument. OPTARG returns a held argument without looking
        // at n, but the fetches after it need n to be right.
        r.n -= 1;
        v.text.clear();
        v.none = true;
    }
    return v;
}

}  // namespace

// Puts the value of an option, with prefix before it, into text at a position counted from 1, and
// moves position behind it. When no value follows, text and position stay as they were, though
// argNumber has moved on.
void OPTVAL(int& argNumber, const std::string& argument, std::size_t optLen, std::string_view prefix,
            std::string& text, int& position, bool& given, bool& separate) {
    ArgReader r;
    r.n = argNumber;
    r.arg = argument;
    const Value v = fetchValue(r, optLen, false);
    argNumber = r.n;
    given = !v.none;
    separate = v.separate;
    if (v.none) return;
    const std::string item = std::string(prefix) + v.text.substr(0, std::min(v.text.find(' '), v.text.size()));
    const std::size_t at = static_cast<std::size_t>(std::max(position, 1) - 1);
    // Gaps are filled with blanks. With text "ab", position 4, prefix "-x" and value "q", the text
    // becomes "ab -xq" and position becomes 7.
    if (text.size() < at + item.size()) text.resize(at + item.size(), ' ');
    text.replace(at, item.size(), item);
    position = static_cast<int>(at + item.size()) + 1;
}

namespace {

void improperFileName(ArgReader& r, std::string_view shown) {
    commandLineError("Improper file name - " + std::string(shown));
    USAGE();
    // Reading goes on after this, since stop is not set.
    r.status = CMD_FAILED;
}

void addSwitchItem(std::string_view item) {
    if (item.empty()) return;
    // The 1 is for the comma appended below. An item that does not fit is dropped whole, so the
    // text never ends in half an item.
    if (CMD.CLSWTX.size() + item.size() + 1 > static_cast<std::size_t>(CLSWTX_LEN)) {
        tableOverflow("SWTEXT");
        return;
    }
    CMD.CLSWTX.append(item);
    CMD.CLSWTX.push_back(',');
}

void addInputFile(const std::string& arg) {
    CMD.INPUTS.push_back(arg.substr(0, INPUT_NAME_LEN));
    // OPTCMD puts an empty string at index 0, so the first file gets index 1 and INPFST = 0 can
    // mean that no file was named.
    const int k = static_cast<int>(CMD.INPUTS.size()) - 1;
    if (CMD.INPFST == 0) CMD.INPFST = k;
    CMD.INPLST = k;
}

// A keyword switch item: the argument without its "-", up to its first
// blank; "optoff2=" is entered as "optof2=".
void keywordItem(std::string_view rest) {
    std::string item = upToFirstBlank(rest);
    if (item.starts_with("optoff2=") || item.starts_with("OPTOFF2="))
        item = (item.front() == 'o' ? "optof2=" : "OPTOF2=") + item.substr(8);
    addSwitchItem(item);
}

// -R: names split at ":" (or, with none left, at ","), the last up to its
// first blank; upper case.
void memoryRoutines(std::string value) {
    value.resize(std::min<std::size_t>(value.size(), FILE_FIELD_LEN));
    std::size_t pos = 0;
    bool last = false;
    while (!last) {
        // After a separator at the very end pos may equal the size or pass it; the limit keeps
        // substr from throwing.
        std::string_view rest = std::string_view(value).substr(std::min(pos, value.size()));
        std::size_t end = rest.find(':');
        // The separator is chosen anew for each name. "a:b,c" gives A at the colon, and then, with
        // no colon left, B at the comma and C as the last.
        if (end == std::string_view::npos) end = rest.find(',');
        if (end == std::string_view::npos) {
            end = std::min(rest.find(' '), rest.size());
            last = true;
        }
        std::string name = upperAscii(rest.substr(0, end));
        pos += end + 1;
        if (name.empty()) continue;
        if (CMD.MEMCNT >= MEMRTN_MAX) {
            tableOverflow("MEMRTN");
            return;
        }
        // MEMCNT is the number of the last filled slot, so it is raised before use and slot 0 is
        // not filled here. The limit test above is therefore ">=".
        CMD.MEMRTN[++CMD.MEMCNT] = name.substr(0, MEMRTN_LEN);
    }
}

void includeDirectory(const std::string& value) {
    std::string dir = upToFirstBlank(value.substr(0, INCDIR_LEN));
    CMD.INCCNT += 1;
    if (CMD.INCCNT > INCDIR_MAX) return;
    CMD.INCDIR[CMD.INCCNT] = dir;
    CMD.INCLEN[CMD.INCCNT] = static_cast<int>(dir.size());
}

// -D: a directive for the whole run, applied at once, or, as
// directive:routines, a group applied to the named units.
void commandLineDirective(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        // The directive is laid out as a source line in LREC for DIRECT, replacing what LREC held.
        // The lead of 6 characters and at most 126 of text make 132.
        LREC.LINE = padRight("CZD$G " + text.substr(0, 126), LINE_RECORD_LEN);
        LREC.LENGTH = std::min(OPT.LINWID, LINE_RECORD_LEN);
        DIRECT(1);
        return;
    }
    // GRPCNT is the next free slot, counted from 1 and raised after use, hence ">" here. RTNCNT
    // works the same way.
    if (CMD.GRPCNT > DIRGRP_MAX) {
        tableOverflow("DIRGRP");
        return;
    }
    const std::size_t hash = text.find('#');
    std::string group = text.substr(0, colon);
    // Text from the "#" on belongs to the directive and not to the list. "d:s1,s2#t" gives the
    // group "d#t" with the routines s1 and s2.
    if (hash != std::string::npos) group += text.substr(hash);
    CMD.DIRGRP[CMD.GRPCNT] = group.substr(0, DIRTXT_LEN);
    // A "#" before the colon must not end the list, because the length computed from it would wrap
    // around.
    const std::size_t listEnd = hash != std::string::npos && hash > colon ? hash : text.size();
    const std::string list = text.substr(colon + 1, listEnd - colon - 1);
    std::size_t start = 0;
    for (;;) {
        // With no comma left this is the end of the list, which makes the name the last one and
        // ends the loop.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (CMD.RTNCNT > DIRRTN_MAX) {
            tableOverflow("DIRRTN");
            break;
        }
        CMD.DIRRTN[CMD.RTNCNT] = list.substr(start, comma - start).substr(0, DIRTXT_LEN);
        // The link from routine to group uses the current GRPCNT, which is why that is raised
        // after the loop.
        CMD.RTNGRP[CMD.RTNCNT] = CMD.GRPCNT;
        CMD.RTNCNT += 1;
        if (comma >= list.size()) break;
        start = comma + 1;
    }
    CMD.GRPCNT += 1;
}

void checkOnlyMode() {
    OPT.CHECKONLY = OPT.FLOWCHECK = OPT.SKIP_G = OPT.MSGON_N = OPT.RENUMBER = true;
    OPT.WRITEOUT = OPT.VECTORDIR_G = OPT.IFLOOPTODO = OPT.IFGOTOBLOCK = false;
    OPT.LISTING_G = OPT.HOLDMESSAGES = OPT.SHORTHEADING = false;
}

void traceMode() {
    OPT.TRACEMODE = OPT.TRACEMODE2 = OPT.SKIP_G = true;
    OPT.LISTING_G = OPT.VECTORDIR_G = OPT.IFGOTOBLOCK = OPT.IFLOOPTODO = OPT.COPYTHRU = false;
}

void outputOption(ArgReader& r) {
    // A separate value beginning with "-" is not put back, so it can be reported below as the bad
    // name.
    Value v = fetchValue(r, 2, false);
    CMD.OUTNAMED = true;
    // A missing name would write the translation nowhere, and a name that
    // is an option or does not fit its field names some other file.
    if (v.none || v.text.empty()) return improperFileName(r, r.arg);
    if (v.separate && v.text.front() == '-') return improperFileName(r, v.text);
    std::string name = v.text;
    // The directory goes in front here if its option was read earlier than this one. The length is
    // tested afterwards, on the joined name.
    if (CMD.OUTDIRSET) name = upToFirstBlank(CMD.OUTDIR) + "/" + name;
    if (name.size() > static_cast<std::size_t>(FILE_FIELD_LEN)) {
        improperFileName(r, name);
        return;
    }
    CMD.OUTNAM = trimRight(name);
}

void listingOption(ArgReader& r) {
    Value v = fetchValue(r, 2, false);
    CMD.LSTNAM = trimRight(v.text.substr(0, FILE_FIELD_LEN));
    OPT.LISTING_G = OPT.LISTING_U = OPT.LISTING = true;
    // The listing and its messages are switched on before the name is tested, and a missing name
    // is no error: LSTNAM is then empty.
    OPT.MSGON_W = OPT.MSGON_S = OPT.MSGON_F = OPT.MSGON_T = OPT.MSGON_D = true;
    if (v.separate && !v.text.empty() && v.text.front() == '-')
        improperFileName(r, v.text);
    else if (v.text.size() > static_cast<std::size_t>(FILE_FIELD_LEN))
        improperFileName(r, v.text);
}

void commandFileOption(ArgReader& r) {
    Value v = fetchValue(r, 2, false);
    if (v.text.size() > static_cast<std::size_t>(FILE_FIELD_LEN)) {
        improperFileName(r, v.text);
        return;
    }
    // Once the file is open, the next OPTARG call reads its first line, ahead of the rest of the
    // command line.
    switch (openCommandFile(v.text)) {
    case CmdFileOpen::Opened: break;
    case CmdFileOpen::NotFound:
        commandLineError("Cannot open command file - " + v.text);
        // Reading goes on after a file that was not found, with status failed and output switched
        // off. Nesting too deep ends the reading at once.
        OPT.WRITEOUT = false;
        r.status = CMD_FAILED;
        break;
    case CmdFileOpen::TooDeep:
        commandLineError("Unable to process more than 9 nested command files");
        r.status = CMD_FAILED;
        r.stop = true;
        break;
    }
}

void levelOption(ArgReader& r) {
    Value v = fetchValue(r, 2, true);
    OPT.OPTLEVEL_SET = true;
    const char c = v.text.empty() ? ' ' : v.text.front();
    // The first character decides: "2" gives 2, while "9", a letter or no value at all gives 3.
    OPT.OPTLEVEL = c >= '0' && c <= '4' ? c - '0' : 3;
}

void printCatalogue(ArgReader& r) {
    for (const std::string& line : switchCatalogue()) TERMINAL.line(line);
    TERMINAL.flush();
    r.status = CMD_DONE;
    r.stop = true;
}

void helpText(ArgReader& r) {
    // After an earlier failure the help is not printed and the failed status stays; otherwise
    // CMD_DONE would hide the error.
    if (r.status == CMD_GO) {
        USAGE();
        for (const std::string& line : switchHelpLines()) TERMINAL.line(line);
        TERMINAL.flush();
        r.status = CMD_DONE;
    }
    r.stop = true;
}

// Carries out the option in r.arg, which begins with "-": the first row of
// the switch table's command-line options that matches it.
void handleOption(ArgReader& r) {
    const std::string rest = r.arg.substr(1);
    // For "-" alone rest is empty, and the table decides whether that matches anything.
    const CommandOption* o = matchCommandOption(rest);
    if (o == nullptr) {
        commandLineError("Unknown option - " + r.arg);
        USAGE();
        r.status = CMD_FAILED;
        return;
    }
    const char c1 = rest.empty() ? ' ' : rest[0];
    switch (o->action) {
    case OptionAction::Help: return helpText(r);
    case OptionAction::Catalogue: return printCatalogue(r);
    case OptionAction::KeywordItem: return keywordItem(rest);
    case OptionAction::Version:
        TERMINAL.line(versionLine());
        TERMINAL.flush();
        // With the version option as the sole argument the run is done. Beside other arguments the
        // line is printed and reading goes on.
        if (CMD.ARGCNT == 1) {
            r.status = CMD_DONE;
            r.stop = true;
        }
        return;
    case OptionAction::OldOld:
        OPT.OLDOLDSEL = OPT.SKIP_G = OPT.RENUMBER = true;
        OPT.VECTORDIR_G = false;
        return;
    case OptionAction::OldNew:
        OPT.OLDNEWSEL = OPT.OLDNEWMODE = OPT.RENUMBER = true;
        OPT.NEWOLDMODE = false;
        return;
    case OptionAction::Output: return outputOption(r);
    case OptionAction::Listing: return listingOption(r);
    case OptionAction::CheckOnly: return checkOnlyMode();
    case OptionAction::Trace: return traceMode();
    case OptionAction::NoVector: OPT.VECTORDIR = OPT.VECTORDIR_U = OPT.VECTORDIR_G = false; return;
    case OptionAction::NewNew: OPT.NEWNEWSEL = true; return;
    case OptionAction::Level: return levelOption(r);
    case OptionAction::SwitchFile: return RDCLSW(trimRight(fetchValue(r, 2, false).text));
    case OptionAction::Ignored: return;
    case OptionAction::MemoryRoutines:
        memoryRoutines(fetchValue(r, 2, false).text);
        OPT.MEMOPT_G = true;
        return;
    case OptionAction::PageLength: {
        // The value is fetched with putBack, so an option that follows directly is left for the
        // main loop and the item is entered as "page=" without a number.
        Value v = fetchValue(r, 6, true);
        addSwitchItem("page=" + upToFirstBlank(v.text));
        return;
    }
    case OptionAction::NoWarnings: OPT.MSGON_W = false; return;
    case OptionAction::TypeToPrint: OPT.F90TYPE = true; return;
    case OptionAction::DebugMonitor: OPT.DBGMODE = true; return;
    case OptionAction::Integer2: CMD.DEFINT = 14; return;
    case OptionAction::Integer8: CMD.DEFINT = 19; return;
    case OptionAction::FewerMessages: OPT.MSGON_W = OPT.MSGON_T = OPT.MSGON_D = false; return;
    case OptionAction::OneTrip: OPT.ONETRIP = true; return;
    case OptionAction::IncludeDirectory: return includeDirectory(fetchValue(r, 2, false).text);
    case OptionAction::CallList: {
        const std::string names = trimRight(fetchValue(r, 2, false).text);
        OPT.CNCALLLIST = true;
        // An option without names still switches CNCALLLIST on and leaves the list of names alone.
        if (names.empty()) return;
        int overflow = 0;
        UTACHL(names, OPT.CNCALLNAMES, 80, overflow);
        // Just a nonzero result is stored, so a later list that fits does not erase an overflow
        // noted for an earlier one.
        if (overflow != 0) OPT.CNCALLOVF = overflow;
        return;
    }
    case OptionAction::LetterItem: {
        Value v = fetchValue(r, 2, true);
        // The item is put together again with its letter: letter x with the value ab is entered as
        // "-xab", whether the value was glued or separate.
        addSwitchItem("-" + std::string(1, c1) + upToFirstBlank(v.text));
        return;
    }
    case OptionAction::SwitchItem: addSwitchItem(upToFirstBlank(fetchValue(r, 2, true).text)); return;
    case OptionAction::Directive: return commandLineDirective(trimRight(fetchValue(r, 2, false).text));
    case OptionAction::CommandFile: return commandFileOption(r);
    // The value is fetched and dropped; left in place, a separate number would be taken for an
    // input file.
    case OptionAction::IgnoredNumber: fetchValue(r, 2, false); return;
    case OptionAction::OutputDirectory: {
        Value v = fetchValue(r, 2, false);
        // A blank directory would put every output file in the root.
        if (v.none || v.text.empty()) return improperFileName(r, r.arg);
        if (v.text.size() > static_cast<std::size_t>(OUTDIR_LEN)) return improperFileName(r, v.text);
        CMD.OUTDIR = trimRight(v.text);
        CMD.OUTDIRSET = true;
        return;
    }
    case OptionAction::OutputPrefix: {
        std::string prefix = fetchValue(r, 2, false).text.substr(0, PREFIX_LEN);
        CMD.PREFIX = prefix;
        // The length counts up to the first blank, while PREFIX itself keeps what follows, so the
        // two must be used together.
        CMD.PREFIXLEN = static_cast<int>(std::min(prefix.find(' '), prefix.size()));
        return;
    }
    }
}

// A command file holds one argument per line: an option line with a blank
// in it would take the next line as its value, or lose what follows the
// blank. Only a directive (-D with its text glued to it) holds blanks.
// Such a line is reported with its file and line number.
bool splitCommandFileLine(const std::string& arg) {
    // FROMFILE tells where the argument just fetched came from, so this test has to come before
    // another OPTARG call. Arguments from the command line may hold blanks.
    if (!CMDF.FROMFILE || arg.find(' ') == std::string::npos) return false;
    // A blank directly after "-D" means the text is not glued on, and the line is reported like
    // the others.
    if (arg.size() > 2 && arg[1] == 'D' && arg[2] != ' ') return false;
    commandLineError(CMDF.FROMNAME + ", line " + std::to_string(CMDF.FROMLINE) +
                     ": one argument per line - " + arg);
    return true;
}

}  // namespace

// Reads the whole command line and leaves the outcome in status: CMD_GO to translate, CMD_DONE
// when nothing is left to do, CMD_FAILED after an error.
void OPTCMD(int& status) {
    Trace trace{"OPTCMD"};
    OPT.SHORTHEADING = true;
    CMD.OUTNAMED = false;
    // Both are next-free numbers counted from 1, as commandLineDirective expects.
    CMD.GRPCNT = 1;
    CMD.RTNCNT = 1;
    resetCommandFiles();
    status = CMD_GO;
    CMD.CLSWTX.clear();
    CMD.LSTNAM.clear();
    CMD.OUTNAM.clear();
    // OPTARG adds to this count for each line it takes from a command file, so later tests of
    // ARGCNT see those lines too.
    CMD.ARGCNT = static_cast<int>(CMD.ARGV.size()) - 1;
    if (CMD.ARGCNT <= 0) {
        USAGE();
        status = CMD_DONE;
        return;
    }
    CMD.INPUTS.assign(1, std::string());
    CMD.INPFST = CMD.INPLST = 0;

    ArgReader r;
    for (;;) {
        // An option that takes a separate value has already moved r.n onto that value, so this
        // step leads to the argument behind it.
        r.n += 1;
        if (!OPTARG(r.n, r.arg)) break;
        // A blank argument (an empty line of a command file) names nothing.
        if (r.arg.empty()) continue;
        if (r.arg.front() != '-') {
            addInputFile(r.arg);
            continue;
        }
        if (splitCommandFileLine(r.arg)) {
            r.status = CMD_FAILED;
            continue;
        }
        handleOption(r);
        if (r.stop) break;
    }
    // A command file still open when the arguments end is not read further.
    resetCommandFiles();
    status = r.status;
    // Options that end the reading return before the tests below, so asking for help needs no
    // input file.
    if (r.stop) return;

    // Two arguments are the mode option and one input file; a third, even one from a command file,
    // is refused.
    if ((OPT.TRACEMODE || OPT.CHECKONLY) && CMD.ARGCNT > 2) {
        TERMINAL.line(std::string(" zolt/oldnew: ") + "No other options are allowed if " +
                      (OPT.TRACEMODE ? "trace" : "fchek") + " option is specified.");
        TERMINAL.flush();
        status = CMD_FAILED;
        return;
    }
    if (CMD.INPFST == 0) {
        commandLineError("No input file name found on command line");
        USAGE();
        status = CMD_FAILED;
        return;
    }
    CMD.INPCUR = CMD.INPFST;
    if (!CMD.CLSWTX.empty()) {
        std::string text = CMD.CLSWTX;
        // Each item was entered with a comma behind it, so the last one is turned into a blank:
        // "a,b," is loaded as "a,b ".
        text.back() = ' ';
        loadSwitchText(text);
    }
}

}  // namespace zolt
