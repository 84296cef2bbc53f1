// The temporaries table TMPTAB: array temporaries 1..999 and scalar
// temporaries 1..598 that the translator makes, with the naming that gives
// them their written names, their storage layout and their written form.
// Expressions refer to them through NTEMP: operand -t for array temporary
// t, t for scalar temporary t.
#pragma once

#include <cstdint>

#include "core/cells.h"

namespace zolt {

inline constexpr int TMPARR_MAX = 999;
inline constexpr int TMPSCL_MAX = 598;
inline constexpr int TMP_TYPES = 21;
inline constexpr int TMPREPL_MAX = 40;   // loop-index replacements
inline constexpr int TMPEXT_MAX = 132;   // cells of the work area's extent text
inline constexpr int TMP_ARRAY_CLASS = 3;
inline constexpr int TMP_SHARED_ABOVE = 4194303;  // storage words above it share an owner

// Bits of REFW, an array temporary's reference word.
inline constexpr int REFW_PROMOTED = 1;      // stands for a promoted scalar (the scalar steps, the vectoriser)
inline constexpr int REFW_NOFOLD = 2;        // never folded into its use (scalar steps, dependence repair, reductions, gathers)
inline constexpr int REFW_LASTVAL = 5;       // its last value is needed after the loop (the scalar steps)
inline constexpr int REFW_MATCHED = 14;      // matched to an array reference (array references)
inline constexpr int REFW_INDEX_VECTOR = 20; // an index vector (sparse gathers)
inline constexpr int REFW_PERMUTED = 21;     // its index order is permuted (subscript dependence, the vectoriser)
// Bits of SFLAG, a scalar temporary's flag word.
inline constexpr int SFLAG_ONE_ELEMENT = 1;  // declared as one element: a location's index (MAXLOC/MINLOC)
inline constexpr int SFLAG_WRITTEN = 2;      // its one-element form was written (temporary substitution)

struct Tmptab {
    // Array temporaries 1..TMPARR_MAX.
    std::int32_t POINT[TMPARR_MAX + 1] = {};  // symbol it stands for; <= 0 none
    std::int32_t MAP[TMPARR_MAX + 1] = {};    // number in its name; its copy while a nest is copied
    std::int32_t TYPE[TMPARR_MAX + 1] = {};   // type code
    std::int32_t REFW[TMPARR_MAX + 1] = {};   // reference word of the loop passes
    std::int32_t SIZE[TMPARR_MAX + 1] = {};   // elements; after layout its offset
    std::int32_t NAME1[TMPARR_MAX + 1] = {};  // name characters 1-4, packed
    std::int32_t NAME2[TMPARR_MAX + 1] = {};  // name characters 5-8
    std::int32_t ORDER[TMPARR_MAX + 1] = {};  // loop-index order (ORDT position)
    std::int32_t EXTT[TMPARR_MAX + 1] = {};   // scalar temporary holding its extent
    std::int32_t STOR[TMPARR_MAX + 1] = {};   // owner (bits 22-31) and slot (bits 18-21)
    std::int32_t LSIZE[TMPARR_MAX + 1] = {};  // layout size
    std::int32_t TSYM[TMPARR_MAX + 1] = {};   // symbol made for it when retired

    // Scalar temporaries 1..TMPSCL_MAX.
    std::int32_t SMAP[TMPSCL_MAX + 2] = {};
    std::int32_t TYP[TMPSCL_MAX + 2] = {};
    std::int32_t SFLAG[TMPSCL_MAX + 2] = {};
    std::int32_t SNAME1[TMPSCL_MAX + 2] = {};
    std::int32_t SNAME2[TMPSCL_MAX + 2] = {};
    std::int32_t SSYM[TMPSCL_MAX + 2] = {};

    int acount = 0;                          // highest array temporary in use
    int scount = 0;                          // highest scalar temporary in use
    int TCOUNT[TMP_TYPES + 1] = {};          // name counters of array temporaries without symbol
    bool TYPFLG[TMP_TYPES + 1] = {};         // a temporary named after a symbol has the type
    int MADE = 0;                            // array temporaries made
    int NESTFIRST = 0;                       // first array temporary of the nest under the whole-nest pass
    int IDRANK = 0;                          // largest rank of the temporaries of IDENTIFY statements
    bool SECTION = false;                    // write array temporaries with their subscripts
    int NREPL = 0;                           // replacement list: loop index, replacement
    std::int32_t RIDX[TMPREPL_MAX + 1] = {};
    std::int32_t RVAL[TMPREPL_MAX + 1] = {};  // symbol; <= 0: scalar temporary -value
    int EXTLEN = 0;                          // extent text of the shared work area
    Cell EXTTXT[TMPEXT_MAX + 1] = {};
    int ahigh = 0;                           // highest array temporary made since the last clear
    int shigh = 0;                           // highest scalar temporary made since the last clear
};

extern Tmptab TMPTAB;

// Load state: no temporaries.
void resetTmptab();
// The same state at a unit's start, clearing only the temporaries made
// since the last clear.
void clearTmptabUnit();

// A new temporary: class 3 an array temporary, any other class a scalar
// one (type 90 taken as 1); 0 when the table is full (message 38: the loop
// is given up, VECTORDIR off).
int TMPENT(int tclass, int type, int point);
// A copy of array temporary t for a copied loop nest; MAP(t) names it.
void TMPCPY(int t);
// Builds and stores a candidate name for the temporary (operand -t: array
// temporary t; t: scalar temporary t); the first name word is a blank cell
// when the name as written (8 characters) is taken.
void TMPUNM(int operand);
// Names the array temporaries first..last.
void TMPINT(int first, int last);
// Names them and lays out their storage in the shared work area.
void TMPINE(int first, int last);
// Appends the written form of the temporary to cells[length..capacity-1].
void ADDTMP(int operand, Cell* cells, int& length, int capacity);
// Appends the written form of the temporary, as ADDTMP does.
void ADDTMN(int operand, Cell* cells, int& length, int capacity);
// Appends a constant operand's text (operand <= 0: the integer -operand).
void ADDCST(int operand, Cell* cells, int& length, int capacity);
// Unpacks an 8-character packed name into cells[0..]; length = its length.
void ADDNM8(std::int32_t word1, std::int32_t word2, Cell* cells, int& length);
// ALLOCATE and DEALLOCATE of an automatic temporary array around b..a.
void TPAUTALC(int symbol, int slot, int b, int a);

// A symbol for the temporary (operand as for NTEMP), kept per temporary;
// an array temporary loses its type. With size (a dimension reference) the
// symbol becomes a one-dimensional array of that size.
int UTTMPSY(int operand, int size);
// Expression-walker callback: clears the type of every scalar temporary and
// of every array temporary (when all is 1, or when it has no symbol) met in
// the expression; returns the expression.
int UTTMPCL(int expr, int& all);

}  // namespace zolt
