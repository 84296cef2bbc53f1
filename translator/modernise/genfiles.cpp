#include "modernise/genfiles.h"

#include <filesystem>
#include <string>

#include "core/units.h"
#include "core/msg.h"
#include "core/trace.h"
#include "modernise/modinit.h"
#include "modernise/modsymfile.h"

namespace zolt {

void SYTABDMP(std::string_view name, int length) {
    Trace trace{"SYTABDMP", TraceClass::Major};
    F90MINIT();
    const std::string path(name.substr(0, static_cast<std::size_t>(length < 0 ? 0 : length)));
    std::error_code ec;
    // A directory of that name is never written over.
    if (std::filesystem::is_directory(path, ec) || !writeModuleImage(path, moduleImage())) {
        MESOUT(MSG_W, 41, "SYTABDMP", -2);
        // No later USE may read a partial or stale file.
        if (!std::filesystem::is_directory(path, ec)) std::filesystem::remove(path, ec);
        forgetPathStatus(path);
    }
}

}  // namespace zolt
