#include "writer/exprwriter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "writer/labelmap.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tempsubs.h"
#include "writer/workints.h"

namespace zolt {

ExprWriterWords EXPW;

void resetExprWriter() { EXPW = ExprWriterWords{}; }

namespace {

// Literal pieces carry their length: no strlen per piece.
using namespace std::string_view_literals;

constexpr int MSG_TOO_LARGE = 11, MSG_INTERNAL = 41;
constexpr int NDUM3 = 7;  // an omitted bound
constexpr int TK_DEFNAME = 900;
constexpr int EOSHIFT_FORM = 744;  // EOSHIFT(ARRAY, SHIFT, DIM): DIM written with its keyword

// Priorities of operators 15-33 in the written text.
constexpr int WRITE_PRIORITY[] = {9, 9, 10, 11, 10, 8, 9, 9, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 3};

int priority(int t) { return t >= NPLUS && t <= NNEQV ? WRITE_PRIORITY[t - NPLUS] : 0; }
bool isOperatorToken(int t) { return t >= NPLUS && t <= NNEQV; }
bool isUnary(int t) { return t == NUMNUS || t == NUPLUS || t == NNOT; }
bool isPowerForm(int t) { return t == TK_SQUARE || t == TK_CUBE || t == TK_FOURTH; }
// MAX and MIN as the source spells them.
constexpr int F90_MAX = 1762, F90_MIN = 1767;

bool isMaxFamily(int t) { return t >= NMAX && t <= NMAX1; }
bool isMinFamily(int t) { return t >= NMIN && t <= NMIN1; }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool lowerNames() { return TDYBUF.KWCASE == 2 || (OPT.CASESET && OPT.LOWERCASE); }
std::string nameCase(std::string_view upper) { return lowerNames() ? lower(std::string(upper)) : std::string(upper); }
// The part of a table name before its first blank.
std::string_view firstWord(std::string_view s) {
    const std::size_t e = s.find(' ');
    return s.substr(0, e == std::string_view::npos ? s.size() : e);
}

// Intrinsics Fortran 77 lacks, written with "_F90" in the newold direction.
constexpr std::string_view F90_ONLY[] = {
    "ACHAR", "ADJUSTL", "ADJUSTR", "BIT_SIZE", "BTEST", "CEILING", "EPSILON", "EXPONENT", "FLOOR", "FRACTION",
    "IACHAR", "IAND", "IBCLR", "IBITS", "IBSET", "IEOR", "INDEX", "IOR", "ISHFT", "ISHFTC", "KIND", "LBOUND",
    "LEN_TRIM", "LOGICAL", "MERGE", "MODULO", "NEAREST", "NOT", "PRESENT", "RRSPACING", "SCALE", "SCAN",
    "SHAPE", "SIZE", "SPACING", "UBOUND", "VERIFY"};

constexpr std::string_view ARRAY_OP_NAMES[] = {"MINLOC", "MAXLOC", "SUM",    "PRODUCT", "MAXVAL", "MINVAL",
                                               "MINLOC", "MAXLOC", "COUNT",  "ALL",     "ANY",    "MINVAL",
                                               "MAXVAL", "SUM",    "DOT_PRODUCT", "DOT_PRODUCT", "PRODUCT"};

constexpr std::string_view EXTENSION_FORM_NAMES[] = {"DSHAPE", "DSIZE", "DUBOUND", "DLBOUND", "RANK",
                                                     "DIAGONAL", "FIRSTLOC", "PROJECT", "LASTLOC"};
constexpr int EXTENSION_FORMS[] = {738, 739, 750, 752, 754, 755, 756, 757, 758};

// The full names of the positions whose 8-character entry holds none.
std::string_view f77FullName(int position) {
    switch (position) {
        case 118: return "DOTPRODUCT";
        case 138: return "TRANSPOSE";
        case 142: return "REPLICATE";
        case 148: return "DOT_PRODUCT";
        default: return {};
    }
}

// The upper-case name written before an argument list, empty when the token
// names none of the intrinsic groups (a view of the name tables).
std::string_view intrinsicName(int t) {
    if (isF77IntrinsicToken(t)) {
        const int pos = f77Position(t);
        const std::string_view full = f77FullName(pos);
        if (!full.empty()) return full;
        return firstWord(f77Name(pos));
    }
    if (isF90IntrinsicToken(t) || (t >= 1860 && t <= 1862) || (t >= 1870 && t <= 1874)) return firstWord(f90Name(t));
    if (isArrayFormToken(t) && t <= 760) {
        if (t >= 708 && t <= 711) return "MAXVAL";
        if (t >= 712 && t <= 715) return "MINVAL";
        if (OPT.EXTF77)
            for (std::size_t k = 0; k < std::size(EXTENSION_FORMS); ++k)
                if (EXTENSION_FORMS[k] == t) return EXTENSION_FORM_NAMES[k];
        const ArrayForm& f = ARRAY_FORMS[t - FORM_FIRST];
        if (f.f90id != 0) return firstWord(f90Name(f.f90id));
        if (f.f77pos != 0) return firstWord(f77Name(f.f77pos));
        return {};
    }
    if (t == TK_MATMUL) return "MATMUL";
    if (t == TK_TRANSPOSE) return "TRANSPOSE";
    return {};
}

// An array operation's token (SUM, MINLOC, COUNT ...), written by name.
constexpr bool isArrayOpToken(int t) { return t >= NMMINL && t <= NMMINL + 16; }

// The comma before an array operation's second argument: its mask for the
// masked reductions.
std::string_view arrayOpComma(int t, std::string_view comma) {
    if (t >= NMMINL && t <= NMMINV) return lowerNames() ? ", mask=" : ", MASK=";
    return comma;
}

// The name written before an argument list: an intrinsic's, or an array
// operation's; empty for other tokens.
std::string_view callName(int t) {
    if (isArrayOpToken(t)) return ARRAY_OP_NAMES[t - NMMINL];
    return intrinsicName(t);
}

std::string f90Suffix(const std::string& name, int node) {
    if (!OPT.NEWOLDMODE) return name;
    for (std::string_view n : F90_ONLY) {
        if (n != name) continue;
        if (name == "INDEX") {
            const int r = TREE.RIGHT[node];
            if (!(isTreeNode(r) && TREE.VARIETY[r] == TK_ARGLINK)) return name;
        }
        return name + "_F90";
    }
    return name;
}

// Constant c is an integer that TDYACN spells by its digits alone: its
// value into value.
bool plainInteger(int c, int& value) {
    if (c < 0) {
        value = -c;
        return true;
    }
    if (c == 0 || c == CT_BLANK || !ctInRange(c) || ctType(c) != TINT) return false;
    value = ctValue(c);
    return true;
}

// The spelling of constant c (as constantSpelling writes it) starts with
// a minus sign, character constants aside.
bool spelledNegative(int c) {
    if (c <= 0 || !ctInRange(c) || c == CT_BLANK) return false;
    const int type = ctType(c);
    if (type == TINT) return ctValue(c) < 0;
    if (type == TCHAR || type == TNCHAR || type == 17) return false;
    return ctLength(c) >= 1 && charOf(ctChar(c, 1)) == '-';
}

// The pieces an expression is written in: what the tree walk writes at each
// node, and the direct writer of simple strings in its place.
class Pieces {
protected:
    bool dotted_ = false;
    bool labelNext_ = false;

    static bool spc() { return TDYBUF.SPCOK; }

    // Appends a piece; flushes it when no parenthesis is open after it.
    static void piece(std::string_view text, bool flush = true) {
        if (flush && EXPW.OPNPAR == 0) tdyFormed(text);
        else tdyToken(text);
    }
    static std::string_view open() { return OPT.SPACEPARENS && spc() ? " ( "sv : "("sv; }
    static std::string_view close() { return OPT.SPACEPARENS && spc() ? " ) "sv : ")"sv; }
    static std::string_view argComma() { return OPT.SUBSCOMMA && spc() ? ", "sv : ","sv; }

