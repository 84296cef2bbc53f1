/*
 * Reads the RECORD /name/ specifier from the statement text and keeps the member list of the
 * definitions being read. ERECRD resolves the name through structureNamed and leaves the
 * structure's symbol in DTW.STRTYP. The member list works apart from it: addMember fills it from
 * index 1 and resetMemberList empties it.
 */
#include "parser/records.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/colclear.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/tokens.h"
#include "parser/dertype.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The newest structure of the name, 0 when none.
int structureNamed(const std::string& name) {
    // HEADONLY is shared lookup state, so the caller's value is put back before the chain is
    // walked.
    const bool headOnly = SYM.HEADONLY;
    SYM.HEADONLY = true;
    int s = LKUPNM(name, static_cast<int>(name.size()), LK_STRUCTURE, LK_FIND, SYM.CURBLK);
    SYM.HEADONLY = headOnly;
    // The step count ends the walk even if the Actv links form a loop.
    for (int steps = 0; s >= 1 && s <= SYM_LAST && steps <= SYM_LAST; ++steps, s = SYM.Actv[s])
        if (SYM.Kd[s] == KSTRUC && SYM.Ty[s] == TDERIV && symName(s) == name) return s;
    return 0;
}

}  // namespace

void ERECRD(int& length, int& status) {
    Trace trace{"ERECRD"};
    length = 0;
    status = -1;
    constexpr int SLASH = 7;  // RECORD/name/
    int k = SLASH + 1;
    std::string name;
    while (nameChar(stmtChar(k))) name.push_back(stmtChar(k++));
    if (stmtChar(SLASH) != '/' || stmtChar(k) != '/') {
        MESOUT(MSG_S, 290, " ", 0);
        return;
    }
    const int s = name.empty() || name[0] < 'A' || name[0] > 'Z' ? 0 : structureNamed(name);
    if (s == 0) {
        MESOUT(MSG_S, 293, " ", 0);
        return;
    }
    DTW.STRTYP = s;
    length = k;
    status = 0;
}

}  // namespace zolt

namespace zolt {

MemberList MEMB;

void resetMemberList() {
    // Clearing up to high instead of count also wipes entries left above a count that was lowered
    // since.
    clearFront(MEMB.KIND, MEMB.high);
    clearFront(MEMB.SYMB, MEMB.high);
    MEMB.count = MEMB.high = 0;
}

bool addMember(int kind, int symbol) {
    if (MEMB.count >= MEMBER_MAX) return false;
    ++MEMB.count;
    MEMB.high = std::max(MEMB.high, MEMB.count);
    MEMB.KIND[MEMB.count] = kind;
    MEMB.SYMB[MEMB.count] = symbol;
    return true;
}

}  // namespace zolt
