/*
 * Builds the Fortran text of compiler temporaries in the buffer ATMTXT and strips full-range
 * subscript lists from token strings. TDYATM empties the buffer, appends the name and walks the
 * loops of the temporary's entry in ORDT; for each one TDYBND appends the lower bound, and a
 * section length follows where one is needed. The result depends on shared writer state: the open
 * sub-blocks and strips in VBS, the loop table and the current XIL entry. TDYBND only appends, so
 * its caller must have set the buffer first. fullSectionsIn and TDRMCL share one matcher, so the
 * test and the removal agree.
 */
#include "writer/tempsubs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/scratch.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "core/order.h"
#include "writer/names.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/vecblock.h"

namespace zolt {

namespace {

constexpr int VL_TEXT_MAX = 66;
constexpr int ORDER_LIMIT = 3000;

std::string atm() { return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)}; }

// Replaces the whole operand text. The buffer is blanked first so that no tail of a longer earlier
// text remains behind ATMLEN, and text beyond TDY_TEXT characters is cut off.
void setAtm(const std::string& s) {
    TdyBuf& b = TDYBUF;
    std::fill(std::begin(b.ATMTXT), std::end(b.ATMTXT), ' ');
    const std::size_t n = std::min<std::size_t>(s.size(), TDY_TEXT);
    std::copy_n(s.begin(), n, b.ATMTXT);
    b.ATMLEN = static_cast<int>(n);
}

void append(std::string_view s) { setAtm(atm() + std::string(s)); }

// Up to 8 characters of two packed name words, ending at the first blank.
std::string packedName(std::int32_t w1, std::int32_t w2, bool convert) {
    std::string s;
    const std::int32_t words[2] = {w1, w2};
    const bool lower = convert && OPT.CASESET && OPT.LOWERCASE;
    for (int k = 0; k < 8; ++k) {
        // The first character sits in the lowest byte of a word, four characters to a word:
        // 0x20204241 yields "AB" and stops at the blank. The unsigned cast keeps the shift free of
        // sign bits.
        char c = static_cast<char>((static_cast<std::uint32_t>(words[k / 4]) >> (8 * (k % 4))) & 0xff);
        if (c == ' ' || c == '\0') break;
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        s.push_back(c);
    }
    return s;
}

bool scalarSlot(int s) { return s >= 1 && s <= TMPSCL_MAX; }
bool arraySlot(int a) { return a >= 1 && a <= TMPARR_MAX; }

std::string scalarName(int s, bool convert) {
    return scalarSlot(s) ? packedName(TMPTAB.SNAME1[s], TMPTAB.SNAME2[s], convert) : std::string();
}

// The loop's vector-length string as text, at most 66 characters.
std::string vectorLength(int loop) {
    ScratchInts tok(2502), pnt(2502);  // SOTGET writes 1..n
    int n = 0;
    SOTGET(DO(VL, loop), tok.data(), pnt.data(), n);
    if (n < 1) return {};
    std::string s = tdyText(tok.data(), pnt.data(), n);
    if (s.size() > VL_TEXT_MAX) s.resize(VL_TEXT_MAX);
    return s;
}

// The strip length is kept as character codes counted from 1; the text is empty when STRVLN is 0.
std::string stripLength() {
    std::string s;
    for (int k = 1; k <= VBS.STRVLN && k <= STRIP_TEXT; ++k) s.push_back(charOf(VBS.STRVL[k]));
    return s;
}

// Loops for which this holds get no subscript in TDYATM, so a temporary can have fewer subscripts
// than its order entry has loops.
bool excluded(int loop) {
    const int prb = DO(PRB, loop);
    return prb == PRB_NOTCHOSEN || (prb == PRB_DATADEP && DO(DEPP, loop) == 100);
}

