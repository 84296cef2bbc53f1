#include "core/filetab.h"

namespace zolt {

InputFiles INF;

InputFiles::InputFiles() {
    for (std::string& s : FILNAM) s.assign(FILE_NAME_LEN, ' ');
}

void resetInputFiles() {
    for (std::FILE*& f : INF.LEVFIL) {
        if (f != nullptr) std::fclose(f);
        f = nullptr;
    }
    static const InputFiles fresh{};
    INF = fresh;
}

}  // namespace zolt
