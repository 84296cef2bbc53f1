// Vendor structures to SEQUENCE derived types: the variant matrix of a
// structure's unions, the type blocks written for the variants, and the
// units the pass leaves as read.
#include "modernise/vaxstruct.h"

#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/vaxtypes.h"
#include "modernise/vaxunion.h"
#include "parser/parse.h"
#include "parser/declpart_fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

using Columns = std::vector<std::vector<int>>;

class VaxStructTest : public test::DeclPart {
protected:
    void parseVax(const std::string& source) {
        parse(source, [] { OPT.VAXSTRUCT = true; });
    }
    static int structure(const std::string& name) {
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symName(s) == name && SYM.Kd[s] == KSTRUC && symBit(3, s, BS3VAXST)) return s;
        return 0;
    }
    // A field of a structure (not a qualified component of a record).
    static int field(const std::string& name) {
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symName(s) == name && symBit(2, s, BS2DERID) && SYM.Strcr[s] == 0) return s;
        return 0;
    }
    // What the reference marking leaves on a field the unit names.
    static void reference(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            const int f = field(n);
            ASSERT_GT(f, 0) << n;
            setSymBit(4, f, BS4XQREF);
            setSymBit(5, f, BS5XPLRF);
        }
    }
    // The qualified component parent%name, marked referenced.
    static void referenceQualified(const std::string& joined) {
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (SYM.Strcu[s] <= 0 || SYM.Strcr[s] <= 0 || symName(s) != joined) continue;
            setSymBit(4, s, BS4XQREF);
            return;
        }
        FAIL() << joined;
    }
    static Columns columns() {
        Columns out;
        for (int c = 1; c <= VXM.columns; ++c) {
            std::vector<int> ids;
            for (int r = 1; r <= VAX_ROWS && VXM.ID[c][r] != 0; ++r) ids.push_back(VXM.ID[c][r]);
            out.push_back(ids);
        }
        return out;
    }
    // The declarator of an inserted entry as text: NAME or NAME(n).
    static std::string declarator(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        std::string out;
        for (int k = 0; k < len; ++k) {
            const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
            if (t == NIDENT) out += symName(p);
            else if (t == NCONST) out += std::to_string(ctValue(p));
            else if (t == NLPRN) out += "(";
            else if (t == NRPRN) out += ")";
            else if (t == NCOMMA) out += ",";
            else if (t == NCOLON) out += ":";
        }
        return out;
    }
    // The type blocks the pass inserted: "TYPE name", "SEQUENCE", one line
    // per component ("BYTE name(n)" for a filler, "name:TYPE(t)" for a
    // record), "END".
    static std::vector<std::string> typeBlocks() {
        std::vector<std::string> out;
        for (int e : test::xilWalk()) {
            const int op = XIL.OPR[e];
            if (op == XBDERT) out.push_back("TYPE " + symName(XIL.P1[e]));
            else if (op == XEDERT) out.push_back("END");
            else if (op == XDTYPE && XIL.P2[e] == TUNTYPED && XIL.P3[e] == 11) out.push_back("SEQUENCE");
            else if (op == XDTYPE && XIL.P2[e] == TBYTE) out.push_back("BYTE " + declarator(XIL.P1[e]));
            else if (op == XDTYPE && XIL.P2[e] == TDERIV && inType(e))
                out.push_back(declarator(XIL.P1[e]) + ":TYPE(" + symName(XIL.P3[e]) + ")");
            else if (op == XDTYPE && inType(e)) out.push_back(declarator(XIL.P1[e]));
        }
        return out;
    }
    // The record declarations and EQUIVALENCE statements the pass inserted.
    static std::vector<std::string> recordDeclarations() {
        std::vector<std::string> out;
        for (int e : test::xilWalk()) {
            if (XIL.OPR[e] == XDTYPE && XIL.P2[e] == TDERIV && !inType(e))
                out.push_back(declarator(XIL.P1[e]) + ":TYPE(" + symName(XIL.P3[e]) + ")");
            if (XIL.OPR[e] == XEQUIV) out.push_back("EQUIVALENCE " + declarator(XIL.P1[e]));
        }
        return out;
    }
    static bool inType(int e) {
        for (int b = XIL.LST[e], guard = 0; xilSlot(b) && guard < XILT_MAX; b = XIL.LST[b], ++guard) {
            if (XIL.OPR[b] == XEDERT) return false;
            if (XIL.OPR[b] == XBDERT) return true;
        }
        return false;
    }
    static int opCount(int opcode) {
        int n = 0;
        for (int e : test::xilWalk()) n += XIL.OPR[e] == opcode;
        return n;
    }
};

