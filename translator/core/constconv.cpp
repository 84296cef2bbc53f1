/*
 * Reads constant-table entries as values, counts or cells, and enters the same constant again
 * under another numeric type. A conversion works on text: the entry's characters are copied out,
 * rewritten by small helpers, then placed in the shared CTEXT buffer and handed to ECTAB, which
 * finds or appends the entry. So a conversion may overwrite CTEXT, and anything a caller still
 * needs there must be saved first. Integer entries hold a value instead of characters, so they are
 * told apart before text is read.
 */
#include "core/constconv.h"

#include <string>

#include "core/trace.h"
#include "core/types.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"

namespace zolt {

namespace {

std::string constText(int pos) {
    std::string s;
    for (int k = 1; k <= ctLength(pos); ++k) s.push_back(charOf(ctChar(pos, k)));
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentLetter(char c) {
    switch (c) {
    case 'E': case 'D': case 'Q': case 'S': case 'e': case 'd': case 'q': case 's':
        return true;
    default:
        return false;
    }
}

// Enters text under type; the position, or -1 when it could not be entered.
int enterText(const std::string& text, int type) {
    // CTEXT is filled from cell 1 and has room for CTEXT_MAX characters, so a longer text is
    // refused before copying.
    if (text.size() > static_cast<std::size_t>(CTEXT_MAX)) return -1;
    int n = 0;
    for (char c : text) CTEXT[++n] = cellOf(c);
    int pos = -1;
    // ECTAB can return without setting the position, which then stays -1. While constants are not
    // kept, it answers CT_REAL_ONE for types such as REAL and DOUBLE PRECISION, whatever the text.
    ECTAB(n, type, pos);
    return pos;
}

// The integer part of a numeric text: digits with "-" ahead when negative.
std::string integerPart(const std::string& text) {
    // Digits are gathered without the point, whose place is kept as a count, so an exponent only
    // moves that count. For "1.5E3" the digits are "15" and the point goes from 1 to 4, giving
    // "1500"; "25E-1" gives "2", cut toward zero.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    int point = -1;  // digits before the decimal point
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits.push_back(text[i]);
        } else if (text[i] == '.' && point < 0) {
            point = static_cast<int>(digits.size());
        } else {
            break;
        }
    }
    if (point < 0) point = static_cast<int>(digits.size());
    if (i < text.size() && isExponentLetter(text[i])) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        long long e = 0;
        // Digits past the cap are skipped but still consumed, so a very long exponent cannot
        // overflow e.
        for (; i < text.size() && isDigit(text[i]); ++i)
            if (e < 100000) e = e * 10 + (text[i] - '0');
        // A point moved left of all digits is held at 0, which leaves the part empty and the
        // result "0".
        long long moved = point + (negExp ? -e : e);
        point = static_cast<int>(moved < 0 ? 0 : moved > 100000 ? 100000 : moved);
    }
    std::string part;
    if (point > 0) {
        if (point <= static_cast<int>(digits.size())) {
            part = digits.substr(0, point);
        } else {
            part = digits;
            // Digits beyond the text are zeros; past 12 digits the value
            // overflows all the same.
            part.append(std::min<std::size_t>(point - digits.size(), 13), '0');
        }
    }
    std::size_t lead = part.find_first_not_of('0');
    part = lead == std::string::npos ? "0" : part.substr(lead, 13);
    // The sign is dropped for zero, so "-0.5" gives "0" and not "-0".
    return negative && part != "0" ? "-" + part : part;
}

// The text with its exponent letter from set replaced by to (in the same
// case); with add, to and "0" are appended when it has none.
std::string relabel(const std::string& text, char from, char to, bool add) {
    // Only the first matching letter changes: from E to D, "1.5e3" becomes "1.5d3". With add,
    // "1.5" becomes "1.5D0"; without it the text stays as it is, which still reads as a REAL.
    std::string s = text;
    char fromLower = static_cast<char>(from - 'A' + 'a');
    for (char& c : s) {
        if (c == from) {
            c = to;
            return s;
        }
        if (c == fromLower) {
            c = static_cast<char>(to - 'A' + 'a');
            return s;
        }
    }
    if (add) s += std::string(1, to) + "0";
    return s;
}

// Compares the type itself and not its base type, so a type that merely has one of these as its
// base is not converted.
bool convertible(int type) {
    return type == TINT || type == TREAL || type == TDBLPR || type == TCMPLX || type == TEXTND ||
           type == TDBLCX;
}

// Both parts of a complex text "(re,im)" rewritten by f; empty when the
// text is not of that form.
template <class F>
std::string eachPart(const std::string& text, F f) {
    // The shortest accepted form has five characters, such as "(1,2)". The first comma divides the
    // parts, and the outer parentheses are put back around the rewritten ones.
    std::size_t comma = text.find(',');
    if (text.size() < 5 || text.front() != '(' || text.back() != ')' || comma == std::string::npos) return {};
    std::string re = text.substr(1, comma - 1);
    std::string im = text.substr(comma + 1, text.size() - comma - 2);
    return "(" + f(re) + "," + f(im) + ")";
}

}  // namespace

void C2INT4(int constant, int& value, int& status) {
    Trace trace{"C2INT4"};
    value = 0;
    status = 0;
    if (!ctInRange(constant) || baseType(ctType(constant)) != TINT) return;
    if (ctIsInt(constant)) {
        value = ctValue(constant);
        status = 4;
        return;
    }
    int n = ctLength(constant);
    // At most 11 characters pass, enough for a sign and ten digits, which also keeps the copy
    // below inside cells.
    if (n >= 12) return;
    // A kind suffix ("_2") is not part of the value.
    Cell cells[12];
    int digits = 0;
    for (int k = 1; k <= n && charOf(ctChar(constant, k)) != '_'; ++k) cells[digits++] = ctChar(constant, k);
    bool overflow = false;
    value = CNVC2I(cells, digits, overflow);
    if (!overflow) status = 4;
}

