#include "writer/writerwords.h"

#include "writer/calledlist.h"
#include "writer/names.h"
#include "writer/vecblock.h"

namespace zolt {

WriterWords WRITER;

void resetWriterWords() {
    WRITER = WriterWords{};
    resetTypeNames();
    resetVecBlockState();
    resetCalledRoutines();
}

}  // namespace zolt
