/*
 * Holds the program's one set of command-line words, restores its starting values and looks up
 * input names by position.
 */
#include "core/cmdwords.h"

namespace zolt {

CommandLine CMD;

void resetCommandLine() {
    static const CommandLine fresh{};
    CMD = fresh;
}

std::string inputName(int k) {
    if (k < 1 || k >= static_cast<int>(CMD.INPUTS.size())) return {};
    return CMD.INPUTS[static_cast<std::size_t>(k)];
}

}  // namespace zolt
