#include "core/exptab.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "expr/sotb.h"
#include "modernise/idiomtok.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// A token string with positions from 1, as the routines take it.
struct Str {
    std::vector<std::int32_t> tok{0}, pnt{0};
    Str() = default;
    Str(std::initializer_list<std::pair<int, int>> pairs) {
        for (auto [t, p] : pairs) add(t, p);
    }
    void add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

int add(const Str& s, bool kept = false) { return EXPADD(kept ? -s.n() : s.n(), s.tok.data(), s.pnt.data()); }

// Two tokens that differ from every other string made with another seed.
Str pairString(int seed) { return Str{{NIDENT, seed}, {NCONST, seed}}; }

Str longString(int n, int seed) {
    Str s;
    for (int k = 0; k < n; ++k) s.add(NIDENT, seed + k);
    return s;
}

// The string stored at id, read through EXPOUT (NEOL included).
Str fetch(int id) {
    const int size = id >= 1 && id <= EXPTAB_MAX && EXPTAB.LEN(id) > 0 ? EXPTAB.LEN(id) + 2 : 2;
    std::vector<std::int32_t> tok(static_cast<std::size_t>(size)), pnt(static_cast<std::size_t>(size));
    int n = -1;
    EXPOUT(id, tok.data(), pnt.data(), n);
    Str s;
    for (int k = 1; k <= n + 1; ++k) s.add(tok[k], pnt[k]);
    return s;
}

Str withNeol(Str s) {
    s.add(NEOL, 0);
    return s;
}

bool operator==(const Str& a, const Str& b) { return a.tok == b.tok && a.pnt == b.pnt; }

// The state of the entry at id by a walk of the table: its DUM when an entry
// starts there, DUM_HOLE when the position lies inside a hole, else -99.
int entryState(int id) {
    for (int p = 1; p < EXPTAB.fill && EXPTAB.LEN(p) > 0; p += EXPTAB.LEN(p) + 1) {
        if (p == id) return EXPTAB.DUM(p);
        if (EXPTAB.DUM(p) == DUM_HOLE && id > p && id <= p + EXPTAB.LEN(p)) return DUM_HOLE;
    }
    return -99;
}

// The messages held for the unit, as "type/number/insert".
std::vector<std::string> held() {
    std::vector<std::string> out;
    for (int k = 1; k <= MSG.NMSG; ++k) {
        const MsgEntry& e = MSG.MSGBUF[k];
        std::string insert(e.insert, sizeof e.insert);
        insert.erase(insert.find_last_not_of(' ') + 1);
        out.push_back(std::to_string(e.type) + "/" + std::to_string(e.number) + "/" + insert);
    }
    return out;
}

using Msgs = std::vector<std::string>;

class ExptabTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        // Messages of a unit being read with a listing are held.
        OPT.LISTING = true;
        RUN.PHASE = PHASE_SPEC;
        startUnitMessages();
        // The statement list: its head entry only.
        XIL.OPR[0] = 1;
        XIL.OPR[1] = XNOOP;
        last_ = 1;
    }

    int stmt(int opr, int p1 = 0, int p2 = 0, int p3 = 0, int cd = 0) {
        const int e = ++XIL.OPR[0];
        XIL.OPR[e] = opr;
        XIL.P1[e] = p1;
        XIL.P2[e] = p2;
        XIL.P3[e] = p3;
        XIL.CD[e] = cd;
        XIL.LST[e] = last_;
        XIL.NXT[last_] = e;
        last_ = e;
        return e;
    }

    // A kept string big enough to take the table past half full.
    int filler(int n = EXPTAB_HALF) {
        const int id = add(longString(n, 100000), true);
        EXPECT_GE(EXPTAB.fill, EXPTAB_HALF);
        return id;
    }

    int last_ = 1;
};

TEST_F(ExptabTest, StoredStringsComeBackEqualWithNeol) {
    const Str a{{NIDENT, 7}, {NCONST, 3}, {NPLUS, 0}};
    const Str b = longString(300, 1);
    const int ia = add(a), ib = add(b);
    EXPECT_EQ(ia, 1);
    EXPECT_EQ(ib, 1 + 3 + 1);
    EXPECT_EQ(EXPTAB.fill, ib + 300 + 1);
    EXPECT_EQ(EXPTAB.TOK[EXPTAB.fill], 0);
    EXPECT_TRUE(fetch(ia) == withNeol(a));
    EXPECT_TRUE(fetch(ib) == withNeol(b));

    int start = 0, len = 0;
    EXPGET(ib, start, len);
    EXPECT_EQ(start, ib + 1);
    EXPECT_EQ(len, 300);
    EXPECT_EQ(EXPTAB.DUM(ia), DUM_LIVE);
    // Longer strings are never shared: an equal string gets a new entry.
    EXPECT_NE(add(a), ia);
}

