#include "core/writerwords.h"

namespace zolt {

WriterWords WRITER;

}  // namespace zolt
