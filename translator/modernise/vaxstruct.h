// Vendor record structures (STRUCTURE, UNION, MAP, RECORD) to SEQUENCE
// derived types under -xJ: XVAX2F90 converts the structures in dependency
// order, declares every record with one variable per variant type joined
// by EQUIVALENCE, and fixes the inserted declaration entries up; XVAX2DEL
// takes the records out of DIMENSION statements; XVAXSIZE gives the extent
// of the unions of a structure with variants. A unit the pass gives up on gets its
// XIL entries and variant lists back and is written as read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zolt {

// Fields the pass writes; each write is logged so a give-up can undo it.
enum class VaxField { Equv, Xpns, Dlen, Strcu, Orgarl };

struct VaxStructWords {
    int nddcl = 0;            // the unit's XNDDCL entry
    int before = 0;           // the entry that preceded it when the pass began
    bool savedCopy = false;   // the copy-through word at the start
    bool savedChanged = false;  // the forced-translation flag at the start
    bool copyCleared = false;   // the pass cleared the copy-through word
    bool declForced = false;    // the pass set full declarations (-xD) for the unit
    bool savedDecl = true;      // the -xD word before
    bool ran = false;         // the pass ran on the current unit
    bool converted = false;   // the unit's structures became derived types
    std::string refusal;      // why the unit is written as read
    std::vector<int> inserted;  // entries the pass made
    std::vector<int> callees;   // procedures called with a whole record
    // Per way into the unit (XEXEC, then each ENTRY statement): the entry and
    // the last address assignment of a dummy's variant made after it.
    std::vector<std::pair<int, int>> lastAddress;
    struct Change {
        VaxField field;
        int sym;
        std::int32_t old;
    };
    std::vector<Change> log;
};

extern VaxStructWords VXS;

// Load state: nothing converted, nothing to undo.
void resetVaxStructWords();
// Start of a unit: the -xD word the previous unit's pass set is put back,
// then nothing converted, nothing to undo.
void vaxStructUnitStart();

// The pass under -xJ (a warning, and the switch off, without a module
// switch): structures converted and records declared, or the unit given up
// and written as read.
void XVAX2F90();

// Takes the records of the extension out of the DIMENSION statements from
// entry first up to entry last.
void XVAX2DEL(int first, int last);

// Where the largest variant of the matrix VXM ends its union: the largest
// offset after the last map component over the variants of the component
// list (an SFTB entry), components at their natural alignment.
int XVAXSIZE(int components);

// Why a unit holding vendor structures is written as read under -xJ: empty
// when the pass converted them.
std::string vaxStructRefusal();

// True when the unit passes a record made a derived type whole to
// procedure s: s declares it as a dummy of a derived type, which has no
// interface file.
bool vaxRecordCallee(int s);

// Services of the pass's routines: a field write kept for undoing, and an
// entry made before (or after) another, stamped with a file number and
// remembered.

// Sets a field of symbol sym, the old value kept for undoing.
void vaxSet(VaxField field, int sym, std::int32_t value);
// A new entry before entry; its number, 0 when none could be made.
int vaxInsertBefore(int entry, int opr, int p1, int p2, int p3, int file);
// A new entry after entry; its number, 0 when none could be made.
int vaxInsertAfter(int entry, int opr, int p1, int p2, int p3, int file);

// The symbols of an SFTB list of names.
std::vector<int> vaxSymbolList(int list);
// The SFTB list of names of the symbols; 0 when there are none.
int vaxStoreList(const std::vector<int>& syms);

}  // namespace zolt
