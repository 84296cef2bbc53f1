// Conversion of a statement's lexer tokens (TKT, source order) into a
// reverse Polish token string in the work string (RPNBUF): RPNGEN, with
// the entry points built around it (RPNGN1, UTJOIN; CHTOEX in chtoex.h).
//
// The statement processors set the mode word and the statement-mode words
// of RPW before a call and clear the statement-mode words after it; they
// read the statement-error flag (RUN.GIVEUP), the unhandled-construct flag
// and the array-syntax flag afterwards.
#pragma once

#include <cstdint>

namespace zolt {

// Capacities of the conversion.
inline constexpr int RPN_OPSTACK = 455;    // operator stack
inline constexpr int RPN_PARENS = 200;     // parenthesis levels
inline constexpr int RPN_LISTS = 24;       // argument-list levels
inline constexpr int RPN_ITEMS = 75;       // items of one list
inline constexpr int RPN_IMPDO = 11;       // implied-DO records

// Parenthesis kinds besides the symbol kind codes.
inline constexpr int PK_PLAIN = 0;
inline constexpr int PK_SUBSCRIPT = 2;
inline constexpr int PK_CALL = 3;
inline constexpr int PK_SFCALL = 4;
inline constexpr int PK_LIST = 10;
inline constexpr int PK_SUBSTRING = 198;

// Words that the statement processors set around their conversions, and the
// flags that a conversion leaves for its caller.
struct ConversionWords {
    int RPMODE = 1;        // 0 statement mode (left side of an assignment), else expression mode
    bool LISTMD = false;   // list mode: CALL, ALLOCATE, DEALLOCATE, NULLIFY, I/O control lists
    bool DOCTMD = false;   // DO-control mode: a DO statement's control list
    bool DATAMD = false;   // DATA mode: DATA statements and initial values
    bool IOLMD = false;    // I/O-list mode: READ, WRITE, PRINT and NULLIFY lists, control lists
    bool CASEMD = false;   // CASE mode: CASE value ranges
    bool CALLST = false;   // statement-kind word: a CALL statement's argument list
    bool NOXPND = false;   // no-expansion word: statement-function references stay calls
    bool WHOLEOK = false;  // whole-array expansion allowed for the statement
    bool WHOLEPAR = false; // whole-array expansion allowed inside parenthesised parts
    bool WHOLEOPT = true;  // the whole-array expansion option
    bool IOSTMT = false;   // an I/O statement is converted

    // Left by the conversion. UNHAND and UFREF belong to the statement: the
    // statement processors clear them before each statement.
    bool UNHAND = false;   // unhandled construct: the statement is not translated
    bool ARRSX = false;    // array syntax in the string just converted (cleared by each call)
    bool UFREF = false;    // a user function was referenced
};

extern ConversionWords RPW;

// Clears every word (tests and the start of a run).
void resetConversionWords();

// The conversion's own state, shared by the routines it calls.
struct ConversionState {
    int ENDW = 0;    // end word beside RT while a reference is rebuilt
    int PLEVEL = 0;  // parenthesis level
    int PKIND[RPN_PARENS + 2] = {};   // kind of each level
    int PCOMMA[RPN_PARENS + 2] = {};  // commas met at each level
    int PSYM[RPN_PARENS + 2] = {};    // name before "(" of each level, 0 none
    int PSTART[RPN_PARENS + 2] = {};  // work-string length when the level opened

    int OPTOP = 0;                    // operator stack
    std::int32_t OPTOK[RPN_OPSTACK + 2] = {};
    std::int32_t OPPNT[RPN_OPSTACK + 2] = {};

    int LLEVEL = 0;                   // argument-list stack
    int LCOUNT[RPN_LISTS + 2] = {};
    int LSTART[RPN_LISTS + 2] = {};   // work-string position where the list starts
    int LITEM[RPN_LISTS + 2][RPN_ITEMS + 2] = {};  // start of every item
    int LKEY[RPN_LISTS + 2] = {};     // a keyword argument appeared (1)
    int LPAREN[RPN_LISTS + 2] = {};   // the parenthesis level the list belongs to
    bool LCONS[RPN_LISTS + 2] = {};   // the list is an array constructor

    int IDTOP = 0;                    // implied-DO stack
    int IDLEVEL[RPN_IMPDO + 2] = {};
    int IDCOUNT[RPN_IMPDO + 2] = {};

    bool STRUCT = false;   // a structure name or component selector appeared
    bool CHARCTX = false;  // the next "(" opens a substring
    bool WHOLEDN = false;  // a whole-array expansion was done: next omitted bound -2
    bool KEYSEEN = false;  // RP8XKY accepted the keyword just met

    // The highest level each stack reached since the last clear: a clear
    // between conversions reaches no further.
    int PHIGH = 0, LHIGH = 0, OPHIGH = 0, IDHIGH = 0;
    int IHIGH = 0;  // the highest item of any list
};

extern ConversionState RPS;

// Load state: no levels open, the stacks empty.
void resetConversionState();
// The state made fresh again, cleared only up to the levels the stacks
// reached.
void clearConversionState();

// Converts TKN/TKP(START .. START+N-1) into the work string. N grows when
// tokens were inserted into the token table in statement mode. NEXT is 0,
// or the position just after the "=" or "=>" at which statement mode
// stopped. Failure is shown by messages and the statement-error flag.
void RPNGEN(int START, int& N, int& NEXT);

// RPNGEN with the token table restored for the caller afterwards (from the
// copy in positions 1251 on, or by lexing the statement again with MODE).
void RPNGN1(int START, int N, int& NEXT, int MODE);

// The expression id of A/AP[1..M-1], B/BP[1..NB], A/AP[M+SKIP..K]; 0 when
// it could not be stored.
int UTJOIN(const std::int32_t* A, const std::int32_t* AP, int K, int M, const std::int32_t* B,
           const std::int32_t* BP, int NB, int SKIP);

}  // namespace zolt