    // Symbol s's name as an operand under a parent of token pt; a
    // subscript stays with its name.
    static void nameOperand(int s, int pt, bool root) {
        piece(symbolName(s), false);
        if ((EXPW.OPNPAR == 0 && pt != NLPRN) || root) TDYFRM();
    }
    // The loop index of DO loop p as an operand.
    static void loopIndex(int p, int pt, bool root) {
        nameOperand(p >= 1 && p <= DOTB_MAX ? DO(INDX, p) : 0, pt, root);
    }
    // Constant c under a parent of token pt.
    void constant(int c, int pt);
    // Temporary p under a parent of token pt.
    static void temporary(int p, int pt) {
        TDYATM(p);
        std::string_view text(TDYBUF.ATMTXT, static_cast<std::size_t>(std::max(TDYBUF.ATMLEN, 0)));
        // A subscript follows in the tree: the name alone.
        if (pt == NLPRN) text = text.substr(0, text.find('('));
        piece(text);
    }
    // The name and "(" of intrinsic or array operation t, in one piece.
    static void intrinsicOpen(int t);
    // The keyword of keyword token t (pointer p) before an argument.
    static void keywordName(int t, int p) {
        const bool upper = TDYBUF.KWCASE == 1;
        if (t == KEYWORD_FIRST + 1 && p >= 1) {
            piece((upper ? "A" : "a") + std::to_string(p));
            return;
        }
        const int k = t - KEYWORD_FIRST + 1;
        piece(firstWord(upper ? KEYNAM_UPPER[k] : KEYNAM_LOWER[k]));
    }
    // The "=" between a keyword and its argument.
    static void keywordEquals() { piece(OPT.SPACEASSIGN && spc() ? " = "sv : "="sv); }
    // The "(" of a subscript or substring.
    static void subscriptOpen() {
        EXPW.OPNPAR += 1;
        if (!OPT.SPACESUBSOPS) EXPW.INSUB = true;
        piece(OPT.SUBSPARENS && spc() ? " ( "sv : "("sv);
    }
    // Its ")".
    static void subscriptClose() {
        EXPW.OPNPAR = std::max(EXPW.OPNPAR - 1, 0);
        if (EXPW.OPNPAR == 0 || (EXPW.ARGCTX && EXPW.OPNPAR < 2)) EXPW.INSUB = false;
        piece(OPT.SUBSPARENS && spc() ? " ) "sv : ")"sv);
    }
    // A comma of a list.
    static void listComma() {
        const bool blank = spc() && ((EXPW.INSUB && OPT.SUBSCOMMA) || (!EXPW.INSUB && OPT.ARGCOMMA));
        tdyToken(blank ? ", "sv : ","sv);
        if (EXPW.OPNPAR == EXPW.OPNCAL) TDYFRM();
    }
    // Binary operator t between its operands; root: the operator is the
    // whole expression's.
    void binaryOperator(int t, bool root);
};

class Walk : Pieces {
public:
    explicit Walk(int root) : root_(root) {}
    // One pass over the tree; false when the walk was cut short by an error.
    bool run();

private:
    int root_;
    // Set by push for each level entered; nothing above depth_ is read.
    int node_[EXPW_DEPTH + 2];
    int state_[EXPW_DEPTH + 2];
    bool mark_[EXPW_DEPTH + 2];
    bool callMark_[EXPW_DEPTH + 2];
    int depth_ = 0;
    bool stop_ = false;

    int parent(int level) const { return level > 1 ? node_[level - 1] : 0; }
    int parentToken(int level) const { return level > 1 ? TREE.VARIETY[node_[level - 1]] : 0; }

    void markOpen(int level, bool call) {
        EXPW.OPNPAR += 1;
        if (call) EXPW.OPNCAL += 1;
        mark_[level] = true;
        callMark_[level] = call;
    }
    void closeMark(int level) {
        if (!mark_[level]) return;
        EXPW.OPNPAR = std::max(EXPW.OPNPAR - 1, 0);
        if (callMark_[level]) EXPW.OPNCAL = std::max(EXPW.OPNCAL - 1, 0);
        if (EXPW.OPNPAR <= 0) EXPW.INSUB = false;
        mark_[level] = false;
        piece(close());
    }

    void push(int child) {
        if (depth_ >= EXPW_DEPTH) {
            MESOUT(MSG_F, MSG_TOO_LARGE, "TDYSCR", -1);
            stop_ = true;
            return;
        }
        ++depth_;
        node_[depth_] = child;
        state_[depth_] = 1;
        mark_[depth_] = callMark_[depth_] = false;
    }
    void internal() {
        MESOUT(MSG_F, MSG_INTERNAL, "TSCR", -1);
        stop_ = true;
    }

    void operand(int level);
    void first(int level);
    void between(int level);
    void closing(int level);
    void binaryParen(int level);
};

bool Walk::run() {
    depth_ = 0;
    push(root_);
    while (depth_ >= 1 && !stop_) {
        const int level = depth_;
        const int node = node_[level];
        if (!isTreeNode(node)) {
            internal();
            break;
        }
        const int t = TREE.VARIETY[node];
        if (isTreeLeaf(node)) {
            operand(level);
            --depth_;
            continue;
        }
        if (state_[level] == 1) {
            if (t == NDUM3) {
                --depth_;
                continue;
            }
            state_[level] = 2;
            first(level);
            if (stop_) break;
            if (depth_ != level) continue;  // a child was entered
            continue;
        }
        if (state_[level] == 2) {
            state_[level] = 3;
            between(level);
            if (stop_) break;
            continue;
        }
        if ((t >= 901 && t <= 1700) || t > 2001) break;
        closing(level);
        --depth_;
    }
    return !stop_;
}

void Walk::operand(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    const int p = TREE.LEFT[node];
    const int pt = parentToken(level);
    if (isLoopIndexToken(t)) {
        loopIndex(p, pt, level == 1);
        return;
    }
    switch (t) {
        case NIDENT:
        case TK_DEFNAME:
            nameOperand(p, pt, level == 1);
            return;
        case NCONST: constant(p, pt); return;
        case NTEMP: temporary(p, pt); return;
        case NDUM3: return;
        case TK_WHOLE: piece(":"); return;
        default: break;
    }
    if (const std::string_view intrinsic = intrinsicName(t); !intrinsic.empty()) {
        std::string fn(intrinsic);
        // A call without arguments: the name and an empty pair.
        if (isF90IntrinsicToken(t)) fn = f90Suffix(fn, node);
        piece(nameCase(fn).append(open()).append(close()));
        return;
    }
    if (isKeywordToken(t)) {
        keywordName(t, p);
        return;
    }
    internal();
}

void Pieces::intrinsicOpen(int t) {
    const std::string_view name = callName(t), paren = open();
    char text[64];
    if (name.size() + paren.size() > sizeof text) {
        piece(nameCase(name).append(paren), false);
        return;
    }
    const bool lowerCase = lowerNames();
    for (std::size_t k = 0; k < name.size(); ++k)
        text[k] = lowerCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(name[k]))) : name[k];
    std::copy(paren.begin(), paren.end(), text + name.size());
    piece({text, name.size() + paren.size()}, false);
}

