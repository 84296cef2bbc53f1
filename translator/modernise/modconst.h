// Named constants of generated modules: the constants that the bounds of a
// module's variables need, in an order where each follows those its value
// names; the USE lines that bring such constants in from the modules of
// the include files declaring them; and the work areas the module writers
// and the check of existing modules share (the USE name lists and the ONLY
// work string).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zolt {

inline constexpr int CPLIST_MAX = 2500;   // constants of one list
inline constexpr int UNL_MAX = 500;   // USE name list entries
inline constexpr int ONLYWS_MAX = 2500;   // tokens of the ONLY work string

struct ModuleConstants {
    int LIST[CPLIST_MAX + 1] = {};  // the constant list, positions 1..count (count kept by the caller)
    // USE name lists: module-side and unit-side (blank unless a rename)
    // names of entries 1..UNLCNT.
    std::string UNLMOD[UNL_MAX + 1];
    std::string UNLUSE[UNL_MAX + 1];
    int UNLCNT = 0;
    // The ONLY work string, tokens 1..ONLYCNT.
    std::int32_t ONLYTOK[ONLYWS_MAX + 1] = {};
    std::int32_t ONLYPNT[ONLYWS_MAX + 1] = {};
    int ONLYCNT = 0;
};

extern ModuleConstants MCP;

// Load state: no constants listed, no USE names.
void resetModuleConstants();

// The module stem of an include-file name: the name after its last "/";
// before its first "." when "inc", "INC", "h" or "H" end the name after
// it; every character but letters, digits and "_" made "_".
std::string includeStem(std::string_view name);

// Adds a USE name list entry; false (message 11) when the lists are full.
bool addUseName(const std::string& moduleSide, const std::string& unitSide);

// Appends a token to the ONLY work string; false (message 11) when full.
bool addOnlyToken(int tok, int pnt);
// Appends symbol s as an item (with a comma before it unless first), once.
bool addOnlyItem(int s);

// Collects (count <= 0 on entry) the named constants that the bounds of
// vars[0..nvars-1] need, each after those its value names; declared is set
// when one of them is declared already (while it is set, undeclared ones
// enter the USE name lists). declare 1: sorted and declared (second 0:
// Fortran 90, 1: Fortran 77 form); declare 0: second 1 marks them declared.
void F90CPARM(int& count, bool& declared, const int* vars, int nvars, int declare, int second);

// USE lines for the collected constants that come from other include
// files than f, then the declarations of those that belong to the module
// of file f written for symbol b; request is set when the unit's USE line
// must carry an ONLY list.
void F90USPAR(int count, int f, int b, bool& request);

}  // namespace zolt
