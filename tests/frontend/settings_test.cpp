/*
 * Checks the stored settings, the choices made from file extensions, and the search for the
 * installation. Settings are written and read through TSettingsStore, while the installation tests
 * read similar key and value files as a registry. The product directory is looked up in an
 * environment variable, then in the system file, then from the program's own path, and the other
 * paths are built on it. Files live in a temporary directory per test, but environment variables
 * belong to the whole process, so the tests that set them put them back or remove them.
 */
#include "project/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/errorbox.h"
#include "run/install.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;

TEST(Settings, DefaultsWhenNothingIsStored) {
    TempDir dir;
    TSettingsStore store(dir.file("cfg/zoltwin/zoltwin.ini"));
    TSettings s;
    // A value other than the default is set first, to show that Read resets the whole object even
    // when it returns false for a missing file.
    s.ProjectExt = "changed";
    EXPECT_FALSE(store.Read(s));
    EXPECT_FALSE(s.ClearMessageWindow);
    EXPECT_EQ(s.FixedExts, (std::vector<std::string>{".f", ".for"}));
    EXPECT_EQ(s.FreeExts, std::vector<std::string>{".f90"});
    EXPECT_EQ(s.ProjectExt, ".proj");
    EXPECT_EQ(s.OptionsFileName, "styles.ini");
    EXPECT_FALSE(s.OverrideBold);
    EXPECT_TRUE(s.OverrideItalic);
    EXPECT_FALSE(std::filesystem::exists(dir.file("cfg")));  // reading creates nothing
}

TEST(Settings, WriteAndReadBack) {
    TempDir dir;
    // Neither directory above the file exists yet, so Write has to create them.
    TSettingsStore store(dir.file("cfg/zoltwin/zoltwin.ini"));
    TSettings s;
    s.ClearMessageWindow = true;
    s.FixedExts = {".f", ".for", ".F"};
    s.FreeExts = {".f90", ".f95"};
    s.ProjectExt = ".zproj";
    s.OptionsFileName = "/home/u/my styles.ini";
    s.OverrideColor = 0x123456;
    s.OverrideBold = true;
    // The default here is true, so reading back false shows that the stored value was used and not
    // the default.
    s.OverrideItalic = false;
    store.Write(s);
    TSettings back;
    ASSERT_TRUE(store.Read(back));
    EXPECT_TRUE(back.ClearMessageWindow);
    EXPECT_EQ(back.FixedExts, s.FixedExts);
    EXPECT_EQ(back.FreeExts, s.FreeExts);
    EXPECT_EQ(back.ProjectExt, ".zproj");
    EXPECT_EQ(back.OptionsFileName, "/home/u/my styles.ini");
    EXPECT_EQ(back.OverrideColor, 0x123456);
    EXPECT_TRUE(back.OverrideBold);
    EXPECT_FALSE(back.OverrideItalic);
    // A list is stored as one line joined by semicolons. The extensions ".f" and ".F" stay
    // separate entries, although matching ignores case.
    EXPECT_NE(TempDir::read(store.Path()).find("FixedExts=.f;.for;.F\n"), std::string::npos);
}

TEST(Settings, StoredTextsAndEmptyValues) {
    TempDir dir;
    // Each entry tests one fallback: the empty pieces of ".f;;.for;" are dropped, the absent
    // FreeExts keeps its default, and "red" is no number, so the default colour stays. Read still
    // returns true, because the file exists.
    std::string path = dir.write("z.ini", "[Settings]\nFixedExts=.f;;.for;\nProjectExt=\nOverrideColor=red\n");
    TSettings s;
    ASSERT_TRUE(TSettingsStore(path).Read(s));
    EXPECT_EQ(s.FixedExts, (std::vector<std::string>{".f", ".for"}));
    EXPECT_EQ(s.FreeExts, std::vector<std::string>{".f90"});
    EXPECT_EQ(s.ProjectExt, ".proj");  // an empty text keeps the default
    EXPECT_EQ(s.OverrideColor, TSettings::kDefaultOverrideColor);
}

