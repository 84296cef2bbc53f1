// Fixture of the declaration-reader tests: a statement is put into the
// statement buffer as the reader leaves it, in the declaration phase,
// with messages held so that tests can read them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/msg.h"
#include "source/lexer_fixture.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "parser/attrspec.h"
#include "parser/typespec.h"

namespace zolt::test {

class DeclTest : public LexTest {
protected:
    void SetUp() override {
        LexTest::SetUp();
        RUN.PHASE = PHASE_SPEC;
        sftbUnitStart();
    }

    // A new statement: the driver's per-statement words cleared.
    static void declaration(std::string_view text) {
        statement(text);
        clearStatementAttributes();
        clearTypeSpecMarks();
        RUN.GIVEUP = false;
    }

    static std::vector<int> numbers() {
        std::vector<int> out;
        for (int k = 1; k <= MSG.NMSG; ++k) out.push_back(MSG.MSGBUF[k].number);
        return out;
    }

    static std::string insertOf(int k) {
        std::string s(MSG.MSGBUF[k].insert, MSG_INSERT_KEPT);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    static char stmtCharAt(int k) { return k >= 1 && k < STMT.NT ? charOf(STMT.TXT[k]) : '\0'; }

    // The statement text, end mark left out.
    static std::string text() {
        std::string s;
        for (int k = 1; k < STMT.NT; ++k) s.push_back(charOf(STMT.TXT[k]));
        return s;
    }
};

}  // namespace zolt::test
