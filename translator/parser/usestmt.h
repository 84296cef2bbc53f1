// USE statements: PRUSE reads the statement with its ONLY or rename list,
// finds the module symbol file and has it read into the unit's tables;
// PRUSEAGN makes a module used before in the unit visible again; USESTMT
// tells a USE statement from an assignment to a name beginning with USE.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

namespace zolt {

inline constexpr int USETAB_MAX = 200;     // modules of the USE-TABLE
inline constexpr int USEITEM_MAX = 499;    // items of one ONLY or rename list
inline constexpr int USENAME_MAX = 32;     // characters of a list name
inline constexpr int USE_BUFFER = 500;     // characters of a module or file name

struct UseTable {
    std::int32_t name[USETAB_MAX + 1] = {};    // name-pool index of the lowered module name
    std::int32_t length[USETAB_MAX + 1] = {};
    std::int32_t first[USETAB_MAX + 1] = {};   // first symbol the module file added
    std::int32_t last[USETAB_MAX + 1] = {};    // last symbol it added
    int count = 0;
    bool unread = false;  // a USE of the unit named a module no file gave
    std::vector<std::pair<int, int>> lines;  // first and last source line of each USE statement
};

extern UseTable USETAB;

// The items of the statement being read.
struct UseItems {
    int count = 0;
    std::string useName[USEITEM_MAX + 1];    // the entity's name in the module
    std::string localName[USEITEM_MAX + 1];  // blank without "=>"
    std::int32_t symbol[USEITEM_MAX + 1] = {};
};

extern UseItems USEITM;

// Load state: no modules used, no USE items.
void resetUseTable();

// Parses the USE statement in the statement buffer.
void PRUSE();

// 4 when the USE-TABLE holds the lowered module name (its symbols made
// visible again), else 0.
int PRUSEAGN(std::string_view name, int length);

// False for an assignment such as USEX = 1.
bool USESTMT();

// A Fortran name: a letter, then letters, digits and "_".
bool fortranName(std::string_view name);

}  // namespace zolt
