// Fixture of the tests that read a whole unit from a source file as the
// main program does: the heading and declaration part through DCLPSR,
// with messages held.
#pragma once

#include <string>
#include <vector>

#include "core/listing.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "support/scratch_dir.h"
#include "core/sftb.h"
#include "parser/dclpsr.h"

namespace zolt::test {

class UnitTest : public FilesTest {
protected:
    // Opens the source (fixed form: six blanks are put before every line
    // that begins with neither a blank nor "C ") with its unit reset.
    void open(const std::string& source, const std::vector<std::string>& options = {}) {
        std::string text;
        std::size_t from = 0;
        while (from < source.size()) {
            const std::size_t end = source.find('\n', from);
            const std::string line = source.substr(from, end - from);
            const bool kept = line.empty() || line[0] == ' ' || line.rfind("C ", 0) == 0;
            text += (kept ? line : "      " + line) + "\n";
            from = end == std::string::npos ? source.size() : end + 1;
        }
        ScratchDir::write("u.f", text);
        resetOutputFiles();
        resetInputFiles();
        std::vector<std::string> args = options;
        args.push_back("u.f");
        ASSERT_EQ(commandLine(args), CMD_GO);
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN) << TERMINAL.text();
        TERMINAL.clearText();
        RUN.ABANDON = false;
        OPT.LISTING = OPT.LISTING_U = OPT.LISTING_G = true;  // messages are held
        RTINIT();
    }
    // Reads the heading and declaration part up to the first statement
    // the driver does not take.
    void parse(const std::string& source, const std::vector<std::string>& options = {}) {
        open(source, options);
        DCLPSR(0);
    }
    static int sym(const std::string& name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
    }
    static std::vector<int> messages() {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k) out.push_back(MSG.MSGBUF[k].number);
        return out;
    }
    static int count(int number) {
        int n = 0;
        for (int k = 1; k <= MSG.NMSG; ++k) n += MSG.MSGBUF[k].number == number;
        return n;
    }
    // The symbols of an SFTB list.
    static std::vector<int> list(int position) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(position, tok, pnt, n);
        return std::vector<int>(pnt + 1, pnt + 1 + n);
    }
};

}  // namespace zolt::test
