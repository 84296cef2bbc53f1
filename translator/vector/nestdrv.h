// The loop-nest driver of the loop pass: which loops of a nest go to the
// vectoriser, in which order, and whether its work on the nest is kept or
// put back; the put-back of bracketed loops and the dependence test of one
// loop.
#pragma once

namespace zolt {

struct NestDriverWords {
    int XRBEG = 0;     // first entry of the working range
    int XRENDC = 0;    // copy of the range end
};

extern NestDriverWords NDW;

// Load state: no working range.
void resetNestDriverWords();

// One nest, DOTB.DONEST .. DOTB.DONSTE; resume: the XIL entry where the
// loop pass goes on.
void LPTRXN(int& resume);
// The default strategy.
void LPTRND();
// The restructuring strategy.
void LPTRNS(int& resume);
// The largest NST and LV of the nest's loops left open for the
// restructuring strategy, those under SKIP or without VECTOR marked "No
// Action Requested"; a loop under SPARSE gives 1 and 0.
void LPTRMX(int& maxNest, int& maxLevel);
// Every level of the nest from the given one up, innermost first, in
// whole-nest mode; result 1 when some loop was accepted, else -1.
void LPTRVO(int maxLevel, int& result);
// The innermost loops one by one with their two-version code; result 1
// when one was translated, else 0.
void LPTRIN(int& result);
// Puts back the untranslated code of bracketed loops in the current range
// (mode 0 from XRBEG, else from the range top; mode 1 and 2 put back
// every region and mark DOTB.DOCUR).
void LPTROR(int mode);
// Removes the loop from the index orders of the order table.
void LPTRTP(int loop);
// Puts back the untranslated code of bracketed loops after first up to the
// stop entry, keeping the regions' statements and XST/XED.
void LPREPL(int first, int stop);
// The vectoriser's dependence test of one loop: 4 when nothing blocks it,
// -1 otherwise; the XIL and the loop's bits are left as they were.
int LPDEPEND(int loop);

// Links the loop's untranslated XDO .. XENDDO in place of the region
// first .. last (first's predecessor and last's successor relinked).
void linkOriginal(int loop, int first, int last);

}  // namespace zolt
