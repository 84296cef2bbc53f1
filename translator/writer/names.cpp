#include "writer/names.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cstring>
#include <string>

#include "core/cells.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "writer/tdybuf.h"
#include "core/tmpwords.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

constexpr const char* TYPE_WORDS[21] = {
    "",          "INTEGER",   "REAL",      "DOUBLE PRECISION", "LOGICAL",   "HOLLERITH",      "CHARACTER",
    "BOOLEAN",   "COMPLEX",   "REAL*32",   "LOGICAL*2",        "REAL*16",   "LOGICAL*1",      "BYTE",
    "INTEGER*2", "DOUBLE COMPLEX", "LOGICAL*8", "NCHARACTER",   "INTEGER*1", "INTEGER*8",      "COMPLEX*32",
};

void setTypeName(TypeNames& t, int type, std::string_view upper) {
    std::fill(std::begin(t.UPPER[type]), std::end(t.UPPER[type]), ' ');
    std::fill(std::begin(t.LOWER[type]), std::end(t.LOWER[type]), ' ');
    const std::size_t n = std::min<std::size_t>(upper.size(), TYPNAM_WIDTH);
    for (std::size_t k = 0; k < n; ++k) {
        t.UPPER[type][k] = upper[k];
        t.LOWER[type][k] = static_cast<char>(std::tolower(static_cast<unsigned char>(upper[k])));
    }
    t.LEN[type] = static_cast<int>(n);
}

void setConstantText(std::string_view text) {
    TdyBuf& b = TDYBUF;
    // The text past CNSLEN is blank: only what the last text used is
    // blanked again.
    const int used = std::clamp(b.CNSLEN, 0, TDY_TEXT);
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), TDY_TEXT));
    if (n > 0) std::memcpy(b.CNSTXT, text.data(), static_cast<std::size_t>(n));
    if (used > n) std::fill(b.CNSTXT + n, b.CNSTXT + used, ' ');
    b.CNSLEN = n;
}

// The spelling of a constant that is neither an integer nor text, as
// constantSpelling gives it, into out (TDY_TEXT characters); its length, or
// -1 for the constants that constantSpelling spells otherwise.
int plainSpelling(int c, char* out) {
    const int type = ctType(c);
    if (type == TINT || type == TCHAR || type == TNCHAR || type == THLRTH) return -1;
    const int kind = type >= 1 && type <= TYPE_LAST ? WRITER.KINDSYM[type] : 0;
    if (OPT.OLDNEWMODE && OPT.COMMONMOD && type < 22 && type != baseType(type) && kind > 0) return -1;
    const int length = ctLength(c);
    if (length < 0 || length > TDY_TEXT - 3) return -1;
    int n = 0;
    if (type == TREAL && length > 0 && charOf(ctChar(c, 1)) == '.') out[n++] = '0';
    for (int k = 1; k <= length; ++k) out[n++] = charOf(ctChar(c, k));
    if (type == TINT8 && length > 0 && std::find(out, out + n, '_') == out + n) {
        out[n++] = '_';
        out[n++] = '8';
    }
    return n;
}

// The spelling of a CHARACTER constant, as constantSpelling gives it, into
// out (TDY_TEXT characters); its length, or -1 when it does not fit.
int quotedSpelling(int c, char* out) {
    const int length = ctLength(c);
    if (length < 0 || length > TDY_TEXT - 2) return -1;
    int n = 0;
    out[n++] = '\'';
    for (int k = 1; k <= length; ++k) {
        const char ch = charOf(ctChar(c, k));
        if (n + (ch == '\'' ? 2 : 1) > TDY_TEXT - 1) return -1;
        out[n++] = ch;
        if (ch == '\'') out[n++] = ch;
    }
    out[n++] = '\'';
    return n;
}

