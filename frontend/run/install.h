// Installation paths: the installation directory and the files in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zoltwin {

class IErrorBox;

// Joins path pieces with exactly one "/" between them; missing pieces are
// skipped; none when the result would reach kMaxPath characters. With
// trailing, a "/" ends a non-empty result.
inline constexpr std::size_t kMaxPath = 4096;
std::optional<std::string> GULJoinPath(const std::vector<std::optional<std::string>>& pieces, bool trailing);

// The settings store in place of a system registry: a hive is a key file,
// a key one of its sections, a value one "name=data" line (names match
// whatever their case). Data written "dword:" and eight hexadecimal digits
// is an integer, anything else text.
struct TRegistryRoot {
    std::string file;
};
enum class TRegType { String, Dword };
struct TRegValue {
    std::string data;  // the text, or the integer in decimal
    TRegType type = TRegType::String;
};
// Opens the key and reads one value; none when the hive, the key or the
// value is absent. A hive that exists but cannot be read shows the system's
// text for the error in a box titled "ERROR".
std::optional<TRegValue> GULGetRegistryValue(const TRegistryRoot& root, const std::string& key,
                                             const std::string& valueName, IErrorBox* errors = nullptr);

// The installation's key in the machine-wide hive, holding "ProductDir".
inline constexpr const char* kInstallKey = "Installation";

// Where the installation directory is looked for, in this order.
struct TInstallLookup {
    std::string envName = "ZOLT_PRODUCTDIR";
    std::string systemFile = "/etc/zoltwin/zoltwin.ini";  // the machine-wide hive
    std::string exePath;  // empty: this program's own path
};

// The installation directory: the environment variable, else the string
// value "ProductDir" of the installation key in the machine-wide hive, else
// the parent of the directory holding the program. A hive that cannot be
// read is shown in errors.
std::optional<std::string> GULGetProductDir(const TInstallLookup& lookup = TInstallLookup(),
                                            IErrorBox* errors = nullptr);
// The installation directory joined with subdirectory; 0 or -1.
int GULGetProductDirPathname(const std::string& subdirectory, std::string& out,
                             const TInstallLookup& lookup = TInstallLookup());
int GULGetInstalledFileLongPathname(const std::string& file, const std::string& subdirectory, std::string& out,
                                    const TInstallLookup& lookup = TInstallLookup());
// <ProductDir>/bin/zoltx, or none (after a box titled "ERROR" when errors
// is given).
std::optional<std::string> TranslatorPath(const TInstallLookup& lookup = TInstallLookup(),
                                          IErrorBox* errors = nullptr);

// A directory without its trailing "/" (but "/" itself).
std::string DirectoryOf(const std::string& path);
// The name without directory and extension.
std::string BaseName(const std::string& path);
// The name without directory.
std::string FileNameOf(const std::string& path);
// The extension with its dot, empty when the name has none.
std::string ExtensionOf(const std::string& path);

}  // namespace zoltwin
