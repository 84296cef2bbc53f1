/*
 * Recognises directive lines, carries them out and replays stored ones. GETDIR flags a directive
 * in the line record; DIRECT then splits it into a scope letter, an optional NO and a blank-free
 * upper-case text, whose keyword selects a row of the directive table and so an action. Global
 * ALTCODE, RELATION and PERMUTATION lines are also kept by DIRGLO, and applyGlobalDirectives runs
 * them again. Replayed lines pass through directiveLine, which borrows the shared line record and
 * therefore restores it and the token table afterwards.
 */
#include "driver/direct.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/cells.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "driver/dirargs.h"
#include "core/dirhandlers.h"
#include "source/echo.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/switchtable.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "driver/switches.h"
#include "parser/inclspan.h"

namespace zolt {

namespace {

// The cast matters because toupper is undefined for negative char values.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Column k (from 1) of the line record; a blank beyond it.
char col(int k) {
    return k >= 1 && k <= static_cast<int>(LREC.LINE.size()) ? LREC.LINE[static_cast<std::size_t>(k - 1)] : ' ';
}

// Only c is folded, so want has to be an upper-case letter.
bool sameLetter(char c, char want) { return upper(c) == want; }

// A statement is open: cells have been stored for it.
bool statementOpen() { return STMT.NT > 0; }

}  // namespace

// Result 0 means no directive, 1 a directive met while a statement is open, and 2 one standing
// before the next statement. The directive is only noted here, through DIRPND and DIRLIN, not
// carried out.
void GETDIR(int line, int& result) {
    Trace trace{"GETDIR"};
    result = 0;
    const char c1 = col(1);
    // A blank first column must pass, since a free-form directive may be indented.
    const bool candidate = c1 == ' ' || ((c1 == '!' || c1 == '*' || c1 == 'C' || c1 == 'c') && col(2) != ' ');
    if (!candidate) return;
    bool match;
    if (OPT.FREEIN) {
        // With the first non-blank in column 3, columns 4 to 6 must read ZD$.
        const int f = SRC.FNB;
        match = f >= 1 && sameLetter(col(f + 1), 'Z') && sameLetter(col(f + 2), 'D') && col(f + 3) == '$';
    } else {
        match = sameLetter(col(1), 'C') && sameLetter(col(2), 'Z') && sameLetter(col(3), 'D') && col(4) == '$';
    }
    if (!match) return;

    SRC.DIRPND = true;
    SRC.DIRLIN = line;
    SRC.COMSIN += 1;
    if (SRC.COMFST == 0) SRC.COMFST = line;
    if (OPT.COPYTHRU && RUN.PHASE == PHASE_SPEC) XILADD(XNOOP, 0, 0, 0);
    if (statementOpen()) {
        result = 1;
        return;
    }
    // A comment line of its own before the next statement.
    SRC.COMBEF += 1;
    // The line was counted above as inside a statement; it now counts in COMBEF instead.
    SRC.COMSIN = 0;
    if (SRC.COMFST != 1) SRC.STMLNS -= 1;
    result = 2;
}

// Returns the number of characters kept, while dest is padded to destLen, so callers must cut it
// themselves: "Unroll (8)" becomes "UNROLL(8)" and 9. Reading ends at a line-end character or when
// dest is full; tabs are kept.
int RMBLNK(std::string_view source, int srcLen, std::string& dest, int destLen) {
    dest.assign(static_cast<std::size_t>(std::max(destLen, 0)), ' ');
    int n = 0;
    const int len = std::min<int>(srcLen, static_cast<int>(source.size()));
    for (int k = 0; k < len; ++k) {
        const char c = source[static_cast<std::size_t>(k)];
        if (c == '\n' || c == '\f' || c == '\r') break;
        if (c == ' ') continue;
        if (n >= destLen) break;
        dest[static_cast<std::size_t>(n++)] = upper(c);
    }
    return n;
}

void DIRGLO(int recording) {
    Trace trace{"DIRGLO"};
    // The list keeps its first 60 directives; later ones are reported and
    // not kept, so the earlier ones still apply to every unit.
    if (DIRS.GLOCNT >= DIRGLO_MAX) {
        MESOUT(MSG_W, 41, "DIRGLO", -1);
        return;
    }
    // The raw line is stored, not the normalised text, so LREC.LINE must still hold the directive
    // when this is called. Entries count from 1.
    const int k = ++DIRS.GLOCNT;
    DIRS.GLOARG[k] = recording;
    DIRS.GLOTXT[k] = LREC.LINE.substr(0, DIRGLO_TEXT);
    DIRS.GLOTXT[k].resize(DIRGLO_TEXT, ' ');
    DIRS.GLOSKP[k] = 0;
}

namespace {

// Sets a directive word at the levels of the scope: the active word always,
// the unit copy from routine scope, the global word with global scope.
void setLevels(LogicalWord active, int scope, bool value) {
    // A word without a row in the scope table has just its active copy to set, whatever the scope.
    const ScopedWord* l = scopedWord(active);
    OPT.*active = value;
    if (l == nullptr) return;
    if (scope >= SCOPE_ROUTINE && l->unit != nullptr) OPT.*l->unit = value;
    if (scope >= SCOPE_GLOBAL && l->global != nullptr) OPT.*l->global = value;
}

bool startsWith(std::string_view text, std::string_view key) { return text.substr(0, key.size()) == key; }

// Character k (from 1) of the normalised text; a blank beyond it.
char at(std::string_view text, int k) {
    return k >= 1 && k <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(k - 1)] : ' ';
}

// The normalised text from character k (from 1) as cells.
int textCells(std::string_view text, int k, Cell* cells, int capacity) {
    int n = 0;
    for (int i = k; i <= static_cast<int>(text.size()) && n < capacity; ++i) cells[n++] = cellOf(at(text, i));
    return n;
}

// In "RELATION(N.GT.100)" the dots are at offsets 10 and 13 and the parenthesis closes at 17,
// which gives "N", ".GT." and "100".
void relationDirective(std::string_view t, int scope, int recording) {
    const std::size_t dot1 = t.find('.');
    // Without a first dot, dot1 + 1 would wrap round to 0, so npos is passed on instead.
    const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : t.find('.', dot1 + 1);
    const std::size_t close = t.find(')');
    if (at(t, 9) != '(' || dot2 == std::string_view::npos || close == std::string_view::npos) {
        MESOUT(MSG_W, 77, "RELATION", -1);
        return;
    }
    std::string first(t.substr(9, dot1 > 9 ? dot1 - 9 : 0));
    std::string op(t.substr(dot1, dot2 - dot1 + 1));
    std::string second(close > dot2 ? t.substr(dot2 + 1, close - dot2 - 1) : std::string_view{});
    // Padding to five characters lets the operator match the table entries with their trailing
    // blank; a longer one is cut and matches none.
    op.resize(5, ' ');
    static constexpr std::string_view OPS[] = {".NE. ", ".EQ. ", ".GT. ", ".GE. ", ".LE. ", ".LT. "};
    if (std::find(std::begin(OPS), std::end(OPS), op) == std::end(OPS)) {
        MESOUT(MSG_W, 77, "RELATION", -1);
        return;
    }
    // Recorded only once the form and operator have been accepted. A replay passes a recording
    // that is not positive and so does not record itself again.
    if (scope == SCOPE_GLOBAL && recording > 0) DIRGLO(recording);
    // Must be set before ERELTB, which reads it to decide whether the entry is tied to a loop.
    OPT.RELLOOP = scope == SCOPE_LOOP;
    const int len1 = static_cast<int>(std::min<std::size_t>(first.size(), 32));
    const int len2 = static_cast<int>(std::min<std::size_t>(second.size(), 32));
    first.resize(32, ' ');
    second.resize(32, ' ');
    ERELTB(first, op, second, len1, len2);
}

// Works on the raw line instead of the normalised text, so case and inner blanks of the switches
// survive. The switches start after the first comma or colon, and the text must be loaded before
// RDSWCH reads it.
void switchDirective() {
    const int len = std::min<int>(LREC.LENGTH, static_cast<int>(LREC.LINE.size()));
    const std::string_view line(LREC.LINE.data(), static_cast<std::size_t>(len));
    const std::size_t sep = line.find_first_of(",:");
    if (sep == std::string_view::npos) {
        MESOUT(MSG_W, 77, "SWITCH", -1);
        return;
    }
    std::string_view rest = line.substr(sep + 1);
    const std::size_t last = rest.find_last_not_of(' ');
    rest = last == std::string_view::npos ? std::string_view{} : rest.substr(0, last + 1);
    loadSwitchText(rest);
    RDSWCH();
}

void cncallDirective(std::string_view t, int scope, bool value) {
    if (at(t, 7) != '(') {
        setLevels(&OptionWords::CNCALLDIR, scope, value);
        return;
    }
    // A list goes to ARIGNR at every scope; with global scope the names are also gathered in
    // CNCALLNAMES.
    ARIGNR(7, IGN_CNCALL, scope, t);
    if (scope != SCOPE_GLOBAL) return;
    const std::size_t close = t.find(')', 7);
    std::string_view names = t.substr(7, close == std::string_view::npos ? std::string_view::npos : close - 7);
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        if (!name.empty()) {
            int overflow = 0;
            UTACHL(name, OPT.CNCALLNAMES, 80, overflow);
            // An overflow is kept even if a later name reports none.
            if (overflow != 0) OPT.CNCALLOVF = overflow;
        }
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    OPT.CNCALLLIST = true;
}

// Returns false when a refused UNROLL argument ends the directive.
bool unrollDirective(std::string_view t, int scope, bool value) {
    if (value) {
        // Six characters are the bare keyword, which takes the unit's factor again.
        if (t.size() == 6) {
            OPT.UNROLLN = OPT.UNROLLN_U;
        } else {
            std::string text(t);
            text.resize(LINE_REC_LEN, ' ');
            // The true length goes along with the padded copy, because UNRLEX expects the closing
            // parenthesis at exactly that position. A refusal leaves the UNROLLDIR words
            // untouched.
            if (UNRLEX(text, 7, static_cast<int>(t.size()), scope) == -1) return false;
        }
    }
    if (scope == SCOPE_LOOP) OPT.UNROLLDIR_L = value;
    if (scope == SCOPE_ROUTINE) OPT.UNROLLDIR_U = value;
    if (scope == SCOPE_GLOBAL) OPT.UNROLLDIR_G = OPT.UNROLLDIR_U = OPT.UNROLLDIR_GS = value;
    OPT.UNROLLDIR = value;
    return true;
}

// The first directive of the table whose keyword begins the normalised
// text t; STRIP only as the whole text.
const DirectiveRow* matchDirective(std::string_view t) {
    // The first row wins, so where one keyword begins another, the longer one has to stand earlier
    // in the table.
    for (const DirectiveRow& d : directiveRows()) {
        if (d.action == DirectiveAction::StripAlone ? t == d.keyword : startsWith(t, d.keyword)) return &d;
    }
    return nullptr;
}

// Carries out the keyword of the normalised text t.
void applyDirective(std::string_view t, int scope, bool value, int recording) {
    // Positions used in the cases count from 1 in t, so an argument's "(" is expected right after
    // the keyword, at 7 for DEPCHK and 12 for PERMUTATION.
    const DirectiveRow* d = matchDirective(t);
    if (d == nullptr) {
        MESOUT(MSG_W, 58, " ", 0);
        return;
    }
    switch (d->action) {
    case DirectiveAction::Levels: setLevels(d->word, scope, value); break;
    case DirectiveAction::Depchk:
        // Without a list the word itself is set. A list acts only in the NO form and always for
        // the loop, whatever scope letter was given.
        if (at(t, 7) != '(')
            setLevels(d->word, scope, value);
        else if (!value)
            ARIGNR(7, IGN_NODEPCHK, SCOPE_LOOP, t);
        break;
    case DirectiveAction::Vector:
        setLevels(d->word, scope, value);
        // VECTORANY is only ever turned on here; a later NO form does not take it back.
        OPT.VECTORANY = OPT.VECTORANY || value;
        break;
    case DirectiveAction::AltCode:
        if (scope == SCOPE_GLOBAL && recording > 0) DIRGLO(recording);
        setLevels(d->word, scope, value);
        // ALTCODE has seven letters, so longer text carries an argument. The bare keyword sets the
        // word and leaves the threshold alone.
        if (value && t.size() > 7) {
            Cell cells[LINE_REC_LEN];
            const int n = textCells(t, 8, cells, LINE_REC_LEN);
            EALTCD(scope, value, cells, n);
        }
        break;
    case DirectiveAction::Accepted:
    case DirectiveAction::StripAlone: break;
    case DirectiveAction::Eject:
        // While messages are held the page break is attached to the directive's source line
        // instead of being made at once.
        if (!OPT.HOLDMESSAGES)
            NEWPAG();
        else
            ekoMarkLine(SRC.DIRLIN, EKO_EJECT);
        break;
    case DirectiveAction::Iterations:
        // The NO form clears the counts of all three levels regardless of scope.
        if (!value) {
            ITW.ITERCOUNT = ITW.ITERCOUNT_U = ITW.ITERCOUNT_G = 0;
            ITW.ITRCNT = 0;
        } else {
            ARGITR(11, ITR_ITERATIONS, scope, t);
        }
        break;
    case DirectiveAction::Count: ARGITR(6, ITR_COUNT, scope, t); break;
    case DirectiveAction::List:
        OPT.*d->word = value;
        // Turning the listing off also ends the holding of messages; turning it on does not start
        // it again.
        if (!value) OPT.HOLDMESSAGES = false;
        break;
    case DirectiveAction::Permutation:
        if (t.find(')') != std::string_view::npos && at(t, 12) == '(') {
            if (scope == SCOPE_GLOBAL && recording > 0) DIRGLO(recording);
            std::string text(t);
            text.resize(LINE_REC_LEN, ' ');
            ETPERM(13, text);
        } else {
            MESOUT(MSG_W, 77, "PERMUTATION", -1);
        }
        break;
    case DirectiveAction::Relation: relationDirective(t, scope, recording); break;
    case DirectiveAction::Select:
        // Both forms ignore the scope, and the positive one switches vectorisation on as well.
        if (!value) {
            OPT.NOSELECT = true;
        } else {
            OPT.VECTORANY = true;
            OPT.*d->word = true;
            OPT.VECTORDIR = true;
        }
        break;
    case DirectiveAction::Sparse:
        if (scope == SCOPE_LOOP)
            OPT.*d->word = value;
        else
            MESOUT(MSG_W, 181, "SPARSE", -1);
        break;
    case DirectiveAction::Switch: switchDirective(); break;
    case DirectiveAction::Elemental: {
        // One cell more than the text can fill, for the end mark EVFUNC relies on.
        Cell cells[LINE_REC_LEN + 1];
        int n = textCells(t, 8, cells, LINE_REC_LEN);
        cells[n++] = EOS_MARK;
        EVFUNC(3, cells, n);
        break;
    }
    case DirectiveAction::Skip:
        setLevels(d->word, scope, value);
        // The vector word always gets the opposite value, so the NO form of this directive turns
        // it on.
        setLevels(&OptionWords::VECTORDIR, scope, !value);
        OPT.VECTORANY = OPT.VECTORANY || !value;
        break;
    case DirectiveAction::CallList: cncallDirective(t, scope, value); break;
    case DirectiveAction::Unroll: unrollDirective(t, scope, value); break;
    }
}

// Reads the directive in the line record and carries it out.
void readDirective(int recording) {
    // The sentinel's comment character: column 1 in fixed form; in free
    // form the first non-blank column, so that scope and text are read
    // relative to the "!".
    int base = 1;
    if (OPT.FREEIN) {
        const int f = GETFNB(LREC.LINE, LINE_REC_LEN);
        if (f >= 1) base = f;
    }
    int scope;
    // "CZD$R NOUNROLL" has R in column 5, giving routine scope; NO then makes value false and
    // "UNROLL" is left as the text. A blank scope means loop.
    switch (col(base + 4)) {
    case 'L': case 'l': case ' ': scope = SCOPE_LOOP; break;
    case 'R': case 'r': scope = SCOPE_ROUTINE; break;
    case 'G': case 'g': case 'F': case 'f': scope = SCOPE_GLOBAL; break;
    default:
        MESOUT(MSG_W, 58, " ", 0);
        return;
    }
    const int len = std::min<int>(LREC.LENGTH, static_cast<int>(LREC.LINE.size()));
    int k = base + 5;
    if (col(k) == '0') k += 1;
    while (k <= len && (col(k) == ' ' || col(k) == '\t')) ++k;
    bool value = true;
    // NO is looked for before blanks are removed, so its letters must be adjacent, while "NO
    // UNROLL" and "NOUNROLL" read alike.
    if (k + 1 <= len && sameLetter(col(k), 'N') && sameLetter(col(k + 1), 'O')) {
        value = false;
        k += 2;
    }
    std::string text;
    const int n = k <= len ? RMBLNK(std::string_view(LREC.LINE).substr(static_cast<std::size_t>(k - 1)), len - k + 1,
                                    text, LINE_REC_LEN)
                           : 0;
    // A sentinel with nothing after it is passed over without a message.
    if (n == 0) return;
    applyDirective(std::string_view(text).substr(0, static_cast<std::size_t>(n)), scope, value, recording);
}

}  // namespace

