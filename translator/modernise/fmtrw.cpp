/*
 * Rewrites the formats and unit numbers of a unit's I/O statements for Fortran 77 or Fortran 90
 * output. The pass lists the statement entries first, then picks a rewrite by operation: FORMAT
 * statements go through a token rewriter, and formats held as character constants through a
 * character scanner with similar rules. In a control list the formats are handled before the
 * units, since a unit may need an assignment inserted ahead of the statement. A changed token
 * string is stored anew and its id put back in the statement; when nothing changed or the store
 * failed, the old id stays.
 */
#include "modernise/fmtrw.h"

#include <cctype>
#include <vector>

#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "expr/typexp.h"
#include "modernise/idiomrw.h"
#include "modernise/idiomtok.h"

namespace zolt {

namespace {

constexpr int READ_CONTROL = 9000000;  // an XREAD format word from here on names a control list
constexpr int ITEM_UNIT = 1, ITEM_FMT = 4, ITEM_UNIT_POS = 99, ITEM_FORMAT_POS = 98;
constexpr int FMT_LETTER = 901, FMT_PAIR = 902, FMT_COLON = 903, FMT_LESS = 905, FMT_SLASH = 907;
constexpr int LETTER_E = 5, LETTER_P = 16;
constexpr int PAIR_EN = 3, PAIR_ES = 4;
constexpr int RAW_TEXT = TBOOL;  // a constant the writer prints as it stands

bool toF90() { return OPT.OLDNEWMODE; }
bool toF77() { return OPT.NEWOLDMODE; }

bool isDescriptor(int t) { return t == FMT_LETTER || t == FMT_PAIR; }
// A position outside the tokens gives false, so callers may ask about k - 1 at the first token, or
// about the end of an empty output, without a check of their own.
bool intConstant(const Tokens& t, int k) {
    return k >= 1 && k <= t.size() && t.tok[static_cast<std::size_t>(k)] == NCONST && ctIsInt(t.pnt[static_cast<std::size_t>(k)]);
}

// A format expression that is one CHARACTER constant (and the end token);
// the constant, 0 otherwise.
int formatConstant(const Tokens& t, bool& eos) {
    eos = t.size() == 2 && t.tok[2] == NEOL;
    if (t.size() != 1 && !eos) return 0;
    const int c = t.pnt[1];
    return t.tok[1] == NCONST && c > 0 && ctInRange(c) && !ctIsInt(c) && ctType(c) == TCHAR ? c : 0;
}

// The rewritten format expression, or id itself.
int formatExpr(int id) {
    const Tokens t = fetchTokens(id);
    bool eos = false;
    const int c = formatConstant(t, eos);
    if (c == 0) return id;
    const int n = WFTFMC(c);
    if (n == c) return id;
    Tokens out;
    out.add(NCONST, n);
    // The end token is put back if the input had one, so the stored expression keeps the shape it
    // was read in.
    if (eos) out.add(NEOL, 0);
    const int stored = out.store();
    return stored > 0 ? stored : id;
}

bool unitItem(int t) { return t == ITEM_UNIT || t == ITEM_UNIT_POS; }

// A new INTEGER assigned the unit expression before the statement.
int unitTemporary(int value, int statement) {
    // Gives the id of a new expression naming the temporary, or 0 when no name or no assignment
    // could be made; the caller then leaves the unit as it was.
    const int t = GETNID(-TINT);
    if (t < 1) return 0;
    int made = 0;
    XILBEF(statement, XASSGN, Tokens{}.add(NIDENT, t).store(), value, 0, 0, made);
    return made > 0 ? Tokens{}.add(NIDENT, t).store() : 0;
}

int exprType(int id) {
    const Tokens t = fetchTokens(id);
    if (t.size() < 1) return 0;
    return TYPEXP(t.size(), t.tok.data(), t.pnt.data());
}

// The format items of an I/O control list rewritten in t; whether one was.
bool formatItems(Tokens& t) {
    bool changed = false;
    for (int k = 1; k <= t.size(); ++k) {
        const int tk = t.tok[k];
        // A format item holds its expression id negated; zero or a positive word is no such id and
        // is passed over. The new id must go back with the same sign.
        if ((tk != ITEM_FORMAT_POS && tk != ITEM_FMT) || t.pnt[k] >= 0) continue;
        const int id = -t.pnt[k];
        const int n = formatExpr(id);
        if (n != id) {
            t.pnt[k] = -n;
            changed = true;
        }
    }
    return changed;
}

// The unit items of list, whose tokens t holds, rewritten: the list, or
// the one stored in its place.
int unitItems(Tokens& t, int list, int statement) {
    if (!generatedNamesDeclared()) return list;
    bool changed = false;
    for (int k = 1; k <= t.size(); ++k) {
        if (!unitItem(t.tok[k]) || t.pnt[k] < 1) continue;
        const int type = exprType(t.pnt[k]);
        // Only these two integer kinds go through a temporary; an expression of another type, or
        // an empty one (type 0), stays in the list.
        if (type != TINT2 && type != TINT8) continue;
        const int unit = unitTemporary(t.pnt[k], statement);
        if (unit < 1) continue;
        t.pnt[k] = unit;
        changed = true;
    }
    if (!changed) return list;
    const int id = t.store();
    return id > 0 ? id : list;
}

// WFUNIT(WFIOFC(list), statement), the list read once when its format
// items stay as they are.
int controlList(int list, int statement) {
    Tokens t;
    int formatted = list;
    {
        Trace trace{"WFIOFC"};
        t = fetchTokens(list);
        if (formatItems(t)) {
            const int id = t.store();
            formatted = id > 0 ? id : list;
        }
    }
    if (formatted != list) return WFUNIT(formatted, statement);
    Trace trace{"WFUNIT"};
    return unitItems(t, list, statement);
}

// The EN or ES descriptor at k as 1P,Ew.d[Ee],sP, in parentheses after
// its repeat count; k moves past what was consumed.
void scaledE(const Tokens& in, int& k, int scale, Tokens& out) {
    int repeat = 0;
    // A trailing integer in the output is a repeat count unless a descriptor stands before it,
    // which makes it that descriptor's width. The count is taken back out so that it can precede
    // the parenthesis: 3ES12.4 becomes 3(1P,E12.4,0P).
    if (intConstant(out, out.size()) && !(out.size() >= 2 && isDescriptor(out.tok[out.size() - 1]))) {
        repeat = out.pnt.back();
        out.tok.pop_back();
        out.pnt.pop_back();
    }
    if (repeat != 0) out.add(NCONST, repeat).add(NLPRN, 0);
    out.add(NCONST, CT_INT_ONE).add(FMT_LETTER, LETTER_P).add(NCOMMA, 0).add(FMT_LETTER, LETTER_E);
    const int n = in.size();
    if (k < n && in.tok[k + 1] == NCONST) out.add(NCONST, in.pnt[++k]);
    // An exponent width is taken only as the letter E with a constant after it, as in ES12.4E3;
    // both tokens are consumed here so the caller's loop does not copy them again.
    if (k + 1 < n && in.tok[k + 1] == FMT_LETTER && in.pnt[k + 1] == LETTER_E && in.tok[k + 2] == NCONST) {
        out.add(FMT_LETTER, LETTER_E).add(NCONST, in.pnt[k + 2]);
        k += 2;
    }
    // A scale factor stays in force for later descriptors, so the one in effect before is
    // restored; without this a following F8.2 would print ten times its value.
    out.add(NCOMMA, 0).add(NCONST, ECINT(scale)).add(FMT_LETTER, LETTER_P);
    if (repeat != 0) out.add(NRPRN, 0);
}

}  // namespace

int WFH2CH(int constant) {
    if (constant < 1 || !ctInRange(constant) || ctIsInt(constant) || ctType(constant) != THLRTH) return constant;
    std::string text = "'";
    for (char ch : constantText(constant)) {
        text.push_back(ch);
        // An apostrophe inside the text is doubled, or it would end the string early: 5HDON'T
        // becomes 'DON''T'.
        if (ch == '\'') text.push_back(ch);
    }
    text.push_back('\'');
    return textConstant(text, RAW_TEXT);
}

int WFVFCS(int constant) {
    if (constant < 1 || !ctInRange(constant) || ctIsInt(constant) || ctType(constant) != RAW_TEXT) return constant;
    std::string text = constantText(constant);
    bool lower = false;
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
            lower = true;
        }
    // The same position comes back when no letter was lower case, which is how WFTFMT tells that
    // nothing changed.
    return lower ? textConstant(text, RAW_TEXT) : constant;
}

