/*
 * Turns the text of an attribute list into the flags of SATTR and spreads the bounds of a
 * DIMENSION or ARRAY attribute over the entities it applies to. ATTRBT walks the list one entry at
 * a time: it finds the keyword, tests it against the conflict table and the flags already set,
 * sets the entry's own flag, then scans to the next comma or to the "::". Flags build up in SATTR,
 * so clearStatementAttributes has to run between statements. For bounds ATTRBT calls DIMPRO, which
 * edits the statement text after the "::", so STMT.NT can grow while the list is still being read.
 */
#include "parser/attrspec.h"

#include <array>
#include <string>
#include <string_view>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/stmtbuf.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "core/unitflags.h"

namespace zolt {

StatementAttributes SATTR;

// Only SATTR is reset. PRS.PRIVCOMP and PRS.SEQSTMT, which ATTRBT also sets, keep their values, so
// a PRIVATE or SEQUENCE repeated in a later statement is still noticed.
void clearStatementAttributes() { SATTR = StatementAttributes{}; }

namespace {

// The values index KEYWORD, so both lists must stay in the same order. A_COUNT sizes that array
// and A_NONE lies outside it.
enum Attr : int {
    A_NONE = -1,
    A_ALLOCATABLE,
    A_DIMENSION,
    A_EXTERNAL,
    A_INTENT,
    A_INTRINSIC,
    A_OPTIONAL,
    A_PARAMETER,
    A_POINTER,
    A_PRIVATE,
    A_PUBLIC,
    A_SEQUENCE,
    A_SAVE,
    A_TARGET,
    A_ARRAY,
    A_DATA,
    A_COUNT
};

// Keywords in the order they are tried.
constexpr std::array<std::string_view, A_COUNT> KEYWORD = {
    "ALLOCATABLE", "DIMENSION", "EXTERNAL", "INTENT", "INTRINSIC", "OPTIONAL", "PARAMETER", "POINTER",
    "PRIVATE",     "PUBLIC",    "SEQUENCE", "SAVE",   "TARGET",    "ARRAY",    "DATA"};

// Conflicting attributes already present, in the order checked, with the
// insert of each pair.
struct Conflict {
    Attr present;
    std::string_view insert;
};

// The pairs tested when the attribute in read is met. A pair is looked up only in the row of the
// attribute that comes later in the text, so a conflict to be found in either order needs an entry
// in two rows. Nine pairs is the limit, and the INTRINSIC row uses them all.
struct ConflictRow {
    Attr read;
    std::array<Conflict, 9> pairs;
};

constexpr ConflictRow CONFLICTS[] = {
    {A_ALLOCATABLE,
     {{{A_EXTERNAL, "EXTERNAL/ALLOCATABLE"},
       {A_INTENT, "INTENT/ALLOCATABLE"},
       {A_INTRINSIC, "INTRINSIC/ALLOCATABLE"},
       {A_OPTIONAL, "OPTIONAL/ALLOCATABLE"},
       {A_PARAMETER, "PARAMETER/ALLOCATABLE"},
       {A_POINTER, "POINTER/ALLOCATABLE"}}}},
    {A_DIMENSION, {{{A_EXTERNAL, "EXTERNAL/DIMENSION"}, {A_INTRINSIC, "INTRINSIC/DIMENSION"}}}},
    {A_EXTERNAL,
     {{{A_ALLOCATABLE, "ALLOCATABLE/EXTERNAL"},
       {A_DIMENSION, "DIMENSION/EXTERNAL"},
       {A_INTENT, "INTENT/EXTERNAL"},
       {A_INTRINSIC, "INTRINSIC/EXTERNAL"},
       {A_PARAMETER, "PARAMETER/EXTERNAL"},
       {A_POINTER, "POINTER/EXTERNAL"},
       {A_SAVE, "SAVE/EXTERNAL"},
       {A_TARGET, "TARGET/EXTERNAL"}}}},
    {A_INTENT,
     {{{A_POINTER, "POINTER/INTENT"},
       {A_ALLOCATABLE, "ALLOCATABLE/INTENT"},
       {A_EXTERNAL, "EXTERNAL/INTENT"},
       {A_INTRINSIC, "INTRINSIC/INTENT"},
       {A_PARAMETER, "PARAMETER/INTENT"},
       {A_PRIVATE, "PRIVATE/INTENT"},
       {A_PUBLIC, "PUBLIC/INTENT"},
       {A_SAVE, "SAVE/INTENT"}}}},
    {A_INTRINSIC,
     {{{A_ALLOCATABLE, "ALLOCATABLE/INTRINSIC"},
       {A_DIMENSION, "DIMENSION/INTRINSIC"},
       {A_EXTERNAL, "EXTERNAL/INTRINSIC"},
       {A_INTENT, "INTENT/INTRINSIC"},
       {A_OPTIONAL, "OPTIONAL/INTRINSIC"},
       {A_PARAMETER, "PARAMETER/INTRINSIC"},
       {A_POINTER, "POINTER/INTRINSIC"},
       {A_SAVE, "SAVE/INTRINSIC"},
       {A_TARGET, "TARGET/INTRINSIC"}}}},
    {A_OPTIONAL,
     {{{A_ALLOCATABLE, "ALLOCATABLE/OPTIONAL"},
       {A_INTRINSIC, "INTRINSIC/OPTIONAL"},
       {A_PARAMETER, "PARAMETER/OPTIONAL"},
       {A_PRIVATE, "PRIVATE/OPTIONAL"},
       {A_PUBLIC, "PUBLIC/OPTIONAL"},
       {A_SAVE, "SAVE/OPTIONAL"}}}},
    {A_PARAMETER,
     {{{A_ALLOCATABLE, "ALLOCATABLE/PARAMETER"},
       {A_EXTERNAL, "EXTERNAL/PARAMETER"},
       {A_INTENT, "INTENT/PARAMETER"},
       {A_INTRINSIC, "INTRINSIC/PARAMETER"},
       {A_OPTIONAL, "OPTIONAL/PARAMETER"},
       {A_POINTER, "POINTER/PARAMETER"},
       {A_TARGET, "TARGET/PARAMETER"}}}},
    {A_POINTER, {{{A_PARAMETER, "PARAMETER/POITNER"}, {A_ALLOCATABLE, "ALLOCATABLE/POINTER"}}}},
    {A_PRIVATE, {{{A_INTENT, "INTENT/PRIVATE"}, {A_OPTIONAL, "OPTIONAL/PRIVATE"}, {A_PUBLIC, "PUBLIC/PRIVATE"}}}},
    {A_PUBLIC, {{{A_INTENT, "INTENT/PUBLIC"}, {A_OPTIONAL, "OPTIONAL/PUBLIC"}, {A_PRIVATE, "PRIVATE/PUBLIC"}}}},
    {A_SAVE,
     {{{A_EXTERNAL, "EXTERNAL/SAVE"},
       {A_INTENT, "INTENT/SAVE"},
       {A_INTRINSIC, "INTRINSIC/SAVE"},
       {A_OPTIONAL, "OPTIONAL/SAVE"}}}},
    {A_TARGET, {{{A_PARAMETER, "PARAMETER/TARGET"}}}},
};

// Whether an attribute is present in the statement (DIMENSION: met in
// this call).
bool present(Attr a, bool dimensionSeen) {
    switch (a) {
        case A_ALLOCATABLE: return SATTR.ALLOCATABLE;
        // SATTR has no word for DIMENSION, so the caller passes in what it has met so far.
        case A_DIMENSION: return dimensionSeen;
        case A_EXTERNAL: return SATTR.EXTERNAL;
        case A_INTENT: return SATTR.INTENT >= INTENT_IN && SATTR.INTENT <= INTENT_INOUT;
        case A_INTRINSIC: return SATTR.INTRINSIC;
        case A_OPTIONAL: return SATTR.OPTIONAL;
        case A_PARAMETER: return SATTR.PARAMETER;
        case A_POINTER: return SATTR.POINTER;
        case A_PRIVATE: return SATTR.PRIVATE;
        case A_PUBLIC: return SATTR.PUBLIC;
        case A_SEQUENCE: return SATTR.SEQUENCE;
        case A_SAVE: return SATTR.SAVE;
        case A_TARGET: return SATTR.TARGET;
        default: return false;
    }
}

// The first conflicting pair of the row of a, or an empty insert.
std::string_view conflict(Attr a, bool dimensionSeen) {
    for (const ConflictRow& row : CONFLICTS) {
        if (row.read != a) continue;
        // Short rows are padded with zeroed pairs, and zero is A_ALLOCATABLE; the empty insert is
        // what marks such a slot as unused.
        for (const Conflict& c : row.pairs)
            if (!c.insert.empty() && present(c.present, dimensionSeen)) return c.insert;
    }
    // SEQUENCE, ARRAY and DATA have no row, so they end here and conflict with nothing.
    return {};
}

// Finds the keyword that the text at k begins with, or A_NONE. The first letter is compared
// beforehand so that stmtMatch runs only for words that can still fit.
Attr keywordAt(int k) {
    const char first = upperAscii(stmtChar(k));
    for (int a = 0; a < A_COUNT; ++a) {
        const std::string_view word = KEYWORD[static_cast<std::size_t>(a)];
        if (word[0] == first && stmtMatch(k, word)) return static_cast<Attr>(a);
    }
    return A_NONE;
}

// CURUNIT is checked against the symbol table's range before it indexes SYM.Kd; a value outside
// the range counts as not being in a module.
bool inModule() { return PSCOPE.CURUNIT >= 1 && PSCOPE.CURUNIT <= SYM_LAST && SYM.Kd[PSCOPE.CURUNIT] == KMODULE; }

bool definitionOpen() { return PRS.DTNEST > 0; }

// INTENT(IN), (OUT) or (INOUT) at k: the word's value and the position
// after the ")"; 0 and k for anything else.
int intentAt(int& k) {
    // Each text includes its closing parenthesis, so "(IN)" cannot match the start of "(INOUT)"
    // and the order of the forms does not matter.
    static constexpr std::pair<std::string_view, int> FORMS[] = {
        {"(INOUT)", INTENT_INOUT}, {"(IN)", INTENT_IN}, {"(OUT)", INTENT_OUT}};
    for (const auto& [text, value] : FORMS) {
        if (stmtMatch(k, text)) {
            k += static_cast<int>(text.size());
            return value;
        }
    }
    return 0;
}

}  // namespace

void ATTRBT(int& position) {
    Trace trace{"ATTRBT"};
    const int given = position;
    int k = position;
    if (stmtChar(k) == ')') ++k;
    // An "=" without a "::" means an assignment to a variable named like a keyword, as in SAVE =
    // 3. INTEGER, PARAMETER :: N = 3 has the "::" and is read as a list.
    if (STMT.zeroEquals && stmtDoubleColon(1) == 0) {
        position = 0;
        return;
    }
    const bool single = given == 1;
    bool dimensionSeen = false;
    Attr last = A_NONE;
    for (;;) {
        const Attr a = keywordAt(k);
        last = a;
        if (a != A_NONE) {
            const std::string_view kw = KEYWORD[static_cast<std::size_t>(a)];
            if (const std::string_view pair = conflict(a, dimensionSeen); !pair.empty()) {
                MESOUT(MSG_S, 520, pair, -1);
                // Only the position goes back. Attributes read before the conflict stay set in
                // SATTR.
                position = given;
                return;
            }
            if (a == A_ALLOCATABLE && PUF.BLKDATA) MESOUT(MSG_S, 736, " ", 0);
            // The EXTERNAL statement itself is reported by its processor.
            if (a == A_EXTERNAL && PUF.BLKDATA && !single) MESOUT(MSG_S, 734, " ", 0);
            bool repeated = a != A_ARRAY && a != A_DATA && present(a, dimensionSeen);
            if (a == A_PRIVATE && PRS.PRIVCOMP) repeated = true;
            if (a == A_SEQUENCE && PRS.SEQSTMT) repeated = true;
            if (repeated) {
                MESOUT(MSG_S, 515, kw, -1);
                // Other repeats are reported and then read as usual: INTENT(IN),INTENT(OUT) gives
                // message 515 and leaves the later value, 2, in SATTR.INTENT.
                if (a == A_PRIVATE || a == A_SEQUENCE) {
                    position = given;
                    return;
                }
            }
            // k moves past the word first, because intentAt and DIMPRO look for the "(" at k.
            k += static_cast<int>(kw.size());
            switch (a) {
                case A_ALLOCATABLE: SATTR.ALLOCATABLE = true; break;
                case A_EXTERNAL: SATTR.EXTERNAL = true; break;
                case A_INTRINSIC: SATTR.INTRINSIC = true; break;
                case A_OPTIONAL: SATTR.OPTIONAL = true; break;
                case A_PARAMETER: SATTR.PARAMETER = true; break;
                case A_POINTER: SATTR.POINTER = true; break;
                case A_SAVE: SATTR.SAVE = true; break;
                case A_TARGET: SATTR.TARGET = true; break;
                case A_PUBLIC: SATTR.PUBLIC = true; break;
                case A_PRIVATE:
                    SATTR.PRIVATE = true;
                    // Only a PRIVATE met while PRS.DTNEST is positive is remembered beyond its
                    // statement.
                    if (definitionOpen()) PRS.PRIVCOMP = true;
                    break;
                case A_SEQUENCE:
                    SATTR.SEQUENCE = true;
                    PRS.SEQSTMT = true;
                    break;
                case A_INTENT:
                    if (const int v = intentAt(k); v != 0) SATTR.INTENT = v;
                    break;
                case A_DIMENSION:
                    dimensionSeen = true;
                    // DIMPRO gets k by value and inserts text only after the "::", so k stays
                    // valid here. The scan below then steps over the bracketed bounds.
                    DIMPRO(k);
                    break;
                case A_ARRAY: DIMPRO(k); break;
                default: break;
            }
            // PUBLIC and PRIVATE are accepted without a message only in a module, before its
            // CONTAINS part. The flag stays set either way.
            if ((a == A_PRIVATE || a == A_PUBLIC) && (PSCOPE.CONTAINSPART || !inModule()))
                MESOUT(MSG_S, 469, " ", 0);
        }
        if (single) {
            // For SAVE::X the word ends at 4 and k is 5, the first colon, so 6 is returned.
            // Without the colons the position is the first character after the word.
            if (a != A_NONE && stmtChar(k) == ':' && stmtChar(k + 1) == ':') ++k;
            position = k;
            return;
        }
        // On to the next attribute or the "::".
        int depth = 0;
        bool next = false;
        // Only a comma outside brackets ends an entry: in DIMENSION(2,3),SAVE::A the comma between
        // 2 and 3 is at depth 1 and is passed over.
        while (k < STMT.NT) {
            const char c = stmtChar(k);
            if (c == '(' || c == '[') ++depth;
            if ((c == ')' || c == ']') && depth > 0) --depth;
            if (depth == 0 && c == ',') {
                next = true;
                break;
            }
            if (depth == 0 && c == ':' && stmtChar(k + 1) == ':') break;
            ++k;
        }
        if (!next) break;
        // An entry with no known keyword is reported and skipped, so the attributes after it are
        // still read.
        if (last == A_NONE) MESOUT(MSG_S, 524, " ", 0);
        ++k;
    }
    if (last == A_NONE) MESOUT(MSG_S, 524, " ", 0);
    // When the scan stopped at a "::", k is on its first colon and k + 1 is the second.
    position = k < STMT.NT ? k + 1 : STMT.NT;
}

// Makes one pass over the entity list and inserts the bounds where an entity ends without its own.
// DIMENSION(3)::A,B(5),C becomes DIMENSION(3)::A(3),B(5),C(3).
void DIMPRO(int position) {
    Trace trace{"DIMPRO"};
    const int close = stmtCloseParen(position);
    if (close == 0) {
        MESOUT(MSG_S, 10, " ", 0);
        return;
    }
    const int colons = stmtDoubleColon(close + 1);
    if (colons == 0) return;
    const int length = close - position + 1;
    // Inserts the declarator before k; false when it does not fit.
    auto insertAt = [&](int k) {
        // Success is judged by the growth of STMT.NT. The source text lies before the insertion
        // point, so an insertion does not move it.
        const int before = STMT.NT;
        CPYTXT(position, close, k);
        return STMT.NT > before;
    };
    int k = colons + 2;
    // True once the current entity needs no copy, because it has a declarator or has already been
    // given one; a comma resets it for the next entity.
    bool own = false;
    bool slashValue = false;
    int square = 0;
    while (k < STMT.NT) {
        const char c = stmtChar(k);
        // Between slashes lies an initial value, whose commas and brackets must not be taken for
        // the end of an entity.
        if (slashValue) {
            if (c == '/') {
                slashValue = false;
                own = true;  // the value closes the entity
            }
            ++k;
            continue;
        }
        if (c == '(' && square == 0) {
            const char before = stmtChar(k - 1);
            // A "(" straight after a name character opens a declarator. After "*", as in C*(5), it
            // is a length and leaves own unchanged.
            if (!own && (isLetterChar(before) || isDigitChar(before) || before == '_' || before == '$')) own = true;
            const int end = stmtCloseParen(k);
            // An unmatched "(" ends the scan, since no entity border after it can be trusted.
            k = end == 0 ? STMT.NT : end + 1;
            continue;
        }
        if (c == '[') ++square;
        if (c == ']' && square > 0) --square;
        if (square == 0 && (c == ',' || c == '=' || c == '/')) {
            // The copy goes in front of the delimiter, and k moves on by the same length so that
            // it still points at that delimiter.
            if (!own && insertAt(k)) k += length;
            if (c == '=') {
                // The initial value, to the next "," outside brackets.
                int depth = 0;
                ++k;
                while (k < STMT.NT) {
                    const char v = stmtChar(k);
                    if (v == '(' || v == '[') ++depth;
                    if ((v == ')' || v == ']') && depth > 0) --depth;
                    // Commas inside the value, as in B=(/1,2/),C, are at depth 1 and do not end
                    // it.
                    if (depth == 0 && v == ',') break;
                    ++k;
                }
                own = false;
                if (k < STMT.NT) ++k;
                continue;
            }
            if (c == '/') {
                slashValue = true;
                // Any copy went in before the opening slash, so the comma after the value must not
                // add a second one.
                own = true;
                ++k;
                continue;
            }
            own = false;
        }
        ++k;
    }
    // A last entity with no delimiter after it, like C in A,B(5),C, gets its copy at the end of
    // the text.
    if (!own) insertAt(STMT.NT);
}

}  // namespace zolt
