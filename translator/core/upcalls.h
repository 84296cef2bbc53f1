// Calls from a lower floor of the translator to a higher one. The callers
// below name only this table; the driver fills it at start-up
// (installHooks), before any input is read.
#pragma once

#include <cstdint>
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
};

extern UpCalls UPCALL;

// UPCALL.WRAPUP for callers that rely on it not returning.
[[noreturn]] void upWrapup(int flag = 0);

}  // namespace zolt