// The token string the rewrites fetch is the entry's words after an
// unused word 0, as EXPOUT gives them less the NEOL; no entry, no tokens.
TEST_F(ExptabTest, FetchedTokensAreTheEntrysWords) {
    for (const Str& s : {Str{{NIDENT, 7}}, Str{{NIDENT, 7}, {NCONST, 3}, {NPLUS, 0}}, longString(300, 1)}) {
        const int id = add(s);
        const Tokens t = fetchTokens(id);
        EXPECT_TRUE(t.tok == s.tok && t.pnt == s.pnt) << s.n();
        Str again;
        for (int k = 1; k <= t.size(); ++k) again.add(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(fetch(id) == withNeol(again)) << s.n();
    }
    EXPECT_EQ(fetchTokens(0).size(), 0);
    EXPECT_EQ(fetchTokens(-5).size(), 0);
}

// exprTokens gives the tokens from position 1 with position 0 clear, whatever
// the entry's length and state words hold; a bad id gives no tokens.
TEST_F(ExptabTest, ExprTokensLeavePositionZeroClear) {
    const struct {
        Str s;
        bool kept;
    } cases[] = {
        {Str{{NIDENT, 9}}, true},
        {Str{{NIDENT, 7}, {NCONST, 3}, {NPLUS, 0}}, false},
        {longString(40, 5), true},
    };
    for (const auto& c : cases) {
        const int id = add(c.s, c.kept);
        ASSERT_GT(id, 0);
        const ExprTokens t = exprTokens(id);
        EXPECT_TRUE(t.tok == c.s.tok && t.pnt == c.s.pnt) << c.s.n();
        EXPECT_EQ(t.last(), c.s.tok.back());
    }
    for (const int bad : {0, -3}) {
        const ExprTokens t = exprTokens(bad);
        EXPECT_EQ(t.n(), 0);
        EXPECT_EQ(t.tok, std::vector<std::int32_t>{0});
        EXPECT_EQ(t.pnt, std::vector<std::int32_t>{0});
    }
}

TEST_F(ExptabTest, OneTokenStringsAreShared) {
    const int x = add(Str{{NIDENT, 5}});
    const int c = add(Str{{NCONST, 5}});
    EXPECT_NE(x, c);
    EXPECT_EQ(add(Str{{NIDENT, 5}}), x);
    EXPECT_EQ(add(Str{{NCONST, 5}}), c);
    EXPECT_EQ(EXPTAB.EXCHPP, 2);

    // A kept one-token entry is never handed out by the cache.
    const int k = add(Str{{NIDENT, 9}}, true);
    EXPECT_EQ(EXPTAB.DUM(k), DUM_KEPT);
    const int live = add(Str{{NIDENT, 9}});
    EXPECT_NE(live, k);
    EXPECT_EQ(EXPTAB.DUM(live), DUM_LIVE);
    EXPECT_EQ(add(Str{{NIDENT, 9}}), live);
}

TEST_F(ExptabTest, CacheRingWrapsAfterFiftySlots) {
    const int first = add(Str{{NIDENT, 1}});
    for (int k = 2; k <= EXCACHE_SLOTS; ++k) add(Str{{NIDENT, k}});
    EXPECT_EQ(EXPTAB.EXCHPP, 50);
    EXPECT_EQ(add(Str{{NIDENT, 1}}), first);  // still in slot 1
    add(Str{{NIDENT, 51}});                    // overwrites slot 1
    EXPECT_EQ(EXPTAB.EXCHPP, 1);
    const int again = add(Str{{NIDENT, 1}});
    EXPECT_NE(again, first);
    EXPECT_EQ(EXPTAB.EXCACH[2], again);
}

// The cache is walked five slots at a time up to the last slot in use: an
// entry in any slot of a ring not yet full is found, and neither an unused
// slot nor one a collection dropped is taken for an entry, whatever the
// pointer word looked for.
TEST_F(ExptabTest, CacheFindsEverySlotOfARingNotYetFull) {
    std::vector<int> ids;
    for (int k = 1; k <= 7; ++k) ids.push_back(add(Str{{NIDENT, 100 + k}}));
    EXPECT_EQ(EXPTAB.EXCHPP, 7);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(add(Str{{NIDENT, 100 + k}}), ids[static_cast<std::size_t>(k - 1)]) << k;

    // The same pointer word under another token is another string.
    const int other = add(Str{{NCONST, 103}});
    EXPECT_NE(other, ids[2]);
    EXPECT_EQ(add(Str{{NCONST, 103}}), other);

    // Pointer words equal to the words an unused (0) or dropped (-1) slot
    // leads to, and to none: each string is entered once, then shared.
    EXPTAB.EXCACH[2] = -1;
    for (const int pnt : {EXPTAB.PNT[0], EXPTAB.PNT[1], 0, -1, 999999}) {
        const int fresh = add(Str{{NIDENT, pnt}});
        EXPECT_GE(fresh, 2) << pnt;
        EXPECT_EQ(EXPTAB.LEN(fresh), 1) << pnt;
        EXPECT_EQ(add(Str{{NIDENT, pnt}}), fresh) << pnt;
    }
    // The slots after the dropped one are still searched.
    EXPECT_EQ(add(Str{{NIDENT, 107}}), ids[6]);
    EXPECT_EQ(add(Str{{NIDENT, 101}}), ids[0]);
    EXPECT_NE(add(Str{{NIDENT, 102}}), ids[1]);  // its slot was dropped
}

TEST_F(ExptabTest, ZeroLengthIsAnInternalError) {
    const Str empty;
    EXPECT_EQ(EXPADD(0, empty.tok.data(), empty.pnt.data()), 0);
    EXPECT_EQ(EXPTAB.fill, 1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_EQ(held(), Msgs{"3/41/EXPADD"});
}

TEST_F(ExptabTest, FullTableRefusesAndExactFitIsAccepted) {
    filler();
    const int room = EXPTAB_MAX - EXPTAB.fill;  // tokens that would need one word too many
    const int before = EXPTAB.fill;
    EXPECT_EQ(add(longString(room, 1)), 0);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_EQ(EXPTAB.fill, before);
    EXPECT_EQ(EXPTAB.TOK[before], 0);
    EXPECT_EQ(held(), Msgs{"3/11/EXPADD"});

    RUN.ABANDON = false;
    const int id = add(longString(room - 1, 1));
    EXPECT_EQ(id, before);
    EXPECT_EQ(EXPTAB.fill, EXPTAB_MAX);
    EXPECT_EQ(EXPTAB.TOK[EXPTAB_MAX], 0);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(add(Str{{NIDENT, 1}}), 0);  // nothing more fits

    // Lengths beyond the table are refused before anything is read.
    const Str one{{NIDENT, 1}};
    EXPECT_EQ(EXPADD(INT_MIN, one.tok.data(), one.pnt.data()), 0);
    EXPECT_EQ(EXPADD(INT_MAX, one.tok.data(), one.pnt.data()), 0);
    EXPECT_EQ(EXPTAB.fill, EXPTAB_MAX);
}

TEST_F(ExptabTest, BadIdsAndHoles) {
    for (int bad : {0, -4, EXPTAB_MAX + 1}) {
        RUN.ABANDON = false;
        int start = 7, len = 7;
        EXPGET(bad, start, len);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(len, 0);
        EXPECT_TRUE(RUN.ABANDON) << bad;
    }
    EXPECT_EQ(held(), (Msgs{"3/41/EXPGET", "3/41/EXPGET", "3/41/EXPGET"}));
    EXPECT_TRUE(listing().empty());

    // In debugging mode the listing shows the id.
    OPT.DBGMODE = true;
    int start = 0, len = 0;
    EXPGET(EXPTAB_MAX + 1, start, len);
    const auto l = listing();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), " ILLEGAL POINTER =       115172");
    OPT.DBGMODE = false;

    // A length that would run past the table is refused too.
    RUN.ABANDON = false;
    EXPTAB.LEN(EXPTAB_MAX - 1) = 5;
    EXPGET(EXPTAB_MAX - 1, start, len);
    EXPECT_EQ(len, 0);
    EXPECT_TRUE(RUN.ABANDON);

    // A hole is reported as deleted, and still returned.
    RUN.ABANDON = false;
    startUnitMessages();
    const int id = add(pairString(1));
    EXPTAB.DUM(id) = DUM_HOLE;
    EXPGET(id, start, len);
    EXPECT_EQ(start, id + 1);
    EXPECT_EQ(len, 2);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(held(), Msgs{"4/41/EXPGET-DELETED"});
}