void Pieces::constant(int c, int pt) {
    if (labelNext_) {
        labelNext_ = false;
        const int value = c < 0 ? -c : (ctInRange(c) && ctIsInt(c) ? CTAB.W[c + 1] : 0);
        piece(std::to_string(TDYLRN(value)));
        return;
    }
    // An integer not below zero goes as TDYACN spells it, its digits
    // written straight (traced runs list TDYACN).
    if (!traceWanted(TraceClass::Ordinary)) {
        int value = 0;
        if (plainInteger(c, value) && value >= 0) {
            piece(integerDigits(value));
            return;
        }
    }
    const bool integer = c < 0 || (ctInRange(c) && ctIsInt(c));
    const bool signedConst = spelledNegative(c);
    if (signedConst) {
        const TdyBuf& b = TDYBUF;
        char last = 'X';
        const std::string_view run = runText();
        for (std::size_t k = run.size(); k-- > 0;)
            if (run[k] != ' ') {
                last = run[k];
                break;
            }
        const bool untouched = b.LINCNT == b.CHKLIN && b.LINLEN[b.LINCNT] == b.CHKLEN;
        if (EXPW.STMOPR != XASSGN && EXPW.STMOPR != XVASGN && untouched && last == '(') last = 'X';
        const bool wrap = pt == NEXPON || std::string_view(".(=,").find(last) == std::string_view::npos;
        if (wrap) {
            if (integer) {
                piece("(" + constantSpelling(c) + ")");
                return;
            }
            piece("(");
            if (TDYACN(c)) piece({TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)});
            piece(")");
            return;
        }
    }
    if (TDYACN(c)) piece({TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)});
}


void Walk::first(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    const int left = TREE.LEFT[node];
    auto down = [&](int child) {
        if (isTreeNode(child)) push(child);
    };
    if (isOperatorToken(t)) {
        if (t == NUMNUS) {
            if (level > 1) {
                markOpen(level, false);
                piece("(");
            }
            piece("-");
        } else if (t == NUPLUS) {
            if (OPT.FREEIN) {
                markOpen(level, false);
                piece("(");
                piece("+");
            }
        } else if (t == NNOT) {
            if (parentToken(level) == NNOT) {
                markOpen(level, false);
                piece(" (");
            }
            const std::string dot = lowerNames() ? ".not." : ".NOT.";
            piece(OPT.SPACERELOPS ? " " + dot + " " : dot);
        } else {
            binaryParen(level);
        }
        down(left);
        return;
    }
    if (isPowerForm(t)) {
        down(left);
        return;
    }
    // Parentheses, commas, "=", ":" and argument links name no routine:
    // their left operand follows.
    if (t < F77_FIRST_TOKEN || t == TK_ARGLINK) {
        down(left);
        return;
    }
    if (const std::string_view intrinsic = intrinsicName(t); !intrinsic.empty()) {
        std::string name(intrinsic);
        if (isF90IntrinsicToken(t)) name = f90Suffix(name, node);
        TDYMNX(node);
        markOpen(level, true);
        piece(nameCase(name).append(open()), false);
        state_[level] = TREE.RIGHT[node] >= 1 ? 2 : 3;
        down(left);
        return;
    }
    if (isArrayOpToken(t)) {
        std::string op(ARRAY_OP_NAMES[t - NMMINL]);
        markOpen(level, true);
        piece(nameCase(op).append(open()), false);
        state_[level] = TREE.RIGHT[node] >= 1 ? 2 : 3;
        down(left);
        return;
    }
    if (t == TK_SEQ || t == TK_SEQNODE || t == TK_ILAST || t == TK_FIRSTLOC) {
        std::string op = t == TK_ILAST ? "ILAST" : t == TK_FIRSTLOC ? "FIRSTLOC" : "SEQ";
        if (t == TK_SEQ || t == TK_SEQNODE) op = nameCase(op) + (OPT.SPACEPARENS && spc() ? " (" : "(");
        else op = nameCase(op) + (OPT.SPACEPARENS ? "( " : "(");
        markOpen(level, true);
        piece(op, false);
        state_[level] = TREE.RIGHT[node] >= 1 ? 2 : 3;
        down(left);
        return;
    }
    switch (t) {
        case TK_KEEPPAREN:
            markOpen(level, false);
            piece(open());
            state_[level] = 3;
            down(left);
            return;
        case TK_WHOLE:
            piece(":");
            state_[level] = 3;
            return;
        case TK_FUNCREF:
        case TK_SFREF:
            markOpen(level, false);
            down(left);
            return;
        case TK_ALTRET:
            piece("*", false);
            labelNext_ = EXPW.ARGCTX;
            state_[level] = 3;
            down(left);
            return;
        case TK_LOOPMARK:
        case TK_BINDEFOP:
            return;  // the left child is skipped
        case TK_IMPDOLIST: piece("(", false); break;
        case TK_ARRCONS: piece("(/", false); break;
        default: break;
    }
    down(left);
}

void Walk::binaryParen(int level) {
    if (level <= 1) return;
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    const int par = parent(level);
    const int p = TREE.VARIETY[par];
    const bool right = TREE.RIGHT[par] == node;
    bool paren = false;
    if (isPowerForm(p)) {
        paren = true;
    } else if (!isOperatorToken(p)) {
        paren = false;
    } else if (p == NDIVID && right && (t == NTIMES || t == NDIVID)) {
        paren = true;
    } else if (t == NDIVID && p == NTIMES && right) {
        paren = true;
    } else if ((t == NPLUS || t == NMINUS) && (p == NUMNUS || p == NNOT || (p == NMINUS && right))) {
        paren = true;
    } else if (priority(t) != priority(p)) {
        paren = priority(t) < priority(p);
    } else if (t == NEXPON) {
        paren = true;
    } else if (t == NDIVID) {
        int type = 0, array = 0;
        TREETV(node, type, array);
        paren = type == TINT;
    }
    if (!paren) return;
    markOpen(level, false);
    piece(open());
}

void Pieces::binaryOperator(int t, bool root) {
    if (t >= NPLUS && t <= NCNCAT) {
        static constexpr std::string_view TEXT[] = {"+", "-", "*", "**", "/", "//"};
        static constexpr std::string_view SPACED[] = {" + ", " - ", " * ", " ** ", " / ", " // "};
        const bool letter = (t == NPLUS || t == NMINUS) ? OPT.SPACEADD
                            : (t == NTIMES || t == NDIVID) ? OPT.SPACEMUL
                                                           : OPT.SPACEPOWCAT;
        piece(spc() && !dotted_ && letter && !EXPW.INSUB ? SPACED[t - NPLUS] : TEXT[t - NPLUS]);
        return;
    }
    static constexpr std::string_view SYMBOL[] = {"<", "<=", "==", "/=", ">", ">="};
    static constexpr std::string_view SYMBOL_SPACED[] = {" < ", " <= ", " == ", " /= ", " > ", " >= "};
    // The dotted operators: upper case, lower case, each bare and with blanks.
    static constexpr std::string_view DOTTED[2][2][11] = {
        {{".LT.", ".LE.", ".EQ.", ".NE.", ".GT.", ".GE.", ".NOT.", ".AND.", ".OR.", ".EQV.", ".NEQV."},
         {" .LT. ", " .LE. ", " .EQ. ", " .NE. ", " .GT. ", " .GE. ", " .NOT. ", " .AND. ", " .OR. ", " .EQV. ",
          " .NEQV. "}},
        {{".lt.", ".le.", ".eq.", ".ne.", ".gt.", ".ge.", ".not.", ".and.", ".or.", ".eqv.", ".neqv."},
         {" .lt. ", " .le. ", " .eq. ", " .ne. ", " .gt. ", " .ge. ", " .not. ", " .and. ", " .or. ", " .eqv. ",
          " .neqv. "}}};
    const int k = t - 22;
    if (k >= 1 && k <= 6 && OPT.OLDNEWMODE) {
        const bool blanks = (OPT.SPACERELOPS && spc()) || (OPT.SPACEIFREL && root);
        piece(blanks ? SYMBOL_SPACED[k - 1] : SYMBOL[k - 1]);
        return;
    }
    if (k < 1 || k > 11) return;
    const bool logical = k >= 8;
    const bool blanks =
        spc() && (OPT.SPACERELOPS || (OPT.SPACELOGICAL && logical) || (OPT.SPACEIFREL && (root || logical)));
    dotted_ = true;
    piece(DOTTED[lowerNames() ? 1 : 0][blanks ? 1 : 0][k - 1]);
}

