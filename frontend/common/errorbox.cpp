#include "common/errorbox.h"

#include <cstring>

namespace zoltwin {

std::string SystemErrorText(int err) {
    char buf[256] = {};
    // GNU strerror_r answers a pointer that may or may not be buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    return text ? std::string(text) : std::string("Unknown error");
}

}  // namespace zoltwin
