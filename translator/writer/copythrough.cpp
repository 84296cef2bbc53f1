#include "writer/copythrough.h"

#include <string>

#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/echo.h"
#include "driver/options.h"
#include "driver/outfiles.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

void emit(const std::string& text) {
    if (OPT.WRITEOUT) putOutputLine(text);
    if (OPT.LISTING && OPT.LSTON_N) {
        pageLines(1);
        LSTUNIT.line(" " + text);
    }
}

std::string fetch(int line) {
    std::string text;
    const int len = EKOGET(line, text, EKO_LINE_LEN);
    text.resize(static_cast<std::size_t>(std::max(len, 0)));
    return text;
}

// The statement text of a line: after a tab in columns 1-5, else from
// column 7.
std::string statementText(const std::string& line) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos && tab < 5) return line.substr(tab + 1);
    return line.size() > 6 ? line.substr(6) : std::string();
}

}  // namespace

void TDYCPY(int ecr, int ecl, int first, int count) {
    Trace trace{"TDYCPY"};
    if ((OPT.WRITEOUT || (OPT.LISTING && OPT.LSTON_N)) && ecr > 0)
        for (int k = 0; k < ecl; ++k) emit(fetch(ecr + k));
    TdyBuf& b = TDYBUF;
    if (first > 0 && count >= 1) {
        emit(std::string(b.LBLFLD, TDY_LABEL) + " " + statementText(fetch(first)));
        int continuation = 0;
        for (int k = 2; k <= count; ++k) {
            std::string line = fetch(first + k - 1);
            // A free-form "&" that opens the text from column 7 on is dropped.
            const std::size_t amp = line.find('&');
            if (amp != std::string::npos && amp >= 6 && line.find_first_not_of(' ', 6) == amp) line[amp] = ' ';
            const bool labelBlank = line.substr(0, std::min<std::size_t>(5, line.size())).find_first_not_of(' ') ==
                                    std::string::npos;
            const bool blankLine = line.find_first_not_of(' ') == std::string::npos;
            if (labelBlank && !blankLine) {
                const std::size_t mark = static_cast<std::size_t>(continuation++);
                const char c = mark < OPT.CONMRK.size() ? OPT.CONMRK[mark] : '*';
                line = std::string(5, ' ') + c + (line.size() > 6 ? line.substr(6) : std::string());
            }
            emit(line);
        }
    }
    std::fill(b.LBLFLD, b.LBLFLD + TDY_LABEL, ' ');
}

}  // namespace zolt
