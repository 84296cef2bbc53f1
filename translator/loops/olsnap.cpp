/*
 * Saves a loop nest before it is restructured and puts it back if the attempt is dropped. The
 * original statements stay in the chain to be worked on, while a copy waits outside it and is
 * linked in on restore. Loop table, counters and messages are set back along with it. RSW.MADE is
 * emptied by both calls, so it names only arrays made since the snapshot.
 */
#include "loops/olsnap.h"

#include <algorithm>
#include <iterator>

#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/xil.h"
#include "core/xiledit.h"

namespace zolt {

RestructureWords RSW;
void resetRestructureWords() { RSW = RestructureWords{}; }

namespace {
constexpr int XIL_SPARE = 200;  // entries left free for the steps after the copy
constexpr int NOTES[] = {395, 589, 590, 591, 593};

bool transformationNote(const MsgEntry& m) {
    if (m.type != MSG_N) return false;
    for (int n : NOTES)
        if (m.number == n) return true;
    return false;
}
}  // namespace

bool olTakeSnapshot(NestSnapshot& s, int before, int after) {
    s = NestSnapshot{};
    if (!xilSlot(before) || !xilSlot(after)) return false;
    // The nest is what stands strictly between the two anchors, which must themselves survive
    // until the restore.
    const int first = XIL.NXT[before], last = XIL.LST[after];
    if (!xilSlot(first) || !xilSlot(last)) return false;
    for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        s.originals.push_back(e);
        if (e == last) break;
        // Meeting the far anchor before the last statement means that the links disagree, so no
        // snapshot is taken.
        if (e == after) return false;
    }
    if (s.originals.empty() || s.originals.back() != last) return false;
    if (xilCount() + static_cast<int>(s.originals.size()) + XIL_SPARE > XILT_MAX) return false;
    int cf = 0, cl = 0;
    XILCPY(first, last, cf, cl);
    if (RUN.ABANDON || !xilSlot(cf) || !xilSlot(cl)) return false;
    s.dotb = std::make_unique<Dotb>(DOTB);
    s.acount = TMPTAB.acount;
    s.scount = TMPTAB.scount;
    s.nmsg = MSG.NMSG;
    s.nameCounts.assign(std::begin(NIDC.NIDCNT), std::end(NIDC.NIDCNT));
    RSW.MADE.clear();
    s.before = before;
    s.after = after;
    s.copyFirst = cf;
    s.copyLast = cl;
    // Set last, so that a snapshot that failed halfway is ignored by the restore.
    s.taken = true;
    RSW.TRANSFORMED = false;
    return true;
}

void olRestoreSnapshot(NestSnapshot& s) {
    if (!s.taken) return;
    // Whatever stands between the anchors leaves the chain.
    const int first = XIL.NXT[s.before], last = XIL.LST[s.after];
    if (xilSlot(first) && first != s.after) XIL.LST[first] = 0;
    if (xilSlot(last) && last != s.before) XIL.NXT[last] = 0;
    XIL.NXT[s.before] = s.copyFirst;
    XIL.LST[s.copyFirst] = s.before;
    XIL.NXT[s.copyLast] = s.after;
    XIL.LST[s.after] = s.copyLast;
    // Comment lines stay with the statements they were read with.
    int c = s.copyFirst;
    // Originals and copies are walked in step. Comments move over only where the operation codes
    // still agree, since an original may have been changed meanwhile.
    for (int o : s.originals) {
        if (!xilSlot(c)) break;
        if (XIL.CMCHN[c] == 0 && XIL.CMCHN[o] != 0 && XIL.OPR[o] == XIL.OPR[c]) {
            XIL.CMCHN[c] = XIL.CMCHN[o];
            XIL.ECRL[c] = XIL.ECRL[o];
            XIL.CMCHN[o] = 0;
            XIL.ECRL[o] = 0;
        }
        if (c == s.copyLast) break;
        c = XIL.NXT[c];
    }
    DOTB = *s.dotb;
    // Arrays made for the nest are neither declared nor counted any more.
    for (int t : RSW.MADE) {
        if (t < 1 || t > SYM_MAX) continue;
        SYM.Bits2[t] &= ~(std::int32_t{1} << BS2NDDCL);
        SYM.Kd[t] = 0;
        SYM.Ptkd[t] = 0;
    }
    RSW.MADE.clear();
    std::copy(s.nameCounts.begin(), s.nameCounts.end(), std::begin(NIDC.NIDCNT));
    TMPTAB.acount = s.acount;
    TMPTAB.scount = s.scount;
    // Closes the gaps left by dropped notes. With 4 messages saved, a note at 5 and a warning at
    // 6, the warning moves to 5 and the count becomes 5.
    int kept = s.nmsg;
    for (int k = s.nmsg + 1; k <= MSG.NMSG && k <= MSGBUF_MAX; ++k) {
        const MsgEntry m = MSG.MSGBUF[k];
        if (transformationNote(m)) {
            if (m.type >= 1 && m.type <= MSG_TYPES && MSG.MSGCNT[m.type] > 0) --MSG.MSGCNT[m.type];
            continue;
        }
        MSG.MSGBUF[++kept] = m;
    }
    MSG.NMSG = kept;
    RSW.TRANSFORMED = false;
    s.taken = false;
}

}  // namespace zolt
