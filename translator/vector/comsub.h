// Common subexpressions of an array block: an operation the block computes
// more than once is computed once into a temporary that every use reads.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int CSE_OPERANDS = 1024;
inline constexpr int CSE_ENTRIES = 4096;
inline constexpr int CSE_DEPTH = 400;
inline constexpr int CSE_REFERENCE = 14;  // operator of a reference with one subscript

struct CseTables {
    std::int32_t TOK[CSE_OPERANDS + 1] = {};  // operand token; negative while killed
    std::int32_t PNT[CSE_OPERANDS + 1] = {};
    bool FRESH[CSE_OPERANDS + 1] = {};        // the pair was killed or a barrier passed before it was entered
    std::int32_t OP[CSE_ENTRIES + 2] = {};    // operator; 0 forwarding entry
    std::int32_t LEFT[CSE_ENTRIES + 2] = {};
    std::int32_t RITE[CSE_ENTRIES + 2] = {};  // forwarding entry: the entry that replaces it
    std::int32_t XT[CSE_ENTRIES + 2] = {};    // statement (bits 14-31) and temporary or mark (bits 2-13)
    int count = 0;
};

extern CseTables CSE;

// Load state: no operands, no entries.
void resetCseTables();

// The statement of an XT word.
constexpr int cseStatement(std::int32_t w) { return static_cast<int>(static_cast<std::uint32_t>(w) >> 14); }
// The temporary or mark of an XT word.
constexpr int cseTemp(std::int32_t w) { return (w >> 2) & 0xfff; }
// An XT word of a statement and a temporary or mark.
constexpr std::int32_t csePack(int statement, int temp) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(statement) << 14) |
                                     (static_cast<std::uint32_t>(temp & 0xfff) << 2));
}

// Operand number of the pair, -1 when the table is full.
int CMSPAIR(int tok, int pnt);
// Kills the first slot holding the pair.
void DELCSE(int tok, int pnt);
// Appends an entry; its number, -1 past the last.
int CMSNXT(int op, int left, int right, int statement);

// Length of the run of marked entries starting at entry (1 outside a run).
int CMSRUN(int entry, int count);
// Clears the marks from entry to the end of its run; the position after it.
int CMSCLR(int entry, int count);
// First entry at or after start that may take part in regrouping; -1 none.
int CMSMIX(int start, int count);
// Nearest such entry before position (a run by its first entry); -1 none.
int CMSPRV(int position);
// Moves entry from to position to (to < from), the entries between one on;
// references to moved entries follow.
void CMSSHF(int from, int to);
// Marks and checks runs, removes repeats and regroups; status 1 when a
// repeat was removed.
void CMSTBO(int& count, int& status);
// One regrouping of two chains around two shared operands; status 1 when made.
void CMSTBA(int& count, int& status);
// Temporaries for the common entries and their assignments; status -1 on failure.
void CMSALL(int& count, int& status);
// Rewrites the copy first..last from the tables.
void COMSBR(int first, int last);

// The block first (XBGNVB) .. last (XENDVB): repeated operations computed
// once. On success first and last name the new block (and so do the
// vectoriser's roll-back mark and vector-block end) and done is 1.
void COMSUB(int& first, int& last, int& done);

}  // namespace zolt