int WFTFMT(int list) {
    Trace trace{"WFTFMT"};
    const Tokens in = fetchTokens(list);
    const int n = in.size();
    Tokens out;
    bool changed = false;
    int scale = 0;
    for (int k = 1; k <= n; ++k) {
        const int t = in.tok[k], p = in.pnt[k];
        // Remembers the latest scale factor for scaledE to restore: 2P sets 2, and a P with no
        // integer before it sets 0.
        if (t == FMT_LETTER && p == LETTER_P) scale = intConstant(in, k - 1) ? ctValue(in.pnt[k - 1]) : 0;
        if (t == NCONST && toF90() && p > 0 && ctInRange(p) && !ctIsInt(p) && ctType(p) == THLRTH) {
            out.add(NCONST, WFH2CH(p));
            changed = true;
            continue;
        }
        // n/ as n slashes: Fortran 77 has no repeat count on a slash.
        if (t == FMT_SLASH && toF77() && intConstant(in, k - 1) && !(k >= 3 && isDescriptor(in.tok[k - 2])) &&
            ctValue(in.pnt[k - 1]) > 1) {
            const int count = ctValue(in.pnt[k - 1]);
            // The count was already copied to the output, so it is removed before the slashes
            // replace it: 3/ becomes ///.
            out.tok.pop_back();
            out.pnt.pop_back();
            for (int j = 0; j < count; ++j) out.add(FMT_SLASH, 0);
            changed = true;
            continue;
        }
        // Only the first slash of a run is considered. If the run is not compacted there, its
        // later slashes are copied singly rather than counted as a shorter run.
        if (t == FMT_SLASH && toF90() && k > 1 && in.tok[k - 1] != FMT_SLASH) {
            int run = 1;
            while (k + run <= n && in.tok[k + run] == FMT_SLASH) ++run;
            const bool width = in.tok[k - 1] == NCONST && k >= 3 && isDescriptor(in.tok[k - 2]);
            if (run >= 2 && (width || in.tok[k - 1] == NCOMMA || in.tok[k - 1] == FMT_COLON)) {
                // Without the comma the count would join the width before it: I5/// must become
                // I5,3/ and not I53/.
                if (width) out.add(NCOMMA, 0);
                out.add(NCONST, ECINT(run)).add(FMT_SLASH, 0);
                k += run - 1;
                changed = true;
                continue;
            }
        }
        // EN, and ES for Fortran 77: Fortran 90 input keeps EN, which
        // prints otherwise than 1P,E.
        if (t == FMT_PAIR && ((p == PAIR_EN && !toF90()) || (p == PAIR_ES && toF77()))) {
            scaledE(in, k, scale, out);
            changed = true;
            continue;
        }
        if (t == NCONST && k > 1 && in.tok[k - 1] == FMT_LESS) {
            const int c = WFVFCS(p);
            changed = changed || c != p;
            out.add(NCONST, c);
            continue;
        }
        out.add(t, p);
    }
    if (!changed) return list;
    const int id = out.store();
    return id > 0 ? id : list;
}

