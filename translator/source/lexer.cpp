/*
 * Turns the cells of the statement buffer into token codes and values. LXANLZ resets the scan
 * words, finds the last cell and loops: scanToken picks a handler by the class of the first
 * character, the handler stores its token in slot MT and leaves SC.pos on the token's last cell,
 * then the loop advances both. The handlers share the depth, slash and "=" state in SC and derive
 * SC.action from it, which tells the name lookup whether to declare or to reference. Step::End
 * closes the table through finishScan; Step::Stop skips that.
 */
#include "source/lexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "source/lexscan.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/tokens.h"
#include "parser/f90struc.h"
#include "source/lexctx.h"
#include "core/scope.h"

namespace zolt {

namespace lex {

Scan SC;

void lexMessage(int number, std::string_view insert, int value) {
    std::string text(insert.substr(0, INSERT_LEN));
    text.resize(INSERT_LEN, ' ');
    MESOUT(MSG_S, number, text, value);
}

// Only text is folded to capitals, and only under KEEPCASE, so word must be given in capitals:
// "ne" matches "NE" with KEEPCASE on and fails with it off.
bool sameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = OPT.KEEPCASE ? upperAscii(text[k]) : text[k];
        if (c != word[k]) return false;
    }
    return true;
}

// compPending makes the next name a component lookup. F90STRUC replaces CURSTR, so in the
// specification phase a "%" saves the old value first, and identifier puts it back once the
// component is read.
Step separator(bool percent) {
    put(TK_COMPSEL, 0);
    if (percent && RUN.PHASE == PHASE_SPEC) SC.savedCurstr = SYM.CURSTR;
    SC.compPending = true;
    SYM.CURSTR = F90STRUC(TKT.TKN, TKT.TKP, TKT.MT);
    return Step::Next;
}

