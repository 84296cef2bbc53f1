#include "parser/fmtrec.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/msg.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_FORMAT = 695;
constexpr int FMT_TOKENS = TKT_MAX - 1;  // elements a record holds
constexpr int NUMBER_MAX = 99999999;     // digits beyond it are not accumulated

char textAt(int c) { return c >= 1 && c < STMT.NT ? charOf(STMT.TXT[c]) : '\0'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

void formatError() { MESOUT(MSG_S, MSG_FORMAT, " ", 0); }

int letterCode(char c) { return c - 'A' + 1; }

// A constant of the text in cells first..last of the statement.
int textConstant(int first, int last, int type) {
    const int n = last - first + 1;
    if (n < 1) return 0;
    if (n > CTEXT_MAX) return 0;
    for (int k = 0; k < n; ++k) CTEXT[k + 1] = STMT.TXT[first + k];
    int position = 0;
    ECTAB(n, type, position);
    return position;
}

// Token classes of the element check.
struct Elem {
    int t = 0, p = 0;
    bool none() const { return t == 0; }
    bool letter() const { return t == FMT_LETTER; }
    bool letterIn(std::string_view set) const {
        return letter() && p >= 1 && p <= 26 && set.find(static_cast<char>('A' + p - 1)) != std::string_view::npos;
    }
    bool pair() const { return t == FMT_PAIR; }
    bool pairIn(std::string_view set) const {
        if (!pair() || p < 1 || p > 8) return false;
        for (std::size_t k = 0; k + 1 < set.size(); k += 3)
            if (set.substr(k, 2) == FMT_PAIRS[p - 1]) return true;
        return false;
    }
    bool descriptor() const { return letter() || pair(); }
    bool constant() const { return t == NCONST; }
    bool integer() const { return constant() && ctIsInt(p); }
    bool real() const { return constant() && ctType(p) == TREAL; }
    bool string() const { return constant() && (ctType(p) == TBOOL || ctType(p) == THLRTH); }
    bool separator() const {
        return none() || t == NLPRN || t == NCOMMA || t == FMT_SLASH || t == FMT_COLON || t == FMT_VOPEN;
    }
    bool blocker() const { return t == NRPRN || t == FMT_DOLLAR || t == FMT_VCLOSE || descriptor(); }
    bool widthLetter(bool atEnd) const { return letterIn(atEnd ? "UTOLIHFEBD" : "UTOLIHGFEBD"); }
    bool is(int code) const { return t == code; }
};

Elem elemAt(int k, int count) {
    if (k < 1 || k > count) return {};
    return {TKT.TKN[k], TKT.TKP[k]};
}

// The usual preceding rule: not a blocker; a constant must be an integer
// preceded by a separator.
bool plainBefore(const Elem& b, const Elem& bb) {
    if (b.blocker()) return false;
    return !b.constant() || (b.integer() && bb.separator());
}

// A constant must be an integer preceded by a separator or by P; a letter
// must be P.
bool scaledBefore(const Elem& b, const Elem& bb, bool realAllowed) {
    if (b.is(NRPRN) || b.is(FMT_DOLLAR) || b.is(FMT_VCLOSE) || b.pair()) return false;
    if (b.letter()) return b.letterIn("P");
    if (b.real()) return realAllowed;
    if (b.constant()) return b.integer() && (bb.separator() || bb.letterIn("P"));
    return true;
}

bool noDescriptorAfter(const Elem& a) {
    return !(a.is(NLPRN) || a.is(FMT_DOLLAR) || a.is(FMT_VOPEN) || a.descriptor());
}

// Whether token k keeps the rules with its neighbours.
bool elementFits(int k, int count) {
    const Elem e = elemAt(k, count), a = elemAt(k + 1, count), b = elemAt(k - 1, count),
               bb = elemAt(k - 2, count);
    const bool atEnd = k == count;
    if (e.letter()) {
        if (e.letterIn("A"))
            return noDescriptorAfter(a) && (!a.constant() || a.integer()) && plainBefore(b, bb);
        if (e.letterIn("IBOZ")) return (a.integer() || a.real()) && plainBefore(b, bb);
        if (e.letterIn("FDGQ")) return a.real() && scaledBefore(b, bb, false);
        if (e.letterIn("E")) {
            if (!(a.integer() || a.real())) return false;
            if ((b.none() || b.integer()) && !a.real()) return false;
            if (b.real() && !a.integer()) return false;
            return scaledBefore(b, bb, true);
        }
        if (e.letterIn("LT")) return a.integer() && plainBefore(b, bb);
        if (e.letterIn("P")) {
            if (a.is(FMT_DOLLAR) || a.is(NLPRN)) return false;
            if (a.letter() && !a.letterIn("GFDE")) return false;
            if (a.pair() && !a.pairIn("EN ES")) return false;
            return b.integer() && bb.separator();
        }
        if (e.letterIn("S")) return !a.constant() && noDescriptorAfter(a) && plainBefore(b, bb);
        if (e.letterIn("X")) return !a.constant() && noDescriptorAfter(a) && b.integer() && bb.separator();
        return false;
    }
    if (e.pair()) {
        if (!plainBefore(b, bb)) return false;
        if (e.pairIn("EN ES")) return a.real();
        if (e.pairIn("TL TR")) return a.integer();
        return !a.constant() && noDescriptorAfter(a);
    }
    if (e.is(FMT_COLON) || e.is(FMT_SLASH)) return !a.real() && !b.widthLetter(false) && !b.pairIn("TR TL EN ES");
    if (e.is(NCOMMA))
        return !a.real() && !a.is(NCOMMA) && !b.widthLetter(atEnd) && !b.pairIn("TR TL EN ES") && !b.is(NLPRN);
    if (e.is(FMT_DOLLAR))
        return (a.none() || a.is(NRPRN) || a.is(NCOMMA) || a.is(FMT_SLASH) || a.is(FMT_COLON) || a.is(FMT_VOPEN) ||
                a.is(FMT_VCLOSE)) &&
               b.separator();
    if (e.is(NLPRN)) return !a.is(NRPRN) && !a.is(FMT_VCLOSE) && !a.is(NCOMMA) && !a.real() && !b.blocker();
    if (e.is(NRPRN)) {
        if (!noDescriptorAfter(a) || a.real()) return false;
        if (b.letter() && !b.letterIn("XSAP")) return false;
        if (b.pair() && !b.pairIn("SS SP BN BZ")) return false;
        return !b.is(NLPRN) && !b.is(FMT_VOPEN) && !b.is(FMT_DOLLAR);
    }
    if (e.integer()) {
        if (a.is(FMT_DOLLAR) || a.constant()) return false;
        if (b.letterIn("XHDF") || b.pairIn("SS SP ES EN BN BZ")) return false;
        return !b.constant() && !b.is(FMT_VCLOSE) && !b.is(FMT_DOLLAR);
    }
    if (e.real()) {
        if (a.letter() && !a.letterIn("E")) return false;
        if (a.is(NLPRN) || a.constant() || a.is(FMT_DOLLAR) || a.is(FMT_VOPEN) || a.pair()) return false;
        return (b.letter() && !b.letterIn("XTSPLAH")) || (b.pair() && !b.pairIn("TR TL SS SP BN BZ"));
    }
    if (e.string())
        return (a.none() || a.is(NRPRN) || a.is(NCOMMA) || a.is(FMT_COLON) || a.is(FMT_SLASH)) && b.separator();
    return true;
}

// A missing comma taken as written: a first string or an inner integer
// followed by "$" or a constant.
bool commaAssumed(int k, int count) {
    const Elem e = elemAt(k, count), a = elemAt(k + 1, count);
    if (k == 1 && e.string()) return !(a.none() || a.is(NRPRN) || a.is(NCOMMA) || a.is(FMT_COLON) || a.is(FMT_SLASH));
    if (k > 1 && k < count && e.integer()) return a.is(FMT_DOLLAR) || a.constant();
    return false;
}

}  // namespace

