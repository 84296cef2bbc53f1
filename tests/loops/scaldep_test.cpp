// The scalar dependence table and its lists: carried scalars, the list
// services, the branch test and the table's limits.
#include "loops/scaldep.h"

#include <string>
#include <vector>

#include "core/artb.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/looprange.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::TokPairs;

// The loop header is already in place when a test body starts: a test appends body entries, calls
// close() to set LRANGE.END, and only then runs DSBLD, which needs both ends of the range.
class ScalarDepTest : public test::UnitTablesTest {
protected:
    // Tests that run several cases call this again for each one, so symbol and entry numbers taken
    // before such a call must not be used after it. The sequence counter seq is not set back here.
    void SetUp() override {
        UnitTablesTest::SetUp();
        sotbUnitStart();
        OPT.LISTING_U = true;
        OPT.FLOWDEPTEST = false;  // the conditional-definition walk, not the flow
        XILADD(XNOOP, 0, 0, 0);
        I = scalar("I");
        N = scalar("N");
        loop = DOENTR(0, I, 1, 1, 1, 1);
        DOTB.DOCUR = loop;
        // N's one-token expression becomes the loop's end, which is why an assignment to N in the
        // body counts as resetting a loop parameter.
        DO(VL, loop) = sotbName(N);
        DO(STR, loop) = 1;
        xdo = add(XDO, loop, 0, 0);
        // The body is whatever follows xdo in the entry chain, up to LRANGE.END.
        LRANGE.BEFORE = xdo;
    }
    void close() { LRANGE.END = add(XENDDO, loop, 0, 0); }

    static int scalar(const std::string& n) {
        const int s = sym(n);
        SYM.Kd[s] = KSCA;
        return s;
    }
    static int sotbName(int s) {
        // Token and pointer arrays are 1-based: slot 0 is unused, slot 1 holds the identifier and
        // NEOL closes the list after the one counted token.
        std::int32_t t[3] = {0, NIDENT, NEOL}, p[3] = {0, s, 0};
        int n = 1;
        return SOTADD(n, t, p);
    }
    // An entry with the next sequence number and its own line.
    int add(int op, int p1, int p2, int cd) { return test::addNumbered(seq, op, p1, p2, cd); }
    // target = value, both lists of (token, pointer) pairs.
    int assign(const TokPairs& target, const TokPairs& value, int cd = 0) {
        // The target's expression goes into P1 and the value's into P2; cd names the controlling
        // THEN or ELSE entry, with 0 for an unconditional statement.
        return add(XASSGN, test::storeExpr(target), test::storeExpr(value), cd);
    }
    static TokPairs id(int s) { return {NIDENT, s}; }
    // An array element as the vectoriser hands it over.
    static TokPairs element(int entry) { return {NVECC, entry}; }
    static bool carried(int s) { return SYM.Kd[s] == KCARRY; }

    int I = 0, N = 0, loop = 0, xdo = 0, seq = 0;
};