void Walk::between(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    const int right = TREE.RIGHT[node];
    bool goRight = right >= 1;
    if (isOperatorToken(t)) {
        if (!isUnary(t)) binaryOperator(t, level == 1);
    } else if (isPowerForm(t)) {
        const std::string pw = "**" + std::to_string(t - TK_SQUARE + 2);
        piece(spc() && !dotted_ && OPT.SPACEPOWCAT && !EXPW.INSUB ? " ** " + pw.substr(2) : pw);
        goRight = false;
    } else if (mark_[level] && callMark_[level]) {
        // intrinsic and array-operation names
        piece(arrayOpComma(t, argComma()));
    } else {
        switch (t) {
            case TK_FUNCREF:
            case TK_SFREF: piece(open(), false); break;
            case TK_ARGLINK: {
                const int par = parent(level);
                if (par != 0 && TREE.VARIETY[par] == TK_BINDEFOP) {
                    const int opLeaf = TREE.LEFT[par];
                    TDYANM(isTreeNode(opLeaf) ? TREE.LEFT[opLeaf] : 0);
                    piece({TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)});
                } else if (par != 0 && TREE.VARIETY[par] == EOSHIFT_FORM && TREE.RIGHT[par] == node && !OPT.EXTF77 &&
                           !(isTreeNode(right) && TREE.VARIETY[right] == TK_KEYARG)) {
                    // EOSHIFT(ARRAY, SHIFT, DIM): DIM in BOUNDARY's place needs its keyword.
                    piece(std::string(argComma()).append(lowerNames() ? "dim=" : "DIM="));
                } else {
                    piece(argComma());
                }
                break;
            }
            case NLPRN:
            case TK_SUBSTR: subscriptOpen(); break;
            case TK_IMPDOCTL: piece("=", false); break;
            case TK_IMPDOLIST: piece(",", false); break;
            case TK_COMPSEL: piece("%"); break;
            case TK_ARRCONS:
                if (right != 0) piece(",", false);
                break;
            case TK_KEYARG:
            case NEQUAL: keywordEquals(); break;
            case NCOMMA: listComma(); break;
            case NCOLON: piece(":"); break;
            case TK_WHOLE:
            case TK_ALTRET: goRight = false; break;
            default: break;
        }
    }
    if (goRight && isTreeNode(right)) push(right);
}

void Walk::closing(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    switch (t) {
        case NRPRN:
        case TK_SUBSTR: subscriptClose(); break;
        case TK_LOOPMARK: {
            if (OPT.LOOPOPTFIRST) break;
            const int leaf = TREE.LEFT[node];
            const int dim = isTreeNode(leaf) ? TREE.LEFT[leaf] : 0;
            const int pt = parentToken(level);
            const bool bare = pt == NRCNT || pt == NRALL || pt == NRANY || pt == TK_ILAST;
            piece((bare ? ", " : (lowerNames() ? ", dim=" : ", DIM=")) + std::to_string(dim));
            break;
        }
        case TK_IMPDOLIST: piece(")"); break;
        case TK_ARRCONS: piece("/)"); break;
        default: break;
    }
    closeMark(level);
}

// A string of simple operands written straight from its tokens, in the
// pieces and line breaks of the tree walk, without building the tree. Its
// forms: one subscripted name, a comma list, or binary operators, unary
// minus and .NOT., function references, intrinsic and array-operation
// references (array-intrinsic forms among them, with keyword arguments),
// implied-DO lists and array constructors over operands (one operator, or
// several nested, alone or as the items of a comma list), where an operand
// is a name, a constant, a loop index, an argument keyword or a subscripted
// name whose subscripts are such operands other than subscripted names,
// ranges of them, one binary operator between two of them, or ":".
class Direct : Pieces {
public:
    Direct(const int* tok, const int* pnt, int n) : tok_(tok), pnt_(pnt), n_(n) {}
    // True when the string has one of the forms and builds a tree the walk
    // would write without further checks.
    bool plan();
    // Writes it; one pass, as Walk::run.
    void run();
    // Writes it again from the state before the first pass.
    void rerun() {
        dotted_ = labelNext_ = false;
        run();
    }

private:
    // Nested operators: the operators and references of the string as the
    // tree would hold them. An operand node holds the token index it starts
    // at; a function reference its function and its arguments, which are
    // listed in args_; an implied-DO control or list, an array constructor
    // and a comma list (NCOMMA, only at the root) their items, listed the
    // same way; a keyword argument (TK_KEYARG) its keyword and value.
    static constexpr int NEST_OPS = 32;
    // Filled as the string is read: the array is left unset until then.
    struct Node {
        int op;  // operator token, TK_FUNCREF, an intrinsic's or a group's token, or 0 for an operand
        int at;  // an operand's first token; a reference's function; an intrinsic's token
        // Operands (a unary operator's in left, right 0); a reference's or
        // group's first item in args_ and its count.
        int left, right;
        bool paren;  // written in parentheses under its parent
    };
    // A binary operator's node.
    static bool binaryNode(const Node& n) { return isOperatorToken(n.op) && !isUnary(n.op); }

    const int* tok_;
    const int* pnt_;
    int n_;
    int op_ = 0;  // the binary operator of the one-operator form
    int nodeCount_ = 0;  // nodes of the nested form, the root last; 0 for the other forms
    // The nodes of the nested form, one string's at a time: a string met
    // while one is being written takes the tree walk.
    static Node nodes_[2 * NEST_OPS + 2];
    static int args_[2 * NEST_OPS + 2];
    static bool writing_;

    bool leaf(int k) const {
        const int t = tok_[k];
        if (t == NIDENT) {
            const int p = pnt_[k];
            // A structure component is expanded before its tree is built.
            return p >= 1 && p <= SYM_LAST && (SYM.Strcu[p] < 1 || SYM.Strcr[p] < 1);
        }
        return t == NCONST || t == NTEMP || isLoopIndexToken(t) || isKeywordToken(t);
    }
    // The argument count of the intrinsic or array-operation reference at
    // k, written as the tree walk writes its node; 0 when it is none or
    // needs more than its name (MAX and MIN chains, the "_F90" names, the
    // DIM keyword of EOSHIFT's form).
    int intrinsicArgs(int k) const;
    // Unary minus and .NOT., which the nested form holds; a unary plus
    // takes the tree walk.
    bool prefix(int k) const { return k <= n_ && (tok_[k] == NUMNUS || tok_[k] == NNOT); }
    bool bound(int k) const { return k <= n_ && (tok_[k] == NDUM3 || leaf(k)); }
    // The end (one past) of the subscript bound at k: an operand, or two
    // with a binary operator after them; 0 when there is none.
    int boundEnd(int k) const {
        if (!bound(k)) return 0;
        if (!bound(k + 1)) return k + 1;
        return binary(k + 2) ? k + 3 : 0;
    }
    // Writes the subscript bound at k under a parent of token pt; its end.
    int writeBound(int k, int pt);
    bool binary(int k) const { return k <= n_ && isOperatorToken(tok_[k]) && !isUnary(tok_[k]); }
    // The item count of the implied-DO control, implied-DO list or array
    // constructor at k, in the counts the tree walk writes as they stand;
    // 0 for other tokens.
    int groupItems(int k) const {
        const int t = tok_[k], p = pnt_[k];
        if (t == TK_IMPDOCTL) return p == 3 || p == 4 ? p : 0;
        if (t == TK_IMPDOLIST) return p >= 2 ? p : 0;
        return t == TK_ARRCONS && p >= 1 ? p : 0;
    }
    // The end (one past) of the operand at k, 0 when there is none.
    int operandEnd(int k) const;
    // Writes the operand at k under a parent of token pt; its end.
    int writeOperand(int k, int pt);
    // Writes the leaf at k under a parent of token pt.
    void writeLeaf(int k, int pt);
    // Reads the string as operators over operands; false when it is not.
    bool planNested();
    // Writes the nested form.
    void runNested();
};

