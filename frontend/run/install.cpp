#include "run/install.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/errorbox.h"
#include "project/workspace.h"

namespace zoltwin {

std::optional<std::string> GULJoinPath(const std::vector<std::optional<std::string>>& pieces, bool trailing) {
    std::string text;
    bool first = true;
    for (const std::optional<std::string>& p : pieces) {
        if (!p) continue;
        if (first) {
            text = *p;
            first = false;
            continue;
        }
        std::string piece = *p;
        bool endsSep = !text.empty() && text.back() == '/';
        if (endsSep && !piece.empty() && piece.front() == '/') {
            piece.erase(0, 1);
            if (piece.empty()) continue;
        }
        if (!endsSep && (piece.empty() || piece.front() != '/')) text += '/';
        text += piece;
        if (text.size() >= kMaxPath) return std::nullopt;
    }
    if (trailing && !text.empty() && text.back() != '/') text += '/';
    if (text.size() >= kMaxPath) return std::nullopt;
    return text;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot);
}

std::string BaseName(const std::string& path) {
    std::string name = FileNameOf(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

namespace {

std::string stripTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string ownExecutable() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

std::optional<TRegValue> GULGetRegistryValue(const TRegistryRoot& root, const std::string& key,
                                             const std::string& valueName, IErrorBox* errors) {
    std::error_code ec;
    std::filesystem::file_status st = std::filesystem::status(root.file, ec);
    if (!std::filesystem::exists(st)) return std::nullopt;  // no hive: no key
    cWorkspace hive;
    try {
        if (std::filesystem::is_directory(st)) throw ZoltwinError(SystemErrorText(EISDIR));
        hive.LoadFile(root.file);
    } catch (const ZoltwinError& e) {
        if (errors) errors->ShowError("ERROR", e.what());
        return std::nullopt;
    }
    if (!hive.HasKey(key, valueName)) return std::nullopt;
    TRegValue value;
    value.data = hive.ReadKeyString(key, valueName, "");
    constexpr std::string_view dword = "dword:";
    if (value.data.size() == dword.size() + 8 && value.data.compare(0, dword.size(), dword) == 0 &&
        std::all_of(value.data.begin() + dword.size(), value.data.end(),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        value.data = std::to_string(std::stoul(value.data.substr(dword.size()), nullptr, 16));
        value.type = TRegType::Dword;
    }
    return value;
}

std::optional<std::string> GULGetProductDir(const TInstallLookup& lookup, IErrorBox* errors) {
    if (!lookup.envName.empty()) {
        if (const char* env = std::getenv(lookup.envName.c_str()); env && *env) return stripTrailingSlash(env);
    }
    if (!lookup.systemFile.empty()) {
        std::optional<TRegValue> dir = GULGetRegistryValue({lookup.systemFile}, kInstallKey, "ProductDir", errors);
        if (dir && dir->type == TRegType::String && !dir->data.empty()) return stripTrailingSlash(dir->data);
    }
    std::string exe = lookup.exePath.empty() ? ownExecutable() : lookup.exePath;
    if (exe.empty()) return std::nullopt;
    std::string binDir = DirectoryOf(exe);
    if (binDir.empty()) return std::nullopt;
    std::string parent = DirectoryOf(binDir);
    if (parent.empty()) return std::nullopt;
    return parent;
}

int GULGetProductDirPathname(const std::string& subdirectory, std::string& out, const TInstallLookup& lookup) {
    std::optional<std::string> dir = GULGetProductDir(lookup);
    if (!dir) return -1;
    std::optional<std::string> joined = GULJoinPath({dir, subdirectory}, false);
    if (!joined) return -1;
    out = *joined;
    return 0;
}

int GULGetInstalledFileLongPathname(const std::string& file, const std::string& subdirectory, std::string& out,
                                    const TInstallLookup& lookup) {
    std::string dir;
    if (GULGetProductDirPathname(subdirectory, dir, lookup) != 0) return -1;
    std::optional<std::string> joined = GULJoinPath({dir, file}, false);
    if (!joined) return -1;
    out = *joined;
    return 0;
}

std::optional<std::string> TranslatorPath(const TInstallLookup& lookup, IErrorBox* errors) {
    std::optional<std::string> product = GULGetProductDir(lookup, errors);
    std::optional<std::string> path = product ? GULJoinPath({product, "bin", "zoltx"}, false) : std::nullopt;
    if (!path && errors) errors->ShowError("ERROR", "The installation directory of zoltx cannot be found.");
    return path;
}

}  // namespace zoltwin
