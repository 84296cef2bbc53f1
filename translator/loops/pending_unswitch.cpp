/*
 * Hands an operand replacement to UTOPRP unconditionally; the change count it fills in is dropped
 * here.
 */
#include "loops/pending_unswitch.h"

#include "core/trace.h"
#include "core/xiledit.h"

namespace zolt {

void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer) {
    Trace trace{"REPLTK"};
    int changed = 0;
    UTOPRP(kind, pointer, newKind, newPointer, statement, changed);
}

}  // namespace zolt