constexpr const char* NESTED =
    "SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nUNION\nMAP\nINTEGER J\nEND MAP\nMAP\nINTEGER K\n"
    "END MAP\nEND UNION\nEND MAP\nMAP\nREAL R\nUNION\nMAP\nINTEGER L\nEND MAP\nEND UNION\nEND MAP\nEND UNION\n"
    "END STRUCTURE\nEND\n";
constexpr const char* SIDE_BY_SIDE =
    "SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL R\nEND MAP\nEND UNION\n"
    "UNION\nMAP\nINTEGER J\nEND MAP\nMAP\nREAL T\nEND MAP\nEND UNION\nEND STRUCTURE\nEND\n";
constexpr const char* TWO_MAPS =
    "SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL*8 R\nEND MAP\nEND UNION\n"
    "END STRUCTURE\nEND\n";

constexpr const char* TWO_MAPS_DUMMY =
    "SUBROUTINE S(Q)\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL*8 R\nEND MAP\nEND UNION\n"
    "END STRUCTURE\nRECORD /A/ Q\nEND\n";

// Which maps each variant chooses, by the fields the unit references.
TEST_F(VaxStructTest, VariantsOfTheUnions) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> referenced;
        Columns expected;
    };
    const std::vector<Case> cases = {
        {"nothing referenced: map 1 of the first union", TWO_MAPS, {}, {{1001}}},
        {"both maps of one union: two variants", TWO_MAPS, {"I", "R"}, {{1001}, {1002}}},
        {"outer map and the union inside it merge", NESTED, {"I", "J"}, {{1001, 2001}}},
        {"a union inside the other map stays apart", NESTED, {"I", "J", "L"}, {{1001, 2001}, {3001, 1002}}},
        {"unions side by side never merge", SIDE_BY_SIDE, {"I", "T"}, {{1001, 2001}, {2002, 1001}}},
    };
    for (const Case& c : cases) {
        parseVax(c.source);
        reference(c.referenced);
        const int a = structure("A");
        ASSERT_GT(a, 0) << c.what;
        EXPECT_EQ(XVAXINIT(a), VAX_INIT_OK) << c.what;
        EXPECT_EQ(columns(), c.expected) << c.what;
    }
}

// Tables that fill up are reported once with message 11 and end the pass.
TEST_F(VaxStructTest, FullTables) {
    // One map holding n unions side by side: its variant selects the first
    // map of each, n + 1 map ids in all.
    auto sideBySide = [](int n) {
        std::string src = "SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\n";
        for (int k = 1; k <= n; ++k) src += "UNION\nMAP\nINTEGER F" + std::to_string(k) + "\nEND MAP\nEND UNION\n";
        return src + "END MAP\nEND UNION\nEND STRUCTURE\nEND\n";
    };
    parseVax(sideBySide(25));
    test::holdMessages();
    EXPECT_EQ(XVAXINIT(structure("A")), VAX_INIT_FULL);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "XVAXFILL"), 1);
    parseVax(sideBySide(24));
    EXPECT_EQ(XVAXINIT(structure("A")), VAX_INIT_OK);
    ASSERT_EQ(columns().size(), 1u);
    EXPECT_EQ(columns()[0].size(), 25u);

    // One union of n maps, a referenced field in each, made in the tables
    // (the parser's struct map holds fewer maps): 200 variants fit, 201 do not.
    for (int n : {200, 201}) {
        parseVax("SUBROUTINE S\nEND\n");
        const int a = LKUPNM("A", 1, LK_STRUCTURE, LK_DECLARE, 0);
        SYM.Kd[a] = KSTRUC;
        SYM.Ty[a] = TDERIV;
        setSymBit(3, a, BS3VAXST);
        std::vector<int> tok{0}, pnt{0}, seq{0, SM_STRUCT, SM_UNION}, seqp{0, 0, 1};
        for (int m = 1; m <= n; ++m) {
            const std::string name = "F" + std::to_string(m);
            const int f = LKUPNM(name, static_cast<int>(name.size()), LK_STRUCTURE, LK_DECLARE, 0);
            SYM.Ty[f] = TINT;
            SYM.Kd[f] = KSCA;
            SYM.Mapno[f] = 1000 + m;
            setSymBit(4, f, BS4XQREF);
            setSymBit(5, f, BS5XPLRF);
            tok.push_back(NIDENT);
            pnt.push_back(f);
            seq.insert(seq.end(), {SM_MAP, SM_ENDMAP});
            seqp.insert(seqp.end(), {m, 0});
        }
        seq.insert(seq.end(), {SM_ENDUNION, SM_ENDSTRUCT});
        seqp.insert(seqp.end(), {0, 0});
        SYM.Dlen[a] = static_cast<std::int16_t>(SFTADD(n, tok.data(), pnt.data()));
        SYM.Equv[a] = static_cast<std::int16_t>(SFTADD(static_cast<int>(seq.size()) - 1, seq.data(), seqp.data()));
        test::holdMessages();
        const int status = XVAXINIT(a);
        EXPECT_EQ(status, n == 200 ? VAX_INIT_OK : VAX_INIT_FULL) << n;
        EXPECT_EQ(test::heldCount(MSG_F, 11, "XVAXINIT"), n == 200 ? 0 : 1) << n;
        if (n == 200) {
            EXPECT_EQ(VXM.columns, 200);
        }
    }
}

