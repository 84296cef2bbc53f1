// A fresh directory made the current directory for the length of a test,
// with small helpers to write and read its files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/reset.h"
#include "core/units.h"
#include "driver/cmdline.h"
#include "driver/mainpg.h"
#include "support/fixture.h"

namespace zolt::test {

class ScratchDir {
public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/zolt-test.XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = ::mkdtemp(buf.data());
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        forgetPathStatuses();  // kept by relative name: a new directory
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
        forgetPathStatuses();
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }

    static void write(const std::string& name, const std::string& text) {
        std::filesystem::path p(name);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream(name, std::ios::binary) << text;
        forgetPathStatus(name);  // made behind the translator's back
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A translation without its banner line, whose time of day would match
    // texts such as "40 " by chance.
    static std::string readCode(const std::string& name) {
        std::string text = read(name);
        for (std::size_t at = text.find("!...Translated by"); at != std::string::npos;
             at = text.find("!...Translated by", at)) {
            const std::size_t end = text.find('\n', at);
            text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
        }
        return text;
    }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }

private:
    std::string path_;
    std::filesystem::path old_;
};

// ZoltTest in a scratch directory of its own. The process state is reset
// (closing every file) before the directory goes.
class FilesTest : public ZoltTest {
protected:
    ScratchDir dir;

    // OPTCMD over the arguments (the program name is added).
    static int commandLine(const std::vector<std::string>& args) {
        std::vector<std::string> all{"zoltx"};
        all.insert(all.end(), args.begin(), args.end());
        setProcessArguments(all);
        int status = 0;
        OPTCMD(status);
        return status;
    }

    // A run of its own over the fixed-form source written to p.f, with the
    // options before the file name; the run's status.
    static int translate(const std::string& source, std::vector<std::string> options = {}) {
        resetProcessState();
        TERMINAL.toMemory();
        LSTUNIT.toMemory();
        ScratchDir::write("p.f", source);
        options.insert(options.begin(), "zoltx");
        options.push_back("p.f");
        setProcessArguments(options);
        return runTranslator();
    }
};

}  // namespace zolt::test