void WFNUMB(int position, int& end, int& value, int& constant) {
    Trace trace{"WFNUMB"};
    int c = position, n = 0;
    bool negative = false, point = false;
    long whole = 0, fraction = 0;
    if (textAt(c) == '-') {
        negative = true;
        CTEXT[++n] = STMT.TXT[c++];
    }
    for (;;) {
        const char ch = textAt(c);
        if (digit(ch)) {
            long& acc = point ? fraction : whole;
            if (acc <= NUMBER_MAX) acc = acc * 10 + (ch - '0');
            if (n < CTEXT_MAX) CTEXT[++n] = STMT.TXT[c];
            ++c;
        } else if (ch == '.' && !point) {
            point = true;
            if (n < CTEXT_MAX) CTEXT[++n] = STMT.TXT[c];
            ++c;
        } else if (ch == ' ' || ch == '\t') {
            int k = c;
            while (textAt(k) == ' ' || textAt(k) == '\t') ++k;
            if (!digit(textAt(k))) break;
            c = k;
        } else {
            break;
        }
    }
    end = c;
    if (point) {
        if (whole < fraction) formatError();
        value = 0;
        constant = 0;
        ECTAB(n, TREAL, constant);
        return;
    }
    value = static_cast<int>(negative ? -whole : whole);
    constant = ECINT(value);
}

