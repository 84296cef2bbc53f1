/*
 * Works out which MAP each variant of a structure lays out for the UNIONs it reaches. XVAXINIT
 * drives the rest: it opens a column of VXM per referenced map id, has XVAXTREE build the nesting
 * tree, folds neighbouring columns with XVAXCHEK and XVAXSQEZ, then has XVAXFILL complete each
 * column left. XVAXFILL works in VXU, where XVAXTRUP records the MAPs on the way up and XVAXTRDW
 * those on the way down. The tree must stand in TREE before checking or filling, and VXM, VXU and
 * TREE are shared, so a new run overwrites the last result.
 */
#include "modernise/vaxunion.h"

#include <algorithm>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "parser/dclpsr.h"

namespace zolt {

VariantMatrix VXM;
UnionTables VXU;

void resetVariantMatrix() {
    VXM = VariantMatrix{};
    VXU = UnionTables{};
}

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;

// Node ids run from 1 to NODCNT; 0 means no node, and the kind tests below are false for it.
bool isNode(int n) { return n >= 1 && n <= TREE.NODCNT; }
int variety(int n) { return isNode(n) ? TREE.VARIETY[n] : 0; }
bool isLink(int n) { return variety(n) == VAX_LINK; }
bool isUnion(int n) { return variety(n) == SM_UNION; }
bool isMap(int n) { return variety(n) == SM_MAP; }
bool isStructure(int n) { return variety(n) == SM_STRUCT; }

// Lets failed() in XVAXINIT tell a full table from an incomplete variant, so that the
// internal-error message does not follow message 11.
bool reportedFull = false;  // a table filled up during the current XVAXINIT

// Callers returning an int drop the false through the comma operator: "return full(...), -1" gives
// the message, then returns -1.
bool full(const char* who) {
    MESOUT(MSG_F, MSG_TOO_LARGE, who, -2);
    reportedFull = true;
    return false;
}

// The ids of column c (rows until the first 0, at most the row count).
int columnLength(int c) {
    int n = 0;
    while (n < std::min(VXM.rows, VAX_ROWS) && VXM.ID[c][n + 1] != 0) ++n;
    return n;
}

// Unlike columnLength it ignores VXM.rows, so appending starts after the last id whatever the
// current row count is.
int fullLength(int c) {
    int n = 0;
    while (n < VAX_ROWS && VXM.ID[c][n + 1] != 0) ++n;
    return n;
}

bool holds(int c, int id) {
    for (int r = 1; r <= VAX_ROWS && VXM.ID[c][r] != 0; ++r)
        if (VXM.ID[c][r] == id) return true;
    return false;
}

// The i-th child of a node through its chain of link nodes (i from 1); the
// children are visited by next().
struct Children {
    int rest;
    explicit Children(int node) : rest(isNode(node) ? TREE.RIGHT[node] : 0) {}
    int next() {
        if (!isNode(rest)) return 0;
        // Children A, B, C hang as link(A, link(B, C)): each link yields LEFT and leaves RIGHT,
        // the plain node C ends the chain, and the next call gives 0.
        if (isLink(rest)) {
            const int c = TREE.LEFT[rest];
            rest = TREE.RIGHT[rest];
            return c;
        }
        const int c = rest;
        rest = 0;
        return c;
    }
};

// The MAP of number m among the children of a UNION node, or 0.
int mapChild(int unionNode, int m) {
    Children ch(unionNode);
    for (int c = ch.next(), guard = 0; c != 0 && guard <= TREE_MAX; c = ch.next(), ++guard)
        if (isMap(c) && TREE.LEFT[c] == m) return c;
    return 0;
}

int firstMapChild(int unionNode) {
    Children ch(unionNode);
    for (int c = ch.next(), guard = 0; c != 0 && guard <= TREE_MAX; c = ch.next(), ++guard)
        if (isMap(c)) return c;
    return 0;
}

// Union numbers index SELMAP, MAPNODE and unionNode, so a number is tested here before it is used
// as an index.
bool validUnion(int u) { return u >= 1 && u <= VAX_UNIONS; }

}  // namespace