// The type blocks of each variant: its components, the BYTE filler that
// ends its union where the largest variant ends it (components at their
// natural alignment), and the records joined by EQUIVALENCE.
TEST_F(VaxStructTest, TypeBlocksAndRecords) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> referenced;
        std::vector<std::string> blocks;
        std::vector<std::string> records;
    };
    const std::vector<Case> cases = {
        {"no union", "SUBROUTINE S\nSTRUCTURE /PT/\nINTEGER X, Y\nEND STRUCTURE\nRECORD /PT/ P, Q(3)\nEND\n",
         {},
         {"TYPE PT", "SEQUENCE", "X", "Y", "END"},
         {"P:TYPE(PT)", "Q(3):TYPE(PT)"}},
        {"union of two referenced maps",
         "SUBROUTINE SUB\nSTRUCTURE /S/\nINTEGER A\nUNION\nMAP\nINTEGER*2 B\nEND MAP\nMAP\nREAL*8 C, D\n"
         "END MAP\nEND UNION\nCHARACTER*4 E\nEND STRUCTURE\nRECORD /S/ R\nEND\n",
         {"A", "B", "C", "D", "E"},
         {"TYPE S", "SEQUENCE", "A", "BYTE B1(4)", "B", "BYTE B2(14)", "E", "BYTE B3(4)", "END", "TYPE S1",
          "SEQUENCE", "A", "C", "D", "E", "END"},
         {"R:TYPE(S)", "R1:TYPE(S1)", "EQUIVALENCE (R,R1)"}},
        {"union never referenced", TWO_MAPS, {}, {"TYPE A", "SEQUENCE", "I", "BYTE B1(4)", "END"}, {}},
        {"an entity has the structure's name",
         "SUBROUTINE S\nSTRUCTURE /S/\nINTEGER A\nEND STRUCTURE\nRECORD /S/ R\nEND\n",
         {},
         {"TYPE S1", "SEQUENCE", "A", "END"},
         {"R:TYPE(S1)"}},
        {"nested record after its structure",
         "SUBROUTINE S\nSTRUCTURE /IN/\nREAL X\nEND STRUCTURE\nSTRUCTURE /OUT/\nRECORD /IN/ C(2)\n"
         "INTEGER N\nEND STRUCTURE\nRECORD /OUT/ O\nEND\n",
         {},
         {"TYPE IN", "SEQUENCE", "X", "END", "TYPE OUT", "SEQUENCE", "C(2):TYPE(IN)", "N", "END"},
         {"O:TYPE(OUT)"}},
    };
    for (const Case& c : cases) {
        parseVax(c.source);
        reference(c.referenced);
        XVAX2F90();
        EXPECT_EQ(vaxStructRefusal(), "") << c.what;
        EXPECT_EQ(typeBlocks(), c.blocks) << c.what;
        EXPECT_EQ(recordDeclarations(), c.records) << c.what;
    }
}

// A record component whose structure has two variant types that the
// references need: the enclosing type is written once per variant type.
TEST_F(VaxStructTest, CombinationBlocks) {
    parseVax("SUBROUTINE S\nSTRUCTURE /IN/\nUNION\nMAP\nINTEGER X\nEND MAP\nMAP\nREAL*8 Y\nEND MAP\nEND UNION\n"
             "END STRUCTURE\nSTRUCTURE /OUT/\nRECORD /IN/ C\nEND STRUCTURE\nRECORD /OUT/ R\nEND\n");
    reference({"X", "Y", "C"});
    referenceQualified("R%C%X");
    referenceQualified("R%C%Y");
    XVAX2F90();
    EXPECT_EQ(vaxStructRefusal(), "");
    EXPECT_EQ(typeBlocks(), (std::vector<std::string>{"TYPE IN", "SEQUENCE", "X", "BYTE B1(4)", "END", "TYPE IN1",
                                                      "SEQUENCE", "Y", "END", "TYPE OUT", "SEQUENCE",
                                                      "C:TYPE(IN)", "END", "TYPE OUT1", "SEQUENCE",
                                                      "C:TYPE(IN1)", "END"}));
    EXPECT_EQ(recordDeclarations(),
              (std::vector<std::string>{"R:TYPE(OUT)", "R1:TYPE(OUT1)", "EQUIVALENCE (R,R1)"}));
}

