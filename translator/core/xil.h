// The XIL statement list: the unit's statements as a doubly linked list of
// entries in sixteen parallel columns.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/trace.h"
#include "core/xilbits.h"

namespace zolt {

inline constexpr int XILT_MAX = 10070;  // entries 1..XILT_MAX

// Opcodes (OPR). 156 has no name.
inline constexpr int XASSGN = 1, XDO = 2, XTHEN = 3, XELSE = 4, XELSIF = 5, XENDIF = 6;
inline constexpr int XGOTO = 7, XIFGO = 8, XCGOTO = 9, XDOWHL = 10, XSTOP = 11, XRETRN = 12;
inline constexpr int XCALL = 13, XENDDO = 14, XLABEL = 15, XNOOP = 16, XTEXT = 17, XENDTK = 18;
inline constexpr int XDATA = 19, XBGNTR = 20, XVASGN = 21, XWHERE = 22, XOTHRW = 23, XENDWH = 24;
inline constexpr int XIDTFY = 25, XPACK = 26, XUNPCK = 27, XBGNVB = 28, XENDVB = 29, XAWAIT = 30;
inline constexpr int XADVCE = 31, XQUIT = 32, XUSE = 33, XENDTR = 34, XBGNSB = 35, XENDSB = 36;
inline constexpr int XDECLR = 37, XENTRY = 38, XFORMT = 39, XREAD = 40, XWRITE = 41, XPRINT = 42;
inline constexpr int XASSNL = 43, XAGOTO = 44, XALLOC = 45, XFREE = 46, XBCKSP = 47, XENDFL = 48;
inline constexpr int XREWND = 49, XINQRE = 50, XOPEN = 51, XCLOSE = 52, XIDNT2 = 53, XALLC2 = 54;
inline constexpr int XFREE2 = 55, XARTHF = 56, XPAUSE = 57, XDCL = 58, XSTRIP = 59, XTYPEX = 60;
inline constexpr int XINCLD = 61, XNDINC = 62, XECHO = 63, XEXEC = 64, XLEAVE = 65, XDOUNT = 66;
inline constexpr int XDOFVR = 67, XSLCT = 68, XDFLT = 69, XNSLCT = 70, XCASE = 71, XACCPT = 72;
inline constexpr int XPLCIT = 73, XDATA2 = 74, XPARAM = 75, XCNAWT = 76, XCNADV = 77, XCOMMN = 78;
inline constexpr int XDTYPE = 79, XROWSE = 80, XDIREC = 81, XMTDIR = 82, XEQUIV = 83, XEXTRN = 84;
inline constexpr int XSUBRT = 85, XUCODE = 86, XWRITX = 87, XVLSTR = 88, XVLEND = 89, XNDDCL = 90;
inline constexpr int XDECOD = 91, XENCOD = 92, XPARBG = 93, XPARED = 94, XDOINT = 95, XENDOI = 96;
inline constexpr int XEXTNS = 97, XPCASE = 98, XPEDCS = 99, XIMPLC = 100, XLOCAL = 101, XWHEN = 102;
inline constexpr int XBDECL = 103, XCYCLE = 104, XBDERT = 105, XEDERT = 106, XPROCD = 107, XCONTS = 108;
inline constexpr int XBINTF = 109, XEINTF = 110, XEPROC = 111, XPASGN = 112, XFORAL = 113, XCMMNT = 114;
inline constexpr int XNLIFY = 115, XE4ALL = 116, XBSTRC = 117, XESTRC = 118, XBUNIO = 119, XEUNIO = 120;
inline constexpr int XBMAP = 121, XEMAP = 122, XRECRD = 123, XDATA3 = 124, XMALLO = 125, XMFREE = 126;
inline constexpr int XDTYP2 = 127, XCOMM2 = 128, XSTMFN = 129, XPARU = 130, XENDPARU = 131, XPSECTON = 132;
inline constexpr int XENDPSCT = 133, XPRPSECT = 134, XENDPPST = 135, XPDONE = 136, XGROUP = 137, XENDGRUP = 138;
inline constexpr int XSNGPROC = 139, XENDSPRC = 140, XINSTNCE = 141, XNEW1 = 142, XCRITCAL = 143, XENDCRIT = 144;
inline constexpr int XPOST = 145, XWAIT = 146, XCLEAR = 147, XSET = 148, XGETLOCK = 149, XUNLOCK = 150;
inline constexpr int XSECTION = 151, XNMLST = 152, XRCV = 153, XSND = 154, XMOVE = 155, XVMOVE = 157;
inline constexpr int XPART = 158;
inline constexpr int XOPR_LAST = 158;
// P2 of an XCONTS the translator made for the internal procedures it
// generates (a CONTAINS of the source has 0).
inline constexpr int CONTS_GENERATED = 1;

struct Xilt {
    std::int32_t OPR[XILT_MAX + 1] = {};     // opcode; OPR[0] holds the entry count
    std::int32_t P1[XILT_MAX + 1] = {};
    std::int32_t P2[XILT_MAX + 1] = {};
    std::int32_t P3[XILT_MAX + 1] = {};
    std::int32_t CD[XILT_MAX + 1] = {};
    std::int64_t LINSEQ[XILT_MAX + 1] = {};  // low half LIN, high half SEQ
    std::int32_t NXT[XILT_MAX + 1] = {};
    std::int32_t LST[XILT_MAX + 1] = {};
    std::int64_t ECRL[XILT_MAX + 1] = {};    // high half ECR, low half ECL
    std::int64_t ICRS[XILT_MAX + 1] = {};    // high half ICR, low half ICS
    std::int32_t DIRS[XILT_MAX + 1] = {};
    std::int32_t BB[XILT_MAX + 1] = {};
    std::int32_t BITS1[XILT_MAX + 1] = {};
    std::int32_t BITS2[XILT_MAX + 1] = {};
    std::int32_t XSPARE[XILT_MAX + 1] = {};
    std::int64_t FLLN[XILT_MAX + 1] = {};    // high half FL, low half LN

