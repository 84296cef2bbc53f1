/*
 * Renders a token string by building an expression tree above the nodes already in use and walking
 * it with an explicit stack, so deep nesting costs no recursion. Each node is met up to three
 * times: enter writes what precedes the left child, between what separates the children, and leave
 * what closes the node. Cells go into a buffer of fixed capacity. The string functions estimate
 * that capacity first and then convert the cells to characters. Node count and root are put back
 * afterwards, so rendering may happen while another tree is in use.
 */
#include "writer/opndtext.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/adtab.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "writer/names.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11, MSG_INTERNAL = 41;
constexpr int TK_ELEMENT = 308;  // array element whose trailing subscripts are implied

// Names of the array-intrinsic forms 139-156.
constexpr std::string_view REDUCTION_NAMES[] = {
    "MINLOC", "MAXLOC", "SUM",    "PRODUCT", "MAXVAL",      "MINVAL",      "MINLOC", "MAXLOC", "COUNT",
    "ALL",    "ANY",    "MINVAL", "MAXVAL",  "DOT_PRODUCT", "DOT_PRODUCT", "DOT_PRODUCT", "PRODUCT", "ILAST",
};

// Relies on the numeric order of the token codes; NNOT lies inside the second range and is taken
// out because it has one operand.
bool isBinary(int t) { return (t >= NPLUS && t <= NCNCAT) || (t >= NLT && t <= NNEQV && t != NNOT); }
bool isOperator(int t) { return t >= NPLUS && t <= NNEQV; }

std::string_view operatorText(int t) {
    switch (t) {
        case NPLUS: return "+";
        case NMINUS: return "-";
        case NTIMES: return "*";
        case NEXPON: return "**";
        case NDIVID: return "/";
        case NCNCAT: return "//";
        case NLT: return ".LT.";
        case NLE: return ".LE.";
        case NEQ: return ".EQ.";
        case NNE: return ".NE.";
        case NGT: return ".GT.";
        case NGE: return ".GE.";
        case NNOT: return ".NOT.";
        case NAND: return ".AND.";
        case NOR: return ".OR.";
        case NEQV: return ".EQV.";
        case NNEQV: return ".NEQV.";
        default: return "";
    }
}

// The name written for an intrinsic or array-intrinsic node; empty when the
// token is none of them.
std::string_view intrinsicText(int t) {
    if (isF77IntrinsicToken(t)) return f77Name(f77Position(t));
    // Indexed by distance from NMMINL, so the table needs one entry per code, in code order, up to
    // TK_ILAST.
    if (t >= NMMINL && t <= TK_ILAST) return REDUCTION_NAMES[t - NMMINL];
    if (t == TK_SEQ || t == TK_SEQNODE) return "SEQ";
    // The Fortran 90 name wins when a form has both; a form with neither yields empty text, and
    // the walk then treats the node as having no function name.
    if (isArrayFormToken(t)) {
        const ArrayForm& f = ARRAY_FORMS[t - FORM_FIRST];
        if (f.f90id != 0) return f90Name(f.f90id);
        if (f.f77pos != 0) return f77Name(f.f77pos);
        return {};
    }
    if (isF90IntrinsicToken(t)) return f90Name(t);
    return {};
}

// Holds the output position and the stack of one walk. Text is only ever appended, so whatever was
// written before an error stays in the buffer.
class Renderer {
public:
    Renderer(Cell* out, int capacity, bool source) : out_(out), cap_(capacity), source_(source) {}

    int count() const { return n_; }

    void text(std::string_view s) {
        for (char c : s) cell(cellOf(c));
    }
    // Cells beyond the capacity are dropped without a message: the text is cut, and count() stays
    // within the buffer.
    void cell(Cell c) {
        if (n_ < cap_) out_[n_++] = c;
    }
    // An invalid symbol or a name over 500 characters writes nothing; the length is tested before
    // ADDNAM fills the 520-cell buffer.
    void name(int sym) {
        if (sym < 1 || sym > SYM_LAST) return;
        Cell buf[520];
        int len = 0;
        if (SYM.Nlen[sym] > 500) return;
        ADDNAM(sym, buf, len);
        for (int k = 0; k < len; ++k) cell(buf[k]);
    }
    // The two spellings bracket negatives differently. In source form a negative integer is
    // bracketed unless WRITER.noParen is set, whatever wrapNegative says, and other constants
    // follow wrapNegative. In the listing form integers stay bare, so a table constant of -5 gives
    // (-5) in source form but -5 here.
    void constant(int c, bool wrapNegative) {
        if (source_) {
            const std::string s = constantSpelling(c);
            const bool negative = !s.empty() && s[0] == '-';
            const bool integer = c <= 0 || (ctInRange(c) && ctIsInt(c));
            const bool wrap = negative && (integer ? !WRITER.noParen : wrapNegative);
            if (wrap) cell(cellOf('('));
            text(s);
            if (wrap) cell(cellOf(')'));
            return;
        }
        Cell buf[CTEXT_MAX + 4];
        int len = 0;
        ADDCST(c, buf, len, CTEXT_MAX + 4);
        const bool wrap = wrapNegative && c > 0 && ctInRange(c) && !ctIsInt(c) && len > 0 && charOf(buf[0]) == '-';
        if (wrap) cell(cellOf('('));
        for (int k = 0; k < len; ++k) cell(buf[k]);
        if (wrap) cell(cellOf(')'));
    }
    void temp(int operand) {
        Cell buf[300];
        int len = 0;
        ADDTMN(operand, buf, len, 300);
        for (int k = 0; k < len; ++k) cell(buf[k]);
    }