TEST_F(ExptabTest, UnitStartMakesKeptLogicalConstants) {
    add(pairString(3));
    EXPTAB.collectedOnce = true;
    EXPTAB.EXCHPP = 4;
    EXPTAB.EXCACH[1] = 9;
    CT_FALSE = 11;
    CT_TRUE = 13;
    exptabUnitStart();
    EXPECT_EQ(EXPFALSE, 1);
    EXPECT_EQ(EXPTRUE, 3);
    EXPECT_EQ(EXPTAB.fill, 5);
    EXPECT_FALSE(EXPTAB.collectedOnce);
    EXPECT_EQ(EXPTAB.highWater, 5);
    EXPECT_TRUE(fetch(EXPFALSE) == withNeol(Str{{NCONST, 11}}));
    EXPECT_TRUE(fetch(EXPTRUE) == withNeol(Str{{NCONST, 13}}));
    EXPECT_EQ(EXPTAB.DUM(EXPFALSE), DUM_KEPT);
    EXPECT_EQ(EXPTAB.DUM(EXPTRUE), DUM_KEPT);
    EXPECT_EQ(EXPTAB.EXCACH[1], EXPFALSE);
    EXPECT_EQ(EXPTAB.EXCACH[3], 0);
}

TEST_F(ExptabTest, NoCollectionBelowTheThresholds) {
    const int dead = add(pairString(1));
    EXPGBC();
    EXPECT_FALSE(EXPTAB.collectedOnce);
    EXPECT_EQ(EXPTAB.DUM(dead), DUM_LIVE);

    // Half full but nothing written above the first quarter since the last
    // collection, and below four fifths: nothing happens.
    filler();
    EXPTAB.highWater = EXPTAB_QUARTER - 1;
    EXPGBC();
    EXPECT_FALSE(EXPTAB.collectedOnce);
    EXPECT_EQ(EXPTAB.DUM(dead), DUM_LIVE);

    // Four fifths full: collected whatever the high-water mark.
    add(longString(EXPTAB_FOURFIFTHS - EXPTAB.fill, 1), true);
    EXPTAB.highWater = 0;
    EXPGBC();
    EXPECT_TRUE(EXPTAB.collectedOnce);
    EXPECT_EQ(entryState(dead), DUM_HOLE);
    EXPECT_EQ(EXPTAB.highWater, 0);
}

