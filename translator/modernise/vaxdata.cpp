#include "modernise/vaxdata.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/cells.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/prswords.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/chtoex.h"
#include "modernise/vaxstruct.h"
#include "parser/datastmt.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

constexpr int MSG_DATA_SHORT = 413;  // more variables than data items
constexpr int MSG_DATA_VALUES = 534; // illegal value list

bool isArray(int s) { return SYM.Kd[s] == KARRAY && SYM.Ptkd[s] >= 1 && SYM.Ptkd[s] <= ADTAB_MAX; }

// The element count of an array, 0 when it is not a known constant.
int elementCount(int s) {
    if (!isArray(s)) return 1;
    const int size = SIZE(SYM.Ptkd[s]);
    return size > 0 && size <= CTAB_MAX && ctIsInt(size) ? ctValue(size) : 0;
}

using Tokens = std::vector<std::pair<int, int>>;

// The value tokens of an initial value (a constant, or an SFTB string).
Tokens valueTokens(int v) {
    if (v > 0) return {{NCONST, v}};
    Tokens out;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(-v, tok, pnt, n);
    for (int k = 1; k <= n; ++k) out.emplace_back(tok[k], pnt[k]);
    return out;
}

bool signToken(int t) { return t == NMINUS || t == NUMNUS || t == NPLUS || t == NUPLUS; }

bool constantToken(const std::pair<int, int>& t) {
    return t.first == NCONST || (t.first == NIDENT && t.second >= 2 && t.second <= SYM_LAST && SYM.Kd[t.second] == KCPARM);
}

// The values of a value list as written: items up to a comma outside
// parentheses, each [r *] [sign] constant, or a parenthesised complex pair.
bool listValues(const Tokens& t, std::vector<Tokens>& out) {
    for (std::size_t at = 0; at < t.size();) {
        std::size_t end = at;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].first == NLPRN) ++depth;
            if (t[end].first == NRPRN) --depth;
            if (t[end].first == NCOMMA && depth == 0) break;
        }
        Tokens item(t.begin() + static_cast<long>(at), t.begin() + static_cast<long>(end));
        at = end + 1;
        int repeat = 1;
        if (item.size() >= 3 && item[1].first == NTIMES) {
            const int r = item[0].second;
            if (item[0].first != NCONST || r < 1 || r > CTAB_MAX || !ctIsInt(r) || ctValue(r) < 1) return false;
            repeat = ctValue(r);
            item.erase(item.begin(), item.begin() + 2);
        }
        const bool pair = item.size() >= 5 && item.front().first == NLPRN && item.back().first == NRPRN;
        const bool single = (item.size() == 1 && constantToken(item[0])) ||
                            (item.size() == 2 && signToken(item[0].first) && constantToken(item[1]));
        if (!pair && !single) return false;
        if (item.size() == 2 && (item[0].first == NUMNUS || item[0].first == NMINUS)) item[0] = {NMINUS, 0};
        else if (item.size() == 2) item.erase(item.begin());
        for (int j = 0; j < repeat; ++j) out.push_back(item);
    }
    return true;
}

