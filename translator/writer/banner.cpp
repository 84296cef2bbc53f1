#include "writer/banner.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/cmdwords.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/swtext.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

void IDLINE() {
    Trace trace{"IDLINE"};
    if (!OPT.BANNERS) return;
    int L = 1;
    for (int k = 1; k <= 255; ++k)
        if (switchCell(k) != cellOf(' ')) L = k;
    for (int k = 1; k <= L && k <= SWITCH_TEXT_MAX; ++k) {
        const char c = static_cast<char>(SWT.SWTEXT[k] & 0xff);
        if (c >= 'A' && c <= 'Z') SWT.SWTEXT[k] = cellOf(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The options as given on the command line, in their own case.
    std::string typed = CMD.CLSWTX.substr(0, static_cast<std::size_t>(L));
    typed.resize(static_cast<std::size_t>(L), ' ');
    const std::string product(BANNER_PRODUCT);
    const int P = static_cast<int>(product.find_last_not_of(' ') + 1);
    std::string date = LST.BANNERDATE;
    date.resize(20, ' ');
    std::string compressed;
    for (int k = 0; k < 19; ++k)
        if (!(date[k] == ' ' && date[k + 1] == ' ')) compressed += date[k];
    const bool oneLine = P + L + 47 < 79;
    const char cc = OPT.FREEOUT ? '!' : 'C';
    std::vector<std::string> parts;  // the Switches parts
    if (!oneLine) {
        if (L <= 56) parts.push_back(typed);
        else {
            parts.push_back(typed.substr(0, 55));
            parts.push_back(typed.substr(55));
        }
    }
    const std::string freeHead = std::string(1, cc) + "...Translated by " + product + std::string(VERSION_TEXT) + std::string(EDITION_TEXT) + "  " + date;
    if (OPT.WRITEOUT) {
        std::string first = OPT.FREEOUT ? freeHead
                                        : std::string(1, cc) + "...Translated by " + product.substr(0, P) + " " + std::string(VERSION_TEXT) + std::string(EDITION_TEXT) + " " + compressed;
        std::vector<std::string> lines;
        lines.push_back(oneLine ? first + " " + typed : first);
        for (const std::string& p : parts) lines.push_back(std::string(1, cc) + "...Switches: " + p);
        for (const std::string& l : lines) {
            if (!putOutputLine(l)) break;
        }
    }
    if (OPT.LISTING && OPT.LISTOUTPUT && OPT.LISTCOPIED) {
        std::vector<std::string> lines;
        lines.push_back(oneLine ? freeHead + " " + typed : freeHead);
        for (const std::string& p : parts) lines.push_back(std::string(1, cc) + "...Switches:  " + p);
        if (pageWouldFill(static_cast<int>(lines.size()))) NEWPAG();
        for (const std::string& l : lines) {
            pageLines(1);
            LSTUNIT.line(" " + l);
        }
        if (!OPT.NEWOLDMODE && !OPT.F90DECLS) {
            if (pageWouldFill(3)) NEWPAG();
            for (int k = 0; k < 3; ++k) {
                pageLines(1);
                LSTUNIT.line(std::string(11, ' ') + ".");
            }
        }
    }
}

}  // namespace zolt