void WFFMSY(int count) {
    Trace trace{"WFFMSY"};
    if (count <= 1) return;
    bool variable = false;
    for (int k = 1; k <= count; ++k) {
        const Elem e = elemAt(k, count);
        if (e.is(FMT_VCLOSE)) variable = false;
        if (variable) continue;
        if (e.is(FMT_VOPEN)) {
            variable = true;
            continue;
        }
        if (commaAssumed(k, count)) {
            MESOUT(MSG_W, MSG_FORMAT, "Comma assumed.", -1);
            return;
        }
        bool fits = elementFits(k, count);
        if (k == 1 && (e.is(FMT_VCLOSE) || e.letterIn("H"))) fits = false;
        if (k == count && (e.is(FMT_VOPEN) || (e.letter() && !e.letterIn("APSX")) || e.pairIn("EN ES TL TR")))
            fits = false;
        if (!fits) {
            formatError();
            return;
        }
    }
}

int WFADFM() {
    Trace trace{"WFADFM"};
    int n = 0;
    bool full = false;
    auto add = [&](int t, int p) {
        if (n >= FMT_TOKENS) {
            if (!full) MESOUT(MSG_S, MSG_TOO_LARGE, "WFADFM", -1);
            full = true;
            return;
        }
        ++n;
        TKT.TKN[n] = t;
        TKT.TKP[n] = p;
    };
    auto zeroLast = [&]() {
        return n > 0 && TKT.TKN[n] == NCONST && ctIsInt(TKT.TKP[n]) && ctValue(TKT.TKP[n]) == 0;
    };
    const int last = STMT.NT - 1;  // the ")" that closes the list
    int c = 8;
    while (c <= last && !full) {
        const char ch = textAt(c);
        if (digit(ch) || ch == '-') {
            int end = c, value = 0, constant = 0;
            WFNUMB(c, end, value, constant);
            const bool integer = constant > 0 && ctIsInt(constant);
            const char after = textAt(end);
            const Elem before = n > 0 ? Elem{TKT.TKN[n], TKT.TKP[n]} : Elem{};
            if (integer && value == 0 &&
                (after == 'H' || before.letterIn("ABDEFGILOZT") || before.pairIn("EN ES TL TR"))) {
                formatError();
                c = after == 'H' ? end + 1 : end;
                continue;
            }
            if (integer && after == 'H' && value > 0) {
                const int first = end + 1;
                const int stop = std::min(first + value - 1, last - 1);
                const int h = textConstant(first, stop, THLRTH);
                if (h > 0) add(NCONST, h);
                c = first + value;
                continue;
            }
            if (after == '_') {
                formatError();
                c = end + 1;
                continue;
            }
            if (constant > 0) add(NCONST, constant);
            c = end;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            int k = c + 1;
            while (k <= last) {
                if (textAt(k) == ch) {
                    if (textAt(k + 1) != ch) break;
                    ++k;
                }
                ++k;
            }
            const int stop = std::min(k, last);
            const int s = textConstant(c, stop, TBOOL);
            if (s > 0) add(NCONST, s);
            c = stop + 1;
            continue;
        }
        if (ch == '<') {
            int k = c + 1;
            while (k <= last && textAt(k) != '>') ++k;
            if (k > last) break;
            add(FMT_VOPEN, 0);
            const int v = textConstant(c + 1, k - 1, TBOOL);
            if (v > 0) add(NCONST, v);
            add(FMT_VCLOSE, 0);
            c = k + 1;
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(ch))) {
            const char pair[3] = {ch, textAt(c + 1), '\0'};
            int code = 0;
            for (int p = 0; p < 8; ++p)
                if (std::string_view(FMT_PAIRS[p]) == pair) code = p + 1;
            if (code > 0) {
                if (zeroLast() && (code == 3 || code == 4)) formatError();
                add(FMT_PAIR, code);
                c += 2;
                continue;
            }
            if (zeroLast() && std::string_view("XABDEFGILOZ").find(ch) != std::string_view::npos) formatError();
            add(FMT_LETTER, letterCode(ch));
            ++c;
            continue;
        }
        switch (ch) {
        case ',': add(NCOMMA, 0); break;
        case ':': add(FMT_COLON, 0); break;
        case '$': add(FMT_DOLLAR, 0); break;
        case '/':
        case '(':
            if (zeroLast()) formatError();
            add(ch == '/' ? FMT_SLASH : NLPRN, 0);
            break;
        case ')':
            if (c != last) add(NRPRN, 0);
            break;
        default: break;
        }
        ++c;
    }
    TKT.MT = n + 1;
    TKT.TKN[n + 1] = NEOL;
    TKT.TKP[n + 1] = 0;
    WFFMSY(n);
    if (n == 0) return full ? 0 : FMT_EMPTY_LIST;
    const int id = EXPADD(n, TKT.TKN, TKT.TKP);
    return OPT.F90STYLE && id > 0 ? WFADCM(id) : id;
}

