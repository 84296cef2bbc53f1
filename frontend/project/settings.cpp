#include "project/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/errorbox.h"
#include "project/workspace.h"
#include "run/install.h"

namespace zoltwin {

namespace {

bool listed(const std::vector<std::string>& exts, const std::string& ext) {
    for (const std::string& e : exts)
        if (EqualNoCase(e, ext)) return true;
    return false;
}

}  // namespace

bool TSettings::IsFreeForm(const std::string& path) const {
    std::string ext = ExtensionOf(path);
    if (listed(FixedExts, ext)) return false;
    return listed(FreeExts, ext);
}

std::string TSettings::FortranFilter() const {
    std::string filter = "FORTRAN Files|";
    bool first = true;
    for (const auto* list : {&FixedExts, &FreeExts}) {
        for (const std::string& e : *list) {
            if (!first) filter += ';';
            filter += "*" + e;
            first = false;
        }
    }
    return filter;
}

std::vector<std::string> SplitExtensions(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t semi = text.find(';', start);
        std::string piece = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!piece.empty()) out.push_back(piece);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

std::string JoinExtensions(const std::vector<std::string>& exts) {
    std::string out;
    for (std::size_t i = 0; i < exts.size(); ++i) {
        if (i) out += ';';
        out += exts[i];
    }
    return out;
}

std::string TSettingsStore::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        base = std::string(home ? home : "") + "/.config";
    }
    return base + "/zoltwin/zoltwin.ini";
}

bool TSettingsStore::Read(TSettings& settings) const {
    settings = TSettings{};
    cWorkspace store;
    try {
        store.LoadFile(m_path);
    } catch (const ZoltwinError&) {
        return false;
    }
    if (!store.HasSection(kSection)) return false;
    const TSettings defaults;
    auto flag = [&](const char* key, bool def) { return store.ReadKeyInteger(kSection, key, def ? 1 : 0) != 0; };
    settings.ClearMessageWindow = flag("ClearMessageWindow", defaults.ClearMessageWindow);
    if (store.HasKey(kSection, "FixedExts")) settings.FixedExts = SplitExtensions(store.ReadKeyString(kSection, "FixedExts", ""));
    if (store.HasKey(kSection, "FreeExts")) settings.FreeExts = SplitExtensions(store.ReadKeyString(kSection, "FreeExts", ""));
    settings.ProjectExt = store.ReadKeyString(kSection, "ProjectExt", defaults.ProjectExt);
    settings.OptionsFileName = store.ReadKeyString(kSection, "OptionsFileName", defaults.OptionsFileName);
    settings.OverrideColor = store.ReadKeyInteger(kSection, "OverrideColor", defaults.OverrideColor);
    settings.OverrideBold = flag("OverrideBold", defaults.OverrideBold);
    settings.OverrideItalic = flag("OverrideItalic", defaults.OverrideItalic);
    return true;
}

void TSettingsStore::Write(const TSettings& settings) const {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(m_path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    cWorkspace store;
    try {
        store.LoadFile(m_path);
    } catch (const ZoltwinError&) {
        // A new file.
    }
    store.WriteKeyInteger(kSection, "ClearMessageWindow", settings.ClearMessageWindow ? 1 : 0);
    store.WriteKeyString(kSection, "FixedExts", JoinExtensions(settings.FixedExts));
    store.WriteKeyString(kSection, "FreeExts", JoinExtensions(settings.FreeExts));
    store.WriteKeyString(kSection, "ProjectExt", settings.ProjectExt);
    store.WriteKeyString(kSection, "OptionsFileName", settings.OptionsFileName);
    store.WriteKeyInteger(kSection, "OverrideColor", settings.OverrideColor);
    store.WriteKeyInteger(kSection, "OverrideBold", settings.OverrideBold ? 1 : 0);
    store.WriteKeyInteger(kSection, "OverrideItalic", settings.OverrideItalic ? 1 : 0);
    store.StoreFile(m_path);
}

}  // namespace zoltwin