// A dummy record with variants: each further variant is a Cray pointee
// addressed to the dummy at the start of the executable part; a record of
// the unit passed whole keeps its EQUIVALENCE.
TEST_F(VaxStructTest, DummyVariantsThroughPointers) {
    parseVax("SUBROUTINE S(R, N)\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL*8 D\nEND MAP\n"
             "MAP\nCHARACTER*4 C\nEND MAP\nEND UNION\nEND STRUCTURE\nINTEGER N\nRECORD /A/ R(N), L\n"
             "END\n");
    reference({"I", "D", "C"});
    SCNXEXEC();
    XVAX2F90();
    ASSERT_EQ(vaxStructRefusal(), "");
    std::vector<std::string> pointers, assigns;
    for (int e : test::xilWalk()) {
        if (XIL.OPR[e] == XDTYPE && XIL.P2[e] == TUNTYPED && XIL.P3[e] == 7)
            pointers.push_back(declarator(XIL.P1[e]));
        if (XIL.OPR[e] == XASSGN) {
            int start = 0, len = 0;
            EXPGET(XIL.P2[e], start, len);
            ASSERT_EQ(len, 2);
            EXPECT_EQ(EXPTAB.TOK[start + 1], TK_LOCF);
            assigns.push_back(declarator(XIL.P1[e]) + "=LOC(" + symName(EXPTAB.PNT[start]) + ")");
            EXPECT_EQ(XIL.OPR[XIL.LST[e]] == XEXEC || XIL.OPR[XIL.LST[e]] == XASSGN, true);
        }
    }
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(recordDeclarations(),
              (std::vector<std::string>{"R(N):TYPE(A)", "R1(N):TYPE(A1)", "R2(N):TYPE(A2)", "L:TYPE(A)",
                                        "L1:TYPE(A1)", "L2:TYPE(A2)", "EQUIVALENCE (L,L1)", "EQUIVALENCE (L,L2)"}));
    const std::string p1 = pointers[0].substr(1, pointers[0].find(',') - 1);
    const std::string p2 = pointers[1].substr(1, pointers[1].find(',') - 1);
    EXPECT_EQ(pointers, (std::vector<std::string>{"(" + p1 + ",R1)", "(" + p2 + ",R2)"}));
    EXPECT_EQ(assigns, (std::vector<std::string>{p1 + "=LOC(R)", p2 + "=LOC(R)"}));

    // Entered through an ENTRY statement that names the dummy, the variants
    // are addressed to it again; an ENTRY without it adds nothing.
    parseVax(TWO_MAPS_DUMMY);
    reference({"I", "R"});
    SCNXEXEC();
    const int q = sym("Q");
    const int list[2] = {0, NIDENT}, names[2] = {0, q};
    XILADD(XENTRY, 0, 0, EXPADD(1, list, names));
    XILADD(XENTRY, 0, 0, 0);
    XVAX2F90();
    ASSERT_EQ(vaxStructRefusal(), "");
    std::vector<std::string> order;
    for (int e : test::xilWalk()) {
        if (XIL.OPR[e] == XEXEC) order.push_back("EXEC");
        if (XIL.OPR[e] == XENTRY) order.push_back(XIL.P3[e] != 0 ? "ENTRY(Q)" : "ENTRY");
        if (XIL.OPR[e] == XASSGN) {
            int start = 0, len = 0;
            EXPGET(XIL.P2[e], start, len);
            ASSERT_EQ(len, 2);
            order.push_back("LOC(" + symName(EXPTAB.PNT[start]) + ")");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"EXEC", "LOC(Q)", "ENTRY(Q)", "LOC(Q)", "ENTRY"}));
}

