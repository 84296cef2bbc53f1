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
constexpr int termNext(std::uint32_t link) { return static_cast<int>((link >> 19) & 0x1fffu); }
constexpr int termLast(std::uint32_t link) { return static_cast<int>((link >> 6) & 0x1fffu); }
constexpr int termNtru(std::uint32_t link) { return static_cast<int>((link >> 1) & 0x1fu); }
constexpr std::uint32_t withNext(std::uint32_t link, int v) {
    return (link & ~(0x1fffu << 19)) | ((static_cast<std::uint32_t>(v) & 0x1fffu) << 19);
}
constexpr std::uint32_t withLast(std::uint32_t link, int v) {
    return (link & ~(0x1fffu << 6)) | ((static_cast<std::uint32_t>(v) & 0x1fffu) << 6);
}
constexpr std::uint32_t withNtru(std::uint32_t link, int v) {
    return (link & ~(0x1fu << 1)) | ((static_cast<std::uint32_t>(v) & 0x1fu) << 1);
}
constexpr int condShift(int c) { return 32 - 2 * c; }
constexpr int condValue(std::uint32_t word, int c) { return static_cast<int>((word >> condShift(c)) & 3u); }
constexpr std::uint32_t withCond(std::uint32_t word, int c, int v) {
    return (word & ~(3u << condShift(c))) | ((static_cast<std::uint32_t>(v) & 3u) << condShift(c));
}

inline int rgNext(int t) { return termNext(GRD.LINK[t]); }
inline int rgLast(int t) { return termLast(GRD.LINK[t]); }
inline int rgNtru(int t) { return termNtru(GRD.LINK[t]); }
inline int termCond(int t, int c) { return condValue(GRD.COND[t], c); }
constexpr bool termSlot(int t) { return t >= 1 && t <= RG_TERMS; }
constexpr bool exprSlot(int e) { return e >= 1 && e <= RG_EXPRS + 1; }
inline bool termFree(int t) { return rgNext(t) == RG_FREE; }
inline bool exprEmpty(int e) { return GRD.START[e] == 0; }
inline bool exprUnreachable(int e) { return GRD.START[e] == RG_FREE; }

// True when the dumps of the guard tables print.
bool guardDebug();

void RGINIT();
void RGVNEX(int& e);
void RGVNTM(int& t);
void RGVSET(int c, int t, int v);
void RGUTCP(int from, int to);
void RGVNTX(int src, int pos, int& fresh);
void RGVFRE(int e);
void RGTXDP(int src, int dst);
void RGDAND(int v, int e, bool wasTrue);
void RGDORX(int dst, int src);
void RGNORM(int e);
void RGDPRG(int e);
// The guard string of the minimised guard into the RPN buffer; its length.
void RGMKEX(int& length);
// The logical expression of guard string g (an expression id); its id.
int RGCVEX(int g);
void RGDUMP();
void RGGDMP();

}  // namespace zolt
