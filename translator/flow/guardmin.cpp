/*
 * Reduces the current guard to fewer, shorter terms by Quine-McCluskey minimisation. RGQM loads
 * the guard's terms into QMT as minterms, combines them pass by pass, picks a cover, and leaves
 * the uncombined minterms and then the chosen implicants in LIST. RGDROP builds the new guard from
 * that list, so RGQM has to run first on the same guard. Implicants take slots of the term table
 * in GRD, and a slot is given back by setting its NEXT to RG_FREE. Implicant n is held in LIST[NT
 * + n], FLAG[n] and bit n of each ROW, so the three have to move together.
 */
#include "flow/guardmin.h"

#include <algorithm>
#include <string>

#include "core/dumpform.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/trace.h"
#include "flow/guard.h"

namespace zolt {

QmTables QMT;

void resetQmTables() { QMT = QmTables{}; }

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int MSG_OVERLAP = 45;

// List entries turn negative once combined; this gives back the term number.
int absv(int v) { return v < 0 ? -v : v; }

// Implicants count from 1: number 33 is bit 0 of word 1.
bool bit(int m, int n) { return ((QMT.ROW[m][(n - 1) / 32] >> ((n - 1) % 32)) & 1u) != 0; }
void setBit(int m, int n, bool on) {
    const std::uint32_t mask = 1u << ((n - 1) % 32);
    if (on)
        QMT.ROW[m][(n - 1) / 32] |= mask;
    else
        QMT.ROW[m][(n - 1) / 32] &= ~mask;
}

// Takes implicant n out of the cover of minterms 1..nt, so the later cover tests no longer see it.
void clearBits(int n, int nt) {
    for (int m = 1; m <= nt; ++m) setBit(m, n, false);
}

// Implicants other than p with flag 1 that cover minterm m.
bool coveredByChosen(int m, int p, int count) {
    for (int q = 1; q <= count; ++q)
        if (q != p && QMT.FLAG[q] == 1 && bit(m, q)) return true;
    return false;
}

// Conditions 1..c of two terms differ in exactly one; its number, else 0.
int oneDifference(int a, int b, int c) {
    // Conditions count from 1, which leaves 0 free to mean no difference or more than one.
    int d = 0;
    for (int k = 1; k <= c; ++k) {
        if (termCond(a, k) == termCond(b, k)) continue;
        if (d != 0) return 0;
        d = k;
    }
    return d;
}

void dumpTerms(int nt) {
    if (!guardDebug()) return;
    dumpReserve(1);
    dumpLine(" +++ QM1 - TERMS");
    for (int k = 1; k <= QMT.END; ++k) {
        const int t = absv(QMT.LIST[k]);
        if (!termSlot(t)) continue;
        std::string conds;
        for (int c = 1; c <= GRD.NCOND; ++c) conds += " " + std::to_string(termCond(t, c));
        dumpEntry(1);
        dumpFmt("(3I6, A)", {k, QMT.LIST[k], rgNtru(t), FmtValue(conds)});
    }
    dumpReserve(1);
    dumpLine(" +++ QM2 - COMPARISON TABLE");
    for (int m = 1; m <= nt; ++m) {
        std::string row;
        for (int n = 1; n <= QM_IMPLICANTS; ++n) row += bit(m, n) ? '1' : '0';
        dumpEntry(1);
        dumpLine(" " + row);
    }
}

void dumpFlags(int step, int count) {
    if (!guardDebug()) return;
    std::string flags;
    for (int p = 1; p <= count; ++p) flags += " " + std::to_string(QMT.FLAG[p]);
    dumpReserve(1);
    dumpLine(" +++ QM" + std::to_string(step) + " - ESSENTIAL TERMS " + flags);
}

}  // namespace

void RGQMSW(int k) {
    const int nt = QMT.NT;
    // List positions turned into implicant numbers. Positions among the minterms have no cover
    // column or flag, so only their list entries are exchanged.
    const int a = k - nt, b = k + 1 - nt;
    std::swap(QMT.LIST[k], QMT.LIST[k + 1]);
    if (a < 1 || b > QM_IMPLICANTS) return;
    for (int m = 1; m <= nt; ++m) {
        const bool x = bit(m, a), y = bit(m, b);
        setBit(m, a, y);
        setBit(m, b, x);
    }
    std::swap(QMT.FLAG[a], QMT.FLAG[b]);
}

