// Calls from a lower floor of the translator to a higher one. The callers
// below name only this table; the driver fills it at start-up
// (installHooks), before any input is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolt {

struct UpCalls {
    // Directive lines, carried out through the driver's switch parser.
    void (*GETDIR)(int line, int& result) = nullptr;
    void (*DIRECT)(int recording) = nullptr;
    void (*INCDIR)() = nullptr;
    void (*CHKDIR)() = nullptr;
    void (*applyRoutineDirectives)(std::string_view routine) = nullptr;
    // The end of the run after an input error that stops it; never returns.
    void (*WRAPUP)(int flag) = nullptr;
    // Reads on to the end of the current unit.
    void (*FAREND)() = nullptr;
    // The debugging monitor's unit writer and tree dump.
    void (*TDYOUT)(int first, int last) = nullptr;
    void (*TREDMP)() = nullptr;
    // The expression clean-up the array dimension table stores bounds with.
    void (*EXPCLN)(int* TOK, int* PNT, int& LEN, int NSTART) = nullptr;
    // Flow queries of the array and temporary tables: how a symbol is
    // referenced, whether it is set over a range of entries.
    void (*UTHREF)(int sym, int& used, int& defined, int& argument) = nullptr;
    bool (*UTISUDEX)(int count, const std::int32_t* tok, const std::int32_t* pnt, int first, int last,
                     int mode) = nullptr;
    // The scalariser's rewriting of an I/O or DATA list (ASIO90), in DATA
    // mode when DATAMODE: true when statement E's list was rewritten into
    // NEWLIST, with the bracket opened at REGIONFIRST and a statement left
    // to scalarise at FOLLOWUP.
    bool (*ASIO90)(bool dataMode, int E, int LIST, int& NEWLIST, int& REGIONFIRST, int& FOLLOWUP) = nullptr;
    // The vectoriser's common subexpression tables for their dump: entry e
    // (OP, LEFT, RITE, XIL, TEMP) and operand slot s (TOK, PNT); false past
    // the entries in use or the slots.
    bool (*CSEENTRY)(int e, int (&words)[5]) = nullptr;
    bool (*CSESLOT)(int s, int& tok, int& pnt) = nullptr;
    // The scalariser's shape table for its dump: entry e's rank and extents;
    // false past the entries in use.
    bool (*SHAPEENTRY)(int e, int& rank, int (&extents)[7]) = nullptr;

    // The message writer's listing of the source lines read before a
    // message: the whole unit with its loop margin (LOUTRC) or the lines
    // stored since the last echo (listStoredLines).
    void (*LOUTRC)() = nullptr;
    void (*listStoredLines)(int echoCount) = nullptr;
    // True when the loop's index is dead after the loop (the loop optimiser's
    // LIXAFT): only then is an empty loop dropped.
    bool (*LIXAFT)(int loop) = nullptr;
    // The input reader's choice of direction for a new file sets the
    // writer's spellings.
    void (*RTINSET)() = nullptr;
    // Echoed lines copied to the output through the writer's line copier:
    // free form (TDYFCP), free lines as fixed form (copyFreeAsFixed), and
    // the TAB expansion of a fixed-form line (TABEXP).
    void (*TDYFCP)(int firstComment, int commentCount, int firstLine, int lineCount) = nullptr;
    void (*copyFreeAsFixed)(int firstLine, int lastLine) = nullptr;
    void (*TABEXP)(std::string_view text, int length, std::string& result, int resultWidth,
                   int& resultLength) = nullptr;
    // A generic call resolved to its specific interface (modernise's
    // F90XFACE) while the expression's type is found.
    int (*F90XFACE)(int ENTRY, int NODE, const int* TYPES, const int* DERIVED, const int* RANKS) = nullptr;
    // A case value spelled as the writer spells constants.
    std::string (*constantSpelling)(int c) = nullptr;
    // USE reads the module's symbol file (modernise's SYTABRED).
    void (*SYTABRED)(std::string_view name, int length, bool only, bool rename) = nullptr;
    // The vectoriser's routines that the loop optimiser's scalar steps call:
    // a symbol kind noted to be put back after the loop (ixNoteKind), a
    // carried scalar's statements to the reduction code (REDUCT: false,
    // with the refusal cleared, when the statement keeps its form) and to
    // the MAX/MIN rewriting (IXMXMN).
    void (*ixNoteKind)(int symbol) = nullptr;
    bool (*REDUCT)(int kind, int operand, int statement) = nullptr;
    void (*IXMXMN)(int first, int second, int& result) = nullptr;
    // The monitor's dumps of the tables that live with their passes: the
    // dependence links and the scalar dependence table (loops/deptab).
    void (*DDDUMP)() = nullptr;
    void (*DSDUMP)() = nullptr;
    // The block table's dump (GFDUMP, flow/bbtab).
    void (*GFDUMP)() = nullptr;
    // The use/definition table's dump (GFDMUD) and the query whether a
    // symbol is never defined nor passed as an argument (NOTDEF), which
    // the statement function table's compare reads (flow/udtab).
    void (*GFDMUD)() = nullptr;
    bool (*NOTDEF)(int tokenKind, int sym) = nullptr;
};

extern UpCalls UPCALL;

// UPCALL.WRAPUP for callers that rely on it not returning.
[[noreturn]] void upWrapup(int flag = 0);

}  // namespace zolt