// DIRBIT runs in every case, also under CHECKONLY and after a refused directive.
void DIRECT(int recording) {
    Trace trace{"DIRECT", TraceClass::Major};
    if (!OPT.CHECKONLY) readDirective(recording);
    DIRBIT();
}

void directiveLine(std::string_view line, int recording) {
    const std::string savedLine = LREC.LINE;
    const int savedLen = LREC.LENGTH;
    const int savedDirLine = SRC.DIRLIN;
    // There is a single static copy, so this function must not be entered again while DIRECT is
    // running.
    static TokenTable savedTokens;
    savedTokens = TKT;
    LREC.LINE.assign(LINE_REC_LEN, ' ');
    LREC.LINE.replace(0, std::min<std::size_t>(line.size(), LINE_REC_LEN), line.substr(0, LINE_REC_LEN));
    LREC.LENGTH = std::max(GETNBL(LREC.LINE, LINE_REC_LEN), 1);
    // A replayed directive runs with line number 0 in place of the caller's.
    SRC.DIRLIN = 0;
    DIRECT(recording);
    LREC.LINE = savedLine;
    LREC.LENGTH = savedLen;
    SRC.DIRLIN = savedDirLine;
    TKT = savedTokens;
}

namespace {

std::string upToBlank(std::string_view s) { return std::string(s.substr(0, s.find(' '))); }

}  // namespace

