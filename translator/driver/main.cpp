// zoltx: the translator's entry point.
#include <malloc.h>

#include "driver/mainpg.h"

// The passes allocate and free many short-lived work strings; without a
// trim threshold every free at the top of the heap hands the pages back to
// the system and the next allocation faults them in again.
int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    zolt::MAINPG(argc, argv);
}