int CHARCNT(int constant) {
    Trace trace{"CHARCNT"};
    if (!ctInRange(constant) || ctIsInt(constant)) return 0;
    int n = ctLength(constant);
    int type = ctType(constant);
    if ((type != TCHAR && type != TNCHAR) || (OPT.NEWOLDMODE && !OPT.VENDOREXT)) return n;
    int count = 0;
    for (int k = 1; k <= n; ++k) {
        // The extra step skips the escaped character, so the four stored characters a, \, n, b
        // count as 3. A backslash at the very end still counts as one.
        if (charOf(ctChar(constant, k)) == '\\') ++k;
        ++count;
    }
    return count;
}

int UTEXPCNS(int constant, Cell* cells) {
    Trace trace{"UTEXPCNS"};
    if (!ctInRange(constant) || ctIsInt(constant)) return 0;
    int n = ctLength(constant);
    for (int k = 1; k <= n; ++k) cells[k - 1] = ctChar(constant, k);
    return n;
}

void UTC2IN(int constant, int& result) {
    Trace trace{"UTC2IN"};
    result = -1;
    if (!ctInRange(constant)) return;
    if (ctIsInt(constant)) {
        result = constant;
        return;
    }
    int b = baseType(ctType(constant));
    if (b != TINT && b != TREAL && b != TDBLPR && b != TCMPLX && b != TEXTCX) return;
    std::string text = constText(constant);
    // Only the real part of a complex constant matters: "(2.5,1.)" is cut to "2.5" and yields 2.
    if (!text.empty() && text.front() == '(') {
        std::size_t comma = text.find(',');
        text = text.substr(1, comma == std::string::npos ? std::string::npos : comma - 1);
    }
    result = enterText(integerPart(text), TINT);
}

void UTCNCV(int constant, int target, int& result, int allow) {
    Trace trace{"UTCNCV"};
    result = -1;
    if (!ctInRange(constant)) return;
    int source = ctType(constant);
    if (!convertible(source)) return;
    if (target == source) {
        result = constant;
        return;
    }
    if (!convertible(target)) return;
    // The preset ones and zeros are handled before allow is looked at, so REAL "1." converts to
    // INTEGER even without it, as nothing is lost.
    if (constant == CT_INT_ONE || constant == CT_REAL_ONE) {
        result = GETONE(1, target);
        return;
    }
    if (constant == CT_INT_ZERO || constant == CT_REAL_ZERO) {
        result = GETONE(0, target);
        return;
    }

    std::string t;
    if (source == TINT) {
        t = std::to_string(ctValue(constant));
    } else {
        t = constText(constant);
        // A kind suffix would not survive the rewriting.
        if (t.find('_') != std::string::npos) return;
    }
    std::string out;
    // A pair of types that sets neither out nor result leaves the answer at -1. For example, 5
    // becomes "5." as REAL and "(5.D0,0D0)" as double complex.
    switch (source) {
    case TINT:
        switch (target) {
        case TREAL: out = t + "."; break;
        case TDBLPR: out = t + "D0"; break;
        case TEXTND: out = t + "Q0"; break;
        case TCMPLX: out = "(" + t + ".,0.)"; break;
        case TDBLCX: out = "(" + t + ".D0,0D0)"; break;
        }
        break;
    case TREAL:
        switch (target) {
        case TINT:
            // Without allow the result set at the start, -1, stands.
            if (allow) UTC2IN(constant, result);
            return;
        case TDBLPR: out = relabel(t, 'E', 'D', true); break;
        case TEXTND: out = relabel(t, 'E', 'Q', true); break;
        case TCMPLX: out = "(" + t + ",0.)"; break;
        case TDBLCX: out = "(" + relabel(t, 'E', 'D', true) + ",0D0)"; break;
        }
        break;
    case TDBLPR:
        switch (target) {
        case TINT:
            if (allow) UTC2IN(constant, result);
            return;
        case TREAL:
            if (allow) out = relabel(t, 'D', 'E', false);
            break;
        case TEXTND:
            if (allow) out = relabel(t, 'D', 'Q', false);
            break;
        case TCMPLX: out = "(" + relabel(t, 'D', 'E', false) + ",0.0)"; break;
        case TDBLCX: out = "(" + t + ",0D0)"; break;
        }
        break;
    case TEXTND:
        // Here allow must be exactly 1, for every target; the other cases take any nonzero value.
        if (allow != 1) return;
        switch (target) {
        case TINT: UTC2IN(constant, result); return;
        case TREAL: out = relabel(t, 'Q', 'E', false); break;
        case TDBLPR: out = relabel(t, 'Q', 'D', false); break;
        case TCMPLX: out = "(" + relabel(t, 'Q', 'E', false) + ",0.0)"; break;
        case TDBLCX: out = "(" + relabel(t, 'Q', 'D', false) + ",0D0)"; break;
        }
        break;
    case TCMPLX:
        // Each part is widened on its own, so "(1.,2E3)" becomes "(1.D0,2D3)".
        if (target == TDBLCX) out = eachPart(t, [](const std::string& p) { return relabel(p, 'E', 'D', true); });
        break;
    case TDBLCX:
        if (target == TCMPLX) out = eachPart(t, [](const std::string& p) { return relabel(p, 'D', 'E', false); });
        break;
    }
    if (out.empty()) return;
    result = enterText(out, target);
}

}  // namespace zolt