void RGQM() {
    Trace trace{"RGQM"};
    const int cur = GRD.CUREXP;
    // An unreachable guard has no term list to walk and counts as having no terms.
    const int nt = exprSlot(cur) && !exprUnreachable(cur) ? GRD.NTERMS[cur] : 0;
    const int c = GRD.NCOND;
    std::fill(std::begin(QMT.LIST), std::end(QMT.LIST), 0);
    QMT.NT = 0;
    QMT.END = 0;
    QMT.SURVIVE = 0;
    // With c conditions there are 2^c minterms, so a normalised guard holding that many is always
    // true: 4 terms over 2 conditions restrict nothing. The guard is emptied and no condition
    // stays counted. The bound on c keeps the shift within an int.
    if (c >= 0 && c < 31 && nt == (1 << c)) {
        RGVFRE(cur);
        GRD.NCOND = 0;
        return;
    }
    if (nt < 1) {
        MESOUT(MSG_T, MSG_INTERNAL, "RGQM-NTRMS", -1);
        return;
    }
    // The list and the cover rows have room for 32 minterms, while 6 conditions can give up to 64.
    // NT and END are still 0 here, so RGDROP finds no implicants.
    if (nt > QM_MINTERMS) {
        MESOUT(MSG_T, MSG_OVERLAP, "QM-O", -1);
        return;
    }
    QMT.NT = nt;
    int t = GRD.START[cur];
    for (int k = 1; k <= nt && termSlot(t); ++k, t = rgNext(t)) QMT.LIST[k] = t;
    QMT.END = nt;
    // A single term has no partner: it survives as it is, and END equal to NT says that there are
    // no implicants.
    if (nt == 1) {
        QMT.SURVIVE = 1;
        return;
    }
    for (auto& row : QMT.ROW) std::fill(std::begin(row), std::end(row), 0u);
    // An implicant counts as prime (1) until it combines with another, which sets its flag to 0.
    std::fill(std::begin(QMT.FLAG), std::end(QMT.FLAG), 1);

    int count = 0;  // implicants numbered so far
    int colFirst = 1, colLast = nt;
    bool firstPass = true;
    for (;;) {
        // Each pass combines the terms at colFirst..colLast and appends the results from newFirst
        // on, which become the column of the next pass.
        const int newFirst = QMT.END + 1;
        for (int i = colFirst; i <= colLast; ++i) {
            const int ti = absv(QMT.LIST[i]);
            if (termSlot(ti)) {
                // Only terms whose true counts differ by one can combine. The column stands in
                // falling true counts, so the search skips to the first term with one less and
                // stops at the first term past that group.
                int j = i + 1;
                while (j <= colLast && (!termSlot(absv(QMT.LIST[j])) || rgNtru(absv(QMT.LIST[j])) > rgNtru(ti) - 1)) ++j;
                for (; j <= colLast; ++j) {
                    const int tj = absv(QMT.LIST[j]);
                    if (!termSlot(tj)) continue;
                    if (rgNtru(tj) != rgNtru(ti) - 1) break;
                    // The terms of a column have equally many don't-cares when the guard is
                    // normalised, so a single difference is 1 against 0. For example 1 1 and 1 0
                    // give d = 2 and the implicant 1 2.
                    const int d = oneDifference(ti, tj, c);
                    if (d == 0) continue;
                    if (count + 1 > QM_IMPLICANTS) {
                        MESOUT(MSG_T, MSG_OVERLAP, "QM-R", -1);
                        return;
                    }
                    int fresh = 0;
                    RGVNTM(fresh);
                    if (fresh == 0) return;
                    RGUTCP(ti, fresh);
                    RGVSET(d, fresh, RG_DONTCARE);
                    // The copied count still includes condition d, which was true in ti, the term
                    // with the higher count.
                    GRD.LINK[fresh] = withNtru(GRD.LINK[fresh], rgNtru(ti) - 1);
                    QMT.LIST[i] = -ti;
                    QMT.LIST[j] = -tj;
                    // Two different pairs of minterms can't give the same implicant, so the first
                    // pass needs no search for repeats.
                    if (firstPass) {
                        const int n = ++count;
                        QMT.LIST[nt + n] = fresh;
                        QMT.END = nt + n;
                        setBit(i, n, true);
                        setBit(j, n, true);
                        continue;
                    }
                    // Later passes reach one implicant by several ways: 1 2 with 0 2, and 2 1 with
                    // 2 0, both give 2 2. The repeat gives its slot back, and the cover goes to
                    // the one already listed.
                    int kept = 0;
                    for (int p = newFirst; p <= QMT.END; ++p) {
                        const int tp = absv(QMT.LIST[p]);
                        if (termSlot(tp) && rgNtru(tp) == rgNtru(fresh) && GRD.COND[tp] == GRD.COND[fresh]) {
                            kept = p - nt;
                            break;
                        }
                    }
                    if (kept != 0) {
                        GRD.LINK[fresh] = withNext(GRD.LINK[fresh], RG_FREE);
                    } else {
                        kept = ++count;
                        QMT.LIST[nt + kept] = fresh;
                        QMT.END = nt + kept;
                    }
                    const int pi = i - nt, pj = j - nt;
                    // The result covers what either of its two parts covers.
                    for (int m = 1; m <= nt; ++m)
                        if (bit(m, pi) || bit(m, pj)) setBit(m, kept, true);
                    QMT.FLAG[pi] = 0;
                    QMT.FLAG[pj] = 0;
                }
            }
            // Later terms look only forward for partners, so a combined implicant can be freed
            // once its own turn is over. Minterms are not freed here, as they still belong to the
            // guard.
            if (!firstPass && QMT.LIST[i] < 0) {
                GRD.LINK[-QMT.LIST[i]] = withNext(GRD.LINK[-QMT.LIST[i]], RG_FREE);
                QMT.LIST[i] = 0;
            }
        }
        // The columns of combined implicants are cleared only after the pass, because an implicant
        // may combine again and its bits are read each time.
        if (!firstPass)
            for (int p = colFirst; p <= colLast; ++p)
                if (QMT.FLAG[p - nt] == 0) clearBits(p - nt, nt);
        for (int k = newFirst; k < QMT.END; ++k) {
            const int a = absv(QMT.LIST[k]), b = absv(QMT.LIST[k + 1]);
            if (termSlot(a) && termSlot(b) && rgNtru(a) < rgNtru(b)) RGQMSW(k);
        }
        int newLast = QMT.END, shift = 0;
        // Renumbering keeps the live implicants within the table.
        int f = 1;
        while (f <= count && QMT.LIST[nt + f] == 0) ++f;
        // Dropped implicants at the front give their numbers back in whole words of 32, so the
        // cover rows shift by words. With the first live implicant at 70, s is 64 and it becomes
        // number 6.
        if (f > 32 && f <= count) {
            const int s = 32 * ((f - 1) / 32);
            const int words = s / 32;
            for (int n = 1; n <= count; ++n) {
                QMT.LIST[nt + n] = n + s <= count ? QMT.LIST[nt + n + s] : 0;
                QMT.FLAG[n] = n + s <= count ? QMT.FLAG[n + s] : 1;
            }
            // Numbers that are free again start with flag 1, as at the beginning.
            for (int n = count - s + 1; n <= QM_IMPLICANTS; ++n) QMT.FLAG[n] = 1;
            for (int m = 1; m <= nt; ++m)
                for (int w = 0; w < QM_WORDS; ++w) QMT.ROW[m][w] = w + words < QM_WORDS ? QMT.ROW[m][w + words] : 0u;
            count -= s;
            QMT.END -= s;
            newLast -= s;
            shift = s;
            if (guardDebug()) {
                dumpReserve(1);
                dumpFmt("(A, I6)", {FmtValue(" +++ QMA - TABLES REDUCED BY "), s});
            }
        }
        colFirst = newFirst - shift;
        colLast = newLast;
        firstPass = false;
        // Fewer than two new implicants leave nothing to combine.
        if (colLast - colFirst + 1 < 2) break;
    }
    dumpTerms(nt);

    int f = 1;
    while (f <= count && QMT.LIST[nt + f] == 0) ++f;
    // Flags now get a new meaning: 1 chosen, -1 candidate, 0 not used. Only the first minterm of p
    // is tested for another cover; an implicant that is the sole cover of a later minterm becomes
    // a candidate below and is picked there.
    for (int p = f; p <= count; ++p) {
        QMT.FLAG[p] = 0;
        int m = 1;
        while (m <= nt && !bit(m, p)) ++m;
        if (m > nt) continue;
        bool other = false;
        for (int q = 1; q <= count && !other; ++q) other = q != p && bit(m, q);
        if (!other) QMT.FLAG[p] = 1;
    }
    for (int p = f; p <= count; ++p) {
        if (QMT.FLAG[p] != 0) continue;
        bool needed = false;
        // A candidate must cover some minterm that no chosen implicant covers yet; the others
        // leave the cover table.
        for (int m = 1; m <= nt && !needed; ++m) needed = bit(m, p) && !coveredByChosen(m, p, count);
        if (needed)
            QMT.FLAG[p] = -1;
        else
            clearBits(p, nt);
    }
    // Takes the candidate that adds the most uncovered minterms, the lowest number on a tie, until
    // none adds one. Each pick covers at least one more minterm, so the loop ends.
    for (;;) {
        dumpFlags(3, count);
        int best = 0, bestCount = 0;
        for (int p = f; p <= count; ++p) {
            if (QMT.FLAG[p] != -1) continue;
            int k = 0;
            for (int m = 1; m <= nt; ++m)
                if (bit(m, p) && !coveredByChosen(m, p, count)) ++k;
            if (k > bestCount) {
                best = p;
                bestCount = k;
            }
        }
        if (bestCount == 0) break;
        QMT.FLAG[best] = 1;
    }
    dumpFlags(5, count);

    int s = 0;
    // Minterms still positive never combined and are prime themselves. They are packed to the
    // front in place, which works because s never passes m.
    for (int m = 1; m <= nt; ++m)
        if (QMT.LIST[m] > 0) QMT.LIST[++s] = QMT.LIST[m];
    for (int m = s + 1; m <= nt; ++m) QMT.LIST[m] = 0;
    QMT.SURVIVE = s;
    int placed = 0;
    std::vector<int> chosen;
    for (int p = 1; p <= count; ++p) {
        const int tp = absv(QMT.LIST[nt + p]);
        if (!termSlot(tp)) continue;
        bool literal = false;
        for (int k = 1; k <= c && !literal; ++k) literal = termCond(tp, k) != RG_DONTCARE;
        // Implicants outside the cover, and one with don't-cares alone, give their slots back.
        if (QMT.FLAG[p] == 1 && literal)
            chosen.push_back(tp);
        else
            GRD.LINK[tp] = withNext(GRD.LINK[tp], RG_FREE);
    }
    // The chosen terms are collected before the positions are cleared, then packed from NT + 1 on.
    for (int n = 1; n <= count; ++n) QMT.LIST[nt + n] = 0;
    for (const int tp : chosen) QMT.LIST[nt + ++placed] = tp;
    QMT.END = nt + placed;
    if (guardDebug()) {
        dumpReserve(1);
        dumpLine(" +++ QM6 - TERMS ");
        for (int k = 1; k <= QMT.END; ++k)
            if (QMT.LIST[k] > 0) {
                dumpEntry(1);
                dumpFmt("(2I6)", {k, QMT.LIST[k]});
            }
    }
    if (s == 0 && placed == 0) MESOUT(MSG_T, MSG_INTERNAL, "RGQM", -1);
}

