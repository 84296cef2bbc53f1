#include "parser/dclpsr.h"
#include "parser/iftab.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/cells.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/direct.h"
#include "driver/infiles.h"
#include "driver/lexer.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "driver/srcread.h"
#include "driver/stmtbuf.h"
#include "parser/unitflags.h"

namespace zolt {

ParserWords PRS;

void resetParserWords() {
    static const ParserWords fresh{};
    PRS = fresh;
}

void startUnitParser() { resetParserWords(); }

void skipUnitParser() {
    PRS.WORK1.assign(PARSER_WORK_LEN, ' ');
    PRS.WORK2.assign(PARSER_WORK_LEN, ' ');
    PRS.STMKND = PRS.STMERR = PRS.STMPOS = 0;
}

namespace {

// The statement as text (blank-free, upper case), without its end marks.
std::string statementText() {
    std::string s;
    for (int k = 1; k <= STMT.NT; ++k) {
        const char c = charOf(STMT.TXT[k]);
        if (STMT.TXT[k] == EOS_MARK || STMT.TXT[k] == EOI_MARK) break;
        s.push_back(c);
    }
    return s;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The name that starts at position p of s (0-based); empty when none.
std::string nameAt(std::string_view s, std::size_t p) {
    if (p >= s.size() || !std::isalpha(static_cast<unsigned char>(s[p]))) return {};
    std::size_t e = p;
    while (e < s.size() && isNameChar(s[e])) ++e;
    return std::string(s.substr(p, std::min<std::size_t>(e - p, 250)));
}

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void echo(std::string_view label, std::string_view name) {
    if (OPT.OPTON2_A) TERMINAL.line(std::string(label) + std::string(name.substr(0, 32)));
}

void nameUnit(const std::string& name) {
    LST.UNITNAME = padRight(name, 8);
    applyRoutineDirectives(name);
    const std::string lower = lowerCase(name);
    if (lower != name) applyRoutineDirectives(lower);
}

// After a type keyword at p: its length or kind selector, if any; the
// position after it.
std::size_t skipTypeSelector(std::string_view s, std::size_t p) {
    if (p < s.size() && s[p] == '*') {
        ++p;
        if (p < s.size() && s[p] == '(') {
            int depth = 0;
            for (; p < s.size(); ++p) {
                if (s[p] == '(') ++depth;
                if (s[p] == ')' && --depth == 0) return p + 1;
            }
            return p;
        }
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
        return p;
    }
    if (p < s.size() && s[p] == '(') {
        int depth = 0;
        for (; p < s.size(); ++p) {
            if (s[p] == '(') ++depth;
            if (s[p] == ')' && --depth == 0) return p + 1;
        }
    }
    return p;
}

// A type keyword at the start of s: the position after it and its
// selector, 0 when s does not begin with one.
std::size_t typePrefix(std::string_view s) {
    static constexpr std::string_view TYPES[] = {"DOUBLEPRECISION", "DOUBLECOMPLEX", "INTEGER", "REAL",
                                                 "COMPLEX", "LOGICAL", "CHARACTER", "BYTE"};
    for (std::string_view t : TYPES)
        if (s.starts_with(t)) return skipTypeSelector(s, t.size());
    return 0;
}

// After "type FUNCTION" at p: a function heading rather than a type
// statement declaring a name that begins with FUNCTION.
bool typedFunction(std::string_view s, std::size_t p) {
    if (p >= s.size() || s[p] == '(' || s[p] == ',') return false;
    bool open = false;
    for (std::size_t k = p; k < s.size(); ++k) {
        const char c = s[k];
        if (c == ',' && !open) return false;
        if (c == '(') {
            if (k + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[k + 1]))) return false;
            open = true;
        }
        if (c == ')' && k + 1 < s.size() && s[k + 1] == ',') return false;
    }
    return open;
}

// The name after a heading keyword at `at`: the unit takes it and its
// progress line is shown. False when no name follows.
bool namedHeading(const std::string& s, std::size_t at, const char* label) {
    std::string name = nameAt(s, at);
    if (name.empty()) return false;
    nameUnit(name);
    echo(label, name);
    return true;
}

// The unit's heading, from the first statement.
void heading() {
    std::string s = statementText();
    if (s.starts_with("RECURSIVE")) s.erase(0, 9);
    if (s.starts_with("PROGRAM")) {
        std::string name = nameAt(s, 7);
        if (!name.empty()) {
            nameUnit(name);
            echo("   program    ", lowerCase(name));
            return;
        }
    } else if (s.starts_with("MODULE") && !s.starts_with("MODULEPROCEDURE")) {
        if (nameAt(s, 6).size() + 6 == s.size() && namedHeading(s, 6, "   module  ")) return;
    } else if (s.starts_with("SUBROUTINE")) {
        if (namedHeading(s, 10, "   subroutine ")) return;
    } else if (s.starts_with("FUNCTION")) {
        if (namedHeading(s, 8, "   function   ")) return;
    } else if (s.starts_with("BLOCKDATA")) {
        std::string name = nameAt(s, 9);
        if (!name.empty()) LST.UNITNAME = padRight(name, 8);
        PUF.BLKDATA = true;
        return;
    } else if (std::size_t p = typePrefix(s); p > 0) {
        if (s.compare(p, 9, "RECURSIVE") == 0) p += 9;
        if (s.compare(p, 8, "FUNCTION") == 0 && typedFunction(s, p + 8)) {
            if (namedHeading(s, p + 8, "   function   ")) return;
        }
        echo("   main program", "");
        CHKDIR();
        LST.UNITNAME = "MAIN    ";
        return;
    }
    echo("   main program ", "");
    CHKDIR();
    LST.UNITNAME = "MAIN    ";
}

// An assignment (an "=" and no "," outside all parentheses) is tokenised
// from its start as the statement parser will, so that its names and
// constants are checked now; the tokens are not used.
void lexAssignment() {
    // A unit already given up by a fatal message is only read on.
    if (RUN.ABANDON || !STMT.zeroEquals || STMT.zeroComma || STMT.NT <= 1) return;
    if (std::string_view(STMT.keyword, 3) == "IF(" || std::string_view(STMT.keyword, 6) == "WHERE(") return;
    // The reader has read ahead; the lexer's messages belong to the
    // statement's first line. A statement given up leaves the unit's
    // syntax-error flag, as it does in the statement loop.
    const int lineCounter = SRC.LINCNT;
    SRC.LINCNT = XIL.CURLIN;
    RUN.GIVEUP = false;
    LXANLZ(1);
    SRC.LINCNT = lineCounter;
    if (RUN.GIVEUP) {
        RUN.SYNERR = true;
        RUN.GIVEUP = false;
    }
}

// Reads on to the unit's END (or the end of the input).
void readToEnd() {
    while (!RUN.ENDUNIT && !RUN.ENDINPUT) {
        GETCRD();
        lexAssignment();
    }
}

}  // namespace