namespace {

bool inSpec() { return RUN.PHASE == PHASE_SPEC; }

// An operand, "/)" or ")" before: a binary operator follows.
bool afterOperand() {
    const int prev = prevToken();
    return !firstToken() && (isOperandCode(prev) || prev == TK_RCONS || prev == NRPRN);
}

Step illegalCharacter(char c) {
    lexMessage(4, std::string(1, c), -2);
    return Step::Stop;
}

Step equals() {
    const char next = chAt(SC.pos + 1);
    if (next == '=') {
        put(NEQ, 0);
        ++SC.pos;
    } else if (next == '>') {
        put(NPOINT, 0);
        ++SC.pos;
    } else {
        put(NEQUAL, 0);
        const int mt = TKT.MT;
        if (SC.depth > 0 && mt > 2 && TKT.TKN[mt - 1] == NIDENT && TKT.TKN[mt - 2] == NCOMMA &&
            TKT.TKP[mt - 1] >= 1 && TKT.TKP[mt - 1] <= SYM_LAST)
            setSymBit(5, TKT.TKP[mt - 1], BS5IMPDO);
        if (inSpec()) {
            // Depth of the "=" that opened an initial value, -1 when none is open. In INTEGER ::
            // I=N,J it becomes 0, N is looked up as a reference, and the comma at depth 0 switches
            // back to declaring for J.
            if (SC.eqDepth == -1) SC.eqDepth = SC.depth;
            SC.action = LK_REFERENCE;
        }
    }
    SC.eqSeen = true;
    return Step::Next;
}

Step plus() {
    if (firstToken())
        put(NUPLUS, 0);
    else if (LEXC.DATAST && prevToken() == NTIMES)
        put(NUPLUS, 0);  // after a repeat count
    else
        put(afterOperand() ? NPLUS : NUPLUS, 0);
    return Step::Next;
}

// A-1 gives NMINUS and then the constant 1, while (-1) gives one constant read from the sign on.
// Before a name, as in (-X), the sign becomes NUMNUS.
Step minus() {
    if (afterOperand()) {
        put(NMINUS, 0);
        return Step::Next;
    }
    const char next = chAt(SC.pos + 1);
    if (isDigit(next) || (next == '.' && isDigit(chAt(SC.pos + 2)))) return numericConstant(SC.pos);
    put(NUMNUS, 0);
    return Step::Next;
}

Step star() {
    put(NTIMES, 0);
    if (chAt(SC.pos + 1) == '*') {
        put(NEXPON, 0);
        ++SC.pos;
    }
    // A star outside parentheses and before any "=" may start a length; rightParen uses the flag
    // when the depth returns to 0.
    if (SC.depth == 0 && !SC.eqSeen) SC.star = true;
    return Step::Next;
}

Step slash() {
    const char next = chAt(SC.pos + 1);
    if (LEXC.SLASHNM) {
        if (isLetter(next) &&
            (firstToken() || prevToken() == NCOMMA || (SC.eqDepth == -1 && SC.depth == 0)))
            return identifier(SC.pos, '/');
        if (next == '/') return identifier(SC.pos, '/');  // blank COMMON
    }
    if (!LEXC.SLASHNM && next == '/') {
        put(NCNCAT, 0);
        ++SC.pos;
        return Step::Next;
    }
    // With a negative start and nothing open, the ")" belongs to the caller: the slash is then a
    // token of its own and rightParen ends the scan at the ")".
    if (next == ')' && (SC.depth >= 1 || SC.start >= 0)) {
        put(TK_RCONS, 0);
        ++SC.pos;
        --SC.depth;
        SC.ctor = false;
        // The depth is already lowered here. In A=(/1,2/) the "=" set eqDepth to 0 and the depth
        // is 0 again, so the initial value is over.
        if (inSpec() && SC.eqDepth == SC.depth) SC.eqDepth = -1;
        return Step::Next;
    }
    if (next == '=') {
        put(NNE, 0);
        ++SC.pos;
        return Step::Next;
    }
    put(NDIVID, 0);
    // 1 between a pair of slashes, 0 outside. In INTEGER A/5/,B/6/ it is back to 0 at the comma,
    // so B is declared; a comma between the slashes declares nothing.
    if (SC.depth == 0) SC.slash ^= 1;
    const int v = LEXC.VSTRUC;
    // For /NAME/ the closing slash lies in slot 3. The opening one takes the empty branch below,
    // so action, CURSTR and VSTRUC stay as they are for the name.
    if (v >= 0 && TKT.MT == 3 && TKT.TKN[2] == NIDENT) {
        // The closing slash of the name in a STRUCTURE statement.
        if (v < VLEVEL_MAX) LEXC.VFLIST[v] = true;
    } else if (v >= 0 && firstToken()) {
    } else if (inSpec()) {
        SC.action = LK_REFERENCE;
        if (SC.depth == 0) {
            if (SC.slash == 1 || SC.ctor) {
                // Names between the slashes of values are no fields.
                SC.savedCurstr = SYM.CURSTR;
                SC.savedVstruc = LEXC.VSTRUC;
                LEXC.VSTRUC = VSTRUC_NONE;
            } else {
                SYM.CURSTR = SC.savedCurstr;
                LEXC.VSTRUC = SC.savedVstruc;
            }
        }
    }
    return Step::Next;
}

// After the "(" that follows the first token: a statement function when
// its parenthesis closes before the last cell and "=" follows.
void statementFunctionTest() {
    if (TKT.MT != 2 || TKT.TKN[1] != NIDENT || !LEXC.REFONLY || !STMT.zeroEquals || SC.start != 1) return;
    const int s = TKT.TKP[1];
    if (s < 1 || s > SYM_LAST) return;
    if (SYM.Kd[s] == KARRAY || symBit(3, s, BS3ARRAY) || symBit(4, s, BS4DYNFN) || SYM.St[s] == 7) return;
    // Starts at 1 for the "(" at SC.pos. In F(X,Y)=X+Y the ")" brings it to 0 and "=" follows, so
    // X and Y are declared in a new block. rightParen then switches to references, and LXANLZ
    // leaves the block at the end.
    int count = 1;
    int q = SC.pos + 1;
    for (; q <= SC.last; ++q) {
        const char c = chAt(q);
        if (c == '(') ++count;
        if (c == ')' && --count == 0) break;
    }
    if (count == 0 && q < SC.last && chAt(q + 1) == '=') {
        SC.action = LK_DECLARE;
        ++SYM.CURBLK;
        SC.sfFlag = true;
    }
}

Step leftParen() {
    if (chAt(SC.pos + 1) == '/') {
        put(TK_LCONS, 0);
        ++SC.pos;
        ++SC.depth;
        SC.ctor = true;
        setMark(SC.depth, CTOR_MARK);
        return Step::Next;
    }
    const int prev = prevToken();
    put(NLPRN, 0);
    ++SC.depth;
    // Parentheses nested in a constructor inherit its mark, so identifier does not take NAME=
    // there as an argument keyword. After a name, as in F(K=1), the mark is 0 and K can be a
    // keyword again.
    setMark(SC.depth, markAt(SC.depth - 1) == CTOR_MARK && prev != NIDENT ? CTOR_MARK : 0);
    if (inSpec() && !PSCOPE.PROCHEAD && !firstToken()) SC.action = LK_REFERENCE;
    // Must follow the line above, which sets LK_REFERENCE: the dummy arguments of a statement
    // function need the LK_DECLARE set by this test.
    if (SC.depth == 1) statementFunctionTest();
    return Step::Next;
}

Step rightParen() {
    --SC.depth;
    // No token is stored and SC.pos stays on this ")", which is how finishScan gets its LXSTOP.
    if (SC.depth < 0 && SC.start < 0) return Step::End;
    put(NRPRN, 0);
    if (SC.sfFlag && SC.depth == 0) SC.action = LK_REFERENCE;
    if (SC.depth == 0) {
        LEXC.IOKEY = false;
        if (SC.star) {
            // The names after a length such as CHARACTER*(N) are declared.
            SC.star = false;
            if (inSpec() && !LEXC.REFONLY) SC.action = LK_DECLARE;
        }
    }
    return Step::Next;
}

Step comma() {
    put(NCOMMA, 0);
    if (inSpec() && !LEXC.REFONLY) {
        if (!SC.ctor && SC.slash == 0 && SC.eqDepth == SC.depth) {
            // The initial value of one entity ends; the next is declared.
            SC.action = LK_DECLARE;
            SC.eqDepth = -1;
        } else if (!STMT.zeroEquals && SC.depth == 0) {
            SC.eqDepth = -1;
            if (SC.slash == 0 && !SC.ctor) SC.action = LK_DECLARE;
        }
    }
    return Step::Next;
}

Step less() {
    const char next = chAt(SC.pos + 1);
    if (next == '=' || next == '>') {
        put(next == '=' ? NLE : NNE, 0);
        ++SC.pos;
    } else {
        put(NLT, 0);
    }
    return Step::Next;
}

Step greater() {
    if (chAt(SC.pos + 1) == '=') {
        put(NGE, 0);
        ++SC.pos;
    } else {
        put(NGT, 0);
    }
    return Step::Next;
}

Step percent() {
    const int prev = prevToken();
    // After a name or ")" the "%" selects a component, as in A%B or A(1)%B; elsewhere it is the
    // first character of a name.
    if (firstToken() || (prev != NIDENT && prev != NRPRN)) return identifier(SC.pos, '%');  // %VAL ...
    return separator(true);
}

// Dotted words: operators, defined operators and the "." between a
// structure and its component.
Step period() {
    const int p = SC.pos;
    if (isDigit(chAt(p + 1))) return numericConstant(p);
    if (const int n = logicalLength(p); n > 0) return logicalConstant(p, n);

    std::string word;
    int q = p + 1;
    while (isLetter(chAt(q)) || chAt(q) == '_') word.push_back(chAt(q++));
    const int L = static_cast<int>(word.size());
    if (L > NAME_MAX_EXT) {
        lexMessage(8, word, -2);
        return Step::Stop;
    }
    if (q > SC.last) {
        if (SC.marked) return separator(false);
        lexMessage(L == 0 ? 242 : 8, L == 0 ? std::string_view(" ") : std::string_view(word), L == 0 ? 0 : -2);
        return Step::Stop;
    }
    const char after = chAt(q);
    // SC.pos is still on the period, so the loop goes on with the letters and reads them as the
    // component name.
    if (after == '(') return separator(false);
    if (after == '.') {
        // Shares its code with NEQV and stays out of DOTOP, from which the output writer spells
        // each operator.
        if (L == 3 && sameWord(word, "XOR")) {
            put(NNEQV, 0);
            SC.pos = q;
            return Step::Next;
        }
        for (const DotOperator& op : DOTOP) {
            if (sameWord(word, op.word)) {
                put(op.code, 0);
                SC.pos = q;
                return Step::Next;
            }
        }
    }
    const std::string name = "." + word + ".";
    const int sym = LKUPNM(name, L + 2, LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (sym < 0) return Step::Stop;
    if (sym == 0 && !OPT.NEWOLDMODE) return separator(false);  // the letters are read again as a name
    if (sym > 0 && SYM.Kd[sym] == KOPERATOR) {
        const int args = SYM.Args[sym];
        const int prev = prevToken();
        // Without a stated argument count the token before decides: after an operand or ")" the
        // operator is binary, otherwise unary.
        const bool binary = args == 2 || (args == 0 && !firstToken() && (isOperandCode(prev) || prev == NRPRN));
        put(binary ? TK_BINDEFOP : TK_UNDEFOP, sym);
        TKT.CURW = sym;
        SC.pos = after == '.' ? q : q - 1;
        return Step::Next;
    }
    lexMessage(8, word, -2);
    return Step::Stop;
}

// The classes of a token's first character, one jump each.
enum FirstClass : unsigned char {
    FC_ILLEGAL,  // also a cell that holds no character
    FC_LETTER,
    FC_DIGIT,
    FC_PERIOD,
    FC_EQUALS,
    FC_PLUS,
    FC_MINUS,
    FC_STAR,
    FC_SLASH,
    FC_LPAREN,
    FC_RPAREN,
    FC_COMMA,
    FC_DOLLAR,
    FC_COLON,
    FC_AMPER,
    FC_LESS,
    FC_GREATER,
    FC_PERCENT,
    FC_QUOTE,
    FC_BACKSLASH,
    FC_UNDERSCORE,
    FC_BRACKET,
};

// The class of every byte.
inline constexpr auto FIRST_CLASS = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        unsigned char k = FC_ILLEGAL;
        if (isLetter(ch)) k = FC_LETTER;
        else if (isDigit(ch)) k = FC_DIGIT;
        else if (isQuote(ch)) k = FC_QUOTE;
        else if (ch == '[' || ch == ']') k = FC_BRACKET;
        else {
            constexpr std::string_view marks = ".=+-*/(),$:&<>%\\_";
            constexpr unsigned char classes[] = {FC_PERIOD, FC_EQUALS, FC_PLUS,    FC_MINUS,  FC_STAR,
                                                 FC_SLASH,  FC_LPAREN, FC_RPAREN,  FC_COMMA,  FC_DOLLAR,
                                                 FC_COLON,  FC_AMPER,  FC_LESS,    FC_GREATER, FC_PERCENT,
                                                 FC_BACKSLASH, FC_UNDERSCORE};
            // The lists run in parallel: "=" is at index 1 of marks and takes classes[1],
            // FC_EQUALS. This checks their lengths only, so reorder both together.
            static_assert(std::size(classes) == marks.size());
            if (const std::size_t at = marks.find(ch); at != std::string_view::npos) k = classes[at];
        }
        t[static_cast<std::size_t>(c)] = k;
    }
    return t;
}();
// scanToken relies on this bound. A class added after FC_BRACKET needs the bound raised and a case
// in the switch.
static_assert(std::all_of(FIRST_CLASS.begin(), FIRST_CLASS.end(), [](unsigned char k) { return k <= FC_BRACKET; }));