// Where a statement keeps an expression id.
enum class Field { P1, P2, P3, CD };
enum class Form { Plain, Negated, ListOffset, List };

struct FieldCase {
    const char* what;
    int opr;
    Field field;
    Form form;
};

const FieldCase LIVE_FIELDS[] = {
    {"XASSGN P1", XASSGN, Field::P1, Form::Plain},     {"XASSGN P2", XASSGN, Field::P2, Form::Plain},
    {"XPASGN P1", XPASGN, Field::P1, Form::Plain},     {"XPASGN P2", XPASGN, Field::P2, Form::Plain},
    {"XCGOTO P1", XCGOTO, Field::P1, Form::Plain},     {"XCGOTO P2", XCGOTO, Field::P2, Form::Plain},
    {"XCGOTO CD", XCGOTO, Field::CD, Form::Plain},     {"XVASGN P1", XVASGN, Field::P1, Form::Plain},
    {"XVASGN P2", XVASGN, Field::P2, Form::Plain},     {"XIDTFY P2", XIDTFY, Field::P2, Form::Plain},
    {"XSTMFN P1", XSTMFN, Field::P1, Form::Plain},     {"XVLSTR P2", XVLSTR, Field::P2, Form::Plain},
    {"XTHEN P1", XTHEN, Field::P1, Form::Plain},       {"XELSIF P1", XELSIF, Field::P1, Form::Plain},
    {"XIFGO P1", XIFGO, Field::P1, Form::Plain},       {"XRETRN P1", XRETRN, Field::P1, Form::Plain},
    {"XTEXT P1", XTEXT, Field::P1, Form::Plain},       {"XDCL P1", XDCL, Field::P1, Form::Plain},
    {"XWHERE P1", XWHERE, Field::P1, Form::Plain},     {"XNMLST P1", XNMLST, Field::P1, Form::Plain},
    {"XNLIFY P1", XNLIFY, Field::P1, Form::Plain},     {"XIMPLC CD", XIMPLC, Field::CD, Form::Plain},
    {"XCALL P2", XCALL, Field::P2, Form::Plain},       {"XCALL CD", XCALL, Field::CD, Form::Plain},
    {"XAGOTO P2", XAGOTO, Field::P2, Form::Plain},     {"XAGOTO CD", XAGOTO, Field::CD, Form::Plain},
    {"XAWAIT P2", XAWAIT, Field::P2, Form::Plain},     {"XADVCE P2", XADVCE, Field::P2, Form::Plain},
    {"XCNAWT P2", XCNAWT, Field::P2, Form::Plain},     {"XCNADV P2", XCNADV, Field::P2, Form::Plain},
    {"XIDNT2 P2", XIDNT2, Field::P2, Form::Plain},     {"XALLC2 P2", XALLC2, Field::P2, Form::Plain},
    {"XFREE2 P2", XFREE2, Field::P2, Form::Plain},     {"XBGNVB P2", XBGNVB, Field::P2, Form::Plain},
    {"XPROCD P2", XPROCD, Field::P2, Form::Plain},     {"XPACK P1", XPACK, Field::P1, Form::Plain},
    {"XUNPCK P2", XUNPCK, Field::P2, Form::Plain},     {"XEXTNS P3", XEXTNS, Field::P3, Form::Plain},
    {"XUCODE P1", XUCODE, Field::P1, Form::Plain},     {"XUCODE P2", XUCODE, Field::P2, Form::Plain},
    {"XUCODE P3", XUCODE, Field::P3, Form::Plain},     {"XENTRY P3", XENTRY, Field::P3, Form::Plain},
    {"XFORMT P3", XFORMT, Field::P3, Form::Plain},     {"XFORAL P3", XFORAL, Field::P3, Form::Plain},
    {"XDOINT P3", XDOINT, Field::P3, Form::Plain},     {"XDOINT CD", XDOINT, Field::CD, Form::Plain},
    {"XDATA2 P1", XDATA2, Field::P1, Form::Plain},     {"XPARAM P1", XPARAM, Field::P1, Form::Plain},
    {"XCOMMN P1", XCOMMN, Field::P1, Form::Plain},     {"XDTYPE P1", XDTYPE, Field::P1, Form::Plain},
    {"XROWSE P1", XROWSE, Field::P1, Form::Plain},     {"XEQUIV P1", XEQUIV, Field::P1, Form::Plain},
    {"XSLCT P1", XSLCT, Field::P1, Form::Plain},       {"XDIREC P2", XDIREC, Field::P2, Form::Plain},
    {"XCASE P1", XCASE, Field::P1, Form::Plain},       {"XCASE P2", XCASE, Field::P2, Form::Plain},
    {"XDFLT P2", XDFLT, Field::P2, Form::Plain},       {"XDATA3 P1", XDATA3, Field::P1, Form::Plain},
    {"XDATA3 P2", XDATA3, Field::P2, Form::Plain},     {"XREAD P2 format", XREAD, Field::P2, Form::Negated},
    {"XREAD P2 list", XREAD, Field::P2, Form::ListOffset}, {"XREAD P3", XREAD, Field::P3, Form::Plain},
    {"XWRITE P2 list", XWRITE, Field::P2, Form::List}, {"XWRITE P3", XWRITE, Field::P3, Form::Plain},
    {"XPRINT P2", XPRINT, Field::P2, Form::Negated},   {"XPRINT P3", XPRINT, Field::P3, Form::Plain},
    {"XACCPT P2", XACCPT, Field::P2, Form::Negated},   {"XTYPEX P3", XTYPEX, Field::P3, Form::Plain},
    {"XBCKSP P1", XBCKSP, Field::P1, Form::List},      {"XENDFL P2", XENDFL, Field::P2, Form::Plain},
    {"XREWND P1", XREWND, Field::P1, Form::List},      {"XINQRE P1", XINQRE, Field::P1, Form::List},
    {"XOPEN P1", XOPEN, Field::P1, Form::List},        {"XCLOSE P1", XCLOSE, Field::P1, Form::List},
    {"XDECOD P1", XDECOD, Field::P1, Form::List},      {"XENCOD P2", XENCOD, Field::P2, Form::Plain},
};