    // Walks the tree under root; false when the walk was ended by an error.
    bool walk(int root);

private:
    Cell* out_;
    int cap_;
    bool source_;  // constants spelled as in source text
    int n_ = 0;
    // Set for each level as it is entered; nothing above depth_ is read,
    // so the stack is not cleared per walk.
    int node_[SCRB_LEVELS + 1];
    // Next step for the level: 1 enter, 2 between and the right child, 3 leave.
    int state_[SCRB_LEVELS + 1];
    // True when a "(" was written for the level that leave still has to close.
    bool owed_[SCRB_LEVELS + 1];
    int depth_ = 0;

    int parentOf(int level) const { return level > 1 ? node_[level - 1] : 0; }

    // Decides from the parent operator and the side the node hangs on. A-(B-C) keeps its pair
    // while (A-B)-C becomes A-B-C. A product or quotient below a division is bracketed on either
    // side, and so is a power below a power. A parent that is no operator, such as a comma, asks
    // for nothing.
    bool needsParen(int level) const {
        const int node = node_[level];
        const int parent = parentOf(level);
        if (parent == 0 || !isOperator(TREE.VARIETY[parent])) return false;
        const int t = TREE.VARIETY[node];
        const int pt = TREE.VARIETY[parent];
        const bool right = TREE.RIGHT[parent] == node;
        if (pt == NDIVID && (t == NDIVID || t == NTIMES)) return true;
        if (t == NDIVID && pt == NTIMES && right) return true;
        if ((t == NPLUS || t == NMINUS) && (pt == NUMNUS || (pt == NMINUS && right))) return true;
        return PRIOR(t) < PRIOR(pt) || (PRIOR(t) == PRIOR(pt) && t == NEXPON);
    }

    // The form of the nearest enclosing array-intrinsic node.
    int enclosingForm(int level) const {
        // Searches from the innermost level outwards, since intrinsic forms can nest; 0 means
        // there is none.
        for (int k = level - 1; k >= 1; --k) {
            const int t = TREE.VARIETY[node_[k]];
            if (t >= NMMINL && t <= TK_ILAST) return t;
        }
        return 0;
    }

    void leaf(int node, bool& ok);
    // Children to visit on entering: 1 left, 2 right.
    int enter(int level, bool& ok);
    void between(int level);
    void leave(int level);
};

// In a leaf, LEFT is the operand itself and not a child node. A loop index or a code below 1
// reports an internal error and stops the walk through ok; other unlisted tokens write nothing and
// the walk goes on.
void Renderer::leaf(int node, bool& ok) {
    const int t = TREE.VARIETY[node];
    const int p = TREE.LEFT[node];
    switch (t) {
        case NIDENT: name(p); return;
        case NCONST: constant(p, true); return;
        case NTEMP: temp(p); return;
        case NDUM3: return;
        case TK_WHOLE: text(":"); return;
        default: break;
    }
    if (isLoopIndexToken(t) || t < 1) {
        MESOUT(MSG_F, MSG_INTERNAL, "SCRB", -1);
        ok = false;
    }
}

