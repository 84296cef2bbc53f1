// The declaration text buffer DCLBUF: a whole declaration (columns 1-6,
// keyword and entity list) assembled a character at a time and written as
// one initial line and as many continuation lines as it needs. Also the
// texts of a declared entity's bounds and character length that every
// declaration writer shares.
#pragma once

#include <string>

namespace zolt {

inline constexpr int DCLBUF_CAP = 2200;

struct DeclBuf {
    int DCLCNT = 1;           // next free cell while appending; cells to write before DCRLIN
    int DCLCAP = DCLBUF_CAP;  // capacity
    char DCLTXT[DCLBUF_CAP + 1];  // cells 1..DCLCAP
    bool REGEN = false;       // regeneration mode: lines break at depth-0 commas
    DeclBuf();
};

extern DeclBuf DCLBUF;

// Load state: the buffer empty, not regenerating.
void resetDeclBuf();

// Cells from..from+text.size()-1 set to text; DCLCNT moves past them when
// it stood at from.
void dclPut(int from, const std::string& text);

// Appends symbol s's entity text and ", ". m = 1: no bounds; m = 2: no
// character length; m = 0: both.
void DCRENT(int s, int m);

// Writes cells 1..DCLCNT as declaration lines (DCLCNT is kept).
void DCRLIN();

// The dimension-table entry that holds array s's declarator (its own or
// the shared one); 0 when it has none.
int declarator(int s);

// The text of a bound word: a constant-table position (> 0) or the negated
// position of a stored expression (< 0).
std::string boundWordText(int word);

// "(" bounds ")" of an array symbol: a lower bound of 1 left out, deferred
// bounds as ":" each. parenNegative: a negative constant lower or upper
// bound is enclosed in parentheses. Empty for a symbol without bounds.
std::string boundsText(int s, bool deferred, bool parenNegative);
// boundsText with the last upper bound "*" (assumed size).
std::string assumedSizeBoundsText(int s);
// What carries the value of a function whose value is an array: its RESULT
// variable, or the function's own name; 0 otherwise.
int arrayValue(int function);
// boundsText of a function's array result, whose bounds stand apart from
// an array's own: as written, or with named constants replaced by their
// values where the unit's own constants are not at hand.
std::string resultBoundsText(int s, bool asWritten);

// The character length text of a CHARACTER or NCHARACTER symbol: "" for no
// length or a length of 1, "*8", "*(N+1)", "*(*)".
std::string charLengthText(int s);

// The length text of a length word (constant position or negated stored
// expression), as charLengthText.
std::string lengthWordText(int word);

}  // namespace zolt
