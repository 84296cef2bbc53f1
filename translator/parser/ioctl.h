// I/O control lists: the I/O keyword table, the reader TDYKYI that turns a
// parenthesised control list of the token table into a control-list string
// in the expression table (one token per item: the item code and its
// value), its item converter TDYAEX, and PRIOPT, the check of an I/O list
// for structures with pointer components.
#pragma once

#include <cstdint>
#include <string_view>

namespace zolt {

inline constexpr int IOKEY_COUNT = 61;
inline constexpr int IOKEY_WIDTH = 18;

// Item codes of a control-list string besides the keyword numbers.
inline constexpr int IO_UNIT = 1, IO_ERR = 2, IO_IOSTAT = 3, IO_FMT = 4, IO_REC = 5, IO_END = 6;
inline constexpr int IO_NML = 21, IO_EOR = 59;
inline constexpr int IO_POSFMT = 98;   // format given by position
inline constexpr int IO_POSUNIT = 99;  // unit given by position

// The keyword table: 61 upper-case rows, then the same 61 in lower case,
// each 18 characters blank-padded, and the keyword lengths.
struct IoKeywordTable {
    char ROW[2 * IOKEY_COUNT][IOKEY_WIDTH];
    int LEN[IOKEY_COUNT + 1] = {};
    IoKeywordTable();
};

extern const IoKeywordTable IOKEYS;

// Keyword k (1..61) from the upper or the lower row; empty outside.
std::string_view ioKeyword(int k, bool lower);

// The keyword number of a name (upper rows, first match), 0 for none.
int ioKeywordNumber(std::string_view name);

// Capacities of the reader's working storage.
inline constexpr int IOCTL_ITEMS = 61;     // items and "=" positions
inline constexpr int IOCTL_SAVE = 1000;    // tokens TDYAEX saves
inline constexpr int PRIOPT_STACK = 400;   // walk states of PRIOPT

// Reads the list whose "(" is token first and whose last token is last;
// result gets the id of the control-list string (unchanged when nothing
// was stored). Callers raise the list-context word around the call.
void TDYKYI(int first, int last, int& result);

// Converts the item at token position up to the next "," or ")" at depth 0
// (not past last); next the position after that delimiter, value the id of
// its reverse Polish string (unchanged on failure).
void TDYAEX(int position, int& next, int last, int& value);

// True when the I/O list (id, 0 for none; its string still in the work
// string) holds a structure whose type has a pointer component: message
// 791 (or 41 for a walk too deep) was issued.
bool PRIOPT(int list);

// The examination of the work string that PRIOPT and PRPRNT share, with
// the caller's name in message 41. Only a derived-type identifier can be
// reported, so a list without one is passed without building its tree.
bool ioListHasPointerStructure(const char* routine);

}  // namespace zolt