// The result is a bit mask, and between is called only for the value 3, so a node with a single
// child gets no separator.
int Renderer::enter(int level, bool& ok) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    if (isTreeLeaf(node)) {
        leaf(node, ok);
        return 0;
    }
    if (isBinary(t)) {
        if (needsParen(level)) {
            text("(");
            owed_[level] = true;
        }
        return 3;
    }
    // A sign or .NOT. is bracketed below any parent, since Fortran does not allow two operators
    // side by side: B*(-A), but plain -A at the root.
    if (t == NUMNUS || t == NNOT) {
        if (parentOf(level) != 0) {
            text("(");
            owed_[level] = true;
        }
        text(t == NUMNUS ? "-" : ".NOT.");
        return 1;
    }
    // Unary plus is dropped and only its operand is written.
    if (t == NUPLUS) return 1;
    // These parentheses come from the node itself and are written whatever the priorities say.
    if (t == TK_KEEPPAREN) {
        text("(");
        owed_[level] = true;
        return 1;
    }
    if (t == TK_ALTRET) {
        text("*");
        return 1;
    }
    // The left child is skipped here because leave reads it as the dimension number.
    if (t == TK_LOOPMARK) return 2;
    const std::string_view fn = intrinsicText(t);
    if (!fn.empty()) {
        text(fn);
        text("(");
        owed_[level] = true;
        return 3;
    }
    return 3;
}

// Runs after the left subtree, and also when there was no left child to visit.
void Renderer::between(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    const int right = TREE.RIGHT[node];
    if (isBinary(t)) {
        text(operatorText(t));
        return;
    }
    switch (t) {
        case NEQUAL: text("="); return;
        case NLPRN: text("("); return;
        case NCOLON: text(":"); return;
        // No closing parenthesis is recorded as owed here, because leave writes it for these two
        // tokens itself.
        case TK_SUBSTR: case TK_ELEMENT: text("("); return;
        case TK_FUNCREF: case TK_SFREF:
            text("(");
            owed_[level] = true;
            return;
        case NCOMMA: case TK_ARGLINK:
            // With no right child, or only an NDUM3 placeholder that prints nothing, the comma is
            // left out so that none dangles.
            if (right >= 1 && !(isTreeNode(right) && isTreeLeaf(right) && TREE.VARIETY[right] == NDUM3)) text(",");
            return;
        default: break;
    }
    // The forms up to NMMINV take their second operand as a MASK= keyword argument; without a
    // right operand no separator is written.
    if (!intrinsicText(t).empty() && right >= 1) {
        text(t >= NMMINL && t <= NMMINV ? ",MASK=" : ",");
    }
}

void Renderer::leave(int level) {
    const int node = node_[level];
    const int t = TREE.VARIETY[node];
    if (t == NRPRN || t == TK_SUBSTR) text(")");
    if (t == TK_LOOPMARK) {
        const int form = enclosingForm(level);
        // These four forms get no DIM= argument.
        if (form != NRCNT && form != NRALL && form != NRANY && form != TK_ILAST) {
            const int mark = TREE.LEFT[node];
            text(",DIM=");
            // The number is negated because a negative constant code stands for the integer
            // itself: 2 is passed as -2 and comes out as DIM=2.
            if (isTreeNode(mark)) constant(-TREE.LEFT[mark], false);
        }
    }
    if (t == TK_ELEMENT) {
        const int nameLeaf = TREE.LEFT[node];
        const int sym = isTreeNode(nameLeaf) ? TREE.LEFT[nameLeaf] : 0;
        if (sym >= 1 && sym <= SYM_LAST && SYM.Kd[sym] == KARRAY) {
            const int w = SYM.Ptkd[sym];
            const int rank = w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
            for (int d = 2; d <= rank && w + d <= ADTAB_MAX; ++d) {
                text(",");
                const int lower = ADTAB.PSTRT[w + d];
                if (lower > 0) constant(lower, false);
                else if (lower == 0) text("1");
            }
        }
        if (!owed_[level]) text(")");
    }
    if (owed_[level]) text(")");
}

// Each pass of the loop performs one step of the top level. The level's next state is stored
// before a child is pushed, so the parent resumes in the right place when the child is popped.
bool Renderer::walk(int root) {
    bool ok = true;
    depth_ = 1;
    node_[1] = root;
    state_[1] = 1;
    owed_[1] = false;
    int want[SCRB_LEVELS + 1];  // set on entering a level, before it is read
    while (depth_ > 0 && ok) {
        const int level = depth_;
        const int node = node_[level];
        int child = 0;
        if (state_[level] == 1) {
            want[level] = enter(level, ok);
            state_[level] = 2;
            if ((want[level] & 1) != 0) child = TREE.LEFT[node];
        } else if (state_[level] == 2) {
            if (want[level] == 3) between(level);
            state_[level] = 3;
            if ((want[level] & 2) != 0) child = TREE.RIGHT[node];
        } else {
            leave(level);
            --depth_;
            continue;
        }
        if (!ok) break;
        // A missing child is passed over, and the same level continues with its next step.
        if (child < 1 || !isTreeNode(child)) continue;
        // Tested before the push, so the highest index used is SCRB_LEVELS; entry 0 of the stack
        // arrays is unused.
        if (depth_ == SCRB_LEVELS) {
            MESOUT(MSG_F, MSG_TOO_LARGE, "SCRB", -1);
            return false;
        }
        ++depth_;
        node_[depth_] = child;
        state_[depth_] = 1;
        owed_[depth_] = false;
    }
    return ok;
}

}  // namespace