// The values of an array's initial value as the declaration parser holds
// it: the items in order, a repeat r*c as the implied DO (c, i = 1, r), a
// sign standing before its constant (also before the implied DO of a
// signed repeated constant, whose constant then follows it); then the
// constructor token. One item a value; false for anything else.
bool constructorValues(const Tokens& t, std::vector<Tokens>& out) {
    out.clear();
    const std::size_t n = t.size();
    const bool listed = std::any_of(t.begin(), t.end(), [](const auto& x) { return x.first == NCOMMA || x.first == NTIMES; });
    if (listed) return listValues(t, out);
    for (std::size_t k = 0; k < n;) {
        if (t[k].first == TK_ARRCONS) return k + 1 == n;
        // X, i, 1, r, control, list: X repeated r times.
        if (k + 5 < n && t[k + 1].first == NIDENT && t[k + 2].first == NCONST && t[k + 3].first == NCONST &&
            t[k + 4].first == TK_IMPDOCTL && t[k + 5].first == TK_IMPDOLIST) {
            const int r = t[k + 3].second;
            if (r < 1 || r > CTAB_MAX || !ctIsInt(r) || ctValue(r) < 0) return false;
            Tokens value;
            std::size_t next = k + 6;
            if (signToken(t[k].first)) {
                if (next >= n || !constantToken(t[next])) return false;
                if (t[k].first == NMINUS || t[k].first == NUMNUS) value.emplace_back(NMINUS, 0);
                value.push_back(t[next++]);
            } else if (constantToken(t[k])) {
                value.push_back(t[k]);
            } else {
                return false;
            }
            for (int j = 0; j < ctValue(r); ++j) out.push_back(value);
            k = next;
            continue;
        }
        Tokens value;
        if (signToken(t[k].first) && k + 1 < n && constantToken(t[k + 1])) {
            if (t[k].first == NMINUS || t[k].first == NUMNUS) value.emplace_back(NMINUS, 0);
            value.push_back(t[k + 1]);
            k += 2;
        } else if (constantToken(t[k])) {
            value.push_back(t[k++]);
        } else {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

// One constant, signed or not, or a named constant.
bool singleValue(const Tokens& t) {
    if (t.size() == 1) return t[0].first == NCONST || t[0].first == NIDENT;
    return t.size() == 2 && (t[0].first == NMINUS || t[0].first == NUMNUS || t[0].first == NPLUS ||
                             t[0].first == NUPLUS) && t[1].first == NCONST;
}

// The reference r(:,...)%f, with the subscript of f when k is positive.
int sectionReference(int r, int f, int k) {
    std::string text = symName(r) + "(";
    const int rank = NDIM(SYM.Ptkd[r]);
    for (int d = 1; d <= rank; ++d) text += d > 1 ? ",:" : ":";
    text += ")%" + symName(f);
    if (k > 0) text += "(" + std::to_string(k) + ")";
    std::vector<Cell> cells;
    for (char c : text) cells.push_back(cellOf(c));
    const bool giveUp = RUN.GIVEUP;
    const int id = CHTOEX(cells.data(), static_cast<int>(cells.size()));
    RUN.GIVEUP = giveUp;
    return id;
}

// DATA object / [count *] values /, inserted before entry.
bool insertData(int object, int count, const Tokens& values, int entry, int file, bool section = false) {
    std::vector<int> tok{0, NDIVID}, pnt{0, 0};
    if (count > 1) {
        tok.insert(tok.end(), {NCONST, NTIMES});
        pnt.insert(pnt.end(), {ECINT(count), 0});
    }
    for (const auto& [t, p] : values) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    tok.push_back(NDIVID);
    pnt.push_back(0);
    const int valId = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    if (object < 1 || valId < 1) return false;
    const int data = vaxInsertBefore(entry, XDATA3, object, valId, 0, file);
    if (data == 0) return false;
    // Fortran 77 output has no sections, and output that keeps loops wants
    // none: the scalariser lists the elements through implied DOs.
    if (section && (f77Output() || !OPT.VECTORDIR)) listDataSections(data);
    return true;
}

}  // namespace

int vaxInitialValue(int m) {
    if (m < 2 || m > SYM_LAST) return 0;
    if (SYM.Intvl[m] != 0) return SYM.Intvl[m];
    const int f = SYM.Strcr[m];
    return f >= 2 && f <= SYM_LAST ? SYM.Intvl[f] : 0;
}

int XVAXSTAT(int m, int entry) {
    Trace trace{"XVAXSTAT"};
    if (m < 2 || m > SYM_LAST) return VAX_DATA_NONE;
    const int r = SYM.Strcu[m], f = SYM.Strcr[m], v = vaxInitialValue(m);
    if (r < 2 || r > SYM_LAST || f < 2 || f > SYM_LAST || v == 0) return VAX_DATA_NONE;
    const Tokens values = valueTokens(v);
    if (values.empty()) return VAX_DATA_NONE;
    if (isArray(f) && singleValue(values)) {
        MESOUT(MSG_W, MSG_DATA_SHORT, " ", f);
        return VAX_DATA_NONE;
    }
    if (!isArray(r)) {
        // An array component's values as a list.
        Tokens list = values;
        if (isArray(f)) {
            std::vector<Tokens> items;
            if (!constructorValues(values, items) || static_cast<int>(items.size()) > elementCount(f)) {
                MESOUT(MSG_W, MSG_DATA_VALUES, " ", m);
                return VAX_DATA_NONE;
            }
            list.clear();
            for (const Tokens& item : items) {
                if (!list.empty()) list.emplace_back(NCOMMA, 0);
                list.insert(list.end(), item.begin(), item.end());
            }
        }
        const int object[2] = {0, NIDENT}, objectPnt[2] = {0, m};
        return insertData(EXPADD(1, object, objectPnt), 1, list, entry, SYM.File[r]) ? VAX_DATA_MADE
                                                                                       : VAX_DATA_NONE;
    }
    const int records = elementCount(r);
    if (records == 0) {
        MESOUT(MSG_W, MSG_DATA_VALUES, " ", r);
        return VAX_DATA_NONE;
    }
    if (!isArray(f)) {
        if (!singleValue(values)) {
            MESOUT(MSG_W, MSG_DATA_VALUES, " ", f);
            return VAX_DATA_NONE;
        }
        return insertData(sectionReference(r, f, 0), records, values, entry, SYM.File[r], true) ? VAX_DATA_MADE
                                                                                          : VAX_DATA_NONE;
    }
    return XVAXSTAU(m, entry);
}

int XVAXSTAU(int m, int entry) {
    Trace trace{"XVAXSTAU"};
    const int r = SYM.Strcu[m], f = SYM.Strcr[m];
    const int records = elementCount(r), elements = elementCount(f);
    if (records == 0 || elements == 0) {
        MESOUT(MSG_W, MSG_DATA_VALUES, " ", records == 0 ? r : m);
        return VAX_DATA_NONE;
    }
    std::vector<Tokens> items;
    if (!constructorValues(valueTokens(vaxInitialValue(m)), items) || items.empty() ||
        static_cast<int>(items.size()) > elements) {
        MESOUT(MSG_W, MSG_DATA_VALUES, " ", m);
        return VAX_DATA_NONE;
    }
    // Element k of the component in every record, one statement an element:
    // a section of both would have two ranks.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!insertData(sectionReference(r, f, static_cast<int>(k) + 1), records, items[k], entry, SYM.File[r], true))
            return VAX_DATA_NONE;
    }
    return VAX_DATA_MADE;
}

}  // namespace zolt