void DCLPSR(int mode) {
    Trace trace{"DCLPSR", TraceClass::Major};
    if (mode == 0) {
        XIL.XINCLV = std::max(INF.INCDEP, 1);
        do {
            GETCRD();
        } while (STMT.keyword[0] == ' ' && !RUN.ENDUNIT && !RUN.ENDINPUT);
        if (RUN.ENDINPUT) return;
        heading();
        lexAssignment();
    }
    readToEnd();
    // The statements cannot be parsed yet: the unit is given up and copied.
    RUN.ABANDON = true;
}

int F90INTER() {
    Trace trace{"F90INTER"};
    const int savedPhase = RUN.PHASE;
    RUN.PHASE = PHASE_SPEC;
    while (!RUN.ENDUNIT && !RUN.ENDINPUT) {
        GETCRD();
        if (std::string_view(STMT.keyword, 12) == "ENDINTERFACE") break;
    }
    RUN.PHASE = savedPhase;
    return -6;
}

void DCLMRK() {
    Trace trace{"DCLMRK"};
    XILADD(XDECLR, 0, 0, 0);
    const int e = XIL.XILTAL;
    if (e >= 1 && e <= XILT_MAX && XIL.OPR[e] == XDECLR) PRS.DCLMRKE = e;
}

int F90INTPR() {
    Trace trace{"F90INTPR"};
    const int savedPhase = RUN.PHASE;
    RUN.PHASE = PHASE_SPEC;
    readToEnd();
    RUN.PHASE = savedPhase;
    return -6;
}

int F90INFRS() {
    Trace trace{"F90INFRS"};
    // Nothing can be fixed up without the interface table; an empty one
    // needs nothing.
    return IFTAB.count == 0 ? 0 : -1;
}

}  // namespace zolt