// Applies the groups of entries whose routine name begins with ".". The "CZD$R " prefix gives
// routine scope, and as it starts in column 1 it reads the same in fixed and free form.
void CHKDIR() {
    Trace trace{"CHKDIR"};
    for (int r = 1; r < CMD.RTNCNT && r <= DIRRTN_MAX; ++r) {
        if (!CMD.DIRRTN[r].starts_with('.')) continue;
        const int g = CMD.RTNGRP[r];
        if (g < 1 || g > DIRGRP_MAX) continue;
        directiveLine("CZD$R " + CMD.DIRGRP[g], 1);
    }
}

void applyRoutineDirectives(std::string_view routine) {
    // Names are compared up to their first blank and with case significant; every matching entry
    // is applied, in table order.
    const std::string name = upToBlank(routine);
    for (int r = 1; r < CMD.RTNCNT && r <= DIRRTN_MAX; ++r) {
        if (upToBlank(CMD.DIRRTN[r]) != name) continue;
        const int g = CMD.RTNGRP[r];
        if (g < 1 || g > DIRGRP_MAX) continue;
        directiveLine("CZD$R " + CMD.DIRGRP[g], 1);
    }
}

void applyGlobalDirectives() {
    // Negating the stored recording keeps the replay from being recorded again, which would
    // lengthen the list during this loop. A nonzero GLOSKP leaves an entry out.
    for (int k = 1; k <= DIRS.GLOCNT; ++k)
        if (DIRS.GLOSKP[k] == 0) directiveLine(DIRS.GLOTXT[k], -DIRS.GLOARG[k]);
}

void INCDIR() {
    Trace trace{"INCDIR"};
    // Both span flags set together give up the unit with message 286. They are cleared either way,
    // and a pending declaration mark yields one XDECLR, so the next call starts afresh.
    if (INCSPAN.SPANIMP && INCSPAN.SPANEXE) {
        RUN.GIVEUP = true;
        MESOUT(MSG_T, 286, " ", 0);
    }
    INCSPAN.SPANIMP = INCSPAN.SPANEXE = false;
    if (INCSPAN.DECLMRK) {
        XILADD(XDECLR, 0, 0, 0);
        INCSPAN.DECLMRK = false;
    }
}

}  // namespace zolt
