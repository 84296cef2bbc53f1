#include "modernise/genfiles.h"

#include <string>

#include "core/trace.h"
#include "modernise/modinit.h"
#include "modernise/modsymfile.h"

namespace zolt {

void SYTABDMP(std::string_view name, int length) {
    Trace trace{"SYTABDMP", TraceClass::Major};
    F90MINIT();
    const std::string path(name.substr(0, static_cast<std::size_t>(length < 0 ? 0 : length)));
    // The file is replaced whole or not at all; one that cannot be is
    // named with the cause.
    writeModuleImage(path, moduleImage());
}

}  // namespace zolt
