// Constants of the lexer: numeric constants with kinds and signs, logical,
// Hollerith, typeless and character constants. Each is entered by its text
// as written (a kind suffix excepted) and becomes one NCONST token.
#include <cstdlib>
#include <string>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "source/lexer.h"
#include "source/lexscan.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/cmdwords.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "source/lexctx.h"

namespace zolt {
namespace lex {

namespace {

inline constexpr int TYPELESS_TAKE_MAX = 3298;  // cells after the quote of B'...'
inline constexpr int HEX_DIGITS_MAX = 3299;

// The text of the constant being read, cells 1..n.
struct ConstText {
    int n = 0;
    Cell c[CTEXT_MAX + 1] = {};
    bool add(Cell x) {
        if (n >= CTEXT_MAX) return false;
        c[++n] = x;
        return true;
    }
    bool add(char x) { return add(cellOf(x)); }
};

ConstText T;

constexpr bool isExponentLetter(char c) {
    return c == 'E' || c == 'D' || c == 'Q' || c == 'e' || c == 'd' || c == 'q';
}
bool signOrDigit(char c) { return c == '+' || c == '-' || isDigit(c); }
constexpr bool isUpperHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }

std::string charsOf(int from, int to) {
    std::string s;
    for (int p = from; p <= to; ++p) s.push_back(chAt(p));
    return s;
}

Step tooLong() {
    lexMessage(129, "LXLZ", -1);
    return Step::Stop;
}

Step dollar() {
    lexMessage(12, " ", 0);
    return Step::Stop;
}

Step badKind() {
    lexMessage(4, "_", -2);
    return Step::Stop;
}

// The unary minus of a signed start stays in its slot; the constant takes
// the next one.
bool splitMinus() {
    put(NUMNUS, 0);
    if (TKT.MT + 1 > TKT_MAX) {
        lexMessage(129, "LXLZ", -1);
        return false;
    }
    ++TKT.MT;
    TKT.TKP[TKT.MT] = 0;
    return true;
}

// Enters T from cell `from` with the type; the token takes its position and
// the scan goes on after lastCell.
Step enter(int type, int from, int lastCell) {
    const int len = T.n - from + 1;
    for (int k = 1; k <= len; ++k) CTEXT[k] = T.c[from + k - 1];
    const bool abandoned = RUN.ABANDON;
    ECTAB(len, type, TKT.CURW);
    if (!abandoned && RUN.ABANDON) return Step::Stop;  // the table is full
    put(NCONST, TKT.CURW);
    SC.pos = lastCell;
    return Step::Next;
}

// Enters T with its sign, or splits the sign off. An integer written with
// a four-byte kind while the default integer is eight bytes gets an entry
// of its own that keeps the kind.
Step enterSigned(int type, bool signedText, bool split, int lastCell, bool fourByte = false) {
    const int from = signedText && split ? 2 : 1;
    if (from == 2 && !splitMinus()) return Step::Stop;
    if (!fourByte) return enter(type, from, lastCell);
    bool overflow = false;
    TKT.CURW = ECINT4(CNVC2I(&T.c[from], T.n - from + 1, overflow));
    put(NCONST, TKT.CURW);
    SC.pos = lastCell;
    return Step::Next;
}

// The name that begins at p (letters, digits, "_" and "$"); end is the
// cell after it.
std::string nameAt(int p, int& end) {
    std::string name;
    end = p;
    while (isNameChar(chAt(end))) name.push_back(chAt(end++));
    return name;
}

// A digit string at p: its value; end is the cell after it.
int digitsAt(int p, int& end) {
    end = p;
    while (isDigit(chAt(end))) ++end;
    bool overflow = false;
    return CNVC2I(&STMT.TXT[p], end - p, overflow);
}

// The type for a kind that follows "_" at p: a digit string or a named
// kind; the base type when the kind gives none. end is the cell after the
// kind; false after a message that ends the scan.
bool kindType(int p, int base, int& type, int& end) {
    const char c = chAt(p + 1);
    int value = 0;
    if (isDigit(c)) {
        value = digitsAt(p + 1, end);
    } else if (isLetter(c)) {
        const std::string name = nameAt(p + 1, end);
        int sym = 0;
        value = namedKindValue(name, sym);
        if (sym < 1) return false;
        if (base == TINT && !OPT.VENDOREXT && baseType(SYM.Ty[sym]) != TINT) {
            lexMessage(654, " ", sym);
            return false;
        }
        if (base == TREAL && SYM.Kd[sym] != KCPARM) {
            type = TREAL;
            return true;
        }
        if (value == 0) return true;  // no value: the type stays
    } else {
        badKind();
        return false;
    }
    const int t = GETLTY(base, value);
    type = t == -1 ? base : t;
    return true;
}

// A real constant whose kind suffix chose double or quadruple precision is
// spelled with the exponent letter of that type (1.1_8 as 1.1D0), so that
// the text written back keeps the precision; false when it does not fit.
bool spellPrecision(int type) {
    const char letter = type == TDBLPR ? 'D' : type == TEXTND ? 'Q' : ' ';
    if (letter == ' ') return true;
    for (int k = 1; k <= T.n; ++k) {
        if (isExponentLetter(charOf(T.c[k]))) {
            T.c[k] = cellOf(letter);
            return true;
        }
    }
    return T.add(letter) && T.add('0');
}

// Where the reader took the digits before an H as a Hollerith count: not
// after a letter, a digit or "_", nor after "*" unless a "/" came before.
// Anywhere else the reader removed blanks and raised letters, so the text
// is no Hollerith constant.
bool hollerithPlace(int digitsStart) {
    if (digitsStart <= 1) return true;
    const char b = chAt(digitsStart - 1);
    if (isLetter(b) || isDigit(b) || b == '_') return false;
    if (b != '*') return true;
    for (int p = 1; p < digitsStart - 1; ++p)
        if (chAt(p) == '/') return true;
    return false;
}

Step hollerith(bool signedText, int ds, int de) {
    const std::string digits = charsOf(ds, de - 1);
    bool overflow = false;
    const int count = CNVC2I(&STMT.TXT[ds], de - ds, overflow);
    if (overflow || count > HOLLERITH_MAX) {
        lexMessage(7, digits, -2);
        return Step::Stop;
    }
    if (count < 1) {
        lexMessage(7, " ", 0);
        return Step::Stop;
    }
    if (de + count > SC.last) {  // the counted characters run past the statement
        lexMessage(7, digits, -2);
        return Step::Stop;
    }
    T.add(STMT.TXT[de]);
    for (int p = de + 1; p <= de + count; ++p) T.add(STMT.TXT[p]);
    return enterSigned(THLRTH, signedText, true, de + count);
}

}  // namespace

int namedKindValue(std::string_view name, int& sym) {
    sym = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
    if (sym < 1 || SYM.Kd[sym] != KCPARM) return 0;
    const int pos = SYM.Ptkd[sym];
    if (pos < 1 || !ctInRange(pos) || !ctIsInt(pos)) return 0;
    return ctValue(pos);
}

Step numericConstant(int p0) {
    T.n = 0;
    int p = p0;
    const bool signedText = chAt(p) == '-';
    if (signedText) {
        T.add('-');
        ++p;
    }
    const int ds = p;
    while (isDigit(chAt(p))) {
        if (!T.add(chAt(p))) return tooLong();
        ++p;
    }
    const int de = p;

    enum class Part { Integer, Fraction, Exponent, RealKind, IntegerKind };
    Part part = Part::Integer;
    int type = TINT;
    bool real = false;
    bool fourByte = false;
    char c = chAt(p);
    if (c == '$') return dollar();
    if (c == '.') {
        const char d = chAt(p + 1);
        if (d == '$') return dollar();
        if (isDigit(d)) {
            part = Part::Fraction;
        } else if (isLetter(d)) {
            // 1.E5 and 1.A5 (message 277) go on; 1.EQ.2 and 1.AND.X end before the period.
            if (signOrDigit(chAt(p + 2))) {
                if (!isExponentLetter(d)) lexMessage(277, " ", 0);
                part = Part::Exponent;
            }
        } else {
            part = Part::RealKind;  // "1."
            type = TREAL;
            real = true;
        }
        if (part != Part::Integer) {
            if (!T.add('.')) return tooLong();
            ++p;
        }
    } else if (isExponentLetter(c)) {
        part = Part::Exponent;
    } else if (c == 'H' || c == 'h' || c == 'R' || c == 'r' || c == 'L' || c == 'l') {
        if (de > ds && hollerithPlace(ds)) return hollerith(signedText, ds, de);
    } else if (c == 'B' || c == 'b') {
        if (!T.add(c)) return tooLong();
        return enterSigned(TBOOL, signedText, true, p);
    } else if (isLetter(c)) {
        lexMessage(277, " ", 0);
        part = Part::Exponent;
    } else if (c == '_') {
        part = Part::IntegerKind;
    }

    if (part == Part::Fraction) {
        while (isDigit(chAt(p))) {
            if (!T.add(chAt(p))) return tooLong();
            ++p;
        }
        c = chAt(p);
        if (c == '$') return dollar();
        if (isLetter(c)) {
            if (!isExponentLetter(c)) lexMessage(277, " ", 0);
            part = Part::Exponent;
        } else {
            part = Part::RealKind;
            type = TREAL;
            real = true;
        }
    }
    if (part == Part::Exponent) {
        c = chAt(p);
        if (!T.add(c)) return tooLong();
        type = c == 'D' || c == 'd' ? TDBLPR : c == 'Q' || c == 'q' ? TEXTND : TREAL;
        real = true;
        ++p;
        if (chAt(p) == '+' || chAt(p) == '-') {
            if (!T.add(chAt(p))) return tooLong();
            ++p;
        }
        while (isDigit(chAt(p))) {
            if (!T.add(chAt(p))) return tooLong();
            ++p;
        }
        if (chAt(p) == '$') return dollar();
        part = Part::RealKind;
    }
    if (part == Part::RealKind && chAt(p) == '_') {
        if (!OPT.VENDOREXT && type != TREAL) {
            lexMessage(658, " ", TKT.CURW);
            return Step::Stop;
        }
        if (!kindType(p, TREAL, type, p)) return Step::Stop;
        if (!spellPrecision(type)) return tooLong();
    }
    if (part == Part::IntegerKind) {
        if (isQuote(chAt(p + 1))) {
            // The digits are the kind of a character constant.
            int end = 0;
            const int t = GETLTY(TCHAR, digitsAt(ds, end));
            if (signedText && !splitMinus()) return Step::Stop;
            return characterConstant(p + 1, t == -1 ? TCHAR : t);
        }
        if (!kindType(p, TINT, type, p)) return Step::Stop;
        fourByte = type == TINT && CMD.DEFINT == TINT8;
    }

    // The sign stays with the constant except before "**" (and ")" after
    // "(") for an integer, and before "*" or "/" for a real.
    bool split = false;
    if (signedText) {
        const char a = chAt(p);
        if (real)
            split = a == '*' || a == '/';
        else
            split = (a == '*' && chAt(p + 1) == '*') || (a == ')' && prevToken() == NLPRN);
    }
    return enterSigned(type, signedText, split, p - 1, fourByte);
}

int logicalLength(int p) {
    static constexpr std::string_view words[] = {"TRUE", "FALSE", "T", "F"};
    for (std::string_view w : words) {
        const int n = static_cast<int>(w.size());
        if (chAt(p + n + 1) == '.' && sameWord(charsOf(p + 1, p + n), w)) return n + 2;
    }
    return 0;
}

Step logicalConstant(int p, int length) {
    T.n = 0;
    for (int q = p; q < p + length; ++q) T.add(STMT.TXT[q]);
    int type = TLOGIC;
    int end = p + length;
    if (chAt(end) == '_' && !kindType(end, TLOGIC, type, end)) return Step::Stop;
    return enter(type, 1, end - 1);
}

Step characterConstant(int qp, int type) {
    const char delim = chAt(qp);
    T.n = 0;
    int q = qp + 1;
    auto unterminated = [&]() {
        std::string head;
        for (int k = 1; k <= T.n && k <= INSERT_LEN; ++k) head.push_back(charOf(T.c[k]));
        lexMessage(3, head.empty() ? std::string(" ") : head, -2);
        return Step::Stop;
    };
    for (;;) {
        if (q > SC.last) return unterminated();
        if (chAt(q) == delim) {
            if (chAt(q + 1) != delim) break;
            ++q;  // a doubled delimiter is stored once
        }
        if (!T.add(STMT.TXT[q])) return unterminated();
        ++q;
    }
    const char suffix = chAt(q + 1);
    if (suffix == 'X' || suffix == 'O') {
        // '1F'X: a typeless constant, delimiters and letter in its text.
        if (T.n + 3 > CTEXT_MAX) return tooLong();
        for (int k = T.n; k >= 1; --k) T.c[k + 1] = T.c[k];
        T.c[1] = cellOf(delim);
        T.c[T.n + 2] = cellOf(delim);
        T.c[T.n + 3] = cellOf(suffix);
        T.n += 3;
        return enter(TBOOL, 1, q + 1);
    }
    if (T.n == 0) {
        TKT.CURW = CT_BLANK;
        put(NCONST, CT_BLANK);
        SC.pos = q;
        return Step::Next;
    }
    return enter(type, 1, q);
}

Step typelessConstant(int p) {
    const char letter = chAt(p);
    const char quote = chAt(p + 1);
    if (letter != 'X') {
        for (int q = p + 2; q <= SC.last; ++q) {
            const char c = chAt(q);
            if (c == '/' || c == quote) break;
            const bool ok = letter == 'B'   ? c == '0' || c == '1'
                            : letter == 'O' ? c >= '0' && c <= '7'
                                            : isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
            if (!ok) {
                lexMessage(letter == 'B' ? 719 : letter == 'O' ? 720 : 754, " ", 0);
                break;
            }
        }
    }
    if (!OPT.VENDOREXT && !LEXC.DATAST) {
        lexMessage(657, " ", TKT.CURW);
        return Step::Stop;
    }
    T.n = 0;
    T.add(letter);
    T.add(quote);
    int lastTaken = p + 1;
    for (int q = p + 2; q <= SC.last && q - (p + 1) <= TYPELESS_TAKE_MAX; ++q) {
        T.add(STMT.TXT[q]);
        lastTaken = q;
        if (chAt(q) == quote) break;
    }
    return enter(TBOOL, 1, lastTaken);
}

}  // namespace lex

int HEXFIX(int& position, int start, int slashState) {
    using namespace lex;
    Trace trace{"HEXFIX"};
    const int p = position;
    if (chAt(p) != 'Z') return 0;
    const bool valueList = !STMT.zeroEquals && p > std::abs(start) + 1 && slashState == 1 &&
                           (RUN.PHASE == PHASE_SPEC || (RUN.PHASE == PHASE_PARSE && LEXC.DATAST));
    if (!LEXC.PARMST && !valueList) return 0;
    int q = p + 1;
    while (q - p <= HEX_DIGITS_MAX && isUpperHex(chAt(q))) ++q;
    const char after = chAt(q);
    if (isLetter(after) || isDigit(after) || after == '=' || after == '$' || after == '_') return 0;
    std::string name;
    for (int k = p; k < q; ++k) name.push_back(chAt(k));
    const int sym = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
    if (sym > 0 && SYM.Kd[sym] == KCPARM) return 0;  // a named constant
    for (int k = 1; k <= q - p; ++k) CTEXT[k] = STMT.TXT[p + k - 1];
    ECTAB(q - p, TBOOL, TKT.CURW);
    put(NCONST, TKT.CURW);
    position = q - 1;
    return 1;
}

}  // namespace zolt