Direct::Node Direct::nodes_[2 * Direct::NEST_OPS + 2];
int Direct::args_[2 * Direct::NEST_OPS + 2];
bool Direct::writing_ = false;

int Direct::intrinsicArgs(int k) const {
    const int t = tok_[k];
    // Operands, punctuation and operators come first among the tokens.
    if (t < F77_FIRST_TOKEN) return 0;
    int count = 0;
    if (isF77IntrinsicToken(t)) count = tokenArity(t);
    else if (isF90IntrinsicToken(t) && !OPT.NEWOLDMODE) count = pnt_[k];
    else if (isArrayOpToken(t)) count = tokenArity(t);
    else if (isArrayFormToken(t) && t != EOSHIFT_FORM) count = pnt_[k] != 0 ? pnt_[k] : tokenArity(t);
    if (count < 1 || isMaxFamily(t) || isMinFamily(t) || t == F90_MAX || t == F90_MIN) return 0;
    return callName(t).empty() ? 0 : count;
}

// The nodes of the nested form that hold items: implied-DO controls and
// lists, array constructors and the comma list at the root.
bool isGroup(int t) { return t == NCOMMA || t == TK_IMPDOCTL || t == TK_IMPDOLIST || t == TK_ARRCONS; }

// Whether binary operator t is written in parentheses under operator p (as
// its right operand when right); -1 when the answer needs the operand's type.
int parenthesised(int t, int p, bool right) {
    if (p == NDIVID && right && (t == NTIMES || t == NDIVID)) return 1;
    if (t == NDIVID && p == NTIMES && right) return 1;
    if ((t == NPLUS || t == NMINUS) && (p == NUMNUS || p == NNOT || (p == NMINUS && right))) return 1;
    if (priority(t) != priority(p)) return priority(t) < priority(p) ? 1 : 0;
    if (t == NEXPON) return 1;
    if (t == NDIVID) return -1;
    return 0;
}

[[gnu::noinline]] bool Direct::planNested() {
    // The root operator, reference or group comes last, or the string is
    // a comma list.
    if (writing_) return false;
    if (!(binary(n_) || prefix(n_) || tok_[n_] == TK_FUNCREF || intrinsicArgs(n_) > 0 || groupItems(n_) > 0) &&
        std::find(tok_ + 1, tok_ + n_ + 1, NCOMMA) == tok_ + n_ + 1)
        return false;
    int stack[NEST_OPS + 2];
    // items: the list items done, which stand at the bottom of the stack;
    // the tokens after a comma take none of them.
    int depth = 0, ops = 0, args = 0, items = 0;
    nodeCount_ = 0;
    for (int k = 1; k <= n_;) {
        if (nodeCount_ > 2 * NEST_OPS) return false;
        // A comma of the list: the item before it is whole.
        if (tok_[k] == NCOMMA) {
            if (depth != items + 1 || k == n_) return false;
            ++items;
            ++k;
            continue;
        }
        // A reference: its argument count, then the function.
        if (tok_[k] == TK_ARGCOUNT) {
            const int count = pnt_[k];
            if (k + 1 > n_ || tok_[k + 1] != TK_FUNCREF || count < 0 || count > depth - items ||
                ++ops > NEST_OPS || args + count > 2 * NEST_OPS + 1)
                return false;
            depth -= count;
            std::copy(stack + depth, stack + depth + count, args_ + args);
            nodes_[++nodeCount_] = Node{TK_FUNCREF, pnt_[k + 1], args, count, false};
            args += count;
            stack[depth++] = nodeCount_;
            k += 2;
            continue;
        }
        // An intrinsic reference: its arguments, then its token; a group:
        // its items, then its token (both past the operators).
        const int t = tok_[k];
        if (const int count = t < F77_FIRST_TOKEN ? 0 : intrinsicArgs(k) + groupItems(k); count > 0) {
            if (count > depth - items || ++ops > NEST_OPS || args + count > 2 * NEST_OPS + 1) return false;
            depth -= count;
            std::copy(stack + depth, stack + depth + count, args_ + args);
            nodes_[++nodeCount_] = Node{tok_[k], k, args, count, false};
            args += count;
            stack[depth++] = nodeCount_;
            ++k;
            continue;
        }
        if (prefix(k)) {
            // Its operand stands under LEFT; nothing under RIGHT.
            if (depth - items < 1 || ++ops > NEST_OPS) return false;
            nodes_[++nodeCount_] = Node{t, 0, stack[depth - 1], 0, false};
            stack[depth - 1] = nodeCount_;
            ++k;
            continue;
        }
        if ((isOperatorToken(t) && !isUnary(t)) || t == TK_KEYARG) {
            if (depth - items < 2 || ++ops > NEST_OPS) return false;
            Node& n = nodes_[++nodeCount_];
            n = Node{tok_[k], 0, 0, 0, false};
            n.right = stack[--depth];
            n.left = stack[depth - 1];
            stack[depth - 1] = nodeCount_;
            ++k;
            continue;
        }
        const int end = operandEnd(k);
        if (end == 0 || depth > NEST_OPS) return false;
        nodes_[++nodeCount_] = Node{0, k, 0, 0, false};
        stack[depth++] = nodeCount_;
        k = end;
    }
    if (items > 0) {
        // The list's node over its items, the root.
        if (depth != items + 1 || nodeCount_ > 2 * NEST_OPS || args + depth > 2 * NEST_OPS + 1) return false;
        std::copy(stack, stack + depth, args_ + args);
        nodes_[++nodeCount_] = Node{NCOMMA, 0, args, depth, false};
    } else if (depth != 1 || (ops < 2 && binaryNode(nodes_[nodeCount_]))) {
        return false;
    }
    // Parentheses stand only between operators; a unary operator writes its
    // own.
    for (int j = 1; j <= nodeCount_; ++j) {
        const Node& n = nodes_[j];
        if (!isOperatorToken(n.op)) continue;
        for (const int child : {n.left, n.right}) {
            if (child == 0 || !binaryNode(nodes_[child])) continue;
            const int paren = parenthesised(nodes_[child].op, n.op, child == n.right);
            if (paren < 0) return false;
            nodes_[child].paren = paren == 1;
        }
    }
    return true;
}

