#include "driver/mainpg.h"

#include "core/units.h"

namespace zolt {

namespace {

void USAGE() {
    const char* lines[] = {
        " TERVANE RESEARCH   ZOLT/oldnew  VERSION 4.4F",
        " Usage: (See ZOLT/oldnew User's Guide for full details)",
        "  zoltx [-opt string ...] [-l listing] [-o output]",
        "  [-direction] [-Z output parameters] [-P pagelimit] input1 [...inputn]",
        "",
        " Where:",
        " \"opt\" is one of: x, y, p, q, r, n",
        " \"string\" is string of switches (letters and numbers)",
        " \"listing\" is the listing file (messages)",
        " \"output\" is the output file (translated code)",
        " \"direction\" is oldnew or oldold",
        " \"output parameters\" is control of output code format",
        " \"pagelimit\" is maximum lines on output page",
        " \"input\" is the source code input",
        "",
        " Defaults: listing file is suppressed.",
        "  When input file has form file.f, the file is expected",
        "  to be fixed-format Fortran77, output file is Vfile.f90",
        "  and is free-format Fortran90.",
        "  -[x|y]a will turn [on|off] free format input.",
        "  -[x|y]b will turn [on|off] free format output.",
        " Defaults: listing file is suppressed,",
        "  translated output goes to Vinput.f90 where \"input\"",
        "  is name of input file.",
    };
    for (const char* l : lines) TERMINAL.line(l);
    TERMINAL.flush();
}

}  // namespace

// Until the command line is read, the program shows how it is called.
int MAINPG(int, char**) {
    USAGE();
    return 0;
}

}  // namespace zolt