// Every variant places its components where the structure has them: a
// union starts at its largest alignment and is as long as its longest map.
TEST_F(VaxStructTest, VariantsKeepTheStructureLayout) {
    parseVax("SUBROUTINE S\nSTRUCTURE /A/\nINTEGER*2 K\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL*8 D\n"
             "CHARACTER*1 C\nEND MAP\nEND UNION\nCHARACTER*2 T\nEND STRUCTURE\nRECORD /A/ R\nEND\n");
    reference({"I", "D", "C", "T"});
    XVAX2F90();
    ASSERT_EQ(vaxStructRefusal(), "");
    // K at 0, the union at 8 (I; D and C at 8 and 16, 16 bytes), T at 24;
    // 32 bytes. Fillers only where natural alignment does not reach.
    EXPECT_EQ(typeBlocks(), (std::vector<std::string>{"TYPE A", "SEQUENCE", "K", "BYTE B1(6)", "I", "BYTE B2(12)", "T",
                                                      "BYTE B3(6)", "END", "TYPE A1", "SEQUENCE", "K", "D", "C",
                                                      "BYTE B4(7)", "T", "END"}));
    EXPECT_EQ(SYM.Orgarl[structure("A")], 32);
}

// Units left as read: nothing the pass made stays in the XIL, and the
// reason is the insert of warning 116.
TEST_F(VaxStructTest, UnitsLeftAsRead) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> referenced;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"initial value in an array of records",
         "SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N /5/\nEND STRUCTURE\nRECORD /A/ R(10)\nEND\n", {}, ""},
        {"record in COMMON", "SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N\nEND STRUCTURE\nRECORD /A/ R\nCOMMON /B/ R\nEND\n",
         {}, ""},
        {"dummy record of a structure without union",
         "SUBROUTINE S(R)\nSTRUCTURE /A/\nINTEGER N\nEND STRUCTURE\nRECORD /A/ R\nEND\n", {}, ""},
        {"numeric record in EQUIVALENCE",
         "SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N\nREAL X\nEND STRUCTURE\nRECORD /A/ R\nINTEGER K(2)\n"
         "EQUIVALENCE (R, K)\nEND\n",
         {}, ""},
        // Its EQUIVALENCE class and its variants would share one field.
        {"record of variants in EQUIVALENCE",
         "SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL X\nEND MAP\nEND UNION\n"
         "END STRUCTURE\nRECORD /A/ R\nINTEGER K\nEQUIVALENCE (R, K)\nEND\n",
         {"I", "X"}, "record EQUIVALENCE"},
        // A type of numeric and character components joins only its own type.
        {"record of numbers and characters in EQUIVALENCE",
         "SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N\nCHARACTER*4 C\nEND STRUCTURE\nRECORD /A/ R\nINTEGER K(2)\n"
         "EQUIVALENCE (R, K)\nEND\n",
         {}, "record EQUIVALENCE"},
    };
    for (const Case& c : cases) {
        parseVax(c.source);
        reference(c.referenced);
        const int entries = opCount(XDTYPE) + opCount(XEQUIV);
        const int equv = SYM.Equv[sym("R")];
        XVAX2F90();
        EXPECT_EQ(vaxStructRefusal(), c.why) << c.what;
        if (std::string(c.why).empty()) continue;
        EXPECT_EQ(opCount(XBDERT), 0) << c.what;
        EXPECT_EQ(opCount(XDTYPE) + opCount(XEQUIV), entries) << c.what;
        EXPECT_EQ(SYM.Equv[sym("R")], equv) << c.what;
    }
}

// The initial value of a component of a scalar record becomes a DATA
// statement; records leave the DIMENSION statements that name them, and a
// statement naming only records goes.
TEST_F(VaxStructTest, DataAndDimension) {
    parseVax("SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N /5/\nREAL W\nEND STRUCTURE\nSTRUCTURE /B/\nREAL V\n"
             "END STRUCTURE\nRECORD /A/ R\nRECORD /B/ Q, P\nINTEGER K\nDIMENSION Q(4), K(2)\nDIMENSION P(2)\nEND\n");
    XVAX2F90();
    EXPECT_EQ(vaxStructRefusal(), "");
    std::vector<std::string> data, dims;
    for (int e : test::xilWalk()) {
        if (XIL.OPR[e] == XDATA3) data.push_back(declarator(XIL.P1[e]) + " " + declarator(XIL.P2[e]));
        if (XIL.OPR[e] == XDTYPE && XIL.P2[e] == TUNTYPED && XIL.P3[e] == 0) dims.push_back(declarator(XIL.P1[e]));
    }
    EXPECT_EQ(data, (std::vector<std::string>{"R%N 5"}));
    EXPECT_EQ(dims, (std::vector<std::string>{"K(2)"}));
    EXPECT_EQ(recordDeclarations(), (std::vector<std::string>{"R:TYPE(A)", "Q(4):TYPE(B)", "P(2):TYPE(B)"}));
}

}  // namespace
}  // namespace zolt