// Fields whose numbers are no expression ids.
const FieldCase DEAD_FIELDS[] = {
    {"XIMPLC P1 (a source line)", XIMPLC, Field::P1, Form::Plain},
    {"XDO P1 (a loop)", XDO, Field::P1, Form::Plain},
    {"XGOTO CD (a statement)", XGOTO, Field::CD, Form::Plain},
    {"XREAD P2 (a format label)", XREAD, Field::P2, Form::Plain},
    {"XTHEN P2", XTHEN, Field::P2, Form::Plain},
    {"XASSGN CD", XASSGN, Field::CD, Form::Plain},
};

class CollectionTest : public ExptabTest {
protected:
    // One statement holding value in the case's field.
    void place(const FieldCase& c, int value) {
        int f[4] = {0, 0, 0, 0};
        f[static_cast<int>(c.field)] = value;
        stmt(c.opr, f[0], f[1], f[2], f[3]);
    }

    struct Held {
        std::string what;
        int id;
        Str s;
    };

    int keep(const std::string& what, const Str& s) {
        const int id = add(s);
        live_.push_back({what, id, s});
        return id;
    }

    int drop(const std::string& what, const Str& s) {
        const int id = add(s);
        dead_.push_back({what, id, s});
        return id;
    }

    void expectAllLiveReadable() {
        for (const Held& h : live_) {
            EXPECT_EQ(entryState(h.id), DUM_LIVE) << h.what;
            EXPECT_TRUE(fetch(h.id) == withNeol(h.s)) << h.what;
        }
    }