// The token at the current cell, which lies in 1..last: the scan loop
// tests that before the call.
Step scanToken() {
    const int p = SC.pos;
    const Cell cell = STMT.TXT[p];
    // A cell whose upper bits differ from those of BLANK_MASK is no character and becomes '\0',
    // which the table classes as illegal.
    const char c = (cell & ~0xff) == (BLANK_MASK & ~0xff) ? charOf(cell) : '\0';
    switch (FIRST_CLASS[static_cast<unsigned char>(c)]) {
        case FC_LETTER: return identifier(p, c);
        case FC_DIGIT: return numericConstant(p);
        case FC_PERIOD: return period();
        case FC_EQUALS: return equals();
        case FC_PLUS: return plus();
        case FC_MINUS: return minus();
        case FC_STAR: return star();
        case FC_SLASH: return slash();
        case FC_LPAREN: return leftParen();
        case FC_RPAREN: return rightParen();
        case FC_COMMA: return comma();
        case FC_DOLLAR: put(NDLSGN, 0); return Step::Next;
        case FC_COLON: put(NCOLON, 0); return Step::Next;
        case FC_AMPER: put(TK_AMPER, 0); return Step::Next;
        case FC_LESS: return less();
        case FC_GREATER: return greater();
        case FC_PERCENT: return percent();
        case FC_QUOTE: return characterConstant(p, TCHAR);
        case FC_BACKSLASH: return Step::End;
        case FC_UNDERSCORE: lexMessage(249, "_", -2); return Step::Stop;
        case FC_BRACKET:
            if (!OPT.EXTF77) return illegalCharacter(c);
            put(c == '[' ? TK_LCONS : TK_RCONS, 0);
            return Step::Next;
        case FC_ILLEGAL: return illegalCharacter(c);
        default:
            // The table holds no other class: the switch needs no range test.
            __builtin_unreachable();
    }
}

