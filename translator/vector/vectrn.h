// The vectoriser's driver: one DO loop at a time is screened, copied to the
// end of the XIL, transformed on that working copy and either kept as the
// loop's translated block or cut away, with the outcome in the loop's
// DO-table entry.
#pragma once

namespace zolt {

// Translates the loop or refuses it. Afterwards VCW.FAILED tells which;
// PRB holds the outcome and, for a translated loop, XST/XED the block.
void VECTRN(int& loop);

// Start of a loop (the current loop, DOTB.DOCUR): per-loop words, the
// loop's entries recorded, its directive switches loaded; sets VCW.FAILED
// when the loop cannot be tried.
void VCINIT();
// End of every loop, translated or not: analysis kinds and flags off.
void VCRSET();
// The translated copy becomes the loop's block.
void VCTYUP();
// The IF (count .GT. 0) guard around a translated block.
void VCLEZR();
// Re-records XST/XED of the loops whose entries lie from VCW.MARK up to
// the entry after VCW.COPYND; the outermost bracket is not recorded.
void VECXDO();

}  // namespace zolt
