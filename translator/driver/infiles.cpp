/*
 * Defines the shared input-file table and resets it from a blank instance built once.
 */
#include "driver/infiles.h"

namespace zolt {

InputFiles INF;

void resetInputFiles() {
    static const InputFiles fresh{};
    INF = fresh;
}

}  // namespace zolt
