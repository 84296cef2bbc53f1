/*
 * Checks the cWorkspace store of sections and key lines, in memory and on disk, and the text
 * helpers beside it. LoadFile fills an ordered list of sections, the ReadKey calls search their
 * lines, and the WriteKey calls edit the same lines. StoreFile writes them out and leaves the
 * store unloaded. A store that is loaded has to be unloaded before it takes in another file.
 */
#include "project/workspace.h"

#include <gtest/gtest.h>

#include "common/errorbox.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;

TEST(Workspace, LoadTrimsLinesAndKeepsSectionsInOrder) {
    TempDir dir;
    std::string path = dir.write("a.ini",
                                 "orphan=1\n"
                                 "  [First]  \n"
                                 "  Key=Value  \r\n"
                                 "\n"
                                 "[second]\n"
                                 "x=1\n");
    cWorkspace ws;
    ws.LoadFile(path);
    EXPECT_TRUE(ws.Loaded());
    ASSERT_EQ(ws.Sections().size(), 2u);
    const cWorkspace::Section& first = ws.Sections().front();
    EXPECT_EQ(first.header, "[First]");
    // The line before the first header belongs to no section and is dropped, while a blank line
    // inside a section is kept as an empty entry.
    EXPECT_EQ(first.lines, (std::vector<std::string>{"Key=Value", ""}));
    EXPECT_TRUE(ws.HasSection("First"));
    EXPECT_FALSE(ws.HasSection("first"));  // section names are exact
    EXPECT_EQ(ws.ReadKeyString("First", "key", "d"), "Value");  // keys are not

    // A loaded store does not read a second file.
    std::string other = dir.write("b.ini", "[Other]\n");
    ws.LoadFile(other);
    EXPECT_FALSE(ws.HasSection("Other"));
    // The name changes although the content is still that of the first file, so FileName() does
    // not prove where the sections came from.
    EXPECT_EQ(ws.FileName(), other);
    ws.Unload();
    EXPECT_FALSE(ws.Loaded());
    EXPECT_TRUE(ws.FileName().empty());
    ws.LoadFile(other);
    EXPECT_TRUE(ws.HasSection("Other"));
}

TEST(Workspace, ReadKeyRules) {
    TempDir dir;
    cWorkspace ws;
    ws.LoadFile(dir.write("a.ini",
                          "[S]\n"
                          "Empty=\n"
                          "Text=a=b\n"
                          "Num=42\n"
                          "Bad=12abc\n"
                          "Neg=-7\n"
                          "dup=first\n"
                          "DUP=second\n"
                          "NoEquals\n"));
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"S", "Text", "d", "a=b"},
        {"S", "TEXT", "d", "a=b"},
        {"S", "Empty", "d", "d"},       // an empty value reads as the default
        {"S", "Missing", "d", "d"},     // so does a missing key
        {"Nowhere", "Text", "d", ""},   // a missing section gives empty text
        {"S", "Dup", "d", "first"},     // the first line of the key
        {"S", "NoEquals", "d", "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ws.ReadKeyString(c.section, c.key, c.def), c.expected);
    }
    EXPECT_EQ(ws.ReadKeyInteger("S", "Num", 5), 42);
    EXPECT_EQ(ws.ReadKeyInteger("S", "Neg", 5), -7);
    // The whole value must be a number: "12abc" gives the default, not 12.
    EXPECT_EQ(ws.ReadKeyInteger("S", "Bad", 5), 5);
    EXPECT_EQ(ws.ReadKeyInteger("S", "Empty", 5), 5);
    EXPECT_EQ(ws.ReadKeyInteger("S", "Missing", 5), 5);
    EXPECT_EQ(ws.ReadKeyInteger("Nowhere", "Num", 5), 5);
    // HasKey is how to tell an empty value from a missing key, since both read as the default.
    EXPECT_TRUE(ws.HasKey("S", "empty"));
    EXPECT_FALSE(ws.HasKey("S", "Missing"));
}

TEST(Workspace, WritingAKeyMovesItsLineToTheEnd) {
    cWorkspace ws;
    ws.WriteKeyString("S", "a", "1");
    ws.WriteKeyString("S", "b", "2");
    ws.WriteKeyString("T", "c", "3");
    // Keys match without regard to case, so this removes "a=1" and appends "A=4" in the new
    // spelling, behind "b=2".
    ws.WriteKeyString("S", "A", "4");
    ws.WriteKeyInteger("S", "n", -12);
    ws.WriteKeyIndexed("S", "Child", 3, "x");
    ASSERT_EQ(ws.Sections().size(), 2u);
    EXPECT_EQ(ws.Sections().front().lines, (std::vector<std::string>{"b=2", "A=4", "n=-12", "Child3=x"}));
    EXPECT_EQ(ws.ReadKeyIndexed("S", "Child", 3, ""), "x");
    EXPECT_EQ(ws.ReadKeyInteger("S", "N", 0), -12);
}

TEST(Workspace, StoreAndLoadRoundTrip) {
    TempDir dir;
    cWorkspace ws;
    ws.WriteKeyString("Project", "Type", "0");
    ws.WriteKeyString("/a/b c.f", "Style", "Options_for_/a/b c.f");
    // A line break kept in a value would make "[Project]" start a line and read as a header. Each
    // break character becomes one space, so "\r\n" leaves two.
    ws.WriteKeyString("S", "multi", "line one\nline two\r\n[Project]");
    // Writing a key is enough to make a store count as loaded, without a file.
    EXPECT_TRUE(ws.Loaded());
    std::string path = dir.file("p.proj");
    ws.StoreFile(path);
    EXPECT_FALSE(ws.Loaded());
    EXPECT_EQ(TempDir::read(path),
              "[Project]\nType=0\n[/a/b c.f]\nStyle=Options_for_/a/b c.f\n[S]\nmulti=line one line two  [Project]\n");

    cWorkspace back;
    back.LoadFile(path);
    EXPECT_EQ(back.ReadKeyString("/a/b c.f", "Style", ""), "Options_for_/a/b c.f");
    EXPECT_EQ(back.Sections().size(), 3u);
}

TEST(Workspace, UnreadableAndUnwritableFilesRaiseErrors) {
    TempDir dir;
    cWorkspace ws;
    EXPECT_THROW(ws.LoadFile(dir.file("missing.ini")), ZoltwinError);
    ws.WriteKeyString("S", "k", "v");
    // StoreFile does not create missing directories; the caller has to make them first.
    EXPECT_THROW(ws.StoreFile(dir.file("no/such/dir/x.ini")), ZoltwinError);
}

TEST(Workspace, Helpers) {
    EXPECT_EQ(TrimText(" \t a b \r\n"), "a b");
    EXPECT_TRUE(EqualNoCase(".F90", ".f90"));
    EXPECT_FALSE(EqualNoCase(".f9", ".f90"));
    int v = 0;
    EXPECT_TRUE(ParseInteger(" 17 ", v));
    EXPECT_EQ(v, 17);
    EXPECT_FALSE(ParseInteger("", v));
    EXPECT_FALSE(ParseInteger("1.5", v));
    // All digits, but too large for an int, so it is refused instead of being cut down.
    EXPECT_FALSE(ParseInteger("99999999999", v));
}

}  // namespace
}  // namespace zoltwin