// Token dump: seven (code, value) pairs a line.
void dumpTokens() {
    const int mt = TKT.MT;
    pageLines((mt - 1) / 7 + 1);
    std::string line = " DBG-LEX ";
    for (int k = 1; k <= mt; ++k) {
        line += intField(TKT.TKN[k], 4) + intField(TKT.TKP[k], 6) + " ";
        if (k % 7 == 0 || k == mt) {
            LSTUNIT.line(line);
            line.clear();
        }
    }
}

void finishScan() {
    // When the scan ends normally, MT is the free slot after the last token, so MT-1 is that
    // token. A selector there has no component after it.
    if (TKT.MT > 1 && TKT.TKN[TKT.MT - 1] == TK_COMPSEL) {
        lexMessage(12, " ", 0);
        return;
    }
    TKT.LXSTOP = SC.pos;
    put(NEOL, 0);
    if (OPT.DBGDMP && OPT.DUMP_X) dumpTokens();
}

// True for either end mark: the two differ in the lowest bit only.
constexpr bool endMark(Cell c) {
    static_assert((EOS_MARK | 1) == EOI_MARK);
    return (c | 1) == EOI_MARK;
}

// Of the eight cells from c, the first that is an end mark; 8 when none.
int firstMarkInEight(const Cell* c) {
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi32(1);
    const __m128i mark = _mm_set1_epi32(EOI_MARK);
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), one);
    const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4)), one);
    // Four mask bits a cell, cells 0..3 from a and 4..7 from b.
    const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(a, mark))) |
                          (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(b, mark))) << 16);
    // Each matching cell sets four bits: a first mark in cell 5 sets bits 20 to 23, and 20 / 4
    // gives 5.
    return bits == 0 ? 8 : std::countr_zero(bits) / 4;
