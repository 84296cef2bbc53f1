// Whole translator runs over one free-form file f.f90 in a scratch
// directory, with helpers to read back the statements written.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/listing.h"
#include "driver/mainpg.h"
#include "support/scratch_dir.h"

namespace zolt::test {

class FreeFormRunTest : public FilesTest {
protected:
    // Translates SOURCE as f.f90 with the options; the exit status. The
    // output files of an earlier run in the same test are removed first.
    static int run(const std::string& source, std::vector<std::string> options) {
        resetProcessState();
        TERMINAL.toMemory();
        LSTUNIT.toMemory();
        std::error_code ignored;
        for (const auto& e : std::filesystem::directory_iterator(".", ignored)) {
            const std::string name = e.path().filename().string();
            if (name.ends_with("_I.f90") || name == "f.f" || name == "f_V.f90") std::filesystem::remove(e.path(), ignored);
        }
        ScratchDir::write("f.f90", source);
        options.insert(options.begin(), "zoltx");
        options.push_back("f.f90");
        setProcessArguments(options);
        return runTranslator();
    }
    // True when the run said "Unsupported statement".
    static bool told116() {
        for (const std::string& l : terminal())
            if (l.find("Unsupported statement") != std::string::npos) return true;
        return false;
    }
    // The statements written to FILE (comment lines left out), trimmed.
    static std::vector<std::string> statements(const std::string& file) {
        std::vector<std::string> out;
        if (!ScratchDir::exists(file)) return out;
        std::istringstream in(ScratchDir::read(file));
        for (std::string l; std::getline(in, l);) {
            if (l.empty() || l[0] == 'C' || l[0] == 'c' || l[0] == '!' || l[0] == '*') continue;
            const auto b = l.find_first_not_of(' ');
            if (b == std::string::npos) continue;
            out.push_back(l.substr(b));
        }
        return out;
    }
    // The statements holding TEXT.
    static int count(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const std::string& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace zolt::test
