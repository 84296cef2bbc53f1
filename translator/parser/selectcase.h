// SELECT CASE constructs: the Case Table of the unit's constructs, the
// case stack of the open ones, and the CASE-VALUE-RANGE TABLE holding the
// value ranges of every CASE statement. PRCASE parses the four statements
// of a construct, PRCASEVL a case-value-range list, PRCASEOL the overlap
// test of one range; CASECNS types the values against their selectors
// after parsing.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int CASETB_MAX = 499;   // constructs of one unit
inline constexpr int CASESTK_MAX = 499;  // open constructs
inline constexpr int CVRTB_MAX = 10000;  // words of the range table

// Record fields of the range table, relative to the record's index.
inline constexpr int CVR_SEL_ID = 0, CVR_PREV = 1, CVR_NEXT = 2, CVR_TYPE = 3, CVR_XIL_ID = 4, CVR_CVRCNT = 5;
inline constexpr int CVR_RANGES = 6;
inline constexpr int CVR_OMIT_LOW = -1, CVR_OMIT_HIGH = -2;

struct CaseTable {
    int count = 0;
    std::int32_t XSLCT[CASETB_MAX + 1] = {};   // the construct's XSLCT entry
    std::int32_t NCASE[CASETB_MAX + 1] = {};   // CASE statements and the first CASE DEFAULT
    std::int32_t SPARE[CASETB_MAX + 1] = {};
    std::int32_t NDFLT[CASETB_MAX + 1] = {};   // CASE DEFAULT statements
    std::int32_t TYPE[CASETB_MAX + 1] = {};    // the selector's type (CASECNS)
};

struct CaseStack {
    int depth = 0;
    std::int32_t number[CASESTK_MAX + 1] = {};  // Case Table number
    std::int32_t name[CASESTK_MAX + 1] = {};    // construct name's symbol, 0 none
    bool noCase[CASESTK_MAX + 1] = {};          // no CASE statement yet
};

struct CaseValueRanges {
    std::int32_t W[CVRTB_MAX + 1] = {};
    int next = 1;   // next free word
    int last = -1;  // last record
};

extern CaseTable CASETB;
extern CaseStack CASESTK;
extern CaseValueRanges CVRTB;

// Start of a unit: all three empty.
void resetCaseTables();

// The range table in the listing, for developers (no caller).
void DMPCVR();

// SELECT CASE (mode 1), CASE DEFAULT (2), CASE (3), END SELECT (4) in the
// statement buffer. status 1: a trailing name that is not one identifier
// (the statement is copied as text); mode 3 gives PRCASEVL's result.
void PRCASE(int mode, int& status);

// A named SELECT CASE whose name (symbol) ends at cell p.
void namedSelectCase(int p, int name);

// Opens a construct for the XSLCT entry just appended (name 0 or its
// symbol); false after message 11 (table or stack full).
bool openCaseConstruct(int name);

// Parses the case-value-range list in TKT/TKP[1..n]; n grows by the end
// token appended. 0, -4 after a reported error, -6 after an internal one.
int PRCASEVL(int& n);

// Overlap and type test of range k of record r: 0, -4 or -6.
int PRCASEOL(int r, int k);

// The constant-table position of a named constant's value, else 0.
int PRMCTABP(int token, int pointer);

// Removes a construct without CASE statements: its XSLCT, XDFLT entries
// and XNSLCT.
void PRCSCL(int entry);

// Types every selector and its case values: 0, or -4 after a message.
int CASECNS();

}  // namespace zolt