// In a STRUCTURE, MAP or UNION node LEFT keeps the number from the sequence, RIGHT the only child
// or the first link, and PARENT the node or link directly above. A stack of open nodes gives the
// parent of each new one.
int XVAXTREE(int sequence) {
    Trace trace{"XVAXTREE"};
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    if (sequence >= 1) SFTGET(sequence, tok, pnt, n);
    if (n < 1) return -1;
    // Restarts the whole node store; whatever nodes it held before are given up.
    TREE.NODCNT = 0;
    TREE.ROOT = 0;
    int stack[VAX_OPEN_NODES + 1] = {};
    int top = 0;
    const auto newNode = appendTreeNode;
    for (int k = 1; k <= n; ++k) {
        const int code = tok[k];
        // An end token closes the innermost open node; its kind is not compared with that node's.
        if (code == SM_ENDSTRUCT || code == SM_ENDMAP || code == SM_ENDUNION) {
            if (top > 0) --top;
            continue;
        }
        if (code != SM_STRUCT && code != SM_MAP && code != SM_UNION) continue;
        const int node = newNode(code, pnt[k], 0, 0);
        if (node == 0) return full("XVAXTREE"), -1;
        if (TREE.ROOT == 0) {
            TREE.ROOT = node;
        } else {
            const int parent = top > 0 ? stack[top] : TREE.ROOT;
            if (TREE.RIGHT[parent] == 0) {
                TREE.RIGHT[parent] = node;
                TREE.PARENT[node] = parent;
            } else {
                // The last child gives its place to a link holding it and the new one.
                int owner = parent, last = TREE.RIGHT[parent];
                // With link(A, B) under the parent and C arriving, the walk stops at owner =
                // link(A, B) and last = B; link(B, C) then takes B's place in the owner's RIGHT.
                for (int guard = 0; isLink(last) && guard <= TREE_MAX; ++guard) {
                    owner = last;
                    last = TREE.RIGHT[last];
                }
                const int link = newNode(VAX_LINK, last, node, owner);
                if (link == 0) return full("XVAXTREE"), -1;
                TREE.RIGHT[owner] = link;
                // Both children now point up to the link, not to the enclosing node. XVAXTRUP
                // needs this to find a neighbour, and climbs by PARENT pass through links.
                TREE.PARENT[last] = link;
                TREE.PARENT[node] = link;
            }
        }
        if (top >= VAX_OPEN_NODES) return full("XVAXTREE"), -1;
        stack[++top] = node;
    }
    return TREE.ROOT != 0 ? 0 : -1;
}