TEST_F(ScalarDepTest, CarriedScalars) {
    // Each case builds its own body; the scalar T is the one asked about.
    const auto run = [&](const char* what, bool want, auto body) {
        // The symbol tables start afresh here, so T is made afterwards and handed to the body as
        // an argument.
        SetUp();
        const int T = scalar("T");
        body(T);
        close();
        DSBLD();
        EXPECT_FALSE(RUN.GIVEUP) << what;
        EXPECT_EQ(carried(T), want) << what;
        // The KCARRY kind lasts only while the loop is being worked on; DSRSET has to take it off
        // again for the scalars DSBLD marked.
        DSRSET();
        EXPECT_FALSE(carried(T)) << what << ": kind restored";
    };
    // Expressions are postfix pairs and an operator has pointer 0, so T, 1, NPLUS stands for T +
    // 1.
    run("T = T + 1 reads the value of the iteration before", true,
        [&](int T) { assign(id(T), {NIDENT, T, NCONST, 1, NPLUS, 0}); });
    run("T = A(I) then B(I) = T", false, [&](int T) {
        assign(id(T), element(1));
        assign(element(2), id(T));
    });
    // When C is false T keeps what an earlier iteration gave it, and the use after the IF reads
    // that value.
    run("logical IF assigning T, then an unconditional use", true, [&](int T) {
        const int c = scalar("C");
        const int then = add(XTHEN, test::storeExpr(id(c)), 0, 0);
        assign(id(T), {NCONST, 1}, then);
        add(XENDIF, 0, 0, 0);
        assign(element(2), id(T));
    });
    run("THEN and ELSE both assign T before its use", false, [&](int T) {
        const int c = scalar("C");
        const int then = add(XTHEN, test::storeExpr(id(c)), 0, 0);
        assign(id(T), {NCONST, 1}, then);
        // An ELSE names its THEN as control, and the statements in it name the ELSE, so the chain
        // runs statement, XELSE, XTHEN. One of the two definitions is run on each pass, so no
        // older value reaches the use.
        const int other = add(XELSE, 0, 0, then);
        assign(id(T), {NCONST, 1}, other);
        add(XENDIF, 0, 0, 0);
        assign(element(2), id(T));
    });
    run("used only inside the branch that assigned it", false, [&](int T) {
        const int c = scalar("C");
        const int then = add(XTHEN, test::storeExpr(id(c)), 0, 0);
        assign(id(T), {NCONST, 1}, then);
        // The use has the same control entry as the definition, so it cannot be reached without T
        // having been set in this pass.
        assign(element(2), id(T), then);
        add(XENDIF, 0, 0, 0);
    });
}

// The right side is evaluated before the target is stored. For X = X + 1 link 1 therefore goes to
// the RHS list and link 2 to the LHS list, both pointing at the same entry.
TEST_F(ScalarDepTest, UseIsLinkedBeforeTheDefinitionOfOneStatement) {
    const int X = scalar("X");
    const int s = assign(id(X), {NIDENT, X, NCONST, 1, NPLUS, 0});
    close();
    DSBLD();
    const int e = dsEntry(X);
    ASSERT_EQ(e, 1);
    EXPECT_EQ(DSTB.RHS[e], 1);
    EXPECT_EQ(DSTB.LHS[e], 2);
    EXPECT_EQ(DDL.POINT[1], s);
    EXPECT_EQ(DDL.POINT[2], s);
}

TEST_F(ScalarDepTest, MessagesThatGiveTheLoopUp) {
    struct Case {
        const char* what;
        int number;
    };
    const auto run = [&](const Case& c, auto body) {
        SetUp();
        body();
        close();
        DSBLD();
        EXPECT_TRUE(RUN.GIVEUP) << c.what;
        bool seen = false;
        // The whole buffer, slots 1 to NMSG, is searched, so the wanted message need not be the
        // first.
        for (int k = 1; k <= MSG.NMSG; ++k) seen = seen || MSG.MSGBUF[k].number == c.number;
        EXPECT_TRUE(seen) << c.what;
    };
    run({"the loop index assigned", 299}, [&] { assign(id(I), {NCONST, 1}); });
    run({"the loop's end reset in the body", 164}, [&] { assign(id(N), {NIDENT, N, NCONST, 1, NMINUS, 0}); });
    run({"a store into a function", 104}, [&] { assign({NIDENT, scalar("F"), 186, 0}, {NCONST, 1}); });
    run({"a pointer variable", 268}, [&] {
        const int p = scalar("P");
        // The symbol bit alone makes the difference here; the statement is a plain assignment of a
        // constant.
        setSymBit(2, p, BS2PNTRD);
        assign(id(p), {NCONST, 1});
    });
}

TEST_F(ScalarDepTest, LoopParametersResetNamesTheVariableOnItsLine) {
    // A harmless statement comes first so that the reset has a different line from the start of
    // the body; a message taking the first line would fail the check.
    assign(element(1), {NCONST, 1});
    const int reset = assign(id(N), {NIDENT, N, NCONST, 1, NMINUS, 0});
    close();
    DSBLD();
    ASSERT_GE(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, 164);
    EXPECT_EQ(MSG.MSGBUF[1].value, N);
    EXPECT_EQ(MSG.MSGBUF[1].line, LIN(reset));
}

