// The user's settings, kept in a key file under the user's configuration
// directory.
#pragma once

#include <string>
#include <vector>

namespace zoltwin {

struct TSettings {
    bool ClearMessageWindow = false;
    std::vector<std::string> FixedExts{".f", ".for"};
    std::vector<std::string> FreeExts{".f90"};
    std::string ProjectExt = ".proj";
    std::string OptionsFileName = "styles.ini";
    int OverrideColor = kDefaultOverrideColor;  // 0xRRGGBB
    bool OverrideBold = false;
    bool OverrideItalic = true;

    static constexpr int kDefaultOverrideColor = 0x0000FF;

    // The file dialog's filter for source files.
    std::string FortranFilter() const;
    // Slot 20 for a source file under "Use Extension": true for free form.
    bool IsFreeForm(const std::string& path) const;
};

// Cuts an extension text at each ";", dropping empty pieces.
std::vector<std::string> SplitExtensions(const std::string& text);
std::string JoinExtensions(const std::vector<std::string>& exts);

class TSettingsStore {
public:
    static constexpr const char* kSection = "Settings";

    // The settings file: <config>/zoltwin/zoltwin.ini, where <config> is
    // $XDG_CONFIG_HOME, else ~/.config.
    static std::string DefaultPath();

    explicit TSettingsStore(std::string path = DefaultPath()) : m_path(std::move(path)) {}

    // Reads the settings without creating anything; false (and the defaults)
    // when the file or its section does not exist.
    bool Read(TSettings& settings) const;
    // Writes all eight values, creating the directory and the file; throws
    // ZoltwinError on failure.
    void Write(const TSettings& settings) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace zoltwin