    std::vector<Held> live_, dead_;
    int seed_ = 1;
};

TEST_F(CollectionTest, KeepsEveryLiveFieldAndFreesTheRest) {
    filler();
    for (const FieldCase& c : LIVE_FIELDS) {
        drop(std::string("before ") + c.what, pairString(seed_++));
        switch (c.form) {
            case Form::Plain:
                place(c, keep(c.what, pairString(seed_++)));
                break;
            case Form::Negated:
                place(c, -keep(c.what, pairString(seed_++)));
                break;
            case Form::ListOffset:
            case Form::List: {
                // A control list: UNIT= an expression, ERR= a label, FMT= a
                // negated id, a format by position as a negated id.
                const int unit = keep(std::string(c.what) + " unit", pairString(seed_++));
                const int fmt = keep(std::string(c.what) + " fmt", pairString(seed_++));
                const int fmt2 = keep(std::string(c.what) + " fmt2", pairString(seed_++));
                const Str list{{1, unit}, {2, 10}, {4, -fmt}, {98, -fmt2}, {NDUM2, 99}};
                const int id = keep(std::string(c.what) + " list", list);
                place(c, c.form == Form::ListOffset ? id + 9000000 : id);
                break;
            }
        }
    }
    for (const FieldCase& c : DEAD_FIELDS) place(c, drop(c.what, pairString(seed_++)));
    // XBCKSP with a control list: its P2 is then no expression.
    stmt(XBCKSP, keep("XBCKSP list", Str{{1, 0}}), drop("XBCKSP P2 beside a list", pairString(seed_++)));
    const int keptSeed = seed_++;
    const int kept = add(pairString(keptSeed));
    EXPMARK(kept);
    // A one-token entry in the cache that nothing refers to.
    const int oneTok = drop("one token", Str{{NIDENT, 424242}});
    const int lastLive = keep("last", pairString(seed_++));
    stmt(XASSGN, lastLive, 0);

    const int fillBefore = EXPTAB.fill;
    EXPGBC();
    EXPECT_TRUE(EXPTAB.collectedOnce);
    EXPECT_EQ(EXPTAB.highWater, 0);
    EXPECT_EQ(EXPTAB.fill, fillBefore);  // the last entry is live
    expectAllLiveReadable();
    for (const Held& h : dead_) EXPECT_EQ(entryState(h.id), DUM_HOLE) << h.what;
    EXPECT_EQ(entryState(kept), DUM_KEPT);
    EXPECT_TRUE(fetch(kept) == withNeol(pairString(keptSeed)));

    // The dropped one-token entry left the cache: the same string is new.
    for (int s = 1; s <= EXCACHE_SLOTS; ++s) EXPECT_NE(EXPTAB.EXCACH[s], oneTok);
    const int again = add(Str{{NIDENT, 424242}});
    EXPECT_NE(again, oneTok);

    // Strings added now go into holes and leave every live entry intact.
    for (int k = 0; k < 400; ++k) add(longString(1 + k % 5, 500000 + 10 * k));
    expectAllLiveReadable();

    // A second collection keeps them all again.
    EXPTAB.highWater = EXPTAB_QUARTER;
    EXPGBC();
    expectAllLiveReadable();
    EXPECT_TRUE(held().empty());
}

