// Editing the XIL in larger steps: copying and moving chains, finding and
// deleting entries, removing empty blocks and no-ops, moving FORMAT and
// DATA statements, sequence numbers, IF-branch links, and the expressions
// an entry holds.
#pragma once

namespace zolt {

inline constexpr int XILCPY_BACKREF = -124;  // newlast asking for back-references
inline constexpr int UTUDIF_DEPTH = 50;      // IF blocks linked per loop body

// Copies the chain first..last to the end of the table; the copy's ends go
// to newfirst and newlast. The copy points out into the list but is not
// linked in. With newlast = XILCPY_BACKREF on entry, every copied XASSGN
// gets the number of its copy in P3.
void XILCPY(int first, int last, int& newfirst, int& newlast);
// Copies entry e to the end of the table and links the copy n after a.
void XILDUP(int e, int a, int& n);
// Moves entry e to just after entry a.
void XILMOV(int e, int a);
// Moves the chain first..last to just after entry a.
void XILMVB(int first, int last, int a);
// The next entry after e with the opcode, backwards when direction is 3.
int XILFND(int e, int opcode, int direction);
// Deletes every entry from first to last.
void XILDLR(int first, int last);
// Removes the empty blocks in first..last.
void XILCLEAN(int first, int last);
// Removes no-op entries from the whole list, and the XIMPLC entries too
// once a KIND in a type specifier has the IMPLICIT statements regenerated.
void DLNOPS();
// Deletes the FORMAT statement with the label found outside first..last.
void RMFRMT(int label, int first, int last);
// Deletes FORMAT and DATA statements from first to last.
void RMVFMT(int& first, int& last);
// Moves the FORMAT and DATA statements of the loop's body after its XENDDO.
void UTMVFM(int loop, int& moved);
// The entry with SEQ |seq|; 0 when none, or, for seq >= 0, when one of the
// next 20 entries has the same number.
int SQTOXL(int seq);
// Renumbers SEQ 1, 2, 3 ... along the list.
void UTRSEQ();
// The XENDIF closing the IF block opened at the XTHEN entry; 1 when none.
int UTNDIF(int entry);
// Links the IF branches of the loop's body through CD.
void UTUDIF(int loop);
// The expression positions an entry holds: e1 (negated for the left-hand
// side of an assignment), e2, e3; e4 and e5 are 0.
void UTGEXP(int entry, int& e1, int& e2, int& e3, int& e4, int& e5);
// Replaces a leaf in every expression of the entry.
void UTOPRP(int oldtok, int oldpnt, int newtok, int newpnt, int entry, int& changed);
// Entries from XRNGFS to the entry, both counted.
int XXLCNT(int entry);
// found = 1 when an expression of the entry holds the leaf.
void XLSRCH(int entry, int& found, int token, int operand);
// Balances the brackets XBGNTR/XENDTR of no loop (P1 = 0) in first..last.
void CLNTRBKS(int first, int last);

}  // namespace zolt
