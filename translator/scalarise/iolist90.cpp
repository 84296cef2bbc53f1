#include "scalarise/iolist90.h"

namespace zolt {

// Lists, control items and formats keep their array syntax for now.
bool ASIO90(int, int, int& NEWLIST, int&, int& FOLLOWUP) {
    NEWLIST = 0;
    FOLLOWUP = 0;
    return false;
}

bool ASIOKW(int, int&, int& LAST) {
    LAST = 0;
    return false;
}

int ASFRMT(int, int) { return 0; }

}  // namespace zolt
