// A unit ready to be written: symbols, constants and expressions of the
// expression tests, the output file in memory, fixed-form layout at its
// start-up values, and helpers that build XIL entries and read back the
// written lines.
#pragma once

#include <string>
#include <vector>

#include "../expr/expr_strings.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "support/messages.h"
#include "support/tables.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt::test {

class WriterTest : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        holdMessages();
        OUTUNIT.toMemory();
        fixedForm();
        startStatement();
    }

    static void fixedForm() {
        OPT.FREEOUT = false;
        OPT.MARGIN = 66;
        OPT.CONMRK = defaultContinuationMarks();
        WRITER.STMWID = 72;
        WRITER.COMUC = 'C';
        WRITER.COMLC = 'c';
    }
    static void freeForm() {
        OPT.FREEOUT = true;
        OPT.MARGIN = 73;
        OPT.CONMRK.assign(99, '&');
        WRITER.STMWID = 132;
        WRITER.COMUC = WRITER.COMLC = '!';
    }

    // The records written to the output file so far.
    static std::vector<std::string> output() { return lines(OUTUNIT.text()); }

    // The statement flushed: its records.
    static std::vector<std::string> flushed() {
        OUTUNIT.clearText();
        TDYPUT(0, 0, 0, 0);
        return output();
    }

    // The statement text built so far (pending run placed), lines joined.
    static std::string built() {
        TDYFRM();
        std::string s;
        for (int k = 1; k <= TDYBUF.LINCNT; ++k) s += std::string(lineText(k));
        return s;
    }

    // An XIL entry appended after the last one.
    static int entry(int opr, int p1 = 0, int p2 = 0, int p3 = 0) {
        XILADD(opr, p1, p2, p3);
        return XIL.XILTAL;
    }

    // A stored expression of (token, pointer) pairs.
    static int expr(const TokPairs& toks) { return storeExpr(toks); }

    // A name text of n characters.
    static std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
};

}  // namespace zolt::test