// Searches from the newest sub-block down, so the highest-numbered one wins when a loop has
// several; 0 means the loop has none.
int subBlockOf(int loop) {
    for (int j = VBS.SBCNT; j >= 1; --j)
        if (VBS.SB[j].loop == loop) return j;
    return 0;
}

bool stripOpen() {
    for (int k = 1; k <= VBS.STRDEP && k <= STRIP_MAX; ++k)
        if (VBS.STRIP[k].count != 0) return true;
    return false;
}

// The strip offset of loop L as text, adjusted by one outside assignments.
std::string stripOffset(int L) {
    if (!VBS.STRPON || VBS.STRDEP < 1 || VBS.STRDEP > STRIP_MAX) return {};
    const Strip& top = VBS.STRIP[VBS.STRDEP];
    if (top.offset < 1 || top.loop != L) return {};
    std::vector<int> tok(static_cast<std::size_t>(EXPTAB_MAX / 32)), pnt(tok.size());
    int start = 0, len = 0;
    EXPGET(top.offset, start, len);
    // The three spare elements leave room for the token that may be added below, since the strings
    // count from 1 and tok has a fixed size.
    if (len < 1 || len + 3 > static_cast<int>(tok.size())) return {};
    int n = 0;
    EXPOUT(top.offset, tok.data(), pnt.data(), n);
    if (n >= 1 && tok[static_cast<std::size_t>(n)] == NUMNUS) {
        tok[static_cast<std::size_t>(++n)] = TK_KEEPPAREN;
        pnt[static_cast<std::size_t>(n)] = 0;
    }
    std::string s = tdyText(tok.data(), pnt.data(), n);
    const bool assignment = xilSlot(XIL.XILCUR) && XIL.OPR[XIL.XILCUR] == XASSGN;
    if (assignment || s.empty()) return s;
    // Adds one by editing the text, so that constants stay folded: "I-1" becomes "I", "I+1"
    // becomes "I+2", and a plain "I" becomes "I+1".
    if (s.ends_with("-1")) s.resize(s.size() - 2);
    else if (s.ends_with("+1") || s.ends_with("(1")) s.back() = '2';
    else s += "+1";
    return s;
}

// True when one of the loops k..n of order o has an open sub-block.
bool subBlockAfter(int o, int k, int n) {
    for (; k <= n; ++k) {
        const int L = ORDT.W[o + k];
        if (doSlot(L) && !excluded(L) && subBlockOf(L) != 0) return true;
    }
    return false;
}

}  // namespace

