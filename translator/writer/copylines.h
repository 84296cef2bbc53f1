// Copies of source lines into the output: TDYFCP writes echo-store lines in
// free form, TABEXP expands the TAB characters of a fixed-form line.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

// Writes comment lines firstComment.. (commentCount of them, "!" in column
// 1) and then source lines firstLine.. (lineCount of them) from the echo
// store, in free form, to the output file under WRITEOUT and to the
// listing under LISTCOPIED and LISTING.
void TDYFCP(int firstComment, int commentCount, int firstLine, int lineCount);

// Writes free-form source lines firstLine..lastLine of the echo store in
// fixed form: comments marked "C", a label in columns 1 to 5, statement
// text from column 7 cut at column 72 into continuation lines ("&" in
// column 6), free-form continuations joined first.
void copyFreeAsFixed(int firstLine, int lastLine);

// Copies text[0..length) into result expanding TABs: in columns 1 to 6 a
// TAB before a digit puts the digit in column 6, else the text goes on in
// column 7; further right a TAB moves the text to the next stop (9, 17,
// 25, ...). The result holds resultLength characters, at most
// resultWidth.
void TABEXP(std::string_view text, int length, std::string& result, int resultWidth, int& resultLength);

}  // namespace zolt