int WFADCM(int record) {
    Trace trace{"WFADCM"};
    std::int32_t tok[TKT_MAX + 2], pnt[TKT_MAX + 2];
    int n = 0;
    EXPOUT(record, tok, pnt, n);
    int out = 0, added = 0;
    for (int k = 1; k <= n; ++k) {
        const Elem e{tok[k], pnt[k]};
        if (out > 0) {
            const Elem last{RPNBUF.RPN[out], RPNBUF.RPP[out]};
            const Elem beforeLast = out > 1 ? Elem{RPNBUF.RPN[out - 1], RPNBUF.RPP[out - 1]} : Elem{};
            bool comma = false;
            if (!last.is(NCOMMA) && !last.is(NLPRN)) {
                comma = ((e.constant() || e.descriptor()) && last.is(FMT_COLON)) ||
                        (e.letterIn("GFDE") && last.letterIn("P")) || (e.pairIn("EN ES") && last.letterIn("P")) ||
                        (e.is(FMT_SLASH) && (!last.constant() || beforeLast.descriptor())) || e.is(FMT_COLON) ||
                        e.is(FMT_DOLLAR);
            }
            if (comma && out < RPN_MAX) {
                ++out;
                RPNBUF.RPN[out] = NCOMMA;
                RPNBUF.RPP[out] = 0;
                ++added;
            }
        }
        if (out >= RPN_MAX) break;
        ++out;
        RPNBUF.RPN[out] = e.t;
        RPNBUF.RPP[out] = e.p;
    }
    RPNBUF.RT = out;
    RPNBUF.RPN[out + 1] = NEOL;
    RPNBUF.RPP[out + 1] = 0;
    if (added == 0) return record;
    const int id = EXPADD(out, RPNBUF.RPN, RPNBUF.RPP);
    return id > 0 ? id : record;
}

}  // namespace zolt