    // Context words.
    int XILTAL = 0;
    int XILCUR = 0;
    int CURLIN = 0;
    int CURSEQ = 0;
    int CURBB = 0;
    std::int32_t CURDIR = 0;
    int XINCLV = 1;  // include level of new entries: 1 for the input file
    int XRNGFS = 0, XRNGND = 0;

    // Comment blocks carried over from deleted entries, beyond the entry's
    // own ECR/ECL pair: per entry the first block of its chain (0 = none),
    // per block its first echo line, line count and next block.
    std::int32_t CMCHN[XILT_MAX + 1] = {};
    std::int32_t CMFST[XILT_MAX + 1] = {};
    std::int32_t CMCNT[XILT_MAX + 1] = {};
    std::int32_t CMNXT[XILT_MAX + 1] = {};
    int CMUSED = 0;  // blocks taken from the pool
    int CMFREE = 0;  // first released block

    int HIGH = 0;  // highest entry slot made since the last reset
};

extern Xilt XIL;

// Load state: no entries.
void resetXil();
// The unit's start: as resetXil, clearing only the slots and comment
// blocks used since the last reset.
void clearXilUnit();

// Sets the entry count of a table that grows, keeping its high-water mark.
inline void setXilCount(int n) {
    XIL.OPR[0] = n;
    if (n > XIL.HIGH) XIL.HIGH = n;
}

// 16-bit halves of a packed word.

// The low half.
constexpr int lowHalf(std::int32_t w) { return w & 0xffff; }
// The high half.
constexpr int highHalf(std::int32_t w) { return (static_cast<std::uint32_t>(w) >> 16) & 0xffff; }
// A word of two halves.
constexpr std::int32_t packHalves(int high, int low) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(high & 0xffff) << 16) |
                                     static_cast<std::uint32_t>(low & 0xffff));
}

// 32-bit halves of the words that hold line numbers (LINSEQ, ECRL, ICRS,
// FLLN): a line number is never cut to 16 bits.

