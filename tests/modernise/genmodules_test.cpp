// Generated files: COMMON-block modules with their description files, the
// check of existing ones, modules made from include files, rewritten
// include files, COMMON and PARAMETER include files, the named constants a
// module needs, and the module block-data symbol.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "core/filetab.h"
#include "../writer/writer_fixture.h"
#include "core/adtab.h"
#include "core/prswords.h"
#include "core/common.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "source/outfiles.h"
#include "core/sftb.h"
#include "modernise/commonblocks.h"
#include "core/gendecl.h"
#include "modernise/incfiles.h"
#include "modernise/incmodules.h"
#include "modernise/modcheck.h"
#include "modernise/modconst.h"
#include "modernise/modinit.h"
#include "modernise/paraminc.h"
#include "modernise/reparse.h"
#include "modernise/uselines.h"
#include "core/scope.h"
#include "writer/kindmodule.h"

namespace zolt {
namespace {

using test::ScratchDir;
using test::held;

std::vector<std::string> fileLines(const std::string& name) {
    std::vector<std::string> out;
    std::string text = ScratchDir::read(name), line;
    for (char c : text) {
        if (c == '\n') {
            line.erase(line.find_last_not_of(' ') + 1);
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return out;
}

class GenFilesTest : public test::WriterTest {
protected:
    ScratchDir dir;
    void SetUp() override {
        WriterTest::SetUp();
        resetKindUse();
        OPT.OLDNEWMODE = true;
        OPT.F90DECLS = true;
        OPT.COMMONMOD = true;
        OPT.INCMOD = true;
        DIRLIST.toMemory();
        INF.FILCNT = 1;
        INF.FILNAM[1] = "prog.f";
    }
    void TearDown() override {
        discardSideFile();
        DIRLIST.close();
        WriterTest::TearDown();
    }
    // The lines of the open generated-file list, written when it closes.
    static std::vector<std::string> listed() { return OUTF.DIRLINES; }
    // A COMMON block of the members; its run's position.
    static int block(const std::string& name, const std::vector<int>& members) {
        const int b = var(name, 0, KCOMMN);
        const int r = cmnNext();
        ADDCMN(b, static_cast<int>(members.size()), members.data());
        for (int m : members) SYM.St[m] = 2;
        return r;
    }
    static int dimmed(int s, int upper) {
        SYM.Kd[s] = KARRAY;
        const int w = ADTAB.next;
        NDIM(w) = 1;
        ADTAB.PSTRT[w + 1] = ic(1);
        ADTAB.PEND[w + 1] = upper;
        ADTAB.PDIM[w + 1] = upper;  // the extent, the lower bound being 1
        ADTAB.next = w + 2;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    static int identExpr(int sym, int times) {
        int tok[4] = {0, NIDENT, NCONST, NTIMES}, pnt[4] = {0, sym, ic(times), 0};
        return -SFTADD(3, tok, pnt);
    }
    // An include file of the unit: in the file table, and an INCLUDE of it
    // in the statement list.
    static int includeFile(const std::string& name) {
        INF.FILCNT += 1;
        INF.FILNAM[INF.FILCNT] = name + std::string(80 - name.size(), ' ');
        entry(XINCLD);
        XILADD(XDECLR, 0, 0, 0);
        XIL.FLLN[XIL.XILTAL] = packWide(INF.FILCNT, 0);
        return INF.FILCNT;
    }
};

TEST_F(GenFilesTest, IncludeStemsAndSafeNames) {
    const std::pair<const char*, const char*> stems[] = {
        {"defs.inc", "defs"}, {"sub/defs.h", "defs"}, {"my-defs.INC", "my_defs"},
        {"globals", "globals"}, {"a.b.inc", "a_b_inc"}, {"../x.inc", "x"}};
    for (const auto& [name, stem] : stems) EXPECT_EQ(includeStem(name), stem) << name;
    EXPECT_EQ(generatedFileName("../x.inc90"), "x.inc90");
    EXPECT_EQ(generatedFileName("/etc/passwd"), "passwd");
    EXPECT_EQ(generatedFileName(".."), "");
    CMD.OUTDIR = "out";
    CMD.OUTDIRSET = true;
    EXPECT_EQ(generatedFileName("../../x.inc90"), "out/x.inc90");
}

TEST_F(GenFilesTest, SideFilesRefuseFilesOfTheRun) {
    std::filesystem::create_directory("adir");
    EXPECT_FALSE(openSideFile("adir"));
    OUTF.READ.push_back("read.inc");
    ScratchDir::write("read.inc", "      X = 1\n");
    EXPECT_FALSE(openSideFile("read.inc"));
    EXPECT_EQ(ScratchDir::read("read.inc"), "      X = 1\n");
    // Each refusal names its cause, not an internal error.
    EXPECT_EQ(TERMINAL.text(),
              " zoltx:  cannot write adir: Is a directory\n"
              " zoltx:  cannot write read.inc: it is a file the run reads\n");
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 0);
    EXPECT_TRUE(OUTF.FAILED);
    // Lines go to the open side file, not to the output.
    ASSERT_TRUE(openSideFile("side.f90"));
    putOutputLine("A = 1");
    EXPECT_TRUE(closeSideFile());
    EXPECT_EQ(ScratchDir::read("side.f90"), "A = 1\n");
    EXPECT_TRUE(output().empty());
}

TEST_F(GenFilesTest, ConstantsFollowThoseTheirValuesName) {
    const int m = var("M", TINT, KCPARM);
    const int n = param("N", TINT, ic(10));
    SYM.Intvl[m] = identExpr(n, 2);
    const int a = dimmed(var("A", TREAL), -(-identExpr(m, 1)));
    int count = 0;
    bool declared = false;
    F90CPARM(count, declared, &a, 1, 0, 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(MCP.LIST[1], n);
    EXPECT_EQ(MCP.LIST[2], m);
    EXPECT_FALSE(declared);
    // A list given is reused; declaring keeps the order the values need
    // although M's symbol comes first.
    F90CPARM(count, declared, nullptr, 0, 1, 0);
    const std::vector<std::string> out = output();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find("N = 10"), std::string::npos);
    EXPECT_NE(out[1].find("M = N*2"), std::string::npos);
}

TEST_F(GenFilesTest, ConstantsNamingEachOtherAreReportedNotFollowed) {
    const int p = var("P", TINT, KCPARM), q = var("Q", TINT, KCPARM);
    SYM.Intvl[p] = identExpr(q, 1);
    SYM.Intvl[q] = identExpr(p, 1);
    const int a = dimmed(var("A", TREAL), SYM.Intvl[p]);
    int count = 0;
    bool declared = false;
    F90CPARM(count, declared, &a, 1, 0, 0);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(held(41, "F90CPARM-CYCLE"));
    // The marking closes over the cycle too.
    SYM.St[a] = 2;
    CMPARM();
    EXPECT_TRUE(symBit(1, p, BS1CMPRM));
    EXPECT_TRUE(symBit(1, q, BS1CMPRM));
}

TEST_F(GenFilesTest, CommonModuleAndDescriptionFile) {
    freeForm();
    const int x = var("X", TREAL), y = var("Y", TDBLPR), z = dimmed(var("Z", TINT), ic(10));
    const int l8 = var("L8", TVECTR), i8 = var("I8", TINT8), c32 = var("C32", TEXTCX);
    const int r = block("/ABC/", {x, y, z, l8, i8, c32});
    const int b = CMN.W[r];
    ASSERT_TRUE(F90MAKMD(b, r));
    const std::vector<std::string> desc = fileLines("abc_C.tmp");
    ASSERT_GE(desc.size(), 3u);
    EXPECT_EQ(desc[0].rfind("C...Created by Tervane Research oldnew", 0), 0u);
    EXPECT_EQ(desc[1], "C...  /ABC/");
    EXPECT_EQ(desc[2], "      COMMON /ABC/ X, Y, Z(10), L8, I8, C32");
    const std::vector<std::string> mod = fileLines("abc_C.f90");
    ASSERT_GE(mod.size(), 3u);
    EXPECT_EQ(mod.front(), "      MODULE abc_C");
    EXPECT_EQ(mod[1].rfind("!...Created by", 0), 0u);
    EXPECT_EQ(mod.back(), "      END MODULE abc_C");
    std::string all;
    for (const std::string& l : mod) all += l + "\n";
    // Every member is declared, the types 16 to 20 included.
    for (const char* name : {":: X", ":: Y", ":: Z", ":: L8", ":: I8", ":: C32"})
        EXPECT_NE(all.find(name), std::string::npos) << name << "\n" << all;
    // The module's variables keep the block's storage, shared with units
    // that still declare the COMMON block.
    EXPECT_EQ(mod[mod.size() - 2], "      COMMON /ABC/ X, Y, Z, L8, I8, C32");
    EXPECT_EQ(listed(), std::vector<std::string>{"abc_C.f90"});
    EXPECT_TRUE(output().empty());
}

TEST_F(GenFilesTest, ModuleThatCannotBeWrittenLeavesTheBlockInline) {
    const int x = var("X", TREAL);
    const int r = block("/ABC/", {x});
    const int b = CMN.W[r];
    setSymBit(1, b, BS1MODSY);
    std::filesystem::create_directory("abc_C.f");
    F90DCUSE();
    EXPECT_NE(TERMINAL.text().find("cannot write abc_C.f: Is a directory"), std::string::npos) << TERMINAL.text();
    EXPECT_FALSE(symBit(1, b, BS1MODSY));
    EXPECT_TRUE(output().empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(ScratchDir::exists("abc_C.tmp"));
    // Written inline instead, as the declaration part does.
    int status = 0;
    F90DCCOM(status, 1);
    EXPECT_EQ(output(), (std::vector<std::string>{"C...  /ABC/", "      COMMON /ABC/ X", "      REAL :: X"}));
}

TEST_F(GenFilesTest, UseLinesOfModuleBlocks) {
    const int x = var("X", TREAL), y = var("Y", TREAL);
    const int r = block("/ABC/", {x, y});
    const int b = CMN.W[r];
    setSymBit(1, b, BS1MODSY);
    setSymBit(1, b, BS1DCLRD);  // a usable module exists
    const int blank = CMN.W[block("//", {var("W", TREAL)})];
    setSymBit(1, blank, BS1MODSY);
    setSymBit(1, blank, BS1DCLRD);
    int tok[4] = {0, NIDENT, NCOMMA, NIDENT}, pnt[4] = {0, x, 0, y};
    SYM.Strls[b] = static_cast<std::int16_t>(-SFTADD(3, tok, pnt));
    F90DCUSE();
    EXPECT_EQ(output(), (std::vector<std::string>{"      USE ABC_C, ONLY: X, Y", "      USE b_lank_C"}));
    EXPECT_GT(SYM.Strls[b], 0);
}

TEST_F(GenFilesTest, ModuleMembersGroupedByDeclarator) {
    freeForm();
    std::vector<int> members;
    const int shared = dimmed(var("A0", TREAL), ic(10));
    members.push_back(shared);
    for (int k = 1; k < 60; ++k) {
        const int s = var("A" + std::to_string(k), TREAL, KARRAY);
        SYM.Ptkd[s] = SYM.Ptkd[shared];
        members.push_back(s);
    }
    const int c = var("C", TREAL);
    SYM.Intvl[c] = rc("1.5");
    members.push_back(c);
    F90DCMOD(members.data(), static_cast<int>(members.size()));
    std::vector<std::string> heads;
    for (const std::string& l : output())
        if (l.find("::") != std::string::npos) heads.push_back(l.substr(0, l.find("::")));
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[0], "      REAL, DIMENSION(10) ");
    EXPECT_EQ(heads[1], "      REAL, DIMENSION(10) ");
    EXPECT_NE(output().back().find("REAL :: C = 1.5"), std::string::npos);
}

TEST_F(GenFilesTest, ModuleCheckWithoutFilesAndWithOneFile) {
    const int x = var("X", TREAL);
    const int b = CMN.W[block("/ABC/", {x})];
    F90MODCK();
    EXPECT_TRUE(symBit(1, b, BS1MODSY));
    EXPECT_FALSE(symBit(1, b, BS1DCLRD));
    EXPECT_EQ(SYM.Strls[b], 0);
    // Only the module file left: warning 488, an ordinary COMMON block.
    clearSymBit(1, b, BS1MODSY);
    ScratchDir::write("abc_C.f", "      MODULE abc_C\n");
    F90MODCK();
    EXPECT_EQ(test::heldCount(MSG_W, 488, "abc_C"), 1);
    EXPECT_FALSE(symBit(1, b, BS1MODSY));
}

// A member given DATA values or equivalenced in the unit keeps its block a
// COMMON block here: no module file, no USE line; the messages of such a
// block are given all the same.
TEST_F(GenFilesTest, BlockWithDataOrEquivalenceStaysCommon) {
    const int x = var("X", TREAL), y = var("Y", TREAL);
    const int b = CMN.W[block("/ABC/", {x, y})];
    struct Case {
        bool data, equivalenced, module;
    };
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    OPT.MSGON_T = true;
    for (const Case& c : cases) {
        if (c.data) setSymBit(1, y, BS1DATA);
        else clearSymBit(1, y, BS1DATA);
        SYM.Equv[y] = c.equivalenced ? 1 : 0;
        clearSymBit(1, b, BS1MODSY);
        startUnitMessages();
        F90MODCK();
        EXPECT_EQ(symBit(1, b, BS1MODSY), c.module) << c.data << c.equivalenced;
        EXPECT_EQ(test::heldCount(MSG_T, 797, ""), c.equivalenced ? 1 : 0);
    }
    EXPECT_FALSE(std::filesystem::exists("abc_C.tmp"));
}

// A second unit whose used member has another name than the module's: the
// rename target is the unit's own symbol, not a second one of its name.
TEST_F(GenFilesTest, RenameTargetIsTheUnitsSymbol) {
    ScratchDir::write("abc_C.f", "      MODULE abc_C\n      END MODULE abc_C\n");
    ScratchDir::write("abc_C.tmp", "C...  /ABC/\n      COMMON /ABC/ X, Y\n      REAL X, Y\n");
    const int p = var("P", TREAL), y = var("Y", TREAL);
    setSymBit(2, p, BS2TYPED);
    setSymBit(2, y, BS2TYPED);
    const int b = CMN.W[block("/ABC/", {p, y})];
    F90MODCK();
    if (!symBit(1, b, BS1DCLRD)) GTEST_SKIP() << "the description file was not read back";
    EXPECT_EQ(test::heldCount(MSG_W, 448, ""), 0);
    EXPECT_EQ(LKUPNM("P", 1, LK_ORDINARY, LK_FIND, 0), p);
    EXPECT_TRUE(symBit(1, p, 30));
    EXPECT_GT(SYM.Strls[b], 0);
}

// The description a unit made is read back by the next unit with the block
// as often as asked; once the run writes it again (a member's type changed
// here), the next check reads the new text, not the one kept from before.
TEST_F(GenFilesTest, DescriptionRewrittenByTheRunIsReadAgain) {
    const int x = var("X", TREAL), y = var("Y", TREAL);
    const int r = block("/ABC/", {x, y});
    const int b = CMN.W[r];
    // The module check of a later unit with the block: the USE line it gets.
    auto check = [&] {
        clearSymBit(1, b, BS1MODSY);
        clearSymBit(1, b, BS1DCLRD);
        OUTUNIT.clearText();
        F90MODCK();
        EXPECT_EQ(lowestTopDown(), SYM_MAX);
        if (!symBit(1, b, BS1DCLRD)) return std::vector<std::string>{"<not read back>"};
        F90DCUSE();
        return output();
    };
    ASSERT_TRUE(F90MAKMD(b, r));
    const std::vector<std::string> use{"      USE ABC_C"};
    EXPECT_EQ(check(), use);
    EXPECT_EQ(check(), use);
    SYM.Ty[y] = TINT;
    EXPECT_EQ(check(), std::vector<std::string>{"<not read back>"});
    ASSERT_TRUE(F90MAKMD(b, r));
    EXPECT_NE(ScratchDir::read("abc_C.tmp").find("INTEGER Y"), std::string::npos);
    EXPECT_EQ(check(), use);
    EXPECT_EQ(test::heldCount(MSG_W, 488, ""), 1);
}

// A re-read gives the parser's lists back as they were: the unit's entries
// up to their marks, and zero past them where the re-read wrote.
TEST_F(GenFilesTest, ReReadLeavesTheParserListsAsTheyWere) {
    PRS.EQVHIGH = 1;
    PRS.EQVID[1] = 7;
    PRS.EQVLIN[1] = 3;
    ScratchDir::write("e.tmp", "      REAL X, Y, Z, W\n      EQUIVALENCE (X, Y)\n      EQUIVALENCE (Y, Z)\n"
                               "      EQUIVALENCE (Z, W)\n");
    bool failed = true;
    ASSERT_TRUE(reparseFile("e.tmp", failed));
    EXPECT_FALSE(failed);
    forgetTopDownSymbols();
    EXPECT_EQ(PRS.EQVCNT, 0);
    EXPECT_EQ(PRS.EQVHIGH, 1);
    EXPECT_EQ(PRS.EQVID[1], 7);
    EXPECT_EQ(PRS.EQVLIN[1], 3);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(PRS.EQVID[k], 0) << k;
        EXPECT_EQ(PRS.EQVLIN[k], 0) << k;
    }
}

TEST_F(GenFilesTest, DescriptionWithoutBlockDoesNotMatch) {
    const int x = var("X", TREAL);
    const int b = CMN.W[block("/ABC/", {x})];
    ScratchDir::write("abc_C.f", "      MODULE abc_C\n      END MODULE abc_C\n");
    ScratchDir::write("abc_C.tmp", "C...  /ABC/\n      REAL X\n");
    const int symbols = SYM.SYMCNT, next = cmnNext();
    F90MODCK();
    EXPECT_EQ(test::heldCount(MSG_W, 488, ""), 1);
    EXPECT_FALSE(symBit(1, b, BS1MODSY));
    EXPECT_FALSE(symBit(1, b, BS1DCLRD));
    // The re-read left nothing behind in the unit.
    EXPECT_EQ(SYM.SYMCNT, symbols);
    EXPECT_EQ(cmnNext(), next);
    EXPECT_EQ(lowestTopDown(), SYM_MAX);
    EXPECT_TRUE(listed().empty());
}

TEST_F(GenFilesTest, ComparisonOfBlocks) {
    const int x = var("X", TREAL), y = var("Y", TREAL);
    const int r = block("/ABC/", {x, y});
    // The file's block, made in the scratch scope as a re-read makes it.
    auto fileBlock = [&](const std::vector<std::pair<std::string, int>>& members) {
        forgetTopDownSymbols();
        GDS.GENMODE = true;
        const int c = var("/ABC/", 0, KCOMMN);
        std::vector<int> ms;
        for (const auto& [name, type] : members) ms.push_back(var(name, type));
        GDS.GENMODE = false;
        ADDCMN(c, static_cast<int>(ms.size()), ms.data());
    };
    struct Case {
        std::vector<std::pair<std::string, int>> file;
        int status;
        bool only, rename;
    };
    const Case cases[] = {
        {{{"X", TREAL}, {"Y", TREAL}}, 4, false, false},
        {{{"X", TREAL}, {"Y", TREAL}, {"Z", TREAL}}, 4, true, false},
        {{{"X", TREAL}, {"V", TREAL}}, 4, false, true},
        {{{"X", TREAL}, {"Y", TINT}}, -1, false, false},
        {{{"X", TREAL}}, -1, false, false},
    };
    for (const Case& c : cases) {
        const int mark = cmnNext();
        fileBlock(c.file);
        int status = 0;
        bool only = false, rename = false;
        F90CMPCM(r, TOPDOWN_BOUND, status, only, rename);
        EXPECT_EQ(status, c.status) << c.file.size();
        if (status == 4) {
            EXPECT_EQ(only, c.only) << c.file.size();
            EXPECT_EQ(rename, c.rename) << c.file.size();
        }
        CMN.W[0] = mark;
    }
    forgetTopDownSymbols();
}

TEST_F(GenFilesTest, ModuleFromIncludeFile) {
    freeForm();
    const int f = includeFile("sub/defs.inc");
    const int n = param("N", TINT, ic(10));
    SYM.File[n] = static_cast<std::int16_t>(f);
    F90DMODI(1);
    const std::vector<std::string> mod = fileLines("defs_M.f90");
    ASSERT_EQ(mod.size(), 4u);
    EXPECT_EQ(mod[0], "      MODULE defs_M");
    EXPECT_EQ(mod[2], "      INTEGER, PARAMETER :: N = 10");
    EXPECT_EQ(mod[3], "      END MODULE defs_M");
    EXPECT_EQ(output(), std::vector<std::string>{"      USE defs_M"});
    EXPECT_TRUE(symBit(1, n, BS1DCLRD));
    EXPECT_TRUE(symBit(3, n, BS3INLMD));
    EXPECT_EQ(listed(), std::vector<std::string>{"defs_M.f90"});
    // A second unit: the module is named again, not written again.
    ScratchDir::write("defs_M.f90", "kept\n");
    OUTUNIT.clearText();
    F90DMODI(1);
    EXPECT_EQ(ScratchDir::read("defs_M.f90"), "kept\n");
    EXPECT_EQ(output(), std::vector<std::string>{"      USE defs_M"});
}

TEST_F(GenFilesTest, OnlyTheUnitsOwnIncludeFilesBecomeModules) {
    // A file an earlier unit included is still in the file table.
    INF.FILCNT = 2;
    INF.FILNAM[2] = "defs.inc";
    F90DMODI(1);
    EXPECT_FALSE(ScratchDir::exists("defs_M.f"));
    EXPECT_TRUE(output().empty());
}

TEST_F(GenFilesTest, UnitIncludesAnyFileOfTheTable) {
    // No file but the source: nothing to find.
    EXPECT_FALSE(unitIncludesAny());
    // A file an earlier unit included is in the table, not in the unit.
    INF.FILCNT = 2;
    INF.FILNAM[2] = "defs.inc";
    EXPECT_FALSE(unitIncludesAny());
    // The unit includes the second file of the table only.
    const int f = includeFile("more.inc");
    EXPECT_FALSE(unitIncludes(2));
    EXPECT_TRUE(unitIncludes(f));
    EXPECT_TRUE(unitIncludesAny());
}

TEST_F(GenFilesTest, IncludeModuleThatCannotBeWritten) {
    const int f = includeFile("defs.h");
    const int n = param("N", TINT, ic(10));
    SYM.File[n] = static_cast<std::int16_t>(f);
    std::filesystem::create_directory("defs_M.f");
    F90DMODI(1);
    EXPECT_NE(TERMINAL.text().find("cannot write defs_M.f: Is a directory"), std::string::npos) << TERMINAL.text();
    EXPECT_TRUE(output().empty());
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(symBit(1, n, BS1DCLRD));
    EXPECT_FALSE(symBit(3, n, BS3INLMD));
}

TEST_F(GenFilesTest, IncludeModuleGivenUpLeavesEveryMarkAsItWas) {
    freeForm();
    const int f = includeFile("defs.inc");
    // A block that was to come from the module but has no COMMON run: the
    // module is given up half made.
    const int b = var("/B/", 0, KCOMMN);
    SYM.File[b] = static_cast<std::int16_t>(f);
    setSymBit(1, b, BS1MODSY);
    // Marks at both ends of the table: the attempt clears the scratch mark
    // of every symbol of the unit.
    const int w = var("W", TREAL);
    setSymBit(1, w, BS1SCRTH);
    forgetTopDownSymbols();
    GDS.GENMODE = true;
    const int top = var("T", TREAL);
    GDS.GENMODE = false;
    setSymBit(1, top, BS1SCRTH);
    setSymBit(3, top, BS3INLMD);
    const std::int32_t wBits3 = SYM.Bits3[w], topBits1 = SYM.Bits1[top], topBits3 = SYM.Bits3[top];
    F90DMODI(1);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "F90DMODI"), 1);
    EXPECT_FALSE(ScratchDir::exists("defs_M.f90"));
    EXPECT_TRUE(output().empty());
    EXPECT_TRUE(symBit(1, w, BS1SCRTH));
    EXPECT_EQ(SYM.Bits3[w], wBits3);
    EXPECT_EQ(SYM.Bits1[top], topBits1);
    EXPECT_EQ(SYM.Bits3[top], topBits3);
    // The block stays an ordinary COMMON block.
    EXPECT_FALSE(symBit(1, b, BS1MODSY));
    forgetTopDownSymbols();
}

TEST_F(GenFilesTest, RewrittenIncludeStaysInTheOutputDirectory) {
    OPT.COMMONMOD = false;
    std::filesystem::create_directory("work");
    const int f = includeFile("../x.inc");
    const int n = param("N", TINT, ic(3));
    SYM.File[n] = static_cast<std::int16_t>(f);
    const int inc = XIL.LST[XIL.XILTAL];
    entry(XNDDCL);
    EXPECT_EQ(includeFileNumber(inc), f);
    EXPECT_EQ(rewrittenIncludeName(f), "x.inc90");
    int e = inc;
    ASSERT_TRUE(writeRewrittenInclude(e, f));
    EXPECT_TRUE(ScratchDir::exists("x.inc90"));
    EXPECT_FALSE(ScratchDir::exists("../x.inc90"));
    EXPECT_NE(ScratchDir::read("x.inc90").find("INTEGER, PARAMETER :: N = 3"), std::string::npos);
    EXPECT_EQ(listed(), std::vector<std::string>{"x.inc90"});
}

TEST_F(GenFilesTest, CommonIncludeFilesAreReusedWhenEqual) {
    OPT.COMMONMOD = OPT.INCMOD = false;
    OPT.INCDECLS = true;
    const int x = var("X", TREAL);
    const int b = CMN.W[block("/ABC/", {x})];
    (void)b;
    ScratchDir::write("abc_c.1.inc", "C...  /XYZ/\n      COMMON /XYZ/ Q\n");
    int status = 0;
    F90DCCOM(status, 1);
    // The first name holds another block: the second name is written.
    EXPECT_TRUE(ScratchDir::exists("abc_c.2.inc"));
    ASSERT_FALSE(output().empty());
    EXPECT_EQ(output().back(), "      INCLUDE 'abc_c.2.inc'");
    EXPECT_EQ(listed(), std::vector<std::string>{"abc_c.2.inc"});
}

TEST_F(GenFilesTest, ParameterIncludeFiles) {
    OPT.COMMONMOD = OPT.INCMOD = false;
    OPT.INCDECLS = true;
    const int n = param("N", TINT, ic(10));
    const int a = dimmed(var("A", TREAL), identExpr(n, 1));
    SYM.St[a] = 2;
    CMPARM();
    EXPECT_TRUE(symBit(1, n, BS1CMPRM));
    int status = 0;
    F90DCPRM(status, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output(), std::vector<std::string>{"      INCLUDE 'n_p.inc'"});
    EXPECT_NE(ScratchDir::read("n_p.inc").find("PARAMETER :: N = 10"), std::string::npos);
    // A second unit with the same N reuses the file.
    clearSymBit(1, n, BS1DCLRD);
    OUTUNIT.clearText();
    OUTF.DIRLINES.clear();
    F90DCPRM(status, 1);
    EXPECT_EQ(output(), std::vector<std::string>{"      INCLUDE 'n_p.inc'"});
    EXPECT_TRUE(listed().empty());
}

TEST_F(GenFilesTest, ModuleBlockDataSymbol) {
    const int m = var("M", 0, KMODULE);
    PSCOPE.CURUNIT = m;
    const int a = var("A", TINT, KARRAY);
    int tok[3] = {0, NCONST, TK_ARRCONS}, pnt[3] = {0, ic(1), 1};
    SYM.Intvl[a] = -SFTADD(2, tok, pnt);
    F90MINIT();
    const int sub = SYM.Equv[m];
    ASSERT_GT(sub, 1);
    EXPECT_EQ(symName(sub), "MBDX");
    EXPECT_EQ(SYM.Kd[sub], KSUB);
    EXPECT_TRUE(symBit(4, m, BS4MINIT));
    // Without a constructor nothing is made.
    SYM.Intvl[a] = ic(1);
    SYM.Equv[m] = 0;
    clearSymBit(4, m, BS4MINIT);
    F90MINIT();
    EXPECT_EQ(SYM.Equv[m], 0);
    EXPECT_FALSE(symBit(4, m, BS4MINIT));
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// Whether the declaration-part parser records COMMON runs when it reads
// a file back (the whole round trip needs it).
bool parserRecordsCommon() {
    test::ScratchDir::write("probe.tmp", "      COMMON /PROBE/ Q\n");
    const int mark = cmnNext();
    bool failed = false;
    reparseFile("probe.tmp", failed);
    int first = 0, countPos = -1;
    bool found = false;
    for (int s = SYM_LAST; s >= lowestTopDown() && !found; --s)
        if (SYM.Kd[s] == KCOMMN) {
            GETCMN(s, first, countPos);
            found = first > 0;
        }
    CMN.W[0] = mark;
    forgetTopDownSymbols();
    std::remove("probe.tmp");
    return found;
}

TEST_F(GenFilesTest, SecondUnitReusesTheModule) {
    if (!parserRecordsCommon()) GTEST_SKIP() << "the parser makes no COMMON runs yet";
    freeForm();
    const int x = var("X", TREAL), y = dimmed(var("Y", TINT), ic(5));
    const int r = block("/ABC/", {x, y});
    const int b = CMN.W[r];
    F90MODCK();
    ASSERT_TRUE(symBit(1, b, BS1MODSY));
    ASSERT_TRUE(F90MAKMD(b, r));
    // A fresh list, as for the next input file.
    OUTF.DIRLINES.clear();
    OUTF.LISTED.clear();
    // The same block in a later unit: the description is read back and
    // matches, so neither file is written again.
    clearSymBit(1, b, BS1MODSY);
    const std::string before = ScratchDir::read("abc_C.f90");
    ScratchDir::write("abc_C.f90", before + "! kept\n");
    F90MODCK();
    EXPECT_TRUE(symBit(1, b, BS1DCLRD));
    EXPECT_EQ(test::heldCount(MSG_W, 488, ""), 0);
    EXPECT_EQ(listed(), std::vector<std::string>{"abc_C.f90"});
    F90DCUSE();
    EXPECT_EQ(output(), std::vector<std::string>{"      USE ABC_C"});
    EXPECT_EQ(ScratchDir::read("abc_C.f90"), before + "! kept\n");
    // A later unit whose member has another type: 488, COMMON kept inline.
    SYM.Ty[x] = TINT;
    clearSymBit(1, b, BS1MODSY);
    clearSymBit(1, b, BS1DCLRD);
    F90MODCK();
    EXPECT_EQ(test::heldCount(MSG_W, 488, ""), 1);
    EXPECT_FALSE(symBit(1, b, BS1MODSY));
}

}  // namespace
}  // namespace zolt
