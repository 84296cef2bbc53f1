// The parser's per-unit words that later phases read: the XIL marks of the
// declaration part, the array-syntax flag, the heading, access and SAVE
// words and the statement work buffers.
#pragma once

#include <cstdint>
#include <string>

namespace zolt {

inline constexpr int PARSER_WORK_LEN = 132;
inline constexpr int EQVLST_MAX = 399;    // EQUIVALENCE statements of one call
inline constexpr int STRMAP_MAX = 200;    // entries of the "struct map" stack
inline constexpr int UNION_DEPTH_MAX = 19;
inline constexpr int PROC_LEVELS = 3;     // procedure levels: unit, CONTAINS, inner CONTAINS

// "struct map" codes.
inline constexpr int SM_UNION = -1, SM_ENDUNION = -2, SM_MAP = -3, SM_ENDMAP = -4;
inline constexpr int SM_STRUCT = -5, SM_ENDSTRUCT = -6;

// The unit's lists, cleared per unit only up to their high-water marks
// (entries are written before they are read, at or below the marks).
struct ParserLists {
    int MAXMINE[100 + 1] = {};  // XIL entries of the MAX/MIN assignments
    std::int32_t EQVID[EQVLST_MAX + 1] = {};
    std::int32_t EQVLIN[EQVLST_MAX + 1] = {};
    std::int32_t SMCODE[STRMAP_MAX + 1] = {};
    std::int32_t SMNUM[STRMAP_MAX + 1] = {};
    int UNSMAP[UNION_DEPTH_MAX + 1] = {};
    int UNSNUM[UNION_DEPTH_MAX + 1] = {};
    int EQVHIGH = 0, SMHIGH = 0, UNHIGH = 0;  // highest EQVCNT, SMCNT, UNDEPTH since the last reset
};

struct ParserScalars {
    int DCLMRKE = 0;      // XIL entry of the declaration mark, 0 until placed
    int XNDDCLE = 0;      // XIL entry of XNDDCL, 0 until made
    int XEXECE = 0;       // XIL entry of XEXEC, 0 until made
    bool SAVEALL = false; // a SAVE statement without a list was read
    bool ARRSYN = false;  // the unit holds array syntax
    int RDMREF = 0;       // CHKRDM refused redimensioning with array syntax
    int MAXMIN = 0;       // assignments with a MAX or MIN right side recorded (MAXMINE)
    // Statement work buffers and words of the statement processors that a
    // skipped unit must not leave behind.
    std::string WORK1 = std::string(PARSER_WORK_LEN, ' ');
    std::string WORK2 = std::string(PARSER_WORK_LEN, ' ');
    int STMKND = 0, STMERR = 0, STMPOS = 0;

    // Heading words.
    bool RECURS = false;    // RECURSIVE prefix noted for the heading
    bool PURE = false;      // PURE prefix noted for the heading
    bool SUBHEAD = false;   // a SUBROUTINE heading made its symbol KSUB
    bool IFHEAD = false;    // an interface body starts with a FUNCTION heading
    bool ENTRYSEEN = false; // an ENTRY statement was read
    bool NESTPROC = false;  // a procedure of an inner CONTAINS part
    int NESTSYM = 0;        // its symbol
    bool TOPDOWN = false;   // a generated file is re-read: new symbols from the top
    bool REREAD = false;    // only the end of input ends the reading
    std::string UNITTXT;    // unit name text (32 characters)
    std::string UNITNM2;    // characters 9 to 32 of the unit name

    // Access and SAVE words.
    bool DEFPRIV = false;   // PRIVATE without a list in a MODULE
    bool PRIVNL = false;    // a PRIVATE statement without a list was read
    bool PUBNL = false;     // a PUBLIC statement without a list was read
    bool PRIVCOMP = false;  // PRIVATE inside a derived-type definition
    bool SEQSTMT = false;   // SEQUENCE inside a derived-type definition
    bool SAVENL = false;    // a SAVE statement without a list
    int DTNEST = 0;         // derived-type definitions open

    // Declaration-part words.
    bool SPECPART = false;  // DCLPSR is reading a declaration part
    int DCLSYM = 0;         // declared-symbol mark
    int FIRSTNDD = 0;       // the unit's first XNDDCL entry
    int NDDCL[PROC_LEVELS + 1] = {};  // end-of-declarations entry per procedure level
    int PROCLV = 0;         // procedure level (0 the unit)
    bool KINDSPEC = false;  // a KIND was given in a type specifier
    bool SPECINC = false;   // the declaration part ended inside an include file

    // EQUIVALENCE statements of the current call (EQVID, EQVLIN).
    int EQVCNT = 0;

    // The "struct map" stack (SMCODE, SMNUM) and the UNION words (UNSMAP,
    // UNSNUM).
    int SMCNT = 0;
    int UNDEPTH = 0, UNCOUNT = 0, UNCUR = 0, MAPCNT = 0;

    // Declaration marks.
    int ECHOHI = 0;         // highest merged echo line
    bool DEFERMRK = false;  // the declaration mark is deferred
    bool IMPINC = false;    // an IMPLICIT statement stands in an include file
};

struct ParserWords : ParserScalars, ParserLists {};

extern ParserWords PRS;

// Load state: no marks, the flags clear, the work buffers empty.
void resetParserWords();

// Notes the stack and list positions just written, for the reset.
void markParserLists();

// 0, or -4 (array-syntax message 47) when redimensioning is asked for in a
// unit with array syntax, and -3 at once after that.
void CHKRDM(int& result);

}  // namespace zolt