#else
    int k = 0;
    while (k < 8 && !endMark(c[k])) ++k;
    return k;
#endif
}

// Cells of the statement before its first end mark: eight cells tested
// at a time, then the rest one by one.
int cellsBeforeMark() {
    const int nt = STMT.NT;
    const Cell* cell = STMT.TXT + 1;
    int last = 0;
    // The bound keeps the eight-cell read within NT: with 20 cells, two rounds cover 16 and the
    // last four are tested singly.
    while (last + 8 <= nt) {
        const int k = firstMarkInEight(cell + last);
        last += k;
        if (k < 8) return last;
    }
    while (last < nt && !endMark(cell[last])) ++last;
    return last;
}

}  // namespace
}  // namespace lex

void LXANLZ(int start) {
    using namespace lex;
    Trace trace{"LXANLZ"};
    // The scan's words anew; of the marks only the levels used.
    static_cast<ScanWords&>(SC) = ScanWords{};
    // Needs the old markHigh, so it must run before that is set back to -1, or marks of the
    // previous scan would remain.
    for (int d = 0; d <= SC.markHigh; ++d) SC.mark[d] = 0;
    SC.markHigh = -1;
    SC.start = start;
    SC.action = RUN.PHASE == PHASE_SPEC && !STMT.zeroEquals && !LEXC.REFONLY ? LK_DECLARE : LK_REFERENCE;
    SC.savedCurstr = SYM.CURSTR;
    // Two copies: slash changes savedVstruc during the scan, while entryVstruc stays put and
    // restores the level even after a stop between slashes.
    SC.savedVstruc = SC.entryVstruc = LEXC.VSTRUC;
    SC.last = cellsBeforeMark();
    SC.marked = SC.last < STMT.NT;
    SC.pos = std::max(1, std::abs(start));
    TKT.MT = 1;

    Step step = Step::Next;
    for (;;) {
        TKT.TKP[TKT.MT] = 0;
        if (SC.pos > SC.last) {
            step = Step::End;
            break;
        }
        step = scanToken();
        if (step != Step::Next) break;
        ++SC.pos;
        // Checked before MT advances, so a slot is always left for the end token.
        if (TKT.MT + 1 > TKT_MAX) {
            lexMessage(129, "LXLZ", -1);
            step = Step::Stop;
            break;
        }
        ++TKT.MT;
    }
    if (step == Step::End) finishScan();

    // Placed after the loop so that a stopped scan also leaves the statement function's block.
    // ZFRMSYMS needs CURBLK before it is lowered.
    if (SC.sfFlag) {
        ZFRMSYMS(SYM.CURBLK);
        --SYM.CURBLK;
    }
    // identifier can stop on a failed lookup before it clears this flag.
    SYM.NEWNAME = false;
    LEXC.VSTRUC = SC.entryVstruc;
}

}  // namespace zolt