// Writes text in pieces of MARGIN characters on lines of their own (the
// statement's indentation is set aside meanwhile). A character constant
// (text without its closing quote) forms each piece and ends with the
// quote.
void writeInPieces(const std::string& text, bool character) {
    TdyBuf& b = TDYBUF;
    const int margin = std::max(OPT.MARGIN, 1);
    const int savedIndent = b.INDENT;
    const int savedIndcn = OPT.INDCN;
    b.INDENT = 1;
    OPT.INDCN = 0;
    const std::size_t size = text.size();
    std::size_t placed = 0;
    bool closed = false;
    if (character && b.REDOFL && b.LINCNT == 1) {
        // A retry keeps the start of the constant on line 1.
        const std::string head(lineText(1));
        settleRun();
        std::fill(std::begin(b.LINTXT[1]), std::end(b.LINTXT[1]), ' ');
        b.LINLEN[1] = 0;
        const int room = margin - static_cast<int>(head.size());
        if (static_cast<int>(size) + 1 <= room - 1) {
            tdyFormed(head + text + "'");
            placed = size;
            closed = true;
        } else {
            placed = static_cast<std::size_t>(std::max(room, 0));
            tdyFormed(head + text.substr(0, placed));
        }
    } else {
        placed = std::min<std::size_t>(size, static_cast<std::size_t>(margin));
        tdyToken(text.substr(0, placed));
        if (character) TDYFRM();
    }
    if (character) b.REDOFL = false;
    while (placed < size) {
        // In free form the "&" that continues the token counts in the line,
        // so that no piece passes the margin.
        const std::string mark = OPT.FREEOUT ? "&" : "";
        const std::size_t n = std::min<std::size_t>(size - placed, static_cast<std::size_t>(margin) - mark.size());
        const std::string piece = mark + text.substr(placed, n);
        placed += n;
        if (character) tdyFormed(piece);
        else tdyToken(piece);
    }
    if (!character) TDYFRM();
    if (character && !closed) {
        // In free form a quote that starts a line of its own continues the
        // character context.
        const bool joins = b.LINLEN[b.LINCNT] + 1 <= margin;
        tdyFormed(OPT.FREEOUT && !joins ? "&'" : "'");
    }
    b.INDENT = savedIndent;
    OPT.INDCN = savedIndcn;
}

// The pool words of symbol s, each character passed through f.
template <class F>
void mapName(int s, F&& f) {
    const int p = SYM.Npnt[s];
    const int words = (SYM.Nlen[s] + 3) / 4;
    if (p < 1 || words < 1 || p + words - 1 > POOL_MAX) return;
    for (int w = p; w < p + words; ++w) {
        auto word = static_cast<std::uint32_t>(SYM.POOL[w]);
        std::uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = f(static_cast<char>((word >> (8 * k)) & 0xff));
            out |= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << (8 * k);
        }
        SYM.POOL[w] = static_cast<std::int32_t>(out);
    }
}

// A pool word with a "$" among its four characters.
constexpr bool holdsDollar(std::uint32_t word) {
    const std::uint32_t x = word ^ 0x24242424u;
    return ((x - 0x01010101u) & ~x & 0x80808080u) != 0;
}

}  // namespace

TypeNames::TypeNames() {
    for (auto& row : UPPER) std::fill(std::begin(row), std::end(row), ' ');
    for (auto& row : LOWER) std::fill(std::begin(row), std::end(row), ' ');
    for (int t = 1; t <= 20; ++t) setTypeName(*this, t, TYPE_WORDS[t]);
}

TypeNames TYPNAM;

void resetTypeNames() { TYPNAM = TypeNames{}; }

void setDoublePrecisionName(bool kindForm) {
    setTypeName(TYPNAM, TDBLPR, kindForm ? "REAL(KIND(0.0D0))" : "DOUBLE PRECISION");
}

std::string_view typeNameText(int type) {
    if (type < 1 || type > 20) return {};
    const char* row = TDYBUF.KWCASE == 2 ? TYPNAM.LOWER[type] : TYPNAM.UPPER[type];
    return {row, static_cast<std::size_t>(TYPNAM.LEN[type])};
}

