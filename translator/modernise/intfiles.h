// Interface files of translated procedures and the argument information
// of the run: for every procedure the translator records how many dummy
// arguments it has and, per dummy, its use (in, out, in and out, unknown,
// unused, alternate return), kind and type; later units' calls are checked
// against it. With interface files on, each procedure also gets a file
// holding an INTERFACE block for it (a module of its name and "_I" under
// COMMON modules), left unchanged when it exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolt {

inline constexpr int AINF_SIZE = 6000;
inline constexpr int AINFMAX = 5990;

// Codes of a dummy's entry.
inline constexpr int ARG_UNUSED = 0, ARG_IN = 1, ARG_OUT = 2, ARG_INOUT = 3, ARG_UNKNOWN = 9, ARG_ALTRET = 10;

// The argument information of the run: a header entry (code: number of
// dummies), one entry per dummy, a closing entry. Never reused. Every
// value fits in 16 bits: the codes, the number of dummies (less than the
// table's size) and the symbol table's kinds and types, which are kept so.
struct ArgInfoTable {
    std::int16_t code[AINF_SIZE + 1] = {};
    std::int16_t kind[AINF_SIZE + 1] = {};
    std::int16_t type[AINF_SIZE + 1] = {};
    int count = 0;
};

extern ArgInfoTable AINF;

// Load state: no argument information. Only the entries up to the count
// are cleared, the rest being zero since load.
void resetArgInfo();

// A procedure name as interface files and modules spell it: lowered
// unless names keep their case.
std::string interfaceName(std::string name);

// At the end of the run: an interface file without a body for every
// procedure whose callers were written to use a file that its unit never
// wrote (the unit was given up, or left no interface): the calls stay
// legal and unchecked.
void writeInterfaceStubs();

// A unit copied as read writes no interface: a function (or function
// ENTRY) whose callers were already written with its USE line gets, now,
// a file that gives its type only.
void writeCopiedUnitInterfaces();

// The interface file name of a procedure name: lowered unless names keep
// their case, and the suffix of the output form; never cut.
std::string interfaceFileOf(std::string name);
// What interfaceFileOf puts after the interface name.
std::string_view interfaceFileSuffix();

// Records the unit's procedures (and ENTRY points) and writes their
// interface files. status 0, or -3 after an error message; routine: the
// unit's routine-table index.
void IPMAKIFC(int& status, int& routine, int mode);

}  // namespace zolt