// Two tests decide: no UNION may have two different MAPs, and where one id's UNION is nested in
// the other's, it must lie in the MAP that the other id names.
int XVAXCHEK(int a, int b) {
    Trace trace{"XVAXCHEK"};
    const int na = columnLength(a), nb = columnLength(b);
    int high = 0;
    for (int i = 1; i <= na; ++i) high = std::max(high, vaxUnionOf(VXM.ID[a][i]));
    for (int j = 1; j <= nb; ++j) high = std::max(high, vaxUnionOf(VXM.ID[b][j]));
    for (int i = 1; i <= na; ++i)
        for (int j = 1; j <= nb; ++j) {
            const int x = VXM.ID[a][i], y = VXM.ID[b][j];
            // 1001 and 1002 clash, being two MAPs of union 1; 1001 in both columns does not.
            if (vaxUnionOf(x) == vaxUnionOf(y) && x != y) return 0;
        }
    const int root = TREE.ROOT;
    // A link under the root means several children directly in the structure; the answer is then 0
    // and the columns stay apart.
    if (!isStructure(root) || !isUnion(TREE.RIGHT[root])) return 0;
    // The UNION nodes up to the highest union number of either column.
    static int unionNode[VAX_UNIONS + 1];
    std::fill(std::begin(unionNode), std::end(unionNode), 0);
    int stack[VAX_WALK_LEVELS + 1] = {};
    int top = 0;
    stack[++top] = TREE.RIGHT[root];
    while (top > 0) {
        const int n = stack[top--];
        int pushed[2] = {0, 0};
        if (isLink(n)) {
            pushed[0] = TREE.RIGHT[n];
            pushed[1] = TREE.LEFT[n];
        } else if (isUnion(n)) {
            const int u = TREE.LEFT[n];
            // A UNION numbered above high is skipped with everything nested in it. A UNION missed
            // that way has no unionNode entry, which gives 0 below if it is needed as the inner
            // one.
            if (!validUnion(u) || u > high) continue;
            unionNode[u] = n;
            pushed[0] = TREE.RIGHT[n];
        } else if (isMap(n)) {
            pushed[0] = TREE.RIGHT[n];
        }
        for (int p : pushed) {
            if (!isNode(p)) continue;
            if (top >= VAX_WALK_LEVELS) return 0;
            stack[++top] = p;
        }
    }
    for (int i = 1; i <= na; ++i)
        for (int j = 1; j <= nb; ++j) {
            const int x = VXM.ID[a][i], y = VXM.ID[b][j];
            if (x == y) continue;
            // The higher union number is taken as the inner one. For 1002 and 2001 the climb
            // starts at union 2; on reaching union 1 the MAP last passed must be number 2, else
            // the columns clash. If union 1 is not met before the root, the pair agrees.
            const int inner = vaxUnionOf(x) > vaxUnionOf(y) ? x : y;
            const int outer = inner == x ? y : x;
            const int iu = vaxUnionOf(inner), ou = vaxUnionOf(outer);
            if (!validUnion(iu) || unionNode[iu] == 0) return 0;
            int lastMap = 0;
            for (int n = unionNode[iu], guard = 0; isNode(n) && guard <= TREE_MAX; n = TREE.PARENT[n], ++guard) {
                if (isMap(n)) lastMap = n;
                if (isUnion(n) && TREE.LEFT[n] == ou) {
                    if (lastMap == 0 || TREE.LEFT[lastMap] != vaxMapOf(outer)) return 0;
                    break;
                }
                if (n == root) break;
            }
        }
    return -1;
}

// Ids already in column b keep their rows. Stopping at VAX_ROWS keeps the row after it 0 as the
// end mark, and raising VXM.rows makes the added ids visible to columnLength.
void XVAXSQEZ(int a, int b) {
    Trace trace{"XVAXSQEZ"};
    int nb = fullLength(b);
    for (int r = 1; r <= VAX_ROWS && VXM.ID[a][r] != 0; ++r) {
        const int id = VXM.ID[a][r];
        if (holds(b, id)) continue;
        if (nb >= VAX_ROWS) break;
        VXM.ID[b][++nb] = id;
    }
    VXM.rows = std::max(VXM.rows, nb);
}

// Searches depth first through all MAPs, selected or not, because the choices around union u may
// still be open. The first UNION numbered u settles the result, even when it has no map m.
int XVAXLOC(int start, int u, int m) {
    Trace trace{"XVAXLOC"};
    int stack[VAX_WALK_LEVELS + 1] = {};
    int top = 0;
    if (!isNode(start)) return 0;
    stack[++top] = start;
    while (top > 0) {
        const int n = stack[top--];
        int pushed[2] = {0, 0};
        if (isLink(n)) {
            pushed[0] = TREE.RIGHT[n];
            // Pushed last and so popped first, which visits children in the order of the sequence.
            pushed[1] = TREE.LEFT[n];
        } else if (isUnion(n)) {
            if (TREE.LEFT[n] == u) return mapChild(n, m);
            pushed[0] = TREE.RIGHT[n];
        } else if (isMap(n)) {
            pushed[0] = TREE.RIGHT[n];
        }
        for (int p : pushed) {
            if (!isNode(p)) continue;
            if (top >= VAX_WALK_LEVELS) return 0;
            stack[++top] = p;
        }
    }
    return 0;
}

