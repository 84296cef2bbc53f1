// Keyword finder: whether the current statement begins with the keyword of
// an executable statement, read from the statement buffer's keyword text.
#pragma once

#include <string_view>

namespace zolt {

struct ExecKeyword {
    std::string_view word;
    int result;
};

// Tested in this order: ENDFILE before END, TYPE last.
inline constexpr int EXECKEY_COUNT = 33;
extern const ExecKeyword EXECKEY[EXECKEY_COUNT];

// The result of the first keyword that begins the keyword text; 0 when none.
int FNDKEY();

}  // namespace zolt
