#include "flow/flowquery.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/udtab.h"

namespace zolt {

void UTHREF(int sym, int& used, int& defined, int& argument) {
    Trace trace{"UTHREF"};
    used = defined = argument = 0;
    if (sym < 1 || sym > SYM_MAX) return;
    int e = SYM.Globl[sym];
    for (int steps = 0; e >= 1 && e <= UDTAB_MAX; ++steps) {
        if (steps >= UDTAB_MAX) {
            MESOUT(MSG_F, 41, "UTHREF-UDP", -1);
            return;
        }
        const std::int32_t link = UDT.LINK[e];
        if (link < 0)
            defined = 1;
        else
            used = 1;
        if ((UDT.ARG[e] & 2) != 0) argument = 1;
        e = link & 0xffff;
    }
}

bool UTISUDEX(int, int, int) {
    Trace trace{"UTISUDEX"};
    return true;
}

int WHTODO(WhileLoopWork&, int) {
    Trace trace{"WHTODO"};
    return -1;
}

}  // namespace zolt