TEST(Settings, FormFromTheExtension) {
    TSettings s;
    // An extension in neither list, or none at all, means fixed form. In "/a.f90/x" the dot
    // belongs to the directory, so the file has no extension.
    struct Case {
        const char* path;
        bool free;
    } cases[] = {
        {"/a/x.f", false},   {"/a/x.FOR", false}, {"/a/x.f90", true}, {"/a/x.F90", true},
        {"/a/x.xyz", false}, {"/a/x", false},     {"/a.f90/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(s.IsFreeForm(c.path), c.free) << c.path;
    // The free list still holds ".f90" from the defaults, so the extension is now in both.
    s.FixedExts = {".f90"};  // the fixed list wins
    EXPECT_FALSE(s.IsFreeForm("/a/x.f90"));
}

TEST(Settings, FortranFileFilter) {
    TSettings s;
    // Fixed extensions come before free ones, each with a star in front. With the fixed list
    // empty, no stray semicolon is left at the start.
    EXPECT_EQ(s.FortranFilter(), "FORTRAN Files|*.f;*.for;*.f90");
    s.FixedExts.clear();
    s.FreeExts = {".f90", ".f95"};
    EXPECT_EQ(s.FortranFilter(), "FORTRAN Files|*.f90;*.f95");
}

TEST(Settings, DefaultPathFollowsTheConfigurationDirectory) {
    const char* old = getenv("XDG_CONFIG_HOME");
    // The text is copied because the pointer from getenv may no longer be valid after setenv. The
    // checks use EXPECT, so a failure still reaches the lines that restore the variable.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(TSettingsStore::DefaultPath(), "/tmp/cfg-home/zoltwin/zoltwin.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    const char* home = getenv("HOME");
    if (home) {
        EXPECT_EQ(TSettingsStore::DefaultPath(), std::string(home) + "/.config/zoltwin/zoltwin.ini");
    }
    // A variable that was unset before is removed again instead of being left as an empty text.
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST(InstallPaths, JoinPath) {
    using P = std::vector<std::optional<std::string>>;
    // Parts are joined with exactly one slash, whichever side brings it, and a nullopt part is
    // skipped. The flag asks for a slash at the end, which is not doubled if present and not added
    // to an empty result.
    EXPECT_EQ(GULJoinPath(P{"/opt/zolt", "bin"}, false), "/opt/zolt/bin");
    EXPECT_EQ(GULJoinPath(P{"/opt/zolt/", "/bin"}, false), "/opt/zolt/bin");
    EXPECT_EQ(GULJoinPath(P{"/opt/zolt/", "/"}, false), "/opt/zolt/");
    EXPECT_EQ(GULJoinPath(P{"/opt/zolt", "/bin"}, false), "/opt/zolt/bin");
    EXPECT_EQ(GULJoinPath(P{"/opt", std::nullopt, "zolt", "bin"}, true), "/opt/zolt/bin/");
    EXPECT_EQ(GULJoinPath(P{"/opt/"}, true), "/opt/");
    EXPECT_EQ(GULJoinPath(P{""}, true), "");
    EXPECT_EQ(GULJoinPath(P{"/x", std::string(kMaxPath, 'a')}, false), std::nullopt);
    // "/x" and the joining slash take 3 characters, so a name of kMaxPath - 4 gives kMaxPath - 1,
    // the longest result allowed. One character more reaches kMaxPath and yields nullopt.
    EXPECT_EQ(GULJoinPath(P{"/x", std::string(kMaxPath - 4, 'a')}, false)->size(), kMaxPath - 1);
    EXPECT_EQ(GULJoinPath(P{"/x", std::string(kMaxPath - 3, 'a')}, false), std::nullopt);
}

TEST(InstallPaths, ProductDirLookupOrder) {
    TempDir dir;
    std::string sys = dir.write("etc/zoltwin.ini", "[Installation]\nProductDir=/opt/from-file/\n");
    TInstallLookup lookup;
    // A variable name of its own keeps a real installation on the test machine from deciding the
    // result.
    lookup.envName = "ZOLT_TEST_PRODUCTDIR_VAR";
    lookup.systemFile = sys;
    lookup.exePath = "/usr/local/zolt/bin/zoltwin";
    unsetenv("ZOLT_TEST_PRODUCTDIR_VAR");
    EXPECT_EQ(GULGetProductDir(lookup), "/opt/from-file");
    setenv("ZOLT_TEST_PRODUCTDIR_VAR", "/opt/from-env", 1);
    EXPECT_EQ(GULGetProductDir(lookup), "/opt/from-env");
    std::string out;
    ASSERT_EQ(GULGetProductDirPathname("help", out, lookup), 0);
    EXPECT_EQ(out, "/opt/from-env/help");
    EXPECT_EQ(TranslatorPath(lookup), "/opt/from-env/bin/zoltx");
    unsetenv("ZOLT_TEST_PRODUCTDIR_VAR");
    lookup.systemFile = dir.file("missing.ini");
    // With no variable and no file, the path is taken from the program:
    // /usr/local/zolt/bin/zoltwin loses its name and then bin.
    EXPECT_EQ(GULGetProductDir(lookup), "/usr/local/zolt");
    ASSERT_EQ(GULGetInstalledFileLongPathname("zoltx", "bin", out, lookup), 0);
    EXPECT_EQ(out, "/usr/local/zolt/bin/zoltx");
    lookup.exePath = "zoltwin";  // no directory to go up from
    EXPECT_EQ(GULGetProductDir(lookup), std::nullopt);
    EXPECT_EQ(TranslatorPath(lookup), std::nullopt);
}

// Values of a hive by key and name, whatever the names' case; integers in
// the "dword:" form; a hive that exists but cannot be read is an error box.
TEST(InstallPaths, RegistryValues) {
    TempDir dir;
    std::string hive = dir.write("etc/zoltwin.ini",
                                 "[Installation]\nProductDir=/opt/zolt\nCount=dword:0000001f\nOdd=dword:12\n"
                                 "[Other]\nProductDir=/elsewhere\n");
    struct Case {
        const char* key;
        const char* name;
        std::optional<std::string> data;
        TRegType type;
    } cases[] = {
        {"Installation", "ProductDir", "/opt/zolt", TRegType::String},
        {"Installation", "productdir", "/opt/zolt", TRegType::String},
        {"Other", "ProductDir", "/elsewhere", TRegType::String},
        {"Installation", "Count", "31", TRegType::Dword},
        {"Installation", "Odd", "dword:12", TRegType::String},
        {"Installation", "Missing", std::nullopt, TRegType::String},
        {"Nowhere", "ProductDir", std::nullopt, TRegType::String},
    };
    for (const Case& c : cases) {
        std::optional<TRegValue> v = GULGetRegistryValue({hive}, c.key, c.name);
        // This must stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(v.has_value(), c.data.has_value()) << c.key << " " << c.name;
        if (!v) continue;
        EXPECT_EQ(v->data, *c.data) << c.key << " " << c.name;
        EXPECT_EQ(v->type, c.type) << c.key << " " << c.name;
    }
    struct Box : IErrorBox {
        std::vector<std::string> shown;
        void ShowError(const std::string& title, const std::string& text) override { shown.push_back(title + ": " + text); }
    } box;
    EXPECT_EQ(GULGetRegistryValue({dir.file("etc/none.ini")}, "Installation", "ProductDir", &box), std::nullopt);
    EXPECT_TRUE(box.shown.empty());  // no hive: no key, no error
    // A directory where the hive should be cannot be read.
    std::filesystem::create_directories(dir.file("etc/dir.ini"));
    EXPECT_EQ(GULGetRegistryValue({dir.file("etc/dir.ini")}, "Installation", "ProductDir", &box), std::nullopt);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].rfind("ERROR: ", 0), 0u);
    // The product directory must be a string value.
    TInstallLookup lookup;
    // With no variable name and no directory in the program path, only the hive could supply a
    // value, and its integer is refused.
    lookup.envName.clear();
    lookup.exePath = "zoltwin";
    lookup.systemFile = dir.write("etc/dword.ini", "[Installation]\nProductDir=dword:00000001\n");
    EXPECT_EQ(GULGetProductDir(lookup), std::nullopt);
}

TEST(InstallPaths, NameParts) {
    // A file in the root gives "/", while a bare name gives an empty text, so the two can be told
    // apart. BaseName cuts at the last dot of the file name only, so x.tar.f becomes x.tar.
    EXPECT_EQ(DirectoryOf("/a/b/c.f"), "/a/b");
    EXPECT_EQ(DirectoryOf("/c.f"), "/");
    EXPECT_EQ(DirectoryOf("c.f"), "");
    EXPECT_EQ(BaseName("/a/b/heat.f"), "heat");
    EXPECT_EQ(BaseName("/a.d/heat"), "heat");
    EXPECT_EQ(BaseName("/a/x.tar.f"), "x.tar");
    EXPECT_EQ(FileNameOf("/a/b/heat.f"), "heat.f");
}

}  // namespace
}  // namespace zoltwin
