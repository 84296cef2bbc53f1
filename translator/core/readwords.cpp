/*
 * Holds the reader's shared words; a reset copies a constant fresh record over them.
 */
#include "core/readwords.h"

namespace zolt {

SourceReader SRC;

void resetSourceReader() {
    static const SourceReader fresh{};
    SRC = fresh;
}


}  // namespace zolt