TEST_F(CollectionTest, KeptEntriesStayKeptWhenStatementsReferToThem) {
    filler();
    const int k = add(pairString(1));
    EXPMARK(k);
    const int e = stmt(XASSGN, k, 0);
    EXPGBC();
    EXPECT_EQ(EXPTAB.DUM(k), DUM_KEPT);
    // The statement no longer refers to it: it survives all the same.
    XIL.P1[e] = 0;
    EXPTAB.highWater = EXPTAB_QUARTER;
    EXPGBC();
    EXPECT_EQ(EXPTAB.DUM(k), DUM_KEPT);
    EXPECT_TRUE(fetch(k) == withNeol(pairString(1)));
}

TEST_F(CollectionTest, SotbCopiesAreMarked) {
    filler();
    const int copy = add(pairString(1));
    const int freedCopy = add(pairString(2));
    const int tail = add(pairString(3));
    stmt(XASSGN, tail, 0);
    // SOTB entry 1 (one token) and entry 3 (freed), both with expression copies.
    SOTB.LEN(1) = 1;
    SOTB.TOK[2] = NCONST;
    SOTB.CLEAN(1) = -copy;
    SOTB.LEN(3) = 1;
    SOTB.TOK[4] = SOTB_FREED;
    SOTB.CLEAN(3) = -freedCopy;
    SOTB.count = 4;
    EXPGBC();
    EXPECT_EQ(entryState(copy), DUM_LIVE);
    EXPECT_EQ(entryState(freedCopy), DUM_HOLE);
}

TEST_F(CollectionTest, DeadNeighboursMergeAndTheFillPositionMovesBack) {
    filler();
    const int a = add(pairString(1));
    const int b = add(pairString(2));
    const int c = add(pairString(3));
    const int d = add(pairString(4));
    const int e = add(pairString(5));
    stmt(XASSGN, c, 0);
    EXPGBC();
    // a and b make one hole of 2 + 2 + 1 words; d and e were the last entries.
    EXPECT_EQ(EXPTAB.DUM(a), DUM_HOLE);
    EXPECT_EQ(EXPTAB.LEN(a), 5);
    EXPECT_EQ(entryState(b), DUM_HOLE);
    EXPECT_EQ(entryState(c), DUM_LIVE);
    EXPECT_EQ(EXPTAB.fill, d);
    EXPECT_EQ(EXPTAB.TOK[d], 0);
    EXPECT_EQ(entryState(e), -99);
}

TEST_F(CollectionTest, HolesAreReusedFirstFitButNeverOneTooLong) {
    filler();
    const int h6 = add(longString(6, 1));  // a hole of L + 1 for L = 5
    const int sep1 = add(pairString(90));
    const int h5 = add(longString(5, 10));
    const int sep2 = add(pairString(91));
    const int h8 = add(longString(8, 20));
    const int sep3 = add(pairString(92));
    stmt(XASSGN, sep1, sep2);
    stmt(XASSGN, sep3, 0);
    const int tail = add(pairString(93));
    stmt(XASSGN, tail, 0);
    EXPGBC();
    ASSERT_EQ(EXPTAB.DUM(h6), DUM_HOLE);
    ASSERT_EQ(EXPTAB.DUM(h5), DUM_HOLE);

    const Str five = longString(5, 300);
    EXPECT_EQ(add(five), h5);  // h6 is passed over
    EXPECT_EQ(EXPTAB.DUM(h5), DUM_LIVE);
    EXPECT_EQ(EXPTAB.highWater, h5);
    EXPECT_TRUE(fetch(h5) == withNeol(five));

    // h6 takes four tokens and keeps a hole of one token after them.
    const int four = add(longString(4, 400));
    EXPECT_EQ(four, h6);
    EXPECT_EQ(EXPTAB.LEN(h6), 4);
    EXPECT_EQ(EXPTAB.DUM(h6 + 5), DUM_HOLE);
    EXPECT_EQ(EXPTAB.LEN(h6 + 5), 1);

    // h8 split for five tokens: a hole of 2 remains.
    EXPECT_EQ(add(longString(5, 500)), h8);
    EXPECT_EQ(EXPTAB.LEN(h8 + 6), 2);
    EXPECT_EQ(EXPTAB.DUM(h8 + 6), DUM_HOLE);

    // Holes are not in the cache: a one-token string takes the hole of 1.
    const int one = add(Str{{NIDENT, 77}});
    EXPECT_EQ(one, h6 + 5);
    EXPECT_TRUE(fetch(sep1) == withNeol(pairString(90)));
    EXPECT_TRUE(fetch(sep2) == withNeol(pairString(91)));
    EXPECT_TRUE(fetch(sep3) == withNeol(pairString(92)));
}