// X is stored and Y is read in the same storage. The conflict is reported, and the loop given up,
// only with DEPCHK and EQVCHK both on.
TEST_F(ScalarDepTest, EquivalencedScalarsNeedBothSwitches) {
    struct Case {
        bool depchk, eqvchk, want;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SetUp();
        OPT.DEPCHK = c.depchk;
        OPT.EQVCHK = c.eqvchk;
        const int X = scalar("X"), Y = scalar("Y");
        // The same non-zero Equv value puts X and Y into shared storage.
        SYM.Equv[X] = SYM.Equv[Y] = 1;
        const int def = assign(id(X), element(1));
        const int use = assign(element(2), id(Y));
        close();
        DSBLD();
        const bool seen = MSG.NMSG >= 1 && MSG.MSGBUF[1].number == 166;
        EXPECT_EQ(seen, c.want) << c.depchk << c.eqvchk;
        EXPECT_EQ(RUN.GIVEUP, c.want);
        // Without the message slot 1 holds nothing to compare.
        if (!seen) continue;
        // The message names the scalar that is read, with the definition's line first and the
        // use's line second.
        EXPECT_EQ(MSG.MSGBUF[1].value, Y);
        EXPECT_EQ(MSG.MSGBUF[1].line, LIN(def));
        EXPECT_EQ(MSG.MSGBUF[1].line2, LIN(use));
    }
}

TEST_F(ScalarDepTest, TableLimit) {
    // 398 distinct scalars fit; the 399th halts the loop.
    const auto assignAll = [this]() {
        // The array element on the left takes no scalar entry, so each statement adds exactly one:
        // 397 here and N as the 398th.
        for (int k = 1; k <= 397; ++k) assign(element(1), id(scalar("S" + std::to_string(k))));
        assign(element(1), id(N));  // the 398th
    };
    assignAll();
    close();
    DSBLD();
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(DSTB.NUMB, 398);
    // Again with one more, the symbols made anew after the reset.
    SetUp();
    assignAll();
    assign(element(1), id(scalar("EXTRA")));
    close();
    DSBLD();
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_TRUE(test::held(38, "DSADD"));
    // The scalar that did not fit leaves the count at the limit.
    EXPECT_EQ(DSTB.NUMB, 398);
}

// These tests drive the list services directly, without DSBLD, so the link numbers depend only on
// the calls in make().
class ListTest : public ScalarDepTest {
protected:
    // Statements with sequence numbers 10, 20, 30 and a list of them.
    void make() {
        // 25 is entered after 30 on purpose: its entry number is higher but its sequence number
        // lower, which shows which of the two orders a list.
        for (int s : {10, 20, 30, 25, 40}) {
            XIL.CURSEQ = s;
            XILADD(XASSGN, 0, 0, 0);
            // Both halves hold s, so the shift by 32 in statements() gives s back.
            XIL.LINSEQ[XIL.XILTAL] = packWide(s, s);
            st[s] = XIL.XILTAL;
        }
        head = 0;
        for (int s : {10, 20, 30}) {
            // DDLN gets only the list head; the statement to link is passed in XIL.XILCUR.
            XIL.XILCUR = st[s];
            DDLN(head);
        }
    }
    std::vector<int> statements() const {
        std::vector<int> out;
        for (int l = head; l != 0; l = DDL.NEXT[l]) out.push_back(static_cast<int>(XIL.LINSEQ[DDL.POINT[l]] >> 32));
        return out;
    }
    std::vector<int> links() const {
        std::vector<int> out;
        for (int l = head; l != 0; l = DDL.NEXT[l]) out.push_back(l);
        return out;
    }
    int st[41] = {};
    std::int32_t head = 0;
};

TEST_F(ListTest, Relinking) {
    struct Case {
        const char* what;
        int old, fresh;
        std::vector<int> want;
    };
    // The numbers are sequence numbers, and 0 stands for no statement. Replacing 30 by 25 in 10,
    // 20, 30 gives 10, 20, 25.
    const Case cases[] = {
        {"old 0 only inserts, in statement order", 0, 25, {10, 20, 25, 30}},
        {"new 0 only removes", 20, 0, {10, 30}},
        {"a statement not in the list is not removed", 40, 0, {10, 20, 30}},
        {"moved to a later place", 10, 40, {20, 30, 40}},
        {"moved into the middle", 30, 25, {10, 20, 25}},
    };
    for (const Case& c : cases) {
        SetUp();
        make();
        DDRELS(head, c.old ? st[c.old] : 0, c.fresh ? st[c.fresh] : 0);
        EXPECT_EQ(statements(), c.want) << c.what;
        const std::vector<int> l = links();
        // Link numbers must rise along the list even after an insertion in the middle. A new link
        // 4 spliced in between 2 and 3 would give 1, 2, 4, 3 and fail.
        EXPECT_TRUE(std::is_sorted(l.begin(), l.end())) << c.what << ": links ascend";
    }
}