void TDYANM(int s) {
    TdyBuf& b = TDYBUF;
    // Read straight from the name pool; only what the last name used is
    // blanked again.
    const int used = b.NAMLEN;
    b.NAMLEN = 0;
    const int sym = s < 0 ? -s : s;
    const int pool = sym >= 1 && sym <= SYM_MAX ? SYM.Npnt[sym] : 0;
    int len = 0;
    if (pool >= 1 && pool <= POOL_MAX) {
        len = std::clamp(static_cast<int>(SYM.Nlen[sym]), 0, TDY_TEXT);
        // Character k of a word is its byte k: on a little-endian machine the
        // pool's bytes are the name's characters in order.
        if constexpr (std::endian::native == std::endian::little) {
            if (pool + (len + 3) / 4 - 1 <= POOL_MAX) {
                std::memcpy(b.NAMTXT, &SYM.POOL[pool], static_cast<std::size_t>(len));
                if (used > len) std::fill(b.NAMTXT + len, b.NAMTXT + std::min(used, TDY_TEXT), ' ');
                b.NAMLEN = len;
                return;
            }
        }
        for (int i = 0; i < len; ++i) {
            const int word = pool + i / 4;
            b.NAMTXT[i] = word <= POOL_MAX
                              ? static_cast<char>((static_cast<std::uint32_t>(SYM.POOL[word]) >> (8 * (i % 4))) & 0xffu)
                              : ' ';
        }
    }
    if (used > len) std::fill(b.NAMTXT + len, b.NAMTXT + std::min(used, TDY_TEXT), ' ');
    b.NAMLEN = len;
}

std::string_view symbolName(int s) {
    const int sym = s < 0 ? -s : s;
    if constexpr (std::endian::native == std::endian::little) {
        // The same bounds as TDYANM's copy from the pool.
        const int pool = sym >= 1 && sym <= SYM_MAX ? SYM.Npnt[sym] : 0;
        if (pool >= 1 && pool <= POOL_MAX) {
            const int len = std::clamp(static_cast<int>(SYM.Nlen[sym]), 0, TDY_TEXT);
            if (pool + (len + 3) / 4 - 1 <= POOL_MAX)
                return {reinterpret_cast<const char*>(&SYM.POOL[pool]), static_cast<std::size_t>(len)};
        }
    }
    TDYANM(s);
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

std::string_view integerDigits(int value) {
    TdyBuf& b = TDYBUF;
    // Only what the last text used is blanked again, as setConstantText does.
    const int used = std::clamp(b.CNSLEN, 0, TDY_TEXT);
    const int n = static_cast<int>(std::to_chars(b.CNSTXT, b.CNSTXT + TDY_TEXT, value).ptr - b.CNSTXT);
    if (used > n) std::fill(b.CNSTXT + n, b.CNSTXT + used, ' ');
    b.CNSLEN = n;
    return {b.CNSTXT, static_cast<std::size_t>(n)};
}

std::string constantSpelling(int c) {
    if (c < 0) {
        TDYI2C(-c);
        return std::string(numText());
    }
    if (c == 0 || !ctInRange(c)) return {};
    if (c == CT_BLANK) return "'' ";
    const int type = ctType(c);
    if (type == TINT) {
        TDYI2C(ctValue(c));
        return std::string(numText());
    }
    const bool character = type == TCHAR || type == TNCHAR;
    std::string text;
    for (int k = 1; k <= ctLength(c); ++k) {
        const char ch = charOf(ctChar(c, k));
        text.push_back(ch);
        if (character && ch == '\'') text.push_back(ch);
    }
    if (character) {
        const std::string prefix = type == TCHAR ? "'" : (TDYBUF.KWCASE == 2 ? "nc'" : "NC'");
        return prefix + text + "'";
    }
    if (type == TREAL && !text.empty() && text[0] == '.') text.insert(text.begin(), '0');
    const int kind = type >= 1 && type <= TYPE_LAST ? WRITER.KINDSYM[type] : 0;
    if (OPT.OLDNEWMODE && OPT.COMMONMOD && type < 22 && type != baseType(type) && kind > 0) {
        TDYANM(kind);
        const std::string suffix = "_" + std::string(TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN));
        const auto withKind = [&suffix](std::string part) {
            for (char& ch : part) {
                if (ch == 'D' || ch == 'H' || ch == 'Q') ch = 'E';
                if (ch == 'd' || ch == 'h' || ch == 'q') ch = 'e';
            }
            // "1E0" keeps its exponent: "1_K" would be an integer constant.
            if ((part.ends_with("E0") || part.ends_with("e0")) && part.find('.') != std::string::npos)
                part.resize(part.size() - 2);
            return part + suffix;
        };
        // A complex constant carries the kind on each of its parts.
        const std::size_t comma = text.find(',');
        if (text.size() > 2 && text.front() == '(' && text.back() == ')' && comma != std::string::npos)
            return "(" + withKind(text.substr(1, comma - 1)) + "," + withKind(text.substr(comma + 1, text.size() - comma - 2)) + ")";
        return withKind(text);
    }
    // Without kind names an eight-byte integer keeps its kind as a digit
    // suffix: its value may not fit a default integer.
    if (type == TINT8 && !text.empty() && text.find('_') == std::string::npos) return text + "_8";
    return text;
}

