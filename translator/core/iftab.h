// The interface table: operators given an interface, user-defined
// operators, generic names and interfaces without a generic specifier,
// each with the SFTB list of its specific procedures.
// INTERFACE blocks (parser/interface.h), PUBLIC and PRIVATE statements and
// the module-file reader fill it.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int IFTAB_MAX = 1000;

// Entry kinds (Type).
inline constexpr int IF_OPERATOR = 1;  // an intrinsic operator given an interface
inline constexpr int IF_USEROP = 2;    // a user-defined operator
inline constexpr int IF_GENERIC = 3;   // a generic name
inline constexpr int IF_PLAIN = 4;     // an interface without a generic specifier

struct InterfaceTable {
    std::int32_t Type[IFTAB_MAX + 1] = {};
    std::int32_t Ptr[IFTAB_MAX + 1] = {};      // operator token, or symbol of the name
    std::int32_t Lst[IFTAB_MAX + 1] = {};      // SFTB list of the specific procedures
    std::int32_t Private[IFTAB_MAX + 1] = {};  // owning unit of a private entry; <= 0 public
    int count = 0;
};

extern InterfaceTable IFTAB;

// Load state: no interfaces.
void resetInterfaceTable();

// The first entry of that Type and Ptr that is public or owned by the
// current unit; 0 when there is none.
int F90XTFND(int type, int ptr);

}  // namespace zolt