namespace {

// Fewer than nine digits keeps std::stoi, and the sum of two such numbers in upperBound, within
// the range of int.
bool digits(const std::string& s) {
    return !s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// The last element of a section of length vl from lower: vl-1+lower, with
// the constants folded.
std::string upperBound(const std::string& vl, const std::string& lower) {
    // For length "N", a lower bound "I" gives "N-1+I", "3" gives "N+2" and "1" gives "N". With
    // length "10" and lower bound "3" the shift is 2 and the result "12".
    if (!digits(lower)) return vl + "-1+" + lower;
    const int shift = std::stoi(lower) - 1;
    if (digits(vl)) return std::to_string(std::stoi(vl) + shift);
    if (shift == 0) return vl;
    return vl + "+" + std::to_string(shift);
}

// Joins the parts that exist with "+": base I, r 2 and strip offset J give "I+2+J". The "1"
// supplied by oneIfEmpty does not count as written, so the caller can still tell a default bound
// from a real one.
bool TDYBND(int b, int r, int L, bool oneIfEmpty) {
    bool written = false;
    if (b > 0) {
        TDYANM(b);
        append(std::string_view(TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)));
        written = true;
    } else if (b < 0) {
        append(scalarName(-b, true));
        written = true;
    }
    if (r > 0) {
        // From an index the element r further on; alone, the section of a
        // grouped temporary starts at element r + 1 of its leader.
        if (written) append("+");
        append(std::to_string(written ? r : r + 1));
        written = true;
    }
    const std::string offset = stripOffset(L);
    if (!offset.empty()) {
        if (written) append("+");
        append(offset);
        written = true;
    }
    if (!written && oneIfEmpty) append("1");
    return written;
}

void TDYATM(int t) {
    Trace trace{"TDYATM"};
    setAtm("");
    if (t > 0) {
        if (!scalarSlot(t)) return;
        append(scalarName(t, true));
        std::int32_t& flags = TMPTAB.SFLAG[t];
        // Writing such a scalar has a side effect: the first call gives the bare name and sets
        // SFLAG_WRITTEN, and later calls give the name with "(1)". The order of calls therefore
        // decides the text.
        if (BITTST(flags, SFLAG_ONE_ELEMENT)) {
            if (!BITTST(flags, SFLAG_WRITTEN)) BITSET(flags, SFLAG_WRITTEN);
            else append("(1)");
        }
        return;
    }
    const int a = -t;
    if (!arraySlot(a)) return;
    // The storage word holds the owner from bit 22 up and a four-bit element offset in bits 18 to
    // 21. For 13107200 the owner is 3 and r is 2. The unsigned type makes the shift bring in
    // zeros.
    const auto info = static_cast<std::uint32_t>(TMPTAB.STOR[a]);
    const int owner = static_cast<int>(info >> 22);
    const int r = static_cast<int>((info >> 18) & 0xf);
    // A temporary that shares storage is written under its owner's name, while its loops and
    // extent still come from its own entry a.
    const int named = owner != 0 && arraySlot(owner) ? owner : a;
    append(packedName(TMPTAB.NAME1[named], TMPTAB.NAME2[named], true));
    // Length of the text with the name alone; cutting back to it later drops the subscripts again.
    const int bare = TDYBUF.ATMLEN;
    if (VBS.NAMONL) return;
    // An extent held in a scalar temporary replaces the loop subscripts altogether: the section
    // runs from 1 to that scalar.
    if (scalarSlot(TMPTAB.EXTT[a])) {
        append("(1:" + scalarName(TMPTAB.EXTT[a], false) + ")");
        return;
    }
    // The sign of ORDER plays no part here. ORDT.W[o] holds the number of loops and the loop
    // numbers follow it, so both ends are checked before the walk.
    const int o = std::abs(TMPTAB.ORDER[a]);
    if (o <= 0 || o >= ORDER_LIMIT || o > ORDT_MAX) return;
    const int n = ORDT.W[o];
    if (n <= 0 || o + n > ORDT_MAX) return;
    const bool shortSection = OPT.ALLOCTEMPS;
    append("(");
    bool kept = false;  // a sub-block index or a written lower bound
    for (int k = 1; k <= n; ++k) {
        const int L = ORDT.W[o + k];
        if (!doSlot(L) || excluded(L)) continue;
        if (VBS.SECSYN) {
            const int j = subBlockOf(L);
            if (j != 0) {
                TDYBND(VBS.SB[j].index, r, L, true);
                kept = true;
                append(",");
                continue;
            }
            // Remembers where this bound starts, because its text is needed again for the upper
            // bound after TDYBND has appended it.
            const int from = TDYBUF.ATMLEN;
            const bool wrote = TDYBND(0, r, L, !shortSection);
            const std::string lower = atm().substr(static_cast<std::size_t>(from));
            append(":");
            if (wrote || !shortSection) append(vectorLength(L));
            if (wrote) {
                append("-1+" + lower);
                kept = true;
            }
            append(",");
            continue;
        }
        if (const int j = subBlockOf(L); j != 0) {
            // Inside the loop's sub-block the element of the iteration.
            TDYBND(VBS.SB[j].index, r, L, true);
            kept = true;
            append(",");
            continue;
        }
        const int from = TDYBUF.ATMLEN;
        const bool wrote = TDYBND(0, r, L, false);
        const std::string lower = atm().substr(static_cast<std::size_t>(from));
        append(":");
        const std::string vl = VBS.STRPON ? stripLength() : vectorLength(L);
        // A temporary that shares its leader's storage is never the whole of it.
        if (shortSection && !wrote && !stripOpen() && owner == 0) {
            // A later loop's sub-block still picks its element: the whole
            // extent of this loop is ":" before it.
            if (!subBlockAfter(o, k + 1, n)) {
                setAtm(atm().substr(0, static_cast<std::size_t>(bare)));
                return;
            }
            append(",");
            continue;
        }
        if (vl == "1") {
            TDYBUF.ATMTXT[TDYBUF.ATMLEN - 1] = ',';
            continue;
        }
        append(wrote ? upperBound(vl, lower) : vl);
        append(",");
    }
    std::string s = atm();
    if (VBS.SECSYN && VBS.SBCNT > 0 && s.ends_with("(,")) {
        s.pop_back();
        setAtm(s);
        const SubBlock& inner = VBS.SB[std::min(VBS.SBCNT, SUBBLK_MAX)];
        TDYBND(inner.index, r, inner.loop, true);
        kept = true;
        append(",");
        s = atm();
    }
    // No subscript at all: the whole array is meant.
    if (s.ends_with("(")) s.pop_back();
    else if (s.ends_with(",")) s.back() = ')';
    // When no subscript carried an index or a lower bound, as in "T(:,:)", the text goes back to
    // the bare name.
    if (VBS.SECSYN && shortSection && !kept) s.resize(static_cast<std::size_t>(bare));
    setAtm(s);
}

namespace {

// The end (one past its ")") of the subscript list made only of full ":"
// ranges that opens at k, 0 when none opens there.
int fullSectionEnd(const int* TOK, const int* PNT, int n, int k) {
    // The shortest list is "(", NDUM3, ":", NDUM3, ")", so the opening token needs at least four
    // tokens after it.
    if (TOK[k] != NLPRN || n - k <= 3) return 0;
    auto at = [&](int j, int t, int p) { return j <= n && TOK[j] == t && PNT[j] == p; };
    // Groups of NDUM3 ":" NDUM3 separated by commas, then ")".
    int j = k + 1;
    bool first = true;
    bool groups = false;
    // The first bound must carry -2 and the later ones -1. One subscript of another form ends the
    // loop away from the ")" and the whole list is kept. A single range opening at 2 leaves j at
    // 6, and the result is 7.
    while (at(j, NDUM3, first ? -2 : -1) && at(j + 1, NCOLON, 0) && at(j + 2, NDUM3, -1)) {
        groups = true;
        first = false;
        j += 3;
        if (!at(j, NCOMMA, 0)) break;
        ++j;
    }
    return groups && j <= n && TOK[j] == NRPRN ? j + 1 : 0;
}

}  // namespace

bool fullSectionsIn(const int* TOK, const int* PNT, int n) {
    // Starts at 2 as TDRMCL does, which copies the first token unseen; a list opening at token 1
    // is never removed.
    for (int k = 2; k <= n; ++k)
        if (TOK[k] == NLPRN && fullSectionEnd(TOK, PNT, n, k) != 0) return true;
    return false;
}

void TDRMCL(const int* TOK, const int* PNT, int n, int* OTOK, int* OPNT, int& on) {
    on = 0;
    if (n < 1) return;
    OTOK[1] = TOK[1];
    OPNT[1] = PNT[1];
    on = 1;
    int k = 2;
    while (k <= n) {
        // Jumps past the whole list without copying it: a name followed by one full range is six
        // tokens in and one token out.
        if (const int end = fullSectionEnd(TOK, PNT, n, k); end != 0) {
            k = end;
            continue;
        }
        ++on;
        OTOK[on] = TOK[k];
        OPNT[on] = PNT[k];
        ++k;
    }
}

}  // namespace zolt
