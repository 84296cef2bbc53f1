/*
 * Classifies a statement by testing the start of its buffered keyword text against a fixed table,
 * where the first match decides.
 */
#include "source/fndkey.h"

#include "core/trace.h"
#include "core/stmtbuf.h"

namespace zolt {

// A shorter word also matches longer text: with END first, ENDFILE would give 20 instead of 14.
const ExecKeyword EXECKEY[EXECKEY_COUNT] = {
    {"CALL", 1},        {"IF", 2},          {"GOTO", 3},       {"CONTINUE", 4}, {"DO", 5},
    {"WHERE", 6},       {"READ", 7},        {"WRITE", 8},      {"PRINT", 9},    {"REWIND", 10},
    {"PAUSE", 11},      {"ASSIGN", 12},     {"BACKSPACE", 13}, {"ENDFILE", 14}, {"OPEN", 15},
    {"CLOSE", 16},      {"INQUIRE", 17},    {"RETURN", 18},    {"STOP", 19},    {"END", 20},
    {"ACCEPT", 101},    {"DEFINEFILE", 102}, {"FIND", 103},    {"ENCODE", 104}, {"DECODE", 105},
    {"ALLOCATE", 106},  {"DEALLOCATE", 107}, {"EXIT", 119},    {"CYCLE", 120},  {"SELECT", 121},
    {"CONTAINS", 122},  {"NULLIFY", 123},   {"TYPE", 108},
};

// The comparison is case-sensitive and ignores what follows the word, so text beginning ENDIF
// gives 20.
int FNDKEY() {
    Trace trace{"FNDKEY"};
    const std::string_view text(STMT.keyword, sizeof STMT.keyword);
    for (const ExecKeyword& k : EXECKEY)
        if (text.substr(0, k.word.size()) == k.word) return k.result;
    // No entry has result 0, so this stays distinct from a match.
    return 0;
}

}  // namespace zolt
