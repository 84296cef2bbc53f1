/*
 * Composes the comment lines that head a translated unit and writes them to the output file, the
 * listing or both, as the options ask. The switch text gives the length to show, while the
 * characters shown come from the command line as typed. The finished texts stay in a static cache,
 * so later calls with the same switches, date and output form go straight to the writing. With
 * banners off, nothing happens, not even the lower-casing of the switch text.
 */
#include "writer/banner.h"

#include <algorithm>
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
    // The last non-blank cell of the first 255; cells past the text's
    // length read as blanks.
    int L = 1;
    for (int k = std::min({255, SWT.SWLEN, SWITCH_TEXT_MAX}); k >= 1; --k)
        if (SWT.SWTEXT[k] != cellOf(' ')) {
            L = k;
            break;
        }
    // Lower-cases the shared switch cells in place, so the change outlasts this call; the banner
    // itself is cut from CLSWTX and keeps its case.
    for (int k = 1; k <= L && k <= SWITCH_TEXT_MAX; ++k) {
        const char c = static_cast<char>(SWT.SWTEXT[k] & 0xff);
        if (c >= 'A' && c <= 'Z') SWT.SWTEXT[k] = cellOf(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The options as given on the command line, in their own case.
    std::string typed = CMD.CLSWTX.substr(0, static_cast<std::size_t>(L));
    // Pads to exactly L characters when the command line is shorter, since the layout below counts
    // on L.
    typed.resize(static_cast<std::size_t>(L), ' ');
    std::string date = LST.BANNERDATE;
    // Twenty characters are needed: the loop that squeezes blanks reads up to date[19].
    date.resize(20, ' ');
    const char cc = OPT.FREEOUT ? '!' : 'C';
    // The texts change only with the options typed, the date and the
    // form: composed once and kept for the units that follow.
    struct Composed {
        std::string typed, date;
        char cc = 0;
        bool oneLine = false;
        std::vector<std::string> parts;  // the Switches parts
        std::string freeHead;
        std::vector<std::string> written;  // the output file's lines
    };
    static Composed kept;
    // A cc of 0 marks the empty cache, as a composed one holds '!' or 'C'.
    if (kept.cc == 0 || kept.cc != cc || kept.typed != typed || kept.date != date) {
        Composed c;
        c.typed = typed;
        c.date = date;
        c.cc = cc;
        const std::string product(BANNER_PRODUCT);
        const int P = static_cast<int>(product.find_last_not_of(' ') + 1);
        std::string compressed;
        // Keeps the last blank of each run, so "a  b" becomes "a b"; the twentieth character is
        // looked at but not copied.
        for (int k = 0; k < 19; ++k)
            if (!(date[k] == ' ' && date[k + 1] == ' ')) compressed += date[k];
        // The product text trims to 14 characters, so 14 + L + 47 < 79 holds up to L = 17; longer
        // switches get lines of their own.
        c.oneLine = P + L + 47 < 79;
        if (!c.oneLine) {
            // Up to 56 characters stay whole; L = 60 splits into 55 and 5.
            if (L <= 56) c.parts.push_back(typed);
            else {
                c.parts.push_back(typed.substr(0, 55));
                c.parts.push_back(typed.substr(55));
            }
        }
        c.freeHead = std::string(1, cc) + "...Translated by " + product + std::string(VERSION_TEXT) + std::string(EDITION_TEXT) + "  " + date;
        // Only the fixed-form output line uses the trimmed product and squeezed date; the listing
        // shows freeHead in either form.
        const std::string first = OPT.FREEOUT ? c.freeHead
                                              : std::string(1, cc) + "...Translated by " + product.substr(0, P) + " " + std::string(VERSION_TEXT) + std::string(EDITION_TEXT) + " " + compressed;
        c.written.push_back(c.oneLine ? first + " " + typed : first);
        for (const std::string& p : c.parts) c.written.push_back(std::string(1, cc) + "...Switches: " + p);
        kept = std::move(c);
    }
    const bool oneLine = kept.oneLine;
    const std::vector<std::string>& parts = kept.parts;
    const std::string& freeHead = kept.freeHead;
    if (OPT.WRITEOUT) {
        for (const std::string& l : kept.written) {
            // A refused line ends the output copy only; the listing is still written.
            if (!putOutputLine(l)) break;
        }
    }
    if (OPT.LISTING && OPT.LISTOUTPUT && OPT.LISTCOPIED) {
        std::vector<std::string> lines;
        lines.push_back(oneLine ? freeHead + " " + typed : freeHead);
        for (const std::string& p : parts) lines.push_back(std::string(1, cc) + "...Switches:  " + p);
        // Tested for the whole group at once, before its first line is listed.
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
