// Guard expressions of a loop body: the conditions of the IF statements
// met so far, guards as sums of products over them (terms), and the work
// lists of the branch removal. A term gives each condition the value
// false (0), true (1) or don't care (2). All tables live for one call of a
// client and are reset by RGINIT.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

inline constexpr int RG_TERMS = 300;        // slots of the term table
inline constexpr int RG_TERMS_USED = 280;   // terms in use before "TRMS"
inline constexpr int RG_EXPRS = 30;         // guard expressions before "NEXP"
inline constexpr int RG_CONDS = 6;          // conditions before "ADCD"
inline constexpr int RG_COND_FIELDS = 8;    // two-bit fields of a condition word
inline constexpr int RG_ASGN = 120;
inline constexpr int RG_LBLS = 24;
inline constexpr int RG_GTGT = 16;
inline constexpr int RG_BLKF = 16;
inline constexpr int RG_CLAUSES = 16;

inline constexpr int RG_FREE = 4097;        // NEXT of a free term; START of an unreachable guard
inline constexpr int RG_END = 2000;         // NEXT/LAST 2000 + t: t is the last/first term
inline constexpr int RG_DONTCARE = 2;

struct GuardTables {
    // Term table: link word (NEXT bits 19-31, LAST bits 6-18, NTRU bits
    // 1-5, bit 0 reserved) and condition word (condition c in bits
    // 33-2c and 32-2c).
    std::uint32_t LINK[RG_TERMS + 1] = {};
    std::uint32_t COND[RG_TERMS + 1] = {};

    // Guard expressions 1..NEXP and one spare slot after them.
    int NEXP = 0;
    int START[RG_EXPRS + 2] = {};   // 0 empty, RG_FREE unreachable
    int NTERMS[RG_EXPRS + 2] = {};
    int CUREXP = 0;                 // guard of the statement being processed

    // Conditions 1..NCOND.
    int NCOND = 0;
    int CPTR[RG_CONDS + 2] = {};    // expression id of the condition or of its temporary
    int CDEFER[RG_CONDS + 2] = {};  // condition still to be assigned to the temporary
    int COWNER[RG_CONDS + 2] = {};  // -level, a label, or 0 when closed

    // Lists of the branch removal.
    int NASGN = 0;
    int ASYM[RG_ASGN + 1] = {};     // symbol (negated for a whole scalar)
    int ASEQ[RG_ASGN + 1] = {};
    int NLBLS = 0;
    int LBLS[RG_LBLS + 1] = {};
    int NGTGT = 0;
    int GTLBL[RG_GTGT + 1] = {};
    int GTEXP[RG_GTGT + 1] = {};
    int NBLKF = 0;
    int BENDIF[RG_BLKF + 1] = {};
    int BELSE[RG_BLKF + 1] = {};
    int UNRLVL = 0;                 // block-IF level where code last became unreachable
    int NCLAUS = 0;
    int CLAUSE[RG_CLAUSES + 1] = {};  // guard string (expression id) of an open block IF
    bool CLELSE[RG_CLAUSES + 1] = {};
    std::vector<int> FACTORS;       // guard strings of the AND factors now due

    int CURENT = 0;                 // XIL entry being processed
};

extern GuardTables GRD;

// Load state.
void resetGuardTables();

// Packed fields of a term.

