#include "writer/copylines.h"

#include <algorithm>
#include <cctype>

#include "core/bits.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/outfiles.h"
#include "driver/echo.h"
#include "driver/options.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

bool skippedByFlags(std::int32_t flags) {
    const bool keepIncludeLines = OPT.OPTON_H || OPT.TRACEMODE;
    return BITTST(flags, keepIncludeLines ? EKO_INCLUDED : EKO_INCLINE);
}

bool isCommentLine(std::string_view t) {
    return !t.empty() && (t[0] == 'C' || t[0] == 'c' || t[0] == '*' || t[0] == '!');
}

// A fixed-form continuation line: columns 1 to 5 blank, column 6 neither
// blank nor "0".
bool isContinuation(std::string_view t) {
    return t.size() >= 6 && t[5] != ' ' && t[5] != '0' &&
           std::all_of(t.begin(), t.begin() + 5, [](char c) { return c == ' '; });
}

void emit(const std::string& text) {
    if (OPT.WRITEOUT) {
        if (OUTUNIT.line(text)) {
            WRITER.OUTCNT += 1;
        } else {
            OPT.WRITEOUT = false;
            MESOUT(MSG_W, 319, " ", 0);
        }
    }
    if (OPT.LSTON_N && OPT.LISTING) {
        pageLines(1);
        LSTUNIT.line(" " + text);
    }
}

std::string fetch(int line) {
    std::string text;
    int len = EKOGET(line, text, EKO_LINE_LEN);
    text.resize(static_cast<std::size_t>(len));
    return text;
}

}  // namespace

void TDYFCP(int firstComment, int commentCount, int firstLine, int lineCount) {
    Trace trace{"TDYFCP"};
    for (int k = 0; k < commentCount; ++k) {
        std::string text = fetch(firstComment + k);
        text[0] = '!';
        emit(text);
    }
    const int last = firstLine + lineCount - 1;
    for (int l = firstLine; l <= last; ++l) {
        std::string text = fetch(l);
        if (skippedByFlags(EKO.EKOFLG)) continue;
        if (!OPT.FREEIN) {
            if (isCommentLine(text)) {
                text[0] = '!';
            } else {
                if (isContinuation(text)) text[5] = '&';
                if (l < last) {
                    std::string next = fetch(l + 1);
                    if (isContinuation(next)) {
                        text.resize(72, ' ');
                        text += '&';
                    }
                }
            }
        }
        emit(text);
    }
}

void TABEXP(std::string_view text, int length, std::string& result, int resultWidth, int& resultLength) {
    result.clear();
    const std::size_t width = static_cast<std::size_t>(std::max(resultWidth, 0));
    const int n = std::min<int>(length, static_cast<int>(text.size()));
    for (int i = 0; i < n && result.size() < width; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c != '\t') {
            result.push_back(c);
            continue;
        }
        const std::size_t col = result.size() + 1;  // column of the TAB
        std::size_t before;                          // characters before the next one
        if (col <= 6) {
            const bool digit = i + 1 < n && std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i) + 1]));
            before = digit ? 5 : 6;
        } else {
            before = 8 * ((col - 1) / 8) + 8;
        }
        result.resize(std::min(before, width), ' ');
    }
    resultLength = static_cast<int>(result.size());
}

}  // namespace zolt
