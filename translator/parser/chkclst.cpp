#include "parser/chkclst.h"

#include <string_view>

#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "driver/options.h"
#include "expr/exptab.h"
#include "expr/tokens.h"
#include "expr/typexp.h"
#include "parser/ioctl.h"

namespace zolt {

namespace {

constexpr int MSG_DUPLICATE = 689;
constexpr int MSG_NOT_ALLOWED = 690;
constexpr int MSG_MUST_HAVE = 768;
constexpr int IO_ADVANCE = 57, IO_SIZE = 58, IO_FILE = 10;


// The base type of expression id (90 for none).
int expressionType(int id) {
    if (id < 1) return 90;
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    return n > 0 ? baseType(TYPEXP(n, tok, pnt)) : 90;
}

// The specifier the combination rules refuse first; empty when none.
std::string_view refusedSpecifier(const bool* has, const int* val, int opcode) {
    const bool nml = has[IO_NML];
    const bool internal = has[IO_UNIT] && val[IO_UNIT] > 0 && expressionType(val[IO_UNIT]) == TCHAR;
    const bool listDirected = has[IO_FMT] && val[IO_FMT] == 0;
    if (has[IO_REC]) {
        if (has[IO_END] && !OPT.F90_Z) return "END";
        if (nml) return "NML";
        if (listDirected) return "FMT";
    }
    if (has[IO_ADVANCE]) {
        if (!has[IO_FMT]) return "ADVANCE";
        if (listDirected) return "FMT";
        if (has[IO_REC]) return "REC";
        if (internal) return "UNIT";
    }
    if (has[IO_EOR] && !has[IO_ADVANCE]) return "EOR";
    if (opcode == XWRITE) {
        if (has[IO_END]) return "END";
        if (has[IO_EOR]) return "EOR";
        if (has[IO_SIZE]) return "SIZE";
    }
    if (internal && has[IO_REC]) return "REC";
    if (internal && nml) return "NML";
    if (has[IO_FMT] && nml) return "NML";
    return {};
}

}  // namespace

bool CHKCLST(int list, int opcode) {
    Trace trace{"CHKCLST"};
    std::int32_t code[IOCTL_ITEMS + 2], value[IOCTL_ITEMS + 2];
    int n = 0;
    EXPOUT(list, code, value, n);
    bool has[IOKEY_COUNT + 1] = {};
    int val[IOKEY_COUNT + 1] = {};
    for (int i = 1; i <= n; ++i) {
        const int k = code[i] == IO_POSUNIT ? IO_UNIT : code[i] == IO_POSFMT ? IO_FMT : code[i];
        if (k < 1 || k > IOKEY_COUNT) continue;
        if (has[k]) {
            MESOUT(MSG_S, MSG_DUPLICATE, " ", 0);
            return has[IO_NML] || k == IO_NML;
        }
        has[k] = true;
        val[k] = value[i];
    }
    const bool nml = has[IO_NML];
    const std::string_view refused = refusedSpecifier(has, val, opcode);
    if (!refused.empty()) {
        MESOUT(MSG_S, MSG_NOT_ALLOWED, refused, -2);
        return nml;
    }
    const bool needsUnit = opcode == XREWND || opcode == XENDFL || opcode == XBCKSP || opcode == XREAD ||
                           opcode == XOPEN || opcode == XCLOSE;
    if (needsUnit && !has[IO_UNIT]) {
        MESOUT(MSG_S, MSG_MUST_HAVE, "UNIT", -2);
        return nml;
    }
    if (opcode == XINQRE && has[IO_UNIT] && has[IO_FILE]) MESOUT(MSG_S, MSG_NOT_ALLOWED, "FILE", -2);
    return nml;
}

}  // namespace zolt