std::string formatText(const std::string& text) {
    std::string out;
    char quote = 0;
    int hollerith = 0;
    bool numberMayStart = false;  // after ( , / : until a letter
    std::string number, scale;
    bool scaledOpen = false, scaledParen = false;
    char before = 0;  // last character copied that is not blank
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        // Hollerith text is copied by count alone, so quotes, slashes and letters in it are not
        // taken for format syntax. For Fortran 90 its apostrophes are doubled and the closing one
        // follows the last counted character.
        if (hollerith > 0) {
            out.push_back(ch);
            if (toF90() && ch == '\'') out.push_back(ch);
            if (--hollerith == 0 && toF90()) out.push_back('\'');
            before = ch;
            continue;
        }
        if (quote != 0) {
            out.push_back(ch);
            // A doubled quote closes the string and the next character reopens it at once, so it
            // needs no case of its own.
            if (ch == quote) quote = 0;
            before = ch;
            continue;
        }
        // Blanks leave the pending number and the last character as they are, so 3 ES12.4 is still
        // seen as repeated.
        if (ch == ' ' || ch == '\t') {
            out.push_back(ch);
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
            out.push_back(ch);
            before = ch;
            number.clear();
            continue;
        }
        // Digits are collected only where a repeat count or scale factor can stand. Those after a
        // letter are widths, so the 2 in F10.2/ does not multiply the slash.
        if (std::isdigit(static_cast<unsigned char>(ch)) != 0 && numberMayStart) {
            number.push_back(ch);
            out.push_back(ch);
            before = ch;
            continue;
        }
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == 'H' && !number.empty() && std::stoi(number) >= 1) {
            hollerith = std::stoi(number);
            if (toF90()) {
                // The count's digits are already in the output and are cut off before the opening
                // apostrophe: 5HHELLO becomes 'HELLO'.
                out.resize(out.size() - number.size());
                out.push_back('\'');
            } else {
                out.push_back(up);
            }
            number.clear();
            numberMayStart = false;
            continue;
        }
        if (up == 'P') scale = number;
        // The first separator after a rewritten ES or EN ends its width, so the old scale factor
        // and any closing parenthesis go in before that separator: (ES12.4) becomes (1P,E12.4,0P).
        if (scaledOpen && (ch == '/' || ch == '>' || ch == '<' || ch == ':' || ch == ',' || ch == ')')) {
            out += "," + (scale.empty() ? std::string("0") : scale) + "P";
            if (scaledParen) out.push_back(')');
            scaledOpen = scaledParen = false;
        }
        if (ch == '/' && toF77() && !number.empty() && std::stoi(number) > 1) {
            const int count = std::stoi(number);
            out.resize(out.size() - number.size());
            out.append(static_cast<std::size_t>(count), '/');
            number.clear();
            before = '/';
            continue;
        }
        if (ch == '/' && toF90() && (i + 1 >= n || text[i + 1] != '/')) {
            // The last slash of a run: the run becomes count and one slash.
            std::size_t first = i;
            while (first > 0 && text[first - 1] == '/') --first;
            const std::size_t run = i - first + 1;
            if (run >= 2) {
                // All but the last slash of the run were copied on earlier turns and are removed
                // here; I5/// gives I5,3/ and (// gives (2/.
                out.resize(out.size() - (run - 1));
                char prev = 0;
                for (std::size_t j = first; j > 0; --j)
                    if (text[j - 1] != ' ' && text[j - 1] != '\t') {
                        prev = text[j - 1];
                        break;
                    }
                if (prev != '(' && prev != ',' && prev != ':') out.push_back(',');
                out += std::to_string(run) + "/";
                number.clear();
                numberMayStart = true;
                before = '/';
                continue;
            }
        }
        if (toF77() && up == 'E' && i + 1 < n && (text[i + 1] == 'S' || text[i + 1] == 's' || text[i + 1] == 'N' ||
                                                  text[i + 1] == 'n')) {
            // A digit just before the descriptor is its repeat count, and the parenthesis makes it
            // cover the scale factors too.
            if (std::isdigit(static_cast<unsigned char>(before)) != 0) {
                out.push_back('(');
                scaledParen = true;
            }
            out += "1P,E";
            ++i;
            scaledOpen = true;
            number.clear();
            numberMayStart = false;
            before = 'E';
            continue;
        }
        // Everything outside strings and Hollerith text is put in upper case, so a format in lower
        // case counts as changed even if nothing else is rewritten.
        out.push_back(up);
        before = up;
        if (ch == '(' || ch == ',' || ch == '/' || ch == ':') {
            numberMayStart = true;
            number.clear();
        } else if (std::isalpha(static_cast<unsigned char>(ch)) != 0) {
            numberMayStart = false;
            number.clear();
        }
    }
    // Text that ends before its Hollerith count is used up still gets its closing apostrophe.
    if (hollerith > 0 && toF90()) out.push_back('\'');
    return out;
}