[[gnu::noinline]] void Direct::runNested() {
    // The walk's visit of each node: its "(" and left operand, its
    // operator and right operand, its ")"; a reference's name and "(", its
    // arguments between commas, its ")".
    struct Level {
        int node, parentOp, state;
    };
    Level stack[2 * NEST_OPS + 2];
    int depth = 0;
    stack[depth++] = {nodeCount_, 0, 1};
    writing_ = true;
    while (depth > 0) {
        Level& l = stack[depth - 1];
        const Node& n = nodes_[l.node];
        if (n.op == 0) {
            writeOperand(n.at, l.parentOp);
            --depth;
            continue;
        }
        if (isGroup(n.op)) {
            // A group's opening piece, its items between separators (a
            // control's first is followed by "=", a list's or constructor's
            // by ",", the items of a list at the root by its commas, the
            // others by argument commas under their links), its closing piece.
            const int count = n.right, done = l.state - 1;
            if (l.state == 1) {
                if (n.op == TK_IMPDOLIST) piece("("sv, false);
                else if (n.op == TK_ARRCONS) piece("(/"sv, false);
            } else if (done < count) {
                if (n.op == NCOMMA) listComma();
                else if (done == 1) piece(n.op == TK_IMPDOCTL ? "="sv : ","sv, false);
                else piece(argComma());
            }
            if (done < count) {
                ++l.state;
                const int under = n.op == NCOMMA ? NCOMMA : (done == 0 || count == 2 ? n.op : TK_ARGLINK);
                stack[depth++] = {args_[n.left + done], under, 1};
                continue;
            }
            if (n.op == TK_IMPDOLIST) piece(")"sv);
            else if (n.op == TK_ARRCONS) piece("/)"sv);
            --depth;
            continue;
        }
        if (n.op == TK_KEYARG) {
            // The keyword, "=", the value.
            if (l.state == 1) {
                l.state = 2;
                stack[depth++] = {n.left, n.op, 1};
            } else if (l.state == 2) {
                l.state = 3;
                keywordEquals();
                stack[depth++] = {n.right, n.op, 1};
            } else {
                --depth;
            }
            continue;
        }
        if (!isOperatorToken(n.op)) {
            // A function or intrinsic reference. State 1: the name; state
            // 2 + i: argument i written, or none.
            const bool intrinsic = n.op != TK_FUNCREF;
            const int count = n.right;
            if (l.state == 1) {
                EXPW.OPNPAR += 1;
                if (intrinsic) {
                    EXPW.OPNCAL += 1;
                    intrinsicOpen(n.op);
                } else {
                    nameOperand(n.at, TK_FUNCREF, false);
                    piece(open(), false);
                }
            } else if (l.state - 1 < count) {
                piece(arrayOpComma(n.op, argComma()));
            }
            const int done = l.state - 1;
            if (done < count) {
                ++l.state;
                // A reference's one argument stands under it, more under its
                // links; an intrinsic holds its first (and a second of two)
                // itself.
                const int under = intrinsic ? (done == 0 || count == 2 ? n.op : TK_ARGLINK)
                                            : (count == 1 ? TK_FUNCREF : TK_ARGLINK);
                stack[depth++] = {args_[n.left + done], under, 1};
                continue;
            }
            EXPW.OPNPAR = std::max(EXPW.OPNPAR - 1, 0);
            if (intrinsic) EXPW.OPNCAL = std::max(EXPW.OPNCAL - 1, 0);
            if (EXPW.OPNPAR <= 0) EXPW.INSUB = false;
            piece(close());
            --depth;
            continue;
        }
        if (isUnary(n.op)) {
            // Unary minus: "(-" below the root; .NOT.: " (" under another
            // .NOT.; the operand; the ")" of either.
            const bool paren = n.op == NUMNUS ? l.node != nodeCount_ : l.parentOp == NNOT;
            if (l.state == 1) {
                l.state = 2;
                if (paren) EXPW.OPNPAR += 1;
                if (n.op == NUMNUS) {
                    if (paren) piece("("sv);
                    piece("-"sv);
                } else {
                    if (paren) piece(" ("sv);
                    static constexpr std::string_view NOT[2][2] = {{".NOT."sv, " .NOT. "sv}, {".not."sv, " .not. "sv}};
                    piece(NOT[lowerNames() ? 1 : 0][OPT.SPACERELOPS ? 1 : 0]);
                }
                stack[depth++] = {n.left, n.op, 1};
            } else {
                if (paren) {
                    EXPW.OPNPAR = std::max(EXPW.OPNPAR - 1, 0);
                    if (EXPW.OPNPAR <= 0) EXPW.INSUB = false;
                    piece(close());
                }
                --depth;
            }
            continue;
        }
        if (l.state == 1) {
            l.state = 2;
            if (n.paren) {
                EXPW.OPNPAR += 1;
                piece(open());
            }
            stack[depth++] = {n.left, n.op, 1};
        } else if (l.state == 2) {
            l.state = 3;
            binaryOperator(n.op, l.node == nodeCount_);
            stack[depth++] = {n.right, n.op, 1};
        } else {
            if (n.paren) {
                EXPW.OPNPAR = std::max(EXPW.OPNPAR - 1, 0);
                if (EXPW.OPNPAR <= 0) EXPW.INSUB = false;
                piece(close());
            }
            --depth;
        }
    }
    writing_ = false;
}

int Direct::operandEnd(int k) const {
    if (k > n_ || !leaf(k)) return 0;
    if (k + 1 > n_ || tok_[k + 1] != NLPRN) return k + 1;
    if (tok_[k] != NIDENT) return 0;
    for (int j = k + 2;;) {
        if (j <= n_ && tok_[j] == TK_WHOLE) {
            ++j;
        } else {
            // A bound, a range or a triplet.
            for (int part = 1;; ++part) {
                j = boundEnd(j);
                if (j == 0) return 0;
                if (part == 3 || j > n_ || tok_[j] != NCOLON) break;
                ++j;
            }
        }
        if (j > n_) return 0;
        if (tok_[j] == NRPRN) return j + 1;
        if (tok_[j] != NCOMMA) return 0;
        ++j;
    }
}

bool Direct::plan() {
    if (n_ < 2 || TREE.NODCNT + n_ > TREE_MAX) return false;
    // Traced runs list the tree builder's entries.
    if (traceWanted(TraceClass::Ordinary)) return false;
    int k = operandEnd(1);
    // A reference without arguments starts the string.
    if (k == 0) {
        if (tok_[1] != TK_ARGCOUNT || !planNested()) nodeCount_ = 0;
        return nodeCount_ != 0;
    }
    if (k > n_) return true;
    if (tok_[k] == NCOMMA) {
        while (k <= n_ && tok_[k] == NCOMMA) {
            k = operandEnd(k + 1);
            if (k == 0) break;
        }
        if (k > n_) return true;
        // Items other than operands: the list read as nested items.
        if (planNested()) return true;
        nodeCount_ = 0;
        return false;
    }
    const int second = operandEnd(k);
    if (second == n_ && binary(second)) {
        op_ = tok_[second];
        return true;
    }
    if (planNested()) return true;
    nodeCount_ = 0;
    return false;
}

void Direct::writeLeaf(int k, int pt) {
    const int t = tok_[k], p = pnt_[k];
    if (t == NIDENT) {
        nameOperand(p, pt, false);
    } else if (t == NCONST) {
        constant(p, pt);
    } else if (t == NTEMP) {
        temporary(p, pt);
    } else if (isLoopIndexToken(t)) {
        loopIndex(p, pt, false);
    } else if (t == TK_WHOLE) {
        piece(":");
    } else if (isKeywordToken(t)) {
        keywordName(t, p);
    }
    // NDUM3, an omitted bound, writes nothing.
}

int Direct::writeOperand(int k, int pt) {
    if (k + 1 > n_ || tok_[k + 1] != NLPRN) {
        writeLeaf(k, pt);
        return k + 1;
    }
    writeLeaf(k, NLPRN);
    subscriptOpen();
    // One subscript stands under the ")"; more are chained by commas.
    int items = 1;
    for (int j = k + 2; tok_[j] != NRPRN; ++j)
        if (tok_[j] == NCOMMA) ++items;
    const int under = items == 1 ? NRPRN : NCOMMA;
    int j = k + 2;
    for (;;) {
        if (tok_[j] == TK_WHOLE || tok_[j + 1] == NCOMMA || tok_[j + 1] == NRPRN) {
            writeLeaf(j, under);
            ++j;
        } else {
            // The bounds of a range or triplet stand under its colons.
            const int end = boundEnd(j);
            const int pt = end <= n_ && tok_[end] == NCOLON ? NCOLON : under;
            j = writeBound(j, pt);
            while (tok_[j] == NCOLON) {
                piece(":");
                j = writeBound(j + 1, NCOLON);
            }
        }
        if (tok_[j] == NRPRN) break;
        listComma();
        ++j;
    }
    subscriptClose();
    return j + 1;
}

