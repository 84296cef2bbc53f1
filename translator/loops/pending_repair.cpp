#include "loops/pending_repair.h"

#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xiledit.h"

namespace zolt {

IndexTable IXTB;

void resetIndexTable() { IXTB = IndexTable{}; }

namespace {

bool vectorOperand(int kind, int pointer) { return kind == NVECC || pointer < 0; }

}  // namespace

void REPLTK(int statement, int kind, int pointer, int newKind, int newPointer) {
    Trace trace{"REPLTK"};
    // A statement that would turn vector, or the left side kept, is not
    // handled here.
    if (statement < 1 || !vectorOperand(kind, pointer) || !vectorOperand(newKind, newPointer)) {
        RUN.GIVEUP = true;
        return;
    }
    int changed = 0;
    UTOPRP(kind, pointer, newKind, newPointer, statement, changed);
}

int CFFDOR(int, const std::int32_t*, const std::int32_t*, int) {
    Trace trace{"CFFDOR"};
    return 0;
}

}  // namespace zolt
