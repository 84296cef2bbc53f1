#include "writer/copythrough.h"

#include <string>

#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "source/echo.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

void emit(const std::string& text) {
    if (OPT.WRITEOUT) putOutputLine(text);
    if (OPT.LISTING && OPT.LISTCOPIED) {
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

// Free-form input written as fixed form (the newold direction).
bool freeToFixed() { return OPT.FREEIN && OPT.NEWOLDMODE; }

bool allBlank(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < s.size(); ++k)
        if (s[k] != ' ') return false;
    return true;
}

// A last "&" dropped and the text cut at column 72; the rest is returned.
std::string cutFreeLine(std::string& line) {
    const std::size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos && line[end] == '&') line.erase(end);
    if (line.size() <= 72) return "";
    std::string rest = line.substr(72);
    line.resize(72);
    return rest;
}

// The first line of a free-form statement: its text moved to column 7,
// the label digits kept in front of it.
void fixFirstLine(std::string& line) {
    if (allBlank(line, 0, 6) || line.substr(0, std::min<std::size_t>(5, line.size())).find('\t') != std::string::npos)
        return;
    for (std::size_t j = 0; j < 6 && j < line.size(); ++j) {
        const char c = line[j];
        if (c == ' ' || (c >= '0' && c <= '9')) continue;
        std::string head = line.substr(0, j);
        head.resize(6, ' ');
        line = head + line.substr(j);
        return;
    }
}

// A further free-form line: a leading "&" goes to column 6, other text
// from its first non-blank to column 7.
void fixFurtherLine(std::string& line) {
    if (line.empty() || line[0] == '!' || allBlank(line, 0, 6)) return;
    const std::size_t i = line.find_first_not_of(' ');
    if (i >= 6) return;
    if (line[i] == '&') {
        if (i < 5) line = std::string(5, ' ') + line.substr(i);
        return;
    }
    line = std::string(6, ' ') + line.substr(i);
}

void emitWithOverflow(const std::string& text, const std::string& rest) {
    emit(text);
    if (!rest.empty() && OPT.WRITEOUT) emit(std::string(5, ' ') + "*" + rest);
}

}  // namespace

void TDYCPY(int ecr, int ecl, int first, int count) {
    Trace trace{"TDYCPY"};
    if ((OPT.WRITEOUT || (OPT.LISTING && OPT.LISTCOPIED)) && ecr > 0)
        for (int k = 0; k < ecl; ++k) emit(fetch(ecr + k));
    TdyBuf& b = TDYBUF;
    if (first > 0 && count >= 1) {
        std::string line = fetch(first);
        std::string rest;
        if (freeToFixed()) {
            fixFirstLine(line);
            rest = cutFreeLine(line);
        }
        emitWithOverflow(std::string(b.LBLFLD, TDY_LABEL) + " " + statementText(line), rest);
        int continuation = 0;
        for (int k = 2; k <= count; ++k) {
            line = fetch(first + k - 1);
            rest.clear();
            if (freeToFixed()) fixFurtherLine(line);
            // A free-form "&" that opens the text from column 7 on is dropped.
            const std::size_t amp = line.find('&');
            if (amp != std::string::npos && amp >= 6 && line.find_first_not_of(' ', 6) == amp) line[amp] = ' ';
            const bool labelBlank = line.substr(0, std::min<std::size_t>(5, line.size())).find_first_not_of(' ') ==
                                    std::string::npos;
            const bool blankLine = line.find_first_not_of(' ') == std::string::npos;
            if (labelBlank && !blankLine) {
                if (freeToFixed()) rest = cutFreeLine(line);
                const std::size_t mark = static_cast<std::size_t>(continuation++);
                const char c = mark < OPT.CONMRK.size() ? OPT.CONMRK[mark] : '*';
                line = std::string(5, ' ') + c + (line.size() > 6 ? line.substr(6) : std::string());
            }
            emitWithOverflow(line, rest);
        }
    }
    std::fill(b.LBLFLD, b.LBLFLD + TDY_LABEL, ' ');
}

}  // namespace zolt
