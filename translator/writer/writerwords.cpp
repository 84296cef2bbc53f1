#include "writer/writerwords.h"

namespace zolt {

WriterWords WRITER;

void resetWriterWords() { WRITER = WriterWords{}; }

}  // namespace zolt