namespace {

// For n of 0 or 1 a lone operand is written straight from TOK[1], without building a tree; other
// single tokens take the general path. A negative n reads neither TOK nor PNT.
void render(const int* TOK, const int* PNT, int n, Cell* out, int& count, int capacity, bool source) {
    Renderer r(out, capacity, source);
    count = 0;
    if (n >= 0 && n <= 1) {
        const int t = TOK[1];
        const int p = PNT[1];
        bool single = true;
        switch (t) {
            case NCONST: r.constant(p, false); break;
            case NIDENT: r.name(p); break;
            case NTEMP: r.temp(p); break;
            case NCOLON: r.text(":"); break;
            case NTIMES: r.text("*"); break;
            default: single = false; break;
        }
        if (single) {
            count = r.count();
            return;
        }
    }
    if (n >= 0) {
        const int savedCount = TREE.NODCNT;
        const int savedRoot = TREE.ROOT;
        // Cleared so that a root left over from the caller's tree cannot be mistaken for the
        // result; only a root above the saved count is walked.
        TREE.ROOT = 0;
        TREBLD(TOK, PNT, std::max(n, 1), -savedCount);
        const int root = TREE.ROOT;
        if (root > savedCount && isTreeNode(root)) r.walk(root);
        TREE.NODCNT = savedCount;
        TREE.ROOT = savedRoot;
    } else if (isTreeNode(TREE.ROOT)) {
        r.walk(TREE.ROOT);
    }
    count = r.count();
    if (OPT.DBGMODE && OPT.LISTING) {
        std::string shown;
        for (int k = 0; k < count; ++k) shown.push_back(charOf(out[k]));
        pageLines(1);
        LSTUNIT.line(" DBG-SCB " + shown);
    }
}

// Room for the text of TOK/PNT[1..|n|] (the tree's own string when n < 0
// is not known here: its node count bounds it).
int textRoom(const int* TOK, const int* PNT, int n) {
    // An estimate: 64 cells, 24 per token, plus name and constant lengths. A+B with one-letter
    // names gives 64 + 72 + 2 = 138. It is also passed on as the capacity, so a text that outgrows
    // it is cut and does not overrun.
    int room = 64;
    const int count = n < 0 ? TREE.NODCNT : std::max(n, 1);
    for (int k = 1; k <= count; ++k) {
        const int t = n < 0 ? TREE.VARIETY[k] : TOK[k];
        const int p = n < 0 ? TREE.LEFT[k] : PNT[k];
        room += 24;
        if (t == NIDENT && p >= 1 && p <= SYM_LAST) room += SYM.Nlen[p];
        if (t == NCONST && p > 0 && ctInRange(p) && !ctIsInt(p)) room += 2 * ctLength(p) + 8;
    }
    return room;
}

std::string renderText(const int* TOK, const int* PNT, int n, bool source) {
    // Most texts are a name or a short expression: their cells stay on the
    // stack.
    constexpr int SMALL_ROOM = 256;
    const int room = textRoom(TOK, PNT, n);
    Cell small[SMALL_ROOM];
    std::vector<Cell> large;
    Cell* cells = small;
    // The vector is declared outside this block because cells points into it until the string has
    // been copied.
    if (room > SMALL_ROOM) {
        large.resize(static_cast<std::size_t>(room));
        cells = large.data();
    }
    int count = 0;
    render(TOK, PNT, n, cells, count, room, source);
    std::string s(static_cast<std::size_t>(std::max(count, 0)), ' ');
    for (int k = 0; k < count; ++k) s[static_cast<std::size_t>(k)] = charOf(cells[k]);
    return s;
}

}  // namespace

void TDYTXT(const int* TOK, const int* PNT, int n, Cell* out, int& count, int capacity) {
    Trace trace{"TDYTXT"};
    render(TOK, PNT, n, out, count, capacity, false);
}

std::string tdyText(const int* TOK, const int* PNT, int n) { return renderText(TOK, PNT, n, false); }

std::string sourceText(const int* TOK, const int* PNT, int n) { return renderText(TOK, PNT, n, true); }

}  // namespace zolt
