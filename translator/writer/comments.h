// Comments carried with the statements they belong to: the inline comment
// of a statement placed on its last line or as a line of its own, and the
// comment lines saved before a statement copied back to the output.
#pragma once

namespace zolt {

// Places the inline comment of echo-store line icr, whose "!" stands in
// column ics, on the statement's last line (at ILCCOL, or ending at the
// record width) or as line 0, a comment line of its own.
void TDYILC(int icr, int ics);

// The comments of a statement that is not written itself: its inline
// comment waits in the statement buffer for the next flush (unless the
// declarations are regenerated), its comment lines are written now.
void TDYCOMNT(int ecr, int ecl, int icr, int ics);

// Writes count echo-store lines from first on as comment lines of the
// output's form, to the output file and (letter N) the listing.
void writeCommentLines(int first, int count);
// After the comment lines first..count of the entry being written (its own
// ECR/ECL pair), the blocks carried onto it from deleted statements.
void writeChainedComments(int first, int count);

}  // namespace zolt