void RGDROP() {
    Trace trace{"RGDROP"};
    // Only closed conditions after the last open one can go, since conditions are known by their
    // number. With owners 5, 0, 7, 0 the value is 3, and the closed condition 2 stays.
    int keep = 0;
    for (int c = 1; c <= GRD.NCOND; ++c)
        if (GRD.COWNER[c] != 0) keep = c;
    if (keep < GRD.NCOND) {
        GRD.NCOND = keep;
        // Frees the old terms of the guard; the implicants have slots of their own and outlive
        // this.
        RGVFRE(GRD.CUREXP);
        if (keep > 0 && QMT.END > QMT.NT) {
            // The tables keep one slot beyond the last guard, used here to build the new list.
            const int spare = GRD.NEXP + 1;
            int prev = 0, n = 0;
            for (int k = QMT.NT + 1; k <= QMT.END; ++k) {
                const int t = QMT.LIST[k];
                if (!termSlot(t)) continue;
                // Retired conditions no longer tell terms apart.
                for (int c = keep + 1; c <= RG_COND_FIELDS; ++c) GRD.COND[t] = withCond(GRD.COND[t], c, RG_DONTCARE);
                if (prev == 0) {
                    GRD.START[spare] = t;
                    GRD.LINK[t] = withLast(GRD.LINK[t], RG_END + t);
                } else {
                    GRD.LINK[prev] = withNext(GRD.LINK[prev], t);
                    GRD.LINK[t] = withLast(GRD.LINK[t], prev);
                }
                // Each term is made the tail as it is added; the next one, if any, overwrites this
                // link.
                GRD.LINK[t] = withNext(GRD.LINK[t], RG_END + t);
                prev = t;
                ++n;
            }
            GRD.NTERMS[spare] = n;
            // NTRU counts only the conditions still counted.
            for (int t = GRD.START[spare], k = 0; k < n && termSlot(t); ++k, t = rgNext(t)) {
                int tru = 0;
                for (int c = 1; c <= keep; ++c) tru += termCond(t, c) == 1 ? 1 : 0;
                GRD.LINK[t] = withNtru(GRD.LINK[t], tru);
            }
            RGTXDP(spare, GRD.CUREXP);
            GRD.START[spare] = 0;
            GRD.NTERMS[spare] = 0;
            // Splits the don't-cares again and removes repeats, so that the guard is back in the
            // form RGQM combines.
            if (!RUN.GIVEUP) RGNORM(GRD.CUREXP);
        }
    }
    RGDUMP();
}

}  // namespace zolt