void XVAXTRDW(int start) {
    Trace trace{"XVAXTRDW"};
    // One static stack is enough because the walk does not call itself; XVAXTRUP starts each
    // descent after the one before has ended.
    static int stack[TREE_MAX + 1];
    int top = 0;
    if (!isNode(start)) return;
    if (isUnion(start) || isLink(start)) stack[++top] = start;
    else if (isMap(start) && isNode(TREE.RIGHT[start])) stack[++top] = TREE.RIGHT[start];
    while (top > 0) {
        const int n = stack[top--];
        int pushed[2] = {0, 0};
        if (isLink(n)) {
            pushed[0] = TREE.RIGHT[n];
            pushed[1] = TREE.LEFT[n];
        } else if (isUnion(n)) {
            const int u = TREE.LEFT[n];
            if (!validUnion(u)) continue;
            // An earlier choice stands, and only a UNION without one takes its first MAP. If the
            // chosen MAP is not among the children, the UNION and its contents are passed over.
            int map = VXU.SELMAP[u] != 0 ? mapChild(n, VXU.SELMAP[u]) : 0;
            if (map == 0 && VXU.SELMAP[u] == 0) {
                map = firstMapChild(n);
                if (map == 0) continue;
                VXU.SELMAP[u] = TREE.LEFT[map];
                // Tells XVAXFILL how far to scan, since a UNION selected here can have a higher
                // number than those in the column.
                VXU.highest = std::max(VXU.highest, u);
            }
            if (map == 0) continue;
            VXU.MAPNODE[u] = map;
            pushed[0] = map;
        } else if (isMap(n)) {
            pushed[0] = TREE.RIGHT[n];
        }
        for (int p : pushed)
            if (isNode(p) && top < TREE_MAX) stack[++top] = p;
    }
}

// Climbing from map 1 of union 2, itself inside map 3 of union 1, selects map 1 for union 2 and
// then map 3 for union 1, replacing any earlier choice there. The stop node is still handled
// before the loop ends.
void XVAXTRUP(int stop, int mapNode) {
    Trace trace{"XVAXTRUP"};
    int lastMap = 0, lastNode = 0;
    for (int n = mapNode, guard = 0; isNode(n) && guard <= TREE_MAX; n = TREE.PARENT[n], ++guard) {
        if (isMap(n)) {
            lastMap = TREE.LEFT[n];
            lastNode = n;
        } else if (isUnion(n) && validUnion(TREE.LEFT[n])) {
            const int u = TREE.LEFT[n];
            VXU.SELMAP[u] = lastMap;
            VXU.MAPNODE[u] = lastNode;
            if (lastMap != 0) VXU.highest = std::max(VXU.highest, u);
            const int p = TREE.PARENT[n];
            if (isLink(p)) {
                // The link pairs n with one neighbour, on either side depending on where n hangs.
                const int other = TREE.LEFT[p] == n ? TREE.RIGHT[p] : TREE.LEFT[p];
                if (isUnion(other)) XVAXTRDW(other);
            }
        }
        if (n == stop) break;
    }
}

// Loads the column's ids into VXU, lets the walks add the MAPs these imply, and appends the new
// ones. If union 2 lies in map 3 of union 1, a column holding only 2001 gains 1003.
int XVAXFILL(int c) {
    Trace trace{"XVAXFILL"};
    std::fill(std::begin(VXU.SELMAP), std::end(VXU.SELMAP), 0);
    std::fill(std::begin(VXU.MAPNODE), std::end(VXU.MAPNODE), 0);
    VXU.highest = 0;
    const int root = TREE.ROOT;
    if (!isStructure(root)) return -1;
    const int start = TREE.RIGHT[root];
    int high = 0;
    for (int r = 1; r <= VAX_ROWS && VXM.ID[c][r] != 0; ++r) {
        const int u = vaxUnionOf(VXM.ID[c][r]);
        if (!validUnion(u)) return -1;
        VXU.SELMAP[u] = vaxMapOf(VXM.ID[c][r]);
        high = std::max(high, u);
    }
    for (int u = 1; u <= high; ++u) {
        if (VXU.SELMAP[u] == 0) continue;
        // An earlier climb or descent may have set the node already; the search is only for those
        // still open.
        if (VXU.MAPNODE[u] == 0) VXU.MAPNODE[u] = XVAXLOC(start, u, VXU.SELMAP[u]);
        if (VXU.MAPNODE[u] == 0) return -1;
        XVAXTRUP(start, VXU.MAPNODE[u]);
    }
    high = std::max(high, VXU.highest);
    for (int u = 1; u <= high; ++u) {
        if (VXU.SELMAP[u] == 0) continue;
        // One descent, from the MAP of the lowest-numbered selected UNION, gives the UNIONs nested
        // there their MAPs.
        XVAXTRDW(VXU.MAPNODE[u]);
        break;
    }
    high = std::max(high, VXU.highest);
    int n = fullLength(c);
    for (int u = 1; u <= high; ++u) {
        if (VXU.SELMAP[u] == 0) continue;
        const int id = u * 1000 + VXU.SELMAP[u];
        if (holds(c, id)) continue;
        if (n >= VAX_ROWS) return full("XVAXFILL"), -1;
        VXM.ID[c][++n] = id;
    }
    VXM.rows = std::max(VXM.rows, n);
    return 0;
}

