#include "parser/usestmt.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/cmdwords.h"
#include "core/colclear.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/readwords.h"
#include "core/xil.h"
#include "core/stmtbuf.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "core/upcalls.h"
#include "parser/declmarks.h"
#include "core/iftab.h"
#include "parser/interface.h"
#include "core/scope.h"
#include "parser/stmtchars.h"

namespace zolt {

UseTable USETAB;
constinit UseItems USEITM;

void resetUseTable() {
    // Entries are only ever added at the count, so the count is the mark.
    clearFront(USETAB.name, USETAB.count);
    clearFront(USETAB.length, USETAB.count);
    clearFront(USETAB.first, USETAB.count);
    clearFront(USETAB.last, USETAB.count);
    USETAB.count = 0;
    USETAB.unread = false;
    USETAB.lines.clear();
    USEITM.count = 0;
}

namespace {

// The statement kept as written, its lines noted for a regenerated
// declaration part.
void echoUse() {
    USETAB.lines.emplace_back(XIL.CURLIN, XIL.CURLIN + std::max(1, SRC.STMLNS) - 1);
    ADDDCL();
}

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The statement's characters from position k to its end.
std::string restFrom(int k) {
    std::string s;
    for (; stmtChar(k) != '\0'; ++k) s.push_back(stmtChar(k));
    return s;
}

std::string trimmed(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool tooLong(const std::string& name) {
    if (static_cast<int>(name.size()) > USENAME_MAX) {
        MESOUT(MSG_F, 41, "PRUSE", -1);
        return true;
    }
    return false;
}

bool beyondLimit(const std::string& name) {
    if (name.size() > 31 && !OPT.VENDOREXT) {
        MESOUT(MSG_S, 5, name, -2);
        return true;
    }
    return false;
}

// An operator of an ONLY item: one or two characters of the table, or
// .name.
bool onlyOperator(const std::string& op) {
    static constexpr std::string_view OPS[] = {"*", "+", "-", "/", "<", ">", "**", "//", "==", "/=", "<=", ">="};
    for (std::string_view o : OPS)
        if (o == op) return true;
    return op.size() >= 3 && op.front() == '.' && op.back() == '.';
}

// Splits the list at zero-level commas.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    std::string cur;
    int depth = 0;
    for (char c : list) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            items.push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back(c);
    }
    items.push_back(cur);
    return items;
}

// Reads the list into the item list; false when the statement ends.
bool readList(const std::string& list, bool only, const std::string& module) {
    for (const std::string& item : listItems(list)) {
        if (++USEITM.count > USEITEM_MAX) {
            USEITM.count = USEITEM_MAX;
            MESOUT(MSG_W, 195, " ", 0);
            return true;
        }
        const int k = USEITM.count;
        USEITM.symbol[k] = 0;
        USEITM.localName[k].clear();
        const auto arrow = item.find("=>");
        if (arrow == std::string::npos || arrow + 2 >= item.size()) {
            if (!only || arrow != std::string::npos) {
                MESOUT(MSG_S, 197, "Improper rename-list", -1);
                return false;
            }
            std::string name = item;
            if (name.starts_with("OPERATOR(") && name.ends_with(")")) {
                name = std::string(name.begin() + 9, name.end() - 1);
                if (!onlyOperator(name)) MESOUT(MSG_S, 8, name, name.size() <= 2 ? -1 : -2);
            } else if (name == "ASSIGNMENT(=)") {
                name.assign(1, '=');
            }
            if (tooLong(name)) return false;
            if (name == module) MESOUT(MSG_S, 706, name, -2);
            USEITM.useName[k] = name;
            continue;
        }
        const std::string local = item.substr(0, arrow), use = item.substr(arrow + 2);
        if (tooLong(use) || tooLong(local) || beyondLimit(use) || beyondLimit(local)) return false;
        if (use == module) MESOUT(MSG_S, 707, use, -2);
        USEITM.useName[k] = use;
        USEITM.localName[k] = local;
    }
    return true;
}

// The module symbol file: in the current directory, then in each include
// directory in turn; empty when it is nowhere.
std::string findModuleFile(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    const int dirs = std::min(CMD.INCCNT, INCDIR_MAX);
    for (int d = 1; d <= dirs && CMD.INCLEN[d] > 0; ++d) {
        const std::string path = CMD.INCDIR[d].substr(0, CMD.INCLEN[d]) + "/" + file;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// Step 8: the items against what the module file gave.
void checkItems(int firstEntry) {
    for (int k = 1; k <= USEITM.count; ++k) {
        const std::string& use = USEITM.useName[k];
        if (trimmed(use).empty()) continue;
        const int op = operatorCode(use);
        if (op > 0) {
            bool settled = false;
            for (int e = firstEntry + 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e) {
                if (IFTAB.Type[e] != IF_OPERATOR || IFTAB.Ptr[e] != op) continue;
                if (IFTAB.Private[e] > 0) MESOUT(MSG_S, 718, " ", 0);
                settled = true;
                break;
            }
            if (settled) continue;
        }
        const int s = USEITM.symbol[k];
        if (s == 0) {
            MESOUT(MSG_W, 199, use, -2);
            continue;
        }
        if (!validSym(s) || symBit(1, s, BS1NOTHR) || SYM.Ty[s] != TDERIV) continue;
        for (int t = s + 1; t <= SYM.SYMCNT && t <= SYM_LAST; ++t)
            if (SYM.Strcu[t] == s) clearSymBit(1, t, BS1NOTHR);
    }
}

}  // namespace

bool fortranName(std::string_view name) {
    if (name.empty() || !isLetterChar(name.front())) return false;
    for (char c : name)
        if (!isLetterChar(c) && !isDigitChar(c) && c != '_') return false;
    return true;
}

bool USESTMT() { return !(STMT.zeroEquals && !STMT.zeroComma); }

void PRUSE() {
    Trace trace{"PRUSE"};
    USEITM.count = 0;
    if (stmtChar(4) == ',' || stmtChar(4) == '\0') {
        MESOUT(MSG_S, 197, "NO MODULE NAME", -1);
        return;
    }
    const std::string rest = restFrom(4);
    const auto comma = rest.find(',');
    const std::string module = rest.substr(0, comma);
    // The name steers which file is opened: only a Fortran name is taken.
    if (!fortranName(module)) {
        MESOUT(MSG_S, 197, "Improper module name", -1);
        return;
    }
    const std::string file = lowered(module) + ".zo";
    if (module.size() > 31 && !OPT.VENDOREXT) {
        MESOUT(MSG_S, 5, lowered(module), -2);
        return;
    }
    bool only = false, rename = false;
    if (comma != std::string::npos) {
        std::string list = rest.substr(comma + 1);
        if (list.starts_with("ONLY:")) {
            only = true;
            list = list.substr(5);
        } else {
            rename = true;
        }
        if ((rename || !list.empty()) && !readList(list, only, module)) return;
    }

    const std::string path = findModuleFile(file);
    if (path.empty()) {
        MESOUT(MSG_W, 200, file, -2);
        USETAB.unread = true;
        echoUse();  // kept as written: the output still names the module
        return;
    }
    const bool plain = !only && !rename;
    if (plain && !GDS.GENREAD && USETAB.count > 0 &&
        PRUSEAGN(lowered(module), static_cast<int>(module.size())) == 4 && !PSCOPE.INTFBODY)
        return;

    const int firstEntry = IFTAB.count, firstSymbol = SYM.SYMCNT;
    RUN.GIVEUP = false;
    UPCALL.SYTABRED(path, static_cast<int>(path.size()), only, rename);
    if (RUN.GIVEUP) {
        USETAB.unread = true;
        echoUse();
        return;
    }
    if (plain) {
        if (USETAB.count >= USETAB_MAX) {
            MESOUT(MSG_F, 11, "USE-TABLE", -1);
            return;
        }
        const std::string name = lowered(module);
        const int e = ++USETAB.count;
        USETAB.name[e] = SYMADD(name, static_cast<int>(name.size()));
        USETAB.length[e] = static_cast<int>(name.size());
        USETAB.first[e] = firstSymbol + 1;
        USETAB.last[e] = SYM.SYMCNT;
    }
    checkItems(firstEntry);
    echoUse();
}

int PRUSEAGN(std::string_view name, int length) {
    Trace trace{"PRUSEAGN"};
    int e = 0;
    for (int k = 1; k <= USETAB.count && e == 0; ++k)
        if (USETAB.length[k] == length && POOLEQ(USETAB.name[k], length, name, length)) e = k;
    if (e == 0) return 0;
    for (int s = USETAB.first[e]; s <= USETAB.last[e] && s <= SYM_LAST; ++s) {
        if (symBit(1, s, BS1NOTHR)) continue;
        // The chain of newer symbols must end at a bucket.
        int t = s, steps = 0;
        while (SYM.Newer[t] > 0 && ++steps <= SYM_LAST) t = SYM.Newer[t];
        if (SYM.Newer[t] >= 0) return 0;
        const int bucket = -SYM.Newer[t];
        const int table = symBit(2, s, BS2DERID) || symBit(3, s, BS3VAXST) ? HEAD_STRUCT
                          : GDS.GENREAD                                        ? HEAD_SCRATCH
                                                                               : HEAD_MAIN;
        // Unhook s from its chain.
        const int newer = SYM.Newer[s], older = SYM.Actv[s];
        if (newer > 0)
            SYM.Actv[newer] = older;
        else
            for (int h = 1; h <= NHEAD; ++h)
                if (SYM.HEAD[h][bucket] == s) SYM.HEAD[h][bucket] = static_cast<HeadWord>(older);
        if (older > 0) SYM.Newer[older] = static_cast<std::int16_t>(newer);
        // Hook it in front of the bucket.
        const int head = headTable(table)[bucket];
        SYM.Actv[s] = head;
        if (head > 0) SYM.Newer[head] = static_cast<std::int16_t>(s);
        SYM.Newer[s] = static_cast<std::int16_t>(-bucket);
        noteBucket(bucket);
        if (table == HEAD_SCRATCH && head == -1) noteScratchBucket(bucket);
        SYM.HEAD[table][bucket] = static_cast<HeadWord>(s);
        const int block = SYM.Block[s];
        if (block != 0 && (!PSCOPE.CONTAINSPART || !validSym(PSCOPE.CURPROC) || block != SYM.Block[PSCOPE.CURPROC]))
        {
            const int joined = ADDBLOCK(block, SYM.CURBLK);
            if (joined != 0) SYM.Block[s] = static_cast<std::int16_t>(joined);
        }
    }
    return 4;
}

}  // namespace zolt
