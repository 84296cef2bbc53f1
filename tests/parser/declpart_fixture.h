// Fixture of the declaration-part tests: a small unit is read from a
// source file as the main program reads it, messages held.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "support/scratch_dir.h"
#include "core/sftb.h"
#include "parser/dclpsr.h"
#include "support/tables.h"

namespace zolt::test {

class DeclPart : public FilesTest {
protected:
    // Reads the first unit of the source (fixed form: six blanks are put
    // before every line that begins with neither a blank nor "C "), as
    // the main program does after the previous unit was given up.
    void parse(const std::string& source, void (*options)() = nullptr) {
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
        resetOutputFiles();  // each case is a run of its own
        resetInputFiles();
        ASSERT_EQ(commandLine({"u.f"}), CMD_GO);
        int status = 0;
        GETNXT(status);
        ASSERT_EQ(status, GETNXT_OPEN) << TERMINAL.text();
        TERMINAL.clearText();
        RUN.ABANDON = false;
        OPT.LISTING = OPT.LISTING_U = OPT.LISTING_G = true;  // messages are held
        RTINIT();
        if (options != nullptr) options();
        DCLPSR(0);
    }
    static int sym(const std::string& name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, 0);
    }
    static int count(int number) {
        int n = 0;
        for (int k = 1; k <= MSG.NMSG; ++k) n += MSG.MSGBUF[k].number == number;
        return n;
    }
    static std::vector<int> messages() {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k) out.push_back(MSG.MSGBUF[k].number);
        return out;
    }
    // Each source gives exactly its message numbers.
    struct MessageCase {
        const char* source;
        std::vector<int> numbers;
    };
    void expectMessages(std::initializer_list<MessageCase> cases, void (*options)() = nullptr) {
        for (const MessageCase& c : cases) {
            parse(c.source, options);
            EXPECT_EQ(messages(), c.numbers) << c.source;
        }
    }
    // The tokens and the symbol names of an SFTB string.
    static std::vector<int> sftTokens(int position) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(position, tok, pnt, n);
        return std::vector<int>(tok + 1, tok + n + 1);
    }
    static std::vector<std::string> sftNames(int position) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(position, tok, pnt, n);
        std::vector<std::string> out;
        for (int j = 1; j <= n; ++j) out.push_back(symName(pnt[j]));
        return out;
    }
    // The first entry of the opcode along the list, 0 when none.
    static int first(int opcode) {
        for (int e : xilWalk())
            if (XIL.OPR[e] == opcode) return e;
        return 0;
    }
};

}  // namespace zolt::test