// The NEXT field of a link word: the next term, RG_END + t at the last.
constexpr int termNext(std::uint32_t link) { return static_cast<int>((link >> 19) & 0x1fffu); }
// The LAST field: the term before, RG_END + t at the first.
constexpr int termLast(std::uint32_t link) { return static_cast<int>((link >> 6) & 0x1fffu); }
// The NTRU field: the count of conditions the term takes as true.
constexpr int termNtru(std::uint32_t link) { return static_cast<int>((link >> 1) & 0x1fu); }
// The link word with its NEXT field set to v.
constexpr std::uint32_t withNext(std::uint32_t link, int v) {
    return (link & ~(0x1fffu << 19)) | ((static_cast<std::uint32_t>(v) & 0x1fffu) << 19);
}
// The link word with its LAST field set to v.
constexpr std::uint32_t withLast(std::uint32_t link, int v) {
    return (link & ~(0x1fffu << 6)) | ((static_cast<std::uint32_t>(v) & 0x1fffu) << 6);
}
// The link word with its NTRU field set to v.
constexpr std::uint32_t withNtru(std::uint32_t link, int v) {
    return (link & ~(0x1fu << 1)) | ((static_cast<std::uint32_t>(v) & 0x1fu) << 1);
}
// The lowest bit of condition c's two-bit field in a condition word.
constexpr int condShift(int c) { return 32 - 2 * c; }
// The value (0, 1 or 2) that a condition word gives condition c.
constexpr int condValue(std::uint32_t word, int c) { return static_cast<int>((word >> condShift(c)) & 3u); }
// The condition word with condition c given the value v.
constexpr std::uint32_t withCond(std::uint32_t word, int c, int v) {
    return (word & ~(3u << condShift(c))) | ((static_cast<std::uint32_t>(v) & 3u) << condShift(c));
}

// The term after t (its NEXT field).
inline int rgNext(int t) { return termNext(GRD.LINK[t]); }
// The term before t (its LAST field).
inline int rgLast(int t) { return termLast(GRD.LINK[t]); }
// The count of true conditions of term t.
inline int rgNtru(int t) { return termNtru(GRD.LINK[t]); }
// The value term t gives condition c.
inline int termCond(int t, int c) { return condValue(GRD.COND[t], c); }
// True when t is a slot of the term table.
constexpr bool termSlot(int t) { return t >= 1 && t <= RG_TERMS; }
// True when e is a slot of the guard expressions (the spare one included).
constexpr bool exprSlot(int e) { return e >= 1 && e <= RG_EXPRS + 1; }
// True when term t is free.
inline bool termFree(int t) { return rgNext(t) == RG_FREE; }
// True when guard e has no terms: no condition restricts it.
inline bool exprEmpty(int e) { return GRD.START[e] == 0; }
// True when guard e is marked unreachable.
inline bool exprUnreachable(int e) { return GRD.START[e] == RG_FREE; }

// True when the dumps of the guard tables print.
bool guardDebug();

// Empties every table for a new client run (the factor list keeps its
// storage); guard 1 is the current one.
void RGINIT();
// A new empty guard expression into e; 0, with the overflow message, when
// none is left.
void RGVNEX(int& e);
// A new term into t, every condition don't-care and linked to itself alone;
// 0 when the table is full (the overflow message once the used limit is
// passed).
void RGVNTM(int& t);
// Gives condition c the value v in term t.
void RGVSET(int c, int t, int v);
// Copies term from's conditions and true count into term to.
void RGUTCP(int from, int to);
// A copy of term src into fresh, linked after term pos, or at the head of
// the list when pos is RG_END + its first term; 0 when the table is full.
void RGVNTX(int src, int pos, int& fresh);
// Frees the terms of guard e and empties it.
void RGVFRE(int e);
// Makes guard dst a copy of guard src, terms copied one by one.
void RGTXDP(int src, int dst);
// ANDs the newest condition with value v into every term of guard e (an
// empty guard gets a term first); wasTrue: the field held true before, and
// the true count is taken back.
void RGDAND(int v, int e, bool wasTrue);
// ORs guard src into guard dst: each term of src not in dst is added in
// order of falling true counts, then dst is normalised.
void RGDORX(int dst, int src);
// Splits every don't-care condition of guard e's terms into a false term
// and a true one, then removes the repeated terms.
void RGNORM(int e);
// Removes the terms of guard e that repeat an earlier term's values.
void RGDPRG(int e);
// The guard string of the minimised guard into the RPN buffer; its length.
void RGMKEX(int& length);
// The logical expression of guard string g (an expression id); its id.
int RGCVEX(int g);
// Dumps the conditions, guards, block-IF levels, GOTO targets and terms in
// use to the listing, when the guard dumps are asked for.
void RGDUMP();
// Dumps the terms of the minimised guard to the listing, when the guard
// dumps are asked for.
void RGGDMP();

}  // namespace zolt