int WFTFMC(int constant) {
    Trace trace{"WFTFMC"};
    const std::string text = constantText(constant);
    const std::string out = formatText(text);
    return out == text ? constant : textConstant(out, TCHAR);
}

int WFIOFC(int list) {
    Trace trace{"WFIOFC"};
    Tokens t = fetchTokens(list);
    if (!formatItems(t)) return list;
    const int id = t.store();
    return id > 0 ? id : list;
}

int WFUNIT(int list, int statement) {
    Trace trace{"WFUNIT"};
    if (!generatedNamesDeclared()) return list;
    Tokens t = fetchTokens(list);
    return unitItems(t, list, statement);
}

void WFIOFM() {
    Trace trace{"WFIOFM"};
    // The entries are listed before any rewrite because unitTemporary inserts assignments into the
    // chain; the guard ends the walk if the chain loops.
    std::vector<int> entries;
    for (int e = 1, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XENDTK) break;
        entries.push_back(e);
    }
    for (int e : entries) {
        const int op = XIL.OPR[e];
        switch (op) {
            // The current block follows the XPROCD entries, so statements must be handled in chain
            // order.
            case XPROCD: SYM.CURBLK = XIL.P3[e]; break;
            case XWRITE:
                if (XIL.P2[e] > 0) XIL.P2[e] = controlList(XIL.P2[e], e);
                break;
            case XREAD:
                // The offset marking a control list is taken off to get the expression id and
                // added again to the result, or the word would no longer read as a list.
                if (XIL.P2[e] > READ_CONTROL) XIL.P2[e] = controlList(XIL.P2[e] - READ_CONTROL, e) + READ_CONTROL;
                break;
            case XPRINT:
                if (XIL.P2[e] < 0) XIL.P2[e] = -formatExpr(-XIL.P2[e]);
                break;
            case XFORMT:
                if (XIL.P3[e] > 0) XIL.P3[e] = WFTFMT(XIL.P3[e]);
                break;
            case XOPEN: case XCLOSE: case XREWND:
                if (XIL.P1[e] > 0) {
                    // With a control list the units are rewritten inside it. A REWIND without one
                    // holds its unit expression in P2, and there every type but default INTEGER
                    // goes through a temporary.
                    XIL.P1[e] = WFUNIT(XIL.P1[e], e);
                } else if (op == XREWND && XIL.P2[e] > 0 && generatedNamesDeclared() &&
                           exprType(XIL.P2[e]) != TINT) {
                    const int unit = unitTemporary(XIL.P2[e], e);
                    if (unit > 0) XIL.P2[e] = unit;
                }
                break;
            default: break;
        }
    }
}

}  // namespace zolt