TEST_F(CollectionTest, WithoutTheCollectionSwitchHolesAreNotReused) {
    filler();
    const int dead = add(pairString(1));
    const int tail = add(pairString(2));
    stmt(XASSGN, tail, 0);
    OPT.NESTTABLES = false;
    EXPGBC();  // asked for directly: runs all the same
    EXPECT_EQ(EXPTAB.DUM(dead), DUM_HOLE);
    const int fill = EXPTAB.fill;
    EXPECT_EQ(add(pairString(3)), fill);
    OPT.NESTTABLES = true;
    EXPECT_EQ(add(pairString(4)), dead);
}

TEST_F(CollectionTest, DroppedOneTokenStringIsAppendedAgain) {
    filler();
    const int x = add(Str{{NIDENT, 5}});
    EXPECT_EQ(add(Str{{NIDENT, 5}}), x);
    const int tail = add(pairString(1));
    stmt(XASSGN, tail, 0);
    OPT.NESTTABLES = false;  // no hole reuse: the string must be appended
    EXPGBC();
    EXPECT_EQ(EXPTAB.EXCACH[1], -1);
    const int fill = EXPTAB.fill;
    EXPECT_EQ(add(Str{{NIDENT, 5}}), fill);
    EXPECT_EQ(EXPTAB.EXCACH[2], fill);
    EXPECT_EQ(add(Str{{NIDENT, 5}}), fill);
}

TEST_F(ExptabTest, UtexidnComparesStrings) {
    const int a = add(Str{{NIDENT, 1}, {NCONST, 2}, {NPLUS, 0}});
    const int b = add(Str{{NIDENT, 1}, {NCONST, 2}, {NPLUS, 0}});
    const int shorter = add(Str{{NIDENT, 1}, {NCONST, 2}});
    const int otherPnt = add(Str{{NIDENT, 1}, {NCONST, 3}, {NPLUS, 0}});
    const int otherTok = add(Str{{NIDENT, 1}, {NCONST, 2}, {NMINUS, 0}});
    struct Case { int x, y, result; };
    const Case cases[] = {
        {0, 0, 1}, {a, a, 1}, {a, b, 1}, {0, a, 0}, {a, 0, 0},
        {a, shorter, 0}, {a, otherPnt, 0}, {a, otherTok, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UTEXIDN(c.x, c.y), c.result) << c.x << " " << c.y;
    EXPECT_TRUE(held().empty());
}

TEST_F(ExptabTest, UtrptokReplacesLeavesInACopy) {
    const Str s{{NIDENT, 4}, {NIDENT, 5}, {NPLUS, 0}, {NIDENT, 4}, {NTIMES, 0}};
    const int id = add(s);
    int changed = -1;
    const int r = UTRPTOK(NIDENT, 4, NCONST, 1, id, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_NE(r, id);
    const Str want{{NCONST, 1}, {NIDENT, 5}, {NPLUS, 0}, {NCONST, 1}, {NTIMES, 0}};
    EXPECT_TRUE(fetch(r) == withNeol(want));
    EXPECT_TRUE(fetch(id) == withNeol(s));  // the stored entry is untouched
    EXPECT_EQ(RPNBUF.RT, 5);
    EXPECT_EQ(RPNBUF.RPN[1], NCONST);
    EXPECT_EQ(RPNBUF.RPN[6], NEOL);

    // The pair must match whole: the same symbol under another token does not.
    EXPECT_EQ(UTRPTOK(NCONST, 5, NCONST, 9, id, changed), id);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(UTRPTOK(NIDENT, 5, NTEMP, 1, 0, changed), 0);
    EXPECT_EQ(changed, 0);

    // A string longer than the work string is handled all the same.
    const int big = add(longString(RPN_MAX + 10, 1));
    const int rb = UTRPTOK(NIDENT, RPN_MAX + 10, NCONST, 1, big, changed);
    EXPECT_EQ(changed, 1);
    Str wantBig = longString(RPN_MAX + 10, 1);
    wantBig.pnt.back() = 1;
    wantBig.tok.back() = NCONST;
    EXPECT_TRUE(fetch(rb) == withNeol(wantBig));
}

}  // namespace
}  // namespace zolt
