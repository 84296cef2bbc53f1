// Fixture of the source-reader tests: source lines are written to real
// files in a private temporary directory and read through the input unit
// of include depth 1; messages are held in the unit's message buffer (a
// listing run in the declaration phase) so that tests can read them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/msg.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt::test {

struct HeldMessage {
    int type;
    int number;
    std::string insert;  // without trailing blanks
    int line;
    bool operator==(const HeldMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HeldMessage& m) {
    return os << "{type " << m.type << ", " << m.number << " '" << m.insert << "' line " << m.line << "}";
}

class ReaderTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        char tmpl[] = "/tmp/zoltx-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        holdMessages();
    }
    void TearDown() override {
        ZoltTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes the lines to a file of that name in the test directory.
    std::string writeFile(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = dir_ + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "w");
        EXPECT_NE(f, nullptr);
        for (const std::string& l : lines) std::fprintf(f, "%s\n", l.c_str());
        std::fclose(f);
        return path;
    }

    // Makes the file the input file of the run, read at include depth 1.
    void openInput(const std::string& path) {
        INF.LEVFIL[1] = std::fopen(path.c_str(), "r");
        ASSERT_NE(INF.LEVFIL[1], nullptr);
        INF.INCDEP = 1;
        INF.INPDIR = dir_;
        ADDFIL(path, FILE_NAME_LEN);
    }

    void source(const std::vector<std::string>& lines) { openInput(writeFile("input.f", lines)); }

    // The statement buffer as text: end marks shown as "$" and "%".
    static std::string statement() {
        std::string s;
        for (int k = 1; k <= STMT.NT; ++k) s.push_back(charOf(STMT.TXT[k]));
        return s;
    }

    static std::vector<HeldMessage> messages() {
        std::vector<HeldMessage> out;
        for (int k = 1; k <= MSG.NMSG; ++k) {
            const MsgEntry& e = MSG.MSGBUF[k];
            std::string insert(e.insert, MSG_INSERT_KEPT);
            insert.erase(insert.find_last_not_of(' ') + 1);
            out.push_back({e.type, e.number, insert, e.line});
        }
        return out;
    }

    static std::vector<int> messageNumbers() {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k) out.push_back(MSG.MSGBUF[k].number);
        return out;
    }

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace zolt::test