// Arguments and results are link numbers, not statements. The list has links 1, 2, 3, so the tail
// is 3, the first after 1 is 2, and 0 means an empty list or nothing further.
TEST_F(ListTest, TailAndFirstAfter) {
    make();
    EXPECT_EQ(DDLTAIL(head), 3);
    EXPECT_EQ(DDLTAIL(0), 0);
    EXPECT_EQ(DDFAFT(head, 1), 2);
    EXPECT_EQ(DDFAFT(head, 3), 0);
    EXPECT_EQ(DDFAFT(0, 1), 0);
}

TEST_F(ScalarDepTest, BranchTest) {
    const int c = scalar("C");
    const int then = add(XTHEN, test::storeExpr(id(c)), 0, 0);
    const int inThen = assign(id(N), {NCONST, 1}, then);
    const int other = add(XELSE, 0, 0, then);
    const int inElse = assign(id(N), {NCONST, 2}, other);
    // This THEN stands after the ELSE in the entry order but names the outer THEN as its control,
    // so the answer has to come from the CD chain and not from position.
    const int inner = add(XTHEN, test::storeExpr(id(c)), 0, then);
    const int nested = assign(id(N), {NCONST, 3}, inner);
    struct Case {
        const char* what;
        int a, b, want;
    };
    // From nested the chain goes to inner and then to the outer THEN, giving 1. From inElse it
    // reaches that THEN through an ELSE, giving 0, since the two branches exclude each other.
    const Case cases[] = {
        {"B 0", inThen, 0, 1},
        {"A itself", inThen, inThen, 1},
        {"controlled by B", inThen, then, 1},
        {"in the ELSE branch of B's IF", inElse, then, 0},
        {"nested under B", nested, then, 1},
        {"not controlled", then, inner, 0},
        {"A below 1", 0, then, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(IFEQBR(k.a, k.b), k.want) << k.what;
}

TEST_F(ScalarDepTest, LaterStores) {
    ARTB.count = 1;
    // The stored element names table entry 1 while FDSTOR is asked for the symbol, so the match
    // has to go through ARTB.PT.
    ARTB.PT[1] = scalar("A");
    const int first = assign(id(N), {NCONST, 1});
    const int second = assign(element(1), {NCONST, 2});
    close();
    XIL.XILCUR = first;
    struct Case {
        const char* what;
        int statement, kind, value, want;
    };
    // The first two cases differ only in the statement argument: with 0 the store at XIL.XILCUR
    // itself does not count, with -1 it does. A positive statement starts the search behind that
    // entry.
    const Case cases[] = {
        {"N stored at the current entry is skipped", 0, NIDENT, N, 0},
        {"N counted when the statement is negative", -1, NIDENT, N, 1},
        {"the array through its table entry", first, NIDENT, ARTB.PT[1], 1},
        {"nothing stored after the last store", second, NIDENT, ARTB.PT[1], 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FDSTOR(c.statement, c.kind, c.value), c.want) << c.what;
}

TEST_F(ScalarDepTest, VectorOperandsInAStatement) {
    // Slot 0 is unused again. A negative NTEMP pointer marks an array temporary; the positive one
    // in the second statement below marks a scalar temporary.
    const std::int32_t tok[5] = {0, NIDENT, NVECC, NTEMP, 314}, pnt[5] = {0, 1, 1, -2, 0};
    EXPECT_EQ(GFACHK(1, tok, pnt), 1);
    EXPECT_EQ(GFACHK(2, tok, pnt), 3);
    EXPECT_EQ(GFACHK(0, tok, pnt), 1);
    const std::int32_t tmp[2] = {0, NTEMP}, tp[2] = {0, 3};
    EXPECT_EQ(GFACHK(1, tmp, tp), 1);
}

}  // namespace
}  // namespace zolt