void integerConstantText(int value) {
    TDYI2C(value);
    setConstantText(numText());
}

bool TDYACN(int c) {
    Trace trace{"TDYACN"};
    if (c < 0 || (c > 0 && ctInRange(c) && c != CT_BLANK && ctType(c) == TINT)) {
        // An integer: its digits, with no string built.
        integerConstantText(c < 0 ? -c : ctValue(c));
        return true;
    }
    const bool valid = c > 0 && ctInRange(c);
    if (valid && ctType(c) == THLRTH) OPT.SQUEEZE = false;
    if (valid && c != CT_BLANK) {
        // A number that fits the line: spelled straight into the text.
        char plain[TDY_TEXT];
        const int n = plainSpelling(c, plain);
        if (n >= 0 && n <= OPT.MARGIN - TDYBUF.INDENT - OPT.INDCN) {
            setConstantText({plain, static_cast<std::size_t>(n)});
            return true;
        }
        // Text that fits the line, in single quotes: spelled straight into
        // the text as well.
        if (n < 0 && !WRITER.DBLQUOTE && ctType(c) == TCHAR) {
            const int quoted = quotedSpelling(c, plain);
            if (quoted >= 0 && quoted <= OPT.MARGIN - TDYBUF.INDENT - OPT.INDCN + 1) {
                setConstantText({plain, static_cast<std::size_t>(quoted)});
                return true;
            }
        }
    }
    const std::string text = constantSpelling(c);
    setConstantText(text);
    const bool character = c > 0 && ctInRange(c) && c != CT_BLANK && (ctType(c) == TCHAR || ctType(c) == TNCHAR);
    if (c <= 0 || !ctInRange(c) || c == CT_BLANK || ctType(c) == TINT) return true;
    const int room = OPT.MARGIN - TDYBUF.INDENT - OPT.INDCN + 1;
    const int length = static_cast<int>(text.size());
    if (!character) {
        if (length <= room - 1) return true;
        setConstantText("");
        writeInPieces(text, false);
        return false;
    }
    if (length <= room) {
        if (WRITER.DBLQUOTE) {
            // The delimiters doubled: prefix "''", the characters, "''".
            const std::size_t open = text.find('\'');
            setConstantText(text.substr(0, open) + "''" + text.substr(open + 1, text.size() - open - 2) + "''");
        }
        return true;
    }
    setConstantText("");
    writeInPieces(text.substr(0, text.size() - 1), true);
    return false;
}

void TDYCNV() {
    Trace trace{"TDYCNV"};
    const bool lower = OPT.LOWERCASE;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        mapName(s, [lower](char c) {
            if (lower && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
            if (!lower && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
            return c;
        });
    }
    namesRewritten();
}

void TDYDOLLR() {
    Trace trace{"TDYDOLLR"};
    const char by = OPT.DOLLAR;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        // Most names hold no "$": their words stay as they are.
        const int p = SYM.Npnt[s];
        const int words = (SYM.Nlen[s] + 3) / 4;
        if (p < 1 || words < 1 || p + words - 1 > POOL_MAX) continue;
        bool dollar = false;
        for (int w = p; w < p + words && !dollar; ++w) dollar = holdsDollar(static_cast<std::uint32_t>(SYM.POOL[w]));
        if (dollar) mapName(s, [by](char c) { return c == '$' ? by : c; });
    }
    namesRewritten();
}

void chooseLetterCase() {
    // The automatic choice of an earlier unit does not carry over.
    if (!OPT.CASESET_G) OPT.CASESET = false;
    if (!OPT.CASESET_G && !OPT.KEEPCASE && SRC.LOCNT > 3 * SRC.UPCNT) {
        OPT.CASESET = true;
        OPT.LOWERCASE = true;
    }
    const bool lower = OPT.CASESET && OPT.LOWERCASE;
    TDYBUF.KWCASE = lower ? 2 : 1;
    WTW.CASEWD = lower ? 2 : 1;
    if (OPT.CASESET) TDYCNV();
    if (OPT.F90STYLE && OPT.DOLLAR != '$') TDYDOLLR();
}

}  // namespace zolt