// Collects, builds, merges, then completes; the order matters because merging and completing both
// read the tree.
int XVAXINIT(int structure) {
    Trace trace{"XVAXINIT"};
    for (auto& column : VXM.ID) std::fill(std::begin(column), std::end(column), 0);
    VXM.columns = 0;
    VXM.rows = 0;
    if (structure < 2 || structure > SYM_LAST) return VAX_INIT_INCOMPLETE;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    if (SYM.Dlen[structure] >= 1) SFTGET(SYM.Dlen[structure], tok, pnt, n);
    for (int k = 1; k <= n; ++k) {
        const int c = pnt[k];
        if (tok[k] != NIDENT || c < 2 || c > SYM_LAST || SYM.Mapno[c] == 0) continue;
        if (!symBit(4, c, BS4XQREF) || !symBit(5, c, BS5XPLRF)) continue;
        bool seen = false;
        // Components of one MAP share a map id, so they open a single column.
        for (int j = 1; j <= VXM.columns && !seen; ++j) seen = VXM.ID[j][1] == SYM.Mapno[c];
        if (seen) continue;
        if (VXM.columns >= VAX_COLUMNS) return full("XVAXINIT"), VAX_INIT_FULL;
        VXM.ID[++VXM.columns][1] = SYM.Mapno[c];
    }
    const int sequence = SYM.Equv[structure];
    reportedFull = false;
    auto failed = [] {
        if (reportedFull) return VAX_INIT_FULL;
        MESOUT(MSG_T, MSG_INTERNAL, "XVAXINIT", -1);
        return VAX_INIT_INCOMPLETE;
    };
    if (XVAXTREE(sequence) != 0) return failed();
    if (VXM.columns == 0) {
        // Nothing referenced: map 1 of the first UNION.
        int m = 0;
        // Overwrites the component list in tok and pnt, which is no longer needed.
        SFTGET(sequence, tok, pnt, m);
        for (int k = 1; k <= m && VXM.columns == 0; ++k)
            if (tok[k] == SM_UNION) VXM.ID[++VXM.columns][1] = pnt[k] * 1000 + 1;
        if (VXM.columns == 0) return failed();
    }
    // Needed before the first XVAXCHEK: with rows at 0 columnLength would find each column empty
    // and miss clashes.
    VXM.rows = 1;
    // Column k is only compared with k - 1. After a merge the later columns move down one and k
    // stays, so the next is tested against the enlarged k - 1.
    for (int k = 2; k <= VXM.columns;) {
        if (VXM.ID[k - 1][1] == 0 || XVAXCHEK(k, k - 1) != 0) {
            XVAXSQEZ(k, k - 1);
            for (int c = k; c < VXM.columns; ++c)
                for (int r = 1; r <= std::min(VXM.rows, VAX_ROWS); ++r) VXM.ID[c][r] = VXM.ID[c + 1][r];
            for (int r = 1; r <= VAX_ROWS; ++r) VXM.ID[VXM.columns][r] = 0;
            --VXM.columns;
        } else {
            ++k;
        }
        if (VXM.rows > VAX_ROWS) return full("XVAXINIT"), VAX_INIT_FULL;
    }
    for (int c = 1; c <= VXM.columns; ++c)
        if (XVAXFILL(c) != 0) return failed();
    return VAX_INIT_OK;
}

}  // namespace zolt