int Direct::writeBound(int k, int pt) {
    if (boundEnd(k) != k + 3) {
        writeLeaf(k, pt);
        return k + 1;
    }
    // An operator under a colon, comma or ")" needs no parentheses.
    const int op = tok_[k + 2];
    writeLeaf(k, op);
    binaryOperator(op, false);
    writeLeaf(k + 1, op);
    return k + 3;
}

void Direct::run() {
    if (nodeCount_ != 0) {
        runNested();
        return;
    }
    if (op_ != 0) {
        const int k = writeOperand(1, op_);
        binaryOperator(op_, true);
        writeOperand(k, op_);
        return;
    }
    int k = writeOperand(1, NCOMMA);
    while (k <= n_) {
        listComma();
        k = writeOperand(k + 1, NCOMMA);
    }
}

}  // namespace

void TDYMNX(int NODE) {
    if (!isTreeNode(NODE)) return;
    const int t = TREE.VARIETY[NODE];
    int lo = 0, hi = 0, spelled = 0;
    if (isMaxFamily(t) || t == F90_MAX) lo = NMAX, hi = NDMAX1, spelled = F90_MAX;
    else if (isMinFamily(t) || t == F90_MIN) lo = NMIN, hi = NDMIN1, spelled = F90_MIN;
    else return;
    for (int c = TREE.LEFT[NODE], guard = 0; isTreeNode(c) && !isTreeLeaf(c) && guard < TREE_MAX; ++guard) {
        const int v = TREE.VARIETY[c];
        if ((v < lo || v > hi) && v != spelled) break;
        TREE.VARIETY[c] = TK_ARGLINK;
        c = TREE.LEFT[c];
    }
}

namespace {

bool flattened(int s) { return s >= 1 && s <= SYM_LAST && SYM.Strcu[s] >= 1 && SYM.Strcr[s] >= 1; }
int rankOf(int s) {
    if (s < 1 || s > SYM_LAST || SYM.Kd[s] != KARRAY) return 0;
    const int w = SYM.Ptkd[s];
    return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
}

// One rewrite pass; false when nothing was flattened or a bound was passed.
bool rewritePass(std::vector<int>& tok, std::vector<int>& pnt, bool& overflow) {
    std::vector<int> nt{0}, np{0};
    bool changed = false;
    const int n = static_cast<int>(tok.size()) - 1;
    auto add = [&](int t, int p) {
        nt.push_back(t);
        np.push_back(p);
    };
    for (int k = 1; k <= n; ++k) {
        const int s = pnt[k];
        if (tok[k] != NIDENT || !flattened(s)) {
            add(tok[k], pnt[k]);
            continue;
        }
        changed = true;
        std::vector<int> chain{s};
        for (int guard = 0; flattened(chain.front()) && guard < STK_CHAIN; ++guard) {
            const int e = chain.front();
            chain.front() = SYM.Strcr[e];
            chain.insert(chain.begin(), SYM.Strcu[e]);
        }
        if (static_cast<int>(chain.size()) > STK_CHAIN) {
            overflow = true;
            return false;
        }
        if (OPT.VAXSTRUCT && symBit(3, chain.front(), BS3VAXST))
            TDYVAXST(chain.data(), static_cast<int>(chain.size()));
        const bool charScalar = (SYM.Ty[s] == TCHAR || SYM.Ty[s] == 17) && rankOf(s) == 0;
        if (k < n && tok[k + 1] == NLPRN && !charScalar) {
            int close = k + 1, level = 0;
            for (int j = k + 1; j <= n; ++j) {
                if (tok[j] == NLPRN) ++level;
                if (tok[j] == NRPRN && --level == 0) {
                    close = j;
                    break;
                }
            }
            // Subscripts of the list at nesting level 0, in order.
            std::vector<std::pair<int, int>> subs;
            int from = k + 2, depth = 0;
            for (int j = k + 2; j < close; ++j) {
                if (tok[j] == NLPRN) ++depth;
                if (tok[j] == NRPRN) --depth;
                if (depth == 0 && tok[j] == NCOMMA) {
                    subs.emplace_back(from, j - 1);
                    from = j + 1;
                }
            }
            if (from <= close - 1) subs.emplace_back(from, close - 1);
            int end = static_cast<int>(subs.size());
            std::vector<std::vector<std::pair<int, int>>> parts(chain.size());
            for (std::size_t e = 0; e < chain.size(); ++e) {
                const int d = rankOf(chain[e]);
                const int start = std::max(end - d, 0);
                for (int q = start; q < end; ++q) parts[e].push_back(subs[static_cast<std::size_t>(q)]);
                end = start;
            }
            for (std::size_t e = 0; e < chain.size(); ++e) {
                add(NIDENT, chain[e]);
                if (!parts[e].empty()) {
                    add(NLPRN, 0);
                    for (std::size_t q = 0; q < parts[e].size(); ++q) {
                        for (int j = parts[e][q].first; j <= parts[e][q].second; ++j) add(tok[j], pnt[j]);
                        if (q > 0) add(NCOMMA, 0);
                    }
                    add(NRPRN, 0);
                }
                if (e > 0) add(TK_COMPSEL, 0);
            }
            k = close;
        } else {
            for (std::size_t e = 0; e < chain.size(); ++e) {
                add(NIDENT, chain[e]);
                if (e > 0) add(TK_COMPSEL, 0);
            }
        }
        if (static_cast<int>(nt.size()) - 1 > STK_TOKENS) {
            overflow = true;
            return false;
        }
    }
    tok.swap(nt);
    pnt.swap(np);
    return changed;
}

}  // namespace

namespace {

// The symbols of a stored list whose entries are names.
std::vector<int> namedList(int list) {
    std::vector<int> out;
    if (list < 1) return out;
    std::vector<int> tok(SFTB_MAX + 1), pnt(SFTB_MAX + 1);
    int n = 0;
    SFTGET(list, tok.data(), pnt.data(), n);
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NIDENT && pnt[k] >= 1 && pnt[k] <= SYM_LAST) out.push_back(pnt[k]);
    return out;
}

bool holds(const std::vector<int>& members, int s) {
    return std::find(members.begin(), members.end(), s) != members.end();
}

}  // namespace

void TDYVAXST(int* CHAIN, int LENGTH) {
    for (int k = LENGTH - 2; k >= 0; --k) {
        const int e = CHAIN[k], x = CHAIN[k + 1];
        if (e < 1 || e > SYM_LAST || SYM.Dlen[e] < 1 || SYM.Equv[e] < 1) continue;
        if (holds(namedList(SYM.Dlen[e]), x)) continue;
        for (int m : namedList(SYM.Equv[e])) {
            if (SYM.Dlen[m] >= 1 && holds(namedList(SYM.Dlen[m]), x)) {
                CHAIN[k] = m;
                break;
            }
        }
    }
}

