// The executable part of a unit: SCNXEXEC opens it, PARSE classifies each
// statement by its keyword and its zero-level "=" and "," and hands it to
// its processor, keeping the IF construct stack and the count of rejected
// DO statements. The statement buffer helpers shared by the processors are
// here too.
#pragma once

#include <string_view>

#include "core/cells.h"
#include "core/stmtbuf.h"

namespace zolt {

inline constexpr int IFSTAK_MAX = 600;

// Open block IFs: the construct name's symbol, 0 for an unnamed one.
struct IfStack {
    int depth = 0;
    int name[IFSTAK_MAX + 1] = {};
};

extern IfStack IFSTAK;

struct ParseWords {
    // Per unit.
    int UNENTDO = 0;        // open DO statements rejected by DOPSR
    bool SELCASE = false;   // an unnamed SELECT CASE is open
    bool INNERCON = false;  // an inner CONTAINS part is open
    bool INNERREQ = false;  // an inner CONTAINS part was asked for
    int CONTSE = 0;         // the unit's XCONTS entry
    int ASSIGNS = 0;        // ASSIGN statements entered (XASSNL)
    // Per statement.
    int KWOFF = 0;          // cells before the keyword (after a logical IF's condition)
    int START = 1;          // first cell of the statement proper
    int XILENT = 0;         // XIL count when PARSE began
    bool LIFCLOSE = false;  // a logical IF is open: XENDIF follows the nested statement
    bool WHERESTMT = false; // a WHERE statement: XENDWH follows the assignment
    bool COMATT = false;    // the pending comments went to an entry
};

extern ParseWords PST;

// Start of a unit: the IF stack, the rejected-DO count and the flags
// cleared.
void resetParseWords();

// Opens the unit's executable part (XNDDCL when missing, XEXEC).
void SCNXEXEC();

// Parses the statement in the statement buffer into the XIL.
void PARSE();

// A statement whose construct name ends at cell p (":" at p+1): 0 when it
// was taken, -1 when refused with message 436.
int F90PARSE(int p);

// Attaches the pending comments to the statement's newest entry.
void PRCOM();

// The statement copied as text (XTEXT); flag 1 suppresses the message.
void PRUNID(int flag);

// Statement buffer access for the processors.
inline Cell stmtCell(int p) { return p >= 1 && p <= STMT.NT ? STMT.TXT[p] : EOS_MARK; }
// True when position p holds the end mark (or lies outside the text).
inline bool stmtEndsAt(int p) { return stmtCell(p) == EOS_MARK; }
// True when position p holds the character c.
inline bool cellIs(int p, char c) { return stmtCell(p) == cellOf(c); }
// True when position p holds a digit.
inline bool cellIsDigit(int p) {
    const Cell c = stmtCell(p);
    return c != EOS_MARK && charOf(c) >= '0' && charOf(c) <= '9' && c == cellOf(charOf(c));
}
// True when position p holds a letter.
inline bool cellIsLetter(int p) {
    const Cell c = stmtCell(p);
    const char ch = charOf(c);
    return c == cellOf(ch) && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
}
// The cells from p spell the word.
bool cellsSpell(int p, std::string_view word);
// The keyword text begins with the word.
inline bool keywordIs(std::string_view word) {
    // Most words of a keyword chain differ at the first letter.
    if (word.size() > 20) return false;
    // Compared in place: most words differ within their first letters,
    // sooner than a library compare is set up.
    for (std::size_t k = 0; k < word.size(); ++k)
        if (STMT.keyword[k] != word[k]) return false;
    return true;
}

// Adds 1 to the problem count of every open loop not in a special state.
void countAgainstOpenLoops();

}  // namespace zolt
