#include "parser/records.h"

#include "core/trace.h"

namespace zolt {

void ERECRD(int& length, int& status) {
    Trace trace{"ERECRD"};
    length = 0;
    status = -1;
}

}  // namespace zolt

namespace zolt {

MemberList MEMB;

void resetMemberList() { MEMB = MemberList{}; }

bool addMember(int kind, int symbol) {
    if (MEMB.count >= MEMBER_MAX) return false;
    ++MEMB.count;
    MEMB.KIND[MEMB.count] = kind;
    MEMB.SYMB[MEMB.count] = symbol;
    return true;
}

}  // namespace zolt