void TDYSTK(const int* TOK, const int* PNT, int N, int& COUNT) {
    Trace trace{"TDYSTK"};
    const bool narrow = !OPT.FREEIN && !OPT.VAXSTRUCT && !OPT.OLDNEWMODE;
    bool rewrite = false;
    for (int k = 1; k <= N && !rewrite; ++k) {
        if (TOK[k] != NIDENT || PNT[k] < 1 || PNT[k] > SYM_LAST || SYM.Strcu[PNT[k]] < 1) continue;
        rewrite = !narrow || (k < N && TOK[k + 1] == NLPRN);
    }
    if (!rewrite) {
        // Nothing to rewrite: the tree is built from the string as given
        // (the builder reads no further than N).
        TREBLD(TOK, PNT, N, -COUNT);
        COUNT = TREE.NODCNT;
        return;
    }
    std::vector<int> tok(TOK, TOK + N + 1), pnt(PNT, PNT + N + 1);
    bool overflow = false;
    for (int pass = 0; rewrite && pass < STK_CHAIN && !overflow; ++pass) {
        if (!rewritePass(tok, pnt, overflow)) break;
    }
    if (overflow) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "TDYSTK", -1);
        tok.assign(TOK, TOK + N + 1);
        pnt.assign(PNT, PNT + N + 1);
    }
    const int n = static_cast<int>(tok.size()) - 1;
    tok.push_back(NEOL);
    pnt.push_back(0);
    TREBLD(tok.data(), pnt.data(), n, -COUNT);
    COUNT = TREE.NODCNT;
}

void TDYSCR(const int* TOK, const int* PNT, int N) {
    Trace trace{"TDYSCR"};
    if (N < 1) return;
    TdyBuf& b = TDYBUF;
    b.CHKLIN = b.LINCNT;
    b.CHKLEN = b.LINLEN[b.LINCNT];
    const bool requested = b.REDOFL;
    b.REDOFL = false;
    bool rewrote = false;
    auto restart = [&b, &rewrote]() {
        if (!b.REDOFL) return false;
        b.LINCNT = std::clamp(b.CHKLIN, 1, TDY_LINES);
        dropRun();
        b.LINLEN[b.LINCNT] = b.CHKLEN;
        b.REDOFL = false;
        rewrote = true;
        return true;
    };
    if (N == 1) {
        const int t = TOK[1], p = PNT[1];
        const bool component = t == NIDENT && p >= 1 && p <= SYM_LAST && SYM.Strcu[p] >= 1 && SYM.Strcr[p] >= 1 &&
                               (OPT.STRUCTSYNTAX || OPT.VAXSTRUCT);
        bool single = !component;
        for (int pass = 0; single && pass < 4; ++pass) {
            switch (t) {
                case NCONST: {
                    // An integer's digits straight (traced runs list TDYACN).
                    int value = 0;
                    if (!traceWanted(TraceClass::Ordinary) && plainInteger(p, value)) {
                        tdyFormed(integerDigits(value));
                    } else if (TDYACN(p)) {
                        tdyFormed({b.CNSTXT, static_cast<std::size_t>(b.CNSLEN)});
                    }
                    break;
                }
                case NIDENT: tdyFormed(symbolName(p)); break;
                case NTEMP:
                    TDYATM(p);
                    tdyFormed({b.ATMTXT, static_cast<std::size_t>(std::max(b.ATMLEN, 0))});
                    break;
                case NTIMES: tdyFormed("*"); break;
                case NCOLON: tdyFormed(":"); break;
                default: single = false; continue;
            }
            if (!restart()) break;
        }
        if (single) {
            b.REDOFL = requested || rewrote;
            return;
        }
    }
    // Writes the expression with one pass of once() until a pass ends
    // without a request to write it again; each pass starts from the
    // parenthesis words as they were.
    auto passes = [&restart](auto&& once) {
        if (!EXPW.ARGCTX) EXPW.OPNPAR = 0;
        const int opnpar = EXPW.OPNPAR, opncal = EXPW.OPNCAL;
        const bool insub = EXPW.INSUB;
        for (int pass = 0; pass < 4; ++pass) {
            EXPW.OPNPAR = opnpar;
            EXPW.OPNCAL = opncal;
            EXPW.INSUB = insub;
            if (!once()) break;
            if (!restart()) break;
        }
    };
    if (Direct direct(TOK, PNT, N); direct.plan()) {
        passes([&direct] {
            direct.rerun();
            return true;
        });
        b.REDOFL = requested || rewrote;
        return;
    }
    const int savedCount = TREE.NODCNT, savedRoot = TREE.ROOT;
    TREE.ROOT = 0;
    if (OPT.NEWOLDMODE && !OPT.STRUCTSYNTAX) {
        TREBLD(TOK, PNT, N, -savedCount);
    } else {
        int count = savedCount;
        TDYSTK(TOK, PNT, N, count);
    }
    const int root = TREE.ROOT;
    if (root > savedCount && isTreeNode(root)) {
        passes([root] {
            Walk walk(root);
            return walk.run();
        });
    }
    b.REDOFL = requested || rewrote;
    TREE.NODCNT = savedCount;
    TREE.ROOT = savedRoot;
}

bool storedTokens(int id, const int*& tok, const int*& pnt, int& n) {
    int start = 0;
    n = 0;
    EXPGET(id, start, n);
    if (n < 1 || start < 1 || id < 1 || id > EXPTAB_MAX || EXPTAB.PNT[id] == DUM_HOLE) return false;
    // The writers add nothing to the table while they read the string.
    tok = EXPTAB.TOK + (start - 1);
    pnt = EXPTAB.PNT + (start - 1);
    return true;
}

bool tdyExprInPlace(int id) {
    if (id < 1 || id > EXPTAB_MAX || EXPTAB.PNT[id] == DUM_HOLE) return false;
    const int len = EXPTAB.TOK[id];
    if (len < 1 || len > EXPTAB_MAX - id) return false;
    // The writers add nothing to the table while they read the string.
    TDYSCR(EXPTAB.TOK + id, EXPTAB.PNT + id, len);
    return true;
}

namespace {

// A deleted string of len tokens at id, which the look-up has reported: its
// tokens copied as EXPOUT copies them, without a second look-up and report.
[[gnu::cold, gnu::noinline]] void writeDeleted(int id, int len) {
    const std::size_t room = static_cast<std::size_t>(len) + 2;
    WorkInts tok(room), pnt(room);
    std::fill(tok.data(), tok.data() + room, 0);
    std::fill(pnt.data(), pnt.data() + room, 0);
    std::copy(EXPTAB.TOK + id + 1, EXPTAB.TOK + id + 1 + len, tok.data() + 1);
    std::copy(EXPTAB.PNT + id + 1, EXPTAB.PNT + id + 1 + len, pnt.data() + 1);
    tok[static_cast<std::size_t>(len) + 1] = NEOL;
    TDYSCR(tok.data(), pnt.data(), len);
}

}  // namespace

void tdyExpr(int id) {
    if (id < 1) return;
    const int* stored = nullptr;
    const int* pointers = nullptr;
    int len = 0;
    if (storedTokens(id, stored, pointers, len)) {
        TDYSCR(stored, pointers, len);
        return;
    }
    if (len >= 1) writeDeleted(id, len);
}

void tdySotb(int position) {
    constexpr int ROOM = 2502;
    // One pair of buffers kept between calls; a call made while another
    // is under way gets its own.
    static int shared[2][ROOM];
    static bool busy = false;
    std::vector<int> own;
    int* tok = shared[0];
    int* pnt = shared[1];
    if (busy) {
        own.assign(2 * ROOM, 0);
        tok = own.data();
        pnt = own.data() + ROOM;
    }
    const bool outer = !busy;
    busy = true;
    int n = 0;
    SOTGET(position, tok, pnt, n);
    if (n >= 1 && n + 1 < ROOM) {
        // The string ends in a clear word, as in a fresh buffer.
        tok[n + 1] = 0;
        pnt[n + 1] = 0;
    }
    if (n >= 1) TDYSCR(tok, pnt, n);
    if (outer) busy = false;
}

}  // namespace zolt