// The low half.
constexpr int wideLow(std::int64_t w) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(w) & 0xffffffffu); }
// The high half.
constexpr int wideHigh(std::int64_t w) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(w) >> 32); }
// A word of two halves.
constexpr std::int64_t packWide(int high, int low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                                     static_cast<std::uint32_t>(low));
}

// The count of entries made (OPR[0]).
inline int xilCount() { return XIL.OPR[0]; }

// Free-slot search of XILBEF and XILINS from this count on.
inline constexpr int XILT_REUSE_FROM = 5036;
// XILGBC collects from this count on.
inline constexpr int XILT_COLLECT_FROM = 5035;

// The 8-character name of an opcode (eight blanks for 156); empty outside
// 1..158.
std::string_view XOPNAM(int opr);

// True for an entry number inside the table (1..XILT_MAX).
constexpr bool xilSlot(int e) { return e >= 1 && e <= XILT_MAX; }

// Appends a new entry after XILTAL, stamped with the current line, sequence,
// basic block, directive word and include file and line; a full table gives
// message 11 (fatal) and makes nothing.
void XILADD(int opr, int p1, int p2, int p3);
// Makes a stamped entry at the end of the table without linking it; its
// number, 0 when the table is full (message 11).
int XILNEW(int opr, int p1, int p2, int p3);
// A new entry linked just before entry b (n its number, unchanged when none
// could be made). Takes b's line, block, directives, file and comments.
void XILBEF(int b, int opr, int p1, int p2, int p3, int cd, int& n);
// A new entry linked just after entry a, with a's line, block, directives
// and file.
void XILINS(int a, int opr, int p1, int p2, int p3, int cd, int& n);
// Unlinks an entry and makes it a free XNOOP; its comment lines go to its
// successor (chained after the successor's own when it has some).
void XILDEL(int entry);
// XILGET (below) of an entry past the count: every word 0, message 41
// (fatal).
void xilgetRefused(int& opr, int& p1, int& p2, int& p3, int& cd, int& nxt);
// Overwrites the operand words of an entry in use.
void XILMOD(int entry, int opr, int p1, int p2, int p3, int cd);
// Clears the slots that are not on the list once the table is half full.
void XILGBC();

// Gives entry to the comment lines of entry from as its own: the ECR/ECL
// pair and a copy of the chained blocks (from keeps its own).
void xilCopyComments(int from, int to);
// Clears the comment lines of entry e, its chained blocks released.
void xilDropComments(int e);

// The comment blocks before entry e, in order: its ECR/ECL pair (when not
// empty) and then the blocks chained from deleted entries, as pairs of
// first echo line and line count.
int xilCommentBlocks(int e, int* first, int* count, int max);
// The entry's line: the line counter when its statement was read.
inline int LIN(int e) { return wideLow(XIL.LINSEQ[e]); }
// The entry's sequence number, which orders the entries along the list.
inline int SEQ(int e) { return wideHigh(XIL.LINSEQ[e]); }
// The file the entry's statement was read from.
inline int FL(int e) { return wideHigh(XIL.FLLN[e]); }
// The entry's line within that file.
inline int LN(int e) { return wideLow(XIL.FLLN[e]); }

// Reads an entry and makes it current (XILCUR, CURLIN, CURSEQ, CURBB).
inline void XILGET(int entry, int& opr, int& p1, int& p2, int& p3, int& cd, int& nxt) {
    Trace trace{"XILGET"};
    if (entry < 1 || entry > xilCount() || entry > XILT_MAX) [[unlikely]] {
        xilgetRefused(opr, p1, p2, p3, cd, nxt);
        return;
    }
    opr = XIL.OPR[entry];
    p1 = XIL.P1[entry];
    p2 = XIL.P2[entry];
    p3 = XIL.P3[entry];
    cd = XIL.CD[entry];
    nxt = XIL.NXT[entry];
    XIL.XILCUR = entry;
    XIL.CURLIN = LIN(entry);
    XIL.CURSEQ = SEQ(entry);
    XIL.CURBB = lowHalf(XIL.BB[entry]);
}

}  // namespace zolt
